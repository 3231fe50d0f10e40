// Whole-file reading and writing for the host's small data files: bytes, and
// UTF-8 text. No state; any thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/String.h"

// The file's bytes; false (with the system's error code in *error when asked)
// when it cannot be opened or read.
bool ReadFileBytes(const CString& path, std::string& bytes, DWORD* error = nullptr);

// Replaces the file with bytes, written through a temporary file beside it that
// is then moved in place: the old file stays as it was when the new one cannot
// be written. False (with the system's error code) on failure.
bool ReplaceFileBytes(const CString& path, const std::string& bytes, DWORD* error = nullptr);

// The file's lines without their line ends (CR LF or LF); empty when the file
// cannot be read. A leading UTF-8 byte-order mark is skipped.
std::vector<CString> ReadUtf8Lines(const CString& path);

// Replaces the file with text in UTF-8 (as ReplaceFileBytes).
bool WriteUtf8File(const CString& path, const CString& text);
