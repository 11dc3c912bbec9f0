// The tall casters: which models are tall, how much they shade what stands under them, and
// their transparency over vehicles in the overhead views.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "render/MeshTree.h"
#include "render/Renderer.h"
#include "render/ShadowCaster.h"
#include "render/ShadowCasterTable.h"

namespace {

// A model standing at (x, z) with the given vertical bounds, made in place: a copy of a
// model does not take its matrix.
void Shape(MeshTree& model, float x, float z, float bottom = 0.0f, float top = 2.0f) {
    model.ResetMatrix();
    model.matrix->m[12] = x;
    model.matrix->m[14] = z;
    model.boundsMin[1] = bottom;
    model.boundsMax[1] = top;
    model.castsShadow = true;
    model.visible = true;
}

MeshTree Model(float x, float z, float bottom = 0.0f, float top = 2.0f) {
    MeshTree model;
    Shape(model, x, z, bottom, top);
    return model;
}

struct TallCase {
    const char* name;
    float bottom, top;
    bool tall;
};
void PrintTo(const TallCase& c, std::ostream* out) {
    *out << c.name;
}

class TallTest : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallTest, TallWhenTheVerticalMiddleIsAboveFive) {
    EXPECT_EQ(IsTall(Model(0, 0, GetParam().bottom, GetParam().top)), GetParam().tall);
}

INSTANTIATE_TEST_SUITE_P(Casters, TallTest,
                         ::testing::Values(TallCase{"MiddleExactlyFive", 0, 10, false},
                                           TallCase{"MiddleAboveFive", 0, 10.2f, true},
                                           TallCase{"RaisedShelf", 8, 9, true},
                                           TallCase{"Vehicle", 0, 2, false}));

// One caster at (20, 0, 20) with half extents 4 and 2.
class CasterTest : public ::testing::Test {
protected:
    CasterTest() : caster(Model(20, 20, 0, 12)), vehicle(Model(20, 20)) {
        caster.scenery = true;
        caster.boundsMax[0] = 4;
        caster.boundsMax[2] = 2;
        vehicle.revealsUnderCaster = true;
        table.Reset(1);
        table.Record(caster);
    }
    bool Shade(MeshTree& model, CameraMode mode, float* bias) {
        return table.Shade(model, mode, bias);
    }
    MeshTree caster;
    MeshTree vehicle;
    ShadowCasterTable table;
};

struct BiasCase {
    const char* name;
    float x, z;
    bool inside;
    float bias;
};
void PrintTo(const BiasCase& c, std::ostream* out) {
    *out << c.name;
}

class BiasTest : public CasterTest, public ::testing::WithParamInterface<BiasCase> {};

TEST_P(BiasTest, DarkerTowardTheCentre) {
    vehicle.matrix->m[12] = GetParam().x;
    vehicle.matrix->m[14] = GetParam().z;
    float bias = -1.0f;
    EXPECT_EQ(Shade(vehicle, ChaseCamera, &bias), GetParam().inside);
    if (GetParam().inside) {
        EXPECT_NEAR(bias, GetParam().bias, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Casters, BiasTest,
                         ::testing::Values(BiasCase{"AtTheCentre", 20, 20, true, 0.3f},
                                           BiasCase{"HalfwayInX", 22, 20, true, 0.5f},
                                           BiasCase{"NinetyFivePercentInX", 23.8f, 20, true, 0.95f},
                                           BiasCase{"LargerOfTheTwoRatios", 21, 21.5f, true, 0.75f},
                                           BiasCase{"OnTheRimIsOutside", 24, 20, false, 0},
                                           BiasCase{"OnTheZRimIsOutside", 20, 18, false, 0},
                                           BiasCase{"FarAway", 60, 60, false, 0}));

TEST_F(CasterTest, SceneryAndTheCasterItselfAreNeverShaded) {
    float bias = 0.0f;
    vehicle.scenery = true;
    EXPECT_FALSE(Shade(vehicle, ChaseCamera, &bias));
    EXPECT_FALSE(Shade(caster, ChaseCamera, &bias));
}

TEST_F(CasterTest, TheTableRecordsWhereACasterStandsUntilItIsFull) {
    const ShadowCaster& entry = table.Entry(0);
    EXPECT_EQ(entry.model, &caster);
    EXPECT_FLOAT_EQ(entry.position.x, 20.0f);
    EXPECT_FLOAT_EQ(entry.position.z, 20.0f);
    EXPECT_FLOAT_EQ(entry.halfExtentX, 4.0f);
    EXPECT_FLOAT_EQ(entry.halfExtentZ, 2.0f);
    MeshTree another = Model(60, 60, 0, 12);
    EXPECT_FALSE(table.Record(another));
    EXPECT_EQ(table.Recorded(), 1);
}

TEST_F(CasterTest, AnUnrecordedEntryIsSkipped) {
    // The table can hold more entries than were recorded; they have no caster to shade with.
    ShadowCasterTable two;
    two.Reset(2);
    two.Record(caster);
    float bias = 0.0f;
    EXPECT_TRUE(two.Shade(vehicle, TopDownCamera, &bias));
    EXPECT_FLOAT_EQ(bias, 0.3f);
    EXPECT_EQ(two.Entry(1).model, nullptr);
    EXPECT_TRUE(two.Entry(1).modelsUnder.empty());
}

TEST_F(CasterTest, InTheChaseViewTheCasterStaysOpaque) {
    float bias = 0.0f;
    EXPECT_TRUE(Shade(vehicle, ChaseCamera, &bias));
    EXPECT_FALSE(caster.transparent);
    EXPECT_TRUE(table.Entry(0).modelsUnder.empty());
}

struct Step {
    MeshTree* model;
    float x;  // where the model stands on this step
    bool transparentAfter;
};

TEST_F(CasterTest, InTheTopDownViewTheCasterIsSeeThroughWhileAnyRevealerIsUnder) {
    MeshTree battery = Model(20, 20);
    battery.revealsUnderCaster = true;
    MeshTree weapon = Model(20, 20);  // no revealsUnderCaster
    const Step steps[] = {
        {&weapon, 20, false},  {&vehicle, 20, true},
        {&battery, 21, true},  {&vehicle, 40, true},  // the battery is still under it
        {&battery, 40, false}, {&vehicle, 21, true},
    };
    for (const Step& step : steps) {
        step.model->matrix->m[12] = step.x;
        float bias = 0.0f;
        Shade(*step.model, TopDownCamera, &bias);
        EXPECT_EQ(caster.transparent, step.transparentAfter) << "at x " << step.x;
    }
    EXPECT_EQ(table.Entry(0).modelsUnder.size(), 1u);
    // Back in the chase view, the first model outside the caster clears it at once.
    battery.matrix->m[12] = 60;
    float bias = 0.0f;
    Shade(battery, ChaseCamera, &bias);
    EXPECT_FALSE(caster.transparent);
    EXPECT_TRUE(table.Entry(0).modelsUnder.empty());
}

// Casters of many sizes and places, recorded in this order; a model is shaded by the first
// one whose floor rectangle holds it, wherever the rectangles lie and however far they reach.
struct PlacedCaster {
    float x, z, halfX, halfZ;
};
constexpr float kEverywhere = std::numeric_limits<float>::infinity();
const PlacedCaster kPlaced[] = {
    {100, 100, 4, 4},        // 0: small
    {-30, -30, 20, 20},      // 1: below the origin on both axes
    {100, 100, 50, 50},      // 2: round the first, recorded after it
    {300, 300, 1000, 1000},  // 3: over a large part of the floor
    {-30, -30, 2, 2},        // 4: inside the second, recorded after it
    {5000, 0, -3, 3},        // 5: a negative extent holds nothing
    // 6: off the diagonal and beyond the large one, so that its buckets along x are not its
    // buckets along z: the others are squares centred on it, where x and z in either order
    // name a bucket of the same caster.
    {2000, -1000, 30, 10},
};

struct HolderCase {
    const char* name;
    float x, z;
    int holder;  // -1 for none
};
void PrintTo(const HolderCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstHolder : public ::testing::TestWithParam<HolderCase> {};

// Seen from above, only the caster that shades a revealing model turns see-through: that one
// tells which caster was found.
TEST_P(FirstHolder, IsTheFirstRecordedCasterWhoseRectangleHoldsTheModel) {
    std::vector<MeshTree> models(std::size(kPlaced));
    for (std::size_t i = 0; i < models.size(); ++i) {
        Shape(models[i], kPlaced[i].x, kPlaced[i].z, 0, 12);
        models[i].boundsMax[0] = kPlaced[i].halfX;
        models[i].boundsMax[2] = kPlaced[i].halfZ;
    }
    ShadowCasterTable table;
    table.Reset(static_cast<int>(models.size()));
    for (MeshTree& model : models) ASSERT_TRUE(table.Record(model));
    MeshTree vehicle = Model(GetParam().x, GetParam().z);
    vehicle.revealsUnderCaster = true;
    float bias = -1.0f;
    EXPECT_EQ(table.Shade(vehicle, TopDownCamera, &bias), GetParam().holder >= 0);
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(models[i].transparent, static_cast<int>(i) == GetParam().holder) << i;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Casters, FirstHolder,
                         ::testing::Values(HolderCase{"AtTheSmallOnesCentre", 100, 100, 0},
                                           HolderCase{"InsideTheSmallOnesRim", 103.9f, 96.1f, 0},
                                           HolderCase{"OnTheSmallOnesRim", 104, 100, 2},
                                           HolderCase{"BelowTheOrigin", -49.9f, -10.1f, 1},
                                           HolderCase{"TheEarlierOfTwoNested", -30, -30, 1},
                                           HolderCase{"InTheSecondsCorner", 149, 51, 2},
                                           HolderCase{"OnTheSecondsRim", 150, 100, 3},
                                           HolderCase{"FarOut", 1200, 1200, 3},
                                           HolderCase{"OffTheDiagonal", 2010, -995, 6},
                                           HolderCase{"UnderANegativeExtent", 5000, 0, -1},
                                           HolderCase{"BeyondEveryCaster", -800, 0, -1},
                                           HolderCase{"NotANumber", kNaN, 0, -1},
                                           HolderCase{"BeyondAnyFloat", 1e30f, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CasterTableTest, ACasterOfEndlessExtentHoldsEveryPlaceButNoneThatIsNotANumber) {
    MeshTree endless = Model(0, 0, 0, 12);
    endless.boundsMax[0] = endless.boundsMax[2] = kEverywhere;
    ShadowCasterTable table;
    table.Reset(1);
    table.Record(endless);
    const struct {
        float x, z;
        bool held;
    } places[] = {{0, 0, true}, {1e30f, -1e30f, true}, {kNaN, 0, false}};
    for (const auto& place : places) {
        MeshTree vehicle = Model(place.x, place.z);
        float bias = 0.0f;
        EXPECT_EQ(table.Shade(vehicle, ChaseCamera, &bias), place.held)
            << place.x << ", " << place.z;
    }
}

// Three casters side by side, A, B and C in the order recorded. Seen from above, a model is
// taken off the casters before the one that holds it, never off those after it: a battery
// that leaves B for A stays listed under B, which stays see-through.
TEST(CasterTableTest, AModelIsTakenOffOnlyTheCastersRecordedBeforeItsHolder) {
    MeshTree casters[3];
    ShadowCasterTable table;
    table.Reset(3);
    for (int i = 0; i < 3; ++i) {
        Shape(casters[i], 20.0f + 40.0f * static_cast<float>(i), 20, 0, 12);
        casters[i].boundsMax[0] = casters[i].boundsMax[2] = 4;
        table.Record(casters[i]);
    }
    MeshTree vehicle = Model(0, 20);
    MeshTree battery = Model(0, 20);
    vehicle.revealsUnderCaster = battery.revealsUnderCaster = true;
    const struct {
        MeshTree* model;
        float x;
        CameraMode cameraMode;
        bool transparent[3];
    } steps[] = {
        {&vehicle, 60, TopDownCamera, {false, true, false}},
        {&battery, 60, TopDownCamera, {false, true, false}},
        {&vehicle, 100, TopDownCamera, {false, true, true}},  // the battery still under B
        {&battery, 20, TopDownCamera, {true, true, true}},    // B is not passed on the way to A
        {&vehicle, 100, TopDownCamera, {true, true, true}},
        {&battery, 200, TopDownCamera, {false, false, true}},  // under none: off A and B
        {&battery,
         200,
         ChaseCamera,
         {false, false, false}},  // chase view: every caster passed clears
    };
    int step = 0;
    for (const auto& s : steps) {
        s.model->matrix->m[12] = s.x;
        float bias = 0.0f;
        table.Shade(*s.model, s.cameraMode, &bias);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(casters[i].transparent, s.transparent[i])
                << "step " << step << ", caster " << i;
        ++step;
    }
}

TEST(CasterTableTest, CountsWithTheRuleThatRecords) {
    MeshTree tallObject = Model(0, 0, 0, 12);
    MeshTree lowObject = Model(0, 0, 0, 2);
    MeshTree hiddenTall = Model(0, 0, 0, 12);
    hiddenTall.visible = false;  // never drawn by the planar pass, so never recorded
    MeshTree tallNoShadow = Model(0, 0, 0, 12);
    tallNoShadow.castsShadow = false;
    Renderer renderer;
    renderer.BuildShadowCasterTable({&tallObject, &lowObject, &hiddenTall, &tallNoShadow, nullptr});
    EXPECT_EQ(renderer.casters.Count(), 1);
    EXPECT_EQ(renderer.casters.Recorded(), 0);
    EXPECT_EQ(renderer.casters.Entry(0).model, nullptr);
    renderer.castersRecorded = true;
    renderer.FreeShadowCasterTable();
    EXPECT_EQ(renderer.casters.Count(), 0);
    EXPECT_TRUE(renderer.castersRecorded);
}

TEST(CasterTableTest, ShadingWaitsForTheFirstRecordingAndSkipsModelsInTheList) {
    Renderer renderer;
    MeshTree tallObject = Model(20, 20, 0, 12);
    tallObject.boundsMax[0] = 4;
    tallObject.boundsMax[2] = 4;
    MeshTree vehicle = Model(20, 20);
    renderer.BuildShadowCasterTable({&tallObject});
    ASSERT_TRUE(renderer.casters.Record(tallObject));
    float bias = 0.0f;
    EXPECT_FALSE(renderer.GetShadowBias(&vehicle, &bias));
    renderer.castersRecorded = true;
    EXPECT_TRUE(renderer.GetShadowBias(&vehicle, &bias));
    vehicle.inRenderList = true;  // a radial blast
    EXPECT_FALSE(renderer.GetShadowBias(&vehicle, &bias));
}

}  // namespace
