// The level camera never looks in from outside the room: shipped levels started by the game's
// level start and drawn by its own frame steps, with player one at each spawn corner facing in
// (as the level start turns it) and out, and by each wall driving along it, a little turned
// away from it, seen from the chase and the front views; then wrecked at each of these places
// under the defeat orbit for a whole turn. The eye stays inside the walls, and no pixel of the
// room's own picture, nor of the whole frame, is left at the clear colour. Then each vehicle
// backed against each wall and into each corner at several headings, with and without another
// vehicle parked behind it against the wall, at the nearest place along the walls that the
// game's collision allows, seen from the chase, the front and the orbit views: the eye stays
// clear of every vehicle's box, and the part of the followed vehicle seen in the whole frame
// covers a clear share of the screen without filling it; and backed so, facing the room (or
// nose in, in the front view), an opponent straight out from it at 4 and 8 vehicle lengths is
// seen too. The overview keeps two vehicles by the walls in its picture inside the room. The
// pictures are saved under <build>/tests/gl-pictures.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "game/Application.h"
#include "game/CameraControl.h"
#include "game/WorldFrame.h"
#include "physics/Physics.h"
#include "platform/Services.h"
#include "render/CameraRules.h"
#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "render/OutlineEdges.h"
#include "tests/app/TempDir.h"
#include "tests/gl/GlFixture.h"
#include "tests/gl/LevelFrame.h"
#include "tests/gl/SeenShare.h"
#include "tests/gl/ShippedContentGlFixture.h"
#include "tests/gl/TouchedBy.h"
#include "tests/gl/UprightBoxes.h"
#include "world/EntityKind.h"
#include "world/EntityKinds.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

using gltest::GlHarness;

constexpr int kW = GlHarness::kWidth;
constexpr int kH = GlHarness::kHeight;
constexpr float kPi = 3.14159265f;
// The defeat orbit is followed a whole turn in steps of this many radians, fine enough not to
// step over the narrow stretch where, by a wall, it looks along the wall from outside; every
// so many steps the whole frame is drawn and saved.
constexpr float kOrbitStepRadians = 0.15f;
constexpr int kOrbitSteps = 42;
constexpr int kOrbitStepsSaved = 6;
// By a wall the vehicle's middle stands this far from it, turned this far from along it.
constexpr float kFromTheWall = 3.0f;
constexpr float kOffTheWall = 25.0f * kPi / 180.0f;
// And this share of the way along it, clear of the shipped rooms' furniture by the walls' middles.
constexpr float kAlongTheWall = 0.3f;

// The views that follow a vehicle from beside it, and the names their pictures carry.
const struct {
    CameraMode mode;
    const char* name;
} kChaseAndFront[] = {{ChaseCamera, "chase"}, {FrontCamera, "front"}};

struct RoomCase {
    const char* name;
    const char* level;
    int gameMode;
    int playerChoice;
};
void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.name;
}

// Where player one is put, and its turn about the up axis (its forward is (sin, 0, cos)).
struct Spot {
    std::string name;
    float x, z, turn;
};

// The four spawn corners' cells (two cells in from the walls), facing the room's middle as the
// level start turns a vehicle there, and by each wall, along it.
std::vector<Spot> SpotsOf(float w, float d, int gridX, int gridZ) {
    const float nearX = 2.5f * kCellSize;
    const float nearZ = 2.5f * kCellSize;
    const float farX = (static_cast<float>(gridX - 2) + 0.5f) * kCellSize;
    const float farZ = (static_cast<float>(gridZ - 2) + 0.5f) * kCellSize;
    std::vector<Spot> spots = {{"corner0", nearX, nearZ, kPi / 4},
                               {"corner1", nearX, farZ, 3 * kPi / 4},
                               {"corner2", farX, farZ, 5 * kPi / 4},
                               {"corner3", farX, nearZ, 7 * kPi / 4}};
    // Each wall's inward normal; along it is the normal turned a quarter.
    const struct {
        const char* name;
        float x, z, normalX, normalZ;
    } walls[] = {{"wallX0", kFromTheWall, kAlongTheWall * d, 1, 0},
                 {"wallZ0", kAlongTheWall * w, kFromTheWall, 0, 1},
                 {"wallX1", w - kFromTheWall, kAlongTheWall * d, -1, 0},
                 {"wallZ1", kAlongTheWall * w, d - kFromTheWall, 0, -1}};
    for (const auto& wall : walls) {
        const float alongX = -wall.normalZ, alongZ = wall.normalX;
        const float forwardX =
            std::cos(kOffTheWall) * alongX + std::sin(kOffTheWall) * wall.normalX;
        const float forwardZ =
            std::cos(kOffTheWall) * alongZ + std::sin(kOffTheWall) * wall.normalZ;
        spots.push_back({wall.name, wall.x, wall.z, std::atan2(forwardX, forwardZ)});
    }
    return spots;
}

class RoomCameraPicture : public gltest::StillClockGlTest,
                          public ::testing::WithParamInterface<RoomCase> {
protected:
    void SetUp() override {
        // The level, its models and their textures are read relative to the build tree.
        gltest::StillClockGlTest::SetUp();
        if (IsSkipped()) return;
        const RoomCase& c = GetParam();
        started = levelframe::StartLevel(c.level, c.gameMode, c.playerChoice);
        if (started) playerOne = application.GetPlayer(0);
    }

    void TearDown() override {
        if (started) levelframe::EndLevel();
        gltest::StillClockGlTest::TearDown();
    }

    std::vector<Spot> Spots() const {
        return SpotsOf(RoomWidth(), RoomDepth(), world.GetGridSizeX(), world.GetGridSizeZ());
    }
    static float RoomWidth() { return kCellSize * static_cast<float>(world.GetGridSizeX()); }
    static float RoomDepth() { return kCellSize * static_cast<float>(world.GetGridSizeZ()); }

    // Player one at `spot`, turned by `turn` about the up axis.
    void PlaceAt(const Spot& spot, float turn) {
        MeshTree* model = playerOne->GetModel();
        float m[16];
        levelframe::UprightAt(spot.x, model->matrix->m[13], spot.z, turn, m);
        model->SetMatrix(m);
    }

    // The eye the last view was built from.
    void Eye(float eye[3]) {
        double at[3] = {};
        EyeOfView(camera().GetView(), at);
        for (int c = 0; c < 3; ++c) eye[c] = static_cast<float>(at[c]);
    }

    // Draws the room alone from the camera and expects the eye inside the walls and every pixel
    // covered by the room's boxes. With a `saveAs` name the whole frame is drawn too, expected
    // without a pixel of the clear colour, and saved.
    void ExpectInsideTheRoom(const std::string& where, const std::string& saveAs = "") {
        SCOPED_TRACE(where);
        levelframe::DrawFrame({.onlyScreens = true});
        const std::vector<unsigned char> room = gl().ReadPixels();
        renderer().SwapBuffers();
        float eye[3];
        Eye(eye);
        const std::string eyeText = "the eye at (" + std::to_string(eye[0]) + ", " +
                                    std::to_string(eye[1]) + ", " + std::to_string(eye[2]) +
                                    ") in a room of " + std::to_string(RoomWidth()) + " by " +
                                    std::to_string(RoomDepth());
        EXPECT_TRUE(eye[0] > 0 && eye[0] < RoomWidth() && eye[2] > 0 && eye[2] < RoomDepth())
            << eyeText;
        // The clear colour's alpha is one half; the room's boxes are opaque.
        int uncovered = 0;
        for (size_t i = 3; i < room.size(); i += 4) uncovered += room[i] < 200;
        EXPECT_EQ(uncovered, 0) << "pixels outside the room, " << eyeText;
        if (saveAs.empty()) return;

        levelframe::DrawFrame();
        std::vector<unsigned char> full = gl().ReadPixels();
        renderer().SwapBuffers();
        int clearShown = 0;
        for (size_t i = 0; i < full.size(); i += 4)
            clearShown +=
                full[i] == 204 && full[i + 1] == 204 && full[i + 2] == 204 && full[i + 3] == 128;
        EXPECT_EQ(clearShown, 0) << "pixels of the clear colour in the whole frame, " << eyeText;
        // Saved opaque, as the window shows it.
        for (size_t i = 3; i < full.size(); i += 4) full[i] = 255;
        const std::filesystem::path folder =
            std::filesystem::path(BRASK_BUILD_DIR) / "tests/gl-pictures";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        EXPECT_TRUE(gltest::WritePng((folder / (saveAs + ".png")).string(), kW, kH, full));
    }

    std::string PictureName(const Spot& spot, const std::string& what) const {
        return std::string("RoomCamera_") + GetParam().name + "_" + spot.name + "_" + what;
    }

    // Turns the defeat orbit on player one's wreck by `radians` through the camera's own
    // update, as its frame time; the frames drawn are still.
    void TurnOrbitBy(float radians) {
        clock.milliseconds += static_cast<std::uint32_t>(radians / kDefeatOrbitSpeed * 1000.0f);
        frameTimer.Update();
        application.UpdateCamera();
        frameTimer.Update();
        ASSERT_EQ(application.GetCameraMode(), DefeatCamera);
    }

    bool started = false;
    Vehicle* playerOne = nullptr;
};

TEST_P(RoomCameraPicture, TheChaseAndFrontViewsStayInsideAtTheCornersAndTheWalls) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(playerOne, nullptr);
    for (const Spot& spot : Spots())
        for (const bool turnedBack : {false, true})
            for (const auto& view : kChaseAndFront) {
                PlaceAt(spot, spot.turn + (turnedBack ? kPi : 0.0f));
                application.SetCameraMode(view.mode);
                const std::string name =
                    PictureName(spot, std::string(view.name) + (turnedBack ? "_back" : ""));
                // The light stands under the view of the frame before.
                levelframe::DrawFrame({.onlyScreens = true});
                ExpectInsideTheRoom(name, name);
            }
}

TEST_P(RoomCameraPicture, TheDefeatOrbitStaysInsideAtTheCornersAndTheWalls) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(playerOne, nullptr);
    for (const Spot& spot : Spots()) {
        // The chase view starts the orbit again; then the wreck is orbited.
        playerOne->SetHitPoints(1);
        application.SetCameraMode(ChaseCamera);
        PlaceAt(spot, spot.turn);
        levelframe::DrawFrame({.onlyScreens = true});
        playerOne->SetHitPoints(0);
        for (int step = 0; step < kOrbitSteps; ++step) {
            TurnOrbitBy(kOrbitStepRadians);
            ASSERT_NEAR(application.GetDefeatCameraAngle(),
                        kDefeatOrbitStart + kOrbitStepRadians * static_cast<float>(step + 1), 1e-3);
            const std::string name = PictureName(spot, "orbit" + std::to_string(step));
            ExpectInsideTheRoom(name, step % kOrbitStepsSaved == 0 ? name : "");
        }
    }
}

// The followed vehicle's share of the screen, counted where it is seen in the whole frame: less
// than a fiftieth is no clear sight of it. The boom that stops in front of a wall brings the
// vehicle nearer and larger: the most measured over these placements is 0.30 (the buggy nose to
// a wall, the front eye come in over its nose), and an eye on top of a vehicle looking down
// at it sees it over 0.43 to all of the screen (the lancer, the narrowest, least). So 0.4 holds
// with a third to spare and still catches an eye on the vehicle; one inside it sees nothing of
// it, which the lower bound catches.
constexpr double kMostOfTheScreenTheVehicleMayCover = 0.4;
constexpr double kLeastOfTheScreenTheVehicleCovers = 0.02;
// An opponent ahead counts as seen from this share of the screen on: some 390 pixels of the
// game's 1024 x 768 window, a patch 20 pixels across, which a player picks out as a vehicle.
// The least measured at 8 lengths is near three times that (a tank's length in the Big Bathroom,
// the Gremlin half over a rubber duck, as the game's collision lets it stand); an eye that
// looks down on the floor before the vehicle shows none of it.
constexpr double kLeastOfTheScreenTheOpponentCovers = 0.0005;
// The eye keeps at least this far from every vehicle's box (the float sums may lose a hair).
constexpr float kLeastClearance = camerarules::kProbeRadius - 1e-3f;
// A backed vehicle's box stands this far from the walls.
constexpr float kBackedGap = 0.05f;
constexpr int kOrbitAngles = 8;
// A placement that the game's collision refuses slides along the walls by steps of this length
// until it is allowed; an opponent ahead moves along its line by the same steps, at most this
// share of a vehicle's length either way, so that 4 and 8 lengths stay apart.
constexpr float kSlideStep = 0.5f;
constexpr float kOpponentShift = 0.5f;

// The box of a model placed in the world, upright round it.
using WorldBox = gltest::UprightBox;
using gltest::BoxOf;
using gltest::DistanceToBox;

using gltest::TouchedBy;

// Which way a backed vehicle faces: out into the room, turned from that, or nose to the walls.
enum class Facing { Out, Turned, In };

// A vehicle backed against the walls: which walls it touches (-1 the low one, 1 the high one,
// 0 none, on x and on z) and its forward direction as a turn about up.
struct Backed {
    std::string name;
    int wallX, wallZ;
    float turn;
    Facing facing;
};

// Against each wall: facing straight away from it, turned either way from that, and nose in.
// Into each corner: facing out along its diagonal, nose in, and away from either wall.
std::vector<Backed> BackedPlacements() {
    std::vector<Backed> placements;
    const struct {
        const char* name;
        int x, z;
    } walls[] = {{"wallX0", -1, 0}, {"wallX1", 1, 0}, {"wallZ0", 0, -1}, {"wallZ1", 0, 1}};
    for (const auto& wall : walls) {
        // Facing away from the wall: forward (sin, cos) against the wall's side.
        const float away = std::atan2(static_cast<float>(-wall.x), static_cast<float>(-wall.z));
        const std::string name = wall.name;
        placements.push_back({name + "_away", wall.x, wall.z, away, Facing::Out});
        placements.push_back({name + "_left", wall.x, wall.z, away + 0.7f, Facing::Turned});
        placements.push_back({name + "_right", wall.x, wall.z, away - 0.7f, Facing::Turned});
        placements.push_back({name + "_noseIn", wall.x, wall.z, away + kPi, Facing::In});
    }
    for (const int x : {-1, 1})
        for (const int z : {-1, 1}) {
            const std::string name =
                std::string("corner") + (x < 0 ? "X0" : "X1") + (z < 0 ? "Z0" : "Z1");
            const float out = std::atan2(static_cast<float>(-x), static_cast<float>(-z));
            placements.push_back({name + "_out", x, z, out, Facing::Out});
            placements.push_back({name + "_noseIn", x, z, out + kPi, Facing::In});
            placements.push_back({name + "_awayFromX", x, z,
                                  std::atan2(static_cast<float>(-x), 0.0f), Facing::Turned});
            placements.push_back({name + "_awayFromZ", x, z,
                                  std::atan2(0.0f, static_cast<float>(-z)), Facing::Turned});
        }
    return placements;
}

// Where a backed placement may slide to leave the furniture, nearest first, as offsets on x and
// z: along the wall it backs against, either way, or out of a corner along either wall.
std::vector<std::array<float, 2>> Slides(const Backed& backed, float reach) {
    std::vector<std::array<float, 2>> slides = {{0, 0}};
    for (float s = kSlideStep; s <= reach; s += kSlideStep) {
        if (backed.wallX != 0 && backed.wallZ != 0) {
            slides.push_back({-static_cast<float>(backed.wallX) * s, 0});
            slides.push_back({0, -static_cast<float>(backed.wallZ) * s});
        } else if (backed.wallX != 0) {
            slides.push_back({0, s});
            slides.push_back({0, -s});
        } else {
            slides.push_back({s, 0});
            slides.push_back({-s, 0});
        }
    }
    return slides;
}

class FollowedVehiclePicture : public RoomCameraPicture {
protected:
    void SetUp() override {
        RoomCameraPicture::SetUp();
        if (!started) return;
        parked = application.GetEnemy(0);
        // The computer vehicles neither move nor fire, as vehicles without drivers: one would
        // creep into a place found free, a shot at point-blank would wreck player one, and the
        // glow of one round a vehicle would hide it from the depth comparison that tells what
        // is seen.
        for (GameEntity* e : world.updateList)
            if (Vehicle* vehicle = AsVehicle(e); vehicle && vehicle != playerOne)
                vehicle->SetController(nullptr);
    }

    // `vehicle` turned by `backed.turn`, its box kBackedGap from what it backs against: the
    // walls, or `behind`'s box where that is given; in the middle of the room along the others;
    // then moved by `slide`, and kept its radius inside the walls as the game keeps it.
    void PlaceBacked(Vehicle* vehicle, const Backed& backed, const std::array<float, 2>& slide,
                     const WorldBox* behind = nullptr) {
        MeshTree* model = vehicle->GetModel();
        float m[16];
        levelframe::UprightAt(0, model->matrix->m[13], 0, backed.turn, m);
        const WorldBox box = BoxOf(*model, m);
        const float size[2] = {RoomWidth(), RoomDepth()};
        const int wall[2] = {backed.wallX, backed.wallZ};
        for (int axis = 0; axis < 2; ++axis) {
            const int c = axis * 2;
            const float low = behind ? behind->high[c] : 0.0f;
            const float high = behind ? behind->low[c] : size[axis];
            if (wall[axis] < 0)
                m[12 + c] = low + kBackedGap - box.low[c];
            else if (wall[axis] > 0)
                m[12 + c] = high - kBackedGap - box.high[c];
            else
                m[12 + c] = size[axis] / 2;
            m[12 + c] += slide[axis];
        }
        model->SetMatrix(m);
        Physics::KeepInsideRoom(vehicle);
    }

    // Player one backed as `backed` says, with the level's first computer vehicle parked
    // between it and the walls when `withParked`, both slid by `slide`.
    void PlaceWithParked(const Backed& backed, bool withParked, const std::array<float, 2>& slide) {
        if (!withParked) {
            PlaceBacked(playerOne, backed, slide);
            return;
        }
        PlaceBacked(parked, backed, slide);
        const WorldBox behind = BoxOf(*parked->GetModel(), parked->GetModel()->matrix->m);
        PlaceBacked(playerOne, backed, slide, &behind);
    }

    // Places as PlaceWithParked does at the nearest slide along the walls where the game's
    // collision lets player one (and the parked vehicle) stand: the shipped rooms stand
    // furniture against the walls. Fails the test, naming what the unslid placement touched,
    // where no slide is allowed; else writes the slide taken.
    bool PlaceWhereTheGameAllows(const Backed& backed, bool withParked,
                                 std::array<float, 2>& slide) {
        std::string refused;
        for (const std::array<float, 2>& s : Slides(backed, std::max(RoomWidth(), RoomDepth()))) {
            PlaceWithParked(backed, withParked, s);
            const GameEntity* touched = TouchedBy(playerOne, nullptr);
            if (!touched && withParked) touched = TouchedBy(parked, nullptr);
            if (!touched) {
                slide = s;
                return true;
            }
            if (refused.empty()) refused = touched->GetName();
        }
        ADD_FAILURE() << GetParam().name << " " << backed.name << (withParked ? " parked" : "")
                      << ": nowhere along the walls the game lets the vehicle stand (" << refused
                      << " stands there)";
        return false;
    }

    // Player one's length along its forward.
    float Length() const {
        const MeshTree* own = playerOne->GetModel();
        return own->boundsMax[2] - own->boundsMin[2];
    }

    // The opponent (the parked vehicle) upright and facing player one, straight out from the
    // walls that `backed` stands against, its middle `lengths` of player one's lengths from
    // player one's middle.
    void PlaceOpponentOut(const Backed& backed, float lengths) {
        const float* own = playerOne->GetModel()->matrix->m;
        const float out =
            std::atan2(static_cast<float>(-backed.wallX), static_cast<float>(-backed.wallZ));
        const float at = lengths * Length();
        MeshTree* model = parked->GetModel();
        float m[16];
        levelframe::UprightAt(own[12] + std::sin(out) * at, model->matrix->m[13],
                              own[14] + std::cos(out) * at, out + kPi, m);
        model->SetMatrix(m);
    }

    // Player one backed as `backed` says, alone, at the nearest slide along the walls where the
    // game's collision lets it stand and lets the opponent stand out from it at each of
    // `lengths` (or, where a piece stands there, at the nearest allowed spot on that line within
    // kOpponentShift of a length). Writes the slide and the opponent's distances taken; fails
    // the test, naming what stood in the way of the unslid placement, where there is none.
    bool PlaceWithRoomAhead(const Backed& backed, const std::array<float, 2>& lengths,
                            std::array<float, 2>& slide, std::array<float, 2>& at) {
        std::string refused;
        const auto note = [&refused](const GameEntity* touched) {
            if (refused.empty()) refused = touched->GetName();
        };
        const float step = kSlideStep / Length();
        for (const std::array<float, 2>& s : Slides(backed, std::max(RoomWidth(), RoomDepth()))) {
            PlaceWithParked(backed, false, s);
            // The opponent comes out of the way next.
            if (const GameEntity* touched = TouchedBy(playerOne, parked)) {
                note(touched);
                continue;
            }
            bool roomForBoth = true;
            for (std::size_t i = 0; i < lengths.size() && roomForBoth; ++i) {
                at[i] = -1;
                for (float shift = 0; shift <= kOpponentShift && at[i] < 0; shift += step)
                    for (const float tried : {lengths[i] + shift, lengths[i] - shift}) {
                        PlaceOpponentOut(backed, tried);
                        const GameEntity* touched = TouchedBy(parked, nullptr);
                        if (!touched) {
                            at[i] = tried;
                            break;
                        }
                        note(touched);
                    }
                roomForBoth = at[i] >= 0;
            }
            if (roomForBoth) {
                slide = s;
                return true;
            }
        }
        ADD_FAILURE() << GetParam().name << " " << backed.name
                      << ": nowhere along the walls the game lets the vehicle stand with the "
                         "opponent out from it ("
                      << refused << " stands there)";
        return false;
    }

    // Every vehicle of the level, wrecks and batteries too: the eye stands clear of each box.
    void ExpectTheEyeClearOfEveryVehicle() {
        float eye[3];
        Eye(eye);
        for (const GameEntity* e : world.updateList) {
            if (e->GetKind() != EntityKind::Vehicle || !e->GetModel()->matrix) continue;
            const float clearance =
                DistanceToBox(BoxOf(*e->GetModel(), e->GetModel()->matrix->m), eye);
            EXPECT_GE(clearance, kLeastClearance)
                << "the eye at (" << eye[0] << ", " << eye[1] << ", " << eye[2] << ") by "
                << e->GetName() << (e == playerOne ? " (followed)" : "");
        }
    }

    // The room alone is expected to cover the screen, the eye to stand clear of every vehicle
    // and player one to be seen over a clear share of the whole frame, but not fill it; a frame
    // where it is not is saved as `where`.
    void ExpectTheFollowedVehicleSeen(const std::string& where) {
        levelframe::DrawFrame({.onlyScreens = true});
        const std::vector<unsigned char> room = gl().ReadPixels();
        int uncovered = 0;
        for (size_t i = 3; i < room.size(); i += 4) uncovered += room[i] < 200;
        EXPECT_EQ(uncovered, 0) << "pixels of the clear colour";

        ExpectTheEyeClearOfEveryVehicle();

        const double share = gltest::SeenShareOf(playerOne->GetModel());
        EXPECT_LT(share, kMostOfTheScreenTheVehicleMayCover) << "of the screen is the vehicle";
        EXPECT_GE(share, kLeastOfTheScreenTheVehicleCovers) << "of the screen is the vehicle";
        if (share >= kMostOfTheScreenTheVehicleMayCover ||
            share < kLeastOfTheScreenTheVehicleCovers)
            ExpectInsideTheRoom(where, where);
    }

    std::string Slid(const std::array<float, 2>& slide) const {
        if (slide[0] == 0 && slide[1] == 0) return "";
        return " slid by (" + std::to_string(slide[0]) + ", " + std::to_string(slide[1]) +
               ") to leave the furniture";
    }

    // Player one backed at every placement, alone or against the parked vehicle, seen from the
    // chase and the front views and orbited a whole turn as a wreck.
    void ExpectSeenAtEveryPlacement(bool withParked) {
        for (const Backed& backed : BackedPlacements()) {
            // Whole again after the last placement's orbit, and drawn in its colours.
            playerOne->SetHitPoints(1);
            playerOne->GetModel()->drawBlack = false;
            std::array<float, 2> slide{};
            if (!PlaceWhereTheGameAllows(backed, withParked, slide)) continue;
            const std::string placement =
                GetParam().name + std::string("_") + backed.name + (withParked ? "_parked" : "");
            // Only the corners' pictures are saved: the walls' look alike.
            const bool saved = backed.name.rfind("corner", 0) == 0;
            for (const auto& view : kChaseAndFront) {
                application.SetCameraMode(view.mode);
                // The light stands under the view of the frame before.
                levelframe::DrawFrame({.onlyScreens = true});
                const std::string name = "Followed_" + placement + "_" + view.name;
                SCOPED_TRACE(name + Slid(slide));
                ExpectTheFollowedVehicleSeen(name);
                if (saved) ExpectInsideTheRoom(name, name);
            }
            // The chase view starts the orbit again; then the wreck is orbited a whole turn.
            application.SetCameraMode(ChaseCamera);
            levelframe::DrawFrame({.onlyScreens = true});
            playerOne->SetHitPoints(0);
            for (int step = 0; step < kOrbitAngles; ++step) {
                TurnOrbitBy(step == 0 ? 0.0f : 2 * kPi / kOrbitAngles);
                const std::string name = "Followed_" + placement + "_orbit" + std::to_string(step);
                SCOPED_TRACE(name + Slid(slide));
                ExpectTheFollowedVehicleSeen(name);
                if (saved && step % 4 == 0) ExpectInsideTheRoom(name, name);
            }
        }
    }

    Vehicle* parked = nullptr;
};

TEST_P(FollowedVehiclePicture, BackedIntoWallsAndCornersTheVehicleIsSeenFromOutside) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(playerOne, nullptr);
    ASSERT_NE(parked, nullptr) << GetParam().level << " has no computer vehicle";
    ExpectSeenAtEveryPlacement(false);
}

TEST_P(FollowedVehiclePicture, BackedAgainstAParkedVehicleTheVehicleIsSeenFromOutside) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(playerOne, nullptr);
    ASSERT_NE(parked, nullptr) << GetParam().level << " has no computer vehicle";
    ExpectSeenAtEveryPlacement(true);
}

// Backing up to a wall to fight: backed against each wall and into each corner facing the room,
// an opponent straight ahead at 4 and at 8 of the followed vehicle's lengths is seen in the
// chase view together with the followed vehicle; nose to the walls, the opponent behind it is
// seen so in the front view, which looks back. The corners' pictures are saved.
TEST_P(FollowedVehiclePicture, BackedIntoWallsAndCornersTheOpponentAheadIsSeen) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(playerOne, nullptr);
    ASSERT_NE(parked, nullptr) << GetParam().level << " has no computer vehicle";
    const std::array<float, 2> lengths = {4, 8};
    for (const Backed& backed : BackedPlacements()) {
        if (backed.facing == Facing::Turned) continue;
        const bool chase = backed.facing == Facing::Out;
        std::array<float, 2> slide{}, at{};
        if (!PlaceWithRoomAhead(backed, lengths, slide, at)) continue;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            PlaceOpponentOut(backed, at[i]);
            const std::string name = "Ahead_" + std::string(GetParam().name) + "_" + backed.name +
                                     "_" + std::to_string(static_cast<int>(lengths[i])) +
                                     "lengths_" + (chase ? "chase" : "front");
            SCOPED_TRACE(name + Slid(slide) + ", the opponent " + std::to_string(at[i]) +
                         " lengths out");
            application.SetCameraMode(chase ? ChaseCamera : FrontCamera);
            // The light stands under the view of the frame before.
            levelframe::DrawFrame({.onlyScreens = true});
            ExpectTheFollowedVehicleSeen(name);
            EXPECT_GE(gltest::SeenShareOf(parked->GetModel()), kLeastOfTheScreenTheOpponentCovers)
                << "of the screen is the opponent";
            if (backed.name.rfind("corner", 0) == 0) ExpectInsideTheRoom(name, name);
        }
    }
}

// Each vehicle in the Big Bathroom's Battle (its computer vehicle parked behind) and in an
// Assault room (a tank parked behind).
const RoomCase kVehiclesInRooms[] = {
    {"Bathroom1_Tank", "Bathroom1.txt", Battle, 0},
    {"Bathroom1_GravBuggy", "Bathroom1.txt", Battle, 1},
    {"Bathroom1_Gremlin", "Bathroom1.txt", Battle, 2},
    {"Bathroom1_Lancer", "Bathroom1.txt", Battle, 3},
    {"Assault2_Tank", "Assault2.txt", Assault, 0},
    {"Assault2_GravBuggy", "Assault2.txt", Assault, 1},
    {"Assault2_Gremlin", "Assault2.txt", Assault, 2},
    {"Assault2_Lancer", "Assault2.txt", Assault, 3},
};

INSTANTIATE_TEST_SUITE_P(Vehicles, FollowedVehiclePicture, ::testing::ValuesIn(kVehiclesInRooms),
                         [](const auto& info) { return std::string(info.param.name); });

// An overview eye this far or further off the midpoint of the two vehicles was moved there by the
// rule that keeps its picture inside the walls (float sums differ by far less).
constexpr float kOverviewMoved = 0.5f;

// Two vehicles in Versus seen from the overview, together by each wall and in each corner of
// a room larger than the picture, where the picture over their midpoint would reach past the
// walls: the eye moves off the midpoint away from those walls, the picture stays inside them
// (no pixel of the clear colour) and both vehicles stay inside it, clear of its edges.
class OverviewPicture : public RoomCameraPicture {
protected:
    // Where `vehicle`'s position lands in the picture, from -1 to 1 across and up.
    void InPicture(const Vehicle* vehicle, float out[2]) {
        const float* p = vehicle->GetModel()->matrix->m + 12;
        const float* view = camera().GetView();
        const float* projection = camera().GetProjectionMatrix();
        float eyeSpace[4];
        for (int row = 0; row < 4; ++row)
            eyeSpace[row] =
                view[row] * p[0] + view[4 + row] * p[1] + view[8 + row] * p[2] + view[12 + row];
        float clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = projection[row] * eyeSpace[0] + projection[4 + row] * eyeSpace[1] +
                        projection[8 + row] * eyeSpace[2] + projection[12 + row] * eyeSpace[3];
        out[0] = clip[0] / clip[3];
        out[1] = clip[1] / clip[3];
    }
};

TEST_P(OverviewPicture, TwoVehiclesByTheWallsStayInThePictureInsideTheRoom) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    Vehicle* second = application.GetPlayer(1);
    ASSERT_NE(second, nullptr);
    const float w = RoomWidth(), d = RoomDepth();
    // 30 apart along each wall, 6 from it (the eye 75 up, well over the walls' top): the picture
    // would reach past that wall, and the eye moves away from it. In each corner, one in it and
    // the other 70 along a wall and 10 off it (the eye 135 up): the picture would reach past
    // both walls, and the eye moves away from each.
    constexpr float kIn = 6, kApart = 30, kAlong = 70, kOff = 10;
    const struct {
        const char* name;
        float x1, z1, x2, z2;
        bool movesX, movesZ;
    } pairs[] = {{"wallX0", kIn, 0.3f * d, kIn, 0.3f * d + kApart, true, false},
                 {"wallX1", w - kIn, 0.3f * d, w - kIn, 0.3f * d + kApart, true, false},
                 {"wallZ0", 0.3f * w, kIn, 0.3f * w + kApart, kIn, false, true},
                 {"wallZ1", 0.3f * w, d - kIn, 0.3f * w + kApart, d - kIn, false, true},
                 {"cornerX0Z0", kIn, kIn, kIn + kAlong, kIn + kOff, true, true},
                 {"cornerX1Z0", w - kIn, kIn, w - kIn - kAlong, kIn + kOff, true, true},
                 {"cornerX0Z1", kIn, d - kIn, kIn + kAlong, d - kIn - kOff, true, true},
                 {"cornerX1Z1", w - kIn, d - kIn, w - kIn - kAlong, d - kIn - kOff, true, true}};
    application.SetCameraMode(OverviewCamera);
    for (const auto& pair : pairs) {
        PlaceAt({pair.name, pair.x1, pair.z1, 0}, 0);
        MeshTree* model = second->GetModel();
        float m[16];
        std::copy(model->matrix->m, model->matrix->m + 16, m);
        m[12] = pair.x2;
        m[14] = pair.z2;
        model->SetMatrix(m);
        const std::string name = std::string("Overview_") + GetParam().name + "_" + pair.name;
        levelframe::DrawFrame({.onlyScreens = true});
        ExpectInsideTheRoom(name, name);
        // The case is one for the rule: the eye is moved off the formulas' place, straight over
        // the midpoint, away from each wall it is by.
        float eye[3];
        Eye(eye);
        const float fromMiddle[2] = {eye[0] - (pair.x1 + pair.x2) / 2,
                                     eye[2] - (pair.z1 + pair.z2) / 2};
        const bool moves[2] = {pair.movesX, pair.movesZ};
        const float wallSide[2] = {pair.x1 < w / 2 ? 1.0f : -1.0f, pair.z1 < d / 2 ? 1.0f : -1.0f};
        for (int axis = 0; axis < 2; ++axis) {
            if (!moves[axis]) continue;
            EXPECT_GT(fromMiddle[axis] * wallSide[axis], kOverviewMoved)
                << name << ": the eye " << fromMiddle[axis] << " from the midpoint on "
                << (axis == 0 ? "x" : "z");
        }
        for (const Vehicle* v : {playerOne, second}) {
            float at[2];
            InPicture(v, at);
            EXPECT_LT(std::fabs(at[0]), 0.9f) << name << ": " << v->GetName() << " across";
            EXPECT_LT(std::fabs(at[1]), 0.9f) << name << ": " << v->GetName() << " up";
        }
    }
}

const RoomCase kVersusRooms[] = {
    {"Multi1", "Multi1.txt", Versus, 0},
    {"Multi_Bedroom", "Multi_Bedroom.txt", Versus, 1},
};

INSTANTIATE_TEST_SUITE_P(Versus, OverviewPicture, ::testing::ValuesIn(kVersusRooms),
                         [](const auto& info) { return std::string(info.param.name); });

// A large and a small Battle room, and an Assault kitchen.
const RoomCase kRooms[] = {
    {"Bedroom1", "Bedroom1.txt", Battle, 0},
    {"Bathroom2", "Bathroom2.txt", Battle, 2},
    {"Assault1", "Assault1.txt", Assault, 1},
};

INSTANTIATE_TEST_SUITE_P(Levels, RoomCameraPicture, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
