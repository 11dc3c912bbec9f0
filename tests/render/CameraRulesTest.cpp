// Where the following views may put the eye: on a boom from over the followed vehicle that
// stops a unit inside the first wall and the probe's radius in front of the first box it meets,
// looking down no steeper than keeps the horizon in the picture; and the overview's picture
// inside the walls with both vehicles in it.
#include "render/CameraRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using camerarules::Box;
using camerarules::Room;
using camerarules::WorldBox;

struct Point {
    float x, y, z;
};

void ExpectNear(const float actual[3], Point expected, const char* what) {
    EXPECT_NEAR(actual[0], expected.x, 1e-4) << what;
    EXPECT_NEAR(actual[1], expected.y, 1e-4) << what;
    EXPECT_NEAR(actual[2], expected.z, 1e-4) << what;
}

float Length(float x, float y, float z) {
    return std::sqrt(x * x + y * y + z * z);
}

// A room 40 by 32, its walls a unit outside the eye's limits at 1 to 39 in x and 1 to 31 in z.
const Room kRoom = {0, 0, 40, 32, 53.5f};

// The boom of the chase view over a tank at (20, 0, 16) facing +z: the pivot 0.75 over its
// top at 3.02, the formulas' eye ten units behind and 5.5 up.
const float kPivot[3] = {20, 3.77f, 16};
const float kPlanned[3] = {20, 5.5f, 6};

struct ReachCase {
    const char* name;
    Room room;
    float reach;  // the share of the boom left
};
void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class RoomReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(RoomReachTest, TheBoomStopsAUnitInsideTheFirstWallItMeets) {
    const ReachCase& c = GetParam();
    EXPECT_NEAR(camerarules::ReachInsideRoom(c.room, kPivot, kPlanned), c.reach, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, RoomReachTest,
    ::testing::Values(
        // The wall behind at z = 10: the boom's ten units along z stop at z = 11.
        ReachCase{"WallBehind", {0, 10, 40, 42, 53.5f}, 0.5f},
        // The wall behind right at the tank's back: 2.45 from the pivot, 1.45 of boom left.
        ReachCase{"BackedAgainstIt", {0, 13.55f, 40, 45.55f, 53.5f}, 0.145f},
        // Far from every wall: the whole boom.
        ReachCase{"FarFromTheWalls", {-20, -20, 60, 60, 53.5f}, 1.0f},
        // A wall beside the boom's line, never crossed, stops nothing.
        ReachCase{"WallBeside", {19, 0, 60, 60, 53.5f}, 1.0f},
        // The walls' top below the eye: the boom stops a unit under it.
        ReachCase{"UnderTheWallsTop", {-20, -20, 60, 60, 5.0f}, (4.0f - 3.77f) / 1.73f}),
    [](const auto& info) { return std::string(info.param.name); });

// A pivot already nearer a wall than the margin (a narrow room, a vehicle squeezed against a
// wall) may move away from it but not nearer.
TEST(RoomReachTest, APivotInsideTheMarginMovesOnlyAway) {
    const Room room = {0, 0, 40, 32, 53.5f};
    const float pivot[3] = {20, 3.77f, 0.5f};
    const float outwards[3] = {20, 5.5f, -9.5f};
    const float inwards[3] = {20, 5.5f, 10.5f};
    EXPECT_EQ(camerarules::ReachInsideRoom(room, pivot, outwards), 0.0f);
    EXPECT_EQ(camerarules::ReachInsideRoom(room, pivot, inwards), 1.0f);
}

struct BoxReachCase {
    const char* name;
    WorldBox box;
    float reach;
};
void PrintTo(const BoxReachCase& c, std::ostream* out) {
    *out << c.name;
}

class BoxReachTest : public ::testing::TestWithParam<BoxReachCase> {};

TEST_P(BoxReachTest, TheProbeStopsItsRadiusInFrontOfTheFirstBox) {
    const BoxReachCase& c = GetParam();
    const float reach =
        camerarules::ReachPastBox(c.box, camerarules::kProbeRadius, kPivot, kPlanned);
    EXPECT_NEAR(reach, c.reach, 1e-5);
    // Wherever it stops, the eye stands the probe's radius clear of the box, or the whole boom
    // is clear.
    float eye[3];
    for (int i = 0; i < 3; ++i) eye[i] = kPivot[i] + (kPlanned[i] - kPivot[i]) * reach;
    float out = 0;
    for (int i = 0; i < 3; ++i) {
        const float d = std::max({c.box.low[i] - eye[i], 0.0f, eye[i] - c.box.high[i]});
        out += d * d;
    }
    EXPECT_GE(std::sqrt(out), camerarules::kProbeRadius - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, BoxReachTest,
    ::testing::Values(
        // A wardrobe behind the tank, its face at z = 10: the probe stops at z = 10.5.
        BoxReachCase{"TallPieceBehind", {{10, 0, 0}, {30, 20, 10}}, 0.55f},
        // The same piece to the side of the boom by less than the radius: the probe grazes it.
        BoxReachCase{"GrazedAtTheSide", {{20.3f, 0, 0}, {30, 20, 10}}, 0.55f},
        // Beside the boom by more than the radius: nothing stops it.
        BoxReachCase{"BesideTheBoom", {{20.6f, 0, 0}, {30, 20, 10}}, 1.0f},
        // Another tank behind, as tall as the followed one: the boom passes over it.
        BoxReachCase{"ALowerVehicleBehind", {{18.43f, 0, 6}, {21.57f, 3.02f, 10.8f}}, 1.0f},
        // A battery, taller than the pivot, behind: the probe stops in front of it.
        BoxReachCase{"ATallBatteryBehind", {{19, 0, 8}, {21, 4.24f, 10}}, 0.55f},
        // A table top over the boom's end: the probe stops under it.
        BoxReachCase{"ATableTopOverTheEye",
                     {{10, 5.9f, 0}, {30, 6.5f, 9}},
                     (5.4f - 3.77f) / (5.5f - 3.77f)}),
    [](const auto& info) { return std::string(info.param.name); });

// A probe that starts inside a box's grown shell cannot tell where to stop, and a box without
// a finite size (a model file's nonsense) stops nothing.
TEST(BoxReachTest, AStartInsideTheBoxOrABoxWithoutSizeStopsNothing) {
    const WorldBox around = {{19.8f, 0, 15}, {20.2f, 3.5f, 17}};
    EXPECT_EQ(camerarules::ReachPastBox(around, camerarules::kProbeRadius, kPivot, kPlanned), 1);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const WorldBox endless = {{-inf, 0, -inf}, {inf, 20, inf}};
    const WorldBox undefined = {{nan, 0, 0}, {30, 20, 10}};
    EXPECT_EQ(camerarules::ReachPastBox(endless, camerarules::kProbeRadius, kPivot, kPlanned), 1);
    EXPECT_EQ(camerarules::ReachPastBox(undefined, camerarules::kProbeRadius, kPivot, kPlanned), 1);
}

TEST(PivotTest, ThePivotStandsOverTheMiddleOfTheBoxOrThePosition) {
    const WorldBox tank = {{18.43f, 0, 13.6f}, {21.57f, 3.02f, 18.4f}};
    const float position[3] = {20, 0, 16};
    float pivot[3];
    camerarules::PivotOver(tank, position, pivot);
    ExpectNear(pivot, {20, 3.02f + camerarules::kPivotOverTop, 16}, "over the box");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    camerarules::PivotOver({{nan, nan, nan}, {nan, nan, nan}}, position, pivot);
    ExpectNear(pivot, {20, camerarules::kPivotOverTop, 16}, "over the position");
}

struct LookCase {
    const char* name;
    Point moved;
    float pitch;  // of the line of sight after, in radians
};
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.name;
}

class LookTest : public ::testing::TestWithParam<LookCase> {};

// The chase view's line of sight (0, -0.2, 1), pitched down by as much as the move lowered the
// direction to the tank's middle at (20, 1.51, 16), no steeper than kSteepestLook, its heading
// kept.
TEST_P(LookTest, AShortenedBoomLooksDownAsFarAsTheHorizonAllows) {
    const LookCase& c = GetParam();
    const float middle[3] = {20, 1.51f, 16};
    const float moved[3] = {c.moved.x, c.moved.y, c.moved.z};
    float forward[3] = {0, -0.2f, 1};
    camerarules::LookDownAsTheBoomShortens(middle, kPlanned, moved, camerarules::kSteepestLook,
                                           forward);
    EXPECT_NEAR(std::atan2(forward[1], std::hypot(forward[0], forward[2])), c.pitch, 1e-4);
    EXPECT_EQ(forward[0], 0.0f) << "the heading is kept";
    EXPECT_NEAR(Length(forward[0], forward[1], forward[2]), std::sqrt(1.04f), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, LookTest,
    ::testing::Values(
        // Seven tenths of the boom: the middle lies 0.08 rad lower than it did.
        LookCase{"MostOfTheBoom",
                 {20, 4.981f, 9},
                 std::atan2(-0.2f, 1.0f) + std::atan2(-3.471f, 7.0f) - std::atan2(-3.99f, 10.0f)},
        // Backed against the wall: as steep as the horizon allows.
        LookCase{"BackedAgainstTheWall", {20, 4.02f, 14.55f}, -camerarules::kSteepestLook}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookTest, AnUnmovedEyeKeepsItsLineOfSightToTheBit) {
    const float middle[3] = {20, 1.51f, 16};
    float forward[3] = {0.1f, -0.2f, 1};
    camerarules::LookDownAsTheBoomShortens(middle, kPlanned, kPlanned, camerarules::kSteepestLook,
                                           forward);
    EXPECT_EQ(forward[0], 0.1f);
    EXPECT_EQ(forward[1], -0.2f);
    EXPECT_EQ(forward[2], 1.0f);
}

// A tank's box standing behind the chase view's pivot of a Grav Buggy at (20, 0, 16) facing
// +z: the buggy's pivot 0.75 over its top at 1.68, its formulas' eye ten units behind.
const WorldBox kTankBehind = {{18.43f, 0, 9}, {21.57f, 3.02f, 13.8f}};
const float kBuggyPivot[3] = {20, 2.43f, 16};
const float kBuggyPlanned[3] = {20, 5.5f, 6};

struct HillCase {
    const char* name;
    Point at;      // on the floor
    float height;  // of the hill there
};
void PrintTo(const HillCase& c, std::ostream* out) {
    *out << c.name;
}

class HillTest : public ::testing::TestWithParam<HillCase> {};

// The hill over another vehicle: the top of its box grown by the probe's radius, falling off a
// unit for every unit out from the grown box along the farther axis.
TEST_P(HillTest, TheEyesWayOverAVehicleFallsOffItsGrownBox) {
    const HillCase& c = GetParam();
    EXPECT_NEAR(camerarules::HillHeight(kTankBehind, camerarules::kProbeRadius, c.at.x, c.at.z),
                c.height, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, HillTest,
    ::testing::Values(HillCase{"OverTheBox", {20, 0, 11}, 3.52f},
                      HillCase{"OverTheGrownEdge", {22.07f, 0, 11}, 3.52f},
                      HillCase{"TwoUnitsOut", {20, 0, 16.3f}, 1.52f},
                      HillCase{"OutAlongBothAxesTheFartherCounts", {23.07f, 0, 15.3f}, 2.52f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HillTest, TheBoomStopsWhereItMeetsTheHill) {
    const float reach = camerarules::ReachOverHill(kTankBehind, camerarules::kProbeRadius,
                                                   kBuggyPivot, kBuggyPlanned);
    ASSERT_LT(reach, 1.0f);
    float at[3];
    for (int i = 0; i < 3; ++i)
        at[i] = kBuggyPivot[i] + (kBuggyPlanned[i] - kBuggyPivot[i]) * reach;
    EXPECT_NEAR(
        at[1], camerarules::HillHeight(kTankBehind, camerarules::kProbeRadius, at[0], at[2]), 1e-4);
    // Farther out than the grown box's face: the hill's slope stands in front of it.
    EXPECT_GT(at[2], kTankBehind.high[2] + camerarules::kProbeRadius);
    // A boom over the hill, and a box without a finite size, stop nothing.
    const float high[3] = {20, 9, 6};
    EXPECT_EQ(camerarules::ReachOverHill(kTankBehind, camerarules::kProbeRadius, kBuggyPivot, high),
              1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(camerarules::ReachOverHill({{-inf, 0, -inf}, {inf, 3, inf}},
                                         camerarules::kProbeRadius, kBuggyPivot, kBuggyPlanned),
              1.0f);
}

// A pivot under another vehicle's hill (a flat vehicle beside a battery) cannot tell where the
// boom leaves it: the boom stops in front of the battery's box instead.
TEST(HillTest, APivotUnderTheHillStopsAtTheBoxItself) {
    const WorldBox battery = {{18.67f, 0, 11.6f}, {21.33f, 4.24f, 14.3f}};
    ASSERT_LT(kBuggyPivot[1], camerarules::HillHeight(battery, camerarules::kProbeRadius, 20, 16));
    EXPECT_EQ(
        camerarules::ReachOverHill(battery, camerarules::kProbeRadius, kBuggyPivot, kBuggyPlanned),
        camerarules::ReachPastBox(battery, camerarules::kProbeRadius, kBuggyPivot, kBuggyPlanned));
}

float PitchOf(const float v[3]) {
    return std::atan2(v[1], std::hypot(v[0], v[2]));
}

float HeadingOf(const float v[3]) {
    return std::atan2(v[0], v[2]);
}

struct TurnCase {
    const char* name;
    float heading, pitch;  // wanted this frame, from straight ahead at -0.2
    float most;            // the turn allowed
    float headingAfter, pitchAfter;
};
void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

// Last frame's line of sight looked straight along +z, 0.2 rad down. This frame's, wanted
// with another heading and pitch, turns from it no farther than allowed: its heading first,
// its pitch as far as the rest allows.
TEST_P(TurnTest, TheLineOfSightTurnsNoFartherThanAllowed) {
    const TurnCase& c = GetParam();
    const float last[3] = {0, std::sin(-0.2f), std::cos(-0.2f)};
    float forward[3] = {std::sin(c.heading) * std::cos(c.pitch), std::sin(c.pitch),
                        std::cos(c.heading) * std::cos(c.pitch)};
    camerarules::TurnNoFartherThan(last, c.most, forward);
    EXPECT_LE(camerarules::AngleBetween(last, forward), c.most + 1e-5f);
    EXPECT_NEAR(HeadingOf(forward), c.headingAfter, 2e-3);
    EXPECT_NEAR(PitchOf(forward), c.pitchAfter, 2e-3);
    EXPECT_NEAR(Length(forward[0], forward[1], forward[2]), 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, TurnTest,
    ::testing::Values(
        // Within reach: exactly as wanted.
        TurnCase{"WithinReach", 0.05f, -0.25f, 0.1f, 0.05f, -0.25f},
        // A turn of the heading alone moves the line by the turn times the cosine of its pitch.
        TurnCase{"TheHeadingFirst", 0.069f, -0.37f, 1.5f * 0.069f, 0.069f,
                 -0.2f - std::sqrt(std::pow(1.5f * 0.069f, 2.0f) -
                                   std::pow(0.069f * std::cos(0.2f), 2.0f))},
        // Standing still, nothing turns.
        TurnCase{"NothingAllowed", 0.0f, -0.37f, 0.0f, 0.0f, -0.2f},
        // Not even the heading: as far toward it as allowed, along the great circle (which
        // dips a little below the pitch of its ends).
        TurnCase{"TooFarEvenForTheHeading", 0.5f, -0.2f, 0.1f, 0.1f / std::cos(0.2f), -0.204f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnTest, AWantedLineWithinReachIsKeptToTheBit) {
    const float last[3] = {0, -0.2f, 1};
    float forward[3] = {0.01f, -0.2f, 1};
    camerarules::TurnNoFartherThan(last, 0.05f, forward);
    EXPECT_EQ(forward[0], 0.01f);
    EXPECT_EQ(forward[1], -0.2f);
    EXPECT_EQ(forward[2], 1.0f);
}

// The overview at the game's 1024 by 768 with its 45-degree field of view.
constexpr float kFovy = 45.0f;
constexpr float kAspect = 1024.0f / 768.0f;

// The overview's eye of two vehicles on the floor, as the view's formulas put it.
void OverviewEye(const float a[3], const float b[3], float eye[3]) {
    const float span = std::max(std::fabs(a[0] - b[0]), std::fabs(a[2] - b[2]));
    eye[0] = (a[0] + b[0]) / 2;
    eye[1] = span * 1.5f + 30;
    eye[2] = (a[2] + b[2]) / 2;
}

struct OverviewCase {
    const char* name;
    Room room;
    Point first, second;
    Point eye;  // where the eye ends
};
void PrintTo(const OverviewCase& c, std::ostream* out) {
    *out << c.name;
}

class OverviewTest : public ::testing::TestWithParam<OverviewCase> {};

TEST_P(OverviewTest, ThePictureStaysInsideTheWallsWithBothVehiclesInIt) {
    const OverviewCase& c = GetParam();
    const float first[3] = {c.first.x, c.first.y, c.first.z};
    const float second[3] = {c.second.x, c.second.y, c.second.z};
    float eye[3];
    OverviewEye(first, second, eye);
    camerarules::KeepOverviewInRoom(c.room, first, second, kFovy, kAspect, eye);
    ExpectNear(eye, c.eye, "eye");
}

// A room 200 by 120 (the walls' top at 53.5) and a room narrower than the picture.
constexpr Room kLarge = {0, 0, 200, 120, 53.5f};
constexpr Room kNarrow = {0, 0, 60, 104, 53.5f};

INSTANTIATE_TEST_SUITE_P(
    Camera, OverviewTest,
    ::testing::Values(
        // 60 apart along the near x wall, the eye at 120: at the walls' top the picture is
        // 2 x 36.73 wide, so its middle comes 36.73 in; along z it is inside already.
        OverviewCase{"AlongTheNearXWall", kLarge, {10, 0, 40}, {12, 0, 100}, {36.72694f, 120, 70}},
        // 40 apart along the far z wall, the eye at 90: 2 x 15.12 deep at the walls' top.
        OverviewCase{"AlongTheFarZWall", kLarge, {60, 0, 116}, {100, 0, 110}, {80, 90, 104.8812f}},
        // In the far corner, 30 apart along z: at the walls' top the picture reaches 11.87 to
        // either side, 8.91 up and down, so only x moves.
        OverviewCase{"InTheFarCorner", kLarge, {196, 0, 116}, {190, 0, 86}, {188.1259f, 75, 101}},
        // 140 apart along the near z wall the picture at the walls' top is deeper than the
        // room: it comes in until the whole depth is in view, and in x inside the walls.
        OverviewCase{
            "DeeperThanTheRoom", kLarge, {10, 0, 2}, {150, 0, 2}, {96.99889f, 240, 42.74917f}},
        // Close together the eye stays under the walls' top, which close the picture.
        OverviewCase{"CloseTogether", kLarge, {4, 0, 4}, {12, 0, 8}, {8, 42, 6}},
        // Nothing to move in the middle of the room.
        OverviewCase{"InTheMiddle", kLarge, {80, 0, 50}, {120, 0, 70}, {100, 90, 60}},
        // Where the picture is wider than the room the whole room is in view: it stays.
        OverviewCase{
            "TheWholeRoomInView", kNarrow, {20, 0, 1.5f}, {40, 0, 102.5f}, {30, 181.5f, 52}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both vehicles by every wall and in every corner of the large room: the picture at the walls'
// top lies inside them, and both vehicles stay the margin inside the picture's edges.
TEST(OverviewTest, ByEveryWallAndCornerBothVehiclesStayInThePicture) {
    const float spread = std::tan(kFovy / 2 * 3.14159265f / 180);
    for (const float x : {4.0f, 100.0f, 196.0f})
        for (const float z : {4.0f, 60.0f, 116.0f})
            for (const float apart : {10.0f, 30.0f, 60.0f}) {
                const float first[3] = {x, 0, z};
                const float second[3] = {x + (x > 100 ? -apart : apart), 0,
                                         z + (z > 60 ? -apart / 2 : apart / 2)};
                float eye[3];
                OverviewEye(first, second, eye);
                camerarules::KeepOverviewInRoom(kLarge, first, second, kFovy, kAspect, eye);
                const std::string where = std::to_string(x) + ", " + std::to_string(z) + " " +
                                          std::to_string(apart) + " apart";
                const float halfX = eye[1] * spread * kAspect;
                const float halfZ = eye[1] * spread;
                for (const float* v : {first, second}) {
                    EXPECT_LE(std::fabs(v[0] - eye[0]),
                              halfX - camerarules::kOverviewEdgeMargin + 1e-3f)
                        << where;
                    EXPECT_LE(std::fabs(v[2] - eye[2]),
                              halfZ - camerarules::kOverviewEdgeMargin + 1e-3f)
                        << where;
                }
                const float aboveTop = eye[1] - kLarge.wallTop;
                if (aboveTop <= 0) continue;
                EXPECT_GE(eye[0] - aboveTop * spread * kAspect, -1e-3f) << where;
                EXPECT_LE(eye[0] + aboveTop * spread * kAspect, 200 + 1e-3f) << where;
                EXPECT_GE(eye[2] - aboveTop * spread, -1e-3f) << where;
                EXPECT_LE(eye[2] + aboveTop * spread, 120 + 1e-3f) << where;
            }
}

}  // namespace
