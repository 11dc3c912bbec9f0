#pragma once
// Where a picture test may put a vehicle: asked of the game's own collision, as a move would.
#include "physics/Physics.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace gltest {

// The first entity of the level that the game's collision pass finds `vehicle` touching where
// it stands (the walls, a piece of furniture, another vehicle), leaving out `leftOut`; null
// where it may stand.
inline const GameEntity* TouchedBy(const Vehicle* vehicle, const GameEntity* leftOut) {
    for (const GameEntity* other : world.updateList) {
        if (other == vehicle || other == leftOut) continue;
        int box = -1;
        if (Physics::ClassifyHit(vehicle, other, box) != Physics::Hit::None) return other;
    }
    return nullptr;
}

}  // namespace gltest
