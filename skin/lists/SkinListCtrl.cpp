/*
 * Gives a report-style list view two alternating row colours and a header painted from three
 * pictures. The list takes over its header control as soon as that exists, and from then on the
 * header paints itself completely. Rows stay with the list view, which asks for their colours
 * through custom-draw notifications that arrive in OnChildNotify. Until SetBitmaps has succeeded
 * once, the header's painting stops before any column is drawn.
 */
#include "skin/lists/SkinListCtrl.h"

#include <shlwapi.h>

#include "framework/BufferedPaint.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

namespace {

constexpr COLORREF kHeaderFill = RGB(76, 85, 118);

// Draws all of bitmap (selected into source, of the given size) stretched into
// w x h at (x, y).
void StretchImage(HDC dc, HDC source, HBITMAP bitmap, const SIZE& size, int x, int y, int w, int h) {
    // Besides sparing useless work, this keeps negative sizes from StretchBlt, which would mirror
    // the picture.
    if (w <= 0 || h <= 0 || size.cx <= 0 || size.cy <= 0) return;
    CSelectObject select(source, bitmap);
    ::StretchBlt(dc, x, y, w, h, source, 0, 0, size.cx, size.cy, SRCCOPY);
}

// Tiles the background from x = from while x <= to, each tile its own width.
void TileImage(HDC dc, HDC source, HBITMAP bitmap, const SIZE& size, int from, int to, int top, int height) {
    // A width of 0 would never advance x, and the loop below would not end.
    if (size.cx <= 0) return;
    // The last tile may run past the end: from 2 to 101 with tiles 40 wide, they start at 2, 42
    // and 82, and the last one reaches 121.
    for (int x = from; x <= to; x += size.cx) StretchImage(dc, source, bitmap, size, x, top, size.cx, height);
}

}  // namespace

// All or nothing: the three pictures are loaded into locals and moved into the members only when
// each has loaded, so a failure leaves the previous set in use.
bool CSkinHeaderCtrl::SetBitmaps(LPCWSTR first, LPCWSTR separator, LPCWSTR background) {
    if (!first || !separator || !background || !PathFileExistsW(first) || !PathFileExistsW(separator) ||
        !PathFileExistsW(background))
        return false;
    CBitmap newFirst, newSeparator, newBack;
    SIZE size;
    if (!LoadImageFile(first, &newFirst, &size) || !LoadImageFile(separator, &newSeparator, &size) ||
        !LoadImageFile(background, &newBack, &size))
        return false;
    m_bmpFirst = std::move(newFirst);
    m_bmpSeparator = std::move(newSeparator);
    m_bmpBack = std::move(newBack);
    if (m_hWnd) Invalidate(FALSE);
    return true;
}

LRESULT CSkinHeaderCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        CPaintDC paint(m_hWnd);
        Paint(paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        // Printing into a given DC uses the same painting, without BeginPaint and EndPaint.
        Paint(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_ERASEBKGND:
        return FALSE;
    default:
        return CHeaderCtrl::WindowProc(msg, wp, lp);
    }
}

void CSkinHeaderCtrl::Paint(HDC target) {
    CRect client = GetClientRect();
    CBufferedPaint buffer(target, client);
    CDC& dc = *buffer.DC();
    if (!HasBitmaps()) return;
    const SIZE back = m_bmpBack.GetSize(), first = m_bmpFirst.GetSize(), separator = m_bmpSeparator.GetSize();
    ::SetStretchBltMode(dc, COLORONCOLOR);
    dc.FillSolidRect(client, kHeaderFill);
    CMemDC source(dc);  // holds each image in turn
    // Also covers the strip to the right of the last column, which PaintColumn does not reach.
    TileImage(dc, source, m_bmpBack, back, 2, client.Width() + 1, 0, client.Height());
    int count = GetItemCount();
    for (int i = 0; i < count; ++i) PaintColumn(dc, source, i, back, first, separator);
}

// Paints one column in layers: edge picture, background tiles, separator, whatever DrawItem adds,
// then icon and text on top.
void CSkinHeaderCtrl::PaintColumn(CDC& dc, HDC source, int index, const SIZE& back, const SIZE& first,
                                  const SIZE& separator) {
    wchar_t text[256] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER | HDI_IMAGE;
    item.pszText = text;
    // One less than the buffer holds, which leaves room for the terminating null.
    item.cchTextMax = 255;
    if (!GetItem(index, &item)) return;
    CRect r;
    if (!GetItemRect(index, &r)) return;
    // Goes by the place on screen, not by index: a column with index 2 dragged to the front has
    // iOrder 0 and gets the first picture.
    if (item.iOrder == 0) {
        StretchImage(dc, source, m_bmpFirst, first, r.left, r.top, first.cx, r.Height());
    } else {
        StretchImage(dc, source, m_bmpBack, back, r.left + 1, r.top, first.cx, r.Height());
    }
    // Covers most of the picture just drawn: in a column from 0 to 100 the tiles start at 2, so
    // the edge picture shows only in the first two pixels, and the separator follows at 98.
    TileImage(dc, source, m_bmpBack, back, r.left + 2, r.right - 3, 0, r.Height());
    StretchImage(dc, source, m_bmpSeparator, separator, r.right - 2, 0, separator.cx, r.Height());

    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_HEADER;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = m_hWnd;
    draw.hDC = dc;
    draw.rcItem = r;
    draw.itemID = static_cast<UINT>(index);
    DrawItem(&draw);

    // The parent is the list view, so the captions use the same font as its rows.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetParent(), WM_GETFONT, 0, 0));
    CSelectObject selectFont(dc, font);
    dc.SetBkMode(TRANSPARENT);
    CRect textRect = r;
    textRect.DeflateRect(2, 2);
    HIMAGELIST images = GetImageList();
    if (images && index == 0) {
        // Centres for a height of 13: a header 24 high leaves a text rectangle of 20, which puts
        // the icon at y = 3.
        ImageList_Draw(images, item.iImage, dc, 4, (textRect.Height() - 13) / 2, ILD_TRANSPARENT);
        // DT_LEFT is 0 and cannot be tested for, so left alignment is the absence of the other
        // two. Such text moves clear of the icon, for example from 2 to 22.
        if (!(m_nTextFormat & (DT_CENTER | DT_RIGHT))) textRect.left += 20;
    }
    dc.SetTextColor(m_clrText);
    dc.DrawText(text, -1, &textRect, m_nTextFormat);
}

void CSkinListCtrl::SetRowColors(COLORREF evenRows, COLORREF oddRows) {
    m_clrRowEven = evenRows;
    m_clrRowOdd = oddRows;
    // The area outside the rows takes the even colour as well. Without a window the colours are
    // only stored.
    if (m_hWnd) SetBkColor(evenRows);
}

void CSkinListCtrl::PreSubclassWindow() { AttachHeader(); }

// Reached both when an existing control is subclassed and after WM_CREATE; the check makes a
// second call harmless. A list without a header is left as it is.
void CSkinListCtrl::AttachHeader() {
    if (m_header.m_hWnd || !m_hWnd) return;
    HWND header = GetHeaderCtrl();
    if (header) m_header.SubclassWindow(header);
}

LRESULT CSkinListCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: {
        // The control has to handle WM_CREATE first, since its header does not exist before that.
        LRESULT result = Default();
        AttachHeader();
        return result;
    }
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wp));
    default:
        return CListCtrl::WindowProc(msg, wp, lp);
    }
}

LRESULT CSkinListCtrl::OnEraseBkgnd(HDC dc) {
    if (!(GetStyle() & LVS_REPORT)) return Default();
    CDC target(dc);
    target.FillSolidRect(GetClientRect(), m_clrRowEven);
    return FALSE;
}

bool CSkinListCtrl::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
    if (msg != WM_NOTIFY) return false;
    NMHDR* header = reinterpret_cast<NMHDR*>(lp);
    // Other notifications, and those from other windows, are reported as not handled.
    if (header->hwndFrom != m_hWnd || header->code != NM_CUSTOMDRAW) return false;
    *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lp));
    return true;
}

LRESULT CSkinListCtrl::OnCustomDraw(NMLVCUSTOMDRAW* draw) const {
    if (!(GetStyle() & LVS_REPORT)) return 1;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Without this answer the list view would not send the item stages below.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        // A selected row shows the list's own colours the other way round,
        // focused or not; the list view is kept from putting the system's
        // selection colours in their place.
        const bool selected = (GetItemState(static_cast<int>(draw->nmcd.dwItemSpec), LVIS_SELECTED) & LVIS_SELECTED) != 0;
        draw->nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
        const COLORREF text = GetTextColor();
        const COLORREF row = (draw->nmcd.dwItemSpec % 2) ? m_clrRowOdd : m_clrRowEven;
        // With black text on white even rows, a selected row shows white text on black. Selected
        // odd rows use the even colour too, so all selected rows look alike.
        draw->clrText = selected ? m_clrRowEven : text;
        // At the item stage only a selected row gets its background; the others get theirs for
        // each subitem.
        if (selected || (draw->nmcd.dwDrawStage & CDDS_SUBITEM)) draw->clrTextBk = selected ? text : row;
        if (!(draw->nmcd.dwDrawStage & CDDS_SUBITEM)) return CDRF_NOTIFYSUBITEMDRAW;
        // Tells the list view to take up the colours just set.
        return CDRF_NEWFONT;
    }
    default:
        return 0;
    }
}

}  // namespace nsSkin
