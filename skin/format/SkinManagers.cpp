/*
 * Keeps the tables loaded from a skin description file: named pieces of one picture, enumeration
 * texts and fonts. Loading walks a numbered section and pops the fields of each value in their
 * written order, so the order of the pops is the file format. Look-ups run from the front and the
 * first matching name answers. A picture piece is a new bitmap owned by the caller, while a font
 * stays owned by its manager and is handed out as a pointer.
 */
#include "skin/format/SkinManagers.h"

#include <cwchar>

#include "framework/DC.h"
#include "framework/Path.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"

nsSkin::CSkinImageListManager g_skinImageListManager;
nsSkin::CSkinEnumManager g_skinEnumManager;
nsSkin::CSkinFontManager g_skinFontManager;

namespace nsSkin {
namespace {

bool FileExists(const CString& path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const CString& path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

BOOL CSkinImageListManager::SetSkinPath(LPCWSTR path) {
    m_strFolder = path;
    // The path may name the folder itself or a file in it; whatever is not an existing folder is
    // cut back to its parent.
    if (!IsFolder(m_strFolder)) {
        m_strFolder = FolderOf(m_strFolder, false);
    }
    // Emptied before Load because Load can return early: with no names left GetBitmap finds
    // nothing, even if m_bitmap still holds an earlier picture.
    m_names.clear();
    m_rects.clear();
    Load();
    return TRUE;
}

void CSkinImageListManager::Load() {
    CIniReader ini(JoinPath(m_strFolder, L"skin.ini"));
    CString name;
    ini.GetString(name, L"SKININFO", L"ImageList");
    CString file = JoinPath(m_strFolder, name);
    if (name.IsEmpty() || !FileExists(file)) return;
    CBitmap loaded;
    // Decoding into a local bitmap leaves m_bitmap as it was when the file cannot be read.
    if (!LoadImageFile(file, &loaded, nullptr)) return;
    m_bitmap = std::move(loaded);

    ReadNumberedUntilEmpty(ini, L"IMAGELISTINFO", [this](int, CString& value) {
        CString entry = PopCommaToken(value);
        int x = TokenToInt(PopCommaToken(value));
        int y = TokenToInt(PopCommaToken(value));
        int w = TokenToInt(PopCommaToken(value));
        int h = TokenToInt(PopCommaToken(value));
        // Both lists grow together, since GetBitmap uses the index of a name to find its
        // rectangle. The value "btn,10,20,30,40" stores BTN with left 10, top 20, right 40, bottom
        // 60.
        m_names.push_back(entry.MakeUpper());
        m_rects.emplace_back(x, y, x + w, y + h);
    });
}

HBITMAP CSkinImageListManager::GetBitmap(LPCWSTR name) const {
    if (!name || m_bitmap.IsNull()) return nullptr;
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].CompareNoCase(name) != 0) continue;
        CClientDC screen(nullptr);
        // Detach takes the handle from the temporary, whose destructor would otherwise delete it;
        // the caller must delete the bitmap.
        return static_cast<HBITMAP>(CopyBitmapRect(screen, m_bitmap, &m_rects[i]).Detach());
    }
    return nullptr;
}

void CSkinImageListManager::Clear() {
    m_names.clear();
    m_rects.clear();
    m_bitmap.DeleteObject();
}

CSkinEnum::CSkinEnum(const CString& value) {
    CString rest = value;
    m_strName = PopCommaToken(rest);
    m_nFirst = TokenToInt(PopCommaToken(rest));
    m_nLast = TokenToInt(PopCommaToken(rest));
    m_nRepeat = TokenToInt(PopCommaToken(rest));
    // A reversed, repeat-less or huge range keeps no texts, so every lookup is empty.
    long long values = static_cast<long long>(m_nLast) - m_nFirst + 1;
    // The count is worked out in 64 bits, as m_nLast - m_nFirst could overflow an int, and is
    // bounded by itself before it is multiplied.
    if (values <= 0 || m_nRepeat <= 0 || values > kMaxSlots || values * m_nRepeat > kMaxSlots) return;
    m_items.reserve(static_cast<size_t>(values * m_nRepeat));
    for (long long v = 0; v < values; ++v) {
        // Texts missing at the end of the value become empty strings, so the list still has its
        // full length.
        CString text = PopCommaToken(rest);
        for (int r = 0; r < m_nRepeat; ++r) m_items.push_back(text);
    }
}

CString CSkinEnum::GetAt(int value) const {
    if (m_items.empty() || value < m_nFirst || value > m_nLast) return CString();
    // The index is the distance from m_nFirst: with "state,3,5,1,a,b,c" the value 4 gives index 1,
    // "b".
    size_t index = static_cast<size_t>(static_cast<long long>(value) - m_nFirst);
    return index < m_items.size() ? m_items[index] : CString();
}

BOOL CSkinEnumManager::Load(LPCWSTR iniPath) {
    CIniReader ini(iniPath);
    if (!FileExists(ini.GetPath())) return FALSE;
    // Comes after the file check, so a missing file returns FALSE and leaves the earlier
    // enumerations in use.
    Clear();
    ReadNumberedUntilEmpty(ini, L"ENUMS", [this](int, CString& value) {
        m_enums.push_back(std::make_unique<CSkinEnum>(value));
    });
    return TRUE;
}

void CSkinEnumManager::GetString(CString& out, LPCWSTR enumName, int value) const {
    out.Empty();
    if (!enumName) return;
    for (const auto& entry : m_enums) {
        CString name;
        entry->GetName(name);
        if (name.CompareNoCase(enumName) == 0) {
            out = entry->GetAt(value);
            return;
        }
    }
}

namespace {

// Stores the four numbers as they stand, unlike ParseRect, which adds the position to the size:
// "1,2,3,4" gives right 3 and bottom 4.
void PopRect(RECT& out, CString& text) {
    out.left = PopIntToken(text);
    out.top = PopIntToken(text);
    out.right = PopIntToken(text);
    out.bottom = PopIntToken(text);
}

LOGFONTW BaseFont(HWND window) {
    LOGFONTW font = {};
    // The window keeps ownership of this font, so it is only read. A window without a font of its
    // own answers NULL and the default GUI font stands in.
    HFONT handle = window ? reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) : nullptr;
    if (!handle || !GetObjectW(handle, sizeof(font), &font))
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}

}  // namespace

BOOL CSkinFontManager::Load(LPCWSTR iniPath, HWND window) {
    CIniReader ini(iniPath);
    if (!FileExists(ini.GetPath())) return FALSE;
    Clear();
    m_lfDefault = BaseFont(window);
    int pixelsPerInch = 96;
    {
        CClientDC desktop(GetDesktopWindow());
        if (desktop) pixelsPerInch = desktop.GetDeviceCaps(LOGPIXELSY);
    }
    ReadNumberedUntilEmpty(ini, L"FONTSINFO", [&](int, CString& value) {
        // Each record has its own heap block, so info.pFont and the pointers GetFont returns stay
        // valid while m_fonts grows.
        auto record = std::make_unique<Record>();
        SKIN_FONT_INFO& info = record->info;
        info = SKIN_FONT_INFO{};
        CString name = PopToken(value);
        wcsncpy(info.szName, name.Left(259), 259);
        // wcsncpy writes no terminating null when the name fills all 259 characters.
        info.szName[259] = 0;

        LOGFONTW font = m_lfDefault;
        // Points become pixels: 9 at 96 pixels per inch gives 9 * 96 / 72 = 12, stored as -12,
        // because a negative height asks for the character height without internal leading.
        font.lfHeight = -MulDiv(PopIntToken(value), pixelsPerInch, 72);
        int weight = PopIntToken(value);
        // A weight of 0 and an empty face keep the base font's own. Underline and italic have no
        // such rule: left out, they are set to 0.
        if (weight != 0) font.lfWeight = weight;
        CString face = PopToken(value);
        if (!face.IsEmpty()) {
            wcsncpy(font.lfFaceName, face.Left(LF_FACESIZE - 1), LF_FACESIZE - 1);
            font.lfFaceName[LF_FACESIZE - 1] = 0;
        }
        font.lfUnderline = static_cast<BYTE>(PopIntToken(value));
        font.lfItalic = static_cast<BYTE>(PopIntToken(value));
        info.nFormat = static_cast<UINT>(PopIntToken(value));
        info.bShadow = PopIntToken(value);
        info.clrShadow = ParseColor(value);
        info.ptShadowOffset.x = PopIntToken(value);
        info.ptShadowOffset.y = PopIntToken(value);
        PopRect(info.rcMargin, value);
        // Each colour takes three numbers off the value, so a short entry leaves the remaining
        // colours black.
        for (COLORREF& colour : info.clrText) colour = ParseColor(value);
        PopRect(info.rcOverOffset, value);
        PopRect(info.rcDownOffset, value);

        record->font.CreateFontIndirect(&font);
        info.pFont = &record->font;
        m_fonts.push_back(std::move(record));
    });
    return TRUE;
}

// Names are compared with letter case, unlike those of pictures and enumerations. The pointer is
// good until Clear or the next successful Load.
SKIN_FONT_INFO* CSkinFontManager::GetFont(LPCWSTR name) const {
    if (!name) return nullptr;
    for (const auto& record : m_fonts)
        if (wcscmp(record->info.szName, name) == 0) return &record->info;
    return nullptr;
}

void CSkinFontManager::Clear() { m_fonts.clear(); }

}  // namespace nsSkin

BOOL LoadSkinBitmap(LPCWSTR name, CBitmap* bitmap) {
    if (!bitmap) return FALSE;
    // The old bitmap goes first, so a failed look-up leaves the caller with an empty one.
    bitmap->DeleteObject();
    HBITMAP piece = g_skinImageListManager.GetBitmap(name);
    if (!piece) return FALSE;
    bitmap->Attach(piece);
    return TRUE;
}
