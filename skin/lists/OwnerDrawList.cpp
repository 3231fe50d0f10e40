/*
 * Keeps the items, scroll positions and pictures of a grid view and turns clicks into commands for
 * the owner. OnInitDialog connects the thumbnail loader to the window and reads the layout.
 * OnPaint then places each item by its m_nIndex, and drawing an item asks the loader for its
 * picture, whose arrival causes another paint. Painting, hit testing and GetItem all rely on
 * m_nIndex matching the item's place in m_items, so whatever changes the order must change the
 * numbers too. Destroying the window deletes the items.
 */
#include "skin/lists/OwnerDrawList.h"

#include <shellapi.h>

#include <algorithm>

#include "framework/BufferedPaint.h"
#include "framework/DC.h"
#include "res/ResourceIds.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/window/SkinScrollBar.h"
#include "skin/window/SkinSetup.h"

COwnerDrawList::COwnerDrawList(HWND parent) : CSkinDialogEx(IDD_OWNER_DRAW_LIST, parent) {}

// Catches items still held when no window was destroyed first. After WM_DESTROY the list is
// already empty, so nothing is deleted twice.
COwnerDrawList::~COwnerDrawList() {
    for (IOwnerDrawListItem* item : m_items) delete item;
}

// An item added before the window existed has no owner window, and nothing is repainted for it.
void COwnerDrawList::InvalidateOwner(IOwnerDrawListItem* item) const {
    if (item && item->m_hOwner) ::InvalidateRect(item->m_hOwner, nullptr, FALSE);
}

// With refresh FALSE many items can be added cheaply, followed by one call of Refresh.
int COwnerDrawList::AddItem(IOwnerDrawListItem* item, BOOL refresh) {
    if (!item) return -1;
    item->m_hOwner = m_hWnd;
    item->m_pThumbnails = &m_thumbnails;
    // Taken before the item is appended, so the third item gets index 2.
    item->m_nIndex = GetCount();
    InvalidateOwner(item);
    m_items.push_back(item);
    if (refresh) {
        UpdateScrollBars();
        Invalidate(FALSE);
    }
    return GetCount() - 1;
}

// The pointer is only compared, never followed, so the question may be asked about an item that
// might be gone.
bool COwnerDrawList::Holds(const IOwnerDrawListItem* item) const {
    return item && std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

bool COwnerDrawList::RemoveItem(IOwnerDrawListItem* item) {
    // An item of another list is that list's to delete.
    if (!Holds(item)) return false;
    m_items.remove(item);
    delete item;
    // Closes the gap: taking 1 out of 0, 1, 2 leaves 0 and 2, and without new numbers the grid
    // would show a hole and GetItem(1) would find nothing.
    Renumber();
    UpdateScrollBars();
    if (m_hWnd) Invalidate(FALSE);
    return true;
}

void COwnerDrawList::RemoveAll() {
    for (IOwnerDrawListItem* item : m_items) delete item;
    m_items.clear();
    UpdateScrollBars();
    if (m_hWnd) Invalidate(FALSE);
}

void COwnerDrawList::Renumber() {
    int index = 0;
    for (IOwnerDrawListItem* item : m_items) item->m_nIndex = index++;
}

// An index out of range, such as the -1 HitTest gives for a point on no item, yields null.
IOwnerDrawListItem* COwnerDrawList::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    for (IOwnerDrawListItem* item : m_items)
        if (item->m_nIndex == index) return item;
    return nullptr;
}

void COwnerDrawList::SelectAll(BOOL selected) {
    for (IOwnerDrawListItem* item : m_items) item->m_bSelected = selected;
    if (m_hWnd) Invalidate(FALSE);
}

// Leaves the selection of the other items alone and does not notify the owner.
void COwnerDrawList::SetSelected(int index, BOOL selected) {
    IOwnerDrawListItem* item = GetItem(index);
    if (!item) return;
    item->m_bSelected = selected;
    InvalidateOwner(item);
    if (m_hWnd) Invalidate(FALSE);
}

// Several items can be selected at once; this is the first in list order.
IOwnerDrawListItem* COwnerDrawList::GetSelectedItem() const {
    for (IOwnerDrawListItem* item : m_items)
        if (item->m_bSelected) return item;
    return nullptr;
}

// Scrolls first when the item's column is close to the left edge, then swaps the item with the one
// before it.
void COwnerDrawList::MoveItemUp(IOwnerDrawListItem* item) {
    if (!item) return;
    const int x = m_layout.UnscrolledLeft(item->m_nIndex);
    if (x - 20 < m_nHPos) {
        // With columns 110 apart and a client width of 400, an item at 550 seen from position 540
        // scrolls to 430. One at 330 seen from 320 lies within the first window width, so the view
        // returns to 0.
        if (x > m_nClientWidth) m_nHPos -= m_layout.itemWidth + m_layout.spanH;
        else m_nHPos = 0;
    }
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end() || it == m_items.begin()) return;
    auto previous = std::prev(it);
    (*previous)->m_nIndex = item->m_nIndex;
    // Numbers and list nodes are swapped together: an item at 3 becomes 2 and its neighbour
    // becomes 3. The splice below relinks the node without copying or deleting anything.
    item->m_nIndex -= 1;
    InvalidateOwner(*previous);
    InvalidateOwner(item);
    m_items.splice(previous, m_items, it);
    if (m_hWnd) Invalidate(FALSE);
}

void COwnerDrawList::MoveItemDown(IOwnerDrawListItem* item) {
    if (!item) return;
    const int x = m_layout.UnscrolledLeft(item->m_nIndex + 1);
    // Scrolls one column on when the target cell starts at or past the right edge: with a client
    // width of 400 at position 0 and columns 110 apart, a target at 440 moves the view to 110.
    if (x >= m_nHPos + m_nClientWidth) m_nHPos += m_layout.itemWidth + m_layout.spanH;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end() || std::next(it) == m_items.end()) return;
    auto next = std::next(it);
    IOwnerDrawListItem* other = *next;
    other->m_nIndex = item->m_nIndex;
    item->m_nIndex += 1;
    InvalidateOwner(other);
    InvalidateOwner(item);
    // Moves the following node in front of this one, which matches the numbers swapped above.
    m_items.splice(it, m_items, next);
    if (m_hWnd) Invalidate(FALSE);
}

// Appends to what paths already holds, one entry per item, empty for items that have no path.
void COwnerDrawList::GetItemPaths(std::vector<CString>& paths) const {
    for (IOwnerDrawListItem* item : m_items) paths.push_back(item->GetPath());
}

int COwnerDrawList::NotifyOwner(int code, IOwnerDrawListItem* item, int reserved) {
    return m_pCmdExec ? m_pCmdExec->Execute(code, item, reserved) : 0;
}

int COwnerDrawList::HitTest(POINT pt, CRect* rect) const {
    return m_layout.HitTest(pt, m_nHPos, m_nVPos, GetCount(), rect);
}

// A max of 0 means everything fits; the bar is then disabled, not hidden. The extent is kept even
// without a window, as scroll requests are limited by it.
void COwnerDrawList::SetHorzRange(int max) {
    m_nHExtent = max;
    if (!m_hWnd) return;
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, max,
                       static_cast<UINT>(std::max(0, m_nClientWidth)), m_nHPos, 0};
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
}

void COwnerDrawList::SetVertRange(int max) {
    if (m_hWnd) {
        SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, max,
                           static_cast<UINT>(std::max(0, m_nClientHeight)), max > m_nVExtent ? m_nVPos : 0, 0};
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    }
    // The comparison above needs the previous extent, so it is replaced last.
    m_nVExtent = max;
}

void COwnerDrawList::UpdateScrollBars() {
    const CRect client = m_hWnd ? GetClientRect() : CRect();
    const int width = m_layout.ContentWidth(GetCount());
    SetHorzRange(width > client.Width() ? width : 0);
    if (width > client.Width()) {
        // After items are removed the view may look past the end. With content 800 wide, a client
        // width of 400 and position 450, only 350 remain, so the view steps back one column, never
        // below 0.
        if (width - m_nHPos < client.Width()) m_nHPos = std::max(0, m_nHPos - (m_layout.spanH + m_layout.itemWidth));
    } else {
        m_nHPos = 0;
    }
    const int height = m_layout.ContentHeight(GetCount());
    SetVertRange(height > client.Height() ? height : 0);
    if (height <= client.Height()) m_nVPos = 0;
}

void COwnerDrawList::Refresh() {
    UpdateScrollBars();
    if (m_hWnd) Invalidate(TRUE);
}

BOOL COwnerDrawList::OnInitDialog() {
    CSkinDialogEx::OnInitDialog();
    nsSkin::SkinSB_InitializeScrollBar(m_hWnd);
    // Files dragged from the shell onto the list go to the owner dialog.
    ::DragAcceptFiles(m_hWnd, TRUE);
    // From here the loader can report finished pictures to this window.
    m_thumbnails.SetWindow(m_hWnd);
    SetHorzRange(0);
    SetVertRange(0);
    LoadLayout();
    return TRUE;
}

void COwnerDrawList::LoadLayout() {
    const CIniReader ini(g_skinIniPath);
    const wchar_t* section = m_strSkinSection;
    CString value;
    ini.GetString(value, section, L"FirstItem");
    CRect first;
    // One rectangle serves twice: its corner places the first cell, its size applies to every
    // item.
    ParseRect(first, value);
    m_layout.firstX = first.left;
    m_layout.firstY = first.top;
    m_layout.itemWidth = first.Width();
    m_layout.itemHeight = first.Height();
    m_layout.spanH = ini.GetInt(section, L"ItemSpanH", 0);
    m_layout.spanV = ini.GetInt(section, L"ItemSpanV", 0);
    m_layout.vertical = ini.GetInt(section, L"VertSB", 0) != 0;
    m_layout.maxColumn = ini.GetInt(section, L"MaxColumn", 0);
    m_layout.maxRow = ini.GetInt(section, L"MaxRow", 0);

    const nsSkin::CSkinLocation location = nsSkin::CSkinLocation::FromSetting(m_pSettings);
    ini.GetString(value, section, L"BackGround");
    const CString path = JoinPath(location.Folder(), value);
    CBitmap picture;
    SIZE size = {};
    // Replaces the background only when the picture loads; without one, OnPaint fills the view
    // with white.
    if (!value.IsEmpty() && LoadImageFile(path, &picture, &size)) m_bmpBackground = std::move(picture);
}

void COwnerDrawList::OnPaint() {
    CPaintDC paint(m_hWnd);
    const CRect area = paint.Paint().rcPaint;
    // Declared after the paint DC and so destroyed before it, while that DC is still valid.
    CBufferedPaint buffer(paint, area, m_bmpPaintSurface);
    CDC* dc = buffer.DC();
    const CRect client = GetClientRect();
    if (!m_bmpBackground.IsNull()) DrawBitmap(*dc, m_bmpBackground, &client, FALSE);
    else dc->FillSolidRect(client, RGB(255, 255, 255));
    int drawn = 0;
    m_thumbnails.BeginPass();  // the items drawn now get their pictures first
    auto it = m_items.begin();
    for (; it != m_items.end(); ++it) {
        const CRect place = m_layout.ItemRect((*it)->m_nIndex, m_nHPos, m_nVPos);
        CRect overlap;
        if (overlap.IntersectRect(place, area)) {
            (*it)->Draw(dc, &place);
            ++drawn;
        } else if (drawn) {
            // The first miss after a hit ends the walk and leaves the iterator on the first item
            // not drawn. If 0 to 11 were drawn, 12 to 23 are fetched ahead.
            break;
        }
    }
    // As many items again past those drawn: the next page's pictures, asked for
    // behind those on screen.
    for (int ahead = 0; it != m_items.end() && ahead < drawn; ++it, ++ahead) (*it)->Prefetch();
}

void COwnerDrawList::OnLButtonDown(POINT pt) {
    // Also repaints the view, so a click on empty ground shows the cleared selection.
    SelectAll(FALSE);
    CRect cell;
    IOwnerDrawListItem* item = GetItem(HitTest(pt, &cell));
    if (!item) {
        NotifyOwner(ODL_CMD_DESELECT, nullptr, 0);
        return;
    }
    item->m_bSelected = TRUE;
    InvalidateOwner(item);
    // Items test points from their own corner: a click at (195, 20) in a cell at (110, 10) becomes
    // (85, 10).
    const POINT relative = {pt.x - cell.left, pt.y - cell.top};
    // Nothing touches the item after this call, since the owner may remove it, and so delete it,
    // while handling the command.
    NotifyOwner(item->HitTest(&relative), item, 0);
}

void COwnerDrawList::OnVScroll(int code, int position) {
    if (code > SB_THUMBTRACK) return;  // other requests move nothing and redraw nothing
    // The step comes back already limited: at position 400 with a page of 400 and an extent of
    // 1000, a page down can add at most 200.
    const int delta = OdlScrollDelta(code, position, m_nVPos, m_nClientHeight, m_nVExtent);
    m_nVPos += delta;
    ::SetScrollPos(m_hWnd, SB_VERT, m_nVPos, TRUE);
    ::ScrollWindow(m_hWnd, 0, -delta, nullptr, nullptr);
    // The background is stretched over the client area and does not scroll with the items, so
    // moving the pixels is not enough.
    Invalidate(FALSE);
}

void COwnerDrawList::OnHScroll(int code, int position) {
    if (code > SB_THUMBTRACK) return;  // other requests move nothing and redraw nothing
    const int delta = OdlScrollDelta(code, position, m_nHPos, m_nClientWidth, m_nHExtent);
    m_nHPos += delta;
    ::SetScrollPos(m_hWnd, SB_HORZ, m_nHPos, TRUE);
    Invalidate(FALSE);
}

LRESULT COwnerDrawList::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        // OnPaint covers the background itself; erasing first would only flicker.
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        nsSkin::SkinSB_UnInitializeScrollBar(m_hWnd);
        // The items end with the window, not with this object, so pointers the owner still keeps
        // to them are dead from here on.
        RemoveAll();
        m_thumbnails.SetWindow(nullptr);
        m_bmpPaintSurface.DeleteObject();
        break;
    case WM_ODL_THUMBNAILS_READY:
        // Repaints only when at least one picture was put into an item.
        if (m_thumbnails.Deliver() > 0) Invalidate(FALSE);
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wp), static_cast<int>(HIWORD(wp)));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wp), static_cast<int>(HIWORD(wp)));
        return 0;
    case WM_SIZE:
        // The client size doubles as the page size of the scroll bars and scroll requests.
        m_nClientWidth = LOWORD(lp);
        m_nClientHeight = HIWORD(lp);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(lp));
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return 0;
    case WM_MOUSEWHEEL: {
        // Only the sign of the wheel delta counts: each message is one page request, in the
        // direction the layout scrolls.
        const int code = GET_WHEEL_DELTA_WPARAM(wp) < 0 ? SB_PAGEDOWN : SB_PAGEUP;
        if (m_layout.vertical) OnVScroll(code, 0);
        else OnHScroll(code, 0);
        break;
    }
    case WM_DROPFILES:
        // The parent takes and frees the drop.
        ::SendMessageW(GetParent(), WM_DROPFILES, wp, 0);
        return 0;
    default:
        break;
    }
    return CSkinDialogEx::WindowProc(msg, wp, lp);
}
