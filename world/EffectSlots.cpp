/*
 * Replaces a slot's owned effect, ignoring slot numbers outside the five slots.
 */
#include "world/EffectSlots.h"

#include <utility>

void EffectSlots::Set(int slot, std::unique_ptr<Effect> effect) {
    if (Valid(slot)) effects[slot] = std::move(effect);
}
