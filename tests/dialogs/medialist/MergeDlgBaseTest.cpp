// The media-list dialog base on its own, through a small derived dialog whose
// items are media items: its sub-views from the skin, the supported-file test,
// files from the open-file dialog and from shell drops, making and editing a
// movie item of the record, closing, and the title and credits view inside it.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/medialist/LoadedFailedWnd.h"
#include "dialogs/medialist/MergeDlgBase.h"
#include "framework/FileDialog.h"
#include "dialogs/medialist/TitleCreditDlg.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"
#include "tests/dialogs/medialist/DialogFixture.h"
#include "tests/dialogs/medialist/ItemCompare.h"

namespace {

using namespace dialogtest;

// The smallest dialog the base can run with: it makes the items and notes which hooks were called.
// Paths are kept as strings instead of item pointers, so a test can still read them after the item
// itself was deleted.
class CTestListDlg : public CMergeDlgBase {
public:
    std::vector<CString> deleted;
    std::vector<CString> activated;
    int clears = 0;

    IOwnerDrawListItem* CreateItem(LPCWSTR path) override { return new CMediaItem(path); }
    // A delete notice without an item is tolerated and logged as "(none)", so it still shows up in
    // the vector and a test can tell it from no notice at all.
    void OnItemDeleted(IOwnerDrawListItem* item) override { deleted.push_back(item ? item->GetPath() : L"(none)"); }
    void OnItemActivated(IOwnerDrawListItem* item) override { activated.push_back(item->GetPath()); }
    void OnClear() override { ++clears; }
};

// The open-file dialog as a test answers it.
struct SOpenAnswer {
    // By default the user presses OK with nothing chosen; a test sets chosen, or result for a
    // cancel. The fields from calls down are filled in by the hook for the test to check.
    INT_PTR result = IDOK;
    std::vector<CString> chosen;
    int calls = 0;
    HWND owner = nullptr;
    CString folder, filter;
    DWORD flags = 0;
};
// The hook is a plain function without a context argument, so the answer reaches it through this
// pointer. It points into the running fixture and is valid from SetUp to TearDown.
SOpenAnswer* g_openAnswer = nullptr;
// Stands in for the modal dialog: notes how the dialog was set up, then hands back the prepared
// files and result. The files are handed over even when the result is IDCANCEL, so a caller has to
// look at the result before it uses them.
INT_PTR AnswerOpenFiles(const CFileDialog& dialog, std::vector<CString>* chosen) {
    ++g_openAnswer->calls;
    g_openAnswer->owner = dialog.GetOwner();
    g_openAnswer->folder = dialog.GetInitialFolder();
    g_openAnswer->filter = dialog.GetFilter();
    g_openAnswer->flags = dialog.GetFlags();
    *chosen = g_openAnswer->chosen;
    return g_openAnswer->result;
}

// Files that exist, for the open-file dialog's rules.
CString MakeFile(const CString& folder, LPCWSTR name) {
    // The folder must end in a backslash, because the name is appended to it directly. When the
    // folder exists already, as for the second and third file of a test, this call fails without
    // effect and the file is still made.
    CreateDirectoryW(folder, nullptr);
    const CString path = folder + name;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    return path;
}

// Each test gets a fresh dialog, an empty record and its own answer for the open-file dialog. The
// hook is in place before the dialog exists, so no test can bring up a real open-file dialog that
// would wait for a user.
class MergeDlgBaseTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        g_openAnswer = &answer;
        CFileDialog::SetHook(AnswerOpenFiles);
        info = new SEditingInfo();
        dlg = MakeMediaListDialog<CTestListDlg>();
        // A failure here skips the test body, but TearDown still runs; deleting the null dialog is
        // then a no-op.
        ASSERT_NE(nullptr, dlg);
        Pump();
    }
    void TearDown() override {
        // The dialog goes before the record it was opened on, and the record is given up through
        // Release because it is reference counted.
        delete dlg;
        info->Release();
        // The hook is removed before the pointer is cleared: AnswerOpenFiles uses the pointer
        // without testing it.
        CFileDialog::SetHook(nullptr);
        g_openAnswer = nullptr;
        DialogTest::TearDown();
    }
    void Open(const std::vector<CString>& files) { OpenFiles(*dlg, files, info); }
    std::vector<CString> ListPaths() { return DialogTest::ListPaths(*dlg); }
    // Fills both edits and ticks both boxes. Text and box are separate states: a text whose box is
    // not ticked is not stored, so setting the texts alone would not be enough for a test that
    // expects them in the record.
    void TypeTitle(const wchar_t* title, const wchar_t* credits) {
        CTitleCreditDlg* view = dlg->TitleView();
        view->SetText(L"MovieTitle", title);
        view->SetText(L"MovieCredits", credits);
        module.SetValue(L"IncludeTitle", CMD_STATE_CHECKED, FALSE);
        module.SetValue(L"IncludeCredits", CMD_STATE_CHECKED, FALSE);
    }

    CTestListDlg* dlg = nullptr;
    SEditingInfo* info = nullptr;
    SOpenAnswer answer;
};

TEST_F(MergeDlgBaseTest, BuildsItsListAndTitleViewFromTheSkinAndOpensCentred) {
    ASSERT_NE(nullptr, dlg->MediaList());
    ASSERT_NE(nullptr, dlg->TitleView());
    EXPECT_EQ(dlg->m_hWnd, GetParent(dlg->MediaList()->m_hWnd));
    // The dialog is a window owned by the main window, while its list is a true child of the
    // dialog; hence GW_OWNER here and GetParent above.
    EXPECT_EQ(static_cast<HWND>(mainWindow), GetWindow(dlg->m_hWnd, GW_OWNER));
    EXPECT_TRUE(GetWindowLongPtrW(dlg->m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    const RECT list = viewtest::ChildRect(dlg->MediaList()->m_hWnd);
    EXPECT_EQ(10, list.left);
    EXPECT_EQ(300, list.right - list.left);
    // Keys 1 and 2 make edits; key 4 after the missing key 3 is never read.
    EXPECT_EQ(2u, dlg->TitleView()->EditCount());
    EXPECT_EQ(nullptr, dlg->TitleView()->FindVtrEdit(L"Ignored"));
    // Both sub-views are handed to the host.
    EXPECT_GE(hostMain.attached.size(), 2u);
    Open({});
    RECT self = {}, owner = {};
    GetWindowRect(dlg->m_hWnd, &self);
    GetWindowRect(mainWindow, &owner);
    // The midpoints are compared rather than the edges, since the two windows differ in size. The
    // tolerance of 2 pixels absorbs the rounding when an odd sum is halved.
    EXPECT_NEAR((owner.left + owner.right) / 2, (self.left + self.right) / 2, 2);
    EXPECT_NEAR((owner.top + owner.bottom) / 2, (self.top + self.bottom) / 2, 2);
}

TEST_F(MergeDlgBaseTest, ADialogMadeLaterOpensWhereItsCreatorAsked) {
    const RECT asked = {30, 40, 530, 440};
    SSkinViewArgs args;
    args.skinName = L"MediaMergeDialog";
    args.parent = mainWindow;
    args.rect = &asked;
    args.templateId = IDD_MERGE_DIALOG;
    // With this flag CreateSkinView returns the object without a window, and CreateInParent makes
    // the window afterwards. That call passes a null rectangle, so the position has to come from
    // the one kept at creation.
    args.createLater = true;
    CTestListDlg* later = nullptr;
    ASSERT_EQ(S_OK, CreateSkinView(module, args, &later));
    ASSERT_NE(nullptr, later);
    EXPECT_EQ(nullptr, later->m_hWnd);
    EXPECT_TRUE(EqualRect(&asked, &later->ViewRect())) << "the rectangle is kept for the window made later";
    ASSERT_TRUE(later->CreateInParent(nullptr, mainWindow, L"", IDD_MERGE_DIALOG));
    RECT self = {};
    GetWindowRect(later->m_hWnd, &self);
    // The rectangle asked for is in the main window's client coordinates and GetWindowRect answers
    // in screen coordinates, so the corner (30, 40) is converted before the two are compared.
    POINT corner = {asked.left, asked.top};
    ClientToScreen(mainWindow, &corner);
    EXPECT_EQ(corner.x, self.left);
    EXPECT_EQ(corner.y, self.top);
    // The fixture deletes the dialog it made itself; this second one belongs to the test.
    delete later;
}

// The table pins how loose the match is: case does not count (a.AvI), a part of an extension is
// enough (y.mp), and a name without an extension passes. In dir.avi\f the dot belongs to the
// folder, so that file has no extension either.
TEST_F(MergeDlgBaseTest, SupportedFilesAreThoseWhoseExtensionTheFilterHolds) {
    struct SCase {
        const wchar_t* path;
        BOOL supported;
    } cases[] = {
        {L"C:\\v\\a.avi", TRUE}, {L"a.AvI", TRUE},      {L"c.mpv2", TRUE},  {L"d.3gp", TRUE},
        {L"noextension", TRUE},  {L"y.mp", TRUE},       {L"song.mp3", FALSE}, {L"x.txt", FALSE},
        {L"pic.jpg", FALSE},     {L"dir.avi\\f", TRUE},
    };
    for (const SCase& c : cases) EXPECT_EQ(c.supported, dlg->IsSupportedFile(c.path)) << viewtest::Narrow(c.path);
}

TEST_F(MergeDlgBaseTest, NewItemGoesToTheRecordAndTheHostHearsOfItAfterTheDialogHid) {
    Open({L"C:\\m\\a.avi", L"C:\\m\\notes.txt", L"C:\\m\\b.mpg"});
    EXPECT_EQ((std::vector<CString>{L"C:\\m\\a.avi", L"C:\\m\\b.mpg"}), ListPaths());
    TypeTitle(L"Line1\r\nLine2", L"Credits");
    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    const SMergeItem& item = info->m_items[0];
    EXPECT_EQ((std::vector<CString>{L"C:\\m\\a.avi", L"C:\\m\\b.mpg"}), item.m_files);
    EXPECT_EQ(CString(L"Line1\r\nLine2"), item.m_movie.m_strTitle);
    EXPECT_EQ(CString(L"Credits"), item.m_movie.m_strCredits);
    EXPECT_TRUE(item.m_movie.m_bHasVideo);
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_TRUE(hostMain.closes[0].created);
    // The id -1 tells the host that the item is new; an edited item is reported under its own id.
    EXPECT_EQ(-1, hostMain.closes[0].itemId);
    // The visibility was noted at the moment the host was told, so this checks the order of the
    // two steps and not just that the dialog is hidden in the end.
    EXPECT_FALSE(hostMain.closes[0].dialogVisible);
}

TEST_F(MergeDlgBaseTest, UntickedTitleIsNotStoredAndAnEmptyListMakesNothing) {
    Open({});
    dlg->OnSkinCommand(L"CreateMovie");
    EXPECT_TRUE(info->m_items.empty());
    EXPECT_TRUE(hostMain.closes.empty());
    // With nothing to make, OK leaves the dialog open, so the user can still add files or cancel.
    EXPECT_TRUE(dlg->IsWindowVisible());

    Open({L"a.avi"});
    TypeTitle(L"T", L"C");
    // The edit still holds "T"; only the box is cleared. The title must then come out empty while
    // the credits, whose box stays ticked, are stored.
    module.SetValue(L"IncludeTitle", 0, FALSE);
    // The lower-case spelling is deliberate: skin commands are matched without regard to case.
    dlg->OnSkinCommand(L"createmovie");
    ASSERT_EQ(1u, info->m_items.size());
    EXPECT_TRUE(info->m_items[0].m_movie.m_strTitle.IsEmpty());
    EXPECT_EQ(CString(L"C"), info->m_items[0].m_movie.m_strCredits);
}

TEST_F(MergeDlgBaseTest, WithoutARecordTheDialogHidesAndSendsNothing) {
    dlg->Reset();
    LPCWSTR files[] = {L"a.avi"};
    // The list has a file but there is no record to put an item in. OK must then hide the dialog
    // without telling the host of a movie that was not made.
    dlg->SetFiles(files, 1, nullptr);
    dlg->Show(SW_SHOW);
    dlg->OnSkinCommand(L"CreateMovie");
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_TRUE(hostMain.closes.empty());
}

// Runs one item through both ways of confirming: first as a new item, then loaded by its id,
// changed and stored again. The record must still hold one item afterwards, with the same id and
// the new title.
TEST_F(MergeDlgBaseTest, EditingShowsTheItemAndStoresItUnderItsId) {
    Open({L"a.avi", L"b.avi"});
    TypeTitle(L"Old title", L"");
    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    const int id = info->m_items[0].m_nId;

    dlg->Reset();
    dlg->LoadItem(info, id);
    dlg->Show(SW_SHOW);
    EXPECT_EQ((std::vector<CString>{L"a.avi", L"b.avi"}), ListPaths());
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeTitle"));
    // TypeTitle had ticked this box as well, but the credits were empty. On loading, a box follows
    // whether the stored text holds anything, so this one comes back unticked.
    EXPECT_EQ(0, Value(L"IncludeCredits"));
    CString title;
    EXPECT_TRUE(dlg->TitleView()->GetText(L"MovieTitle", title));
    EXPECT_EQ(CString(L"Old title"), title);

    // No box needs ticking here: loading the item already ticked the title's box.
    dlg->TitleView()->SetText(L"MovieTitle", L"New title");
    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    EXPECT_EQ(CString(L"New title"), info->m_items[0].m_movie.m_strTitle);
    ASSERT_EQ(2u, hostMain.closes.size());
    EXPECT_TRUE(hostMain.closes[1].created);
    EXPECT_EQ(id, hostMain.closes[1].itemId);
}

TEST_F(MergeDlgBaseTest, AnItemRemovedWhileTheDialogWasOpenBecomesANewItem) {
    Open({L"a.avi"});
    dlg->OnSkinCommand(L"CreateMovie");
    const int id = info->m_items[0].m_nId;
    dlg->Reset();
    dlg->LoadItem(info, id);
    dlg->Show(SW_SHOW);
    ASSERT_EQ(S_OK, module.RemoveItem(id, info));  // the host, meanwhile
    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size()) << "the list is kept as a new item";
    // The removed id is not used again, so a host that still remembers it cannot take the new item
    // for the old one.
    EXPECT_NE(id, info->m_items[0].m_nId);
    EXPECT_EQ((std::vector<CString>{L"a.avi"}), info->m_items[0].m_files);
    ASSERT_EQ(2u, hostMain.closes.size());
    EXPECT_EQ(-1, hostMain.closes[1].itemId);
}

TEST_F(MergeDlgBaseTest, LoadingAnItemClearsWhatAnEarlierRunLeft) {
    Open({L"a.avi"});
    dlg->OnSkinCommand(L"CreateMovie");  // an item without title or music
    const int id = info->m_items[0].m_nId;
    // This opening is left unconfirmed on purpose. Its title, credits and music stay in the
    // controls, and loading the first item, which has none of them, must wipe each one instead of
    // leaving it to be stored with that item.
    Open({L"b.avi"});
    TypeTitle(L"Left over", L"Also left");
    module.SetValue(L"ChkAddMusic", CMD_STATE_CHECKED, FALSE);
    module.SetText(L"EdtBkMusic", L"C:\\old.mp3", FALSE);
    dlg->Reset();
    dlg->LoadItem(info, id);
    CString title, credits;
    dlg->TitleView()->GetText(L"MovieTitle", title);
    dlg->TitleView()->GetText(L"MovieCredits", credits);
    EXPECT_TRUE(title.IsEmpty());
    EXPECT_TRUE(credits.IsEmpty());
    EXPECT_EQ(0, Value(L"IncludeTitle"));
    EXPECT_EQ(0, Value(L"ChkAddMusic"));
    EXPECT_TRUE(Text(L"EdtBkMusic").IsEmpty());
}

TEST_F(MergeDlgBaseTest, MusicOfALoadedItemTicksTheBoxAndFillsThePath) {
    SMergeItem item(500);
    item.m_files = {L"p.avi"};
    item.m_movie.m_strMusic = L"C:\\song.mp3";
    info->m_items.push_back(item);
    dlg->Reset();
    dlg->LoadItem(info, 500);
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"ChkAddMusic"));
    EXPECT_EQ(CString(L"C:\\song.mp3"), Text(L"EdtBkMusic"));
    // An id the record does not hold leaves the list empty.
    dlg->Reset();
    dlg->LoadItem(info, 12345);
    EXPECT_TRUE(ListPaths().empty());
}

TEST_F(MergeDlgBaseTest, CancelHidesFirstAndThenTellsTheHost) {
    Open({L"a.avi"});
    dlg->OnSkinCommand(L"CancelMD");
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_FALSE(hostMain.closes[0].created);
    EXPECT_EQ(-1, hostMain.closes[0].itemId);
    EXPECT_FALSE(hostMain.closes[0].dialogVisible);
    EXPECT_TRUE(info->m_items.empty());
    dlg->Show(SW_SHOW);
    dlg->OnSkinCommand(L"CloseMD");
    EXPECT_EQ(2u, hostMain.closes.size());
}

struct SReopen {
    CTestListDlg* dlg;
};
// Runs inside OnSkinCommand, while the dialog is telling the host that it closed. The dialog has
// hidden itself by then, so this Show is the last word; were the hiding to come after the call,
// the reopened dialog would vanish again.
void ReopenFromHandler(void* context) { static_cast<SReopen*>(context)->dlg->Show(SW_SHOW); }

TEST_F(MergeDlgBaseTest, AHostThatReopensTheDialogFromItsHandlerKeepsItOpen) {
    SReopen reopen{dlg};
    hostMain.onClose = ReopenFromHandler;
    hostMain.closeContext = &reopen;
    Open({L"a.avi"});
    dlg->OnSkinCommand(L"CreateMovie");
    EXPECT_TRUE(dlg->IsWindowVisible());
    dlg->OnSkinCommand(L"CancelMD");
    EXPECT_TRUE(dlg->IsWindowVisible());
}

TEST_F(MergeDlgBaseTest, DroppedFilesAreAddedInOrderSkippingUnsupportedOnes) {
    Open({L"C:\\m\\a.avi"});
    // a.avi is in the list already and is dropped once more. It is added a second time, since
    // duplicates are allowed, while readme.txt is skipped: one file plus three makes four rows.
    HDROP drop = MakeDrop({L"C:\\m\\b.wmv", L"C:\\m\\readme.txt", L"C:\\m\\a.avi", L"C:\\m\\c.mov"});
    // The shell sends the drop to the list window, which hands it to the dialog.
    dlg->MediaList()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ((std::vector<CString>{L"C:\\m\\a.avi", L"C:\\m\\b.wmv", L"C:\\m\\a.avi", L"C:\\m\\c.mov"}),
              ListPaths());
    // Whoever handles WM_DROPFILES has to free the drop. GlobalFlags is asked first, so that
    // GlobalLock is not called on a handle already reported as invalid.
    EXPECT_EQ(nullptr, GlobalFlags(drop) == GMEM_INVALID_HANDLE ? nullptr : GlobalLock(drop))
        << "the drop was freed";
}

TEST_F(MergeDlgBaseTest, FilesFromTheOpenFileDialogAndTheFolderItRemembers) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Folders of this process alone: test programs of other runs may share the temporary folder.
    CString first, second;
    first.Format(L"%szelvio-open-a-%lu\\", temp, GetCurrentProcessId());
    second.Format(L"%szelvio-open-b-%lu\\", temp, GetCurrentProcessId());
    const CString one = MakeFile(first, L"one.avi");
    const CString x = MakeFile(second, L"x.avi"), y = MakeFile(second, L"y.txt"), z = MakeFile(second, L"z.flv");
    Open({});
    services.values[L"LastSlideshowOpenDir"] = L"C:\\videos";
    answer.chosen = {one};
    dlg->OnSkinCommand(L"BtnAddMedias");
    ASSERT_EQ(1, answer.calls);
    EXPECT_EQ(dlg->m_hWnd, answer.owner) << "the dialog cannot be used beneath it";
    EXPECT_EQ(CString(L"C:\\videos"), answer.folder);
    // Only the bits of this mask are required; the dialog may set others without failing the test.
    EXPECT_EQ(0x81A06u, answer.flags & 0x81A06u);
    EXPECT_EQ(CString(CMergeDlgBase::kVideoFilter), answer.filter);
    EXPECT_EQ(one, CString(services.values[L"LastSlideshowOpenDir"].c_str())) << "one file: its full path";

    // y.txt is chosen too but is not a supported file: it stays out of the list, yet the folder is
    // remembered as for any choice of several.
    answer.chosen = {x, y, z};
    dlg->OnSkinCommand(L"BtnAddMedias");
    // The remembered folder has no trailing backslash, while second ends in one, so its last
    // character is cut off before comparing.
    EXPECT_EQ(second.Left(second.GetLength() - 1), CString(services.values[L"LastSlideshowOpenDir"].c_str()))
        << "several: their folder";
    EXPECT_EQ((std::vector<CString>{one, x, z}), ListPaths());

    // The answer still carries x, y and z from the step before. The list staying at 3 rows and the
    // folder staying the same show that a cancelled dialog's files are ignored.
    answer.result = IDCANCEL;
    dlg->OnSkinCommand(L"BtnAddMedias");
    EXPECT_EQ(3u, ListPaths().size());
    EXPECT_EQ(second.Left(second.GetLength() - 1), CString(services.values[L"LastSlideshowOpenDir"].c_str()));
    // The files go first, because RemoveDirectory removes only an empty folder.
    for (const CString& f : {one, x, y, z}) DeleteFileW(f);
    RemoveDirectoryW(first);
    RemoveDirectoryW(second);
}

TEST_F(MergeDlgBaseTest, MovesTheSelectedItemAndClears) {
    Open({L"a.avi", L"b.avi", L"c.avi"});
    dlg->OnSkinCommand(L"BtnMoveDown");  // no selection: nothing
    dlg->OnSkinCommand(L"BtnMoveUp");
    EXPECT_EQ((std::vector<CString>{L"a.avi", L"b.avi", L"c.avi"}), ListPaths());
    dlg->MediaList()->SetSelected(0, TRUE);
    dlg->OnSkinCommand(L"BtnMoveDown");
    EXPECT_EQ((std::vector<CString>{L"b.avi", L"a.avi", L"c.avi"}), ListPaths());
    // Nothing is selected anew in between: the selection travels with a.avi to row 1, so moving up
    // brings it back. Had the selection stayed on row 0, this command would have left b.avi on
    // top.
    dlg->OnSkinCommand(L"BtnMoveUp");
    EXPECT_EQ((std::vector<CString>{L"a.avi", L"b.avi", L"c.avi"}), ListPaths());
    dlg->OnSkinCommand(L"BtnClear");
    EXPECT_TRUE(ListPaths().empty());
    // The count of one is the button's alone; opening the dialog, which also starts from an empty
    // list, does not reach this hook.
    EXPECT_EQ(1, dlg->clears);
}

TEST_F(MergeDlgBaseTest, ItemCommandsReachTheHooksAndDeletionRemovesTheItem) {
    Open({L"a.avi", L"b.avi"});
    IOwnerDrawListItem* first = dlg->MediaList()->GetItem(0);
    EXPECT_EQ(1, dlg->Execute(ODL_CMD_MEDIA_ACTIVATE, first, 0));
    EXPECT_EQ((std::vector<CString>{L"a.avi"}), dlg->activated);
    // The hook hears of the deletion, and the item leaves the list within this one call. The
    // pointer first must not be used after it.
    EXPECT_EQ(1, dlg->Execute(ODL_CMD_MEDIA_DELETE, first, 0));
    EXPECT_EQ((std::vector<CString>{L"a.avi"}), dlg->deleted);
    EXPECT_EQ((std::vector<CString>{L"b.avi"}), ListPaths());
    // A return of 0 means the command is not one this dialog handles; the two media commands above
    // return 1.
    EXPECT_EQ(0, dlg->Execute(ODL_CMD_SCRAP_SELECT, nullptr, 0));
}

// ---- the title and credits view inside the dialog ----

TEST_F(MergeDlgBaseTest, ClickingIntoAnEditTicksItsBoxAndTheBoxThenFlips) {
    Open({});
    CVtrEdit* title = dlg->TitleView()->FindVtrEdit(L"MovieTitle");
    CVtrEdit* credits = dlg->TitleView()->FindVtrEdit(L"MovieCredits");
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, credits);
    EXPECT_EQ(RGB(20, 30, 40), title->m_crBack);
    EXPECT_EQ(RGB(250, 250, 250), title->m_crText);
    const DWORD style = WS_CHILD | WS_VISIBLE | ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN;
    // The mask holds the wanted styles plus three unwanted ones, so a single comparison checks
    // that the first are set and that ES_AUTOVSCROLL, ES_READONLY and WS_BORDER are not.
    EXPECT_EQ(style, title->GetStyle() & (style | ES_AUTOVSCROLL | ES_READONLY | WS_BORDER));
    title->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    title->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    Pump();
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeTitle"));
    // The click has ticked the box, so the command unticks it, and the next one, in another
    // spelling, ticks it again.
    dlg->TitleView()->OnSkinCommand(L"IncludeTitle");
    EXPECT_EQ(0, Value(L"IncludeTitle"));
    dlg->TitleView()->OnSkinCommand(L"includetitle");
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeTitle"));
    // Leaving the empty credits edit ticks its box too.
    SetFocus(credits->m_hWnd);
    SetFocus(title->m_hWnd);
    Pump();
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeCredits"));
}

TEST_F(MergeDlgBaseTest, TitleViewTextsByEditName) {
    CTitleCreditDlg* view = dlg->TitleView();
    view->SetText(L"MovieTitle", L"Line1\r\nLine2");
    // GetText appends to the string it is given instead of replacing it, so callers have to start
    // with an empty one. When the edit is not found it returns false and leaves the string as it
    // was.
    CString text = L"kept:";
    EXPECT_TRUE(view->GetText(L"MovieTitle", text));
    EXPECT_EQ(CString(L"kept:Line1\r\nLine2"), text);
    CString none = L"same";
    EXPECT_FALSE(view->GetText(L"movietitle", none)) << "edit names match exactly";
    EXPECT_EQ(CString(L"same"), none);
    // Setting the text of an edit that does not exist must simply do nothing; the test checks this
    // by getting past the call.
    view->SetText(L"NoSuchEdit", L"x");
    // The placeholder: "<CRLF>" becomes a line break, an escaped comma a comma;
    // without translations it is whatever the language service gives.
    services.prefix = L"";
    view->ReloadTexts(L"TitleCreditView");
    EXPECT_EQ(CString(L"Type the title\r\nhere"), view->FindVtrEdit(L"MovieTitle")->m_strPlaceholder);
    EXPECT_EQ(CString(L"Credits, names"), view->FindVtrEdit(L"MovieCredits")->m_strPlaceholder);
    services.prefix = L"T:";
    view->ReloadTexts(L"TitleCreditView");
    EXPECT_EQ(CString(L"T:Credits, names"), view->FindVtrEdit(L"MovieCredits")->m_strPlaceholder);
    view->Reset();
    CString after;
    view->GetText(L"MovieTitle", after);
    EXPECT_TRUE(after.IsEmpty());
    EXPECT_EQ(0, Value(L"IncludeTitle"));
}

// The texts come back as the edits hold them: no line break where an edit
// only wraps a line too wide for it, and every kind of line break as it was.
TEST_F(MergeDlgBaseTest, TitleViewTextsComeBackAsTheyWereSet) {
    CTitleCreditDlg* view = dlg->TitleView();
    // The first text is one line of 2500 characters, far wider than the edit, so a break added by
    // wrapping would show. The others hold each kind of line break, doubled breaks at the end,
    // non-ASCII letters and no text at all.
    const CString texts[] = {itemcompare::LongLine(2500), L"one\ntwo", L"one\r\ntwo", L"one\rtwo",
                             L"one\r\r\ntwo\n\n", L"\u00dcber \u65e5\u672c\r\n\u00e9t\u00e9", L""};
    for (const CString& text : texts) {
        for (LPCWSTR edit : {L"MovieTitle", L"MovieCredits"}) {
            view->SetText(edit, text);
            // A fresh string for each reading, because GetText would append to the one read
            // before.
            CString read;
            ASSERT_TRUE(view->GetText(edit, read));
            // The character at index 5 tells the two edit names apart: "MovieTitle" has a T there
            // and "MovieCredits" a C.
            EXPECT_SAME_TEXT(edit[5] == L'T' ? "title" : "credits", text, read);
        }
    }
}

TEST_F(MergeDlgBaseTest, TitleViewSurfaceTakesNoMouseInput) {
    CTitleCreditDlg* view = dlg->TitleView();
    RECT r = {};
    GetWindowRect(view->m_hWnd, &r);
    // WM_NCHITTEST takes screen coordinates, which is what GetWindowRect gives. The point lies 3
    // pixels inside the lower right corner, and HTNOWHERE is the answer that keeps the view from
    // claiming the mouse there.
    EXPECT_EQ(HTNOWHERE, view->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.right - 3, r.bottom - 3)));
}

// ---- the failed-files window ----

struct SFailedSeen {
    std::vector<CString> rows;
    CString heading0, heading1;
    HWND owner = nullptr;
    bool ownerEnabled = true;
};
SFailedSeen* g_failedSeen = nullptr;
// Called once the modal window is shown, while its list can still be read. The close command at
// the end is what lets DoModal return; without it the test would wait for a user.
void ReadAndClose(CLoadedFailedWnd& wnd) {
    for (int i = 0; i < wnd.m_list.GetItemCount(); ++i)
        g_failedSeen->rows.push_back(wnd.m_list.GetItemText(i, 0) + L"|" + wnd.m_list.GetItemText(i, 1));
    g_failedSeen->heading0 = wnd.m_list.GetColumnHeading(0);
    g_failedSeen->heading1 = wnd.m_list.GetColumnHeading(1);
    g_failedSeen->owner = GetWindow(wnd.m_hWnd, GW_OWNER);
    wnd.OnSkinCommand(L"BtnClose");
}

TEST_F(MergeDlgBaseTest, FailedFilesWindowListsNamesAndReasonsInOrder) {
    SFailedSeen seen;
    g_failedSeen = &seen;
    CLoadedFailedWnd::SetShownHook(ReadAndClose);
    services.prefix = L"~";
    CLoadedFailedWnd wnd(dlg->m_hWnd);
    wnd.SetSettings(&services);
    wnd.SetLanguage(&services);
    wnd.SetCommandExecutive(&module);
    wnd.SetSkinName(L"LoadedFailedWnd");
    // Names and reasons belong together by index, so both vectors need the same length. Two
    // clip.mp3 from different folders check that rows are not merged when only the file name is
    // shown.
    wnd.m_failedNames = {L"C:\\one\\clip.mp3", L"D:\\two\\clip.mp3", L"E:\\x.txt"};
    wnd.m_failedReasons = {L"Invalid media file", L"Invalid media file", L"Invalid media file"};
    EXPECT_EQ(IDCANCEL, wnd.DoModal());
    // The hook outlives the window and leads to a local variable of this test, so both are cleared
    // before seen goes away.
    CLoadedFailedWnd::SetShownHook(nullptr);
    g_failedSeen = nullptr;
    EXPECT_EQ((std::vector<CString>{L"clip.mp3|~Invalid media file", L"clip.mp3|~Invalid media file",
                                    L"x.txt|~Invalid media file"}),
              seen.rows);
    EXPECT_EQ(CString(L"~File name"), seen.heading0);
    EXPECT_EQ(CString(L"~Failing reasons"), seen.heading1);
    EXPECT_EQ(dlg->m_hWnd, seen.owner);
    // A modal window disables its owner while it runs; an owner left disabled would take no more
    // input.
    EXPECT_TRUE(dlg->IsWindowEnabled()) << "the owner is usable again afterwards";
}

}  // namespace
