/*
 * Holds the settings as a list in memory, filled once by the constructor; Get reads that list and
 * never the file. Set changes or appends one entry and then rewrites the whole file through Save.
 * Escape on the way out and Unescape on the way in mirror each other, so text with line breaks or
 * '=' comes back unchanged.
 */
#include "host/SettingsStore.h"

#include "host/TextFile.h"

namespace {

// '%', CR and LF in a value, and '=' in a name, are written as %25, %0D, %0A, %3D.
CString Escape(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = text[i];
        // '%' is escaped too, or literal text that looks like an escape would be decoded on load:
        // %41 is stored as %2541 and read back as %41.
        if (ch == L'%' || ch == L'\r' || ch == L'\n' || ch == L'=') out.AppendFormat(L"%%%02X", ch);
        else out.AppendChar(ch);
    }
    return out;
}

int HexDigit(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
    return -1;
}

CString Unescape(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = text[i];
        // A '%' without two hex digits after it stays as it is, so "50% off" typed into the file
        // by hand survives.
        if (ch == L'%' && i + 2 < text.GetLength() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out.AppendChar(static_cast<wchar_t>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.AppendChar(ch);
        }
    }
    return out;
}

}  // namespace

CSettingsStore::CSettingsStore(const CString& path) : m_path(path) { Load(); }

CString CSettingsStore::Get(const wchar_t* name) const {
    if (!name) return CString();
    for (const SSetting& setting : m_settings) {
        if (setting.name.CompareNoCase(name) == 0) return setting.value;
    }
    return CString();
}

bool CSettingsStore::Set(const wchar_t* name, const wchar_t* value) {
    if (!name || !*name) return false;
    CString text(value);
    bool found = false;
    for (SSetting& setting : m_settings) {
        // The first match wins here and in Get; a later duplicate loaded from the file is kept but
        // not used.
        if (setting.name.CompareNoCase(name) == 0) {
            setting.value = text;
            found = true;
            break;
        }
    }
    if (!found) m_settings.push_back({CString(name), text});
    return Save();
}

void CSettingsStore::Load() {
    m_settings.clear();
    for (const CString& line : ReadUtf8Lines(m_path)) {
        // The first '=' is the separator, since Escape leaves none in a name. Lines without '=' or
        // with nothing before it are dropped, and the next Save removes them from the file.
        int equals = line.Find(L'=');
        if (equals <= 0) continue;
        m_settings.push_back({Unescape(line.Left(equals)), Unescape(line.Mid(equals + 1))});
    }
}

bool CSettingsStore::Save() const {
    if (m_path.IsEmpty()) return false;
    CString text;
    for (const SSetting& setting : m_settings) text += Escape(setting.name) + L"=" + Escape(setting.value) + L"\n";
    return WriteUtf8File(m_path, text);
}
