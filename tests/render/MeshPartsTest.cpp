// The solid parts the camera keeps its eyes out of: every closed shape of a model, as the box
// round its own corners, so that a table's top is as solid as its legs and the room under it
// stays free.
#include "render/MeshParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "render/MeshTree.h"
#include "tests/render/TestModels.h"
#include "tools/content/model/ModelBuilder.h"

namespace {

using content::model::ModelBuilder;
using content::model::Vec3;

// A table 20 wide on four legs 7 high, its top 1.6 thick, all in one group.
std::unique_ptr<MeshTree> Table() {
    ModelBuilder builder;
    const int wood = builder.AddGroup("wood");
    builder.AddBox(wood, {0, 7, 0}, {20, 1.6f, 20});
    for (float x : {-9.0f, 9.0f})
        for (float z : {-9.0f, 9.0f}) builder.AddBox(wood, {x, 0, z}, {2, 7, 2});
    return rendertest::Load(builder.GetModel());
}

TEST(MeshPartsTest, EachClosedShapeIsAPartOfItsOwn) {
    const std::unique_ptr<MeshTree> table = Table();
    ASSERT_TRUE(table && table->mesh);
    std::vector<camerarules::Box> parts = SolidPartsOf(*table->mesh);
    ASSERT_EQ(parts.size(), 5u);
    // The top first, as it was built; then the legs, standing under it and no higher.
    EXPECT_FLOAT_EQ(parts[0].min[1], 7.0f);
    EXPECT_FLOAT_EQ(parts[0].max[1], 8.6f);
    EXPECT_FLOAT_EQ(parts[0].min[0], -10.0f);
    EXPECT_FLOAT_EQ(parts[0].max[2], 10.0f);
    for (std::size_t leg = 1; leg < parts.size(); ++leg) {
        EXPECT_FLOAT_EQ(parts[leg].min[1], 0.0f);
        EXPECT_FLOAT_EQ(parts[leg].max[1], 7.0f);
        EXPECT_FLOAT_EQ(parts[leg].max[0] - parts[leg].min[0], 2.0f);
    }
}

// A damaged model's triangle that names a corner it does not have is left out, and a mesh
// without triangles has no parts.
TEST(MeshPartsTest, ATriangleWithoutItsCornersMakesNoPart) {
    const std::unique_ptr<MeshTree> table = Table();
    ASSERT_TRUE(table && table->mesh);
    MeshData mesh;
    mesh.vertices = table->mesh->vertices;
    EXPECT_TRUE(SolidPartsOf(mesh).empty());
    mesh.triangles = table->mesh->triangles;
    MeshTriangle broken;
    broken.vertexIndices[0] = 0;
    broken.vertexIndices[1] = static_cast<std::uint16_t>(mesh.vertices.size());
    broken.vertexIndices[2] = 1;
    mesh.triangles.push_back(broken);
    EXPECT_EQ(SolidPartsOf(mesh).size(), 5u);
}

}  // namespace
