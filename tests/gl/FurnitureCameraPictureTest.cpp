// The vehicles beside every piece of furniture that stands near a wall and is tall enough for
// the camera's boom to meet it, in every shipped room: started by the game's own level start,
// the vehicle put where the game's collision lets it stand (beside the piece on either side,
// in front of it, behind it where it fits), turned away from the wall, either way off that,
// nose in and along the piece, and seen from the chase and the front views and the defeat
// orbit through the game's own camera update and frame, the orbit a whole turn. In every view
// the eye stands outside every closed part of every piece and the probe's radius from all of
// their triangles, clear of every vehicle's box by the probe's radius and of the walls by
// their margin, the own vehicle is seen, and no black outline pixel lies beyond a solid block
// of a piece (which an eye inside the block, or nearer to it than the near plane, would show).
// The pieces are measured by their own triangles, not by the boxes the camera is shown, so
// that a part the camera does not know of counts too. The worst picture of each case is saved
// under <build>/tests/gl-pictures; BRASK_SAVE_VIEWS=<part of a view's name> saves the views
// that match too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/FrameTimer.h"
#include "game/Application.h"
#include "game/CameraControl.h"
#include "render/CameraRules.h"
#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "render/OutlineEdges.h"
#include "tests/gl/GlFixture.h"
#include "tests/gl/LevelFrame.h"
#include "tests/gl/PieceBlocks.h"
#include "tests/gl/RoomPieces.h"
#include "tests/gl/SavedPicture.h"
#include "tests/gl/SeenShare.h"
#include "tests/gl/ShippedContentGlFixture.h"
#include "tests/gl/UprightBoxes.h"
#include "world/EntityKind.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

constexpr float kPi = 3.14159265f;

// A piece stands near a wall when its triangles come within two cells of it: a vehicle may
// fit behind it, and the chase view's boom (ten units long) reaches past both.
constexpr float kNearTheWall = 2.0f * kCellSize;
// The vehicle's box is put this far from the wall and the piece; where the collision does not
// let it stand there, the nearest free spot this far round it in steps of this length is taken.
constexpr float kGap = 0.25f;
constexpr float kSearchReach = kCellSize;
constexpr float kSearchStep = 0.25f;
// The headings turned either way off facing away from the wall.
constexpr float kTurnedOff = 0.7f;
// The defeat orbit is seen at this many angles round a whole turn.
constexpr int kOrbitAngles = 8;
// The margins the eye keeps, less what the float sums may lose.
constexpr float kSlack = 1e-3f;
// How far ahead of the eye the near plane's corners reach: an eye nearer a face than this
// cuts it open.
constexpr float kNearPlaneReach = 0.12f;
// The least share of the screen where the own vehicle is what the player sees.
constexpr double kLeastSeenShare = 0.02;

using gltest::RoomPiece;
using Solid = gltest::UprightBox;
using gltest::DistanceToBox;

// A wall of the room: the axis it stands across (0 for x, 2 for z) and its side (-1 the low
// wall, 1 the high one).
struct Wall {
    const char* name;
    int axis, side;
};
constexpr Wall kWalls[] = {
    {"wallX0", 0, -1}, {"wallX1", 0, 1}, {"wallZ0", 2, -1}, {"wallZ1", 2, 1}};

// Where the vehicle goes for a piece by a wall: beside it on the wall's low or high side
// (along the wall), backed against the wall; in front of its middle; behind it, between it
// and the wall.
enum class Spot { BesideLow, BesideHigh, InFront, Behind };
constexpr struct {
    Spot spot;
    const char* name;
} kSpots[] = {{Spot::BesideLow, "besideLow"},
              {Spot::BesideHigh, "besideHigh"},
              {Spot::InFront, "inFront"},
              {Spot::Behind, "behind"}};

// The headings, as turns from facing straight away from the wall; along the piece is along
// the wall, away from the piece beside it (so that the chase view's boom runs at it).
enum class Heading { Away, Left, Right, NoseIn, Along };
constexpr struct {
    Heading heading;
    const char* name;
} kHeadings[] = {{Heading::Away, "away"},
                 {Heading::Left, "left"},
                 {Heading::Right, "right"},
                 {Heading::NoseIn, "noseIn"},
                 {Heading::Along, "along"}};

const struct {
    CameraMode mode;
    const char* name;
} kChaseAndFront[] = {{ChaseCamera, "chase"}, {FrontCamera, "front"}};

const char* const kVehicleNames[] = {"Tank", "GravBuggy", "Gremlin", "Lancer"};

struct RoomCase {
    const char* level;
    int playerChoice;
};
void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.level << " " << kVehicleNames[c.playerChoice];
}

// One view measured: the eye's clearances and what the picture shows.
struct ViewResult {
    std::string name;
    float eye[3];
    // Inside which piece the eye stands (empty where none), and its distance to the nearest
    // triangle of any piece.
    std::string insidePiece;
    double pieceDistance;
    std::string nearestPiece;
    int outlinesBeyond;
    double seenShare;
};

// The steps from a wanted spot to the places round it, nearest first, as far as kSearchReach.
const std::vector<std::pair<int, int>>& SearchOffsets() {
    static const std::vector<std::pair<int, int>> offsets =
        gltest::SearchOffsets(static_cast<int>(kSearchReach / kSearchStep));
    return offsets;
}

class FurnitureCameraPicture : public gltest::StillClockGlTest,
                               public ::testing::WithParamInterface<RoomCase> {
protected:
    void SetUp() override {
        gltest::StillClockGlTest::SetUp();
        if (IsSkipped()) return;
        // Battle in every room: the furniture is the level file's whatever the mode, and the
        // defeat orbit turns in Battle (in Versus it stands still).
        started = levelframe::StartLevel(std::string(GetParam().level) + ".txt", Battle,
                                         GetParam().playerChoice);
        if (!started) return;
        own = application.GetPlayer(0);
        pieces = gltest::PiecesOfTheRoom();
        for (const RoomPiece& piece : pieces) {
            const std::vector<gltest::Block> more = gltest::BlocksOf(*piece.model);
            blocks.insert(blocks.end(), more.begin(), more.end());
        }
    }

    void TearDown() override {
        if (started) levelframe::EndLevel();
        gltest::StillClockGlTest::TearDown();
    }

    static float RoomSize(int axis) { return gltest::RoomSize(axis); }

    // The own vehicle at (x, z) facing (sin turn, 0, cos turn).
    void Put(float x, float z, float turn) { gltest::PutVehicle(*own, x, z, turn); }

    Solid OwnBox() const { return gltest::BoxOfEntity(*own); }

    // Whether the game lets the own vehicle stand where it is, its box clear of every piece.
    bool StandsFree() { return gltest::StandsFree(*own, pieces); }

    // Puts the own vehicle, turned by `turn`, at the free spot nearest the one where its box
    // stands at `at` on each floor axis (x, z): its low side there where `side` is -1, its
    // high side where it is 1, its middle where it is 0. False, the vehicle anywhere, when
    // there is none within reach.
    bool PutNearest(float turn, const float at[2], const int side[2]) {
        Put(0.0f, 0.0f, turn);
        const Solid box = OwnBox();
        float wanted[2];
        for (int i = 0; i < 2; ++i) {
            const int c = i * 2;
            wanted[i] = side[i] < 0   ? at[i] - box.low[c]
                        : side[i] > 0 ? at[i] - box.high[c]
                                      : at[i] - (box.low[c] + box.high[c]) / 2.0f;
        }
        for (const auto& [i, j] : SearchOffsets()) {
            Put(wanted[0] + static_cast<float>(i) * kSearchStep,
                wanted[1] + static_cast<float>(j) * kSearchStep, turn);
            if (StandsFree()) return true;
        }
        return false;
    }

    // The own vehicle for `spot` by `piece` and `wall`, heading `heading`; false where no free
    // spot is near enough, or, behind the piece, where the vehicle does not fit between it
    // and the wall.
    bool PutFor(const RoomPiece& piece, const Wall& wall, Spot spot, Heading heading) {
        const int n = wall.axis;      // across the wall
        const int t = 2 - wall.axis;  // along it
        const float wallAt = wall.side < 0 ? 0.0f : RoomSize(n);
        // Facing away from the wall: forward (sin turn, cos turn) pointing into the room.
        const float away =
            n == 0 ? (wall.side < 0 ? kPi / 2 : -kPi / 2) : (wall.side < 0 ? 0.0f : kPi);
        float turn = away;
        switch (heading) {
            case Heading::Away:
                break;
            case Heading::Left:
                turn += kTurnedOff;
                break;
            case Heading::Right:
                turn -= kTurnedOff;
                break;
            case Heading::NoseIn:
                turn += kPi;
                break;
            case Heading::Along: {
                // Along the wall towards its low end beside the piece's low side, else towards
                // its high end.
                const float towardsHigh = t == 0 ? kPi / 2 : 0.0f;
                turn = spot == Spot::BesideLow ? towardsHigh + kPi : towardsHigh;
                break;
            }
        }
        // The piece's face towards the room, and its face towards the wall; the vehicle's box
        // stands with its side towards the wall (the same side as the wall's) kGap from the
        // wall, or from the piece's face towards the room.
        const float roomFace = wall.side < 0 ? piece.whole.high[n] : piece.whole.low[n];
        const float wallFace = wall.side < 0 ? piece.whole.low[n] : piece.whole.high[n];
        const float intoRoom = static_cast<float>(-wall.side);
        const int ni = n / 2, ti = t / 2;
        float at[2];
        int side[2];
        side[ni] = wall.side;
        at[ni] = (spot == Spot::InFront ? roomFace : wallAt) + intoRoom * kGap;
        switch (spot) {
            case Spot::BesideLow:
                at[ti] = piece.whole.low[t] - kGap;
                side[ti] = 1;
                break;
            case Spot::BesideHigh:
                at[ti] = piece.whole.high[t] + kGap;
                side[ti] = -1;
                break;
            case Spot::Behind: {
                Put(0.0f, 0.0f, turn);
                const Solid box = OwnBox();
                if (std::fabs(wallFace - wallAt) - 2.0f * kGap < box.high[n] - box.low[n])
                    return false;
                [[fallthrough]];
            }
            case Spot::InFront:
                at[ti] = (piece.whole.low[t] + piece.whole.high[t]) / 2.0f;
                side[ti] = 0;
                break;
        }
        if (!PutNearest(turn, at, side)) return false;
        if (spot != Spot::Behind) return true;
        // Still behind the piece, not beside it.
        const Solid box = OwnBox();
        return box.low[t] < piece.whole.high[t] && piece.whole.low[t] < box.high[t];
    }

    // Lets the camera settle where the own vehicle now stands: time enough passes for a
    // shortened boom to grow back as far as it may, in the camera's update alone (nothing
    // else moves), and the frames after it are still again.
    void Settle() {
        clock.milliseconds += 1000;
        frameTimer.Update();
        application.UpdateCamera();
        frameTimer.Update();
    }

    // Turns the defeat orbit on the own wreck by `radians` through the camera's own update, as
    // its frame time; the frames drawn are still.
    void TurnOrbitBy(float radians) {
        clock.milliseconds += static_cast<std::uint32_t>(radians / kDefeatOrbitSpeed * 1000.0f);
        frameTimer.Update();
        application.UpdateCamera();
        frameTimer.Update();
        ASSERT_EQ(application.GetCameraMode(), DefeatCamera);
    }

    // Draws the level frame from the camera as it stands and measures the view `name`: the
    // eye's clearances, the outline pixels beyond a piece's block, and the own vehicle's seen
    // share; expects them within the camera's promises.
    void MeasureView(const std::string& name) {
        SCOPED_TRACE(name);
        gltest::DrawnFrame drawn;
        ViewResult view{name, {}, "", 1e9, "", 0, 0.0};
        view.seenShare = gltest::SeenShareOf(own->GetModel(), &drawn);
        std::vector<unsigned char> marked = drawn.rgba;
        view.outlinesBeyond =
            gltest::OutlinesBeyondBlocks(drawn.rgba, drawn.depth, camera().GetView(),
                                         camera().GetProjectionMatrix(), blocks, marked);
        double eye[3];
        EyeOfView(camera().GetView(), eye);
        for (int c = 0; c < 3; ++c) view.eye[c] = static_cast<float>(eye[c]);

        const std::string at = "the eye at (" + std::to_string(view.eye[0]) + ", " +
                               std::to_string(view.eye[1]) + ", " + std::to_string(view.eye[2]) +
                               ")";
        const gltest::AmongPieces among = gltest::Measure(pieces, {eye[0], eye[1], eye[2]});
        view.insidePiece = among.insideOf;
        view.pieceDistance = among.distance;
        view.nearestPiece = among.nearest;
        EXPECT_EQ(view.insidePiece, "") << at << " inside a piece";
        EXPECT_GE(view.pieceDistance, camerarules::kProbeRadius - kSlack)
            << at << " from " << view.nearestPiece;
        for (const GameEntity* e : world.updateList) {
            if (e->GetKind() != EntityKind::Vehicle || !e->GetModel()->matrix) continue;
            const MeshTree* model = e->GetModel();
            const float d = DistanceToBox(
                gltest::BoxAround(model->boundsMin, model->boundsMax, model->matrix->m), view.eye);
            EXPECT_GE(d, camerarules::kProbeRadius - kSlack)
                << at << " from " << e->GetName() << (e == own ? " (followed)" : "");
        }
        for (const int axis : {0, 2}) {
            EXPECT_GE(view.eye[axis], camerarules::kWallMargin - kSlack) << at;
            EXPECT_LE(view.eye[axis], RoomSize(axis) - camerarules::kWallMargin + kSlack) << at;
        }
        EXPECT_EQ(view.outlinesBeyond, 0) << "outline pixels beyond a piece's block, " << at;
        EXPECT_GE(view.seenShare, kLeastSeenShare) << "of the screen shows the own vehicle, " << at;

        ++views;
        if (!view.insidePiece.empty() || view.pieceDistance < kNearPlaneReach) ++intoPieces;
        if (view.outlinesBeyond > 0) ++withOutlines;
        if (view.seenShare < leastShare.seenShare) leastShare = view;
        if (view.pieceDistance < nearest.pieceDistance) nearest = view;
        const auto badness = [](const ViewResult& v) {
            return std::make_tuple(v.outlinesBeyond, !v.insidePiece.empty(),
                                   v.pieceDistance < camerarules::kProbeRadius - kSlack,
                                   -v.seenShare);
        };
        if (worstPicture.empty() || badness(view) > badness(worst)) {
            worst = view;
            worstPicture = marked;
        }
        const char* save = std::getenv("BRASK_SAVE_VIEWS");
        if (save && *save && name.find(save) != std::string::npos) Save(name, marked);
    }

    std::string CaseName() const {
        return std::string(GetParam().level) + "_" + kVehicleNames[GetParam().playerChoice];
    }

    static void Save(const std::string& name, const std::vector<unsigned char>& picture) {
        EXPECT_TRUE(gltest::SavePicture("Furniture_" + name, picture));
    }

    bool started = false;
    Vehicle* own = nullptr;
    std::vector<RoomPiece> pieces;
    std::vector<gltest::Block> blocks;

    int views = 0;
    int intoPieces = 0;
    int withOutlines = 0;
    ViewResult leastShare{"", {}, "", 0.0, "", 0, 2.0};
    ViewResult nearest{"", {}, "", 1e9, "", 0, 0.0};
    ViewResult worst{};
    std::vector<unsigned char> worstPicture;
};

TEST_P(FurnitureCameraPicture, BesideEachPieceByAWallTheEyeStaysOutAndTheVehicleInSight) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(pieces.empty());
    // The boom's pivot over the own vehicle: a piece whose top the probe can reach from it
    // can stand in the boom's way.
    const float pivotY = OwnBox().high[1] + camerarules::kPivotOverTop;

    struct Stand {
        std::string name;
        float x, z, turn;
    };
    std::vector<Stand> stands;
    std::vector<Stand> orbited;
    int tallPieces = 0, placements = 0, skipped = 0;
    for (const RoomPiece& piece : pieces) {
        if (piece.whole.high[1] <= pivotY - camerarules::kProbeRadius) continue;
        bool byAWall = false;
        for (const Wall& wall : kWalls) {
            const float gap = wall.side < 0 ? piece.whole.low[wall.axis]
                                            : RoomSize(wall.axis) - piece.whole.high[wall.axis];
            if (gap >= kNearTheWall) continue;
            byAWall = true;
            for (const auto& spot : kSpots) {
                bool placed = false;
                for (const auto& heading : kHeadings) {
                    if (!PutFor(piece, wall, spot.spot, heading.heading)) continue;
                    placed = true;
                    const float* m = own->GetModel()->matrix->m;
                    const Stand stand{
                        piece.name + "_" + wall.name + "_" + spot.name + "_" + heading.name, m[12],
                        m[14], std::atan2(m[8], m[10])};
                    stands.push_back(stand);
                    if (heading.heading == Heading::Away) orbited.push_back(stand);
                }
                placed ? ++placements : skipped += spot.spot != Spot::Behind;
            }
        }
        tallPieces += byAWall;
    }
    ASSERT_GT(placements, 0) << "no tall piece by a wall";

    for (const Stand& stand : stands)
        for (const auto& view : kChaseAndFront) {
            application.SetCameraMode(view.mode);
            Put(stand.x, stand.z, stand.turn);
            Settle();
            MeasureView(CaseName() + "_" + stand.name + "_" + view.name);
        }
    // The wreck is orbited last: once wrecked, the vehicle is drawn black from then on.
    for (const Stand& stand : orbited) {
        // The chase view starts the orbit again; then the wreck is orbited a whole turn.
        own->SetHitPoints(1);
        application.SetCameraMode(ChaseCamera);
        Put(stand.x, stand.z, stand.turn);
        application.UpdateCamera();
        own->SetHitPoints(0);
        for (int step = 0; step < kOrbitAngles; ++step) {
            // The wreck is thrown up a little each frame: it is put back on the floor.
            Put(stand.x, stand.z, stand.turn);
            TurnOrbitBy(step == 0 ? 0.0f : 2.0f * kPi / kOrbitAngles);
            MeasureView(CaseName() + "_" + stand.name + "_orbit" + std::to_string(step));
        }
    }

    Save(CaseName(), worstPicture);
    std::printf(
        "FURNITURE %s: %d tall pieces by a wall, %d placements (%d without a free spot), "
        "%d views; the eye in or within %.2f of a piece in %d, outlines beyond a block in %d "
        "(worst %s: %d pixels); the eye nearest a piece %.3f from %s (%s); least seen share "
        "%.4f (%s)\n",
        CaseName().c_str(), tallPieces, placements, skipped, views, kNearPlaneReach, intoPieces,
        withOutlines, worst.name.c_str(), worst.outlinesBeyond, nearest.pieceDistance,
        nearest.nearestPiece.c_str(), nearest.name.c_str(), leastShare.seenShare,
        leastShare.name.c_str());
}

// Every shipped room (no two level files lay one out alike). Every vehicle in the Big
// Bathroom, the Breakfast Nook and the Big Bedroom, with the vanity, the toilet, the fridge and
// the wardrobe; elsewhere, at half the time, a tall vehicle and a low one (their boom's pivot
// stands highest and lowest), the Tank and the Grav Buggy in one room and the Gremlin and the
// Lancer in the next, so that each vehicle is seen in eleven rooms.
const struct {
    const char* level;
    bool everyVehicle;
} kLevels[] = {
    {"Assault1", false},      {"Assault2", false},   {"Assault3", false}, {"Assault4", false},
    {"Bathroom1", true},      {"Bathroom2", false},  {"Bedroom1", true},  {"Bedroom2", false},
    {"BreakfastNook", true},  {"DiningRoom", false}, {"Multi1", false},   {"Multi3", false},
    {"Multi_Bedroom", false}, {"Story1", false},     {"Story2", false},   {"Story3", false},
    {"Story4", false},        {"Story5", false},     {"Story6", false}};

std::vector<RoomCase> AllCases() {
    std::vector<RoomCase> cases;
    int pair = 0;
    for (const auto& level : kLevels) {
        if (level.everyVehicle) {
            for (int choice = 0; choice < 4; ++choice) cases.push_back({level.level, choice});
            continue;
        }
        for (const int choice : {2 * pair, 2 * pair + 1}) cases.push_back({level.level, choice});
        pair = 1 - pair;
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rooms, FurnitureCameraPicture, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.level) + "_" +
                                    kVehicleNames[info.param.playerChoice];
                         });

}  // namespace
