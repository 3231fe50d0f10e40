// The editing records: their defaults, look-ups, copies and release.
#include <gtest/gtest.h>

#include "core/EditingRecords.h"
#include "tests/support/RecordSamples.h"

namespace {

using record_test::FilledRecord;

// Counts destructions, to see that Release through any part frees the whole record once.
int g_destroyed = 0;
// The override compiles only while the base's destructor is virtual, and that is what lets a
// delete made inside the record reach this count.
struct SCountedEditingInfo : public SEditingInfo {
    ~SCountedEditingInfo() override { ++g_destroyed; }
};

TEST(EditingRecords, DefaultsAreAsDocumented) {
    SWatermarkEntry watermark;
    EXPECT_EQ(0, watermark.m_nId);
    EXPECT_EQ(0, watermark.m_nHorzPos + watermark.m_nVertPos + watermark.m_nX + watermark.m_nTitle);
    SMovieInfo movie;
    EXPECT_TRUE(movie.m_bHasVideo);
    EXPECT_FALSE(movie.m_bRandom);
    EXPECT_EQ(0, movie.m_nPhotoTime + movie.m_nTransitionTime);
    SClipEntry clip(7);
    EXPECT_EQ(7, clip.m_nId);
    EXPECT_EQ(0, clip.m_nTitle);
    EXPECT_TRUE(clip.m_segments.empty());
}

TEST(EditingRecords, MergeItemsAreFoundReplacedAndSlidesAdded) {
    SEditingInfo* record = FilledRecord();
    // Comparing addresses shows that the look-up hands out the record's own element, not a copy.
    // Such a pointer lasts only until m_items next moves its elements.
    EXPECT_EQ(&record->m_items[0], record->FindItem(500));
    EXPECT_EQ(nullptr, record->FindItem(600));  // only a slide item holds it

    SMovieInfo movie;
    movie.m_strMusic = L"music.mp3";
    // An unknown id is refused, not appended, and item 500 keeps its two files.
    EXPECT_FALSE(record->SetItem(999, {L"z.avi"}, movie));
    EXPECT_EQ(2u, record->m_items[0].m_files.size());
    EXPECT_TRUE(record->SetItem(500, {L"z.avi"}, movie));
    EXPECT_EQ(std::vector<CString>{L"z.avi"}, record->m_items[0].m_files);
    EXPECT_EQ(CString(L"music.mp3"), record->m_items[0].m_movie.m_strMusic);
    // The item is replaced as a whole: movie carries no title, so the old one is gone instead of
    // being merged in.
    EXPECT_TRUE(record->m_items[0].m_movie.m_strTitle.IsEmpty());
    // Replacing an item with its own lists leaves them intact.
    EXPECT_TRUE(record->SetItem(500, record->m_items[0].m_files, record->m_items[0].m_movie));
    EXPECT_EQ(std::vector<CString>{L"z.avi"}, record->m_items[0].m_files);

    // The sample starts with one slide, so two more make three. Both new ones get id 1, so a
    // slide's id does not tell it from its neighbours; its place in m_slides does.
    record->AddSlide(L"first", {0, 150});
    record->AddSlide(L"second", {3});
    ASSERT_EQ(3u, record->m_slides.size());
    EXPECT_EQ(1, record->m_slides[1].m_nId);
    EXPECT_EQ(1, record->m_slides[2].m_nId);
    EXPECT_EQ((std::vector<int>{0, 150}), record->m_slides[1].m_values);
    record->Release();
}

TEST(EditingRecords, ClonesAreDeepAndIndependent) {
    SEditingInfo* record = FilledRecord();
    // Both copy methods have the same signature, so one loop of member pointers holds them to the
    // same checks.
    for (SEditingInfo* (SEditingInfo::*copy)() const : {&SEditingInfo::Clone, &SEditingInfo::Duplicate}) {
        SEditingInfo* clone = (record->*copy)();
        ASSERT_NE(nullptr, clone);
        EXPECT_EQ(3, clone->m_bFlag);
        ASSERT_EQ(2u, clone->Clips().size());
        EXPECT_EQ(2u, clone->Clips()[0].m_segments.size());
        EXPECT_EQ(2u, clone->Crops().size());
        EXPECT_EQ(CString(L"b.avi"), clone->Watermarks()[1].m_strFile);
        EXPECT_EQ(1u, clone->Subtitles().size());
        EXPECT_EQ((std::vector<int>{1, 2}), clone->m_items[0].m_movie.m_effects);
        EXPECT_EQ(1u, clone->m_slides.size());
        EXPECT_EQ(CString(L"song.mp3"), clone->RingTones()[0].m_strSource);

        // The clone is changed and freed before the source is looked at again. Lists shared
        // between the two would show here as 0 segments, 3 files and 0 watermarks instead of 2
        // each.
        clone->Clips()[0].m_segments.clear();
        clone->m_items[0].m_files.push_back(L"extra.avi");
        clone->Watermarks().clear();
        clone->Release();
        EXPECT_EQ(2u, record->Clips()[0].m_segments.size());
        EXPECT_EQ(2u, record->m_items[0].m_files.size());
        EXPECT_EQ(2u, record->Watermarks().size());
    }
    record->Release();
}

TEST(EditingRecords, ExtractMergeItemCopiesOnlyThatItem) {
    SEditingInfo* record = FilledRecord();
    // An id without a merge item gives NULL, not an empty record, so there is nothing to release.
    EXPECT_EQ(nullptr, record->ExtractMergeItem(600));
    SEditingInfo* extracted = record->ExtractMergeItem(500);
    ASSERT_NE(nullptr, extracted);
    ASSERT_EQ(1u, extracted->m_items.size());
    EXPECT_EQ(500, extracted->m_items[0].m_nId);
    EXPECT_TRUE(extracted->Clips().empty() && extracted->Crops().empty() && extracted->Watermarks().empty() &&
                extracted->Subtitles().empty() && extracted->m_slides.empty() && extracted->RingTones().empty());
    // The extract is a record of its own, and the caller releases it apart from its source.
    extracted->Release();
    record->Release();
}

// A cast to a base can yield an address other than the record's start, yet Release called there
// must still destroy the complete object.
TEST(EditingRecords, ReleaseThroughAnyPartFreesTheWholeRecordOnce) {
    using ReleasePart = void (*)(SEditingInfo*);
    const ReleasePart parts[] = {
        [](SEditingInfo* r) { static_cast<SClipInfo*>(r)->Release(); },
        [](SEditingInfo* r) { static_cast<SCropInfo*>(r)->Release(); },
        [](SEditingInfo* r) { static_cast<SWatermarkInfo*>(r)->Release(); },
        [](SEditingInfo* r) { static_cast<SSubtitleInfo*>(r)->Release(); },
        [](SEditingInfo* r) { static_cast<SEffectsInfo*>(r)->Release(); },
        [](SEditingInfo* r) { static_cast<SMergeInfo*>(r)->Release(); },
        [](SEditingInfo* r) { static_cast<SRingToneInfo*>(r)->Release(); },
    };
    for (ReleasePart release : parts) {
        // Reset for each part, so that 0 afterwards means the record was not destroyed and 2 that
        // it was destroyed twice.
        g_destroyed = 0;
        release(new SCountedEditingInfo());
        EXPECT_EQ(1, g_destroyed);
    }
    // NULL is accepted. The type is spelled out because a template cannot deduce it from nullptr.
    ReleaseRecord<SEditingInfo>(nullptr);
}

}  // namespace
