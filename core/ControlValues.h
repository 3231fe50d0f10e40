// Values the module's controls hold in the command table: a ticked button's
// value, the room of an entry's text, percents of a media length, the progress
// slider's packed value that carries a clip's range beside the playback
// position, times as the texts show them, and texts counted in characters.
// Constants and pure functions, any thread.
#pragma once

#include "framework/String.h"

// Value of a ticked check-style button, and of a play button while playing.
constexpr int CMD_STATE_CHECKED = 4;

// Characters of a command entry's text, terminator included.
constexpr int kCommandTextChars = 260;

// trunc(seconds * 100 / duration), 0 when the duration is 0 or below or either
// value is not a number, and held to 0..100.
int PercentOf(double seconds, double duration);

// ((begin * 256) + end) * 65536 + position, each percent first held to 0..100 so
// that no part spills into its neighbour.
int PackProgressValue(int beginPercent, int endPercent, int positionPercent);

// "%02d:%02d:%02d" of whole seconds (division toward zero).
CString FormatSeconds(int seconds);

// The characters of a text, a character of two UTF-16 units (a surrogate pair)
// counted once; and the text's first count characters, which never end in half
// of such a pair.
int CharacterCount(const CString& text);
CString LeftCharacters(const CString& text, int count);
