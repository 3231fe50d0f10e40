// The three process-wide skin managers: named pieces of the skin's image list,
// named value-to-text enumerations, and named caption styles for buttons; and
// LoadSkinBitmap, through which every loader takes a named image.
//
// Each manager is one global built at load and refilled when a dialog switches
// to another "skin.ini". The managers own their entries; bitmaps handed out by
// GetBitmap belong to the caller. User-interface thread only, no locking.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/GdiObject.h"
#include "framework/Geometry.h"
#include "framework/String.h"

namespace nsSkin {

class CSkinImageListManager {
public:
    CSkinImageListManager() = default;
    virtual ~CSkinImageListManager() = default;
    CSkinImageListManager(const CSkinImageListManager&) = delete;
    CSkinImageListManager& operator=(const CSkinImageListManager&) = delete;

    // Takes a skin.ini path or a skin folder; reloads the image list. Always TRUE.
    BOOL SetSkinPath(LPCWSTR path);
    void Load();
    // A new bitmap of the named piece (name compared ignoring case), owned by the
    // caller; NULL when there is no such piece.
    HBITMAP GetBitmap(LPCWSTR name) const;
    int GetCount() const { return static_cast<int>(m_names.size()); }
    void Clear();

private:
    CString m_strFolder;
    std::vector<CString> m_names;
    std::vector<CRect> m_rects;
    CBitmap m_bitmap;
};

class CSkinEnum {
public:
    // Parses one value of section "ENUMS": name, first, last, repeat, texts...
    explicit CSkinEnum(const CString& value);
    virtual ~CSkinEnum() = default;

    // Ranges longer than this give an empty enumeration rather than a huge one.
    static constexpr long long kMaxSlots = 65536;

    void GetName(CString& out) const { out = m_strName; }
    CString GetAt(int value) const;

private:
    CString m_strName;
    std::vector<CString> m_items;
    int m_nFirst = 0;
    int m_nLast = 0;
    int m_nRepeat = 0;
};

class CSkinEnumManager {
public:
    CSkinEnumManager() = default;
    virtual ~CSkinEnumManager() { Clear(); }
    CSkinEnumManager(const CSkinEnumManager&) = delete;
    CSkinEnumManager& operator=(const CSkinEnumManager&) = delete;

    // FALSE, nothing changed, when the file does not exist.
    BOOL Load(LPCWSTR iniPath);
    void Clear() { m_enums.clear(); }
    void GetString(CString& out, LPCWSTR enumName, int value) const;
    int GetCount() const { return static_cast<int>(m_enums.size()); }

private:
    std::vector<std::unique_ptr<CSkinEnum>> m_enums;
};

struct SKIN_FONT_INFO {
    WCHAR szName[260];
    CFont* pFont;
    UINT nFormat;
    int bShadow;
    COLORREF clrShadow;
    POINT ptShadowOffset;
    RECT rcMargin;
    COLORREF clrText[4];
    RECT rcOverOffset;
    RECT rcDownOffset;
};

class CSkinFontManager {
public:
    CSkinFontManager() = default;
    virtual ~CSkinFontManager() { Clear(); }
    CSkinFontManager(const CSkinFontManager&) = delete;
    CSkinFontManager& operator=(const CSkinFontManager&) = delete;

    // FALSE, nothing changed, when the file does not exist. The window's font (or
    // DEFAULT_GUI_FONT) is the base of every record's font.
    BOOL Load(LPCWSTR iniPath, HWND window);
    // Exact, case-sensitive name; NULL when none. Valid until the next Load/Clear.
    SKIN_FONT_INFO* GetFont(LPCWSTR name) const;
    void Clear();
    int GetCount() const { return static_cast<int>(m_fonts.size()); }
    const LOGFONTW& GetDefault() const { return m_lfDefault; }

private:
    struct Record {
        SKIN_FONT_INFO info;
        CFont font;
    };
    std::vector<std::unique_ptr<Record>> m_fonts;
    LOGFONTW m_lfDefault = {};
};

}  // namespace nsSkin

extern nsSkin::CSkinImageListManager g_skinImageListManager;
extern nsSkin::CSkinEnumManager g_skinEnumManager;
extern nsSkin::CSkinFontManager g_skinFontManager;

// Replaces the bitmap's object by the named image-list piece; TRUE when one was found.
BOOL LoadSkinBitmap(LPCWSTR name, CBitmap* bitmap);
