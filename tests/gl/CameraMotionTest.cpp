// The chase and front views in motion, through the game's own level start, camera update and
// frame, frame by frame at 60 and at 10 frames a second. A computer vehicle on a scripted driver
// drives up behind player one's standing vehicle (along each wall, and across open floor),
// stops a unit short of it and stands there, or passes close behind it and drives on; in the
// front view it comes from ahead, where that view's eye is. From frame to frame the eye moves
// no more than what it follows explains (the formulas' eye, the other vehicles, a shortened
// boom growing back), the line of sight turns no more than the vehicle does (and its move
// across the line of sight), the eye stays out of every other vehicle and inside the walls,
// and once the other has stood behind for a second the own vehicle is still seen. Then player
// one's vehicle turns in place at full steer, backed against each wall and into each corner:
// the line of sight turns with it, and the eye stays inside the walls. There a wall that the
// boom sweeps along may cut it short from one frame to the next, so the eye's move is printed
// against the standing vehicle's bound but not held to it. The worst figures of every run are
// printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ControlKeys.h"
#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "game/Application.h"
#include "game/CameraControl.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "render/CameraRules.h"
#include "render/MeshTree.h"
#include "render/OutlineEdges.h"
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
#include "world/VehicleDriver.h"
#include "world/World.h"

namespace {

constexpr float kPi = 3.14159265f;
// The Big Bedroom: free floor along all four walls, long enough for the run-up, furniture by
// three of them, and open floor between its pieces.
constexpr const char* kLevel = "Bedroom1.txt";

// The other vehicle drives this far up to the own vehicle and stops this far short of it
// (between its nose and the own vehicle's rear, or nose to nose in the front view).
constexpr float kRunUp = 30.0f;
constexpr float kStopGap = 1.0f;
// Passing, it starts this far to the side, goes by with its near side this far from the own
// vehicle's rear (or nose), and drives on this far past.
constexpr float kPassFrom = 30.0f;
constexpr float kPassGap = 1.5f;
constexpr float kPassOn = 20.0f;
// Along a wall both vehicles' middles stand this much farther from it than the larger collision
// radius of the two, so that the other drives up without scraping it.
constexpr float kOffTheWall = 0.25f;
// Open floor: the own vehicle and the other's whole road at least this far from the walls.
constexpr float kOpenFloor = 12.0f;
constexpr float kOpenFloorStep = 2.0f;
// Roads are checked free at steps of this length, and placements slide by it.
constexpr float kSearchStep = 0.5f;
// Backed against a wall, the vehicle's box stands this far from it.
constexpr float kBackedGap = 0.05f;

// The bounds. What the float sums may lose, for the eye's move and the line of sight's turn.
constexpr double kEyeSlack = 1e-3;
constexpr double kTurnSlack = 1e-4;
// The line of sight may turn by half as much again as the vehicle does, for a view that swings
// round a little behind it.
constexpr double kTurnAllowance = 1.5;
// How far ahead of the eye the near plane's corners reach: an eye nearer a box than this cuts
// it open.
constexpr float kNearPlaneReach = 0.12f;
// The eye keeps this far inside the walls: past the near plane's corners, with room to spare.
constexpr float kInsideTheWalls = 1.0f;
constexpr float kWallSlack = 1e-3f;
// Less than a fiftieth of the screen is no clear sight of the own vehicle.
constexpr double kLeastSeenShare = 0.02;
// A turn smaller than this is no turn of the vehicle: no ratio is taken over it.
constexpr double kTurned = 1e-4;
// A run gives up after this many seconds of frames: a vehicle that never gets there is stuck.
constexpr std::uint32_t kLongestRunMs = 60000;

// The frame times of a pace, in turn: 60 frames a second on average, and 10.
struct Pace {
    const char* name;
    std::vector<std::uint32_t> ms;
};
const Pace kPaces[] = {{"60fps", {17, 17, 16}}, {"10fps", {100}}};

struct View {
    CameraMode mode;
    const char* name;
};
const View kViews[] = {{ChaseCamera, "chase"}, {FrontCamera, "front"}};

// Player one's vehicles in the selection's order, and the computer vehicles' files.
struct Kind {
    const char* name;
    int choice;
    const char* file;
};
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}
const Kind kKinds[] = {{"Tank", 0, "tank.txt"},
                       {"GravBuggy", 1, "buggy.txt"},
                       {"Gremlin", 2, "ufo.txt"},
                       {"Lancer", 3, "lancer.txt"}};

using Vec = std::array<double, 3>;

Vec Minus(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Scaled(const Vec& a, double s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}
double Dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Length(const Vec& a) {
    return std::sqrt(Dot(a, a));
}
Vec Unit(const Vec& a) {
    const double length = Length(a);
    return length > 0 ? Scaled(a, 1.0 / length) : a;
}
// The angle between two directions, exact for small angles too.
double Angle(const Vec& a, const Vec& b) {
    const Vec cross = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                       a[0] * b[1] - a[1] * b[0]};
    return std::atan2(Length(cross), Dot(a, b));
}
Vec PositionOf(const float* m) {
    return {m[12], m[13], m[14]};
}
Vec ForwardOf(const float* m) {
    return {m[8], m[9], m[10]};
}

// The eye that the game's shot for `mode` puts on `matrix` by the formulas alone.
Vec FormulasEye(CameraMode mode, const float* matrix) {
    const CameraShot shot = ShotFor(mode);
    float frame[16];
    if (mode == FrontCamera)
        Camera::FrontFrame(matrix, shot.a, shot.b, shot.c, frame);
    else
        Camera::ChaseFrame(matrix, shot.a, shot.b, shot.c, frame);
    return {frame[12], frame[13], frame[14]};
}

// The middle of `model`'s box placed by `m`.
Vec MiddleOf(const MeshTree& model, const float* m) {
    const gltest::UprightBox box = gltest::BoxOf(model, m);
    return {(box.low[0] + box.high[0]) / 2.0, (box.low[1] + box.high[1]) / 2.0,
            (box.low[2] + box.high[2]) / 2.0};
}

// A computer vehicle's driver that does what the test says: holds nothing, drives straight on
// with thrust held, or drives to a place on its line and stops there. It brakes (lets go of
// the thrust) as far before the place as it took to come up to speed, and some frames' moves
// more: its motion lags its held speed by some frames both ways.
class ScriptedDriver : public VehicleDriver {
public:
    explicit ScriptedDriver(const Vehicle& vehicle) : vehicle_(vehicle) {}

    void Hold() { Begin(Plan::Hold); }
    void DriveOn() { Begin(Plan::On); }
    void StopAt(float x, float z) {
        Begin(Plan::Stop);
        stopX_ = x;
        stopZ_ = z;
    }
    // Stopped where it was sent, and still.
    bool Standing() const {
        return plan_ == Plan::Stop && braking_ && vehicle_.speed == 0.0f && lastStep_ == 0.0f;
    }
    // Its longest move in a frame so far.
    float TopStep() const { return topStep_; }

    void Update() override {
        const float* m = vehicle_.GetModel()->matrix->m;
        const float step = std::hypot(m[12] - lastX_, m[14] - lastZ_);
        lastX_ = m[12];
        lastZ_ = m[14];
        if (!first_) {
            travelled_ += step;
            topStep_ = std::max(topStep_, step);
            lastStep_ = step;
        }
        first_ = false;
        // While its held speed still grows, what it has driven is what it needs to slow down.
        if (vehicle_.speed > lastSpeed_) rampDistance_ = travelled_;
        lastSpeed_ = vehicle_.speed;
        keys_[ControlKeys::Thrust] = 0;
        if (plan_ == Plan::On) {
            keys_[ControlKeys::Thrust] = 1;
        } else if (plan_ == Plan::Stop && !braking_) {
            const float left = (stopX_ - m[12]) * m[8] + (stopZ_ - m[14]) * m[10];
            braking_ = left <= rampDistance_ + kLagFrames * step;
            keys_[ControlKeys::Thrust] = braking_ ? 0 : 1;
        }
    }
    void SetStatus(int, int) override {}
    const std::uint8_t* GetKeys() const override { return keys_; }
    bool GetKey(int index) const override {
        return index >= 0 && index < ControlKeys::kFlags && keys_[index] != 0;
    }
    float GetDifficulty() const override { return 0.5f; }

private:
    enum class Plan { Hold, On, Stop };
    static constexpr float kLagFrames = 8.0f;

    void Begin(Plan plan) {
        plan_ = plan;
        braking_ = false;
        first_ = true;
        travelled_ = rampDistance_ = lastSpeed_ = lastStep_ = topStep_ = 0.0f;
        std::fill(std::begin(keys_), std::end(keys_), std::uint8_t{0});
    }

    const Vehicle& vehicle_;
    Plan plan_ = Plan::Hold;
    bool braking_ = false;
    bool first_ = true;
    float stopX_ = 0.0f, stopZ_ = 0.0f;
    float lastX_ = 0.0f, lastZ_ = 0.0f;
    float travelled_ = 0.0f, rampDistance_ = 0.0f, lastSpeed_ = 0.0f, lastStep_ = 0.0f;
    float topStep_ = 0.0f;
    std::uint8_t keys_[ControlKeys::kFlags] = {};
};

// What a run of frames measured: the worst of each bound and where it was.
struct Measured {
    int frames = 0;
    // The eye's longest move in a frame, and its move most over its bound.
    double eyeJump = 0;
    double eyeExcess = -1e9, eyeMoveThen = 0, eyeBoundThen = 0;
    int eyeFrame = -1;
    // The line of sight's largest turn in a frame, and its turn most over its bound.
    double sightTurn = 0;
    double turnExcess = -1e9, sightTurnThen = 0, turnBoundThen = 0, vehicleTurnThen = 0;
    int turnFrame = -1;
    // The line of sight's turn over the vehicle's, at most, in the frames where it turned.
    double ratio = 0;
    // The vehicle's largest turn in a frame, and all its turning.
    double vehicleTurn = 0, vehicleTurned = 0;
    // Frames with the eye in another vehicle's box (grown by the near plane's reach), or outside
    // the walls' margin; the first of each.
    int eyeInVehicle = 0, eyeOutside = 0;
    std::string firstInVehicle, firstOutside;
    // The nearest the eye came to the walls, and to another vehicle's box (along the axis it
    // stood farthest out on).
    double nearestWall = 1e9, nearestVehicle = 1e9;
};

// Measures the view frame by frame against what it follows. Before each frame it takes what
// the camera is about to be shown (the level frame builds the view before the vehicles move);
// after it, the view built and the vehicles as the frame drew them.
class ViewWatch {
public:
    ViewWatch(CameraMode mode, const Vehicle* own, float roomWidth, float roomDepth)
        : mode_(mode), own_(own), width_(roomWidth), depth_(roomDepth) {}

    void Before() {
        const float* m = own_->GetModel()->matrix->m;
        std::copy(m, m + 16, now_.own);
        now_.others.clear();
        for (const GameEntity* e : world.collisionList)
            if (e != own_ && e->GetKind() == EntityKind::Vehicle && e->GetModel()->matrix)
                now_.others.emplace_back(e, PositionOf(e->GetModel()->matrix->m));
    }

    void After(const float* view, double seconds) {
        double eye[3] = {};
        EyeOfView(view, eye);
        now_.eye = {eye[0], eye[1], eye[2]};
        now_.sight = Unit({-view[2], -view[6], -view[10]});
        if (hasLast_) Compare(seconds);
        CheckPlace();
        last_ = now_;
        hasLast_ = true;
        ++result_.frames;
    }

    const Measured& Result() const { return result_; }

private:
    struct Seen {
        float own[16] = {};
        std::vector<std::pair<const GameEntity*, Vec>> others;
        Vec eye{}, sight{};
    };

    void Compare(double seconds) {
        Measured& r = result_;
        const int frame = r.frames;
        const double eyeMove = Length(Minus(now_.eye, last_.eye));
        const double formulasMove =
            Length(Minus(FormulasEye(mode_, now_.own), FormulasEye(mode_, last_.own)));
        double othersMove = 0;
        for (const auto& [e, at] : now_.others)
            for (const auto& [was, wasAt] : last_.others)
                if (was == e) othersMove += Length(Minus(at, wasAt));
        const double eyeBound =
            formulasMove + othersMove + camerarules::kBoomGrowth * seconds + kEyeSlack;
        r.eyeJump = std::max(r.eyeJump, eyeMove);
        if (eyeMove - eyeBound > r.eyeExcess) {
            r.eyeExcess = eyeMove - eyeBound;
            r.eyeMoveThen = eyeMove;
            r.eyeBoundThen = eyeBound;
            r.eyeFrame = frame;
        }

        const double vehicleTurn = Angle(ForwardOf(now_.own), ForwardOf(last_.own));
        // The vehicle's move across the last line of sight turns the sight to it by that much.
        const Vec move = Minus(PositionOf(now_.own), PositionOf(last_.own));
        const Vec across = Minus(move, Scaled(last_.sight, Dot(move, last_.sight)));
        const double fromEye = Length(Minus(now_.eye, MiddleOf(*own_->GetModel(), now_.own)));
        const double acrossTurn = fromEye > 0 ? Length(across) / fromEye : 0;
        const double turnBound = kTurnAllowance * vehicleTurn + acrossTurn + kTurnSlack;
        const double sightTurn = Angle(now_.sight, last_.sight);
        r.sightTurn = std::max(r.sightTurn, sightTurn);
        r.vehicleTurn = std::max(r.vehicleTurn, vehicleTurn);
        r.vehicleTurned += vehicleTurn;
        if (vehicleTurn > kTurned) r.ratio = std::max(r.ratio, sightTurn / vehicleTurn);
        if (sightTurn - turnBound > r.turnExcess) {
            r.turnExcess = sightTurn - turnBound;
            r.sightTurnThen = sightTurn;
            r.turnBoundThen = turnBound;
            r.vehicleTurnThen = vehicleTurn;
            r.turnFrame = frame;
        }
    }

    // The eye against the other vehicles as the frame drew them, and against the walls.
    void CheckPlace() {
        Measured& r = result_;
        const Vec& eye = now_.eye;
        const auto at = [&]() {
            return "frame " + std::to_string(r.frames) + ", the eye at (" + std::to_string(eye[0]) +
                   ", " + std::to_string(eye[1]) + ", " + std::to_string(eye[2]) + ")";
        };
        for (const GameEntity* e : world.collisionList) {
            if (e == own_ || e->GetKind() != EntityKind::Vehicle || !e->GetModel()->matrix)
                continue;
            const gltest::UprightBox box = gltest::BoxOf(*e->GetModel(), e->GetModel()->matrix->m);
            double out = 0;
            for (int c = 0; c < 3; ++c)
                out = std::max({out, box.low[c] - eye[c], eye[c] - box.high[c]});
            r.nearestVehicle = std::min(r.nearestVehicle, out);
            if (out < kNearPlaneReach && r.eyeInVehicle++ == 0)
                r.firstInVehicle = at() + " in " + e->GetName();
        }
        const double wall = std::min({eye[0], width_ - eye[0], eye[2], depth_ - eye[2]});
        r.nearestWall = std::min(r.nearestWall, wall);
        if (wall < kInsideTheWalls - kWallSlack && r.eyeOutside++ == 0) r.firstOutside = at();
    }

    CameraMode mode_;
    const Vehicle* own_;
    float width_, depth_;
    Seen now_, last_;
    bool hasLast_ = false;
    Measured result_;
};

// Which bounds a run holds the view to: all of them, or all but the eye's move.
enum class Bounds { All, TurnAndPlace };

// The bounds of one run, with what was measured where it came nearest or went over.
void ExpectWithinTheBounds(const Measured& r, Bounds bounds) {
    if (bounds == Bounds::All) {
        EXPECT_LE(r.eyeExcess, 0.0)
            << "in frame " << r.eyeFrame << " the eye moved " << r.eyeMoveThen
            << ", what it follows explains " << r.eyeBoundThen;
    }
    EXPECT_LE(r.turnExcess, 0.0) << "in frame " << r.turnFrame << " the line of sight turned "
                                 << r.sightTurnThen << " rad, the vehicle " << r.vehicleTurnThen
                                 << " rad; the bound " << r.turnBoundThen;
    EXPECT_EQ(r.eyeInVehicle, 0) << "frames with the eye in a vehicle, first " << r.firstInVehicle;
    EXPECT_EQ(r.eyeOutside, 0) << "frames with the eye outside the walls' margin, first "
                               << r.firstOutside;
}

// One line of the worst figures of a run, for the test log.
void Print(const std::string& run, const Measured& r, Bounds bounds, const std::string& more) {
    char ratio[32] = "-";
    if (r.ratio > 0) std::snprintf(ratio, sizeof ratio, "%.2f", r.ratio);
    std::printf(
        "%-44s eye jump %6.3f (%+7.3f over %s), sight turn %.4f rad (%+.4f over its bound; %s x "
        "the vehicle's turn, which was at most %.4f), the eye at least %.3f from the walls and "
        "%.3f from another vehicle%s%s\n",
        run.c_str(), r.eyeJump, r.eyeExcess,
        bounds == Bounds::All ? "its bound" : "its bound, not held here", r.sightTurn, r.turnExcess,
        ratio, r.vehicleTurn, r.nearestWall, r.nearestVehicle,
        r.eyeInVehicle + r.eyeOutside > 0 ? " (MISPLACED)" : "", more.c_str());
}

using gltest::TouchedBy;

// Where a run puts the vehicles: the own vehicle's middle and heading (its forward is (sin, 0,
// cos)), and the other's road from `from` to `to`, along which it faces.
struct Road {
    float ownX, ownZ, ownTurn;
    float fromX, fromZ, toX, toZ;
};

enum class Approach { Behind, Passing };

class CameraMotion : public gltest::StillClockGlTest {
protected:
    void StartWith(int ownChoice, const char* otherFile) {
        started = levelframe::StartLevel(kLevel, Battle, ownChoice);
        if (!started) return;
        playerOne = world.GetPlayerOne();
        // The level's computer vehicles stand idle where they are put.
        for (GameEntity* e : world.collisionList)
            if (Vehicle* v = AsVehicle(e);
                v && v != playerOne && !v->IsNamed(EntityName::Battery)) {
                v->SetController(std::make_unique<ScriptedDriver>(*v));
                idle.push_back({v, v->GetModel()->matrix->m[12], v->GetModel()->matrix->m[14]});
            }
        if (!otherFile) return;
        other = AsVehicle(
            world.CreateEntityFromDesc(EntityDesc("VEHICLE", otherFile, 0, 0, 0, 0, "NONE"), 0));
        if (!other) return;
        auto driver = std::make_unique<ScriptedDriver>(*other);
        driver_ = driver.get();
        other->SetController(std::move(driver));
    }

    void TearDown() override {
        inputState = InputState();
        if (started) levelframe::EndLevel();
        gltest::StillClockGlTest::TearDown();
    }

    static float RoomWidth() { return kCellSize * static_cast<float>(world.GetGridSizeX()); }
    static float RoomDepth() { return kCellSize * static_cast<float>(world.GetGridSizeZ()); }

    // `v` standing still at (x, z), turned by `turn`, listed in the grid where it now stands.
    static void Put(Vehicle* v, float x, float z, float turn) {
        world.RemoveFromGrid(v);
        MeshTree* model = v->GetModel();
        float m[16];
        levelframe::UprightAt(x, model->matrix->m[13], z, turn, m);
        model->SetMatrix(m);
        v->speed = v->steer = 0.0f;
        v->velocity = Vector3(0.0f, 0.0f, 0.0f);
        v->SetContact(nullptr);
        world.AddToGrid(v);
    }

    // The idle computer vehicles, each at the free place (where it started, or a spawn corner)
    // farthest from (x, z).
    void ParkAwayFrom(float x, float z) {
        const float in = 2.5f * kCellSize;
        const float w = RoomWidth(), d = RoomDepth();
        for (const Idle& v : idle) {
            std::vector<std::array<float, 2>> places = {
                {v.x, v.z}, {in, in}, {in, d - in}, {w - in, d - in}, {w - in, in}};
            std::sort(places.begin(), places.end(), [x, z](const auto& a, const auto& b) {
                return std::hypot(a[0] - x, a[1] - z) > std::hypot(b[0] - x, b[1] - z);
            });
            for (const auto& place : places) {
                // Facing the room's middle, as the level start turns a vehicle in a corner.
                Put(v.vehicle, place[0], place[1], std::atan2(w / 2 - place[0], d / 2 - place[1]));
                if (!TouchedBy(v.vehicle, other)) break;
            }
        }
    }

    float OwnRear() const { return playerOne->GetModel()->boundsMin[2]; }
    float OwnNose() const { return playerOne->GetModel()->boundsMax[2]; }

    // The other's road for the own vehicle at (x, z) turned by `turn`, seen in `view`.
    Road RoadFor(Approach approach, CameraMode view, float x, float z, float turn) const {
        const MeshTree* model = other->GetModel();
        const float fx = std::sin(turn), fz = std::cos(turn);
        const float nose = model->boundsMax[2];
        const float halfWidth = std::max(std::fabs(model->boundsMin[0]), model->boundsMax[0]);
        const bool front = view == FrontCamera;
        Road road{x, z, turn, 0, 0, 0, 0};
        if (approach == Approach::Behind) {
            // Behind: facing as the own vehicle, its nose at the gap behind the rear; ahead:
            // facing it, nose to nose.
            const float at = front ? OwnNose() + kStopGap + nose : OwnRear() - kStopGap - nose;
            const float from = front ? at + kRunUp : at - kRunUp;
            road.toX = x + fx * at;
            road.toZ = z + fz * at;
            road.fromX = x + fx * from;
            road.fromZ = z + fz * from;
        } else {
            const float at =
                front ? OwnNose() + kPassGap + halfWidth : OwnRear() - kPassGap - halfWidth;
            // Across the own vehicle's line, from its right to its left.
            const float sx = fz, sz = -fx;
            road.fromX = x + fx * at + sx * kPassFrom;
            road.fromZ = z + fz * at + sz * kPassFrom;
            road.toX = x + fx * at - sx * kPassOn;
            road.toZ = z + fz * at - sz * kPassOn;
        }
        return road;
    }

    static float RoadTurn(const Road& road) {
        return std::atan2(road.toX - road.fromX, road.toZ - road.fromZ);
    }

    // Puts the own vehicle on the road's place, the idle ones away from it and the other at the
    // road's start; true where the game's collision lets the own vehicle stand there and the
    // other drive the whole road.
    bool PlaceOnRoad(const Road& road) {
        Put(playerOne, road.ownX, road.ownZ, road.ownTurn);
        ParkAwayFrom(road.ownX, road.ownZ);
        const float turn = RoadTurn(road);
        Put(other, road.fromX, road.fromZ, turn);
        if (TouchedBy(playerOne, nullptr)) return false;
        const float length = std::hypot(road.toX - road.fromX, road.toZ - road.fromZ);
        for (float s = 0; s <= length + kSearchStep / 2; s += kSearchStep) {
            const float share = std::min(s / length, 1.0f);
            Put(other, road.fromX + (road.toX - road.fromX) * share,
                road.fromZ + (road.toZ - road.fromZ) * share, turn);
            if (TouchedBy(other, nullptr)) return false;
        }
        Put(other, road.fromX, road.fromZ, turn);
        return true;
    }

    // One level frame after `ms` milliseconds, measured by `watch`; with `share`, the own
    // vehicle's seen share is measured in it.
    void Frame(std::uint32_t ms, ViewWatch& watch, double* share = nullptr) {
        watch.Before();
        clock.milliseconds += ms;
        frameTimer.Update();
        if (share) {
            *share = gltest::SeenShareOf(playerOne->GetModel());
        } else {
            levelframe::DrawFrame();
            renderer().SwapBuffers();
        }
        watch.After(camera().GetView(), ms / 1000.0);
    }

    struct Idle {
        Vehicle* vehicle;
        float x, z;
    };

    bool started = false;
    Vehicle* playerOne = nullptr;
    Vehicle* other = nullptr;
    ScriptedDriver* driver_ = nullptr;
    std::vector<Idle> idle;
};

// The frame times of `pace`, one after another.
class Ticks {
public:
    explicit Ticks(const Pace& pace) : pace_(pace) {}
    std::uint32_t Next() { return pace_.ms[next_++ % pace_.ms.size()]; }

private:
    const Pace& pace_;
    std::size_t next_ = 0;
};

// --- Another vehicle comes up behind the standing own vehicle, or passes close behind it.

class AnotherVehicle : public CameraMotion,
                       public ::testing::WithParamInterface<std::tuple<Kind, Kind>> {
protected:
    void SetUp() override {
        CameraMotion::SetUp();
        if (IsSkipped()) return;
        StartWith(std::get<0>(GetParam()).choice, std::get<1>(GetParam()).file);
    }

    std::string Lineup() const {
        return std::string(std::get<0>(GetParam()).name) + " with " + std::get<1>(GetParam()).name;
    }

    // The first road along the wall with inward normal (nx, nz), sliding out from its middle,
    // either way along it, that the game lets the vehicles take.
    bool RoadAlongTheWall(Approach approach, CameraMode view, float nx, float nz, Road& road) {
        const float off =
            std::max(playerOne->GetModel()->radius, other->GetModel()->radius) + kOffTheWall;
        const float w = RoomWidth(), d = RoomDepth();
        // The wall's middle, `off` in, and along it.
        const float x = nx > 0 ? off : (nx < 0 ? w - off : w / 2);
        const float z = nz > 0 ? off : (nz < 0 ? d - off : d / 2);
        const float along = nx != 0 ? d : w;
        for (float slide = 0; slide < along / 2; slide += kSearchStep)
            for (const float sign : {1.0f, -1.0f})
                for (const float turn : {std::atan2(-nz, nx), std::atan2(nz, -nx)}) {
                    const float ax = nz != 0 ? sign * slide : 0, az = nx != 0 ? sign * slide : 0;
                    road = RoadFor(approach, view, x + ax, z + az, turn);
                    if (PlaceOnRoad(road)) return true;
                }
        return false;
    }

    // The first road on open floor, out from the room's middle, that the game lets the
    // vehicles take, the own vehicle and the whole road kOpenFloor from the walls.
    bool RoadOnOpenFloor(Approach approach, CameraMode view, Road& road) {
        const float w = RoomWidth(), d = RoomDepth();
        std::vector<std::array<float, 2>> spots;
        for (float x = kOpenFloor; x <= w - kOpenFloor; x += kOpenFloorStep)
            for (float z = kOpenFloor; z <= d - kOpenFloor; z += kOpenFloorStep)
                spots.push_back({x, z});
        std::sort(spots.begin(), spots.end(), [w, d](const auto& a, const auto& b) {
            return std::hypot(a[0] - w / 2, a[1] - d / 2) < std::hypot(b[0] - w / 2, b[1] - d / 2);
        });
        const auto open = [w, d](float x, float z) {
            return x >= kOpenFloor && x <= w - kOpenFloor && z >= kOpenFloor && z <= d - kOpenFloor;
        };
        for (const auto& spot : spots)
            for (int quarter = 0; quarter < 4; ++quarter) {
                road = RoadFor(approach, view, spot[0], spot[1],
                               static_cast<float>(quarter) * kPi / 2);
                if (!open(road.fromX, road.fromZ) || !open(road.toX, road.toZ)) continue;
                if (PlaceOnRoad(road)) return true;
            }
        return false;
    }

    // The other drives its road as `approach` says, seen in `view` at `pace`: up to the own
    // vehicle and a second standing there (its seen share measured in the last frame), or past
    // it and a second on.
    void Drive(const std::string& where, Approach approach, const Road& road, const View& view,
               const Pace& pace) {
        const std::string run = Lineup() + ", " + where + ", " + view.name + ", " + pace.name;
        SCOPED_TRACE(run);
        ASSERT_TRUE(PlaceOnRoad(road));
        application.SetCameraMode(view.mode);
        ViewWatch watch(view.mode, playerOne, RoomWidth(), RoomDepth());
        Ticks ticks(pace);
        // Where the eye starts: the vehicles were put there.
        Frame(ticks.Next(), watch);
        const float dirX = std::sin(RoadTurn(road)), dirZ = std::cos(RoadTurn(road));
        const auto past = [&]() {
            const float* m = other->GetModel()->matrix->m;
            return (m[12] - road.toX) * dirX + (m[14] - road.toZ) * dirZ >= 0.0f;
        };
        if (approach == Approach::Behind)
            driver_->StopAt(road.toX, road.toZ);
        else
            driver_->DriveOn();
        std::uint32_t ms = 0;
        while (ms < kLongestRunMs &&
               !(approach == Approach::Behind ? driver_->Standing() : past())) {
            const std::uint32_t tick = ticks.Next();
            ms += tick;
            Frame(tick, watch);
        }
        EXPECT_LT(ms, kLongestRunMs) << "the other vehicle never got there";
        double share = -1;
        for (std::uint32_t waited = 0; waited < 1000;) {
            const std::uint32_t tick = ticks.Next();
            waited += tick;
            const bool last = waited >= 1000 && approach == Approach::Behind;
            Frame(tick, watch, last ? &share : nullptr);
        }
        const float topStep = driver_->TopStep();
        driver_->Hold();

        // Where it stopped: between its nose and the own vehicle's rear (or nose).
        const float* own = playerOne->GetModel()->matrix->m;
        const float* at = other->GetModel()->matrix->m;
        const float along = (at[12] - own[12]) * own[8] + (at[14] - own[14]) * own[10];
        const float gap = view.mode == FrontCamera
                              ? along - other->GetModel()->boundsMax[2] - OwnNose()
                              : OwnRear() - along - other->GetModel()->boundsMax[2];
        const Measured& r = watch.Result();
        char more[200];
        std::snprintf(more, sizeof more,
                      "; %d frames, the own vehicle at (%.1f, %.1f), the other's top move %.3f a "
                      "frame",
                      r.frames, road.ownX, road.ownZ, topStep);
        std::string extra = more;
        if (approach == Approach::Behind) {
            std::snprintf(more, sizeof more, ", stopped %.2f short, own vehicle %.3f of the screen",
                          gap, share);
            extra += more;
        }
        Print(run, r, Bounds::All, extra);
        ExpectWithinTheBounds(r, Bounds::All);
        if (approach == Approach::Behind) {
            // Else the run did not show what it is for.
            EXPECT_NEAR(gap, kStopGap, kStopGap) << "the other vehicle stopped that far short";
            EXPECT_GE(share, kLeastSeenShare)
                << "of the screen is the own vehicle, the other " << gap << " behind it";
        }
    }
};

// Each wall's inward normal.
const struct {
    const char* name;
    float nx, nz;
} kWalls[] = {{"wallX0", 1, 0}, {"wallX1", -1, 0}, {"wallZ0", 0, 1}, {"wallZ1", 0, -1}};

TEST_P(AnotherVehicle, DrivingUpBehindAlongEachWallMovesTheViewNoMoreThanTheVehiclesMove) {
    ASSERT_TRUE(started) << kLevel << " does not start";
    ASSERT_NE(other, nullptr);
    for (const auto& wall : kWalls)
        for (const View& view : kViews) {
            Road road{};
            if (!RoadAlongTheWall(Approach::Behind, view.mode, wall.nx, wall.nz, road)) {
                ADD_FAILURE() << "no free road along " << wall.name << " for the " << view.name
                              << " view";
                continue;
            }
            for (const Pace& pace : kPaces)
                Drive(std::string("along ") + wall.name, Approach::Behind, road, view, pace);
        }
}

TEST_P(AnotherVehicle, DrivingUpBehindOnOpenFloorMovesTheViewNoMoreThanTheVehiclesMove) {
    ASSERT_TRUE(started) << kLevel << " does not start";
    ASSERT_NE(other, nullptr);
    for (const View& view : kViews) {
        Road road{};
        ASSERT_TRUE(RoadOnOpenFloor(Approach::Behind, view.mode, road)) << view.name;
        for (const Pace& pace : kPaces) Drive("on open floor", Approach::Behind, road, view, pace);
    }
}

TEST_P(AnotherVehicle, PassingCloseBehindMovesTheViewNoMoreThanTheVehiclesMove) {
    ASSERT_TRUE(started) << kLevel << " does not start";
    ASSERT_NE(other, nullptr);
    for (const View& view : kViews) {
        Road road{};
        ASSERT_TRUE(RoadOnOpenFloor(Approach::Passing, view.mode, road)) << view.name;
        for (const Pace& pace : kPaces) Drive("passing", Approach::Passing, road, view, pace);
    }
}

// Every own vehicle; the other the tall ones, which the flat vehicles' booms meet.
const Kind kTallOthers[] = {kKinds[0], kKinds[2]};

INSTANTIATE_TEST_SUITE_P(Vehicles, AnotherVehicle,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kTallOthers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_with_" +
                                    std::get<1>(info.param).name;
                         });

// --- The own vehicle turns in place at full steer, backed against the walls.

// Which walls a backed vehicle touches: -1 the low one, 1 the high one, 0 none, on x and on z.
struct Backed {
    const char* name;
    int wallX, wallZ;
};
const Backed kAtTheWalls[] = {
    {"wallX0", -1, 0}, {"wallX1", 1, 0}, {"wallZ0", 0, -1}, {"wallZ1", 0, 1}};
const Backed kInTheCorners[] = {
    {"cornerX0Z0", -1, -1}, {"cornerX0Z1", -1, 1}, {"cornerX1Z0", 1, -1}, {"cornerX1Z1", 1, 1}};

class TurningInPlace : public CameraMotion, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        CameraMotion::SetUp();
        if (IsSkipped()) return;
        StartWith(GetParam().choice, nullptr);
    }

    // The own vehicle turned by `turn`, its box kBackedGap from the walls `backed` names, in
    // the middle of the room along the others, moved by `slide` and kept its radius inside the
    // walls as the game keeps it.
    void PlaceBacked(const Backed& backed, float turn, const std::array<float, 2>& slide) {
        MeshTree* model = playerOne->GetModel();
        float m[16];
        levelframe::UprightAt(0, model->matrix->m[13], 0, turn, m);
        const gltest::UprightBox box = gltest::BoxOf(*model, m);
        const float size[2] = {RoomWidth(), RoomDepth()};
        const int wall[2] = {backed.wallX, backed.wallZ};
        float at[2];
        for (int axis = 0; axis < 2; ++axis) {
            const int c = axis * 2;
            if (wall[axis] < 0)
                at[axis] = kBackedGap - box.low[c];
            else if (wall[axis] > 0)
                at[axis] = size[axis] - kBackedGap - box.high[c];
            else
                at[axis] = size[axis] / 2;
            at[axis] += slide[axis];
        }
        Put(playerOne, at[0], at[1], turn);
        Physics::KeepInsideRoom(playerOne);
        ParkAwayFrom(at[0], at[1]);
    }

    // Backed as `backed` says, facing away from the walls (or nose in), at the nearest place
    // along them where the game's collision lets the vehicle stand; with `clearOfFurniture`,
    // the nearest such place with no furniture within a boom's length.
    bool PlaceWhereTheGameAllows(const Backed& backed, bool noseIn, bool clearOfFurniture) {
        const float away =
            std::atan2(static_cast<float>(-backed.wallX), static_cast<float>(-backed.wallZ));
        const float turn = noseIn ? away + kPi : away;
        const float reach = std::max(RoomWidth(), RoomDepth());
        for (float s = 0; s <= reach; s += kSearchStep)
            for (const float sign : {1.0f, -1.0f}) {
                std::array<float, 2> slide{};
                if (backed.wallX != 0 && backed.wallZ != 0) {
                    // Out of a corner along either wall.
                    slide = sign > 0 ? std::array<float, 2>{-backed.wallX * s, 0}
                                     : std::array<float, 2>{0, -backed.wallZ * s};
                } else if (backed.wallX != 0) {
                    slide = {0, sign * s};
                } else {
                    slide = {sign * s, 0};
                }
                PlaceBacked(backed, turn, slide);
                if (TouchedBy(playerOne, nullptr)) continue;
                if (!clearOfFurniture || PiecesNear(At()[0], At()[1]).empty()) return true;
            }
        return false;
    }

    std::array<float, 2> At() const {
        return {playerOne->GetModel()->matrix->m[12], playerOne->GetModel()->matrix->m[14]};
    }

    // The furniture within a boom's length of (x, z), which may cut it short too.
    static std::string PiecesNear(float x, float z) {
        const float reach = ShotFor(ChaseCamera).a;
        std::string near;
        for (const GameEntity* e : world.updateList) {
            if (e->GetKind() != EntityKind::LevelObject || e->IsNamed(EntityName::Walls) ||
                !e->GetModel()->matrix)
                continue;
            const gltest::UprightBox box = gltest::BoxOf(*e->GetModel(), e->GetModel()->matrix->m);
            const float dx = std::max({box.low[0] - x, 0.0f, x - box.high[0]});
            const float dz = std::max({box.low[2] - z, 0.0f, z - box.high[2]});
            if (std::hypot(dx, dz) < reach)
                near += (near.empty() ? ", by " : " and ") + e->GetName();
        }
        return near;
    }

    // Player one holds its turn key at `pace` for a whole turn, seen in `view`.
    void TurnAWholeTurn(const std::string& where, const View& view, const Pace& pace) {
        const std::string run =
            std::string(GetParam().name) + ", " + where + ", " + view.name + ", " + pace.name;
        SCOPED_TRACE(run);
        const float x = playerOne->GetModel()->matrix->m[12];
        const float z = playerOne->GetModel()->matrix->m[14];
        application.SetCameraMode(view.mode);
        ViewWatch watch(view.mode, playerOne, RoomWidth(), RoomDepth());
        Ticks ticks(pace);
        // Where the eye starts: the vehicle was put there.
        Frame(ticks.Next(), watch);
        inputState.keys[P1Right] = 1;
        std::uint32_t ms = 0;
        while (ms < kLongestRunMs && watch.Result().vehicleTurned < 2 * kPi) {
            const std::uint32_t tick = ticks.Next();
            ms += tick;
            Frame(tick, watch);
        }
        inputState.keys[P1Right] = 0;
        const Measured& r = watch.Result();
        EXPECT_GE(r.vehicleTurned, 2 * kPi) << "the vehicle did not turn round";
        char more[96];
        std::snprintf(more, sizeof more, "; %d frames, from (%.1f, %.1f)", r.frames, x, z);
        Print(run, r, Bounds::TurnAndPlace, more + PiecesNear(x, z));
        ExpectWithinTheBounds(r, Bounds::TurnAndPlace);
    }

    // At each placement, at the nearest place the game allows and, where furniture stands
    // within a boom's length of it, at the nearest place clear of furniture too.
    void TurnAtEach(const Backed* placements, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            for (const View& view : kViews) {
                const bool noseIn = view.mode == FrontCamera;
                const std::string name =
                    std::string(placements[i].name) + (noseIn ? " nose in" : "");
                for (const bool clear : {false, true}) {
                    if (!PlaceWhereTheGameAllows(placements[i], noseIn, clear)) {
                        ADD_FAILURE() << "nowhere along " << name << " the game lets the vehicle"
                                      << (clear ? " stand clear of furniture" : " stand");
                        continue;
                    }
                    if (clear) {
                        // Only where the nearest place had furniture by it.
                        PlaceWhereTheGameAllows(placements[i], noseIn, false);
                        if (PiecesNear(At()[0], At()[1]).empty()) continue;
                    }
                    for (const Pace& pace : kPaces) {
                        PlaceWhereTheGameAllows(placements[i], noseIn, clear);
                        TurnAWholeTurn(name + (clear ? " clear of furniture" : ""), view, pace);
                    }
                }
            }
    }
};

TEST_P(TurningInPlace, AtAWallTheViewTurnsWithTheVehicle) {
    ASSERT_TRUE(started) << kLevel << " does not start";
    TurnAtEach(kAtTheWalls, std::size(kAtTheWalls));
}

TEST_P(TurningInPlace, InACornerTheViewTurnsWithTheVehicle) {
    ASSERT_TRUE(started) << kLevel << " does not start";
    TurnAtEach(kInTheCorners, std::size(kInTheCorners));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, TurningInPlace, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
