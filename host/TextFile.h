// Whole-file UTF-8 text reading and writing for the host's small data files.
// No state; any thread.
#pragma once

#include <vector>

#include "framework/String.h"

// The file's lines without their line ends (CR LF or LF); empty when the file
// cannot be read. A leading UTF-8 byte-order mark is skipped.
std::vector<CString> ReadUtf8Lines(const CString& path);

// Replaces the file with text in UTF-8 (written through a temporary file beside it).
bool WriteUtf8File(const CString& path, const CString& text);
