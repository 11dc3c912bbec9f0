// The defeat orbit round a wreck under each piece of furniture a vehicle fits under, in every
// shipped room and with every vehicle: started by the game's own level start, the vehicle put
// where the game's collision lets it stand with its box under some part of the piece (in the
// middle, by each edge and in each corner, where the legs stand in the boom's way), wrecked,
// and orbited by the game's own camera update a whole turn in large steps, then a whole turn
// in real frames at 60 a second, so that the eye is caught on its way too, as the boom
// shortens and grows back and the eye rises over the wreck frame by frame. In every view the eye
// stands outside every closed part of every piece and farther than the near plane reaches from all
// of their triangles, and outside every vehicle; in the views drawn by the game's own level frame
// no black outline pixel lies beyond a solid block of a piece, and the wreck is seen. The pieces
// are measured by their own triangles, not by the boxes the camera is shown. The worst picture of
// each case is saved under <build>/tests/gl-pictures; BRASK_SAVE_VIEWS=<part of a view's name>
// saves the views that match too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/FrameTimer.h"
#include "game/Application.h"
#include "game/CameraControl.h"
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
#include "world/EntityKind.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

using gltest::Point;
using gltest::RoomPiece;
using gltest::UprightBox;

constexpr float kPi = 3.14159265f;

// The large steps of the orbit: a whole turn in this many, each a frame of seconds, long
// enough for a shortened boom to grow back at once.
constexpr int kOrbitAngles = 8;
// The real frames: a whole turn of them at 60 a second.
constexpr int kFramesPerSecond = 60;
const int kRealFrames =
    static_cast<int>(std::ceil(2.0f * kPi / kDefeatOrbitSpeed * kFramesPerSecond));
// Of the real frames, four a turn are drawn, each halfway between two of the large steps; and
// those where the eye comes nearer a piece than half the probe's radius the camera keeps from
// them, at most one in this many.
const int kFramesDrawnEvery = kRealFrames / 4;
const int kFirstFrameDrawn = kRealFrames / kOrbitAngles / 2;
constexpr double kDrawnNearer = 0.25;
constexpr int kNearFramesDrawnEvery = 15;

// The wreck's box stands this far inside the piece's outline at its edges and corners; where
// the collision does not let it stand there, the nearest free spot under the piece as far as
// a cell round it, in steps of this length, is taken. Spots nearer each other than kSameSpot
// are one.
constexpr float kInset = 0.25f;
constexpr float kSearchStep = 0.25f;
constexpr int kSearchSteps = static_cast<int>(kCellSize / kSearchStep);
constexpr float kSameSpot = 1.0f;

// How far ahead of the eye the near plane's corners reach: an eye nearer a face than this
// cuts it open.
constexpr double kNearPlaneReach = 0.12;
// The least share of the screen where the wreck is what the player sees: as the furniture
// tests ask of a vehicle beside a piece (the narrowest wreck, the Lancer's, shows 0.027 at
// least from an eye that stays out of the pieces).
constexpr double kLeastSeenShare = 0.02;
// The failures listed in full when a case fails; the rest are counted.
constexpr std::size_t kListed = 8;

const char* const kVehicleNames[] = {"Tank", "GravBuggy", "Gremlin", "Lancer"};

struct RoomCase {
    std::string level;
    int playerChoice;
};
void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.level << " " << kVehicleNames[c.playerChoice];
}
std::string CaseName(const RoomCase& c) {
    return c.level + "_" + kVehicleNames[c.playerChoice];
}

// Where the wreck stands under a piece.
struct Spot {
    std::string name;
    float x, z, turn;
};

// What the views of one kind showed, the large steps or the real frames: where the eye stood,
// and in those drawn, the outlines and the wreck.
struct ViewCounts {
    int views = 0, inside = 0, near = 0, inVehicle = 0;
    int drawn = 0, withOutlines = 0, littleSeen = 0;
    void operator+=(const ViewCounts& other) {
        views += other.views;
        inside += other.inside;
        near += other.near;
        inVehicle += other.inVehicle;
        drawn += other.drawn;
        withOutlines += other.withOutlines;
        littleSeen += other.littleSeen;
    }
    std::string Words() const {
        char text[320];
        std::snprintf(text, sizeof text,
                      "%d views: the eye inside a piece in %d, within %.2f of one in %d, inside a "
                      "vehicle in %d; %d drawn: outlines beyond a block in %d, the wreck under "
                      "%.2f of the screen in %d",
                      views, inside, kNearPlaneReach, near, inVehicle, drawn, withOutlines,
                      kLeastSeenShare, littleSeen);
        return text;
    }
};

// What the orbits under one piece showed.
struct Tally {
    int spots = 0;
    ViewCounts steps, frames;
    int mostOutlines = 0;
    double nearest = 1e30;
    double leastSeen = 2.0;
};

// The failures of one kind: how many, and the first few in words.
struct Failures {
    int count = 0;
    std::string listed;
    template <typename Words>
    void Add(Words words) {
        if (static_cast<std::size_t>(count++) < kListed) listed += "\n  " + words();
    }
};

class OrbitUnderFurniture : public gltest::StillClockGlTest,
                            public ::testing::WithParamInterface<RoomCase> {
protected:
    void SetUp() override {
        gltest::StillClockGlTest::SetUp();
        if (IsSkipped()) return;
        // Battle: the defeat orbit turns there (in Versus it stands still).
        started =
            levelframe::StartLevel(GetParam().level + ".txt", Battle, GetParam().playerChoice);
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

    // Whether the own vehicle's box, where it stands, lies under some part of `piece`: a
    // triangle of it stands straight over the middle of the box's top.
    bool Under(const RoomPiece& piece) const {
        const UprightBox box = gltest::BoxOfEntity(*own);
        const Point top = {(box.low[0] + box.high[0]) / 2.0, box.high[1],
                           (box.low[2] + box.high[2]) / 2.0};
        return std::isfinite(piece.triangles.NextAbove(top));
    }

    // The spots where the own vehicle may stand under `piece`: as near as may be to its
    // middle, to the middle of each of its edges and to each of its corners, heading along
    // its longer side. None where it fits under no part of the piece.
    std::vector<Spot> SpotsUnder(const RoomPiece& piece) {
        const UprightBox& whole = piece.whole;
        const float turn =
            whole.high[0] - whole.low[0] > whole.high[2] - whole.low[2] ? kPi / 2.0f : 0.0f;
        gltest::PutVehicle(*own, 0.0f, 0.0f, turn);
        const UprightBox box = gltest::BoxOfEntity(*own);
        const bool overhead = std::any_of(
            piece.triangles.Solids().begin(), piece.triangles.Solids().end(),
            [&](const gltest::ModelTriangles::Solid& part) { return part.low[1] >= box.high[1]; });
        if (!overhead) return {};
        static const std::vector<std::pair<int, int>> offsets = gltest::SearchOffsets(kSearchSteps);
        const char* const sideNames[] = {"low", "mid", "high"};
        std::vector<Spot> spots;
        for (const int sideX : {0, -1, 1})
            for (const int sideZ : {0, -1, 1}) {
                float wanted[2];
                const int side[2] = {sideX, sideZ};
                for (int i = 0; i < 2; ++i) {
                    const int c = i * 2;
                    wanted[i] =
                        side[i] < 0 ? whole.low[c] + kInset - box.low[c]
                        : side[i] > 0
                            ? whole.high[c] - kInset - box.high[c]
                            : (whole.low[c] + whole.high[c] - box.low[c] - box.high[c]) / 2.0f;
                }
                for (const auto& [i, j] : offsets) {
                    const float x = wanted[0] + static_cast<float>(i) * kSearchStep;
                    const float z = wanted[1] + static_cast<float>(j) * kSearchStep;
                    gltest::PutVehicle(*own, x, z, turn);
                    if (!gltest::StandsFree(*own, pieces) || !Under(piece)) continue;
                    const bool known = std::any_of(spots.begin(), spots.end(), [&](const Spot& s) {
                        return std::hypot(s.x - x, s.z - z) < kSameSpot;
                    });
                    if (!known)
                        spots.push_back({piece.name + "_" + sideNames[sideX + 1] + "X_" +
                                             sideNames[sideZ + 1] + "Z",
                                         x, z, turn});
                    break;
                }
            }
        return spots;
    }

    // Moves the clock by `ms` and updates the camera alone, as a frame of that length; the
    // frames drawn after it are still. False when the camera is not the defeat orbit.
    bool FrameOf(std::uint32_t ms) {
        clock.milliseconds += ms;
        frameTimer.Update();
        application.UpdateCamera();
        frameTimer.Update();
        return application.GetCameraMode() == DefeatCamera;
    }

    // Measures the view `name` of the camera as it stands, with the wreck under `piece`, into
    // `counts`: the eye against every piece and every vehicle, and the level frame drawn from
    // it where `draw` says so of the eye's distance to the nearest piece.
    template <typename DrawWhen>
    void MeasureView(const std::string& name, const std::string& piece, ViewCounts& counts,
                     DrawWhen draw) {
        Tally& tally = tallies[piece];
        ++counts.views;
        double eyeAt[3];
        EyeOfView(camera().GetView(), eyeAt);
        const Point eye = {eyeAt[0], eyeAt[1], eyeAt[2]};
        const auto at = [&] {
            char text[96];
            std::snprintf(text, sizeof text, ": the eye at (%.3f, %.3f, %.3f)", eye[0], eye[1],
                          eye[2]);
            return name + text;
        };

        const gltest::AmongPieces among = gltest::Measure(pieces, eye);
        tally.nearest = std::min(tally.nearest, among.distance);
        if (!among.insideOf.empty()) {
            ++counts.inside;
            eyeInPieces.Add([&] { return at() + " inside " + among.insideOf; });
        } else if (among.distance < kNearPlaneReach) {
            ++counts.near;
            eyeInPieces.Add([&] {
                return at() + " " + std::to_string(among.distance) + " from " + among.nearest;
            });
        }
        const float p[3] = {static_cast<float>(eye[0]), static_cast<float>(eye[1]),
                            static_cast<float>(eye[2])};
        for (const GameEntity* e : world.updateList) {
            if (e->GetKind() != EntityKind::Vehicle || !e->GetModel()->matrix) continue;
            if (gltest::DistanceToBox(gltest::BoxOfEntity(*e), p) > 0.0f) continue;
            ++counts.inVehicle;
            eyeInVehicles.Add([&] {
                return at() + " inside " + e->GetName() + (e == own ? " (the wreck)" : "");
            });
        }
        if (!draw(among.distance)) return;

        // The frame drawn from the same eye: its camera update takes no time.
        gltest::DrawnFrame frame;
        const double seen = gltest::SeenShareOf(own->GetModel(), &frame);
        std::vector<unsigned char> marked = frame.rgba;
        const int outlines =
            gltest::OutlinesBeyondBlocks(frame.rgba, frame.depth, camera().GetView(),
                                         camera().GetProjectionMatrix(), blocks, marked);
        ++counts.drawn;
        if (outlines > 0) {
            ++counts.withOutlines;
            tally.mostOutlines = std::max(tally.mostOutlines, outlines);
            outlinesBeyond.Add([&] { return at() + ": " + std::to_string(outlines) + " pixels"; });
        }
        tally.leastSeen = std::min(tally.leastSeen, seen);
        if (seen < kLeastSeenShare) {
            ++counts.littleSeen;
            littleSeen.Add([&] { return at() + ": " + std::to_string(seen) + " of the screen"; });
        }
        const auto badness =
            std::make_tuple(outlines, !among.insideOf.empty(), -among.distance, -seen);
        if (worstPicture.empty() || badness > worst) {
            worst = badness;
            worstName = name;
            worstPicture = marked;
        }
        const char* save = std::getenv("BRASK_SAVE_VIEWS");
        if (save && *save && name.find(save) != std::string::npos) Save(name, marked);
    }

    // The defeat orbit round the wreck at `spot` under `piece`: a whole turn in large steps,
    // then a whole turn in real frames.
    void OrbitAround(const Spot& spot, const std::string& piece) {
        Tally& tally = tallies[piece];
        ++tally.spots;
        const std::string name = CaseName(GetParam()) + "_" + spot.name;
        // The chase view starts the orbit again; a wreck turns it on.
        own->SetHitPoints(1);
        application.SetCameraMode(ChaseCamera);
        gltest::PutVehicle(*own, spot.x, spot.z, spot.turn);
        application.UpdateCamera();
        own->SetHitPoints(0);
        const auto stepMs =
            static_cast<std::uint32_t>(2.0f * kPi / kOrbitAngles / kDefeatOrbitSpeed * 1000.0f);
        for (int step = 0; step < kOrbitAngles; ++step) {
            // The wreck is thrown up a little by each frame drawn: it is put back on the floor.
            gltest::PutVehicle(*own, spot.x, spot.z, spot.turn);
            ASSERT_TRUE(FrameOf(step == 0 ? 0 : stepMs));
            MeasureView(name + "_orbit" + std::to_string(step), piece, tally.steps,
                        [](double) { return true; });
        }
        int lastNearDrawn = -kNearFramesDrawnEvery;
        for (int frame = 0; frame < kRealFrames; ++frame) {
            gltest::PutVehicle(*own, spot.x, spot.z, spot.turn);
            const auto ms = static_cast<std::uint32_t>((frame + 1) * 1000 / kFramesPerSecond -
                                                       frame * 1000 / kFramesPerSecond);
            ASSERT_TRUE(FrameOf(ms));
            const bool sample = frame % kFramesDrawnEvery == kFirstFrameDrawn;
            MeasureView(
                name + "_frame" + std::to_string(frame), piece, tally.frames, [&](double nearest) {
                    if (nearest < kDrawnNearer && frame - lastNearDrawn >= kNearFramesDrawnEvery) {
                        lastNearDrawn = frame;
                        return true;
                    }
                    return sample;
                });
        }
    }

    static void Save(const std::string& name, const std::vector<unsigned char>& picture) {
        EXPECT_TRUE(gltest::SavePicture("OrbitUnder_" + name, picture));
    }

    bool started = false;
    Vehicle* own = nullptr;
    std::vector<RoomPiece> pieces;
    std::vector<gltest::Block> blocks;

    std::map<std::string, Tally> tallies;
    Failures eyeInPieces, eyeInVehicles, outlinesBeyond, littleSeen;
    std::tuple<int, bool, double, double> worst{};
    std::string worstName;
    std::vector<unsigned char> worstPicture;
};

TEST_P(OrbitUnderFurniture, TheEyeStaysOutOfEveryPieceAndTheWreckInSight) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    ASSERT_NE(own, nullptr);
    std::vector<std::pair<const RoomPiece*, std::vector<Spot>>> under;
    for (const RoomPiece& piece : pieces) {
        std::vector<Spot> spots = SpotsUnder(piece);
        if (!spots.empty()) under.emplace_back(&piece, std::move(spots));
    }
    const std::string caseName = CaseName(GetParam());
    if (under.empty()) {
        std::printf("ORBIT_UNDER %s: no piece a %s fits under\n", caseName.c_str(),
                    kVehicleNames[GetParam().playerChoice]);
        return;
    }
    for (const auto& [piece, spots] : under)
        for (const Spot& spot : spots) {
            SCOPED_TRACE(spot.name);
            OrbitAround(spot, piece->name);
            if (HasFatalFailure()) return;
        }

    Tally all;
    for (const auto& [piece, tally] : tallies) {
        std::printf(
            "ORBIT_UNDER %s %s: %d spots; %d angles, %s; real frames, %s; the eye nearest a piece "
            "%.3f, most outline pixels %d, least seen share %.4f\n",
            caseName.c_str(), piece.c_str(), tally.spots, kOrbitAngles, tally.steps.Words().c_str(),
            tally.frames.Words().c_str(), tally.nearest, tally.mostOutlines, tally.leastSeen);
        all.spots += tally.spots;
        all.steps += tally.steps;
        all.frames += tally.frames;
    }
    std::printf("ORBIT_UNDER %s: %zu pieces, %d spots; %d angles, %s; real frames, %s; worst %s\n",
                caseName.c_str(), under.size(), all.spots, kOrbitAngles, all.steps.Words().c_str(),
                all.frames.Words().c_str(), worstName.c_str());
    if (!worstPicture.empty()) Save(caseName, worstPicture);

    EXPECT_EQ(eyeInPieces.count, 0) << "views with the eye inside a piece or within "
                                    << kNearPlaneReach << " of it:" << eyeInPieces.listed;
    EXPECT_EQ(eyeInVehicles.count, 0)
        << "views with the eye inside a vehicle:" << eyeInVehicles.listed;
    EXPECT_EQ(outlinesBeyond.count, 0)
        << "views with outline pixels beyond a piece's block:" << outlinesBeyond.listed;
    EXPECT_EQ(littleSeen.count, 0) << "views that show less than " << kLeastSeenShare
                                   << " of the screen of the wreck:" << littleSeen.listed;
}

// The pieces are found by their own triangles and the game's collision alone: in both bedrooms
// the bed, made for the vehicles to drive under, is found with every vehicle, the wreck in its
// middle and by its corners; the wardrobe, solid to the floor, is not.
using PiecesAVehicleFitsUnder = OrbitUnderFurniture;

TEST_P(PiecesAVehicleFitsUnder, TheBedButNotTheWardrobe) {
    ASSERT_TRUE(started) << GetParam().level << " does not start";
    int beds = 0, wardrobes = 0;
    for (const RoomPiece& piece : pieces) {
        const bool bed = piece.name.rfind("bed", 0) == 0 || piece.name.rfind("single_bed", 0) == 0;
        const bool wardrobe = piece.name.rfind("wardrobe", 0) == 0;
        if (!bed && !wardrobe) continue;
        const std::vector<Spot> spots = SpotsUnder(piece);
        if (wardrobe) {
            ++wardrobes;
            EXPECT_TRUE(spots.empty())
                << piece.name << " has a vehicle under it at " << spots.front().name;
            continue;
        }
        ++beds;
        EXPECT_TRUE(std::any_of(spots.begin(), spots.end(),
                                [](const Spot& s) { return s.name.ends_with("_midX_midZ"); }))
            << "no spot in the middle of " << piece.name;
        EXPECT_GE(spots.size(), 5u) << piece.name;
    }
    EXPECT_EQ(beds, 1);
    EXPECT_EQ(wardrobes, 1);
}

INSTANTIATE_TEST_SUITE_P(Bedrooms, PiecesAVehicleFitsUnder,
                         ::testing::Values(RoomCase{"Bedroom1", 0}, RoomCase{"Bedroom1", 1},
                                           RoomCase{"Bedroom1", 2}, RoomCase{"Bedroom1", 3},
                                           RoomCase{"Bedroom2", 0}, RoomCase{"Bedroom2", 1},
                                           RoomCase{"Bedroom2", 2}, RoomCase{"Bedroom2", 3}),
                         [](const auto& info) { return CaseName(info.param); });

// Every shipped room, each with every vehicle.
std::vector<RoomCase> AllCases() {
    std::vector<std::string> levels;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(BRASK_BUILD_DIR) / "RESOURCES/Files";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    std::vector<RoomCase> cases;
    for (const std::string& level : levels)
        for (int choice = 0; choice < 4; ++choice) cases.push_back({level, choice});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rooms, OrbitUnderFurniture, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
