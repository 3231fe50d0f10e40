// The clip dialog's edits of the clip record as plain functions over the
// records: the entry of the file being played, new segments, a segment's begin
// and end from the playback position, and what OK and Cancel leave. Ids come
// from one process-wide counter so that entries and segments never share one.
//
// Records and counters are used on the user-interface thread only.
#pragma once

#include <windows.h>

#include "core/EditingRecords.h"

// The next id of a clip entry or segment; 10000 before the first.
extern int g_nextClipId;
// Part of every thumbnail's file name; 0 at start. Unsigned: the name's number
// is the tick count plus this counter, and wraps rather than overflows.
extern UINT g_clipThumbCounter;

// The first entry for a disc title (title > 0: title and file must match) or a
// file (the file alone); files compare exactly. NULL when none.
SClipEntry* FindClipEntry(SClipInfo& clips, int title, const CString& file);
// The largest segment id of the entry; -1 without an entry or segments.
int MaxSegmentId(const SClipEntry* entry);
// Index of the segment with the id in the entry, or -1.
int SegmentIndexOf(const SClipEntry* entry, int id);

// Appends a segment beginning at begin, open (length 0), with the next id; an
// entry for title and file is appended first when entry is NULL. Its index.
int AddClipSegment(SClipInfo& clips, SClipEntry*& entry, int title, const CString& file, UINT32 begin);

// Moves the begin and keeps the end where it was. A begin at or past the end
// of a segment that has a length would leave it no length: it is refused, and
// nothing changes. False when refused.
bool MoveClipBegin(SClipSegment& segment, UINT32 begin);
// The end at the second under position (which belongs to the clip): only a
// position after the begin counts. False when nothing changed.
bool SetClipEndAt(SClipSegment& segment, UINT32 position);

// The end (begin + length) where the end marker points: only an end after the
// begin counts. False when nothing changed.
bool MoveClipEnd(SClipSegment& segment, UINT32 end);

// OK: every open segment runs to the end of the media, duration seconds long.
// A segment whose rest is not known (no duration yet) or not positive stays
// open rather than take a length the media does not have.
void CompleteOpenSegments(SClipEntry& entry, double duration);
// Cancel and Close: the segments made in this run (id above maxIdAtOpen) and the
// open ones go; the entry stays.
void DropRunSegments(SClipEntry& entry, int maxIdAtOpen);

// "<temporary folder>\clip_<n>.jpg" for a new thumbnail, a name no file has:
// thumbnails stay after the dialog, and the tick count that numbers them starts
// again at each boot. Empty when the temporary folder cannot be read or no free
// name is found (a thumbnail that cannot be named is skipped).
CString NextClipThumbnailPath();
