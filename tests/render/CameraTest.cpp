// The frames the five view builders hand to the view, from a followed transform, and the eye
// kept inside the room's walls and clear of the vehicles, still looking at the followed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <vector>

#include "app/Matrix.h"
#include "render/Camera.h"

namespace {

struct Point {
    float x, y, z;
};

void PlaceAt(float m[16], float x, float y, float z) {
    Mat44 identity;
    Mat44Copy(identity.m, m);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

Point Eye(const float f[16]) {
    return {f[12], f[13], f[14]};
}
Point Centre(const float f[16]) {
    return {f[12] + f[8], f[13] + f[9], f[14] + f[10]};
}
Point Up(const float f[16]) {
    return {f[4], f[5], f[6]};
}

void ExpectNear(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

struct ViewCase {
    const char* name;
    void (*build)(const float* vehicle, float frame[16]);
    Point eye;
    Point centre;
    Point up;
};
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {};

// A vehicle at (20, 0, 20) facing +z with the game's arguments.
TEST_P(CameraViewTest, EyeCentreAndUpOfTheGamesViews) {
    float vehicle[16];
    PlaceAt(vehicle, 20.0f, 0.0f, 20.0f);
    float frame[16];
    GetParam().build(vehicle, frame);
    ExpectNear(Eye(frame), GetParam().eye, "eye");
    ExpectNear(Centre(frame), GetParam().centre, "centre");
    ExpectNear(Up(frame), GetParam().up, "up");
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraViewTest,
    ::testing::Values(
        ViewCase{"Chase",
                 [](const float* v, float* f) { Camera::ChaseFrame(v, 10, 5.5f, 0.2f, f); },
                 {20, 5.5f, 10},
                 {20, 5.3f, 11},
                 {0, 1, 0}},
        ViewCase{"Front",
                 [](const float* v, float* f) { Camera::FrontFrame(v, 10, 5.5f, 0.2f, f); },
                 {20, 5.5f, 30},
                 {20, 5.3f, 29},
                 {0, 1, 0}},
        ViewCase{"TopDown",
                 [](const float* v, float* f) { Camera::TopDownFrame(v, 50, 0, f); },
                 {20, 50, 20},
                 {20, 49, 20},
                 {0, 0, 1}},
        ViewCase{"TopDownWithExtraHeight",
                 [](const float* v, float* f) { Camera::TopDownFrame(v, 50, 7, f); },
                 {20, 57, 20},
                 {20, 56, 20},
                 {0, 0, 1}},
        // Turned a half circle, the orbit looks at the vehicle from its front.
        ViewCase{"OrbitHalfTurn",
                 [](const float* v, float* f) { Camera::OrbitFrame(v, 10, 5.5f, 3.14159265f, f); },
                 {20, 5.5f, 30},
                 {20, 5.3f, 29},
                 {0, 1, 0}},
        ViewCase{"OrbitNoTurnIsTheChaseWithItsOwnTilt",
                 [](const float* v, float* f) { Camera::OrbitFrame(v, 10, 5.5f, 0, f); },
                 {20, 5.5f, 10},
                 {20, 5.3f, 11},
                 {0, 1, 0}}));

TEST(CameraTest, TheOverviewRisesWithTheLargerSpan) {
    float first[16];
    float second[16];
    PlaceAt(first, 10, 0, 10);
    PlaceAt(second, 50, 0, 20);
    float frame[16];
    Camera::OverviewFrame(first, second, frame);
    ExpectNear(Eye(frame), {30, 90, 15}, "eye");  // the x span 40 is the larger
    ExpectNear(Centre(frame), {30, 89, 15}, "centre");
    ExpectNear(Up(frame), {0, 0, 1}, "up");
    PlaceAt(second, 14, 0, 30);  // the z span 20 is the larger
    Camera::OverviewFrame(first, second, frame);
    EXPECT_FLOAT_EQ(frame[13], 60.0f);
}

TEST(CameraTest, ChaseHeightAddsTheForwardColumnsYUnscaled) {
    // A vehicle pitched up: the vertical offset is the forward's y, not times the distance.
    float vehicle[16];
    PlaceAt(vehicle, 0, 2, 0);
    vehicle[9] = 0.5f;
    float frame[16];
    Camera::ChaseFrame(vehicle, 10, 5.5f, 0.2f, frame);
    EXPECT_FLOAT_EQ(frame[13], 2.0f - 0.5f + 5.5f);
    EXPECT_FLOAT_EQ(frame[9], 0.5f - 0.2f);
}

struct ModeCase {
    const char* name;
    CameraMode follow;
    CameraMode mode;
};
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CameraModeTest, FollowSetsTheModeOfItsBuilder) {
    Camera camera;
    EXPECT_EQ(camera.GetMode(), NoView);
    float vehicle[16];
    PlaceAt(vehicle, 20, 0, 20);
    camera.Follow(GetParam().follow, vehicle, 10, 5.5f, 0.2f);
    EXPECT_EQ(camera.GetMode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraModeTest,
                         ::testing::Values(ModeCase{"Chase", ChaseCamera, ChaseCamera},
                                           ModeCase{"TopDown", TopDownCamera, TopDownCamera},
                                           ModeCase{"Front", FrontCamera, FrontCamera},
                                           ModeCase{"OrbitIsChase", DefeatCamera, ChaseCamera},
                                           ModeCase{"OverviewChangesNothing", OverviewCamera,
                                                    NoView},
                                           ModeCase{"NoneChangesNothing", NoView, NoView}));

TEST(CameraTest, FollowingNoTransformChangesNothing) {
    Camera camera;
    camera.Follow(ChaseCamera, nullptr, 10, 5.5f, 0.2f);
    camera.SetOverview(nullptr, nullptr);
    EXPECT_EQ(camera.GetMode(), NoView);
}

TEST(CameraTest, TheViewBuildersKeepTheLastModeUntilAnotherRuns) {
    Camera camera;
    float first[16];
    float second[16];
    PlaceAt(first, 10, 0, 10);
    PlaceAt(second, 50, 0, 20);
    camera.SetOverview(first, second);
    EXPECT_EQ(camera.GetMode(), OverviewCamera);
    camera.ResetLight();
    camera.SetDefaultView();
    EXPECT_EQ(camera.GetMode(), OverviewCamera);
    camera.Follow(OverviewCamera, first, 0, 0, 0);
    EXPECT_EQ(camera.GetMode(), OverviewCamera);
}

// Any eye and centre: the view maps the eye to the origin and the centre onto the -z axis.
TEST(CameraTest, TheLookAtMatrixPutsTheCentreStraightAhead) {
    const float eye[3] = {20, 5.5f, 10};
    const float centre[3] = {20, 5.3f, 11};
    const float up[3] = {0, 1, 0};
    float m[16];
    Camera::LookAtMatrix(eye, centre, up, m);
    const auto apply = [&](const float p[3], int row) {
        return m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    };
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(apply(eye, row), 0.0f, 1e-5);
    EXPECT_NEAR(apply(centre, 0), 0.0f, 1e-5);
    EXPECT_NEAR(apply(centre, 1), 0.0f, 1e-5);
    EXPECT_NEAR(apply(centre, 2), -std::sqrt(1.0f + 0.04f), 1e-5);
}

// The eye the view was built from: the view maps it to the origin.
Point EyeOfView(const float* v) {
    float eye[3];
    for (int c = 0; c < 3; ++c)
        eye[c] = -(v[c * 4] * v[12] + v[c * 4 + 1] * v[13] + v[c * 4 + 2] * v[14]);
    return {eye[0], eye[1], eye[2]};
}
// The view's line of sight: the view maps it onto -z.
Point ForwardOfView(const float* v) {
    return {-v[2], -v[6], -v[10]};
}

// The tank's bounds: 3.14 wide, 3.02 high, 4.8 long, standing on its origin.
const Camera::Box kTankBox = {{-1.57f, 0, -2.4f}, {1.57f, 3.02f, 2.4f}};
constexpr float kWallTop = 53.5f;

// The view's own example, with a room, the tank's box and another tank right under the eye:
// far from the walls, the eye and the line of sight are the formulas' to the bit.
TEST(CameraTest, AwayFromTheWallsTheChaseViewIsExactlyTheFormulas) {
    float vehicle[16];
    PlaceAt(vehicle, 20, 0, 20);
    float other[16];
    PlaceAt(other, 20, 0, 10);
    Camera camera;
    camera.SetRoom(0, 0, 64, 64, kWallTop);
    camera.SetFollowedBox(kTankBox.min, kTankBox.max);
    camera.AddVehicleBox(kTankBox.min, kTankBox.max, other);
    camera.Follow(ChaseCamera, vehicle, 10, 5.5f, 0.2f);
    const float eye[3] = {20, 5.5f, 10};
    const float centre[3] = {20, 5.5f + (0.0f - 0.2f), 10 + 1};
    const float up[3] = {0, 1, 0};
    float expected[16];
    Camera::LookAtMatrix(eye, centre, up, expected);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(camera.GetView()[i], expected[i]) << i;
    EXPECT_EQ(centre[1], 5.3f);
}

float Distance(Point a, Point b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}
// By the sine and the cosine both: an arc cosine alone cannot tell turns smaller than about
// half a thousandth of a radian apart.
float Angle(Point a, Point b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const float cross =
        std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    return std::atan2(cross, dot);
}

// The pivot over the tank at `vehicle`'s place: over the middle of its box, kPivotOverTop over
// its top.
Point PivotOverTank(const float vehicle[16]) {
    return {vehicle[12], vehicle[13] + kTankBox.max[1] + camerarules::kPivotOverTop, vehicle[14]};
}

float DistanceToBox(const camerarules::WorldBox& box, Point p) {
    const float at[3] = {p.x, p.y, p.z};
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float out = std::max({box.low[i] - at[i], 0.0f, at[i] - box.high[i]});
        sum += out * out;
    }
    return std::sqrt(sum);
}

// Behind the tank, in the chase view's way: a battery right behind it (a vehicle taller than the
// pivot, which hides the tank from the formulas' eye), and a wardrobe (a piece of furniture).
// The wardrobe stops the boom the probe's radius in front of it, the battery where the boom
// meets the slope of its hill; the eye stays on the line from the pivot to the formulas' eye.
// Cleared, the formulas' eye again.
TEST(CameraTest, AVehicleOrAPieceInTheBoomsWayStopsIt) {
    float vehicle[16];
    PlaceAt(vehicle, 20, 0, 20);
    float battery[16];
    PlaceAt(battery, 20, 0, 16);
    const Camera::Box batteryBox = {{-1, 0, -1}, {1, 4.24f, 1}};
    const camerarules::WorldBox wardrobe = {{10, 0, 6}, {30, 20, 13}};
    const Point planned = {20, 5.5f, 10};
    const Point pivot = PivotOverTank(vehicle);
    for (const bool piece : {false, true}) {
        SCOPED_TRACE(piece ? "wardrobe" : "battery");
        Camera camera;
        camera.SetRoom(0, 0, 64, 64, kWallTop);
        camera.SetFollowedBox(kTankBox.min, kTankBox.max);
        if (piece)
            camera.AddPieceBox(wardrobe);
        else
            camera.AddVehicleBox(batteryBox.min, batteryBox.max, battery);
        camera.Follow(ChaseCamera, vehicle, 10, 5.5f, 0.2f);
        const Point eye = EyeOfView(camera.GetView());
        const camerarules::WorldBox box =
            piece ? wardrobe : camerarules::WorldBox{{19, 0, 15}, {21, 4.24f, 17}};
        EXPECT_GE(DistanceToBox(box, eye), camerarules::kProbeRadius - 1e-3f);
        if (piece)  // At the grown box's face, or by its edge a little farther.
            EXPECT_LT(DistanceToBox(box, eye), 1.5f * camerarules::kProbeRadius);
        else
            EXPECT_NEAR(eye.y,
                        camerarules::HillHeight(box, camerarules::kProbeRadius, eye.x, eye.z),
                        1e-3f);
        EXPECT_GT(eye.z, planned.z + 1) << "the boom is shortened";
        // On the boom: the same share of the way from the pivot along each axis.
        const float share = (eye.z - pivot.z) / (planned.z - pivot.z);
        EXPECT_NEAR(eye.x, pivot.x + (planned.x - pivot.x) * share, 1e-4);
        EXPECT_NEAR(eye.y, pivot.y + (planned.y - pivot.y) * share, 1e-4);
        EXPECT_NEAR(ForwardOfView(camera.GetView()).x, 0.0f, 1e-6) << "the heading is kept";

        // A second later the boom has grown back (the line of sight, still looking down as the
        // tank has not turned, leaves the eye read back from the view a little off the bit).
        camera.ClearVehicleBoxes();
        camera.ClearPieceBoxes();
        camera.SetFrameTime(1.0f);
        camera.Follow(ChaseCamera, vehicle, 10, 5.5f, 0.2f);
        const Point free = EyeOfView(camera.GetView());
        EXPECT_NEAR(free.y, 5.5f, 1e-4f);
        EXPECT_NEAR(free.z, 10.0f, 1e-4f);
    }
}

struct KeptCase {
    const char* name;
    CameraMode follow;
    float c;         // the tilt, or the orbit's angle
    float facing;    // the vehicle's forward z
    float steepest;  // the steepest the view may look down
};
void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraKeptTest : public ::testing::TestWithParam<KeptCase> {};

// A vehicle by the far corner, turned so that the view's eye lies past the far z wall: with
// the room set the eye comes in on its boom to a unit inside the wall, the line of sight keeps
// its heading and looks down no steeper than the horizon allows; without, the formulas' eye
// again.
TEST_P(CameraKeptTest, TheViewsEyeComesInOnItsBoomOnlyOnceARoomIsSet) {
    const KeptCase& c = GetParam();
    float vehicle[16];
    PlaceAt(vehicle, 36, 0.5f, 28);
    vehicle[8] = 0;
    vehicle[10] = c.facing;
    vehicle[0] = c.facing;  // x turns with z, a rotation about y
    Camera camera;
    camera.SetFollowedBox(kTankBox.min, kTankBox.max);
    camera.Follow(c.follow, vehicle, 10, 5.5f, c.c);
    const Point free = EyeOfView(camera.GetView());
    const Point freeForward = ForwardOfView(camera.GetView());
    EXPECT_GT(free.z, 32.0f) << "the case does not reach past the wall";

    camera.SetRoom(0, 0, 40, 32, kWallTop);
    camera.Follow(c.follow, vehicle, 10, 5.5f, c.c);
    const Point kept = EyeOfView(camera.GetView());
    EXPECT_NEAR(kept.z, 32 - camerarules::kWallMargin, 1e-3);
    const Point pivot = PivotOverTank(vehicle);
    const float share = (kept.z - pivot.z) / (free.z - pivot.z);
    EXPECT_NEAR(kept.x, pivot.x + (free.x - pivot.x) * share, 1e-3) << "on the boom";
    // The orbit's eye rises over a boom shorter than kOrbitLeastBoom, straight up.
    if (c.follow == DefeatCamera && Distance(kept, pivot) < camerarules::kOrbitLeastBoom - 1e-3f)
        EXPECT_GT(kept.y, pivot.y + (free.y - pivot.y) * share) << "risen over the wreck";
    else
        EXPECT_NEAR(kept.y, pivot.y + (free.y - pivot.y) * share, 1e-3) << "on the boom";
    const Point forward = ForwardOfView(camera.GetView());
    const auto heading = [](Point v) { return std::atan2(v.x, v.z); };
    const auto pitch = [](Point v) { return std::atan2(v.y, std::hypot(v.x, v.z)); };
    EXPECT_NEAR(heading(forward), heading(freeForward), 1e-4);
    EXPECT_LE(pitch(forward), pitch(freeForward) + 1e-5);
    EXPECT_GE(pitch(forward), -c.steepest - 1e-5);

    camera.ClearRoom();
    camera.Follow(c.follow, vehicle, 10, 5.5f, c.c);
    ExpectNear(EyeOfView(camera.GetView()), free, "without the room");
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraKeptTest,
    ::testing::Values(KeptCase{"Chase", ChaseCamera, 0.2f, -1, camerarules::kSteepestLook},
                      KeptCase{"Front", FrontCamera, 0.2f, 1, camerarules::kSteepestLook},
                      KeptCase{"Orbit", DefeatCamera, 3.14159265f, 1,
                               camerarules::kSteepestOrbitLook}),
    [](const auto& info) { return std::string(info.param.name); });

// The Grav Buggy's bounds: flat, its pivot lower than a tank's top.
const Camera::Box kBuggyBox = {{-1.56f, 0, -1.82f}, {1.56f, 1.68f, 1.82f}};

// The box round `box` placed at `m`.
camerarules::WorldBox Placed(const Camera::Box& box, const float m[16]) {
    return camerarules::UprightBox(box, m);
}

// As tall as a battery, and as long as a tank: it hides a Grav Buggy from behind.
const Camera::Box kTallBox = {{-1.4f, 0, -2.4f}, {1.4f, 4.24f, 2.4f}};

struct TrafficCase {
    const char* name;
    const Camera::Box* other;
    float frameTime;
    // The tank's way, from start to end, and how far it goes a frame.
    Point from, to;
    float perFrame;
};
void PrintTo(const TrafficCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraTrafficTest : public ::testing::TestWithParam<TrafficCase> {};

// A Grav Buggy stands at (32, 0, 32) facing +z in the chase view; another vehicle drives up
// behind it and stops there, or passes right behind it, frame by frame. A tank meets the boom
// by the pivot, lower than its top; a vehicle as tall as a battery hides the whole buggy from
// the formulas' eye. The eye moves in a frame no farther than the other vehicle does and the
// boom grows, never stands within the probe's radius of it, and the line of sight does not
// turn while the buggy stands. Standing behind it, the other vehicle leaves the buggy's nose in
// sight: the tank below the eye, the tall one with the eye come in front of it.
TEST_P(CameraTrafficTest, AVehicleBehindMovesTheEyeNoFartherThanItMoves) {
    const TrafficCase& c = GetParam();
    float buggy[16];
    PlaceAt(buggy, 32, 0, 32);
    Camera camera;
    camera.SetRoom(0, 0, 64, 64, kWallTop);
    camera.SetFollowedBox(kBuggyBox.min, kBuggyBox.max);
    camera.SetFrameTime(c.frameTime);
    const float way = Distance(c.from, c.to);
    const int moving = static_cast<int>(std::ceil(way / c.perFrame));
    // Then two seconds standing.
    const int frames = moving + static_cast<int>(2.0f / c.frameTime);
    Point lastEye{}, lastForward{}, lastTank{};
    float worstMove = 0, worstTurn = 0, nearest = 1e9f;
    for (int i = 0; i <= frames; ++i) {
        const float share = std::min(1.0f, static_cast<float>(i) / static_cast<float>(moving));
        const Point tank = {c.from.x + (c.to.x - c.from.x) * share, 0,
                            c.from.z + (c.to.z - c.from.z) * share};
        float tankMatrix[16];
        PlaceAt(tankMatrix, tank.x, tank.y, tank.z);
        camera.ClearVehicleBoxes();
        camera.AddVehicleBox(c.other->min, c.other->max, tankMatrix);
        camera.Follow(ChaseCamera, buggy, 10, 5.5f, 0.2f);
        const Point eye = EyeOfView(camera.GetView());
        const Point forward = ForwardOfView(camera.GetView());
        nearest = std::min(nearest, DistanceToBox(Placed(*c.other, tankMatrix), eye));
        if (i > 0) {
            const float bound = Distance(tank, lastTank) + camerarules::kBoomGrowth * c.frameTime;
            worstMove = std::max(worstMove, Distance(eye, lastEye) - bound);
            worstTurn = std::max(worstTurn, Angle(forward, lastForward));
        }
        lastEye = eye;
        lastForward = forward;
        lastTank = tank;
    }
    EXPECT_LE(worstMove, 1e-3f) << "the eye moved farther than the tank and the boom";
    EXPECT_LE(worstTurn, 1e-3f) << "the line of sight turned while the buggy stood";
    EXPECT_GE(nearest, camerarules::kProbeRadius - 1e-3f);
    // The line from the eye to the middle of the buggy's nose passes clear of the other
    // vehicle where it stopped.
    float tankMatrix[16];
    PlaceAt(tankMatrix, c.to.x, 0, c.to.z);
    const camerarules::WorldBox otherBox = Placed(*c.other, tankMatrix);
    const float eye[3] = {lastEye.x, lastEye.y, lastEye.z};
    const float nose[3] = {32, kBuggyBox.max[1], 32 + kBuggyBox.max[2]};
    EXPECT_EQ(camerarules::ReachPastBox(otherBox, 0.0f, eye, nose), 1.0f)
        << "the other vehicle hides the buggy, the eye at (" << lastEye.x << ", " << lastEye.y
        << ", " << lastEye.z << ")";
}

// The buggy's rear at z 30.18; the other, 4.8 long, stops with its nose a unit behind it, or
// passes along x with its nose a unit and a half behind it. It drives 0.6 a frame at 60 frames
// a second, and six times that at 10.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraTrafficTest,
    ::testing::Values(
        TrafficCase{"TankUpBehindAt60", &kTankBox, 1.0f / 60, {32, 0, 2}, {32, 0, 26.78f}, 0.6f},
        TrafficCase{"TankUpBehindAt10", &kTankBox, 0.1f, {32, 0, 2}, {32, 0, 26.78f}, 3.6f},
        TrafficCase{"TankUpBehindOffTheLineAt60",
                    &kTankBox,
                    1.0f / 60,
                    {30, 0, 2},
                    {30.5f, 0, 26.78f},
                    0.6f},
        TrafficCase{
            "TankPassingBehindAt60", &kTankBox, 1.0f / 60, {4, 0, 26.28f}, {60, 0, 26.28f}, 0.6f},
        TrafficCase{
            "TankPassingBehindAt10", &kTankBox, 0.1f, {4, 0, 26.28f}, {60, 0, 26.28f}, 3.6f},
        TrafficCase{"TallUpBehindAt60", &kTallBox, 1.0f / 60, {32, 0, 2}, {32, 0, 26.78f}, 0.6f},
        TrafficCase{"TallUpBehindAt10", &kTallBox, 0.1f, {32, 0, 2}, {32, 0, 26.78f}, 3.6f},
        TrafficCase{
            "TallPassingBehindAt60", &kTallBox, 1.0f / 60, {4, 0, 26.28f}, {60, 0, 26.28f}, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// A Grav Buggy under a low table top, a tank standing right behind it: the boom, cut by the
// top, leaves the eye over the tank, and the top leaves no room to lift it over the tank's
// hill. The eye comes in front of the tank instead, clear of it and of the top.
TEST(CameraTest, WithNoRoomOverAVehicleTheEyeComesInFrontOfIt) {
    float buggy[16];
    PlaceAt(buggy, 32, 0, 32);
    float tank[16];
    PlaceAt(tank, 32, 0, 32 - 1.82f - 0.5f - 2.4f);
    const camerarules::WorldBox top = {{0, 3.9f, 0}, {64, 5, 64}};
    Camera camera;
    camera.SetRoom(0, 0, 64, 64, kWallTop);
    camera.SetFollowedBox(kBuggyBox.min, kBuggyBox.max);
    camera.AddPieceBox(top);
    camera.AddVehicleBox(kTankBox.min, kTankBox.max, tank);
    camera.Follow(ChaseCamera, buggy, 10, 5.5f, 0.2f);
    const Point eye = EyeOfView(camera.GetView());
    EXPECT_GE(DistanceToBox(Placed(kTankBox, tank), eye), camerarules::kProbeRadius - 1e-3f);
    EXPECT_GE(DistanceToBox(top, eye), camerarules::kProbeRadius - 1e-3f);
}

// A tank's wreck under a table, its orbit turning past one of the table's legs at a sixtieth
// of a second a frame: where the leg cuts the boom the eye rises over the wreck, never into the
// table top and never faster than a boom grows back.
TEST(CameraTest, TheOrbitRisesOnlyAsFarAndAsFastAsTheTableAllows) {
    constexpr float kFrame = 1.0f / 60;
    constexpr float kOrbitSpeed = 0.25f;
    float wreck[16];
    PlaceAt(wreck, 32, 0, 32);
    const camerarules::WorldBox leg = {{36, 0, 31}, {37, 7, 32}};
    const camerarules::WorldBox top = {{20, 7, 20}, {44, 8.6f, 44}};
    Camera camera;
    camera.SetRoom(0, 0, 64, 64, kWallTop);
    camera.SetFollowedBox(kTankBox.min, kTankBox.max);
    camera.AddPieceBox(leg);
    camera.AddPieceBox(top);
    camera.SetFrameTime(kFrame);
    const Point pivot = PivotOverTank(wreck);
    float highest = -1e9f, worstRise = 0, lastRise = 0;
    bool rose = false;
    for (int i = 0; i * kOrbitSpeed * kFrame < 2 * 3.14159265f; ++i) {
        const float angle = static_cast<float>(i) * kOrbitSpeed * kFrame;
        camera.Follow(DefeatCamera, wreck, 10, 5.5f, angle);
        float frame[16];
        Camera::OrbitFrame(wreck, 10, 5.5f, angle, frame);
        const Point eye = EyeOfView(camera.GetView());
        const Point planned = Eye(frame);
        // How far the eye stands over its boom: the boom's height as far out as the eye is.
        const float out = std::hypot(eye.x - pivot.x, eye.z - pivot.z);
        const float boomOut = std::hypot(planned.x - pivot.x, planned.z - pivot.z);
        const float rise = eye.y - (pivot.y + (planned.y - pivot.y) * out / boomOut);
        highest = std::max(highest, eye.y);
        rose = rose || rise > 1.0f;
        if (i > 0) worstRise = std::max(worstRise, rise - lastRise);
        lastRise = rise;
    }
    EXPECT_TRUE(rose) << "the leg never cut the orbit's boom";
    EXPECT_LE(highest, top.low[1] - camerarules::kProbeRadius + 1e-3f) << "into the table top";
    EXPECT_LE(worstRise, camerarules::kBoomGrowth * kFrame + 1e-3f);
}

struct DriveCase {
    const char* name;
    float turnStep;  // radians a frame
    float frameTime;
};
void PrintTo(const DriveCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraDriveTest : public ::testing::TestWithParam<DriveCase> {};

// A tank driven in small steps through the game's views with the room and a wardrobe by the
// wall set: backwards from the middle onto another tank parked against the wall and turning
// there a whole turn, along it, back against the wall and turning there, along the wall into
// the corner and turning there, out along the wardrobe, backed against its side and turning
// there, and out again; turning in fine steps and at the fastest full steer a frame, at 60 and
// at 10 frames a second. Per step the eye moves across its boom no farther than the pivot and
// the formulas' eye move and a boom grows (passing over the parked tank), its boom grows back
// no faster than kBoomGrowth (it may shorten at once, along its own line: the picture only
// grows), and the chase and front views' line of sight turns at most half as much again as
// the vehicle plus what the vehicle's own move across it explains (the eye's move along its
// boom explains nothing); the orbit's, plus what the eye's move turns the direction to the
// vehicle.
TEST_P(CameraDriveTest, DrivenAlongWallsAndFurnitureTheViewTurnsAsTheVehicleDoes) {
    const float kTurnStep = GetParam().turnStep;
    const float kFrame = GetParam().frameTime;
    constexpr float kRoom = 64;
    constexpr float kStep = 0.01f;
    constexpr float kTwoPi = 2 * 3.14159265f;
    float parked[16];
    PlaceAt(parked, 32, 0, 2.45f);
    // A wardrobe against the high x wall, 12 deep and 20 long.
    const camerarules::WorldBox wardrobe = {{52, 0, 30}, {64, 20, 50}};
    struct Pose {
        float x, z, turn;
    };
    std::vector<Pose> drive;
    const float onParked = 2.45f + 4.8f + 0.1f;
    const float backed = 2.45f;
    const float corner = kRoom - 0.05f - 1.57f;
    const float besideWardrobe = 52 - 0.05f - 2.4f;
    for (float z = 32; z > onParked; z -= kStep) drive.push_back({32, z, 0});
    for (float turn = 0; turn < kTwoPi; turn += kTurnStep) drive.push_back({32, onParked, turn});
    for (float x = 32; x < 50; x += kStep) drive.push_back({x, onParked, 0});
    for (float z = onParked; z > backed; z -= kStep) drive.push_back({50, z, 0});
    for (float turn = 0; turn < kTwoPi; turn += kTurnStep) drive.push_back({50, backed, turn});
    for (float x = 50; x < corner; x += kStep) drive.push_back({x, backed, 0});
    for (float turn = 0; turn < kTwoPi; turn += kTurnStep) drive.push_back({corner, backed, turn});
    // Out of the corner along the wall to the wardrobe's end, then along its side.
    for (float z = backed; z < 28; z += kStep) drive.push_back({corner, z, 0});
    for (float x = corner; x > 45; x -= kStep) drive.push_back({x, 28, 0});
    for (float z = 28; z < 40; z += kStep) drive.push_back({45, z, 0});
    const float quarter = kTwoPi / 4;
    for (float turn = 0; turn < quarter; turn += kTurnStep) drive.push_back({45, 40, turn});
    for (float x = 45; x < besideWardrobe; x += kStep) drive.push_back({x, 40, quarter});
    float turned = quarter;
    for (; turned > quarter - kTwoPi; turned -= kTurnStep)
        drive.push_back({besideWardrobe, 40, turned});
    for (float x = besideWardrobe; x > 32; x -= kStep) drive.push_back({x, 40, turned});
    const struct {
        CameraMode mode;
        float c;
    } views[] = {{ChaseCamera, 0.2f}, {FrontCamera, 0.2f}, {DefeatCamera, 1.0f}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.mode);
        Camera camera;
        camera.SetRoom(0, 0, kRoom, kRoom, kWallTop);
        camera.SetFollowedBox(kTankBox.min, kTankBox.max);
        camera.AddVehicleBox(kTankBox.min, kTankBox.max, parked);
        camera.AddPieceBox(wardrobe);
        camera.SetFrameTime(kFrame);
        Point lastEye{}, lastForward{}, lastPivot{}, lastPlanned{}, lastPosition{};
        float lastBoom = 0;
        float worstAcross = 0, worstGrowth = 0, worstTurn = 0, worstExcess = -1;
        size_t worstAt = 0;
        for (size_t i = 0; i < drive.size(); ++i) {
            float vehicle[16];
            PlaceAt(vehicle, drive[i].x, 0, drive[i].z);
            vehicle[0] = vehicle[10] = std::cos(drive[i].turn);
            vehicle[8] = std::sin(drive[i].turn);
            vehicle[2] = -vehicle[8];
            float frame[16];
            if (view.mode == ChaseCamera) Camera::ChaseFrame(vehicle, 10, 5.5f, view.c, frame);
            if (view.mode == FrontCamera) Camera::FrontFrame(vehicle, 10, 5.5f, view.c, frame);
            if (view.mode == DefeatCamera) Camera::OrbitFrame(vehicle, 10, 5.5f, view.c, frame);
            camera.Follow(view.mode, vehicle, 10, 5.5f, view.c);
            const Point eye = EyeOfView(camera.GetView());
            const Point forward = ForwardOfView(camera.GetView());
            const Point pivot = PivotOverTank(vehicle);
            const Point planned = Eye(frame);
            const float boom = Distance(eye, pivot);
            if (i > 0) {
                // The eye's move split into along its boom (from the pivot to the formulas' eye)
                // and across it.
                const Point along = {planned.x - pivot.x, planned.y - pivot.y, planned.z - pivot.z};
                const Point move = {eye.x - lastEye.x, eye.y - lastEye.y, eye.z - lastEye.z};
                const float alongMove =
                    std::fabs(move.x * along.x + move.y * along.y + move.z * along.z) /
                    std::max(Distance(planned, pivot), 1e-6f);
                const float across = std::sqrt(std::max(
                    0.0f, Distance(eye, lastEye) * Distance(eye, lastEye) - alongMove * alongMove));
                const float formulasMove =
                    std::max(Distance(pivot, lastPivot), Distance(planned, lastPlanned));
                // The orbit's eye also rises over a short boom, and every eye over the parked
                // tank, as fast as a boom grows back.
                const float rising = camerarules::kBoomGrowth * kFrame;
                worstAcross = std::max(worstAcross, across - formulasMove - rising);
                worstGrowth = std::max(worstGrowth, boom - lastBoom);
                const float vehicleTurn = std::fabs(drive[i].turn - drive[i - 1].turn);
                const Point middle = {vehicle[12], kTankBox.max[1] / 2, vehicle[14]};
                const Point own = {vehicle[12] - lastPosition.x, 0, vehicle[14] - lastPosition.z};
                const float ownAcross = Distance({own.y * lastForward.z - own.z * lastForward.y,
                                                  own.z * lastForward.x - own.x * lastForward.z,
                                                  own.x * lastForward.y - own.y * lastForward.x},
                                                 {0, 0, 0}) /
                                        Distance(lastForward, {0, 0, 0});
                const float explained =
                    view.mode == DefeatCamera
                        ? (Distance(eye, lastEye) + Distance(pivot, lastPivot)) /
                              Distance(eye, middle)
                        : ownAcross / Distance(eye, middle);
                const float turn = Angle(forward, lastForward);
                worstTurn = std::max(worstTurn, turn);
                const float excess = turn - (1.5f * vehicleTurn + explained);
                if (excess > worstExcess) {
                    worstExcess = excess;
                    worstAt = i;
                }
            }
            lastEye = eye;
            lastForward = forward;
            lastPivot = pivot;
            lastPosition = {vehicle[12], vehicle[13], vehicle[14]};
            lastPlanned = planned;
            lastBoom = boom;
        }
        EXPECT_LE(worstAcross, 1e-3f) << "the eye moved across its boom more than the formulas";
        EXPECT_LE(worstGrowth, camerarules::kBoomGrowth * kFrame + 1e-3f);
        EXPECT_LE(worstExcess, 1e-4f) << "at step " << worstAt << " of " << drive.size();
        std::printf("worst step: %.4f rad of view (%.4f over the bound), boom growth %.3f\n",
                    worstTurn, worstExcess, worstGrowth);
    }
}

// The Gremlin's full steer, the fastest, turns a vehicle 0.093 rad a frame at any frame rate.
INSTANTIATE_TEST_SUITE_P(Camera, CameraDriveTest,
                         ::testing::Values(DriveCase{"FineStepsAt60", 0.002f, 1.0f / 60},
                                           DriveCase{"FullSteerAt60", 0.093f, 1.0f / 60},
                                           DriveCase{"FullSteerAt10", 0.093f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
