// Sample editing records for the record and editing-operation tests: a record
// with something in every list, and the entries it is made of. Each call makes a
// new record, which the test releases.
#pragma once

#include <initializer_list>

#include "core/EditingRecords.h"

namespace record_test {

inline SClipEntry Clip(int id, std::initializer_list<int> segmentIds) {
    SClipEntry clip(id);
    clip.m_strFile.Format(L"C:\\clip%d.avi", id);
    for (int segmentId : segmentIds) {
        SClipSegment segment;
        segment.m_nId = segmentId;
        segment.m_nBegin = static_cast<UINT32>(segmentId);
        clip.m_segments.push_back(segment);
    }
    return clip;
}

template <class Entry>
inline Entry ForFile(const wchar_t* file, int id) {
    Entry entry;
    entry.m_nId = id;
    entry.m_strFile = file;
    return entry;
}

// A record with something in every list.
inline SEditingInfo* FilledRecord() {
    auto* record = new SEditingInfo();
    record->m_bFlag = 3;
    record->Clips() = {Clip(10000, {10001, 10002}), Clip(10003, {10004})};
    record->Crops() = {ForFile<SCropEntry>(L"a.avi", 20000), ForFile<SCropEntry>(L"a.avi", 20001)};
    record->Watermarks() = {ForFile<SWatermarkEntry>(L"a.avi", 20002), ForFile<SWatermarkEntry>(L"b.avi", 20003)};
    record->Subtitles() = {ForFile<SSubtitleEntry>(L"a.avi", 20004)};
    SMergeItem item(500);
    item.m_files = {L"x.avi", L"y.avi"};
    item.m_movie.m_strTitle = L"Title";
    item.m_movie.m_effects = {1, 2};
    record->m_items.push_back(item);
    SSlideItem slide(600);
    slide.m_values = {5};
    record->m_slides.push_back(slide);
    SRingToneEntry tone;
    tone.m_strSource = L"song.mp3";
    record->RingTones().push_back(tone);
    return record;
}

}  // namespace record_test
