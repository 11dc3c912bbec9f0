/*
 * Splits a mesh into the sets of triangles joined by shared corners and returns one model-space
 * box per set. A union-find over the vertex list joins each triangle's three corners. A second
 * pass finds each triangle's set and widens that set's box, making the box the first time the set
 * appears.
 */
#include "render/MeshParts.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <numeric>

#include "render/MeshTree.h"

namespace {

// The sets of corners joined by triangles, each named by one of its corners.
class CornerSets {
public:
    explicit CornerSets(std::size_t corners) : parent(corners) {
        std::iota(parent.begin(), parent.end(), std::size_t{0});
    }
    // Path halving: each step points a corner at its grandparent, so later finds walk fewer links.
    std::size_t Find(std::size_t corner) {
        while (parent[corner] != corner) corner = parent[corner] = parent[parent[corner]];
        return corner;
    }
    void Join(std::size_t a, std::size_t b) { parent[Find(a)] = Find(b); }

private:
    std::vector<std::size_t> parent;
};

}  // namespace

std::vector<camerarules::Box> SolidPartsOf(const MeshData& mesh) {
    const std::size_t corners = mesh.vertices.size();
    CornerSets sets(corners);
    // Triangles with a corner index past the vertex list are skipped in both passes, so they
    // neither join sets nor widen boxes.
    const auto valid = [&](const MeshTriangle& t) {
        return std::all_of(std::begin(t.vertexIndices), std::end(t.vertexIndices),
                           [&](std::uint16_t v) { return v < corners; });
    };
    for (const MeshTriangle& t : mesh.triangles) {
        if (!valid(t)) continue;
        sets.Join(t.vertexIndices[0], t.vertexIndices[1]);
        sets.Join(t.vertexIndices[0], t.vertexIndices[2]);
    }
    // One box for each set that a triangle uses, in the order the sets first appear.
    std::vector<std::size_t> partOfSet(corners, corners);
    std::vector<camerarules::Box> parts;
    for (const MeshTriangle& t : mesh.triangles) {
        if (!valid(t)) continue;
        const std::size_t set = sets.Find(t.vertexIndices[0]);
        if (partOfSet[set] == corners) {
            partOfSet[set] = parts.size();
            parts.push_back({{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}});
        }
        camerarules::Box& part = parts[partOfSet[set]];
        for (std::uint16_t v : t.vertexIndices)
            for (int axis = 0; axis < 3; ++axis) {
                part.min[axis] = std::min(part.min[axis], mesh.vertices[v][axis]);
                part.max[axis] = std::max(part.max[axis], mesh.vertices[v][axis]);
            }
    }
    return parts;
}
