// The editing operations of the module object that touch only the records.
#include <gtest/gtest.h>

#include "core/EditingRecords.h"
#include "module/AppModuleZelvio.h"
#include "tests/support/RecordSamples.h"

namespace {

using record_test::FilledRecord;

class RecordOperations : public testing::Test {
protected:
    void TearDown() override { record->Release(); }
    CAppModuleZelvio module;
    IZelvio& zelvio = module;
    SEditingInfo* record = FilledRecord();
};

TEST_F(RecordOperations, CreateGivesEmptyRecords) {
    SEditingInfo* editing = nullptr;
    ASSERT_EQ(S_OK, zelvio.CreateEditingInfo(&editing));
    EXPECT_TRUE(editing->Clips().empty() && editing->m_items.empty() && editing->RingTones().empty());
    editing->Release();
    SEffectsInfo* effects = nullptr;
    ASSERT_EQ(S_OK, zelvio.CreateEffectsInfo(&effects));
    EXPECT_TRUE(effects->Crops().empty());
    effects->Release();
    EXPECT_EQ(E_INVALIDARG, zelvio.CreateEditingInfo(nullptr));
    EXPECT_EQ(E_INVALIDARG, zelvio.CreateEffectsInfo(nullptr));
}

TEST_F(RecordOperations, MergeAndSlideItemsTakeConsecutiveIds) {
    SMergeInfo* merge = record;
    LPCWSTR files[] = {L"one.avi", nullptr};
    const int values[] = {0, 5, 99, 100};
    int first = g_nextItemId;
    ASSERT_EQ(S_OK, zelvio.AddMergeItem(files, 2, merge, nullptr));
    ASSERT_EQ(S_OK, zelvio.AddSlideItem(values, 4, merge, 0));
    SMovieInfo movie;
    movie.m_strTitle = L"Holiday";
    movie.m_bHasVideo = false;
    ASSERT_EQ(S_OK, zelvio.AddMergeItem(files, 1, merge, &movie));
    EXPECT_EQ(first + 3, g_nextItemId);

    const SMergeItem& item = record->m_items[1];
    EXPECT_EQ(first, item.m_nId);
    EXPECT_EQ((std::vector<CString>{L"one.avi", L""}), item.m_files);
    EXPECT_TRUE(item.m_movie.m_bHasVideo);
    EXPECT_EQ(first + 1, record->m_slides[1].m_nId);
    EXPECT_EQ((std::vector<int>{5, 99}), record->m_slides[1].m_values);
    EXPECT_EQ(first + 2, record->m_items[2].m_nId);
    EXPECT_EQ(CString(L"Holiday"), record->m_items[2].m_movie.m_strTitle);
    EXPECT_FALSE(record->m_items[2].m_movie.m_bHasVideo);
}

TEST_F(RecordOperations, AddingRefusesBadArgumentsWithoutTakingAnId) {
    LPCWSTR files[] = {L"one.avi"};
    LPCWSTR nullFirst[] = {nullptr};
    const int values[] = {5};
    int next = g_nextItemId;
    EXPECT_EQ(E_INVALIDARG, zelvio.AddMergeItem(nullptr, 1, record, nullptr));
    EXPECT_EQ(E_INVALIDARG, zelvio.AddMergeItem(files, 0, record, nullptr));
    EXPECT_EQ(E_INVALIDARG, zelvio.AddMergeItem(nullFirst, 1, record, nullptr));
    EXPECT_EQ(E_INVALIDARG, zelvio.AddMergeItem(files, 1, nullptr, nullptr));
    EXPECT_EQ(E_INVALIDARG, zelvio.AddSlideItem(nullptr, 1, record, 0));
    EXPECT_EQ(E_INVALIDARG, zelvio.AddSlideItem(values, 0, record, 0));
    EXPECT_EQ(E_INVALIDARG, zelvio.AddSlideItem(values, 1, nullptr, 0));
    EXPECT_EQ(next, g_nextItemId);
}

TEST_F(RecordOperations, RemoveItemSearchesMergeSlideClipThenSegment) {
    struct SCase {
        int id;
        HRESULT expected;
        size_t items, slides, clips, firstClipSegments;
    };
    const SCase cases[] = {
        {500, S_OK, 0, 1, 2, 2},            // a merge item
        {600, S_OK, 0, 0, 2, 2},            // a slide item
        {10002, S_OK, 0, 0, 2, 1},          // a segment: its clip entry stays
        {10000, S_OK, 0, 0, 1, 1},          // a clip entry with its segments
        {10002, E_INVALIDARG, 0, 0, 1, 1},  // gone already
        {0, E_INVALIDARG, 0, 0, 1, 1},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(c.expected, zelvio.RemoveItem(c.id, record)) << c.id;
        EXPECT_EQ(c.items, record->m_items.size()) << c.id;
        EXPECT_EQ(c.slides, record->m_slides.size()) << c.id;
        EXPECT_EQ(c.clips, record->Clips().size()) << c.id;
        EXPECT_EQ(c.firstClipSegments, record->Clips()[0].m_segments.size()) << c.id;
    }
    EXPECT_EQ(E_POINTER, zelvio.RemoveItem(5, nullptr));
}

TEST_F(RecordOperations, RemoveFileEffectsTakesTheFirstOfEachKind) {
    EXPECT_EQ(S_OK, zelvio.RemoveFileEffects(L"a.avi", record));
    ASSERT_EQ(1u, record->Crops().size());
    EXPECT_EQ(20001, record->Crops()[0].m_nId);
    ASSERT_EQ(1u, record->Watermarks().size());
    EXPECT_EQ(CString(L"b.avi"), record->Watermarks()[0].m_strFile);
    EXPECT_TRUE(record->Subtitles().empty());
    EXPECT_EQ(S_OK, zelvio.RemoveFileEffects(L"A.AVI", record));  // exact comparison
    EXPECT_EQ(1u, record->Crops().size());
    EXPECT_EQ(E_POINTER, zelvio.RemoveFileEffects(L"a.avi", nullptr));
}

TEST_F(RecordOperations, ClearItemsKeepsSubtitlesAndRingTones) {
    EXPECT_EQ(S_OK, zelvio.ClearItems(record));
    EXPECT_TRUE(record->Clips().empty() && record->Crops().empty() && record->Watermarks().empty() &&
                record->m_items.empty() && record->m_slides.empty());
    EXPECT_EQ(1u, record->Subtitles().size());
    EXPECT_EQ(1u, record->RingTones().size());
    EXPECT_EQ(E_INVALIDARG, zelvio.ClearItems(nullptr));
}

TEST_F(RecordOperations, KeepOnlySegmentFoundAndNotFound) {
    EXPECT_EQ(S_OK, zelvio.KeepOnlySegment(10002, record));
    ASSERT_EQ(2u, record->Clips().size());
    ASSERT_EQ(1u, record->Clips()[0].m_segments.size());
    EXPECT_EQ(10002, record->Clips()[0].m_segments[0].m_nId);
    EXPECT_EQ(1u, record->Clips()[1].m_segments.size());
    EXPECT_TRUE(record->Crops().empty() && record->Watermarks().empty() && record->Subtitles().empty());
    EXPECT_EQ(1u, record->m_items.size());

    SEditingInfo* other = FilledRecord();
    EXPECT_EQ(S_OK, zelvio.KeepOnlySegment(4242, other));
    EXPECT_TRUE(other->Clips().empty());
    EXPECT_EQ(2u, other->Crops().size());
    EXPECT_EQ(1u, other->Subtitles().size());
    other->Release();
    EXPECT_EQ(E_POINTER, zelvio.KeepOnlySegment(1, nullptr));
}

TEST_F(RecordOperations, AddWatermarkForFilesAndDiscTitles) {
    record->Watermarks().clear();
    EXPECT_EQ(S_OK, zelvio.AddWatermark(record, L"c.avi", L"(c) me", 0, L"ignored"));
    EXPECT_EQ(S_OK, zelvio.AddWatermark(record, L"D:\\", L"disc", 3, L"D:\\VIDEO_TS"));
    ASSERT_EQ(2u, record->Watermarks().size());
    const SWatermarkEntry& file = record->Watermarks()[0];
    EXPECT_EQ(0, file.m_nId);
    EXPECT_EQ(CString(L"(c) me"), file.m_strText);
    EXPECT_EQ(1, file.m_nVertPos);
    EXPECT_EQ(-300, file.m_nX);
    EXPECT_EQ(CString(L"c.avi"), file.m_strFile);
    EXPECT_EQ(0, file.m_nTitle);
    EXPECT_EQ(3, record->Watermarks()[1].m_nTitle);
    EXPECT_EQ(CString(L"D:\\VIDEO_TS"), record->Watermarks()[1].m_strFile);
    EXPECT_EQ(E_POINTER, zelvio.AddWatermark(nullptr, L"c.avi", L"x", 0, L""));
}

TEST_F(RecordOperations, DialogOperationsWaitForTheirDialogs) {
    // Without views nothing built the clip or effects dialog; the merge dialog has
    // no maker, and the ring-tone maker no application window to be made under.
    EXPECT_EQ(E_POINTER, zelvio.EditFileClips(L"a.avi", record));
    EXPECT_EQ(E_POINTER, zelvio.EditTitleClips(L"D:\\", 1, 0, record));
    EXPECT_EQ(E_POINTER, zelvio.EditFileEffects(L"a.avi", record, 1));
    EXPECT_EQ(E_NOTIMPL, zelvio.ShowMergeDialog(nullptr, 0, record));
    EXPECT_EQ(E_INVALIDARG, zelvio.MakeRingtone(nullptr, nullptr, record));
}

}  // namespace
