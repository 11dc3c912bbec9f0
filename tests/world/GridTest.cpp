/*
 * Checks the World's spatial grid through its public fields and calls: how a coordinate maps to a
 * cell, how AddToGrid and RemoveFromGrid list and unlist an entity, what GetNearbyEntities and
 * GetNeighbourhood return, and how DestroyEntity and ClearLevel undo an entity's or a level's
 * links. Each test makes a World with GridWorld, which sets the grid size without building a
 * level, and adds entities with Place. Some tests fill World::cells by hand to reach states that
 * AddToGrid alone does not make. CellsListing from the shared fixtures reports the cells that list
 * an entity, and the answers are compared in full, order included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/world/WorldFixtures.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/Weapon.h"
#include "world/World.h"

namespace {

using worldtest::CellsListing;
using Cells = std::vector<std::pair<int, int>>;

// NaN and infinity serve as positions, to show that a coordinate with no finite value lands in no
// cell of any grid.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An entity of `w`'s update list standing at (x, 0, z).
GameEntity* Place(World& w, float x, float z, std::string name = "thing") {
    // The raw pointer is kept for the test while the unique_ptr hands the entity to Adopt, and
    // Adopt's result is what goes on the update list.
    auto* e = new GameEntity(std::move(name));
    // Moving the model sets the position that the grid calls later read as x and z.
    e->GetModel()->Translate(x, 0.0f, z);
    w.updateList.push_back(w.Adopt(std::unique_ptr<GameEntity>(e)));
    return e;
}

// Sizes are set directly, so grid calls see a room of sizeX by sizeZ cells; sizes of 0 by 0 stand
// for no level.
std::unique_ptr<World> GridWorld(int sizeX, int sizeZ) {
    auto w = std::make_unique<World>();
    w->gridSizeX = sizeX;
    w->gridSizeZ = sizeZ;
    return w;
}

struct CellCase {
    const char* name;
    float coordinate;
    int cell;  // kOutside: outside every grid
};
// The minimum int is no real cell, so it can mark the cases that only need to fall outside every
// grid.
constexpr int kOutside = std::numeric_limits<int>::min();

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class CellOfTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellOfTest, DividesByTheCellSizeTowardZero) {
    const CellCase& c = GetParam();
    const int cell = World::CellOf(c.coordinate);
    // Non-finite and huge inputs pass with any value below -1 or above kMaxGridSize; the values -1
    // through kMaxGridSize themselves fail.
    if (c.cell == kOutside)
        EXPECT_TRUE(cell < -1 || cell > kMaxGridSize) << cell;
    else
        EXPECT_EQ(cell, c.cell);
}

// The lambda turns each case's name into the test's suffix, and PrintTo above puts the same name
// in failure messages.
INSTANTIATE_TEST_SUITE_P(Coordinates, CellOfTest,
                         ::testing::Values(CellCase{"Zero", 0.0f, 0},
                                           CellCase{"JustBelowTheFirstEdge", 3.99f, 0},
                                           CellCase{"OnTheFirstEdge", 4.0f, 1},
                                           CellCase{"SmallNegativeFallsInColumnZero", -1.0f, 0},
                                           CellCase{"JustAboveMinusFour", -3.99f, 0},
                                           CellCase{"MinusFour", -4.0f, -1},
                                           CellCase{"LastCellOfTheGrid", 399.9f, 99},
                                           CellCase{"BeyondTheGrid", 400.0f, 100},
                                           CellCase{"NotANumber", kNaN, kOutside},
                                           CellCase{"PlusInfinity", kInf, kOutside},
                                           CellCase{"MinusInfinity", -kInf, kOutside},
                                           CellCase{"BeyondTheRangeOfInt", 1.0e30f, kOutside}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ListingCase {
    const char* name;
    float x, z;
    Cells listed;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class GridListingTest : public ::testing::TestWithParam<ListingCase> {};

// In a 10-by-10 grid, 40 units a side: x -1.0 and z 5.0 give cell (0, 1); x 40.5 gives column 10,
// one past the last, so nothing is listed; -4.5 gives column -1; NaN and infinity give no cell at
// all.
TEST_P(GridListingTest, AddListsInTheCellOfThePositionAndRemoveTakesItOut) {
    const ListingCase& c = GetParam();
    auto w = GridWorld(10, 10);
    GameEntity* e = Place(*w, c.x, c.z);
    w->AddToGrid(e);
    EXPECT_EQ(CellsListing(*w, e), c.listed);
    // RemoveFromGrid finds the cell again from the same position, so it undoes AddToGrid only
    // while the entity has not moved.
    w->RemoveFromGrid(e);
    EXPECT_TRUE(CellsListing(*w, e).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, GridListingTest,
    ::testing::Values(ListingCase{"NegativeXInColumnZero", -1.0f, 5.0f, {{0, 1}}},
                      ListingCase{"LastCell", 39.9f, 39.9f, {{9, 9}}},
                      ListingCase{"PastTheGridSize", 40.5f, 0.0f, {}},
                      ListingCase{"WellBelowTheGrid", -4.5f, 5.0f, {}},
                      ListingCase{"NotANumber", kNaN, 5.0f, {}},
                      ListingCase{"Infinite", 5.0f, kInf, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entity stands at (6, 6), in cell (1, 1). Both hand-made entries there go, but the entry in
// (2, 2), away from its position, stays: removal looks only in the cell of the current position.
TEST(GridTest, RemoveTakesEveryEntryOfTheOneCellAndLeavesOtherCells) {
    auto w = GridWorld(10, 10);
    GameEntity* e = Place(*w, 6.0f, 6.0f);
    w->cells[1][1] = {e, e};
    w->cells[2][2] = {e};
    w->RemoveFromGrid(e);
    EXPECT_EQ(CellsListing(*w, e), (Cells{{2, 2}}));
}

// A cell lists the newest entry first; taking one entity out leaves the others as they were.
TEST(GridTest, ACellListsNewestFirstAndARemovalKeepsTheOthersInOrder) {
    auto w = GridWorld(10, 10);
    GameEntity* e = Place(*w, 6.0f, 6.0f, "e");
    GameEntity* a = Place(*w, 6.0f, 6.0f, "a");
    GameEntity* b = Place(*w, 6.0f, 6.0f, "b");
    GameEntity* c = Place(*w, 6.0f, 6.0f, "c");
    w->AddToGrid(a);
    w->AddToGrid(e);
    w->AddToGrid(b);
    w->AddToGrid(e);
    w->AddToGrid(c);
    // Reads the cell front to back. Each AddToGrid pushes to the front, so adding a, e, b, e, c
    // lists c, e, b, e, a.
    const auto listed = [&] {
        return std::vector<GameEntity*>(w->cells[1][1].begin(), w->cells[1][1].end());
    };
    EXPECT_EQ(listed(), (std::vector<GameEntity*>{c, e, b, e, a}));
    // Both entries of e go at once, and c, b, a keep their order.
    w->RemoveFromGrid(e);
    EXPECT_EQ(listed(), (std::vector<GameEntity*>{c, b, a}));
    // The oldest, listed once in the whole grid.
    w->RemoveFromGrid(a);
    EXPECT_EQ(listed(), (std::vector<GameEntity*>{c, b}));
}

// The asker at (6, 2) is in cell (1, 0), so its 3-by-3 neighbourhood covers columns 0..2 and rows
// -1..1, taking in the three filled cells. Those list third, first, second, third, first; the set
// yields first, second, third, the order Place made them in, with each repeat dropped.
TEST(GridTest, NeighboursComeInTheOrderTheyWereMadeWhateverTheirCells) {
    auto w = GridWorld(10, 10);
    GameEntity* first = Place(*w, 2.0f, 2.0f, "first");
    GameEntity* second = Place(*w, 6.0f, 6.0f, "second");
    GameEntity* third = Place(*w, 2.0f, 6.0f, "third");
    GameEntity* asker = Place(*w, 6.0f, 2.0f, "asker");
    w->cells[1][1] = {third, first};
    w->cells[0][0] = {second, third};
    w->cells[0][1] = {first};
    const EntitySet nearby = w->GetNearbyEntities(asker);
    EXPECT_EQ(std::vector<GameEntity*>(nearby.begin(), nearby.end()),
              (std::vector<GameEntity*>{first, second, third}));
    // A set refilled for another asker holds only that asker's neighbours.
    EntitySet reused = nearby;
    w->cells[9][9] = {second};
    GameEntity* far = Place(*w, 38.0f, 38.0f, "far");
    // Cell (9, 9) holds only second. The two-argument overload fills the set it is given, so first
    // and third from the earlier answer must not remain.
    w->GetNearbyEntities(far, reused);
    EXPECT_EQ(std::vector<GameEntity*>(reused.begin(), reused.end()),
              (std::vector<GameEntity*>{second}));
}

// With a size of 0 by 0, (1, 1) lies in cell (0, 0) yet is neither listed nor given neighbours.
TEST(GridTest, WithoutALevelTheGridOperationsDoNothing) {
    auto w = GridWorld(0, 0);
    GameEntity* e = Place(*w, 1.0f, 1.0f);
    w->AddToGrid(e);
    EXPECT_TRUE(CellsListing(*w, e).empty());
    EXPECT_TRUE(w->GetNearbyEntities(e).empty());
}

struct NeighbourCase {
    const char* name;
    float x, z;
    Cells cells;  // the cells whose entities are neighbours
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.name;
}

class NeighbourTest : public ::testing::TestWithParam<NeighbourCase> {};

// Every cell of a 10-by-8 grid gets one entity at its centre, (x*4+2, z*4+2), so an answer maps
// back to cells. (18, 14) is in (4, 3) and sees columns 3..5 and rows 2..4. (-5, 14) gives column
// -1, whose neighbourhood still reaches column 0. (-9, 14) gives column -2, which reaches no
// column of the grid.
TEST_P(NeighbourTest, SeesTheThreeByThreeCellsClippedToTheGrid) {
    const NeighbourCase& c = GetParam();
    auto w = GridWorld(10, 8);
    GameEntity* inCell[10][8];
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 8; ++z) {
            inCell[x][z] = Place(*w, x * 4.0f + 2.0f, z * 4.0f + 2.0f);
            w->AddToGrid(inCell[x][z]);
        }
    // The asker is made after the grid is filled and is never added, so it cannot appear in its
    // own answer.
    GameEntity* asker = Place(*w, c.x, c.z, "asker");
    EntitySet expected;
    for (const auto& [x, z] : c.cells) expected.insert(inCell[x][z]);
    EXPECT_EQ(w->GetNearbyEntities(asker), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, NeighbourTest,
    ::testing::Values(
        NeighbourCase{"Interior",
                      18.0f,
                      14.0f,
                      {{3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}, {5, 2}, {5, 3}, {5, 4}}},
        NeighbourCase{"LowCorner", 1.0f, 1.0f, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        NeighbourCase{"HighCorner", 39.0f, 31.0f, {{8, 6}, {8, 7}, {9, 6}, {9, 7}}},
        NeighbourCase{"HighXEdge", 38.0f, 14.0f, {{8, 2}, {8, 3}, {8, 4}, {9, 2}, {9, 3}, {9, 4}}},
        NeighbourCase{"JustOutsideSeesTheBorderCells", -5.0f, 14.0f, {{0, 2}, {0, 3}, {0, 4}}},
        NeighbourCase{"TwoCellsOutsideSeesNothing", -9.0f, 14.0f, {}},
        NeighbourCase{"FarBeyondTheGrid", 1000.0f, 14.0f, {}},
        NeighbourCase{"NotANumber", kNaN, 14.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The asker at (10, 10) is in cell (2, 2), so its neighbourhood is cells 1..3 both ways. There the
// sofa has eighteen entries, two in each of nine cells, yet the answer holds it once, and the
// asker's own entry in (3, 3) is left out.
TEST(GridTest, NeighboursAreEachOnceAndNeverTheAsker) {
    auto w = GridWorld(10, 10);
    GameEntity* sofa = Place(*w, 10.0f, 10.0f, "sofa.ms3d");
    GameEntity* asker = Place(*w, 10.0f, 10.0f, "asker");
    for (int x = 1; x <= 3; ++x)
        for (int z = 1; z <= 3; ++z) {
            w->cells[x][z].push_front(sofa);
            w->cells[x][z].push_front(sofa);
        }
    w->cells[3][3].push_front(asker);
    EXPECT_EQ(w->GetNearbyEntities(asker), (EntitySet{sofa}));
    // The neighbourhood read in place (the collision pass's) holds the asker as listed.
    EXPECT_EQ(w->GetNeighbourhood(asker), (EntitySet{sofa, asker}));
}

// A neighbourhood asked for again after its cells changed, by any of the ways they change,
// tells the change.
struct GridChange {
    const char* name;
    // `near` is listed in the asker's neighbourhood before the change.
    bool listedBefore;
    // Gets the World and the entity `near`, and changes the cells so that `near` is listed or
    // unlisted.
    std::function<void(World&, GameEntity* near)> change;
    bool listedAfter;
};

void PrintTo(const GridChange& c, std::ostream* os) {
    *os << c.name;
}

class NeighbourChangeTest : public ::testing::TestWithParam<GridChange> {};

// The asker at (18, 14) is in cell (4, 3). near at (22, 14) is in (5, 3) and other at (14, 10) is
// in (3, 2), both in its neighbourhood. near is made before other, so when it is listed it comes
// first. The second ask must report the change, not repeat the first answer.
TEST_P(NeighbourChangeTest, TheNextAskSeesTheChange) {
    const GridChange& c = GetParam();
    auto w = GridWorld(10, 10);
    GameEntity* asker = Place(*w, 18.0f, 14.0f, "asker");
    GameEntity* near = Place(*w, 22.0f, 14.0f, "near");
    GameEntity* other = Place(*w, 14.0f, 10.0f, "other");
    w->AddToGrid(asker);
    w->AddToGrid(other);
    if (c.listedBefore) w->AddToGrid(near);
    const auto nearby = [&] {
        const EntitySet set = w->GetNearbyEntities(asker);
        return std::vector<GameEntity*>(set.begin(), set.end());
    };
    using Listed = std::vector<GameEntity*>;
    EXPECT_EQ(nearby(), c.listedBefore ? (Listed{near, other}) : (Listed{other}));
    c.change(*w, near);
    EXPECT_EQ(nearby(), c.listedAfter ? (Listed{near, other}) : (Listed{other}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NeighbourChangeTest,
    ::testing::Values(
        GridChange{"AddToGrid", false, [](World& w, GameEntity* e) { w.AddToGrid(e); }, true},
        GridChange{"RemoveFromGrid", true, [](World& w, GameEntity* e) { w.RemoveFromGrid(e); },
                   false},
        GridChange{"PushFront", false, [](World& w, GameEntity* e) { w.cells[5][3].push_front(e); },
                   true},
        GridChange{"CellAssigned", true, [](World& w, GameEntity*) { w.cells[5][3] = {}; }, false},
        GridChange{"MovedAway", true,
                   [](World& w, GameEntity* e) {
                       // Unlisted before moving, since RemoveFromGrid looks in the cell of the
                       // current position. (22, 14) plus (16, 16) is (38, 30), cell (9, 7), well
                       // outside the asker's neighbourhood.
                       w.RemoveFromGrid(e);
                       e->Translate(16.0f, 0.0f, 16.0f);
                       w.AddToGrid(e);
                   },
                   false},
        GridChange{"Destroyed", true, [](World& w, GameEntity* e) { w.DestroyEntity(e); }, false},
        GridChange{"ClearGridThenTheOthersListedAgain", true,
                   [](World& w, GameEntity*) {
                       // ClearGrid unlists every entity, and all entities but near are listed
                       // again from the update list.
                       w.ClearGrid();
                       for (GameEntity* e : w.updateList)
                           if (e->GetName() != "near") w.AddToGrid(e);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// Many places asked in turn, more than are kept at once, each answers its own neighbours.
TEST(GridTest, ManyPlacesAskedInTurnEachGetTheirOwnNeighbours) {
    // A 30-by-30 grid with entity i at cell (i, i). The neighbourhood of (i, i) reaches the
    // diagonal cells (i-1, i-1) and (i+1, i+1) and no other filled cell, so entities 0 and 29 each
    // have one neighbour. Three rounds of thirty asks follow.
    auto w = GridWorld(30, 30);
    std::vector<GameEntity*> placed;
    for (int i = 0; i < 30; ++i) {
        placed.push_back(Place(*w, i * 4.0f + 2.0f, i * 4.0f + 2.0f));
        w->AddToGrid(placed.back());
    }
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 30; ++i) {
            std::vector<GameEntity*> expected;
            // The lower index is expected first, being made first.
            if (i > 0) expected.push_back(placed[static_cast<std::size_t>(i - 1)]);
            if (i < 29) expected.push_back(placed[static_cast<std::size_t>(i + 1)]);
            const EntitySet set = w->GetNearbyEntities(placed[static_cast<std::size_t>(i)]);
            EXPECT_EQ(std::vector<GameEntity*>(set.begin(), set.end()), expected) << i;
        }
}

// The mine stands at (10, 10), cell (2, 2). It is also linked from the owner's laidObjects, from
// both lists, from cells away from its position and from other entities' contacts, and each link
// must be gone after DestroyEntity.
TEST(DestroyEntityTest, UnlinksTheEntityEverywhereAndDeletesIt) {
    auto w = GridWorld(20, 20);
    auto* owner = new Vehicle();
    w->updateList.push_back(w->Adopt(std::unique_ptr<GameEntity>(owner)));
    w->collisionList.push_back(owner);
    auto* mine = new Weapon();
    mine->SetName("Mine");
    mine->SetOwner(owner);
    mine->GetModel()->Translate(10.0f, 0.0f, 10.0f);
    w->updateList.push_back(w->Adopt(std::unique_ptr<GameEntity>(mine)));
    w->collisionList.push_front(mine);
    owner->laidObjects = {mine};
    // Listed beyond its own cell, as a footprint or a push by the collision response leaves it.
    w->cells[2][2] = {mine};
    w->cells[7][9] = {mine, mine};

    // touching stands in the mine's cell and loses its contact. touchingOther's contact is the
    // owner, which must stay, so only links to the destroyed entity are cleared.
    GameEntity* touching = Place(*w, 11.0f, 11.0f, "touching");
    touching->SetContact(mine);
    w->AddToGrid(touching);
    GameEntity* touchingOther = Place(*w, 11.0f, 11.0f, "touching other");
    touchingOther->SetContact(owner);
    w->AddToGrid(touchingOther);
    // A blast reaches farther than the neighbourhood: this link must go too.
    GameEntity* far = Place(*w, 70.0f, 70.0f, "far");
    far->SetContact(mine);

    w->DestroyEntity(mine);
    EXPECT_EQ(touching->GetContact(), nullptr);
    EXPECT_EQ(touchingOther->GetContact(), owner);
    EXPECT_EQ(far->GetContact(), nullptr);
    EXPECT_TRUE(owner->laidObjects.empty());
    EXPECT_TRUE(CellsListing(*w, mine).empty());
    for (GameEntity* e : w->updateList) EXPECT_NE(e, mine);
    for (GameEntity* e : w->collisionList) EXPECT_NE(e, mine);
    // Owner, touching, touchingOther and far remain of the five; of the collision list only the
    // owner remains.
    EXPECT_EQ(w->updateList.size(), 4u);
    EXPECT_EQ(w->collisionList.size(), 1u);
}

// Only the slot that held the destroyed vehicle is emptied.
TEST(DestroyEntityTest, APlayerVehicleLeavesItsPlayerSlot) {
    auto w = GridWorld(10, 10);
    auto* one = new Vehicle();
    auto* two = new Vehicle();
    w->updateList = {w->Adopt(std::unique_ptr<GameEntity>(one)),
                     w->Adopt(std::unique_ptr<GameEntity>(two))};
    w->playerOneVehicle = one;
    w->playerTwoVehicle = two;
    w->DestroyEntity(two);
    EXPECT_EQ(w->GetPlayerTwo(), nullptr);
    EXPECT_EQ(w->GetPlayerOne(), one);
}

// The grid is 12 by 9, yet cells[99][99] must also be emptied. The grid size itself is kept across
// ClearLevel.
TEST(ClearLevelTest, DeletesEverythingForgetsBothPlayersAndClearsTheGrid) {
    auto w = GridWorld(12, 9);
    auto* one = new Vehicle();
    auto* two = new Vehicle();
    w->updateList = {w->Adopt(std::unique_ptr<GameEntity>(one)),
                     w->Adopt(std::unique_ptr<GameEntity>(two))};
    w->collisionList = {one, two};
    w->playerOneVehicle = one;
    w->playerTwoVehicle = two;
    w->AddToGrid(one);
    // Set by hand so that the clearing of blocked cells shows.
    w->blocked[5][5] = 1;
    w->cells[99][99].push_front(two);  // an entry beyond the size in use

    w->ClearLevel();
    EXPECT_TRUE(w->updateList.empty());
    EXPECT_TRUE(w->collisionList.empty());
    EXPECT_EQ(w->GetPlayerOne(), nullptr);
    EXPECT_EQ(w->GetPlayerTwo(), nullptr);
    EXPECT_EQ(w->blocked[5][5], 0);
    EXPECT_TRUE(w->cells[0][0].empty());
    EXPECT_TRUE(w->cells[99][99].empty());
    EXPECT_EQ(w->GetGridSizeX(), 12);
    EXPECT_EQ(w->GetGridSizeZ(), 9);
}

}  // namespace
