// CMediaItem (a media or photo file in the merge and slideshow lists) and
// CScrapItem (a clip segment in the clip dialog's scrap list): items that draw a
// thumbnail, a delete button and a text, their places read from the skin
// sections "MergeItem" and "ScrapItem" into one look shared by all items of a
// kind. The looks are process-wide and, like the items, used on the
// user-interface thread only. In a list an item's picture is decoded by the
// list's loader while the item shows its placeholder (skin/lists/ThumbnailLoader.h).
#pragma once

#include <memory>

#include "framework/GdiObject.h"
#include "framework/String.h"
#include "skin/lists/OwnerDrawItem.h"
#include "skin/lists/ThumbnailLoader.h"

struct IAppSettings;
namespace Gdiplus { class Image; }

// The shared look of one kind of item; rectangles are item-relative.
struct SItemLook {
    CRect imageRect;
    CBitmap placeholder;  // drawn while an item has no thumbnail of its own
    CRect textRect;
    COLORREF textColour = RGB(0, 0, 0);
    CRect deleteRect;
    std::unique_ptr<Gdiplus::Image> deleteImage;
    // The delete button as GDI+ draws the image at deleteRect, when that
    // drawing covers whatever lies under it (so a copy of it draws the same
    // pixels); null otherwise, and the image is drawn through GDI+ each time.
    CBitmap deleteFace;

    SItemLook();
    ~SItemLook();
    // Reads the look from a section of the skin whose folder the host's setting
    // "CurrentSkinPath" names. withColour: "TextRect" carries r, g, b as well.
    void Load(IAppSettings* settings, const wchar_t* section, bool withColour);
    void FreeDeleteImage();

private:
    void MakeDeleteFace();
};

extern SItemLook g_mergeItemLook;
extern SItemLook g_scrapItemLook;

class CMediaItem : public IOwnerDrawListItem {
public:
    explicit CMediaItem(LPCWSTR path);

    static void LoadSkin(IAppSettings* settings);
    static void FreeSkin();

    void Draw(CDC* dc, const RECT* itemRect) override;
    int HitTest(const POINT* pt) override;
    LPCWSTR GetPath() override { return m_strPath; }
    void Prefetch() override;

    CString m_strPath;
    CString m_strThumbPath;  // set by the owner; empty shows the placeholder
    CItemThumbnail m_thumb;
};

class CScrapItem : public IOwnerDrawListItem {
public:
    explicit CScrapItem(int id);

    static void LoadSkin(IAppSettings* settings);
    static void FreeSkin();

    // Drops the picture shown; the next Draw loads the new one.
    void SetImagePath(LPCWSTR path);

    void Draw(CDC* dc, const RECT* itemRect) override;
    int HitTest(const POINT* pt) override;
    LPCWSTR GetPath() override { return L""; }
    void Prefetch() override;

    CString m_strThumbPath;
    CItemThumbnail m_thumb;
    int m_nId = 0;
    CString m_strCaption;  // drawn on the item (the segment's length)
};
