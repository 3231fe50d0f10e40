// The ring-tone maker's small rules, free of windows so that they can be tested
// alone: times and sizes as the rows show them, a row's title from its file, the
// title as a file name, the paths the file dialog hands over, the preview's
// volume steps and the conversion job of a row. Pure functions; any thread.
#pragma once

#include "core/EditingRecords.h"
#include "framework/String.h"

namespace ringtone {

// The longest ring tone, seconds.
constexpr int kMaxSeconds = 35;

// "%.2d:%.2d:%.2d" of whole seconds.
CString FormatTime(int seconds);
// The size estimate of a segment: 32 KB a second.
double SizeEstimateKB(int seconds);
// "%.2f KB".
CString FormatSize(double kilobytes);
// The file-name part of path before its last "."; a name without "." whole.
CString TitleFromPath(const CString& path);
// The title as one file name inside a folder: characters Windows forbids in names
// (and control characters) become "_", as do ".." and leading and trailing dots
// and blanks, so that no path or drive can appear; device names get a "_" in
// front; never empty.
CString SafeFileName(const CString& title);
// A doubled backslash (as a file dialog gives one at a drive's root) reduced to
// one; a leading "\\" of a network path stays.
CString ReduceDoubledBackslashes(const CString& path);
// Preview volume change per position report for a fade of that many seconds.
int VolumeStep(int fadeSeconds);
// The conversion job of a segment: length at most kMaxSeconds, and both fades 0
// when together they are longer than the segment.
SRingToneEntry BuildJob(const CString& source, int start, int end, int fadeIn, int fadeOut);

}  // namespace ringtone
