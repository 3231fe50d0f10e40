// The ring-tone maker's small rules, free of windows so that they can be tested
// alone: times and sizes as the rows show them, a row's title from its file, the
// title as a file name and the stem of a row's files, the paths the file dialog
// hands over, a row's status after its conversion, the preview's volume steps
// and the conversion job of a row. Pure functions (the stem asks its caller
// which files are taken); any thread.
#pragma once

#include <functional>
#include <vector>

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
// and blanks, so that no path or drive can appear; a name that Windows would
// take for a device gets a "_" in front; never empty.
CString SafeFileName(const CString& title);
// Whether Windows takes a file name for a device: CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM and LPT with a digit (0-9 or a superscript 1-3), in any letter
// case, alone or before a dot, blanks before the dot included.
bool IsDeviceName(const CString& name);
// name for number 1, "name (n)" for a later number n.
CString NumberedName(const CString& name, int number);
// The stem of a file folder (with its trailing backslash) + stem + extension:
// name itself, or numbered " (2)", " (3)" ... while the stem is one of taken
// (letter case ignored) or while isTaken answers true for that file. Empty
// when the path would not fit in MAX_PATH.
CString ChooseFileStem(const CString& folder, const CString& name, const wchar_t* extension,
                       const std::vector<CString>& taken, const std::function<bool(const CString& path)>& isTaken);
// A doubled backslash (as a file dialog gives one at a drive's root) reduced to
// one; a leading "\\" of a network path stays.
CString ReduceDoubledBackslashes(const CString& path);
// What a row's "Status" says of its conversion: "Task Failed"; "Task
// Successful", followed by ": " and the name the tone got on the device when
// the host named one that is not the title's own ".m4r" (a taken name numbered,
// a title made a file name).
CString ResultStatus(bool done, const CString& title, const CString& toneName);
// Preview volume change per position report for a fade of that many seconds.
int VolumeStep(int fadeSeconds);
// The conversion job of a segment: length at most kMaxSeconds, and both fades 0
// when together they are longer than the segment.
SRingToneEntry BuildJob(const CString& source, int start, int end, int fadeIn, int fadeOut);

}  // namespace ringtone
