// The items of the owner-drawn media lists and the interface through which a
// list reports clicks on them to its owner dialog.
//
// A list owns the items it is given and deletes them; items and lists are used
// on the user-interface thread only.
#pragma once

#include <windows.h>

#include "framework/DC.h"

class CThumbnailLoader;

// Command codes of IOdlCommandExec: an item's HitTest answers one of the item
// codes; the list adds ODL_CMD_DESELECT for a click on no item.
constexpr int ODL_CMD_SCRAP_SELECT = 1;
constexpr int ODL_CMD_DESELECT = 2;
constexpr int ODL_CMD_SCRAP_DELETE = 4;
constexpr int ODL_CMD_MEDIA_DELETE = 256;
constexpr int ODL_CMD_MEDIA_ACTIVATE = 257;

class IOwnerDrawListItem {
public:
    IOwnerDrawListItem() = default;
    IOwnerDrawListItem(const IOwnerDrawListItem&) = delete;
    IOwnerDrawListItem& operator=(const IOwnerDrawListItem&) = delete;
    virtual ~IOwnerDrawListItem() = default;

    // Paints the item into itemRect (the list's client coordinates).
    virtual void Draw(CDC* dc, const RECT* itemRect) = 0;
    // A command code for a point relative to the item's top-left corner.
    virtual int HitTest(const POINT* pt) = 0;
    virtual LPCWSTR GetPath() = 0;
    // Asks ahead for what the item needs to draw (its picture) before it is
    // first drawn; the list calls it for the items just past those on screen.
    virtual void Prefetch() {}

    BOOL IsSelected() const { return m_bSelected; }

    HWND m_hOwner = nullptr;  // the list's window once added
    CThumbnailLoader* m_pThumbnails = nullptr;  // the list's picture loader once added
    int m_nIndex = -1;        // position in the list once added
    BOOL m_bSelected = FALSE;
};

class IOdlCommandExec {
public:
    // The list passes reserved = 0; the answer goes back to its click handler.
    virtual int Execute(int command, IOwnerDrawListItem* item, int reserved) = 0;

protected:
    ~IOdlCommandExec() = default;
};
