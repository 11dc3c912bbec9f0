/*
 * Collects the level's non-wall level objects as pieces, each with its model's triangles and
 * bounds, and answers questions against them: how far a point is from the nearest piece and which
 * piece holds it, whether a box overlaps a solid part, and whether a placed vehicle stands clear.
 * All of it reads the global `world`. PutVehicle re-lists the vehicle in the grid, so the
 * GetNearbyEntities call in StandsFree finds its neighbours at the new spot.
 */
#include "tests/gl/RoomPieces.h"

#include <algorithm>
#include <cmath>

#include "physics/Physics.h"
#include "render/MeshTree.h"
#include "tests/gl/LevelFrame.h"
#include "world/EntityKind.h"
#include "world/GameEntity.h"
#include "world/World.h"

namespace gltest {

std::vector<RoomPiece> PiecesOfTheRoom() {
    std::vector<RoomPiece> pieces;
    for (const GameEntity* e : world.updateList) {
        if (e->GetKind() != EntityKind::LevelObject || e->IsNamed(EntityName::Walls)) continue;
        const MeshTree* model = e->GetModel();
        ModelTriangles triangles(*model);
        // Models with no triangles give no piece.
        if (triangles.Empty()) continue;
        RoomPiece piece{e->GetName(), model, std::move(triangles), {}};
        for (int a = 0; a < 3; ++a) {
            piece.whole.low[a] = static_cast<float>(piece.triangles.Low()[a]);
            piece.whole.high[a] = static_cast<float>(piece.triangles.High()[a]);
        }
        // Cuts at the last '.', so "bed.ms3d" gives "bed"; a name without a dot is kept whole,
        // because rfind returns npos. The x and z centres are then truncated toward zero, so low
        // 60 and high 81 give 70.
        const std::string file = piece.name.substr(0, piece.name.rfind('.'));
        piece.name =
            file + "@" +
            std::to_string(static_cast<int>((piece.whole.low[0] + piece.whole.high[0]) / 2)) + "," +
            std::to_string(static_cast<int>((piece.whole.low[2] + piece.whole.high[2]) / 2));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

AmongPieces Measure(const std::vector<RoomPiece>& pieces, const Point& p) {
    AmongPieces among;
    for (const RoomPiece& piece : pieces) {
        // The best distance so far is passed along with the point.
        const double d = piece.triangles.DistanceTo(p, among.distance);
        if (d < among.distance) {
            among.distance = d;
            among.nearest = piece.name;
        }
        // Only the first piece found to hold the point is named.
        if (among.insideOf.empty() && piece.triangles.Inside(p)) among.insideOf = piece.name;
    }
    return among;
}

bool MeetsAPiece(const std::vector<RoomPiece>& pieces, const UprightBox& box) {
    for (const RoomPiece& piece : pieces)
        for (const ModelTriangles::Solid& part : piece.triangles.Solids()) {
            bool overlap = true;
            for (int a = 0; a < 3 && overlap; ++a)
                overlap = box.low[a] < part.high[a] && part.low[a] < box.high[a];
            if (overlap) return true;
        }
    return false;
}

float RoomSize(int axis) {
    return kCellSize * static_cast<float>(axis == 0 ? world.GetGridSizeX() : world.GetGridSizeZ());
}

UprightBox BoxOfEntity(const GameEntity& entity) {
    const MeshTree& model = *entity.GetModel();
    return BoxAround(model.boundsMin, model.boundsMax, model.matrix->m);
}

void PutVehicle(GameEntity& vehicle, float x, float z, float turn) {
    float m[16];
    levelframe::UprightAt(x, 0.0f, z, turn, m);
    // Taken out before the move and added back after it, so the grid lists the vehicle where it
    // now stands.
    world.RemoveFromGrid(&vehicle);
    vehicle.GetModel()->SetMatrix(m);
    world.AddToGrid(&vehicle);
}

bool StandsFree(GameEntity& vehicle, const std::vector<RoomPiece>& pieces) {
    const float* m = vehicle.GetModel()->matrix->m;
    const float r = vehicle.GetModel()->radius;
    for (const int axis : {0, 2})
        if (m[12 + axis] < r || m[12 + axis] > RoomSize(axis) - r) return false;
    for (GameEntity* other : world.GetNearbyEntities(&vehicle)) {
        int box = -1;
        if (other != &vehicle && Physics::ClassifyHit(&vehicle, other, box) != Physics::Hit::None)
            return false;
    }
    return !MeetsAPiece(pieces, BoxOfEntity(vehicle));
}

std::vector<std::pair<int, int>> SearchOffsets(int steps) {
    std::vector<std::pair<int, int>> all;
    for (int i = -steps; i <= steps; ++i)
        for (int j = -steps; j <= steps; ++j)
            if (i * i + j * j <= steps * steps) all.push_back({i, j});
    // Being stable, the sort keeps ties in the i-then-j order they were made in: (0,0), then
    // (-1,0), (0,-1), (0,1), (1,0).
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    return all;
}

}  // namespace gltest
