// The editing records: one SEditingInfo describes an editing job (clip segments,
// crop, text watermark and subtitle per file, movies to merge or build from
// photos, ringtone jobs). Only the module creates records; the host keeps them by
// pointer, hands them (or their base parts) back to the editing operations, and
// frees them with Release, which deletes the whole record through any part.
//
// Plain data: lists hold their entries by value and copies are deep. Records are
// used on the user-interface thread, except the ringtone list, which the
// ringtone worker fills while nothing else uses it.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

// The id of the next merge or slide item made through IZelvio: process-wide,
// from 1, never reset. User-interface thread only.
extern int g_nextItemId;

struct SClipSegment {
    int m_nId = 0;
    UINT32 m_nBegin = 0;   // whole seconds from the start of the media
    UINT32 m_nLength = 0;  // whole seconds; 0 while the segment is open
    CString m_strThumbnail;
};

struct SClipEntry {
    SClipEntry() = default;
    explicit SClipEntry(int id) : m_nId(id) {}
    int m_nId = 0;
    int m_nTitle = 0;  // disc title; -1 for a file
    int m_nReserved = 0;
    CString m_strFile;  // media path, or the disc device path
    std::vector<SClipSegment> m_segments;
};

// One file's crop. Its six numbers are in the source picture's pixels (the
// decoded picture the host cuts), whatever size the player shows it at: left +
// width + right margin is the source width, and the same down.
struct SCropEntry {
    int m_nId = 0;
    CString m_strFile;
    int m_nTitle = 0;
    int m_nLeft = 0;    // origin of the kept area
    int m_nTop = 0;
    int m_nRight = 0;   // margins to the right and bottom edges
    int m_nBottom = 0;
    int m_nWidth = 0;   // size of the kept area
    int m_nHeight = 0;
};

struct SWatermarkEntry {
    SWatermarkEntry() = default;
    explicit SWatermarkEntry(int id) : m_nId(id) {}
    int m_nId = 0;
    CString m_strFile;
    int m_nTitle = 0;
    CString m_strText;
    CString m_strReserved;  // never written by the module
    int m_nHorzPos = 0;     // top-left corner of the text box, percent of width and height
    int m_nVertPos = 0;
    int m_nX = 0;           // derived horizontal text position; -300 until derived
};

struct SSubtitleEntry {
    int m_nId = 0;
    CString m_strFile;
    int m_nTitle = 0;
    CString m_strSubtitle;  // the ".srt" file
    int m_nVertPos = 0;     // percent of the picture's height
};

struct SRingToneEntry {
    int m_nReserved = 0;
    int m_nStart = 0;    // seconds
    int m_nLength = 0;   // seconds, at most 35
    int m_nFadeIn = 0;   // seconds
    int m_nFadeOut = 0;  // seconds
    CString m_strSource;
};

struct SMovieInfo {
    bool m_bHasVideo = true;
    CString m_strTitle;
    CString m_strCredits;
    CString m_strReserved;  // never written by the module
    CString m_strMusic;     // background music path
    bool m_bRandom = false;  // random transitions
    std::vector<int> m_effects;  // chosen transition effect ids
    int m_nPhotoTime = 0;        // milliseconds each photo shows
    int m_nTransitionTime = 0;   // milliseconds per transition
};

struct SMergeItem {
    SMergeItem() = default;
    explicit SMergeItem(int id) : m_nId(id) {}
    std::vector<CString> m_files;  // in play order
    SMovieInfo m_movie;
    int m_nId = 0;
};

struct SSlideItem {
    SSlideItem() = default;
    explicit SSlideItem(int id) : m_nId(id) {}
    std::vector<int> m_values;
    SMovieInfo m_movie;
    int m_nId = 0;
    CString m_strName;
};

// Every record: slot 0 the virtual destructor, slot 1 Release (deletes the whole
// object, whichever part it is called on).
struct SCropInfo {
    virtual ~SCropInfo() = default;
    virtual void Release() { delete this; }
    std::vector<SCropEntry> m_entries;
};

struct SWatermarkInfo {
    virtual ~SWatermarkInfo() = default;
    virtual void Release() { delete this; }
    std::vector<SWatermarkEntry> m_entries;
};

struct SSubtitleInfo {
    virtual ~SSubtitleInfo() = default;
    virtual void Release() { delete this; }
    std::vector<SSubtitleEntry> m_entries;
};

struct SRingToneInfo {
    virtual ~SRingToneInfo() = default;
    virtual void Release() { delete this; }
    std::vector<SRingToneEntry> m_entries;
};

struct SClipInfo {
    virtual ~SClipInfo() = default;
    virtual void Release() { delete this; }
    BYTE m_bFlag = 0;  // copied with the record, never interpreted by the module
    std::vector<SClipEntry> m_entries;
};

struct SMergeInfo {
    virtual ~SMergeInfo() = default;
    virtual void Release() { delete this; }
    // The first merge item with the id (slide items are not searched); NULL when none.
    virtual SMergeItem* FindItem(int id);
    // Replaces the first merge item's files and movie settings; false when no item has the id.
    virtual bool SetItem(int id, const std::vector<CString>& files, const SMovieInfo& movie);
    // Appends a slide item with id 1 and a copy of the values (not range-checked).
    virtual void AddSlide(const CString& name, const std::vector<int>& values);

    std::vector<SMergeItem> m_items;
    std::vector<SSlideItem> m_slides;
};

struct SEffectsInfo : public SCropInfo, public SWatermarkInfo, public SSubtitleInfo {
    void Release() override { delete this; }
    // The parts' own lists, for clarity at the call sites.
    std::vector<SCropEntry>& Crops() { return SCropInfo::m_entries; }
    std::vector<SWatermarkEntry>& Watermarks() { return SWatermarkInfo::m_entries; }
    std::vector<SSubtitleEntry>& Subtitles() { return SSubtitleInfo::m_entries; }
};

struct SEditingInfo : public SClipInfo, public SEffectsInfo, public SMergeInfo, public SRingToneInfo {
    void Release() override { delete this; }
    // Complete deep copies; NULL when out of memory.
    virtual SEditingInfo* Clone() const;
    virtual SEditingInfo* Duplicate() const;
    // A new record holding only a copy of the first merge item with the id; NULL when
    // none or out of memory.
    virtual SEditingInfo* ExtractMergeItem(int id) const;

    std::vector<SClipEntry>& Clips() { return SClipInfo::m_entries; }
    std::vector<SRingToneEntry>& RingTones() { return SRingToneInfo::m_entries; }
};

// Release that accepts NULL (the host may free a record it never got).
template <class Record>
void ReleaseRecord(Record* record) {
    if (record) record->Release();
}
