// The corner arrays a group is drawn from, their indexed form, and the shade coordinates
// computed for them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/MeshCorners.h"
#include "render/MeshTree.h"
#include "render/ModelDrawing.h"
#include "tests/render/TestModels.h"

namespace {

// The group keeps its corners unindexed, three per listed triangle and in the order of
// triangleIndices; each corner takes three position floats, three normal floats and two texture
// coordinates, so n triangles give 9n positions and 6n coordinates.
TEST(MeshCornersTest, EveryCornerOfTheGroupInItsOrder) {
    const std::unique_ptr<MeshTree> cube = rendertest::Cube(2.0f, {1, 0, 0});
    ASSERT_TRUE(cube && cube->mesh);
    const MeshData& mesh = *cube->mesh;
    const MeshGroup& group = mesh.groups[0];
    ASSERT_EQ(group.positions.size(), 9 * group.triangleIndices.size());
    ASSERT_EQ(group.normals.size(), group.positions.size());
    ASSERT_EQ(group.texCoords.size(), 6 * group.triangleIndices.size());
    for (std::size_t i = 0; i < group.triangleIndices.size(); ++i) {
        const MeshTriangle& triangle = mesh.triangles[group.triangleIndices[i]];
        for (int corner = 0; corner < 3; ++corner) {
            // Corner c of the i-th listed triangle is corner slot 3i + c: triangle 2, corner 1 is
            // slot 7, whose position floats start at 21 and whose coordinates start at 14.
            const std::size_t at = 3 * i + static_cast<std::size_t>(corner);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(group.positions[3 * at + axis],
                          mesh.vertices[triangle.vertexIndices[corner]][axis]);
                EXPECT_EQ(group.normals[3 * at + axis], triangle.normals[corner][axis]);
            }
            EXPECT_EQ(group.texCoords[2 * at], triangle.s[corner]);
            EXPECT_EQ(group.texCoords[2 * at + 1], triangle.t[corner]);
        }
    }
}

// Every corner read back through its index is the corner itself, on the cube and on the
// triangles below.
void ExpectIndexedCornersAreTheCorners(const MeshGroup& group) {
    const std::size_t corners = group.positions.size() / 3;
    ASSERT_EQ(group.cornerVertices.size(), corners);
    const std::size_t vertices = group.vertexPositions.size() / 3;
    ASSERT_EQ(group.vertexNormals.size(), 3 * vertices);
    ASSERT_EQ(group.vertexTexCoords.size(), 2 * vertices);
    for (std::size_t at = 0; at < corners; ++at) {
        const std::uint32_t v = group.cornerVertices[at];
        // This is an ASSERT rather than an EXPECT so that an out-of-range index stops the check
        // before it is used to read the vertex arrays.
        ASSERT_LT(v, vertices);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(group.vertexPositions[3 * v + axis], group.positions[3 * at + axis]);
            EXPECT_EQ(group.vertexNormals[3 * v + axis], group.normals[3 * at + axis]);
        }
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_EQ(group.vertexTexCoords[2 * v + axis], group.texCoords[2 * at + axis]);
    }
}

TEST(MeshCornersTest, TheIndexedCornersGiveEveryCornerBack) {
    const std::unique_ptr<MeshTree> cube = rendertest::Cube(2.0f, {1, 0, 0});
    ASSERT_TRUE(cube && cube->mesh);
    ExpectIndexedCornersAreTheCorners(cube->mesh->groups[0]);
}

// Two triangles on one edge: a corner is shared only where its position, normal and
// coordinates all agree, to the bit.
TEST(MeshCornersTest, OnlyCornersAlikeInEverythingShareAVertex) {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.triangles.resize(2);
    // The two triangles share the edge from vertex 1 to vertex 2. The coordinates come from the
    // bits of the vertex number: vertex 2 gets (0, 1) and vertex 3 gets (1, 1), the same in both
    // triangles.
    const std::uint16_t corners[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 3; ++c) {
            MeshTriangle& triangle = mesh.triangles[static_cast<std::size_t>(t)];
            triangle.vertexIndices[c] = corners[t][c];
            triangle.normals[c][2] = 1.0f;
            triangle.s[c] = static_cast<float>(corners[t][c] & 1);
            triangle.t[c] = static_cast<float>(corners[t][c] >> 1);
        }
    // Vertex 1 takes another normal in the second triangle; vertex 2 is alike in both, but
    // for the sign of a zero.
    mesh.triangles[1].normals[1][0] = 0.5f;
    mesh.triangles[1].normals[0][0] = -0.0f;
    MeshGroup group;
    group.triangleIndices = {0, 1};
    BuildGroupCorners(mesh, group);
    ExpectIndexedCornersAreTheCorners(group);
    // Since -0.0f == 0.0f holds for floats, a count of six means the corners are told apart by
    // their bits: nothing is merged, and the six corners keep six vertices.
    EXPECT_EQ(group.vertexPositions.size() / 3, 6u);

    // With the sign now matching, vertex 2 is shared and the count drops to five. Building again
    // into the same group replaces its arrays rather than adding to them, or the count would be
    // eleven.
    mesh.triangles[1].normals[0][0] = 0.0f;
    BuildGroupCorners(mesh, group);
    ExpectIndexedCornersAreTheCorners(group);
    EXPECT_EQ(group.vertexPositions.size() / 3, 5u);
    // Corner slot 3 (triangle 1, corner 0) and slot 2 (triangle 0, corner 2) are both vertex 2.
    EXPECT_EQ(group.cornerVertices[3], group.cornerVertices[2]);
}

TEST(MeshCornersTest, TrianglesOutOfRangeAreLeftOut) {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles.resize(2);
    mesh.triangles[0].vertexIndices[0] = 0;
    mesh.triangles[0].vertexIndices[1] = 1;
    mesh.triangles[0].vertexIndices[2] = 2;
    mesh.triangles[1].vertexIndices[2] = 3;  // past the vertices
    MeshGroup group;
    // Triangle 1 names vertex 3 of three, and index 7 names no triangle at all, so only triangle 0
    // remains: 9 position floats, 6 coordinates and 3 corners.
    group.triangleIndices = {0, 1, 7};
    BuildGroupCorners(mesh, group);
    EXPECT_EQ(group.positions.size(), 9u);
    EXPECT_EQ(group.texCoords.size(), 6u);
    EXPECT_EQ(group.cornerVertices.size(), 3u);
}

TEST(ShadeCoordinatesTest, TheBatchGivesWhatEachNormalGivesAlone) {
    // A turned and scaled modelview, and a camera turned about y.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const float modelView[16] = {2 * c, 0, -2 * s, 0, 0, 2, 0, 0, 2 * s, 0, 2 * c, 0, 1, 2, 3, 1};
    const float camera[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
    const float light[3] = {0.3f, 0.8f, -0.5f};
    const std::vector<float> normals = {0, 1, 0, 1, 0, 0, 0, 0, -1, 0.6f, 0.0f, 0.8f, 0, -1, 0};
    // Each slot starts at -1, so a slot the batch never writes fails the range checks below.
    std::vector<float> shades(normals.size() / 3, -1.0f);
    ShadeCoordinates(modelView, camera, light, normals.data(), shades.size(), shades.data());
    for (std::size_t i = 0; i < shades.size(); ++i) {
        // The batch must match the single-normal form exactly, not merely closely.
        EXPECT_EQ(shades[i], ShadeCoordinate(modelView, camera, light, normals[3 * i],
                                             normals[3 * i + 1], normals[3 * i + 2]))
            << i;
        EXPECT_GE(shades[i], 0.0f);
        EXPECT_LE(shades[i], 1.0f);
    }
    // The normal facing away from the light is clamped to 0.
    EXPECT_EQ(shades[4], 0.0f);
}

}  // namespace
