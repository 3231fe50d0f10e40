/*
 * Answers three kinds of request: settings, passed on to m_settings; run-time variables, kept in
 * m_variables; and translations, looked up in m_dictionary. Text handed back in a caller's buffer
 * goes through CopyToBuffer, which cuts it to fit. Windows and menus are translated in place:
 * their text is read, looked up and written back only if it changed. RegisterWindow applies the
 * dictionary as it stands at that call, so the dictionary has to be loaded first.
 */
#include "host/HostServices.h"

#include <algorithm>
#include <cwchar>

void CopyToBuffer(const CString& text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0) return;
    // One character is kept back for the terminator: "Hello" into a buffer of 4 becomes "Hel" plus
    // the null.
    int count = std::min(text.GetLength(), size - 1);
    wmemcpy(buffer, text.GetString(), static_cast<size_t>(count));
    buffer[count] = L'\0';
}

CHostServicesModule::CHostServicesModule(const CString& settingsPath) : m_settings(settingsPath) {}

HRESULT STDMETHODCALLTYPE CHostServicesModule::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IAppSettings) || IsEqualGUID(iid, IID_IUnknown)) {
        *object = static_cast<IAppSettings*>(this);
    } else if (IsEqualGUID(iid, IID_IAppLanguage)) {
        *object = static_cast<IAppLanguage*>(this);
    } else if (IsEqualGUID(iid, IID_IAppVariables)) {
        *object = static_cast<IAppVariables*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::GetString(LPCWSTR name, LPWSTR buffer, int size, int) {
    if (!name) return E_INVALIDARG;
    if (!buffer || size <= 0) return E_POINTER;
    // A value too long for the buffer is cut and still answered with S_OK, so the caller gets no
    // sign of the loss.
    CopyToBuffer(m_settings.Get(name), buffer, size);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::SetString(LPCWSTR name, LPCWSTR value, int) {
    if (!name || !*name) return E_INVALIDARG;
    // A null value is stored as empty text.
    return m_settings.Set(name, value ? value : L"") ? S_OK : E_FAIL;
}

void CHostServicesModule::TranslateWindowText(HWND window, LPCWSTR section) {
    int length = GetWindowTextLengthW(window);
    if (length <= 0) return;
    CString text;
    int got = GetWindowTextW(window, text.GetBuffer(length + 1), length + 1);
    // The length reported beforehand may be larger than the real text, so the string is set to the
    // count actually copied.
    text.ReleaseBuffer(got);
    CString translated = m_dictionary.Translate(section, text);
    if (translated != text) SetWindowTextW(window, translated);
}

BOOL CALLBACK CHostServicesModule::TranslateChild(HWND child, LPARAM data) {
    auto* context = reinterpret_cast<SChildContext*>(data);
    context->self->TranslateWindowText(child, context->section);
    // TRUE keeps the enumeration going to the next child.
    return TRUE;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::RegisterWindow(HWND window, LPCWSTR section) {
    if (!window || !IsWindow(window)) return E_INVALIDARG;
    // A window is listed once, but registering it again still translates it again, which picks up
    // controls added since.
    if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end()) m_windows.push_back(window);
    if (m_dictionary.IsEmpty()) return S_OK;
    TranslateWindowText(window, section);
    SChildContext context = {this, section};
    // The enumeration finishes before this call returns, so the context can live on the stack. It
    // also reaches children of children, so no recursion is needed.
    EnumChildWindows(window, &CHostServicesModule::TranslateChild, reinterpret_cast<LPARAM>(&context));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::TranslateMenu(HMENU menu, LPCWSTR section) {
    if (!menu || !IsMenu(menu)) return E_INVALIDARG;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // The buffer is new and zeroed for each item, so an item without a string shows up as
        // empty in the test below.
        wchar_t text[kLanguageBufferChars] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = kLanguageBufferChars - 1;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        // Submenus are handled before the text check, so a popup whose own item has no text still
        // gets its entries translated.
        if (info.hSubMenu) TranslateMenu(info.hSubMenu, section);
        if ((info.fType & MFT_SEPARATOR) || !text[0]) continue;
        CString translated = m_dictionary.Translate(section, CString(text));
        if (translated == text) continue;
        MENUITEMINFOW change = {};
        change.cbSize = sizeof(change);
        // Only the string is marked as changed, which leaves the item's command, state and submenu
        // alone.
        change.fMask = MIIM_STRING;
        change.dwTypeData = const_cast<LPWSTR>(translated.GetString());
        SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &change);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::TranslateBuffer(LPWSTR buffer, LPCWSTR section) {
    if (!buffer) return E_POINTER;
    // The caller's text is at most one buffer long; read no further than that.
    CString text(buffer, static_cast<int>(wcsnlen(buffer, kLanguageBufferChars)));
    // No size is passed in, so the caller's buffer must hold kLanguageBufferChars characters even
    // when its present text is shorter.
    CopyToBuffer(m_dictionary.Translate(section, text), buffer, kLanguageBufferChars);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::TranslateText(LPWSTR buffer, LPCWSTR text, LPCWSTR key) {
    if (!buffer) return E_POINTER;
    if (!text) {
        buffer[0] = L'\0';
        return E_INVALIDARG;
    }
    CString source(text);
    CString translated = source;
    if (key && *key) {
        translated = m_dictionary.Translate(nullptr, CString(key));
        // Translate returns its input when it finds nothing, so an unchanged key counts as a miss
        // and the text itself is looked up instead.
        if (translated == key) translated = m_dictionary.Translate(nullptr, source);
    } else {
        translated = m_dictionary.Translate(nullptr, source);
    }
    CopyToBuffer(translated, buffer, kLanguageBufferChars);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::GetVariable(LPCWSTR name, LPWSTR buffer, int size) {
    if (!name) return E_INVALIDARG;
    if (!buffer || size <= 0) return E_POINTER;
    for (const SVariable& variable : m_variables) {
        if (variable.name.CompareNoCase(name) == 0) {
            CopyToBuffer(variable.value, buffer, size);
            return S_OK;
        }
    }
    // An unknown name yields empty text and S_FALSE, which lets the caller tell it from a variable
    // set to an empty value.
    buffer[0] = L'\0';
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE CHostServicesModule::SetVariable(LPCWSTR name, LPCWSTR value) {
    if (!name || !*name) return E_INVALIDARG;
    for (SVariable& variable : m_variables) {
        // Names match without regard to case and the value is replaced in place, so each name has
        // one entry, spelled as it was first set.
        if (variable.name.CompareNoCase(name) == 0) {
            variable.value = value;
            return S_OK;
        }
    }
    m_variables.push_back({CString(name), CString(value)});
    return S_OK;
}
