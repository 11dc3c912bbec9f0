/*
 * Lays a group's triangles out as flat per-corner arrays, then keeps each bit-for-bit distinct
 * corner once in an indexed vertex list. BuildGroupCorners copies each corner's shared position,
 * together with its triangle's own normal and texture coordinates, in the group's order. It then
 * hands the group to BuildIndexedCorners, which reads those arrays back to fill cornerVertices and
 * the vertex arrays. Both clear their outputs first, so a second call rebuilds rather than
 * appends.
 */
#include "render/MeshCorners.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "render/MeshTree.h"

namespace {

// A corner's eight numbers, compared bit for bit: only a corner GL would be given exactly
// alike is shared.
struct CornerKey {
    std::array<std::uint32_t, 8> bits;
    bool operator==(const CornerKey& other) const { return bits == other.bits; }
};

struct CornerKeyHash {
    std::size_t operator()(const CornerKey& key) const {
        std::size_t hash = 0;
        for (const std::uint32_t word : key.bits) hash = hash * 1000003u ^ word;
        return hash;
    }
};

CornerKey KeyOf(const float* position, const float* normal, const float* texCoord) {
    const float values[8] = {position[0], position[1], position[2], normal[0],
                             normal[1],   normal[2],   texCoord[0], texCoord[1]};
    CornerKey key;
    // The bit patterns are copied, not converted, so 0.0 and −0.0 make different keys.
    std::memcpy(key.bits.data(), values, sizeof values);
    return key;
}

// Example: two triangles sharing an edge with equal normals and coordinates give six corners but
// four vertices, with cornerVertices such as 0, 1, 2, 2, 1, 3.
void BuildIndexedCorners(MeshGroup& group) {
    group.cornerVertices.clear();
    group.vertexPositions.clear();
    group.vertexNormals.clear();
    group.vertexTexCoords.clear();
    // Reads three normal floats and two texture floats for each three position floats, so the
    // three arrays must have been filled together, as BuildGroupCorners does.
    const std::size_t corners = group.positions.size() / 3;
    group.cornerVertices.reserve(corners);
    std::unordered_map<CornerKey, std::uint32_t, CornerKeyHash> seen;
    seen.reserve(corners);
    for (std::size_t c = 0; c < corners; ++c) {
        const float* position = &group.positions[3 * c];
        const float* normal = &group.normals[3 * c];
        const float* texCoord = &group.texCoords[2 * c];
        const auto next = static_cast<std::uint32_t>(group.vertexPositions.size() / 3);
        // emplace keeps an existing entry, so a repeated corner takes the index of its first
        // appearance and adds no vertex.
        const auto [found, added] = seen.emplace(KeyOf(position, normal, texCoord), next);
        group.cornerVertices.push_back(found->second);
        if (!added) continue;
        group.vertexPositions.insert(group.vertexPositions.end(), position, position + 3);
        group.vertexNormals.insert(group.vertexNormals.end(), normal, normal + 3);
        group.vertexTexCoords.insert(group.vertexTexCoords.end(), texCoord, texCoord + 2);
    }
}

bool CornersInRange(const MeshData& mesh, const MeshTriangle& triangle) {
    for (const std::uint16_t vertex : triangle.vertexIndices)
        if (vertex >= mesh.vertices.size()) return false;
    return true;
}

}  // namespace

void BuildGroupCorners(const MeshData& mesh, MeshGroup& group) {
    group.positions.clear();
    group.normals.clear();
    group.texCoords.clear();
    group.positions.reserve(9 * group.triangleIndices.size());
    group.normals.reserve(9 * group.triangleIndices.size());
    group.texCoords.reserve(6 * group.triangleIndices.size());
    for (const std::uint16_t index : group.triangleIndices) {
        if (index >= mesh.triangles.size()) continue;
        const MeshTriangle& triangle = mesh.triangles[index];
        if (!CornersInRange(mesh, triangle)) continue;
        for (int corner = 0; corner < 3; ++corner) {
            // Positions come from the mesh's shared list, while normals and s, t come from the
            // triangle, so one vertex can yield corners that differ.
            const auto& position = mesh.vertices[triangle.vertexIndices[corner]];
            group.positions.insert(group.positions.end(), position.begin(), position.end());
            const float* normal = triangle.normals[corner];
            group.normals.insert(group.normals.end(), normal, normal + 3);
            group.texCoords.push_back(triangle.s[corner]);
            group.texCoords.push_back(triangle.t[corner]);
        }
    }
    BuildIndexedCorners(group);
}
