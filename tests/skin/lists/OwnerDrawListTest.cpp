// The owner-drawn list as a real window with a generated test skin: its layout
// from the skin, items added, selected, moved and removed, clicks reported to the
// owner with the items' codes, scrolling, and painting through its buffer; the
// items' pictures handed over by the list's loader (placeholder until then,
// items and lists that go while a picture decodes, unreadable files, failures
// tried again after growing waits and a few times only, an idle list that
// decodes nothing, files looked at off the window's thread, decodes that
// throw, notices the window's queue refused).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>

#include "framework/Lock.h"
#include "media/ImageLoader.h"
#include "res/ResourceIds.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/BitmapFile.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewTestDoubles.h"

using namespace viewtest;

namespace {

CString ListSkin() { return testing_support::BinFolder() + L"testskins\\lists\\"; }

// Records what the list reports.
class CRecorder : public IOdlCommandExec {
public:
    // The item pointer is kept for comparing only; the list may delete the item later.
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
    // The counter may be null. Otherwise it must outlive the item: the list is freed no earlier
    // than TearDown, so a test that passes a local has to empty the list before it returns.
    explicit CProbeItem(int* deleted = nullptr, const wchar_t* path = L"") : m_deleted(deleted), m_path(path) {}
    ~CProbeItem() override { if (m_deleted) ++*m_deleted; }
    void Draw(CDC* dc, const RECT* r) override {
        ++paints;
        dc->FillSolidRect(*r, RGB(0, 0, 200));
    }
    // The point arrives relative to the item, and lastHit keeps it for the tests. The split at 12
    // lets one click position decide the code: 10 gives delete, 15 gives activate.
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
        // The list goes first, while the skin its items draw with, the settings and the command
        // receiver still exist.
        list.reset();
        CMediaItem::FreeSkin();
        g_skinIniPath.Empty();
    }
    // Settings, section and receiver are set before the window is created. The fixture owns the
    // list and the returned pointer is only borrowed; a second call would replace the first list.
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
    // SendMessage returns after the list has handled the click, so its report can be checked at
    // once. The coordinates are those of the list's client area.
    void Click(int x, int y) { list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

    CFakeServices services;
    CRecorder owner;
    CTopWindow parent{640, 480};
    // Declared last, so even without TearDown the list would be destroyed before the parent
    // window, the recorder and the services.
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
        // Adding also tells the item its window.
        EXPECT_EQ(static_cast<HWND>(*list), items.back()->m_hOwner);
    }
    // A null item is refused with -1 and leaves the count at 200.
    EXPECT_EQ(-1, list->AddItem(nullptr, TRUE));
    EXPECT_EQ(200, list->GetCount());
    EXPECT_EQ(items[150], list->GetItem(150));
    EXPECT_EQ(nullptr, list->GetItem(200));
    EXPECT_EQ(nullptr, list->GetItem(-1));

    list->SetSelected(7, TRUE);
    list->SetSelected(9, TRUE);  // more than one may be selected by code
    list->SetSelected(500, TRUE);
    // With 7 and 9 both selected the lowest index is returned. Index 500 is out of range and is
    // ignored.
    EXPECT_EQ(items[7], list->GetSelectedItem());
    list->SelectAll(FALSE);
    EXPECT_EQ(nullptr, list->GetSelectedItem());

    // Removing deletes the item, so items[0] must not be used from here on. The others move up by
    // one: items[1] gets index 0 and items[199] is found at 198.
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
    // One deletion from RemoveItem and 199 from RemoveAll. The list has to be empty before this
    // test returns, because the items point to the local counter.
    EXPECT_EQ(200, deleted);
    EXPECT_EQ(0, list->GetCount());
}

TEST_F(OwnerDrawListTest, MovesExchangeNeighboursAndStopAtTheEnds) {
    Open(L"MergeListView");
    CProbeItem* a = new CProbeItem(nullptr, L"a");
    CProbeItem* b = new CProbeItem(nullptr, L"b");
    CProbeItem* c = new CProbeItem(nullptr, L"c");
    for (CProbeItem* item : {a, b, c}) list->AddItem(item, TRUE);
    // The order goes from a b c to a c b here, and moving a down then gives c a b. The later calls
    // on the first and the last item must leave that as it is.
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
    // A cell's hit area starts half a span late, at 10 + 10 = 20 across. So x = 135 gives (135 -
    // 20) / 120 = 0, and x = 140 gives 1. The item then sees the click from its own left edge: 135
    // - 10 = 125, and 140 - 130 = 10, which the probe answers with delete.
    const Case cases[] = {
        {135, 20, ODL_CMD_MEDIA_ACTIVATE, first, 125},  // still item 0's cell
        {140, 20, ODL_CMD_MEDIA_DELETE, second, 10},
        {145, 20, ODL_CMD_MEDIA_ACTIVATE, second, 15},
        {380, 20, ODL_CMD_DESELECT, nullptr, 0},        // right of the last column
        {20, 150, ODL_CMD_DESELECT, nullptr, 0},        // below the last item
    };
    for (const auto& c : cases) {
        owner.calls.clear();
        // Item 0 is selected before every click. The cases on the second item and beside the items
        // therefore also show that the old selection is taken away.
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
    // The last case left nothing selected, so this selection comes from the click itself: the list
    // selects without a receiver too.
    EXPECT_TRUE(first->IsSelected());
}

TEST_F(OwnerDrawListTest, ScrollsByPagesInsideTheContentAndResetsWhenItFits) {
    Open(L"MergeListView", RECT{0, 0, 400, 200});
    std::vector<CProbeItem*> items;
    for (int i = 0; i < 30; ++i) {
        items.push_back(new CProbeItem());
        list->AddItem(items.back(), TRUE);
    }
    // The client height is the page size. It is asked for and not taken as 200, since scroll bars
    // may take part of the window.
    const CRect client = list->GetClientRect();
    EXPECT_EQ(10 * 90 + 10, list->VExtent());  // ten rows of three
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(client.Height(), list->VPos());
    // The thumb goes to 50 short of the furthest position, which leaves the following page down
    // only 50 to move.
    list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, list->VExtent() - client.Height() - 50), 0);
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(list->VExtent() - client.Height(), list->VPos());  // the last 50, not a page
    // One wheel notch forward moves back by a whole page, from the extent less one page to the
    // extent less two.
    list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(list->VExtent() - 2 * client.Height(), list->VPos());
    CRect cell;
    // The hit test adds the scroll position to y. The 10 is the first item's top and the 5 half
    // the vertical span; 90 is a row. Column 0 holds each row's first item, hence the factor 3.
    EXPECT_EQ(list->HitTest(CPoint(20, 20), &cell), 3 * ((list->VPos() + 20 - 5 - 10) / 90));

    while (list->GetCount() > 3) list->RemoveItem(list->GetItem(list->GetCount() - 1));
    // Three items make one row, 90 + 10 = 100 high, which fits. The list then returns to the top
    // and reports an extent of 0, not 100.
    EXPECT_EQ(0, list->VPos());
    EXPECT_EQ(0, list->VExtent());
    list->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, list->VPos());
}

TEST_F(OwnerDrawListTest, HorizontalListsFillColumns) {
    Open(L"PhotoListSS", RECT{0, 0, 300, 200});
    for (int i = 0; i < 9; ++i) list->AddItem(new CProbeItem(), TRUE);
    EXPECT_FALSE(list->Layout().vertical);
    // Two items fill a column, so nine items take five columns of 100 + 20 each, plus the first
    // item's 10.
    EXPECT_EQ(5 * 120 + 10, list->HExtent());
    CRect cell;
    // Here the index runs down the columns: x = 140 is column 1, whose first item is 2. With y =
    // 110 the row is (110 - 15) / 90 = 1, which gives item 3.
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
    // UpdateWindow has the paint done before it returns, so the counters and pixels below belong
    // to a finished paint.
    list->Invalidate(FALSE);
    list->UpdateWindow();
    // Rows start at 10, 100, 190 and 280. In a window 200 high the fourth row, items 9 to 11, is
    // outside and must not be painted.
    EXPECT_GT(items[0]->paints, 0);
    EXPECT_GT(items[5]->paints, 0);   // row 1 shows
    EXPECT_EQ(0, items[11]->paints);  // row 3 lies below the window
    CClientDC dc(*list);
    EXPECT_EQ(RGB(0, 0, 200), dc.GetPixel(50, 50));    // an item
    // Item 0 ends at x = 110 and item 1 starts at 130, so 115 lies in the gap.
    EXPECT_EQ(RGB(200, 220, 255), dc.GetPixel(115, 50));  // the skin's background between items
}

// The person makes the dialog larger, scrolls, then smaller again: each paint
// covers the whole list as it stands, with the items in their rows and the
// background beside them.
TEST_F(OwnerDrawListTest, EachPaintCoversTheListAsItGrowsScrollsAndShrinks) {
    Open(L"MergeListView", RECT{0, 0, 400, 200});
    for (int i = 0; i < 30; ++i) list->AddItem(new CProbeItem(), TRUE);
    auto paintedAt = [&](int x, int y) {
        RedrawWindow(*list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CClientDC dc(*list);
        return dc.GetPixel(x, y);
    };
    const COLORREF item = RGB(0, 0, 200), background = RGB(200, 220, 255);
    EXPECT_EQ(item, paintedAt(50, 150));  // row 1
    list->MoveWindow(CRect(0, 0, 600, 440));
    EXPECT_EQ(item, paintedAt(50, 330));  // row 3, below where the list ended
    EXPECT_EQ(background, paintedAt(500, 330));
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list->UpdateWindow();
    EXPECT_EQ(item, paintedAt(290, 330));
    EXPECT_EQ(background, paintedAt(550, 390));
    list->MoveWindow(CRect(0, 0, 300, 150));
    EXPECT_EQ(item, paintedAt(50, 130));
    EXPECT_EQ(background, paintedAt(115, 50));
}

TEST_F(OwnerDrawListTest, AMissingLayoutNeverDividesByZero) {
    Open(L"EmptyLayout");
    for (int i = 0; i < 3; ++i) list->AddItem(new CProbeItem(), TRUE);
    // Without sizes no cell can be hit, so the click counts as one beside the items even though
    // three were added.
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
    // A static is initialised once per process, so both are set again here for a repeated run of
    // the test.
    received = nullptr;
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWLP_WNDPROC));
    static WNDPROC s_previous = previous;
    s_previous = previous;
    // A window procedure must be a plain function pointer. The lambda therefore captures nothing
    // and reaches its data through the two statics.
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_DROPFILES) received = reinterpret_cast<HDROP>(w);
        return CallWindowProcW(s_previous, h, m, w, l);
    }));
    // The value is no real drop handle, just a number to recognise in the parent.
    list->SendMessage(WM_DROPFILES, 0x1234, 0);
    EXPECT_EQ(reinterpret_cast<HDROP>(0x1234), received);
    // The parent outlives this test body, so it gets its own procedure back before the fixture
    // destroys it.
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

}  // namespace

namespace {

constexpr COLORREF kPlaceholder = RGB(128, 128, 128);

// GetTempPathW returns a path that ends in a backslash, so the name can follow directly.
CString TempFile(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return CString(temp) + name;
}

// A picture of one colour keeps it when scaled, so a single pixel shows whether it arrived. The
// tests use different file names and so do not change each other's pictures.
CString SolidPicture(const wchar_t* name, COLORREF colour) {
    const CString path = TempFile(name);
    EXPECT_TRUE(testing_support::WriteBmp24(path, 64, 48, std::vector<COLORREF>(64 * 48, colour)));
    return path;
}

// The item is handed to a list, which deletes it. An empty path gives an item without a thumbnail
// to ask for.
CMediaItem* PhotoItem(const CString& picture) {
    auto* item = new CMediaItem(picture);
    item->m_strThumbPath = picture;
    return item;
}

// The cast is unchecked: the list must hold CMediaItem objects, and the index must be in range, as
// GetItem returns null otherwise.
CItemThumbnail::EState StateOf(COwnerDrawList& list, int index) {
    return static_cast<CMediaItem*>(list.GetItem(index))->m_thumb.State();
}

// Serves messages (the loader's notices among them) until done() holds; false
// after ten seconds.
template <typename Done>
bool ServeUntil(Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps around.
        if (GetTickCount() - start > 10000) return false;
        // The wait ends after 100 ms even without a message, so done() is asked again when its
        // state changes silently or a message was already in the queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Pump();
    }
    return true;
}

// A decoder the test holds: each decode records its file and thread, tells
// that it started and waits until the gate opens.
struct SGate {
    CKernelHandle started{CreateSemaphoreW(nullptr, 0, 100, nullptr)};
    CKernelHandle open{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CKernelHandle served{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // the window's messages served once more
    CCriticalSection lock;
    std::vector<CString> files;  // under lock
    std::vector<DWORD> threads;  // under lock
};
// The decode hook is a plain function without a context, so it finds its gate here. Atomic,
// because the test sets it and the workers read it.
std::atomic<SGate*> g_gate{nullptr};

bool GatedDecode(const CString& path, int width, int height, std::vector<uint32_t>& pixels) {
    SGate* gate = g_gate.load();
    {
        // The lock ends with this block. Held during the wait below, it would keep out a second
        // worker and the test.
        CLockGuard guard(gate->lock);
        gate->files.push_back(path);
        gate->threads.push_back(GetCurrentThreadId());
    }
    // The start is announced after the entries are made, so a test that has seen it finds the file
    // and the thread recorded.
    ReleaseSemaphore(gate->started.Get(), 1, nullptr);
    // The limit keeps a worker from hanging for good if a test ends without opening the gate.
    // Either way the real decode follows.
    WaitForSingleObject(gate->open.Get(), 10000);
    return LoadImagePixels(path, width, height, false, RGB(0, 0, 0), true, pixels);
}

// The loader's clock, moved by the tests only.
std::atomic<ULONGLONG> g_now{1000000};
ULONGLONG TestClock() { return g_now.load(); }

// Decodes as the list does, counting.
std::atomic<int> g_decodes{0};
bool CountedDecode(const CString& path, int width, int height, std::vector<uint32_t>& pixels) {
    ++g_decodes;
    return LoadImagePixels(path, width, height, false, RGB(0, 0, 0), true, pixels);
}

// A decoder that fails as many times as it is told, then decodes.
std::atomic<int> g_failuresLeft{0};
bool FlakyDecode(const CString& path, int width, int height, std::vector<uint32_t>& pixels) {
    ++g_decodes;
    if (g_failuresLeft.fetch_sub(1) > 0) return false;
    return LoadImagePixels(path, width, height, false, RGB(0, 0, 0), true, pixels);
}

// Pictures whose name holds "broken" fail, each failure taking g_failureMs of
// the loader's clock (and, with g_lockstep, a round of the window's messages,
// as a decode of seconds does); those holding "held" wait for the gate first;
// those holding "throws" throw as a decode short of memory does; the rest
// decode.
std::atomic<int> g_brokenDecodes{0};
std::atomic<ULONGLONG> g_failureMs{0};
std::atomic<bool> g_lockstep{false};
bool MixedDecode(const CString& path, int width, int height, std::vector<uint32_t>& pixels) {
    if (path.Find(L"held") >= 0) {
        SGate* gate = g_gate.load();
        ReleaseSemaphore(gate->started.Get(), 1, nullptr);
        WaitForSingleObject(gate->open.Get(), 10000);
    }
    if (path.Find(L"throws") >= 0) throw std::bad_alloc();
    if (path.Find(L"broken") >= 0) {
        if (g_lockstep.load()) WaitForSingleObject(g_gate.load()->served.Get(), 2000);
        ++g_brokenDecodes;
        g_now += g_failureMs.load();
        return false;
    }
    return LoadImagePixels(path, width, height, false, RGB(0, 0, 0), true, pixels);
}

// A file's stamp as the loader reads it, counting the reads made on the
// window's thread; on a worker it waits while g_shareDown holds, as on a
// network share that has dropped.
std::atomic<DWORD> g_windowThread{0};
std::atomic<int> g_windowThreadStamps{0};
std::atomic<bool> g_shareDown{false};
ULONGLONG WatchedStamp(const CString& path) {
    if (GetCurrentThreadId() == g_windowThread.load()) {
        ++g_windowThreadStamps;
    } else if (g_shareDown.load()) {
        SGate* gate = g_gate.load();
        ReleaseSemaphore(gate->started.Get(), 1, nullptr);
        WaitForSingleObject(gate->open.Get(), 10000);
    }
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeLow) << 32 | data.ftLastWriteTime.dwLowDateTime) | 1;
}

// A file that is no picture, of the given length.
CString BrokenFile(const wchar_t* name, DWORD length = 20) {
    const CString path = TempFile(name);
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::string bytes(length, 'x');
    DWORD written = 0;
    WriteFile(f, bytes.data(), length, &written, nullptr);
    CloseHandle(f);
    return path;
}

// A window queue that refuses as many notices as it is told.
std::atomic<int> g_refusalsLeft{0};
std::atomic<int> g_notices{0};
BOOL RefusingQueue(HWND window, UINT message) {
    ++g_notices;
    if (g_refusalsLeft.fetch_sub(1) > 0) return FALSE;
    return PostMessageW(window, message, 0, 0);
}

class ThumbnailHandOverTest : public OwnerDrawListTest {
protected:
    void SetUp() override {
        OwnerDrawListTest::SetUp();
        CThumbnailLoader::SetClockHook(TestClock);
    }
    void TearDown() override {
        if (gate) SetEvent(gate->open.Get());
        list.reset();  // its workers end before the hooks go
        CThumbnailLoader::SetDecodeHook(nullptr);
        CThumbnailLoader::SetNoticeHook(nullptr);
        CThumbnailLoader::SetClockHook(nullptr);
        CThumbnailLoader::SetStampHook(nullptr);
        g_shareDown = false;
        g_failureMs = 0;
        g_lockstep = false;
        OwnerDrawListTest::TearDown();
    }
    void HoldDecodes() {
        gate = std::make_unique<SGate>();
        g_gate = gate.get();
        CThumbnailLoader::SetDecodeHook(GatedDecode);
    }
    bool DecodesStarted(int count) {
        for (int i = 0; i < count; ++i)
            if (WaitForSingleObject(gate->started.Get(), 10000) != WAIT_OBJECT_0) return false;
        return true;
    }
    void Paint() { RedrawWindow(*list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    COLORREF PixelAt(int x, int y) {
        CClientDC dc(*list);
        return dc.GetPixel(x, y);
    }
    bool PicturesIn() {
        return ServeUntil([&] { return list->PendingThumbnails() == 0; }) && (list->UpdateWindow(), true);
    }
    // Serves messages until the loader has nothing under way beyond held and
    // nothing waits to be painted: from then on nothing happens until someone
    // paints. False when that never comes, or decodes exceed most first.
    bool Idle(int held, const std::atomic<int>& decodes, int most) {
        return ServeUntil([&] {
                   if (gate) SetEvent(gate->served.Get());
                   return decodes.load() > most ||
                          (list->PendingThumbnails() == held && !GetUpdateRect(*list, nullptr, FALSE));
               }) &&
               decodes.load() <= most;
    }

    std::unique_ptr<SGate> gate;
};

// Items 0 and 1 sit at 10,10 and 130,10 (100 x 80 each, pictures over all of it).
TEST_F(ThumbnailHandOverTest, PicturesReplaceThePlaceholderAndUnreadableFilesKeepIt) {
    Open(L"MergeListView");
    const CString red = SolidPicture(L"odl_red.bmp", RGB(255, 0, 0));
    const CString broken = TempFile(L"odl_broken.jpg");
    ASSERT_TRUE(testing_support::WriteBmp24(broken, 1, 1, {0}));
    {
        HANDLE f = CreateFileW(broken, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, "not a picture at all", 20, &written, nullptr);
        CloseHandle(f);
    }
    list->AddItem(PhotoItem(red), TRUE);
    list->AddItem(PhotoItem(broken), TRUE);
    list->AddItem(PhotoItem(L""), TRUE);
    Paint();
    // The paint asked for both pictures and drew the placeholders: nothing the
    // workers did can reach the window before its messages are served.
    EXPECT_EQ(2, list->PendingThumbnails());
    EXPECT_EQ(kPlaceholder, PixelAt(50, 30));
    EXPECT_EQ(kPlaceholder, PixelAt(170, 30));
    EXPECT_EQ(CItemThumbnail::EState::Loading, StateOf(*list, 0));
    EXPECT_EQ(CItemThumbnail::EState::Empty, StateOf(*list, 2));  // no file: nothing asked

    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(50, 30));
    EXPECT_EQ(CItemThumbnail::EState::Ready, StateOf(*list, 0));
    EXPECT_EQ(CSize(100, 80), static_cast<CMediaItem*>(list->GetItem(0))->m_thumb.Bitmap().GetSize());
    EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, 1));
    EXPECT_EQ(kPlaceholder, PixelAt(170, 30));
    EXPECT_EQ(kPlaceholder, PixelAt(290, 30));

    // An unchanged unreadable file is looked at (off this thread), not decoded again.
    g_decodes = 0;
    CThumbnailLoader::SetDecodeHook(CountedDecode);
    Paint();
    EXPECT_EQ(1, list->PendingThumbnails());
    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, 1));
    EXPECT_EQ(0, g_decodes.load());
    // The file becomes a picture (a snapshot written late): the next paint's
    // look at it finds it changed and decodes it at once.
    ASSERT_TRUE(testing_support::WriteBmp24(broken, 64, 48, std::vector<COLORREF>(64 * 48, RGB(0, 255, 0))));
    Paint();
    EXPECT_EQ(1, list->PendingThumbnails());
    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(1, g_decodes.load());
    EXPECT_EQ(RGB(0, 255, 0), PixelAt(170, 30));
}

// A failure may pass (memory, a file still being written): the picture is
// asked for again when the item is drawn a while after it failed, not sooner,
// and each wait is twice the one before.
TEST_F(ThumbnailHandOverTest, AFailedPictureIsTriedAgainWhenDrawnAWhileLater) {
    Open(L"MergeListView");
    g_failuresLeft = 3;
    g_decodes = 0;
    CThumbnailLoader::SetDecodeHook(FlakyDecode);
    list->AddItem(PhotoItem(SolidPicture(L"odl_flaky.bmp", RGB(255, 0, 0))), TRUE);
    Paint();
    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, 0));
    EXPECT_EQ(kPlaceholder, PixelAt(50, 30));
    for (int failures = 1; failures <= 3; ++failures) {
        const ULONGLONG wait = CItemThumbnail::RetryWait(failures);
        EXPECT_EQ(CItemThumbnail::kRetryMs << (failures - 1), wait);
        Paint();  // drawn again at once: not asked for
        ASSERT_TRUE(PicturesIn());
        EXPECT_EQ(failures, g_decodes.load()) << failures;
        g_now += wait - 1;
        Paint();
        ASSERT_TRUE(PicturesIn());
        EXPECT_EQ(failures, g_decodes.load()) << failures;
        g_now += 1;
        Paint();  // the wait has passed
        EXPECT_EQ(1, list->PendingThumbnails()) << failures;
        ASSERT_TRUE(PicturesIn());
        EXPECT_EQ(failures + 1, g_decodes.load()) << failures;
    }
    // The first two retries failed as well; the third brought the picture.
    EXPECT_EQ(CItemThumbnail::EState::Ready, StateOf(*list, 0));
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(50, 30));
}

// Six pictures on screen fail, each failure taking longer than the first
// retry's wait. Left alone, the list decodes each once; a repaint that a
// picture put in by the loader brings retries none of them, however long ago
// they failed; only the person's looks do, each after a longer wait, three
// times; a file that changes is decoded at once.
TEST_F(ThumbnailHandOverTest, AnIdleListDecodesItsFailedPicturesOnceAndRetriesOnlyWhenThePersonLooks) {
    Open(L"MergeListView", RECT{0, 0, 400, 200});
    gate = std::make_unique<SGate>();
    g_gate = gate.get();
    g_brokenDecodes = 0;
    g_failureMs = CItemThumbnail::kRetryMs * 3 / 2;
    g_lockstep = true;
    CThumbnailLoader::SetDecodeHook(MixedDecode);
    // First a picture that decodes once the test lets it go, then the six (the
    // last on the third row's top edge).
    list->AddItem(PhotoItem(SolidPicture(L"odl_idle_held.bmp", RGB(255, 0, 0))), TRUE);
    for (int i = 0; i < 6; ++i)
        list->AddItem(PhotoItem(BrokenFile((L"odl_idle_broken" + std::to_wstring(i) + L".jpg").c_str())), TRUE);
    Paint();
    ASSERT_TRUE(DecodesStarted(1));
    ASSERT_TRUE(Idle(1, g_brokenDecodes, 60));
    EXPECT_EQ(6, g_brokenDecodes.load());
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, i)) << i;

    // A minute passes; the held picture comes in and the list repaints for it.
    g_failureMs = 0;
    g_now += 60000;
    SetEvent(gate->open.Get());
    ASSERT_TRUE(ServeUntil([&] { return StateOf(*list, 0) == CItemThumbnail::EState::Ready; }));
    ASSERT_TRUE(Idle(0, g_brokenDecodes, 60));
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(50, 30));
    EXPECT_EQ(6, g_brokenDecodes.load());

    // The person looks: each failed picture once more. Each further retry
    // waits twice as long as the one before.
    int expected = 6;
    for (int failures = 1; failures <= CItemThumbnail::kMaxRetries; ++failures) {
        if (failures > 1) {
            g_now += CItemThumbnail::RetryWait(failures) - 1;
            Paint();
            ASSERT_TRUE(Idle(0, g_brokenDecodes, 60));
            EXPECT_EQ(expected, g_brokenDecodes.load()) << failures;
            g_now += 1;
        }
        Paint();
        expected += 6;
        ASSERT_TRUE(Idle(0, g_brokenDecodes, 60));
        EXPECT_EQ(expected, g_brokenDecodes.load()) << failures;
    }
    // Three retries in all: an hour later still none.
    g_now += 3600000;
    Paint();
    ASSERT_TRUE(Idle(0, g_brokenDecodes, 60));
    EXPECT_EQ(6 * (1 + CItemThumbnail::kMaxRetries), g_brokenDecodes.load());

    // One file changes: it alone is decoded at the next paint, and its count
    // starts again.
    BrokenFile(L"odl_idle_broken2.jpg", 4000);
    Paint();
    ASSERT_TRUE(Idle(0, g_brokenDecodes, 60));
    EXPECT_EQ(6 * (1 + CItemThumbnail::kMaxRetries) + 1, g_brokenDecodes.load());
    g_now += CItemThumbnail::kRetryMs;
    Paint();
    ASSERT_TRUE(Idle(0, g_brokenDecodes, 60));
    EXPECT_EQ(6 * (1 + CItemThumbnail::kMaxRetries) + 2, g_brokenDecodes.load());
}

// The files of failed pictures sit on a share that has dropped: every look at
// them waits. The paints go on at once; no file is looked at on the window's
// thread, neither for the first load nor for the failures.
TEST_F(ThumbnailHandOverTest, AFailedItemsFileIsLookedAtOffTheWindowsThread) {
    Open(L"MergeListView");
    gate = std::make_unique<SGate>();
    g_gate = gate.get();
    g_windowThread = GetCurrentThreadId();
    g_windowThreadStamps = 0;
    CThumbnailLoader::SetDecodeHook(MixedDecode);
    CThumbnailLoader::SetStampHook(WatchedStamp);
    for (int i = 0; i < 3; ++i)
        list->AddItem(PhotoItem(BrokenFile((L"odl_share_broken" + std::to_wstring(i) + L".jpg").c_str())), TRUE);
    Paint();
    ASSERT_TRUE(PicturesIn());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, i)) << i;

    g_shareDown = true;
    const DWORD start = GetTickCount();
    for (int paint = 0; paint < 5; ++paint) Paint();
    // Both workers wait on the share, for the looks of the first paint.
    ASSERT_TRUE(DecodesStarted(2));
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(0, g_windowThreadStamps.load());
    EXPECT_EQ(kPlaceholder, PixelAt(50, 30));

    g_shareDown = false;
    SetEvent(gate->open.Get());
    ASSERT_TRUE(PicturesIn());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, i)) << i;
    EXPECT_EQ(0, g_windowThreadStamps.load());
}

// A decode that throws (a picture too large for the memory left) fails that
// picture alone: the worker goes on with the next.
TEST_F(ThumbnailHandOverTest, ADecodeThatThrowsFailsItsPictureAlone) {
    Open(L"MergeListView");
    CThumbnailLoader::SetDecodeHook(MixedDecode);
    list->AddItem(PhotoItem(SolidPicture(L"odl_throws.bmp", RGB(0, 0, 255))), TRUE);
    list->AddItem(PhotoItem(SolidPicture(L"odl_after_throw.bmp", RGB(255, 0, 0))), TRUE);
    Paint();
    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(CItemThumbnail::EState::Failed, StateOf(*list, 0));
    EXPECT_EQ(kPlaceholder, PixelAt(50, 30));
    EXPECT_EQ(CItemThumbnail::EState::Ready, StateOf(*list, 1));
    list->AddItem(PhotoItem(SolidPicture(L"odl_after_throw2.bmp", RGB(0, 255, 0))), TRUE);
    Paint();
    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(CItemThumbnail::EState::Ready, StateOf(*list, 2));
    EXPECT_EQ(RGB(0, 255, 0), PixelAt(290, 30));
}

// The window's queue refuses the notice of the one picture asked for; nothing
// else is coming to carry another, yet the picture arrives.
TEST_F(ThumbnailHandOverTest, PicturesArriveThoughTheirNoticeWasRefusedAndNothingElseIsPending) {
    Open(L"MergeListView");
    g_notices = 0;
    g_refusalsLeft = 1;
    CThumbnailLoader::SetNoticeHook(RefusingQueue);
    list->AddItem(PhotoItem(SolidPicture(L"odl_refused.bmp", RGB(0, 0, 255))), TRUE);
    Paint();
    EXPECT_EQ(1, list->PendingThumbnails());
    ASSERT_TRUE(PicturesIn());
    EXPECT_EQ(CItemThumbnail::EState::Ready, StateOf(*list, 0));
    EXPECT_EQ(RGB(0, 0, 255), PixelAt(50, 30));
    EXPECT_GE(g_notices.load(), 2);
}

TEST_F(ThumbnailHandOverTest, AnItemRemovedWhileItsPictureDecodesIsLeftAlone) {
    Open(L"MergeListView");
    HoldDecodes();
    const CString blue = SolidPicture(L"odl_blue.bmp", RGB(0, 0, 255));
    const CString red = SolidPicture(L"odl_red2.bmp", RGB(255, 0, 0));
    list->AddItem(PhotoItem(blue), TRUE);
    list->AddItem(PhotoItem(red), TRUE);
    Paint();
    // Waiting for both starts makes sure that the removal below falls into a running decode and
    // not before it.
    ASSERT_TRUE(DecodesStarted(2));  // both workers inside a decode
    list->RemoveItem(list->GetItem(0));
    SetEvent(gate->open.Get());
    // The request of the deleted item must be counted off as well, otherwise the pending number
    // would never reach 0.
    ASSERT_TRUE(PicturesIn());
    // The blue picture found no item; the red one reached its item, now first.
    EXPECT_EQ(1, list->GetCount());
    EXPECT_EQ(CItemThumbnail::EState::Ready, StateOf(*list, 0));
    // The red item has moved up to 10,10, so its picture now shows where the blue one's would have
    // been.
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(50, 30));
}

TEST_F(ThumbnailHandOverTest, ADestroyedListEndsWithoutWaitingForADecode) {
    Open(L"MergeListView");
    HoldDecodes();
    list->AddItem(PhotoItem(SolidPicture(L"odl_red3.bmp", RGB(255, 0, 0))), TRUE);
    Paint();
    ASSERT_TRUE(DecodesStarted(1));
    // The decode is held: destroying the list and freeing it cannot wait for it.
    list->DestroyWindow();
    // The list is freed here, ahead of TearDown, whose own reset then finds nothing to do.
    list.reset();
    DWORD worker = 0;
    {
        CLockGuard guard(gate->lock);
        ASSERT_EQ(1u, gate->threads.size());
        worker = gate->threads[0];
    }
    // The handle is opened while the worker is still held at the gate. After the worker's end its
    // id could no longer be opened, or could belong to another thread.
    CKernelHandle thread(OpenThread(SYNCHRONIZE, FALSE, worker));
    ASSERT_TRUE(thread.IsValid());
    SetEvent(gate->open.Get());
    // The worker ends on its own without touching the list.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.Get(), 10000));
    // Messages the worker left behind are served now that the window and the list are gone.
    Pump();
}

TEST_F(ThumbnailHandOverTest, TheNextPagesPicturesAreAskedForAheadAndShowOnTheScroll) {
    Open(L"MergeListView", RECT{0, 0, 400, 200});
    const CString red = SolidPicture(L"odl_page.bmp", RGB(255, 0, 0));
    for (int i = 0; i < 30; ++i) list->AddItem(PhotoItem(red), i == 29);
    Paint();
    // Three rows of three reach into the window (the third by its top edge), as
    // many items again are asked for ahead, no more.
    for (int i = 0; i < 30; ++i) {
        // Rows start at 10, 100 and 190, so three of them reach into 200 pixels: items 0 to 8 are
        // visible and 9 to 17 are asked for ahead. From 18 on nothing has been requested.
        EXPECT_EQ(i < 18 ? CItemThumbnail::EState::Loading : CItemThumbnail::EState::Empty, StateOf(*list, i)) << i;
    }
    ASSERT_TRUE(PicturesIn());
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list->UpdateWindow();
    // The scroll's own paint shows the picture: nothing was served in between.
    CRect cell;
    // With a page of 200 the row is (200 + 30 - 15) / 90 = 2, so item 6. The range allows for a
    // client area that is somewhat lower.
    const int shown = list->HitTest(CPoint(50, 30), &cell);
    EXPECT_GE(shown, 6);
    EXPECT_LT(shown, 12);
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(50, 30));
}

TEST_F(ThumbnailHandOverTest, TheLatestPaintsPicturesGoFirst) {
    HoldDecodes();
    // A single worker makes the decodes run one after another, so the recorded files show the
    // queue's order.
    CThumbnailLoader loader(1);
    loader.SetWindow(parent);
    std::vector<std::shared_ptr<SThumbnailSlot>> slots;
    for (const wchar_t* name : {L"odl_a.bmp", L"odl_b.bmp", L"odl_c.bmp", L"odl_d.bmp"}) {
        auto slot = std::make_shared<SThumbnailSlot>();
        slot->path = SolidPicture(name, RGB(0, 0, 255));
        slot->width = 40;
        slot->height = 30;
        // The slot is marked as loading before it is requested, as the one who asks sets this
        // state.
        slot->state = SThumbnailSlot::EState::Loading;
        slots.push_back(slot);
    }
    ASSERT_TRUE(loader.Request(slots[0]));
    // The others must be queued while this one is held; otherwise the worker could take them in
    // the order of the calls.
    ASSERT_TRUE(DecodesStarted(1));  // the one worker holds a
    loader.Request(slots[3], true);  // d is asked for ahead: after every other
    loader.Request(slots[1]);
    loader.Request(slots[2]);
    loader.BeginPass();
    loader.Touch(slots[2]);  // c is on screen again, b is not
    SetEvent(gate->open.Get());
    int delivered = 0;
    ASSERT_TRUE(ServeUntil([&] {
        // The window is only the plain parent, so the test collects the finished pictures itself
        // and adds up how many each call hands over.
        delivered += loader.Deliver();
        return loader.Pending() == 0;
    }));
    EXPECT_EQ(4, delivered);
    CLockGuard guard(gate->lock);
    // The first was already being decoded, the third was touched in the new pass, the second is
    // left from the earlier one, and the fourth was only asked for ahead. The guard is released
    // before the loader is destroyed, since locals go in reverse order.
    EXPECT_EQ((std::vector<CString>{slots[0]->path, slots[2]->path, slots[1]->path, slots[3]->path}), gate->files);
    for (const auto& slot : slots) {
        EXPECT_EQ(SThumbnailSlot::EState::Ready, slot->state);
        EXPECT_EQ(CSize(40, 30), slot->bitmap.GetSize());
    }
}

}  // namespace
