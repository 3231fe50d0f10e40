// The video's fit into a player area, which the clip and effects dialogs share.
// A pure function on plain values, usable on any thread.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"

// The video of width x height fitted into area keeping its shape: the full
// height centred across, or the full width centred down. A zero side gives the
// area itself.
CRect FitVideoRect(const RECT& area, int width, int height);
