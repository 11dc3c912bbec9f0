// The picture tests' measure of a point against a placed model's own triangles, on small
// models of the content tool's making read back through the game's loader: a box, a table of
// a top on four legs, and a round pedestal, placed and turned as a level places a piece.
#include "tests/gl/ModelTriangles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "render/MeshTree.h"
#include "tests/gl/LevelFrame.h"
#include "tests/render/TestModels.h"
#include "tools/content/model/ModelBuilder.h"

namespace {

using gltest::ModelTriangles;
using gltest::Point;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kQuarter = 1.57079633f;

// A table: a top 12 x 1 x 8 whose underside stands 5 over the floor, on four legs 1 x 5 x 1
// in its corners, each a closed part of its own.
content::model::Ms3dModel Table() {
    content::model::ModelBuilder builder;
    const int group = builder.AddGroup("wood");
    builder.AddBox(group, {0.0f, 5.0f, 0.0f}, {12.0f, 1.0f, 8.0f});
    for (const float x : {-5.5f, 5.5f})
        for (const float z : {-3.5f, 3.5f}) builder.AddBox(group, {x, 0.0f, z}, {1.0f, 5.0f, 1.0f});
    return builder.GetModel();
}

// A round pedestal of radius 2 and height 6 in 24 sides: its caps are fans of triangles that
// all meet in the middle.
content::model::Ms3dModel Pedestal() {
    content::model::ModelBuilder builder;
    builder.AddCylinder(builder.AddGroup("stand"), {0.0f, 0.0f, 0.0f}, 2.0f, 6.0f,
                        content::model::Axis::Y, 24);
    return builder.GetModel();
}

// Two boxes 8 x 2 x 2 crossed like a plus on the floor, each a closed part of its own: in the
// middle a point stands inside both, and counted as one mesh its rays would cross an even
// number of faces.
content::model::Ms3dModel Cross() {
    content::model::ModelBuilder builder;
    const int group = builder.AddGroup("blocks");
    builder.AddBox(group, {0.0f, 0.0f, 0.0f}, {8.0f, 2.0f, 2.0f});
    builder.AddBox(group, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 8.0f});
    return builder.GetModel();
}

enum class Shape { Box, Table, Pedestal, Cross };

content::model::Ms3dModel ModelOf(Shape shape) {
    switch (shape) {
        case Shape::Box:
            // 4 wide (x), 2 high, 6 deep (z), standing on the floor.
            return rendertest::BoxModel(4.0f, 2.0f, 6.0f, {1.0f, 1.0f, 1.0f});
        case Shape::Table:
            return Table();
        case Shape::Pedestal:
            return Pedestal();
        case Shape::Cross:
            return Cross();
    }
    return {};
}

struct PointCase {
    const char* name;
    Shape shape;
    // Where the model stands and how it is turned about the up axis.
    float x, z, turn;
    Point p;
    bool inside;
    double distance;
    // The height of the lowest triangle straight over the point.
    double above;
};
void PrintTo(const PointCase& c, std::ostream* out) {
    *out << c.name;
}

class ModelTrianglesPoints : public ::testing::TestWithParam<PointCase> {
protected:
    static std::unique_ptr<MeshTree> Placed(const PointCase& c) {
        std::unique_ptr<MeshTree> model = rendertest::Load(ModelOf(c.shape));
        if (!model) return model;
        float m[16];
        levelframe::UprightAt(c.x, 0.0f, c.z, c.turn, m);
        model->SetMatrix(m);
        return model;
    }
};

TEST_P(ModelTrianglesPoints, InsideDistanceAndHeightOverhead) {
    const PointCase& c = GetParam();
    const std::unique_ptr<MeshTree> model = Placed(c);
    ASSERT_NE(model, nullptr);
    const ModelTriangles triangles(*model);
    EXPECT_EQ(triangles.Inside(c.p), c.inside);
    EXPECT_NEAR(triangles.DistanceTo(c.p), c.distance, 1e-4);
    if (std::isinf(c.above))
        EXPECT_TRUE(std::isinf(triangles.NextAbove(c.p))) << triangles.NextAbove(c.p);
    else
        EXPECT_NEAR(triangles.NextAbove(c.p), c.above, 1e-4);
}

const PointCase kPointCases[] = {
    // The box from (8, 0, -6) to (12, 2, 0).
    {"boxMiddle", Shape::Box, 10.0f, -3.0f, 0.0f, {10.0, 1.0, -3.0}, true, 1.0, 2.0},
    {"boxNearItsSide", Shape::Box, 10.0f, -3.0f, 0.0f, {11.9, 1.0, -3.0}, true, 0.1, 2.0},
    {"boxBesideItsSide", Shape::Box, 10.0f, -3.0f, 0.0f, {12.1, 1.0, -3.0}, false, 0.1, kInfinity},
    {"boxOffItsCorner",
     Shape::Box,
     10.0f,
     -3.0f,
     0.0f,
     {13.0, 4.0, 1.0},
     false,
     std::sqrt(6.0),
     kInfinity},
    {"boxUnderItsFloor", Shape::Box, 10.0f, -3.0f, 0.0f, {10.0, -0.5, -3.0}, false, 0.5, 0.0},
    // Straight under the diagonal its top face is split along.
    {"boxUnderTheDiagonalOfItsTop",
     Shape::Box,
     10.0f,
     -3.0f,
     0.0f,
     {9.0, 1.0, -1.5},
     true,
     1.0,
     2.0},
    // Turned a quarter: 6 wide and 4 deep, from (7, 0, -5) to (13, 2, -1).
    {"turnedBoxWide", Shape::Box, 10.0f, -3.0f, kQuarter, {12.5, 1.0, -3.0}, true, 0.5, 2.0},
    {"turnedBoxNarrow",
     Shape::Box,
     10.0f,
     -3.0f,
     kQuarter,
     {10.0, 1.0, -0.5},
     false,
     0.5,
     kInfinity},
    // The table at (20, 20): under its top between the legs, in a leg, between two legs.
    {"underTheTable", Shape::Table, 20.0f, 20.0f, 0.0f, {20.0, 2.0, 20.0}, false, 3.0, 5.0},
    {"underTheDiagonalOfTheTablesUnderside",
     Shape::Table,
     20.0f,
     20.0f,
     0.0f,
     {23.0, 2.0, 22.0},
     false,
     std::sqrt(5.0),
     5.0},
    {"inALeg", Shape::Table, 20.0f, 20.0f, 0.0f, {25.5, 2.0, 23.5}, true, 0.5, 5.0},
    {"inTheTop", Shape::Table, 20.0f, 20.0f, 0.0f, {20.0, 5.5, 20.0}, true, 0.5, 6.0},
    {"besideTheTablesTop",
     Shape::Table,
     20.0f,
     20.0f,
     0.0f,
     {27.0, 5.5, 20.0},
     false,
     1.0,
     kInfinity},
    // The pedestal at (0, 0): on its axis, where every cap triangle meets, and by its side.
    // Nearest to the middles of its 24 flat sides.
    {"onThePedestalsAxis",
     Shape::Pedestal,
     0.0f,
     0.0f,
     0.0f,
     {0.0, 3.0, 0.0},
     true,
     2.0 * std::cos(std::numbers::pi / 24.0),
     6.0},
    {"overThePedestal", Shape::Pedestal, 0.0f, 0.0f, 0.0f, {0.0, 7.0, 0.0}, false, 1.0, kInfinity},
    {"besideThePedestal",
     Shape::Pedestal,
     0.0f,
     0.0f,
     0.0f,
     {2.5, 3.0, 0.0},
     false,
     0.5,
     kInfinity},
    // The cross at (-20, 0): in both its arms, in one, between them.
    {"inBothArmsOfTheCross", Shape::Cross, -20.0f, 0.0f, 0.0f, {-20.0, 1.0, 0.0}, true, 1.0, 2.0},
    {"inOneArmOfTheCross", Shape::Cross, -20.0f, 0.0f, 0.0f, {-17.0, 1.0, 0.5}, true, 0.5, 2.0},
    {"betweenTheArmsOfTheCross",
     Shape::Cross,
     -20.0f,
     0.0f,
     0.0f,
     {-17.0, 1.0, 3.0},
     false,
     2.0,
     kInfinity},
};

INSTANTIATE_TEST_SUITE_P(Models, ModelTrianglesPoints, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTriangles, EachClosedSetOfTrianglesIsASolidOfItsOwn) {
    const std::unique_ptr<MeshTree> table = rendertest::Load(Table());
    ASSERT_NE(table, nullptr);
    const ModelTriangles triangles(*table);
    ASSERT_EQ(triangles.Solids().size(), 5u);
    for (const ModelTriangles::Solid& part : triangles.Solids())
        EXPECT_EQ(part.triangles.size(), 12u);
    EXPECT_NEAR(triangles.Low()[0], -6.0, 1e-6);
    EXPECT_NEAR(triangles.High()[1], 6.0, 1e-6);
}

TEST(ModelTriangles, AModelWithoutAPlaceHasNoTriangles) {
    MeshTree unplaced;
    EXPECT_TRUE(ModelTriangles(unplaced).Empty());
    EXPECT_FALSE(ModelTriangles(unplaced).Inside({0.0, 0.0, 0.0}));
}

// The distance to one triangle, from each of the regions round it: its face, its edges and
// its corners.
struct TriangleCase {
    const char* name;
    Point p;
    double distance;
};

class DistanceToTriangle : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(DistanceToTriangle, FromEachRegion) {
    // The right triangle (0, 0, 0), (4, 0, 0), (0, 0, 4) on the floor.
    const std::array<Point, 3> t = {Point{0, 0, 0}, Point{4, 0, 0}, Point{0, 0, 4}};
    EXPECT_NEAR(gltest::DistanceToTriangle(GetParam().p, t), GetParam().distance, 1e-9);
}

const TriangleCase kTriangleCases[] = {
    {"overTheFace", {1, 3, 1}, 3.0},
    {"onTheFace", {1, 0, 1}, 0.0},
    {"offTheFirstCorner", {-1, 0, -1}, std::sqrt(2.0)},
    {"offTheSecondCorner", {5, 1, -1}, std::sqrt(3.0)},
    {"offTheThirdCorner", {-2, 0, 6}, std::sqrt(8.0)},
    {"offTheEdgeAlongX", {2, 0, -3}, 3.0},
    {"offTheEdgeAlongZ", {-3, 4, 2}, 5.0},
    {"offTheSlantedEdge", {3, 0, 3}, std::sqrt(2.0)},
};

INSTANTIATE_TEST_SUITE_P(Regions, DistanceToTriangle, ::testing::ValuesIn(kTriangleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
