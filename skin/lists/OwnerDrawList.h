// COwnerDrawList: the skinned child view that shows media, photo and clip items
// in a scrollable grid and reports clicks on them to its owner dialog through
// IOdlCommandExec. Its layout and background come from its own skin section
// (the view's name); it paints through an off-screen buffer, uses the skinned
// scroll bars and hands files dropped on it to its parent window.
//
// The list owns the items it is given and deletes them when they are removed
// or the window goes; it removes, and deletes, only items it holds. The command receiver is borrowed. User-interface thread only: worker
// results reach the owner dialog, which then asks the list to repaint. The
// items' pictures come from the list's own loader: the items on screen ask for
// them while painting, the loader's workers decode them, and the list puts them
// in and repaints when WM_ODL_THUMBNAILS_READY arrives.
#pragma once

#include <list>
#include <vector>

#include "framework/GdiObject.h"
#include "skin/lists/OwnerDrawGrid.h"
#include "skin/lists/OwnerDrawItem.h"
#include "skin/lists/ThumbnailLoader.h"
#include "skin/window/SkinDialogEx.h"

class COwnerDrawList : public CSkinDialogEx {
public:
    explicit COwnerDrawList(HWND parent = nullptr);
    ~COwnerDrawList() override;

    void SetCommandExec(IOdlCommandExec* exec) { m_pCmdExec = exec; }

    // Appends the item (the list owns it from here); its index, or -1 for NULL.
    int AddItem(IOwnerDrawListItem* item, BOOL refresh);
    // Removes and deletes the item when the list holds it; false (nothing
    // done) when it does not.
    bool RemoveItem(IOwnerDrawListItem* item);
    bool Holds(const IOwnerDrawListItem* item) const;
    void RemoveAll();
    void Renumber();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    IOwnerDrawListItem* GetItem(int index) const;
    void SelectAll(BOOL selected);
    void SetSelected(int index, BOOL selected);
    IOwnerDrawListItem* GetSelectedItem() const;
    void MoveItemUp(IOwnerDrawListItem* item);
    void MoveItemDown(IOwnerDrawListItem* item);
    void GetItemPaths(std::vector<CString>& paths) const;
    void UpdateScrollBars();
    void Refresh();
    int NotifyOwner(int code, IOwnerDrawListItem* item, int reserved);
    // Index of the item under a client point, or -1; *rect its cell.
    int HitTest(POINT pt, CRect* rect) const;
    // Pictures asked for and not yet put into their items.
    int PendingThumbnails() const { return m_thumbnails.Pending(); }

    const SOdlLayout& Layout() const { return m_layout; }
    int HPos() const { return m_nHPos; }
    int VPos() const { return m_nVPos; }
    int HExtent() const { return m_nHExtent; }
    int VExtent() const { return m_nVExtent; }

    BOOL OnInitDialog() override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OnPaint();
    void OnLButtonDown(POINT pt);
    void OnVScroll(int code, int position);
    void OnHScroll(int code, int position);
    void SetHorzRange(int max);
    void SetVertRange(int max);
    void LoadLayout();
    void InvalidateOwner(IOwnerDrawListItem* item) const;

    std::list<IOwnerDrawListItem*> m_items;
    int m_nClientHeight = 0, m_nClientWidth = 0;
    int m_nHPos = 0, m_nVPos = 0;
    int m_nHExtent = 0, m_nVExtent = 0;
    CBitmap m_bmpBackground;
    CBitmap m_bmpPaintSurface;  // the off-screen picture each paint draws in, kept while the window lives
    SOdlLayout m_layout;
    IOdlCommandExec* m_pCmdExec = nullptr;
    CThumbnailLoader m_thumbnails;
};
