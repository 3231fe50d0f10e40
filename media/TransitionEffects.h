// The twelve slideshow transitions: their ids and names, in the order the
// slideshow dialog lists them (row index == id). Built at start-up, read-only
// afterwards, so any thread may read them.
#pragma once

#include "framework/String.h"

enum ETransitionEffect {
    EFFECT_IN_CIRCLE = 0,
    EFFECT_OUT_CIRCLE,
    EFFECT_MASCO,
    EFFECT_MOVE_LEFT,
    EFFECT_MOVE_RIGHT,
    EFFECT_MOVE_UP,
    EFFECT_MOVE_DOWN,
    EFFECT_SHUTTER_VERT,
    EFFECT_SHUTTER_HORI,
    EFFECT_FADE_IN_OUT,
    EFFECT_DEASIL,
    EFFECT_ANTI_CLOCK_WISE,
};

struct STransitionEffect {
    int id = 0;
    CString name;  // e.g. "EFFECT_IN_CIRCLE", the key the dialog translates
};

constexpr int g_transitionEffectCount = 12;
extern const STransitionEffect g_transitionEffects[g_transitionEffectCount];
