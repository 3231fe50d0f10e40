// The merge dialog's round trip: a stored item of every shape opened again and
// confirmed gives back every field as it was stored (those the dialog does not
// show too, and files that cannot be read just now, which wait in the
// failed-files list); a row that changes one thing changes that alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/medialist/MergeDlg.h"
#include "tests/dialogs/medialist/DialogFixture.h"
#include "tests/dialogs/medialist/ItemCompare.h"

namespace {

using namespace dialogtest;
using itemcompare::LongLine;

CString Media(LPCWSTR name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

// The files a stored item may hold: a video, one with a non-ASCII name, one
// that is gone, one that is no video at all.
struct SFiles {
    CString video = Media(L"clip.avi");
    CString named = Media(L"vid\u00e9o \u00fc.mp4");
    CString gone = Media(L"gone since.avi");
    CString unreadable = Media(L"not a video.avi");
};

struct SRow {
    const char* name;
    // The stored item's shape, over every field set.
    std::function<void(SMergeItem&, const SFiles&)> shape;
    // What the person does once the item is open; nothing for an untouched row.
    std::function<void(CMergeDlg&, const SFiles&)> change;
    // The item as it must come back (the stored one, with the change).
    std::function<void(SMergeItem&, const SFiles&)> expect;
};

void PrintTo(const SRow& row, std::ostream* os) { *os << row.name; }

void EveryField(SMergeItem& item, const SFiles& f) {
    item.m_files = {f.video, f.gone, f.named, f.unreadable};
    SMovieInfo& m = item.m_movie;
    m.m_bHasVideo = true;
    itemcompare::TextsOfEveryShape(m);
    m.m_strMusic = Media(L"sound.mp3");
    m.m_bRandom = true;
    m.m_effects = {9, 3};
    m.m_nPhotoTime = 5000;
    m.m_nTransitionTime = 2000;
}

const SRow kRows[] = {
    {"every field, a title of one long line",
     [](SMergeItem& item, const SFiles& f) {
         EveryField(item, f);
         item.m_movie.m_strTitle = LongLine(40000);
     },
     nullptr, nullptr},
    {"lines broken by LF, CR LF and lone CR, a credits line past 65535 characters, random off, music missing",
     [](SMergeItem& item, const SFiles& f) {
         EveryField(item, f);
         itemcompare::TextsTheOtherWay(item.m_movie);
         item.m_movie.m_bRandom = false;
         item.m_movie.m_strMusic = L"Q:\\not plugged in\\song.mp3";
         item.m_movie.m_nPhotoTime = 1500;
         item.m_movie.m_nTransitionTime = 2500;
     },
     nullptr, nullptr},
    {"credits alone, the missing file first",
     [](SMergeItem& item, const SFiles& f) {
         EveryField(item, f);
         item.m_files = {f.gone, f.video};
         item.m_movie.m_strTitle.Empty();
         item.m_movie.m_strMusic.Empty();
         item.m_movie.m_effects.clear();
     },
     nullptr, nullptr},
    {"the title's box cleared", EveryField,
     [](CMergeDlg& dlg, const SFiles&) { dlg.TitleView()->OnSkinCommand(L"IncludeTitle"); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_strTitle.Empty(); }},
    {"the credits typed again", EveryField,
     [](CMergeDlg& dlg, const SFiles&) { dlg.TitleView()->SetText(L"MovieCredits", L"Ann & Ben\r\n2024"); },
     [](SMergeItem& item, const SFiles&) { item.m_movie.m_strCredits = L"Ann & Ben\r\n2024"; }},
    {"the file that is gone removed", EveryField,
     [](CMergeDlg& dlg, const SFiles& f) {
         for (int i = 0; i < dlg.MediaList()->GetCount(); ++i) {
             IOwnerDrawListItem* item = dlg.MediaList()->GetItem(i);
             if (f.gone == item->GetPath()) {
                 dlg.MediaList()->NotifyOwner(ODL_CMD_MEDIA_DELETE, item, 0);
                 break;
             }
         }
     },
     [](SMergeItem& item, const SFiles& f) { item.m_files = {f.video, f.named, f.unreadable}; }},
    {"the first file moved down", EveryField,
     [](CMergeDlg& dlg, const SFiles&) {
         dlg.MediaList()->SetSelected(0, TRUE);
         dlg.OnSkinCommand(L"BtnMoveDown");
     },
     [](SMergeItem& item, const SFiles& f) { item.m_files = {f.gone, f.video, f.named, f.unreadable}; }},
};

class MergeRoundTrip : public DialogTest, public testing::WithParamInterface<SRow> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        HANDLE file = CreateFileW(files.unreadable, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, "no video in here", 16, &written, nullptr);
        CloseHandle(file);
        DeleteFileW(files.gone);
        info = new SEditingInfo();
        dlg = MakeMediaListDialog<CMergeDlg>();
        ASSERT_NE(nullptr, dlg);
    }
    void TearDown() override {
        delete dlg;
        info->Release();
        DeleteFileW(files.unreadable);
        DialogTest::TearDown();
    }

    SFiles files;
    SEditingInfo* info = nullptr;
    CMergeDlg* dlg = nullptr;
};

TEST_P(MergeRoundTrip, OpenedAndConfirmedGivesBackTheItem) {
    const SRow& row = GetParam();
    SMergeItem stored(700);
    row.shape(stored, files);
    info->m_items.push_back(stored);

    dlg->Reset();
    dlg->LoadItem(info, stored.m_nId);
    dlg->Show(SW_SHOW);
    Pump();
    std::vector<CString> unreadable;
    for (const CString& file : stored.m_files)
        if (file == files.gone || file == files.unreadable) unreadable.push_back(file);
    EXPECT_EQ(unreadable, dlg->m_failedNames) << "the files that cannot be read now wait to be reported";
    EXPECT_EQ(stored.m_files, ListPaths(*dlg)) << "every stored file is listed";
    if (row.change) row.change(*dlg, files);
    dlg->OnSkinCommand(L"CreateMovie");

    SMergeItem expected = stored;
    if (row.expect) row.expect(expected, files);
    itemcompare::ExpectTheOneItem(expected, *info);
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_EQ(stored.m_nId, hostMain.closes[0].itemId);
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeRoundTrip, testing::ValuesIn(kRows), itemcompare::RowName<SRow>);

}  // namespace
