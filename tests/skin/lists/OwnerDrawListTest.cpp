// The owner-drawn list as a real window with a generated test skin: its layout
// from the skin, items added, selected, moved and removed, clicks reported to the
// owner with the items' codes, scrolling, and painting through its buffer.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "res/ResourceIds.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/TestPaths.h"
#include "tests/module/ViewTestDoubles.h"

using namespace viewtest;

namespace {

CString ListSkin() { return testing_support::BinFolder() + L"testskins\\lists\\"; }

// Records what the list reports.
class CRecorder : public IOdlCommandExec {
public:
    struct SCall { int command; IOwnerDrawListItem* item; };
    std::vector<SCall> calls;
    int Execute(int command, IOwnerDrawListItem* item, int reserved) override {
        EXPECT_EQ(0, reserved);
        calls.push_back({command, item});
        return 0;
    }
};

// An item that counts its paints and deletions.
class CProbeItem : public IOwnerDrawListItem {
public:
    explicit CProbeItem(int* deleted = nullptr, const wchar_t* path = L"") : m_deleted(deleted), m_path(path) {}
    ~CProbeItem() override { if (m_deleted) ++*m_deleted; }
    void Draw(CDC* dc, const RECT* r) override {
        ++paints;
        dc->FillSolidRect(*r, RGB(0, 0, 200));
    }
    int HitTest(const POINT* pt) override {
        lastHit = *pt;
        return pt->x < 12 ? ODL_CMD_MEDIA_DELETE : ODL_CMD_MEDIA_ACTIVATE;
    }
    LPCWSTR GetPath() override { return m_path; }
    int paints = 0;
    POINT lastHit = {-1, -1};

private:
    int* m_deleted;
    CString m_path;
};

class OwnerDrawListTest : public testing::Test {
protected:
    void SetUp() override {
        services.values[L"CurrentSkinPath"] = ListSkin().GetString();
        CMediaItem::LoadSkin(&services);
    }
    void TearDown() override {
        list.reset();
        CMediaItem::FreeSkin();
        g_skinIniPath.Empty();
    }
    COwnerDrawList* Open(const wchar_t* section, RECT rect = {0, 0, 400, 200}) {
        list = std::make_unique<COwnerDrawList>();
        list->SetSettings(&services);
        list->SetSkinName(section);
        list->SetCommandExec(&owner);
        EXPECT_TRUE(list->CreateInParent(&rect, parent, L"", IDD_OWNER_DRAW_LIST));
        list->MoveWindow(rect);
        list->ShowWindow(SW_SHOW);
        Pump();
        return list.get();
    }
    void Click(int x, int y) { list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

    CFakeServices services;
    CRecorder owner;
    CTopWindow parent{640, 480};
    std::unique_ptr<COwnerDrawList> list;
};

TEST_F(OwnerDrawListTest, LayoutComesFromTheListsSection) {
    Open(L"MergeListView");
    const SOdlLayout& l = list->Layout();
    EXPECT_EQ(10, l.firstX);
    EXPECT_EQ(100, l.itemWidth);
    EXPECT_EQ(80, l.itemHeight);
    EXPECT_EQ(20, l.spanH);
    EXPECT_EQ(10, l.spanV);
    EXPECT_TRUE(l.vertical);
    EXPECT_EQ(3, l.maxColumn);
}

TEST_F(OwnerDrawListTest, TwoHundredItemsAddedNumberedSelectedAndRemoved) {
    Open(L"MergeListView");
    int deleted = 0;
    std::vector<CProbeItem*> items;
    for (int i = 0; i < 200; ++i) {
        CString path;
        path.Format(L"C:\\media\\%03d.avi", i);
        items.push_back(new CProbeItem(&deleted, path));
        EXPECT_EQ(i, list->AddItem(items.back(), i == 199));
        EXPECT_EQ(static_cast<HWND>(*list), items.back()->m_hOwner);
    }
    EXPECT_EQ(-1, list->AddItem(nullptr, TRUE));
    EXPECT_EQ(200, list->GetCount());
    EXPECT_EQ(items[150], list->GetItem(150));
    EXPECT_EQ(nullptr, list->GetItem(200));
    EXPECT_EQ(nullptr, list->GetItem(-1));

    list->SetSelected(7, TRUE);
    list->SetSelected(9, TRUE);  // more than one may be selected by code
    list->SetSelected(500, TRUE);
    EXPECT_EQ(items[7], list->GetSelectedItem());
    list->SelectAll(FALSE);
    EXPECT_EQ(nullptr, list->GetSelectedItem());

    list->RemoveItem(items[0]);
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(199, list->GetCount());
    EXPECT_EQ(0, items[1]->m_nIndex);
    EXPECT_EQ(items[199], list->GetItem(198));
    std::vector<CString> paths;
    list->GetItemPaths(paths);
    ASSERT_EQ(199u, paths.size());
    EXPECT_STREQ(L"C:\\media\\001.avi", paths[0].GetString());
    list->RemoveItem(nullptr);
    EXPECT_EQ(199, list->GetCount());
    list->RemoveAll();
    EXPECT_EQ(200, deleted);
    EXPECT_EQ(0, list->GetCount());
}

TEST_F(OwnerDrawListTest, MovesExchangeNeighboursAndStopAtTheEnds) {
    Open(L"MergeListView");
    CProbeItem* a = new CProbeItem(nullptr, L"a");
    CProbeItem* b = new CProbeItem(nullptr, L"b");
    CProbeItem* c = new CProbeItem(nullptr, L"c");
    for (CProbeItem* item : {a, b, c}) list->AddItem(item, TRUE);
    list->MoveItemUp(c);
    EXPECT_EQ(b, list->GetItem(2));
    EXPECT_EQ(c, list->GetItem(1));
    list->MoveItemDown(a);
    EXPECT_EQ(c, list->GetItem(0));
    EXPECT_EQ(a, list->GetItem(1));
    list->MoveItemUp(c);    // first: no change
    list->MoveItemDown(b);  // last: no change
    list->MoveItemUp(nullptr);
    std::vector<CString> paths;
    list->GetItemPaths(paths);
    ASSERT_EQ(3u, paths.size());
    EXPECT_STREQ(L"c", paths[0].GetString());
    EXPECT_STREQ(L"a", paths[1].GetString());
    EXPECT_STREQ(L"b", paths[2].GetString());
}

TEST_F(OwnerDrawListTest, ClicksReachTheOwnerWithTheItemsCodes) {
    Open(L"MergeListView");
    CProbeItem* first = new CProbeItem();
    CProbeItem* second = new CProbeItem();
    list->AddItem(first, TRUE);
    list->AddItem(second, TRUE);
    struct Case { int x, y; int command; CProbeItem* item; int relX; };
    const Case cases[] = {
        {135, 20, ODL_CMD_MEDIA_ACTIVATE, first, 125},  // still item 0's cell
        {140, 20, ODL_CMD_MEDIA_DELETE, second, 10},
        {145, 20, ODL_CMD_MEDIA_ACTIVATE, second, 15},
        {380, 20, ODL_CMD_DESELECT, nullptr, 0},        // right of the last column
        {20, 150, ODL_CMD_DESELECT, nullptr, 0},        // below the last item
    };
    for (const auto& c : cases) {
        owner.calls.clear();
        list->SetSelected(0, TRUE);
        Click(c.x, c.y);
        ASSERT_EQ(1u, owner.calls.size()) << c.x;
        EXPECT_EQ(c.command, owner.calls[0].command) << c.x;
        EXPECT_EQ(c.item, owner.calls[0].item) << c.x;
        if (c.item) {
            EXPECT_EQ(c.relX, c.item->lastHit.x) << c.x;
            EXPECT_TRUE(c.item->IsSelected());
            EXPECT_EQ(c.item, list->GetSelectedItem());
        } else {
            EXPECT_EQ(nullptr, list->GetSelectedItem());  // every item deselected
        }
    }
    list->SetCommandExec(nullptr);
    Click(20, 20);  // no receiver: nothing reported, nothing breaks
    EXPECT_TRUE(first->IsSelected());
}

TEST_F(OwnerDrawListTest, ScrollsByPagesInsideTheContentAndResetsWhenItFits) {
    Open(L"MergeListView", RECT{0, 0, 400, 200});
    std::vector<CProbeItem*> items;
    for (int i = 0; i < 30; ++i) {
        items.push_back(new CProbeItem());
        list->AddItem(items.back(), TRUE);
    }
    const CRect client = list->GetClientRect();
    EXPECT_EQ(10 * 90 + 10, list->VExtent());  // ten rows of three
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(client.Height(), list->VPos());
    list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, list->VExtent() - client.Height() - 50), 0);
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(list->VExtent() - client.Height(), list->VPos());  // the last 50, not a page
    list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(list->VExtent() - 2 * client.Height(), list->VPos());
    CRect cell;
    EXPECT_EQ(list->HitTest(CPoint(20, 20), &cell), 3 * ((list->VPos() + 20 - 5 - 10) / 90));

    while (list->GetCount() > 3) list->RemoveItem(list->GetItem(list->GetCount() - 1));
    EXPECT_EQ(0, list->VPos());
    EXPECT_EQ(0, list->VExtent());
    list->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, list->VPos());
}

TEST_F(OwnerDrawListTest, HorizontalListsFillColumns) {
    Open(L"PhotoListSS", RECT{0, 0, 300, 200});
    for (int i = 0; i < 9; ++i) list->AddItem(new CProbeItem(), TRUE);
    EXPECT_FALSE(list->Layout().vertical);
    EXPECT_EQ(5 * 120 + 10, list->HExtent());
    CRect cell;
    EXPECT_EQ(2, list->HitTest(CPoint(140, 20), &cell));
    EXPECT_EQ(3, list->HitTest(CPoint(140, 110), &cell));
    list->SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(list->GetClientRect().Width(), list->HPos());
}

TEST_F(OwnerDrawListTest, PaintsTheBackgroundAndTheVisibleItems) {
    Open(L"MergeListView", RECT{0, 0, 400, 200});
    std::vector<CProbeItem*> items;
    for (int i = 0; i < 12; ++i) {
        items.push_back(new CProbeItem());
        list->AddItem(items.back(), TRUE);
    }
    list->Invalidate(FALSE);
    list->UpdateWindow();
    EXPECT_GT(items[0]->paints, 0);
    EXPECT_GT(items[5]->paints, 0);   // row 1 shows
    EXPECT_EQ(0, items[11]->paints);  // row 3 lies below the window
    CClientDC dc(*list);
    EXPECT_EQ(RGB(0, 0, 200), dc.GetPixel(50, 50));    // an item
    EXPECT_EQ(RGB(200, 220, 255), dc.GetPixel(115, 50));  // the skin's background between items
}

TEST_F(OwnerDrawListTest, AMissingLayoutNeverDividesByZero) {
    Open(L"EmptyLayout");
    for (int i = 0; i < 3; ++i) list->AddItem(new CProbeItem(), TRUE);
    Click(5, 5);
    ASSERT_EQ(1u, owner.calls.size());
    EXPECT_EQ(ODL_CMD_DESELECT, owner.calls[0].command);
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list->Invalidate(FALSE);
    list->UpdateWindow();
    CClientDC dc(*list);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(50, 50));  // no background: white
}

TEST_F(OwnerDrawListTest, DroppedFilesGoToTheParent) {
    Open(L"MergeListView");
    EXPECT_TRUE(GetWindowLongPtrW(*list, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    static HDROP received = nullptr;
    received = nullptr;
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWLP_WNDPROC));
    static WNDPROC s_previous = previous;
    s_previous = previous;
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_DROPFILES) received = reinterpret_cast<HDROP>(w);
        return CallWindowProcW(s_previous, h, m, w, l);
    }));
    list->SendMessage(WM_DROPFILES, 0x1234, 0);
    EXPECT_EQ(reinterpret_cast<HDROP>(0x1234), received);
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

}  // namespace
