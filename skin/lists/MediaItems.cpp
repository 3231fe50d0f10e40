/*
 * Paints the media and clip items of the lists and tells which command a click on one stands for.
 * LoadSkin fills one look per kind, and every item of that kind reads it from then on. The list
 * calls Draw, which moves the origin to the item's corner, lets DrawItemBody paint picture,
 * selection and button, and writes the text last. HitTest checks against the same deleteRect that
 * Draw paints, so button and click area move together. FreeSkin has to run while GDI+ is still up.
 */
#include "skin/lists/MediaItems.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <vector>

#include "core/HostInterfaces.h"
#include "framework/DC.h"
#include "framework/Image.h"
#include "media/ImageLoader.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/window/SkinSetup.h"

SItemLook g_mergeItemLook;
SItemLook g_scrapItemLook;

SItemLook::SItemLook() = default;
// Runs at process exit or DLL unload, when GDI+ may be gone and must not be
// called: an image FreeSkin did not free is left to the process's end.
SItemLook::~SItemLook() { static_cast<void>(deleteImage.release()); }

// The destructor only lets go of the pointer, so this call is what really frees the image. The
// face goes with it, or items would keep drawing the button from the copy.
void SItemLook::FreeDeleteImage() {
    deleteImage.reset();
    deleteFace.DeleteObject();
}

// The old face is dropped first, so every early return leaves deleteFace null and DrawItemBody
// draws the image through GDI+ instead.
void SItemLook::MakeDeleteFace() {
    deleteFace.DeleteObject();
    const int w = deleteRect.Width(), h = deleteRect.Height();
    if (!deleteImage || w <= 0 || h <= 0) return;
    // Drawn once on black and once on white: when both come out the same, the
    // image leaves nothing of what lies under it and the drawing can be copied.
    CBitmap faces[2];
    // A half-transparent red pixel comes out near (128, 0, 0) on black and near (255, 127, 127) on
    // white, so the two drawings differ and no face is kept.
    const COLORREF grounds[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    std::vector<DWORD> pixels[2];
    for (int i = 0; i < 2; ++i) {
        void* bits = nullptr;
        if (!faces[i].CreateDIB32(w, h, &bits) || !bits) return;
        CMemDC dc(nullptr);
        CSelectObject sel(dc, faces[i]);
        dc.FillSolidRect(0, 0, w, h, grounds[i]);
        {
            // The inner scope ends the Graphics object before the pixels are read.
            Gdiplus::Graphics graphics(dc.GetSafeHdc());
            if (graphics.DrawImage(deleteImage.get(), 0, 0, w, h) != Gdiplus::Ok) return;
        }
        // GDI may still hold batched drawing; the bits of a DIB section are only reliable after a
        // flush.
        GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        // The top byte of a 32-bit pixel is no colour here, so it is masked out and cannot decide
        // the comparison.
        for (size_t n = 0; n < static_cast<size_t>(w) * static_cast<size_t>(h); ++n) pixels[i].push_back(p[n] & 0x00FFFFFF);
    }
    if (pixels[0] == pixels[1]) deleteFace = std::move(faces[0]);
}

// Each value is used up from the front: ParseRect takes the rectangle, and what remains is the
// picture name or the colour. Swapping the two steps would misread both.
void SItemLook::Load(IAppSettings* settings, const wchar_t* section, bool withColour) {
    if (!settings) return;
    const nsSkin::CSkinLocation location = nsSkin::CSkinLocation::FromSetting(settings);
    const CIniReader ini(location.IniPath());

    CString value;
    ini.GetString(value, section, L"ImageRect");
    ParseRect(imageRect, value);
    const CString imageName = PopToken(value);
    if (!imageName.IsEmpty())
        LoadThumbnailBitmap(placeholder, location.PathOf(imageName), imageRect.Width(), imageRect.Height());

    ini.GetString(value, section, L"TextRect");
    ParseRect(textRect, value);
    if (withColour) textColour = ParseColor(value);

    ini.GetString(value, section, L"BtnDelect");
    ParseRect(deleteRect, value);
    const CString buttonName = PopToken(value);
    // GDI+ must be started before an Image is constructed.
    if (!buttonName.IsEmpty() && EnsureGdiplus()) {
        // A missing file still gives an image object, which draws nothing.
        deleteImage.reset(new Gdiplus::Image(location.PathOf(buttonName).GetString()));
    }
    // Runs even when the section names no button, since a face made for an earlier deleteRect has
    // to go.
    MakeDeleteFace();
}

namespace {

// Right and bottom edges are outside: with left 0 and right 16, x = 15 is a hit and x = 16 is not.
// A null point is never inside.
bool Inside(const CRect& r, const POINT* pt) {
    return pt && pt->x >= r.left && pt->x < r.right && pt->y >= r.top && pt->y < r.bottom;
}

// Draws what both kinds share; the text is drawn by the caller afterwards, with
// the viewport origin still at the item's top-left.
void DrawItemBody(CDC* dc, const SItemLook& look, IOwnerDrawListItem& item, CItemThumbnail& thumb,
                  const CString& thumbPath) {
    HBITMAP picture = thumb.Get(item.m_pThumbnails, thumbPath, look.imageRect.Width(), look.imageRect.Height());
    if (!picture) picture = look.placeholder;  // until the picture is in, or when it cannot be read
    const BOOL selected = item.m_bSelected;
    if (picture) DrawBitmap(*dc, picture, &look.imageRect, FALSE);

    if (!selected && !look.deleteFace.IsNull()) {
        DrawBitmap(*dc, look.deleteFace, &look.deleteRect, FALSE);  // what GDI+ would draw there
        return;
    }
    // With neither selection nor button to draw, the cost of a Graphics object is spared.
    if (!selected && !look.deleteImage) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    if (selected) {
        CRect box = look.imageRect;
        // The frame stands 2 pixels out on each side: a 60 x 40 picture at (10, 10) gets a 64 x 44
        // box at (8, 8).
        box.InflateRect(2, 2);
        Gdiplus::Pen outline(Gdiplus::Color(255, 0, 0, 255), 1.0f);
        Gdiplus::SolidBrush shade(Gdiplus::Color(100, 0, 0, 255));
        graphics.DrawRectangle(&outline, box.left, box.top, box.Width(), box.Height());
        graphics.FillRectangle(&shade, box.left, box.top, box.Width(), box.Height());
    }
    // Drawn after the shade, so that the blue does not tint the button where they overlap.
    if (look.deleteImage) {
        const CRect& r = look.deleteRect;
        graphics.DrawImage(look.deleteImage.get(), r.left, r.top, r.Width(), r.Height());
    }
}

// Moves the viewport origin to the item's corner for the item's lifetime.
class CItemOrigin {
public:
    CItemOrigin(HDC dc, const RECT* itemRect) : m_dc(dc) {
        ::SetViewportOrgEx(dc, itemRect->left, itemRect->top, &m_previous);
    }
    // Puts the saved origin back, so one item's offset does not reach the next item or the list's
    // own drawing.
    ~CItemOrigin() { ::SetViewportOrgEx(m_dc, m_previous.x, m_previous.y, nullptr); }
    CItemOrigin(const CItemOrigin&) = delete;
    CItemOrigin& operator=(const CItemOrigin&) = delete;

private:
    HDC m_dc;
    POINT m_previous = {};
};

}  // namespace

CMediaItem::CMediaItem(LPCWSTR path) : m_strPath(path) {}

void CMediaItem::LoadSkin(IAppSettings* settings) { g_mergeItemLook.Load(settings, L"MergeItem", true); }

void CMediaItem::FreeSkin() { g_mergeItemLook.FreeDeleteImage(); }

void CMediaItem::Draw(CDC* dc, const RECT* itemRect) {
    if (!dc || !itemRect) return;
    CItemOrigin origin(*dc, itemRect);
    DrawItemBody(dc, g_mergeItemLook, *this, m_thumb, m_strThumbPath);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(g_mergeItemLook.textColour);
    // DrawText takes a writable rectangle, so it gets a copy and not the one all items share.
    CRect text = g_mergeItemLook.textRect;
    dc->DrawText(PathFindFileNameW(m_strPath), -1, &text, DT_CENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}

// Asks with the same path and size as Draw, so the picture fetched ahead is the one Draw will
// want.
void CMediaItem::Prefetch() {
    const CRect& r = g_mergeItemLook.imageRect;
    m_thumb.Prefetch(m_pThumbnails, m_strThumbPath, r.Width(), r.Height());
}

// Everything off the button activates, blank margins included. With a 16 x 16 button at (80, 4),
// the point (85, 10) deletes and (10, 10) activates.
int CMediaItem::HitTest(const POINT* pt) {
    return Inside(g_mergeItemLook.deleteRect, pt) ? ODL_CMD_MEDIA_DELETE : ODL_CMD_MEDIA_ACTIVATE;
}

CScrapItem::CScrapItem(int id) : m_nId(id) {}

// No colour is read for this kind, because its Draw always writes the caption in red.
void CScrapItem::LoadSkin(IAppSettings* settings) { g_scrapItemLook.Load(settings, L"ScrapItem", false); }

void CScrapItem::FreeSkin() { g_scrapItemLook.FreeDeleteImage(); }

// The old picture is dropped together with its path. Nothing is repainted here; that is up to the
// caller.
void CScrapItem::SetImagePath(LPCWSTR path) {
    m_thumb.Reset();
    m_strThumbPath = path;
}

void CScrapItem::Draw(CDC* dc, const RECT* itemRect) {
    if (!dc || !itemRect) return;
    CItemOrigin origin(*dc, itemRect);
    DrawItemBody(dc, g_scrapItemLook, *this, m_thumb, m_strThumbPath);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 0, 0));
    CRect text = g_scrapItemLook.textRect;
    dc->DrawText(m_strCaption, -1, &text, DT_CENTER);
}

void CScrapItem::Prefetch() {
    const CRect& r = g_scrapItemLook.imageRect;
    m_thumb.Prefetch(m_pThumbnails, m_strThumbPath, r.Width(), r.Height());
}

int CScrapItem::HitTest(const POINT* pt) {
    return Inside(g_scrapItemLook.deleteRect, pt) ? ODL_CMD_SCRAP_DELETE : ODL_CMD_SCRAP_SELECT;
}
