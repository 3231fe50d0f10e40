/*
 * Fills the table that pairs transition ids with their names, during static initialisation.
 */
#include "media/TransitionEffects.h"

namespace {

STransitionEffect Entry(int id, const char* name) {
    STransitionEffect effect;
    effect.id = id;
    effect.name = CStringFromCodePage(name, CP_ACP);
    return effect;
}

}  // namespace

// A new effect needs an enum value, a row here, a higher count and a case in RunEffect. A count
// above the number of rows would leave extra rows with id 0 and no name.
const STransitionEffect g_transitionEffects[g_transitionEffectCount] = {
    Entry(EFFECT_IN_CIRCLE, "EFFECT_IN_CIRCLE"),
    Entry(EFFECT_OUT_CIRCLE, "EFFECT_OUT_CIRCLE"),
    Entry(EFFECT_MASCO, "EFFECT_MASCO"),
    Entry(EFFECT_MOVE_LEFT, "EFFECT_MOVE_LEFT"),
    Entry(EFFECT_MOVE_RIGHT, "EFFECT_MOVE_RIGHT"),
    Entry(EFFECT_MOVE_UP, "EFFECT_MOVE_UP"),
    Entry(EFFECT_MOVE_DOWN, "EFFECT_MOVE_DOWN"),
    Entry(EFFECT_SHUTTER_VERT, "EFFECT_SHUTTER_VERT"),
    Entry(EFFECT_SHUTTER_HORI, "EFFECT_SHUTTER_HORI"),
    Entry(EFFECT_FADE_IN_OUT, "EFFECT_FADE_IN_OUT"),
    Entry(EFFECT_DEASIL, "EFFECT_DEASIL"),
    Entry(EFFECT_ANTI_CLOCK_WISE, "EFFECT_ANTI_CLOCK_WISE"),
};
