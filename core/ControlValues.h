// Values the module's controls hold in the command table: percents of a media
// length, the progress slider's packed value that carries a clip's range beside
// the playback position, and times as the texts show them. Pure functions, any
// thread.
#pragma once

#include "framework/String.h"

// trunc(seconds * 100 / duration), 0 when the duration is 0 or below or either
// value is not a number, and held to 0..100.
int PercentOf(double seconds, double duration);

// ((begin * 256) + end) * 65536 + position, each percent first held to 0..100 so
// that no part spills into its neighbour.
int PackProgressValue(int beginPercent, int endPercent, int positionPercent);

// "%02d:%02d:%02d" of whole seconds (division toward zero).
CString FormatSeconds(int seconds);
