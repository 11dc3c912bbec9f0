// Where the following views may put the eye and where they then look: inside the walls on a
// boom that keeps its length, clear of every vehicle, still looking at the followed vehicle;
// and the overview's picture inside the walls with both vehicles in it.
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

struct SwingCase {
    const char* name;
    Point pivot;
    Point eye;
    Point swung;
};
void PrintTo(const SwingCase& c, std::ostream* out) {
    *out << c.name;
}

class SwingTest : public ::testing::TestWithParam<SwingCase> {};

TEST_P(SwingTest, AnEyePastTheMarginComesInsideAndRisesOnItsBoom) {
    const SwingCase& c = GetParam();
    const float pivot[3] = {c.pivot.x, c.pivot.y, c.pivot.z};
    float eye[3] = {c.eye.x, c.eye.y, c.eye.z};
    camerarules::SwingEyeInsideRoom(kRoom, pivot, eye);
    ExpectNear(eye, c.swung, "eye");
}

INSTANTIATE_TEST_SUITE_P(
    Camera, SwingTest,
    ::testing::Values(
        // Ten units out and six up: three units of reach are left, the height takes the rest
        // of the boom's length, sqrt(136).
        SwingCase{"PastTheFarXWall", {36, 0, 16}, {46, 6, 16}, {39, 11.269428f, 16}},
        SwingCase{"PastTheNearXWall", {4, 0, 16}, {-6, 5, 16}, {1, 10.770330f, 16}},
        SwingCase{"PastTheFarZWall", {20, 1, 28}, {20, 5, 38}, {20, 11.344080f, 31}},
        // Past both walls it stops in the corner.
        SwingCase{"InACorner", {34, 0, 26}, {44, 4, 34}, {39, 11.401754f, 31}},
        // Past one wall at a slant it slides along that wall: only the depth is taken.
        SwingCase{"SlantedPastAWall", {20, 0, 28}, {26, 5.5f, 36}, {26, 9.233093f, 31}},
        // Inside, yet closer to the wall than the margin.
        SwingCase{"WithinTheMargin", {36, 0, 16}, {39.5f, 4, 16}, {39, 4.387482f, 16}},
        // A pivot by the wall itself: held at the margin, the boom at its length.
        SwingCase{"PivotAtTheWall", {39.5f, 1, 16}, {49.5f, 6, 16}, {39, 12.169155f, 16}},
        // An eye under its pivot keeps its height.
        SwingCase{"BelowThePivot", {36, 5, 16}, {46, 2, 16}, {39, 2, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwingTest, AnEyeInsideTheMarginIsLeftExactlyAsItIs) {
    const float pivot[3] = {20, 0.7f, 20};
    // Well inside, and exactly at the margin on every side.
    const float eyes[][3] = {{13.1f, 5.3f, 12.9f}, {1, 5, 1}, {39, 5, 31}};
    for (const auto& original : eyes) {
        float eye[3] = {original[0], original[1], original[2]};
        camerarules::SwingEyeInsideRoom(kRoom, pivot, eye);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(eye[i], original[i]) << i;
    }
}

// Round a pivot by a wall, every eye over it keeps its boom's length and stays inside.
TEST(SwingTest, TheBoomKeepsItsLengthAllRound) {
    const float pivot[3] = {3, 0, 3};
    for (int step = 0; step < 64; ++step) {
        const float angle = static_cast<float>(step) * 2 * 3.14159265f / 64;
        float eye[3] = {pivot[0] + 10 * std::sin(angle), 5.5f, pivot[2] + 10 * std::cos(angle)};
        const float before = Length(eye[0] - pivot[0], eye[1] - pivot[1], eye[2] - pivot[2]);
        camerarules::SwingEyeInsideRoom(kRoom, pivot, eye);
        EXPECT_NEAR(Length(eye[0] - pivot[0], eye[1] - pivot[1], eye[2] - pivot[2]), before, 1e-4)
            << step;
        EXPECT_TRUE(eye[0] >= 1 && eye[0] <= 39 && eye[2] >= 1 && eye[2] <= 31) << step;
    }
}

// The tank's bounds: 3.14 wide, 3.02 high, 4.8 long, standing on its origin.
const Box kTankBox = {{-1.57f, 0, -2.4f}, {1.57f, 3.02f, 2.4f}};

// A vehicle at (x, y, z) turned by `turn` about up.
void Place(float m[16], float x, float y, float z, float turn) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    m[0] = m[10] = std::cos(turn);
    m[8] = std::sin(turn);
    m[2] = -m[8];
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

struct OverCase {
    const char* name;
    float turn;  // the vehicle's turn about y, at (20, 0.5, 20)
    Point eye;
    float least;  // the height the eye rises to, or its own where it stays
};
void PrintTo(const OverCase& c, std::ostream* out) {
    *out << c.name;
}

class OverBoxTest : public ::testing::TestWithParam<OverCase> {};

TEST_P(OverBoxTest, AnEyeNearAVehicleRisesClearOfItsTop) {
    const OverCase& c = GetParam();
    float vehicle[16];
    Place(vehicle, 20, 0.5f, 20, c.turn);
    float eye[3] = {c.eye.x, c.eye.y, c.eye.z};
    camerarules::KeepEyeOverBox(camerarules::UprightBox(kTankBox, vehicle), eye);
    ExpectNear(eye, {c.eye.x, c.least, c.eye.z}, "eye");
}

// The top stands at 3.52: right over the box the eye keeps 5.52, beside it half a unit less
// for each unit away; higher or farther eyes stay where they are.
INSTANTIATE_TEST_SUITE_P(
    Camera, OverBoxTest,
    ::testing::Values(OverCase{"InsideTheBox", 0, {20, 1, 21}, 5.52f},
                      OverCase{"OverTheTail", 0, {20, 4, 18}, 5.52f},
                      OverCase{"HighEnoughOverIt", 0, {20, 6.5f, 18}, 6.5f},
                      OverCase{"BehindTheTail", 0, {20, 0.5f, 17.1f}, 5.27f},
                      OverCase{"BesideACorner", 0, {18.13f, 1, 17.2f}, 5.27f},
                      // The chase view's own eye over another tank ten units behind is left.
                      OverCase{"AtAChaseEyeOverIt", 0, {20, 6, 20}, 6},
                      OverCase{"FarAndLow", 0, {20, 0.5f, 4}, 0.5f},
                      // Turned a quarter, the box is 4.8 wide and 3.14 long.
                      OverCase{"TurnedAQuarter", 3.14159265f / 2, {20, 1, 17.93f}, 5.27f},
                      OverCase{"TurnedAQuarterBeside", 3.14159265f / 2, {23, 1, 20}, 5.22f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverBoxTest, TheViewsOwnEyeIsNeverRaisedByAVehicleOnTheFloor) {
    // 5.5 over the floor, right over the tallest shipped vehicle.
    float vehicle[16];
    Place(vehicle, 20, 0, 20, 0);
    float eye[3] = {20, 5.5f, 20};
    camerarules::KeepEyeOverBox(camerarules::UprightBox(kTankBox, vehicle), eye);
    EXPECT_EQ(eye[1], 5.5f);
}

// A model file may give any numbers: an infinite top leaves the eye where it is, and a top
// that is not a number counts for nothing; the eye never becomes infinite or not a number.
TEST(OverBoxTest, AModelWithoutAFiniteTopLeavesTheEyeFinite) {
    float vehicle[16];
    Place(vehicle, 20, 0, 20, 0);
    const float infinite = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Box box;
        float height;
    } cases[] = {
        {{{-1, 0, -1}, {1, infinite, 1}}, 1.0f},
        {{{-1, 0, -1}, {1, notANumber, 1}}, 2.0f},
        {{{notANumber, notANumber, notANumber}, {notANumber, notANumber, notANumber}}, 1.0f}};
    for (const auto& c : cases) {
        float eye[3] = {20, 1, 19};
        camerarules::KeepEyeOverBox(camerarules::UprightBox(c.box, vehicle), eye);
        EXPECT_EQ(eye[1], c.height);
    }
}

TEST(OverBoxTest, TheEyeRisesSmoothlyAsItComesNear) {
    float vehicle[16];
    Place(vehicle, 20, 0, 20, 0);
    const WorldBox box = camerarules::UprightBox(kTankBox, vehicle);
    float last = 0;
    // From far behind to over the middle, a hundredth of a unit at a time.
    for (int step = 0; step <= 1000; ++step) {
        float eye[3] = {20, 1, 10 + 0.01f * static_cast<float>(step)};
        camerarules::KeepEyeOverBox(box, eye);
        if (step > 0) {
            EXPECT_LE(std::fabs(eye[1] - last), 0.0051f) << step;
        }
        last = eye[1];
    }
}

float DistanceToBox(const WorldBox& box, const float p[3]) {
    float sum = 0;
    for (int c = 0; c < 3; ++c) {
        const float out = std::max({box.low[c] - p[c], 0.0f, p[c] - box.high[c]});
        sum += out * out;
    }
    return std::sqrt(sum);
}

// Eyes at every height on a grid round and over a tank: once kept, none is nearer the box
// than the distance the rule promises.
TEST(OverBoxTest, AKeptEyeIsAsFarFromTheBoxAsPromised) {
    float vehicle[16];
    Place(vehicle, 20, 0, 20, 0.4f);
    const WorldBox box = camerarules::UprightBox(kTankBox, vehicle);
    float nearest = 1000;
    for (int i = 0; i <= 60; ++i)
        for (int k = 0; k <= 60; ++k)
            for (int j = 0; j <= 20; ++j) {
                float eye[3] = {12 + 0.27f * static_cast<float>(i), 0.3f * static_cast<float>(j),
                                12 + 0.27f * static_cast<float>(k)};
                camerarules::KeepEyeOverBox(box, eye);
                nearest = std::min(nearest, DistanceToBox(box, eye));
            }
    EXPECT_GE(nearest, camerarules::kLeastVehicleDistance);
    EXPECT_LT(nearest, camerarules::kLeastVehicleDistance + 0.05f) << "the promise is too low";
}

// Where a point stands in the picture of an eye looking along `forward`: its turn about up and
// its pitch, less the line of sight's.
Point PlaceInPicture(const float target[3], const float eye[3], const float forward[3]) {
    const float to[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const auto heading = [](const float v[3]) { return std::atan2(v[0], v[2]); };
    const auto pitch = [](const float v[3]) { return std::atan2(v[1], std::hypot(v[0], v[2])); };
    float turn = heading(to) - heading(forward);
    if (turn > 3.14159265f) turn -= 2 * 3.14159265f;
    if (turn < -3.14159265f) turn += 2 * 3.14159265f;
    return {turn, pitch(to) - pitch(forward), 0};
}

struct AimCase {
    const char* name;
    Point planned;
    Point moved;
    Point forward;
};
void PrintTo(const AimCase& c, std::ostream* out) {
    *out << c.name;
}

class AimTest : public ::testing::TestWithParam<AimCase> {};

// The followed vehicle's middle at (20, 1.5, 20) stays where the planned view put it.
TEST_P(AimTest, AMovedEyeKeepsTheVehicleWhereItStoodInThePicture) {
    const AimCase& c = GetParam();
    const float target[3] = {20, 1.5f, 20};
    const float planned[3] = {c.planned.x, c.planned.y, c.planned.z};
    const float moved[3] = {c.moved.x, c.moved.y, c.moved.z};
    float forward[3] = {c.forward.x, c.forward.y, c.forward.z};
    const Point before = PlaceInPicture(target, planned, forward);
    camerarules::AimAsPlanned(target, planned, moved, forward);
    const Point after = PlaceInPicture(target, moved, forward);
    EXPECT_NEAR(after.x, before.x, 1e-5);
    EXPECT_NEAR(after.y, before.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, AimTest,
    ::testing::Values(
        AimCase{"ChaseEyeUpOverTheTail", {20, 5.5f, 10}, {20, 11, 17.5f}, {0, -0.2f, 1}},
        AimCase{"ChaseEyeSlidAlongAWall", {20, 5.5f, 10}, {25, 8, 14}, {0, -0.2f, 1}},
        AimCase{"FrontEyeUpOverTheNose", {20, 5.5f, 30}, {20, 10.5f, 22.5f}, {0, -0.2f, -1}},
        AimCase{"TurnedChaseEyeIntoACorner", {27, 5.5f, 13}, {22, 10, 18}, {-0.7f, -0.2f, 0.7f}},
        AimCase{"RaisedOverAnotherVehicle", {20, 5.5f, 10}, {20, 6.1f, 10}, {0, -0.2f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AimTest, AnUnmovedEyeKeepsItsLineOfSightToTheBit) {
    const float target[3] = {20, 1.5f, 20};
    const float eye[3] = {20, 5.5f, 10};
    float forward[3] = {0, 0.0f - 0.2f, 1};
    camerarules::AimAsPlanned(target, eye, eye, forward);
    EXPECT_EQ(forward[0], 0.0f);
    EXPECT_EQ(forward[1], -0.2f);
    EXPECT_EQ(forward[2], 1.0f);
}

TEST(AimTest, TheLineOfSightNeverTurnsPastNearlyStraightDown) {
    const float target[3] = {20, 1.5f, 20};
    const float planned[3] = {20, 5.5f, 10};
    const float moved[3] = {20, 30, 20.001f};
    float forward[3] = {0, -0.9f, 1};
    camerarules::AimAsPlanned(target, planned, moved, forward);
    EXPECT_TRUE(std::isfinite(forward[0] + forward[1] + forward[2]));
    EXPECT_GT(std::hypot(forward[0], forward[2]), 0.07f) << "no side left to look at";
    EXPECT_LT(forward[1], -0.99f);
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
