// One computer driver in a small room: perception, sector heat and destinations, the path
// search, steering and the firing rules, with scripted random draws.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/ai/AiFixture.h"

namespace {

using aitest::AiFixture;
using aitest::Place;

// --- Flee and return thresholds per vehicle ------------------------------------------------

struct FleeCase {
    const char* name;
    const char* vehicle;
    int firstFuelKept;    // the lowest fuel that does not flee
    int fleeNear[2];      // a cell offset of player one close enough to flee from
    int keepNear[2];      // the nearest offset that does not
    int returnFuel;       // the lowest fuel that ends a flight
    int stillFleeFar[2];  // an offset too near to end it
    int returnFar[2];     // the nearest offset far enough
};
// Lets GoogleTest print a case by its name alone in failure messages, instead of dumping the
// struct's bytes.
void PrintTo(const FleeCase& c, std::ostream* os) {
    *os << c.name;
}

// Perceives a single frame from a chosen state, fuel and player position, so each threshold can be
// probed one value to either side of it.
class FleeThresholdTest : public AiFixture, public ::testing::WithParamInterface<FleeCase> {
protected:
    // Player one `offset` cells from the driver's cell (5, 10), in its sight.
    void PlayerAt(const int offset[2]) {
        // Each offset step is 4 units, one cell: offset {1, 0} puts player one at (26, 42), cell
        // (6, 10), beside the driver.
        Place(player, 22.0f + 4.0f * offset[0], 42.0f + 4.0f * offset[1], 1.0f, 0.0f);
    }
    // Builds a fresh driver on every call, so no heat, insight or state carries over from one
    // probe to the next.
    AIState PerceiveFrom(AIState from, int fuel, const int offset[2]) {
        auto ai = Make(GetParam().vehicle);
        Place(self, 22.0f, 42.0f, 1.0f, 0.0f);
        PlayerAt(offset);
        ai->state = from;
        ai->fuelSeen = fuel;
        ai->insight = 10;  // sight in every direction
        ai->Perceive();
        return ai->state;
    }
};

// Each pair brackets a threshold: one fuel lower, or one offset nearer, must give Flee, and the
// table value itself must not. The offset {8, 0}, 32 units away, is farther than every returnFar
// in the table, so distance plays no part in the fuel probes.
TEST_P(FleeThresholdTest, FleesAndReturnsAtTheTableValues) {
    const FleeCase& c = GetParam();
    const int far[2] = {8, 0};
    EXPECT_EQ(PerceiveFrom(Search, c.firstFuelKept - 1, far), Flee);
    EXPECT_NE(PerceiveFrom(Search, c.firstFuelKept, far), Flee);
    EXPECT_EQ(PerceiveFrom(Engage, 1000, c.fleeNear), Flee);
    EXPECT_NE(PerceiveFrom(Engage, 1000, c.keepNear), Flee);

    // Leaving Flee needs the fuel to reach returnFuel: for the tank, 639 keeps fleeing and 640
    // goes back to Search.
    EXPECT_EQ(PerceiveFrom(Flee, c.returnFuel - 1, far), Flee);
    EXPECT_EQ(PerceiveFrom(Flee, c.returnFuel, far), Search);
    EXPECT_EQ(PerceiveFrom(Flee, 1000, c.stillFleeFar), Flee);
    EXPECT_EQ(PerceiveFrom(Flee, 1000, c.returnFar), Search);
}

// Each instance is suffixed with its case name, so a failure names the vehicle. For the buggy,
// offset (1, 1), about 1.41 cells away, makes it flee, while (2, 0), 2 cells away, does not.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, FleeThresholdTest,
    ::testing::Values(FleeCase{"tank", aitest::kTank, 40, {1, 0}, {1, 1}, 640, {3, 3}, {4, 2}},
                      FleeCase{"buggy", aitest::kBuggy, 140, {1, 1}, {2, 0}, 740, {5, 2}, {4, 4}},
                      // Flees for fuel only below 0, for distance only in its own cell.
                      FleeCase{"gremlin", aitest::kGremlin, 0, {0, 0}, {1, 0}, 600, {3, 2}, {4, 0}},
                      FleeCase{"lancer", aitest::kLancer, 80, {1, 0}, {1, 1}, 680, {4, 2}, {3, 4}},
                      // An unknown NAME drives with the default factor 0.5.
                      FleeCase{"unknown", "Hover Crate", 100, {1, 1}, {2, 0}, 700, {3, 3}, {5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no Place calls, the fixture's own positions are used. Fuel 10 is below every firstFuelKept
// in the table except the gremlin's 0, so the buggy flees on its first Perceive, with the view
// cone fully open and fleeSetUp still false.
TEST_F(AiFixture, EnteringFleeWarmsTheOtherSectorsAndIgnoresTheViewConeLonger) {
    auto ai = Make(aitest::kBuggy);
    ai->fuelSeen = 10;
    ai->Perceive();
    EXPECT_EQ(ai->state, Flee);
    EXPECT_EQ(ai->insight, 360);
    EXPECT_FALSE(ai->fleeSetUp);
    EXPECT_EQ(ai->SectorHeat[0][0], 1.0f);  // player one is in sector (3, 2)
    // Sector (0, 0) warms to 1 while player one's sector stays at 0, so the driver is drawn away
    // from it.
    EXPECT_EQ(ai->SectorHeat[3][2], 0.0f);
}

// --- Line of sight --------------------------------------------------------------------------

struct SightCase {
    const char* name;
    // World coordinates at 4 units a cell: (20, 40) is cell (5, 10) and (60, 40) is cell (15, 10).
    float ownX, ownZ, forwardX, forwardZ;
    float playerX, playerZ;
    // Cells given as (x, z) and blocked before the check.
    std::vector<std::pair<int, int>> blocked;
    // Written to the driver's insight; the behind cases show that 0 limits sight to the view cone,
    // while 1 lets player one be seen behind.
    int insight;
    bool seen;
};
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class SightTest : public AiFixture, public ::testing::WithParamInterface<SightCase> {};

// Heading is derived from the same forward vector as the placement, so the view-cone test agrees
// with the direction the vehicle faces.
TEST_P(SightTest, WalksTheGrid) {
    const SightCase& c = GetParam();
    auto ai = Make(aitest::kTank);
    Place(self, c.ownX, c.ownZ, c.forwardX, c.forwardZ);
    Place(player, c.playerX, c.playerZ, 1.0f, 0.0f);
    for (const auto& [x, z] : c.blocked) Block(x, z);
    ai->insight = c.insight;
    ai->heading = AIController::DirectionAngle(c.forwardX, c.forwardZ);
    EXPECT_EQ(ai->HasLineOfSight(), c.seen);
}

// From cell (5, 10) to (15, 10), cell (10, 10) lies on the line and (10, 11) beside it; on the
// diagonal from (5, 5) to (15, 15), (9, 9) lies on the line. In blocked_own_cell_shared, (21, 41)
// is also cell (5, 10), so sight holds though that cell is blocked.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(
        SightCase{"open_floor", 20, 40, 1, 0, 60, 40, {}, 0, true},
        SightCase{"through_blocked_cell", 20, 40, 1, 0, 60, 40, {{10, 10}}, 0, false},
        SightCase{"beside_the_line", 20, 40, 1, 0, 60, 40, {{10, 11}}, 0, true},
        SightCase{"diagonal_blocked", 20, 20, 1, 1, 60, 60, {{9, 9}}, 0, false},
        SightCase{"shallow_slope_blocked", 20, 40, 1, 0, 60, 52, {{10, 12}}, 0, false},
        SightCase{"from_blocked_own_cell", 20, 40, 1, 0, 60, 40, {{5, 10}}, 0, false},
        SightCase{"blocked_own_cell_shared", 20, 40, 1, 0, 21, 41, {{5, 10}}, 0, true},
        // Player one's rounded cell is one past the grid, never tested itself.
        SightCase{"to_the_far_wall", 20, 40, 1, 0, 79, 40, {}, 0, true},
        SightCase{"behind_without_insight", 20, 40, -1, 0, 60, 40, {}, 0, false},
        SightCase{"behind_with_insight", 20, 40, -1, 0, 60, 40, {}, 1, true},
        // A vehicle pushed off the grid sees nothing: its cell has no floor to see from.
        SightCase{"own_cell_outside_grid", -9, 40, 1, 0, 60, 40, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the second argument is compared with the hit points last seen. After a first call at 100,
// the 90 must pass without reaction, while the 95 that follows opens the cone to 240 and presses
// the lancer's secondary.
TEST_F(AiFixture, AHitWhileDamagedOpensTheViewConeAndTheLancerFiresBack) {
    auto ai = Make(aitest::kLancer, 0.5f);
    ai->SetStatus(1000, 100);
    ai->SetStatus(1000, 90);  // seen 100: no reaction
    EXPECT_EQ(ai->insight, 0);
    EXPECT_FALSE(ai->GetKey(ControlKeys::SecondaryFire));
    ai->SetStatus(1000, 95);  // any change counts, a gain too
    EXPECT_EQ(ai->insight, 240);
    EXPECT_TRUE(ai->GetKey(ControlKeys::SecondaryFire));

    // hitPointsSeen is set directly, so the first call already counts as a change; at difficulty
    // 0.25 the cone still opens, but the lancer holds its fire.
    auto easy = Make(aitest::kLancer, 0.25f);
    easy->hitPointsSeen = 50;
    easy->SetStatus(1000, 40);
    EXPECT_EQ(easy->insight, 240);
    EXPECT_FALSE(easy->GetKey(ControlKeys::SecondaryFire));
}

// --- Sector heat and destinations -----------------------------------------------------------

TEST_F(AiFixture, FreshDriverKeepsItsSectorUntilItIsWarm) {
    auto ai = Make(aitest::kTank);
    // Each choice that keeps the sector adds 0.99 to its heat, starting from 0; the fifth value,
    // written 4 - 0.04, is 3.96.
    const float heatBefore[] = {0.0f, 0.99f, 1.98f, 2.97f, 4.0f - 0.04f, 4.95f, 5.94f};
    for (int choice = 0; choice < 7; ++choice) {
        EXPECT_NEAR(ai->SectorHeat[0][0], heatBefore[choice], 1e-4) << choice;
        Script({3, 4, 4});  // r = 5: leaves only once the heat exceeds 5
        ai->ChooseDestination();
        // The seventh choice, at heat 5.94, is the first above 5 and moves on, so only the six
        // stays check the goal in sector (0, 0).
        if (choice < 6) {
            EXPECT_EQ(ai->destSectorX, 0);
            EXPECT_EQ(ai->destSectorZ, 0);
            EXPECT_EQ(ai->goalCellX, 4);
            EXPECT_EQ(ai->goalCellZ, 4);
        }
        EXPECT_TRUE(ai->hasDestination);
    }
    // All others at 0 tie; (1, 0) and (0, 1) are nearest, and the lower z wins.
    EXPECT_EQ(ai->destSectorX, 1);
    EXPECT_EQ(ai->destSectorZ, 0);
    // The same drawn 4 that gave cell 4 in sector (0, 0) gives 5 + 4 = 9 in sector (1, 0).
    EXPECT_EQ(ai->goalCellX, 9);
    EXPECT_TRUE(draws.empty());
    // Seven choices of three draws each make 21, with the script used up.
    EXPECT_EQ(drawsTaken, 21);
}

TEST_F(AiFixture, CoolestSectorTiesGoToTheNearerThenLowerZThenLowerX) {
    auto ai = Make(aitest::kTank);
    for (auto& row : ai->SectorHeat) {
        for (float& heat : row) heat = 5.0f;
    }
    // The current destination (1, 1) is the hottest sector. Of the three coolest at 1, (2, 1) and
    // (1, 2) are one sector away and (3, 3) is two, and (2, 1) wins on its lower z.
    ai->destSectorX = 1;
    ai->destSectorZ = 1;
    ai->SectorHeat[1][1] = 9.0f;
    ai->SectorHeat[3][3] = 1.0f;
    ai->SectorHeat[2][1] = 1.0f;
    ai->SectorHeat[1][2] = 1.0f;
    // Enough draws for a single choice.
    Script({0, 0, 0});
    ai->ChooseDestination();
    EXPECT_EQ(ai->destSectorX, 2);
    EXPECT_EQ(ai->destSectorZ, 1);
    // The chosen sector warms on being chosen: 1 + 0.99.
    EXPECT_NEAR(ai->SectorHeat[2][1], 1.99f, 1e-6);
}

TEST_F(AiFixture, LosingSightWarmsEveryOtherSectorAndCoolsPlayerOnes) {
    auto ai = Make(aitest::kTank);
    Place(player, 28.0f, 48.0f, 1.0f, 0.0f);  // cell (7, 12): sector (1, 2)
    ai->SectorHeat[1][2] = 0.5f;
    ai->SectorHeat[3][3] = 5.0f;
    ai->SectorHeat[2][2] = -1.0f;
    ai->SectorHeat[0][1] = 4.5f;
    // Player one's sector cools by 1, to -0.5; the sectors at -1, 0 and 4.5 each gain 1, while the
    // one at 5 ends at 4. The view cone opens to 120.
    ai->OnLostVisibility();
    EXPECT_FLOAT_EQ(ai->SectorHeat[1][2], -0.5f);
    EXPECT_FLOAT_EQ(ai->SectorHeat[3][3], 4.0f);
    EXPECT_FLOAT_EQ(ai->SectorHeat[2][2], 0.0f);
    EXPECT_FLOAT_EQ(ai->SectorHeat[0][1], 5.5f);
    EXPECT_FLOAT_EQ(ai->SectorHeat[0][0], 1.0f);
    EXPECT_EQ(ai->insight, 120);
    ai->OnLostVisibility();
    EXPECT_FLOAT_EQ(ai->SectorHeat[1][2], -0.5f);  // at 0 or less it stays
    // Regaining sight sets player one's sector to exactly 0, from below 0 as well.
    ai->OnGainedVisibility();
    EXPECT_EQ(ai->SectorHeat[1][2], 0.0f);
}

TEST_F(AiFixture, PlayerSectorAtTheFarEdgeOfAnOddGridIsTheLastOne) {
    room->gridSizeX = 22;
    room->gridSizeZ = 22;
    auto ai = Make(aitest::kTank);
    Place(player, 86.0f, 87.0f, 1.0f, 0.0f);  // cell 21: 21 / 5 would be sector 4
    int sx = -1, sz = -1;
    // With 22 cells, cell 21 divided by 5 gives 4, past the last sector; the index is held at 3,
    // so that sector is still the one zeroed when sight returns.
    ai->PlayerSector(sx, sz);
    EXPECT_EQ(sx, 3);
    EXPECT_EQ(sz, 3);
    ai->SectorHeat[3][3] = 2.0f;
    ai->OnGainedVisibility();
    EXPECT_EQ(ai->SectorHeat[3][3], 0.0f);
}

struct FleeStepCase {
    const char* name;
    int goalX, goalZ;
    int destX, destZ;
};
void PrintTo(const FleeStepCase& c, std::ostream* os) {
    *os << c.name;
}

class FleeStepTest : public AiFixture, public ::testing::WithParamInterface<FleeStepCase> {};

// Player one at (6, 6) is in cell (1, 1), sector (0, 0). The starting sector is the goal cell
// divided by 5.
TEST_P(FleeStepTest, OneSectorTowardTheFarthest) {
    const FleeStepCase& c = GetParam();
    auto ai = Make(aitest::kTank);
    Place(player, 6.0f, 6.0f, 1.0f, 0.0f);  // sector (0, 0): the farthest is (3, 3)
    ai->state = Flee;
    ai->goalCellX = c.goalX;
    ai->goalCellZ = c.goalZ;
    ai->ChooseDestination();
    EXPECT_EQ(ai->destSectorX, c.destX);
    EXPECT_EQ(ai->destSectorZ, c.destZ);
    // Sectors are 5 cells wide, so the new goal cell must lie inside the new destination sector.
    EXPECT_EQ(ai->goalCellX / 5, c.destX);
    EXPECT_EQ(ai->goalCellZ / 5, c.destZ);
}

// From (7, 7), sector (1, 1), the distances to (3, 3) tie at 2 and z moves. From (2, 12), sector
// (0, 2), x is 3 off against z's 1, so x moves. With no goal yet, -1 / 5 truncates to 0.
INSTANTIATE_TEST_SUITE_P(Cases, FleeStepTest,
                         ::testing::Values(FleeStepCase{"from_the_farthest", 17, 17, 3, 2},
                                           FleeStepCase{"tie_moves_along_z", 7, 7, 1, 2},
                                           FleeStepCase{"larger_x_difference", 2, 12, 1, 2},
                                           // No goal yet (-1): its sector counts as 0.
                                           FleeStepCase{"no_goal_yet", -1, -1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiFixture, GoalCellsAreNeverBlocked) {
    auto ai = Make(aitest::kTank);
    Block(0, 0);
    Block(1, 1);
    Script({0, 0, 0, 1, 1, 2, 3});  // r, then (0, 0) and (1, 1) blocked, then (2, 3)
    ai->ChooseDestination();
    EXPECT_EQ(ai->goalCellX, 2);
    EXPECT_EQ(ai->goalCellZ, 3);
    // The two blocked cells were drawn and thrown back, and (2, 3), the third cell drawn, leaves
    // no draws over.
    EXPECT_TRUE(draws.empty());
}

TEST_F(AiFixture, AFullyBlockedSectorFallsBackToTheNearestFreeCell) {
    auto ai = Make(aitest::kTank);
    for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 5; ++z) Block(x, z);
    }
    // All 25 cells of sector (0, 0) are blocked, so no cell draws are taken; the goal falls back
    // to (2, 5), just past the sector's z edge at its middle column.
    ai->ChooseDestination();
    EXPECT_EQ(drawsTaken, 1);  // only the stay-or-leave draw
    EXPECT_FALSE(room->blocked[ai->goalCellX][ai->goalCellZ]);
    EXPECT_EQ(ai->goalCellX, 2);
    EXPECT_EQ(ai->goalCellZ, 5);
    EXPECT_TRUE(ai->hasDestination);
}

// --- Path search ------------------------------------------------------------------------------

std::string Cells(const PathList& list) {
    std::string s;
    for (const PathNode& n : list) {
        // Appended piece by piece: GCC 12 at -O3 reports a false overlap for "(" + string.
        s += '(';
        s += std::to_string(n.x);
        s += ',';
        s += std::to_string(n.z);
        s += ')';
    }
    return s;
}

TEST_F(AiFixture, StraightPathIsFoundOnTheFourthStep) {
    auto ai = Make(aitest::kTank);
    ai->startCellX = 0;
    ai->startCellZ = 0;
    ai->SetGoal(3, 0);
    ai->hasDestination = true;
    PathList path;
    // Each PathStep expands one node: (0, 0), (1, 0) and (2, 0) are closed in turn, and the path
    // is written only when the goal is taken on the fourth step.
    for (int step = 1; step <= 3; ++step) {
        ai->PathStep(path);
        EXPECT_TRUE(path.Empty()) << step;
        EXPECT_EQ(ai->searchList.Last()->x, step - 1);
    }
    ai->PathStep(path);
    EXPECT_EQ(Cells(path), "(0,0)(1,0)(2,0)(3,0)");
    // A finished search empties the search list and clears hasDestination, so the next choice
    // starts a new search.
    EXPECT_TRUE(ai->searchList.Empty());
    EXPECT_FALSE(ai->hasDestination);
}

TEST_F(AiFixture, StartOnTheGoalGivesOneWaypoint) {
    auto ai = Make(aitest::kTank);
    ai->startCellX = 4;
    ai->startCellZ = 4;
    ai->SetGoal(4, 4);
    PathList path;
    // A start already on the goal finishes in one step, with a single waypoint.
    ai->PathStep(path);
    EXPECT_EQ(Cells(path), "(4,4)");
}

TEST_F(AiFixture, PathGoesAroundAWall) {
    auto ai = Make(aitest::kTank);
    // A wall along x = 3, from z 0 to 5, forces the path up past z = 5.
    for (int z = 0; z < 6; ++z) Block(3, z);
    ai->startCellX = 0;
    ai->startCellZ = 0;
    ai->SetGoal(6, 0);
    PathList path;
    int steps = 0;
    // The 400-step cap only keeps the test from looping if no path ever comes.
    while (path.Empty() && steps < 400) {
        ai->PathStep(path);
        ++steps;
    }
    ASSERT_FALSE(path.Empty());
    const PathNode* previous = nullptr;
    // Every waypoint must be free, and each step may move at most one cell on each axis, diagonals
    // included.
    for (const PathNode& n : path) {
        EXPECT_FALSE(room->blocked[n.x][n.z]) << n.x << "," << n.z;
        if (previous != nullptr) {
            EXPECT_LE(std::abs(n.x - previous->x), 1);
            EXPECT_LE(std::abs(n.z - previous->z), 1);
        }
        previous = &n;
    }
    EXPECT_EQ(path.Last()->x, 6);
    EXPECT_EQ(path.Last()->z, 0);
}

// The step costs (a side step 1, a diagonal 1.4) choose between the ways round a wall. The
// rooms are drawn with the highest z at the top: S the start, G the goal, # a blocked cell.
struct RouteCase {
    const char* name;
    std::vector<std::string> room;
    const char* route;
};
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class RouteCostTest : public AiFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteCostTest, TheCheaperWayIsTaken) {
    const RouteCase& c = GetParam();
    auto ai = Make(aitest::kTank);
    // Row 0 of the drawing is the highest z: in the 9-row room, the S in row 6, column 8 is cell
    // (8, 2), where the expected route starts.
    const int depth = static_cast<int>(c.room.size());
    room->gridSizeZ = depth;
    room->gridSizeX = static_cast<int>(c.room[0].size());
    for (int row = 0; row < depth; ++row) {
        const int z = depth - 1 - row;
        for (int x = 0; x < room->gridSizeX; ++x) {
            const char cell = c.room[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            if (cell == '#') Block(x, z);
            if (cell == 'S') {
                ai->startCellX = x;
                ai->startCellZ = z;
            }
            if (cell == 'G') ai->SetGoal(x, z);
        }
    }
    ai->hasDestination = true;
    PathList path;
    // Stepped until hasDestination clears; the 500 steps are only a cap.
    for (int steps = 0; ai->hasDestination && steps < 500; ++steps) ai->PathStep(path);
    EXPECT_EQ(Cells(path), c.route);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RouteCostTest,
    ::testing::Values(
        // Over the wall: a side step, a diagonal and five side steps, 7.4. Under it: four
        // diagonals and two side steps, 7.6 (at 1.3 a diagonal, 7.2 against 7.3).
        RouteCase{"OverAShortWallWithOneDiagonal",
                  {"........#",  //
                   "......#..",  //
                   ".........",  //
                   ".........",  //
                   "#.G......",  //
                   ".......#.",  //
                   ".......#S",  //
                   ".........",  //
                   "........."},
                  "(8,2)(8,3)(7,4)(6,4)(5,4)(4,4)(3,4)(2,4)"},
        // Under the wall: six diagonals, 8.4. Over it: two side steps, a diagonal, four side
        // steps and a diagonal, 8.8 (at 1.5 a diagonal, both 9).
        RouteCase{"UnderAWallOnlyDiagonally",
                  {"#...#.G",  //
                   ".......",  //
                   ".#.....",  //
                   ".##.#..",  //
                   "S#.....",  //
                   ".......",  //
                   ".....#."},
                  "(0,2)(1,1)(2,2)(3,3)(4,4)(5,5)(6,6)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NudgeCase {
    const char* name;
    std::vector<std::pair<int, int>> blocked;
    int startX, startZ;
    int seedX, seedZ;
};
void PrintTo(const NudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class StartNudgeTest : public AiFixture, public ::testing::WithParamInterface<NudgeCase> {};

// A blocked start is moved before seeding: to +x first, then -x, then +z, with cells outside the
// grid counting as blocked. A start outside the grid is first clamped into it.
TEST_P(StartNudgeTest, FirstFreeNeighbourOutsideTheGridCountsBlocked) {
    const NudgeCase& c = GetParam();
    auto ai = Make(aitest::kTank);
    for (const auto& [x, z] : c.blocked) Block(x, z);
    ai->startCellX = c.startX;
    ai->startCellZ = c.startZ;
    ai->SetGoal(15, 15);
    PathList path;
    ai->PathStep(path);
    EXPECT_EQ(ai->startCellX, c.seedX);
    EXPECT_EQ(ai->startCellZ, c.seedZ);
    EXPECT_EQ(ai->searchList.Last()->x, c.seedX);  // the seed, expanded and closed
    EXPECT_EQ(ai->searchList.Last()->z, c.seedZ);
}

// clamped_into_the_grid moves (-3, 40) to (0, 19), the last row. In nowhere_to_go, all four side
// neighbours are blocked, so (5, 5) is seeded as it stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartNudgeTest,
    ::testing::Values(NudgeCase{"plus_x", {{5, 5}}, 5, 5, 6, 5},
                      NudgeCase{"minus_x", {{5, 5}, {6, 5}}, 5, 5, 4, 5},
                      NudgeCase{"corner_edge_is_blocked", {{0, 0}, {1, 0}}, 0, 0, 0, 1},
                      NudgeCase{"clamped_into_the_grid", {}, -3, 40, 0, 19},
                      NudgeCase{
                          "nowhere_to_go", {{5, 5}, {6, 5}, {4, 5}, {5, 6}, {5, 4}}, 5, 5, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiFixture, SameFNeighboursAreTakenLastInFirstBehindTheHead) {
    auto ai = Make(aitest::kTank);
    ai->startCellX = 5;
    ai->startCellZ = 5;
    ai->SetGoal(5, 15);
    PathList path;
    ai->PathStep(path);  // expands (5, 5)
    // (5, 6) is the one neighbour straight at the goal; the others follow by f.
    EXPECT_EQ(ai->searchList.Head()->x, 5);
    EXPECT_EQ(ai->searchList.Head()->z, 6);
    // Nine entries: the closed seed and its eight neighbours.
    EXPECT_EQ(ai->searchList.Size(), 9);
}

TEST_F(AiFixture, AnOpenNeighbourIsReplacedOnlyByAStrictlyBetterOne) {
    auto ai = Make(aitest::kTank);
    PathList& list = ai->searchList;
    // A default-built node is cell (0, 0), closed as the node just expanded.
    PathNode* parent = list.InsertSorted(PathNode());  // the node just expanded
    list.Close(parent);
    // The fourth argument is the parent's g, and a side step costs 1, so g = 4 + 1 = 5; the goal
    // (9, 0) gives h = 9 - 1 = 8.
    ai->ExpandNeighbour(list, 1, 0, 4.0f, 9, 0);  // g 5, h 8
    ASSERT_NE(ai->FindOpen(list, 1, 0), nullptr);
    ai->ExpandNeighbour(list, 1, 0, 4.0f, 9, 0);  // equal: kept
    ai->ExpandNeighbour(list, 1, 0, 6.0f, 9, 0);  // worse: kept
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(ai->FindOpen(list, 1, 0)->g, 5.0f);
    ai->ExpandNeighbour(list, 1, 0, 1.0f, 9, 0);  // better: replaces
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(ai->FindOpen(list, 1, 0)->g, 2.0f);
    EXPECT_EQ(ai->FindOpen(list, 1, 0)->parent, parent);
    ai->ExpandNeighbour(list, 0, 0, 0.0f, 9, 0);  // the closed cell is never offered again
    EXPECT_EQ(list.Size(), 2);
    // A blocked cell is never added, even at g 0.
    Block(0, 1);
    ai->ExpandNeighbour(list, 0, 1, 0.0f, 9, 0);
    EXPECT_EQ(list.Size(), 2);
}

TEST_F(AiFixture, AnUnreachableGoalEndsTheSearch) {
    auto ai = Make(aitest::kTank);
    // Eight blocked cells ring (10, 10), so the goal cell itself is free, but no neighbour leads
    // into it.
    for (int x = 9; x <= 11; ++x) {
        for (int z = 9; z <= 11; ++z) {
            if (x != 10 || z != 10) Block(x, z);
        }
    }
    ai->startCellX = 0;
    ai->startCellZ = 0;
    ai->SetGoal(10, 10);
    ai->hasDestination = true;
    PathList path;
    int steps = 0;
    // The 1000-step cap only guards the loop.
    while (ai->hasDestination && steps < 1000) {
        ai->PathStep(path);
        ++steps;
    }
    EXPECT_FALSE(ai->hasDestination);
    EXPECT_TRUE(ai->searchList.Empty());
    EXPECT_TRUE(path.Empty());
    EXPECT_EQ(steps, kGrid * kGrid - 9 + 1);  // every free cell outside the ring, then the end
}

TEST_F(AiFixture, AfterACutOffSearchTheNextStartsWhereTheFollowedPathEnds) {
    auto ai = Make(aitest::kTank);
    // A room of 8 x 8 cells with a closed ring around (5, 5).
    room->gridSizeX = room->gridSizeZ = 8;
    for (int x = 4; x <= 6; ++x)
        for (int z = 4; z <= 6; ++z)
            if (x != 5 || z != 5) Block(x, z);
    Place(self, 2.0f, 2.0f, 1.0f, 0.0f);  // cell (0, 0)
    // currentPath stands for the path being followed, ending at (2, 2).
    for (const auto& [x, z] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        PathNode waypoint;
        waypoint.x = x;
        waypoint.z = z;
        ai->currentPath.PushBack(waypoint);
    }
    ai->startCellX = 2;
    ai->startCellZ = 2;
    ai->SetGoal(5, 5);
    ai->hasDestination = true;
    // The ring makes (5, 5) unreachable, so the search ends with hasDestination false and nextPath
    // empty.
    for (int steps = 0; ai->hasDestination && steps < 100; ++steps) ai->PathStep(ai->nextPath);
    ASSERT_FALSE(ai->hasDestination);
    ASSERT_TRUE(ai->nextPath.Empty());
    // The next choice starts from the end of the followed path, not from the vehicle's own cell
    // (0, 0).
    ai->ChooseDestination();
    EXPECT_EQ(ai->startCellX, 2);
    EXPECT_EQ(ai->startCellZ, 2);
    // Without a path to follow, the vehicle's own cell.
    ai->currentPath.Clear();
    ai->ChooseDestination();
    EXPECT_EQ(ai->startCellX, 0);
    EXPECT_EQ(ai->startCellZ, 0);
}

TEST_F(AiFixture, ANewGoalStartsTheSearchAfresh) {
    auto ai = Make(aitest::kTank);
    ai->startCellX = 0;
    ai->startCellZ = 0;
    ai->SetGoal(15, 15);
    PathList path;
    for (int i = 0; i < 5; ++i) ai->PathStep(path);
    ASSERT_FALSE(ai->searchList.Empty());
    ai->startCellX = 10;
    ai->startCellZ = 0;
    // Setting a new goal drops the partial search toward (15, 15), so four steps from (10, 0) give
    // the straight path.
    ai->SetGoal(13, 0);
    EXPECT_TRUE(ai->searchList.Empty());
    for (int i = 0; i < 4; ++i) ai->PathStep(path);
    EXPECT_EQ(Cells(path), "(10,0)(11,0)(12,0)(13,0)");
}

TEST_F(AiFixture, FleeingDriverReplansFromWhereItIs) {
    auto ai = Make(aitest::kBuggy);
    Place(self, 2.0f, 2.0f, 1.0f, 0.0f);      // cell (0, 0)
    Place(player, 70.0f, 70.0f, 1.0f, 0.0f);  // sector (3, 3)
    // A search toward (19, 19) is left half done, so the check below can show it was replaced.
    ai->startCellX = 10;
    ai->startCellZ = 10;
    ai->SetGoal(19, 19);
    ai->hasDestination = true;
    PathList unused;
    for (int i = 0; i < 5; ++i) ai->PathStep(unused);
    // Fuel 10 is below the buggy's 140, so this Update enters Flee.
    ai->fuelSeen = 10;
    ai->Update();
    EXPECT_EQ(ai->state, Flee);
    // One sector from the last goal's (3, 3) toward (0, 0), along z on the tie.
    EXPECT_EQ(ai->destSectorX, 3);
    EXPECT_EQ(ai->destSectorZ, 2);
    EXPECT_EQ(ai->goalCellX, 15);
    EXPECT_EQ(ai->goalCellZ, 10);
    // The old search toward (19, 19) is gone: the new one was seeded at the own cell.
    ASSERT_EQ(ai->searchList.Last()->parent, nullptr);
    EXPECT_EQ(ai->searchList.Last()->x, 0);
    EXPECT_EQ(ai->searchList.Last()->z, 0);
}

// --- Waypoints and steering -------------------------------------------------------------------

TEST_F(AiFixture, WaypointReachedWithinNineteenUnitsNotTwenty) {
    auto ai = Make(aitest::kTank);
    PathNode node;
    node.x = 10;
    node.z = 10;
    // Both placements are offsets from (40, 40): (+19, -19), about 26.9 units off in a straight
    // line, counts as reached, while (+20, 0) does not.
    Place(self, 40.0f + 19.0f, 40.0f - 19.0f, 1.0f, 0.0f);
    EXPECT_TRUE(ai->FollowWaypoint(&node));
    Place(self, 40.0f + 20.0f, 40.0f, 1.0f, 0.0f);
    EXPECT_FALSE(ai->FollowWaypoint(&node));
}

struct SteerCase {
    const char* name;
    AIState state;
    int headingOffset;  // heading minus the angle to the target
    bool right, left, thrust, brake;
};
void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class SteerTest : public AiFixture, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, TurnThrustAndBrake) {
    const SteerCase& c = GetParam();
    auto ai = Make(aitest::kTank, 0.5f, 0.0f);  // no wide or narrow cone: no damping
    ai->state = c.state;
    // heading = 180 + offset, wrapped into 0..359: an offset of -10 gives 170, and 180 gives 0.
    ai->heading = (180 + c.headingOffset + 360) % 360;
    fallbackDraw = 500;  // no wobble
    ai->SteerTo(60.0f, 40.0f, 20.0f, 40.0f);
    // For these points the target angle is 180, so headingOffset is how far the heading leads it.
    EXPECT_EQ(ai->targetAngle, 180);
    EXPECT_EQ(ai->GetKey(ControlKeys::TurnRight), c.right);
    EXPECT_EQ(ai->GetKey(ControlKeys::TurnLeft), c.left);
    EXPECT_EQ(ai->GetKey(ControlKeys::Thrust), c.thrust);
    EXPECT_EQ(ai->GetKey(ControlKeys::Brake), c.brake);
}

// A heading above the target turns left, and one below turns right. At 90 off, Search lets go of
// thrust, Engage also brakes, and Flee keeps thrusting.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteerTest,
    ::testing::Values(SteerCase{"on_target", Search, 0, false, false, true, false},
                      // Facing exactly away, it turns (left) rather than freeze.
                      SteerCase{"opposite", Search, 180, false, true, false, false},
                      SteerCase{"ten_above", Search, 10, false, true, true, false},
                      SteerCase{"ten_below", Search, -10, true, false, true, false},
                      SteerCase{"search_coasts", Search, 90, false, true, false, false},
                      SteerCase{"engage_brakes", Engage, 90, false, true, false, true},
                      SteerCase{"flee_thrusts", Flee, -90, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiFixture, ACounterSteerEndsOnceTheVehicleSteersAwayFromTheWantedSide) {
    auto ai = Make(aitest::kGremlin, 0.5f, 0.28f);  // wide cone 70, narrow 14
    ai->heading = 170;                              // the target (180) lies to the right
    ai->counterSteer = true;                        // left over from the frame before
    self.steer = 0.1f;                              // still turning left, away from it
    fallbackDraw = 500;
    ai->SteerTo(60.0f, 40.0f, 20.0f, 40.0f);
    // Turning away from the wanted side ends the counter-steer, and the turn goes right, toward
    // 180.
    EXPECT_FALSE(ai->counterSteer);
    EXPECT_TRUE(ai->GetKey(ControlKeys::TurnRight));
    EXPECT_FALSE(ai->GetKey(ControlKeys::TurnLeft));
}

TEST_F(AiFixture, PrimaryFiresOnlyStrictlyInsideTheRange) {
    auto ai = Make(aitest::kTank, 0.5f, 0.5f, 40);  // reach 40 + 5
    ai->state = Engage;
    ai->chasing = true;
    ai->heading = 180;
    fallbackDraw = 500;
    // At 45 units, exactly the reach, nothing fires; at 44.9, both the key and firing are set.
    Place(player, 20.0f + 45.0f, 40.0f, 1.0f, 0.0f);
    ai->SteerTo(65.0f, 40.0f, 20.0f, 40.0f);
    EXPECT_FALSE(ai->GetKey(ControlKeys::PrimaryFire));
    EXPECT_FALSE(ai->firing);
    Place(player, 20.0f + 44.9f, 40.0f, 1.0f, 0.0f);
    ai->SteerTo(64.9f, 40.0f, 20.0f, 40.0f);
    EXPECT_TRUE(ai->GetKey(ControlKeys::PrimaryFire));
    EXPECT_TRUE(ai->firing);
}

TEST_F(AiFixture, BackOffFlipsOnlyOnTheHarderSettings) {
    // At 0.25 the driver keeps thrusting; at 0.5, the draw of 1 sets backOff, and the driver
    // brakes instead.
    for (float difficulty : {0.25f, 0.5f}) {
        auto ai = Make(aitest::kLancer, difficulty, 0.5f, 100);
        ai->state = Engage;
        ai->chasing = true;
        ai->heading = 180;
        Script({500, 1});  // no wobble, then the 1 in 100
        ai->SteerTo(60.0f, 40.0f, 20.0f, 40.0f);
        EXPECT_TRUE(ai->firing);
        EXPECT_EQ(ai->backOff, difficulty >= 0.5f) << difficulty;
        EXPECT_EQ(ai->GetKey(ControlKeys::Thrust), difficulty < 0.5f);
        EXPECT_EQ(ai->GetKey(ControlKeys::Brake), difficulty >= 0.5f);
        // Clears any unused draws, so the next driver starts from an empty script.
        draws.clear();
    }
}

// --- Secondary fire ---------------------------------------------------------------------------

struct SecondaryCase {
    const char* name;
    const char* vehicle;
    float difficulty;
    AIState state;
    int fuel;
    float playerDx, playerDz;  // player one's offset from the driver
    bool aimed;                // heading in the aim cone around the target angle
    bool secondaryBefore;
    std::vector<int> script;
    bool secondaryAfter;
    int drawsUsed;
};
void PrintTo(const SecondaryCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondaryTest : public AiFixture, public ::testing::WithParamInterface<SecondaryCase> {};

// Primary fire is held before each call, so its state afterwards shows whether the rule released
// it; only the tank, on pressing its secondary, lets primary go.
TEST_P(SecondaryTest, RuleOfEachVehicle) {
    const SecondaryCase& c = GetParam();
    auto ai = Make(c.vehicle, c.difficulty);
    Place(player, 20.0f + c.playerDx, 40.0f + c.playerDz, 1.0f, 0.0f);
    ai->state = c.state;
    ai->fuelSeen = c.fuel;
    ai->heading = 180;
    // 0 is opposite the 180 heading, outside any aim cone.
    ai->targetAngle = c.aimed ? 180 : 0;
    ai->SetKey(ControlKeys::PrimaryFire, true);
    ai->SetKey(ControlKeys::SecondaryFire, c.secondaryBefore);
    // The script holds exactly the draws allowed, and drawsUsed counts how many the rule took.
    draws.assign(c.script.begin(), c.script.end());
    ai->ApplySecondaryRule();
    EXPECT_EQ(ai->GetKey(ControlKeys::SecondaryFire), c.secondaryAfter);
    EXPECT_EQ(drawsTaken, c.drawsUsed);
    const bool tankTookOver = std::string(c.vehicle) == aitest::kTank && c.secondaryAfter;
    EXPECT_EQ(ai->GetKey(ControlKeys::PrimaryFire), !tankTookOver);
}

// The lancer fires on a second draw of 66 but not 65, and a first draw of 0 stops it after that
// one draw. The tank fires below 400 fuel within 30 units at 0.5, but not on the frame after a
// press or at 0.25. The buggy drops only while fleeing and on a draw of 1, releases a held key in
// Flee, and keeps it outside Flee.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, SecondaryTest,
    ::testing::Values(
        // d2 = 626: inside 625 + 4 x 0.5 but not 625 + 2 x 0.5.
        SecondaryCase{"gremlin_near",
                      aitest::kGremlin,
                      0.5f,
                      Search,
                      1000,
                      25,
                      1,
                      false,
                      false,
                      {1},
                      true,
                      1},
        SecondaryCase{"gremlin_short_draw",
                      aitest::kGremlin,
                      0.5f,
                      Search,
                      1000,
                      25,
                      1,
                      false,
                      true,
                      {0},
                      false,
                      1},
        SecondaryCase{"lancer_lucky",
                      aitest::kLancer,
                      0.5f,
                      Engage,
                      1000,
                      25,
                      1,
                      true,
                      false,
                      {1, 66},
                      true,
                      2},
        SecondaryCase{"lancer_unlucky",
                      aitest::kLancer,
                      0.5f,
                      Engage,
                      1000,
                      25,
                      1,
                      true,
                      true,
                      {1, 65},
                      false,
                      2},
        SecondaryCase{"lancer_too_far",
                      aitest::kLancer,
                      0.5f,
                      Engage,
                      1000,
                      25,
                      1,
                      true,
                      true,
                      {0},
                      false,
                      1},
        SecondaryCase{"lancer_not_aimed",
                      aitest::kLancer,
                      0.5f,
                      Engage,
                      1000,
                      10,
                      0,
                      false,
                      true,
                      {},
                      false,
                      0},
        SecondaryCase{
            "tank_low_fuel", aitest::kTank, 0.5f, Engage, 399, 29, 0, true, false, {}, true, 0},
        SecondaryCase{
            "tank_just_pressed", aitest::kTank, 0.5f, Engage, 399, 29, 0, true, true, {}, false, 0},
        SecondaryCase{
            "tank_fuel_left", aitest::kTank, 0.5f, Engage, 400, 29, 0, true, false, {}, false, 0},
        SecondaryCase{
            "tank_easy", aitest::kTank, 0.25f, Engage, 100, 10, 0, true, false, {}, false, 0},
        SecondaryCase{
            "tank_at_thirty", aitest::kTank, 0.5f, Engage, 100, 30, 0, true, false, {}, false, 0},
        SecondaryCase{"buggy_flees_and_drops",
                      aitest::kBuggy,
                      0.5f,
                      Flee,
                      1000,
                      60,
                      0,
                      false,
                      false,
                      {1},
                      true,
                      1},
        SecondaryCase{
            "buggy_releases", aitest::kBuggy, 0.5f, Flee, 1000, 60, 0, false, true, {}, false, 0},
        SecondaryCase{
            "buggy_no_luck", aitest::kBuggy, 0.5f, Flee, 1000, 60, 0, false, false, {2}, false, 1},
        SecondaryCase{"buggy_outside_flee_keeps",
                      aitest::kBuggy,
                      0.5f,
                      Search,
                      1000,
                      60,
                      0,
                      false,
                      true,
                      {},
                      true,
                      0},
        SecondaryCase{
            "unknown_untouched", "Hover Crate", 0.5f, Engage, 10, 5, 0, true, true, {}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiFixture, TankNeverPressesItsSecondaryTwoFramesRunning) {
    auto ai = Make(aitest::kTank, 0.75f, 0.12f, 85);
    Place(player, 40.0f, 40.0f, 1.0f, 0.0f);  // 20 units ahead, five cells
    self.SetFuel(300);
    bool before = false;
    int presses = 0;
    for (int frame = 0; frame < 200; ++frame) {
        ai->Update();
        // The same fuel and hit points every frame mean no hit is ever seen. Fuel 300 stays below
        // the tank's 400, so its secondary rule stays live.
        ai->SetStatus(300, 100);
        const bool now = ai->GetKey(ControlKeys::SecondaryFire);
        // No press may follow a press on the frame before, and every press must come with primary
        // released.
        EXPECT_FALSE(before && now) << frame;
        if (now) {
            ++presses;
            EXPECT_FALSE(ai->GetKey(ControlKeys::PrimaryFire)) << frame;
        }
        before = now;
    }
    EXPECT_EQ(ai->state, Engage);
    // More than 50 presses in 200 frames show the alternation is really exercised.
    EXPECT_GT(presses, 50);
}

TEST_F(AiFixture, UpdateWithoutPlayerOneReleasesEveryFlag) {
    auto ai = Make(aitest::kTank);
    for (int i = 0; i < AIController::kKeys; ++i) ai->SetKey(i, true);
    // Without player one's vehicle, Update must release all kKeys flags set above.
    room->playerOneVehicle = nullptr;
    ai->Update();
    for (int i = 0; i < AIController::kKeys; ++i) EXPECT_FALSE(ai->GetKey(i)) << i;
}

TEST_F(AiFixture, ManoeuvreTurnsOnTheSpotFor241Frames) {
    auto ai = Make(aitest::kTank);
    Place(player, 60.0f, 40.0f, 1.0f, 0.0f);
    Place(self, 20.0f, 40.0f, -1.0f, 0.0f);  // facing away: no sight
    ai->manoeuvreCounter = 301;
    Script({0});  // wait 300: the counter exceeds it
    ai->Update();
    EXPECT_NE(ai->manoeuvre, 0);
    // Turning right without thrust: a turn on the spot.
    EXPECT_TRUE(ai->GetKey(ControlKeys::TurnRight));
    EXPECT_FALSE(ai->GetKey(ControlKeys::Thrust));
    // 240 more Updates make 241 in all, after which the manoeuvre and its counter are both back at
    // 0.
    for (int i = 1; i < 241; ++i) ai->Update();
    EXPECT_EQ(ai->manoeuvre, 0);
    EXPECT_EQ(ai->manoeuvreCounter, 0);
    EXPECT_FALSE(ai->hasDestination);  // no planning while turning
}

}  // namespace
