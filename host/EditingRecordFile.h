// The editing record as a file: the host keeps a record between sessions as JSON
// text in UTF-8 and hands it back to the module's dialogs (ZelvioHost --record,
// --save-record; the format is in the README's "Editing record files").
//
// Every field of every entry and item is written, in the record's order, and
// read back exactly: texts whole (line breaks, quotes, tabs, any character;
// UTF-16 inside, UTF-8 in the file), numbers as stored, negative and out-of-range
// ones included. A text holding a lone surrogate (half of a UTF-16 pair without
// its other half), which no JSON string can carry, is written as an array of its
// UTF-16 code units and read back as the same units. Fields a file leaves out
// keep the values a new entry has; a field, list or kind of entry the format does
// not know, or a value of the wrong type, refuses the whole file.
//
// No state; any thread. Nothing here throws.
#pragma once

#include <string>

#include "core/EditingRecords.h"
#include "framework/String.h"

// The record as the file holds it (UTF-8, lines ending in LF, a final LF). The
// same record gives the same bytes.
std::string EditingRecordToJson(const SEditingInfo& record);

// Fills record (which should be empty) from a file's text; false with one line
// that says what is wrong and where ("clips[0].segments[1].begin: ...") when the
// text is not JSON or not an editing record. record is then left as it was.
bool EditingRecordFromJson(const std::string& text, SEditingInfo& record, CString& error);

// The same for a file: false with one line naming what is wrong (no such file,
// not readable, not written) but not the file itself, which the caller names.
bool LoadEditingRecord(const CString& path, SEditingInfo& record, CString& error);
// Writes through a temporary file beside path, which then replaces it; the old
// file stays as it was when the new one cannot be written.
bool SaveEditingRecord(const CString& path, const SEditingInfo& record, CString& error);
