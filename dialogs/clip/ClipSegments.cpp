/*
 * Finds, adds, trims and removes the segments of a clip record in place. Length 0 marks a segment
 * as open: AddClipSegment makes it so, SetClipEndAt or MoveClipEnd closes it, and
 * CompleteOpenSegments or DropRunSegments deals with those left over. Ids only rise, so the
 * MaxSegmentId taken before a run separates older segments from the run's own.
 */
#include "dialogs/clip/ClipSegments.h"

#include "framework/Path.h"

int g_nextClipId = 10000;
UINT g_clipThumbCounter = 0;

SClipEntry* FindClipEntry(SClipInfo& clips, int title, const CString& file) {
    for (SClipEntry& entry : clips.m_entries) {
        // With a title of 0 or less the stored title is not compared, so the first entry with the
        // file matches whatever its title.
        if (title > 0 && entry.m_nTitle != title) continue;
        if (entry.m_strFile == file) return &entry;
    }
    return nullptr;
}

int MaxSegmentId(const SClipEntry* entry) {
    int max = -1;
    if (!entry) return max;
    for (const SClipSegment& segment : entry->m_segments) {
        if (segment.m_nId > max) max = segment.m_nId;
    }
    return max;
}

int SegmentIndexOf(const SClipEntry* entry, int id) {
    if (!entry) return -1;
    for (size_t i = 0; i < entry->m_segments.size(); ++i) {
        if (entry->m_segments[i].m_nId == id) return static_cast<int>(i);
    }
    return -1;
}

int AddClipSegment(SClipInfo& clips, SClipEntry*& entry, int title, const CString& file, UINT32 begin) {
    if (!entry) {
        SClipEntry added;
        added.m_nId = g_nextClipId++;
        added.m_nTitle = title;
        added.m_strFile = file;
        clips.m_entries.push_back(added);
        // Points the caller at the stored copy, so its next call adds to this entry instead of
        // making another.
        entry = &clips.m_entries.back();
    }
    SClipSegment segment;
    segment.m_nId = g_nextClipId++;
    segment.m_nBegin = begin;
    entry->m_segments.push_back(segment);
    return static_cast<int>(entry->m_segments.size()) - 1;
}

bool MoveClipBegin(SClipSegment& segment, UINT32 begin) {
    if (segment.m_nLength == 0) {
        segment.m_nBegin = begin;
        return true;
    }
    // Summed in 64 bits so that it cannot wrap. Begin 10 with length 5 ends at 15: a new begin of
    // 12 leaves length 3, and 15 is refused.
    const UINT64 end = static_cast<UINT64>(segment.m_nBegin) + segment.m_nLength;
    if (begin >= end) return false;
    segment.m_nLength = static_cast<UINT32>(end - begin);
    segment.m_nBegin = begin;
    return true;
}

bool SetClipEndAt(SClipSegment& segment, UINT32 position) {
    if (position <= segment.m_nBegin) return false;
    // The second at position is included: begin 10 and position 14 give length 5, where
    // MoveClipEnd with 14 gives 4.
    segment.m_nLength = position - segment.m_nBegin + 1;
    return true;
}

bool MoveClipEnd(SClipSegment& segment, UINT32 end) {
    if (end <= segment.m_nBegin) return false;
    segment.m_nLength = end - segment.m_nBegin;
    return true;
}

void CompleteOpenSegments(SClipEntry& entry, double duration) {
    for (auto it = entry.m_segments.rbegin(); it != entry.m_segments.rend(); ++it) {
        if (it->m_nLength != 0) continue;
        const double rest = duration - it->m_nBegin;
        // A rest below one second would be cut to 0, which still means open. Duration 90.7 and
        // begin 30 give 60.
        if (duration > 0.0 && rest >= 1.0) it->m_nLength = static_cast<UINT32>(rest);
    }
}

void DropRunSegments(SClipEntry& entry, int maxIdAtOpen) {
    // Runs backwards so that an erase shifts only segments already checked.
    for (size_t i = entry.m_segments.size(); i-- > 0;) {
        const SClipSegment& segment = entry.m_segments[i];
        if (segment.m_nId > maxIdAtOpen || segment.m_nLength == 0)
            entry.m_segments.erase(entry.m_segments.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

CString NextClipThumbnailPath() {
    const CString folder = TemporaryFolder();
    if (folder.IsEmpty()) return folder;
    for (int tries = 0; tries < 1000; ++tries) {
        CString path = folder;
        // The counter advances on each try, so a taken name is followed by another number even
        // within one tick.
        path.AppendFormat(L"clip_%u.jpg", GetTickCount() + g_clipThumbCounter++);
        if (IsFreeFileName(path)) return path;
    }
    return CString();
}
