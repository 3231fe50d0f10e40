// The slideshow dialog's round trip in the default skin: a stored item of every
// shape opened again and confirmed gives back every field as it was stored,
// those the dialog does not show too (its times, the order of its transitions,
// a transition the table lacks, its reserved text, music that cannot be reached
// just now); a row that changes one thing changes that alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/medialist/SlideshowDlg.h"
#include "framework/FileDialog.h"
#include "tests/dialogs/medialist/DialogFixture.h"
#include "tests/dialogs/medialist/ItemCompare.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace dialogtest;
using itemcompare::LongLine;

// The photos and music a stored item may hold: photos there, one with a
// non-ASCII name, one that is gone, one that is no picture; music there and
// music gone (its path longer than the command table keeps).
struct SFiles {
    CString photo, named, gone, unreadable, music, goneMusic;
};

CString* g_chosenMusic = nullptr;
INT_PTR ChooseMusic(const CFileDialog&, std::vector<CString>* chosen) {
    *chosen = {*g_chosenMusic};
    return IDOK;
}

struct SRow {
    const char* name;
    std::function<void(SMergeItem&, const SFiles&)> shape;
    std::function<void(CSlideshowDlg&)> change;
    std::function<void(SMergeItem&, const SFiles&)> expect;
};

void PrintTo(const SRow& row, std::ostream* os) { *os << row.name; }

void EveryField(SMergeItem& item, const SFiles& f) {
    item.m_files = {f.photo, f.gone, f.named, f.unreadable};
    SMovieInfo& m = item.m_movie;
    m.m_bHasVideo = false;
    itemcompare::TextsOfEveryShape(m);
    m.m_strMusic = f.music;
    m.m_bRandom = true;
    m.m_effects = {9, 3};
    m.m_nPhotoTime = 5000;
    m.m_nTransitionTime = 2000;
}

void MusicGone(SMergeItem& item, const SFiles& f) {
    EveryField(item, f);
    item.m_movie.m_strMusic = f.goneMusic;
}

void Tick(CSlideshowDlg& dlg, int row, bool on) { ListView_SetCheckState(dlg.EffectsList()->m_hWnd, row, on); }

const SRow kRows[] = {
    {"every field, a title of one long line",
     [](SMergeItem& item, const SFiles& f) {
         EveryField(item, f);
         item.m_movie.m_strTitle = LongLine(40000);
     },
     nullptr, nullptr},
    {"lines broken by LF, CR LF and lone CR, random off, music gone, a transition the table lacks",
     [](SMergeItem& item, const SFiles& f) {
         MusicGone(item, f);
         itemcompare::TextsTheOtherWay(item.m_movie);
         item.m_movie.m_bRandom = false;
         item.m_movie.m_effects = {7, 40, 2, 7};
         item.m_movie.m_nPhotoTime = 1500;
         item.m_movie.m_nTransitionTime = 2500;
     },
     nullptr, nullptr},
    {"photos alone, no times",
     [](SMergeItem& item, const SFiles& f) {
         item.m_files = {f.gone, f.photo};
         item.m_movie.m_bHasVideo = false;
     },
     nullptr, nullptr},
    {"a transition ticked", EveryField, [](CSlideshowDlg& dlg) { Tick(dlg, 5, true); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_effects = {9, 3, 5}; }},
    {"a transition unticked", EveryField, [](CSlideshowDlg& dlg) { Tick(dlg, 9, false); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_effects = {3}; }},
    {"the random order cleared", EveryField, [](CSlideshowDlg& dlg) { dlg.OnSkinCommand(L"ChkRandom"); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_bRandom = false; }},
    {"the music unticked", MusicGone, [](CSlideshowDlg& dlg) { dlg.OnSkinCommand(L"ChkAddMusic"); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_strMusic.Empty(); }},
    {"other music chosen for music gone", MusicGone, [](CSlideshowDlg& dlg) { dlg.OnSkinCommand(L"BtnAddMusic"); },
     [](SMergeItem& item, const SFiles& f) { item.m_movie.m_strMusic = f.music; }},
    {"the title's box cleared", EveryField,
     [](CSlideshowDlg& dlg) { dlg.TitleView()->OnSkinCommand(L"IncludeTitle"); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_strTitle.Empty(); }},
};

class SlideshowRoundTrip : public DialogTest, public testing::WithParamInterface<SRow> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
        module.Initialize();
        folder = frame_pixels::NewTempFolder(L"slideshow-roundtrip");
        temporaryFolder.Set(folder);
        auto grey = [](int x, int y) { return frame_pixels::Rgb(100 + x / 4, 90 + y / 4, 120); };
        files.photo = folder + L"\\photo.bmp";
        files.named = folder + L"\\f\u00eate \u00fc.bmp";
        frame_pixels::WriteBmp(files.photo, 160, 120, grey);
        frame_pixels::WriteBmp(files.named, 160, 120, grey);
        files.gone = folder + L"\\gone since.jpg";
        files.unreadable = folder + L"\\not a picture.jpg";
        HANDLE file = CreateFileW(files.unreadable, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, "no picture in here", 18, &written, nullptr);
        CloseHandle(file);
        files.music = folder + L"\\music.mp3";
        frame_pixels::WriteBmp(files.music, 1, 1, [](int, int) { return 0u; });  // any file will do
        // Past the 259 characters the command table keeps, a character of two
        // units where the table cuts it.
        files.goneMusic = L"Q:\\not plugged in\\" + LongLine(240, L"songs ") + L"\U0001F3B5 and more.mp3";
        g_chosenMusic = &files.music;
        CFileDialog::SetHook(ChooseMusic);
        info = new SEditingInfo();
        dlg = MakeMediaListDialog<CSlideshowDlg>(L"SlideshowDialog");
        ASSERT_NE(nullptr, dlg);
    }
    void TearDown() override {
        delete dlg;
        info->Release();
        CFileDialog::SetHook(nullptr);
        g_chosenMusic = nullptr;
        temporaryFolder.Restore();
        module.Uninitialize();
        DialogTest::TearDown();
    }

    testing_support::CTemporaryFolderAs temporaryFolder;
    CString folder;
    SFiles files;
    SEditingInfo* info = nullptr;
    CSlideshowDlg* dlg = nullptr;
};

TEST_P(SlideshowRoundTrip, OpenedAndConfirmedGivesBackTheItem) {
    const SRow& row = GetParam();
    SMergeItem stored(800);
    row.shape(stored, files);
    info->m_items.push_back(stored);
    // What an earlier run left in the boxes does not reach this item.
    dlg->OnSkinCommand(L"ChkRandom");

    dlg->Reset();
    dlg->LoadItem(info, stored.m_nId);
    dlg->Show(SW_SHOW);
    Pump();
    EXPECT_EQ(stored.m_files, ListPaths(*dlg));
    if (row.change) row.change(*dlg);
    dlg->OnSkinCommand(L"CreateMovie");

    SMergeItem expected = stored;
    if (row.expect) row.expect(expected, files);
    itemcompare::ExpectTheOneItem(expected, *info);
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_EQ(stored.m_nId, hostMain.closes[0].itemId);
}

INSTANTIATE_TEST_SUITE_P(Rows, SlideshowRoundTrip, testing::ValuesIn(kRows), itemcompare::RowName<SRow>);

// The random-order box is the item's, and clear for a new slideshow, whatever
// the last one left.
TEST_F(SlideshowRoundTrip, TheRandomOrderBoxIsTheItemsAndClearForANewOne) {
    SMergeItem randomly(801), inTurn(802);
    EveryField(randomly, files);
    EveryField(inTurn, files);
    inTurn.m_movie.m_bRandom = false;
    info->m_items = {randomly, inTurn};
    auto random = [&] { return module.GetValue(L"ChkRandom", 0); };

    dlg->Reset();
    dlg->LoadItem(info, 801);
    EXPECT_EQ(CMD_STATE_CHECKED, random());
    dlg->Reset();
    dlg->LoadItem(info, 802);
    EXPECT_EQ(0, random());
    dlg->OnSkinCommand(L"ChkRandom");
    OpenFiles(*dlg, {files.photo, files.named}, info);
    EXPECT_EQ(0, random()) << "a new slideshow starts in turn";
    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(3u, info->m_items.size());
    EXPECT_FALSE(info->m_items[2].m_movie.m_bRandom);
    EXPECT_EQ(3000, info->m_items[2].m_movie.m_nPhotoTime);
    EXPECT_EQ(1000, info->m_items[2].m_movie.m_nTransitionTime);
}

}  // namespace
