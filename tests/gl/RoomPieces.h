#pragma once
// The furniture of the level started, each piece with its own triangles where it stands, and
// a vehicle put among it where the game's own collision lets it stand: for the camera's
// picture tests, which measure the eye against what the pieces are made of, not against the
// boxes the camera is shown.
#include <string>
#include <utility>
#include <vector>

#include "tests/gl/ModelTriangles.h"
#include "tests/gl/UprightBoxes.h"

class GameEntity;
class MeshTree;

namespace gltest {

struct RoomPiece {
    // Its model file and where it stands, so that two of one model have two names:
    // "bed@70,38".
    std::string name;
    const MeshTree* model = nullptr;
    ModelTriangles triangles;
    // Round all its triangles.
    UprightBox whole{};
};

// Every level object of the level started but the walls.
std::vector<RoomPiece> PiecesOfTheRoom();

// A point measured against every piece: the piece it stands inside (empty where none), and
// its distance to the nearest triangle of any piece.
struct AmongPieces {
    std::string insideOf;
    double distance = 1e30;
    std::string nearest;
};
AmongPieces Measure(const std::vector<RoomPiece>& pieces, const Point& p);

// Whether the upright `box` overlaps the box round some closed part of some piece.
bool MeetsAPiece(const std::vector<RoomPiece>& pieces, const UprightBox& box);

// The room's length along x (axis 0) or z (axis 2).
float RoomSize(int axis);

// The box round `entity`'s model where it stands.
UprightBox BoxOfEntity(const GameEntity& entity);

// Puts `vehicle` upright on the floor at (x, z), facing (sin turn, 0, cos turn), listed in
// the grid where it stands as the game's own moves list it.
void PutVehicle(GameEntity& vehicle, float x, float z, float turn);

// Whether `vehicle` may stand where it is: inside the walls by its collision radius (as every
// move keeps it), touching nothing near it by the game's own collision, and its box clear of
// every closed part of every piece (a vehicle does not stand inside a bed's frame, whatever
// the collision on the floor lets it do).
bool StandsFree(GameEntity& vehicle, const std::vector<RoomPiece>& pieces);

// The steps (i, j) from a wanted spot to the places round it as far as `steps` steps, nearest
// first.
std::vector<std::pair<int, int>> SearchOffsets(int steps);

}  // namespace gltest
