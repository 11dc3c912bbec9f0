// Vehicle behaviour and weapons through the World and the frame passes: firing, fuel,
// boost, strafe, mines, projectiles, blasts and their ends, at a fixed frame time with
// scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ai/AIController.h"
#include "app/Constants.h"
#include "app/InputState.h"
#include "game/MenuNames.h"
#include "physics/Physics.h"
#include "render/Renderer.h"
#include "tests/game/GlobalsFixture.h"
#include "tests/physics/PhysicsFixtures.h"
#include "tests/world/WorldFixtures.h"
#include "world/GameEntity.h"
#include "world/Message.h"
#include "world/Vehicle.h"
#include "world/Weapon.h"
#include "world/World.h"

namespace mn = menunames;

namespace {

using physicstest::NextFrame;
using physicstest::PlaceAt;
using physicstest::SetFrameTime;
using physicstest::Shape;
using worldtest::FakeEffect;
using worldtest::FakeEffects;

// One frame is 10 ms. It is given in milliseconds for the fake clock and as 0.01 s for world.time,
// and the two must agree.
constexpr std::uint32_t kFrameMs = 10;
constexpr float kFrame = 0.01f;

// Fixture on top of GlobalsTest's fresh globals. SetUp writes the weapon definitions into a
// content folder, gives the world a 20 by 20 grid and a clock at 10 s, sets a 10 ms frame, makes
// the level screen current, and adds player one's vehicle at (20, 20).
class FightingTest : public GlobalsTest {
protected:
    void SetUp() override {
        GlobalsTest::SetUp();
        // The folder is owned here and released in TearDown only after the level is cleared.
        files = std::make_unique<worldtest::ContentFolder>();
        // A 0.2 box used as the mesh of the gun and the mine.
        files->Model("shell.ms3d", worldtest::BoxModel(0.2f, 0.2f, 0.2f));
        // Projectile: range 60, damage 4, speed 3, lasts 3 s, and is destroyed when it hits.
        files->Weapon("gun.txt", {{"NAME", "Machine Gun"},
                                  {"RANGE", "60"},
                                  {"DAMAGE", "4"},
                                  {"DESTROY_ON_COLLISION", "1"},
                                  {"MAX_SPEED", "3"},
                                  {"DURATION", "3"},
                                  {"MESH_FILE", "shell.ms3d"},
                                  {"WEAPON_TYPE", "NORMAL"}});
        // Damage 32 and a 25 s life, with no MAX_SPEED line, unlike the gun.
        files->Weapon("mine.txt", {{"NAME", "Mine"},
                                   {"RANGE", "10"},
                                   {"DAMAGE", "32"},
                                   {"DESTROY_ON_COLLISION", "1"},
                                   {"DURATION", "25"},
                                   {"MESH_FILE", "shell.ms3d"},
                                   {"WEAPON_TYPE", "NORMAL"}});
        // A range-1 projectile whose POST_EFFECT is the mine. It is used to lay a mine at the end
        // of a chain.
        files->Weapon("mine_layer.txt", {{"NAME", "Machine Gun"},
                                         {"RANGE", "1"},
                                         {"MAX_SPEED", "3"},
                                         {"DURATION", "3"},
                                         {"POST_EFFECT", "mine.txt"},
                                         {"WEAPON_TYPE", "NORMAL"}});
        // Also a range-1 projectile, whose post effect is blast.txt. "Force Canon" maps to
        // EntityName::Other.
        files->Weapon("canon.txt", {{"NAME", "Force Canon"},
                                    {"RANGE", "1"},
                                    {"MAX_SPEED", "3"},
                                    {"DURATION", "3"},
                                    {"POST_EFFECT", "blast.txt"},
                                    {"WEAPON_TYPE", "NORMAL"}});
        // Radial blast of radius 5 taking 7 fuel and 3 force; the growth cases show that a Force
        // Blast reaches full size in 0.2 s.
        files->Weapon("blast.txt", {{"NAME", "Force Blast"},
                                    {"DURATION", "0.4"},
                                    {"WEAPON_TYPE", "RADIAL_BLAST"},
                                    {"RADIUS", "5"},
                                    {"FUEL_DAMAGE", "7"},
                                    {"FORCE_DAMAGE", "3"}});
        // Radius 14 and follows its parent; drains 10 fuel from each vehicle it reaches.
        files->Weapon("field.txt", {{"NAME", "Irradiation Field"},
                                    {"DURATION", "1"},
                                    {"WEAPON_TYPE", "RADIAL_BLAST"},
                                    {"RADIUS", "14"},
                                    {"FOLLOW_PARENT", "1"},
                                    {"FUEL_DAMAGE", "10"}});
        // A radial blast with no RADIUS line, used to check that radius 0 never scales the model.
        files->Weapon("flat.txt", {{"NAME", "Force Blast"},
                                   {"DURATION", "1"},
                                   {"WEAPON_TYPE", "RADIAL_BLAST"},
                                   {"FORCE_DAMAGE", "1"}});
        // Follows its parent for 1.5 s. This is the weapon whose end stops a boost.
        files->Weapon("ram.txt", {{"NAME", "Ramming Speed"},
                                  {"DAMAGE", "2"},
                                  {"DURATION", "1.5"},
                                  {"WEAPON_TYPE", "RADIAL_BLAST"},
                                  {"RADIUS", "3.5"},
                                  {"FOLLOW_PARENT", "1"},
                                  {"FORCE_DAMAGE", "3"}});
        // Cleared so that the definitions written above are read, not any cached by an earlier
        // test.
        world.ResetResourceCache();
        world.gridSizeX = world.gridSizeZ = 20;
        world.time = 10.0f;
        SetFrameTime(fake, kFrameMs);
        menuSystem.EnsureMenu(mn::kMainMenu);
        menuSystem.EnsureMenu(mn::kLevelScreen);
        menuSystem.SetCurrentMenu(mn::kLevelScreen);
        // Player one: 100 hit points and 500 fuel from AddVehicle, driven by the P1 key slots.
        player = AddVehicle("Davavod Tank", 20.0f, 20.0f);
        player->SetHuman(true);
        player->SetPlayerNumber(1);
        world.playerOneVehicle = player;
    }

    // ClearLevel releases every entity the world adopted, vehicles included, before the folder
    // goes.
    void TearDown() override {
        world.ClearLevel();
        world.gridSizeX = world.gridSizeZ = 0;
        files.reset();
        GlobalsTest::TearDown();
    }

    // Adds a vehicle with fixed stats: 100 hit points, 500 fuel, regeneration 5, gun.txt as
    // primary (cost 10, delay 0.5 s) and mine.txt as secondary (cost 40, delay 2 s). The world
    // owns it; the returned pointer is valid until ClearLevel or DestroyEntity.
    Vehicle* AddVehicle(const std::string& name, float x, float z) {
        auto* v = new Vehicle();
        v->SetName(name);
        v->SetHitPoints(100);
        v->SetMaxHitPoints(100);
        v->SetFuel(500);
        v->SetMaxFuel(500);
        v->SetFuelRegen(5);
        // Marked as just used, so that no fuel is regained in its first update.
        v->lastFuelUse = world.time;
        v->SetPrimaryWeaponFile("gun.txt");
        v->SetSecondaryWeaponFile("mine.txt");
        v->SetPrimaryFuelCost(10);
        v->SetSecondaryFuelCost(40);
        v->SetPrimaryWeaponDelay(0.5f);
        v->SetSecondaryWeaponDelay(2.0f);
        v->maxSpeed = 1.0f;
        v->turningRate = 0.2f;
        v->weight = 2.0f;
        Shape(*v, 1.0f, 0.5f);
        PlaceAt(*v, x, z);
        // Adopt takes ownership and returns the raw pointer, which is appended to the update list.
        // The vehicle then joins the front of the collision list and the grid.
        world.updateList.push_back(world.Adopt(std::unique_ptr<GameEntity>(v)));
        world.collisionList.push_front(v);
        world.AddToGrid(v);
        return v;
    }

    // Collects the weapons in update-list order, found by type name.
    std::vector<Weapon*> Weapons() const {
        std::vector<Weapon*> found;
        for (GameEntity* e : world.updateList)
            if (e->GetTypeName() == "Weapon") found.push_back(static_cast<Weapon*>(e));
        return found;
    }

    // Spawns a weapon as if sender had fired it. Returns the newest update-list entry when that
    // entry is a Weapon; a refused definition leaves a non-weapon entry there, so the result is
    // null.
    Weapon* Spawn(const std::string& file, GameEntity* sender) {
        Message m(MessageTypes::WEAPON_FIRED, {{"WEAPON_FILE", file}});
        world.SpawnWeapon(&m, sender);
        return world.updateList.back()->GetTypeName() == "Weapon"
                   ? static_cast<Weapon*>(world.updateList.back())
                   : nullptr;
    }

    // The frame's passes, in the main loop's order, then the clocks move on.
    void Frame() {
        application.UpdateCollisions();
        application.UpdateEntities();
        application.DrawEntityEffects();
        application.SweepDeadEntities();
        // The clocks move only after the sweep, so every pass of one frame sees the same time.
        world.time += kFrame;
        NextFrame(fake, kFrameMs);
    }

    FakeEffects effects;
    std::unique_ptr<worldtest::ContentFolder> files;
    Vehicle* player = nullptr;
};

// ---- Firing --------------------------------------------------------------------------------

struct FireCase {
    const char* name;
    // Keys held this frame; both may be set at once.
    bool primaryHeld;
    bool secondaryHeld;
    // Fuel before the update.
    int fuel;
    // Seconds since each weapon last fired.
    float sincePrimary;
    float sinceSecondary;
    bool strafe;
    const char* firedFile;  // "" for none
    // Fuel expected after the update; the primary costs 10 and the secondary 40.
    int fuelAfter;
};
void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the fighting fixture with a parameter.
class FireTest : public FightingTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireTest, FiresAtMostOneWeaponOnItsCooldownAndFuel) {
    const FireCase& c = GetParam();
    world.time = 16.0f;  // exact in binary, as are the delays
    player->SetFuel(c.fuel);
    player->lastFuelUse = world.time;  // no regeneration this frame
    // With the 0.5 s primary delay, 1.0 s since the last shot gives 15.0 + 0.5 < 16, so the
    // primary is ready. Exactly 0.5 s gives 16.0, which is not before 16, so it is refused.
    player->lastPrimaryShot = world.time - c.sincePrimary;
    player->lastSecondaryShot = world.time - c.sinceSecondary;
    if (c.strafe) {
        // A strafing vehicle with no secondary file, which must not fire a secondary.
        player->SetStrafe();
        player->SetSecondaryWeaponFile("");
    }
    std::uint8_t keys[InputState::kSlots] = {};
    keys[P1Primary] = c.primaryHeld;
    keys[P1Secondary] = c.secondaryHeld;
    // A fired weapon comes back as a WEAPON_FIRED message whose WEAPON_FILE names the definition.
    std::unique_ptr<Message> m = player->Update(keys);
    const std::string fired =
        m->GetType() == MessageTypes::WEAPON_FIRED ? m->GetParam("WEAPON_FILE") : "";
    EXPECT_EQ(fired, c.firedFile);
    EXPECT_EQ(player->GetFuel(), c.fuelAfter);
    // At most one weapon fires per update, so the two shot counters rise by 0 or 1 together.
    EXPECT_EQ(player->primaryShots + player->secondaryShots, fired.empty() ? 0 : 1);
    // fuelSpent must grow by exactly the fuel that was taken.
    EXPECT_EQ(player->fuelSpent, c.fuel - c.fuelAfter);
}

// Worked rows: 100 - 10 = 90 for the primary, and 100 - 40 = 60 for the secondary. Fuel 10 pays
// the cost of 10 and leaves 0. A primary only 0.25 s into its 0.5 s delay steps aside for a ready
// secondary. A secondary exactly 2 s after its 2 s delay is refused, like the primary row.
INSTANTIATE_TEST_SUITE_P(
    Fighting, FireTest,
    ::testing::Values(
        FireCase{"primary_ready_fires", true, false, 100, 1.0f, 9.0f, false, "gun.txt", 90},
        FireCase{"primary_exactly_at_its_delay_is_refused", true, false, 100, 0.5f, 9.0f, false, "",
                 100},
        FireCase{"fuel_equal_to_the_cost_fires_and_leaves_0", true, false, 10, 1.0f, 9.0f, false,
                 "gun.txt", 0},
        FireCase{"fuel_below_the_cost_is_refused", true, false, 9, 1.0f, 9.0f, false, "", 9},
        FireCase{"both_held_the_primary_fires", true, true, 100, 1.0f, 9.0f, false, "gun.txt", 90},
        FireCase{"primary_held_back_lets_the_secondary_fire", true, true, 100, 0.25f, 9.0f, false,
                 "mine.txt", 60},
        FireCase{"secondary_on_its_cooldown_is_refused", false, true, 100, 1.0f, 2.0f, false, "",
                 100},
        FireCase{"a_strafing_vehicle_never_fires_a_secondary", false, true, 100, 1.0f, 9.0f, true,
                 "", 100}));

TEST_F(FightingTest, AComputerStrafingVehicleWithoutASecondaryFileFiresNothing) {
    // A computer vehicle whose input comes from its controller's flags.
    Vehicle* computer = AddVehicle("Dovevevuzu Grav Buggy", 40.0f, 40.0f);
    computer->SetStrafe();
    computer->SetSecondaryWeaponFile("");
    // The controller takes the vehicle and 0.5f. Ownership moves into the vehicle; the raw pointer
    // is kept to set flags.
    auto owned = std::make_unique<AIController>(computer, 0.5f);
    AIController* driver = owned.get();
    computer->SetController(std::move(owned));
    driver->SetKey(5, true);
    std::unique_ptr<Message> m;
    for (int frame = 0; frame < 5; ++frame) {
        // The controller's own update may release the flag; hold it every frame.
        m = computer->Update(nullptr);
        EXPECT_NE(m->GetType(), MessageTypes::WEAPON_FIRED);
        driver->SetKey(5, true);
    }
    EXPECT_EQ(computer->secondaryShots, 0);
    // Nothing was spent. world.time did not move, so no fuel was regained either.
    EXPECT_EQ(computer->GetFuel(), 500);
    // An empty definition is refused outright.
    const std::size_t before = world.updateList.size();
    Message empty(MessageTypes::WEAPON_FIRED, {{"WEAPON_FILE", ""}});
    world.SpawnWeapon(&empty, computer);
    EXPECT_EQ(world.updateList.size(), before);
}

struct RegenCase {
    const char* name;
    float gap;
    int fuel;
    int expected;
    bool lastUseMoves;
};
void PrintTo(const RegenCase& c, std::ostream* os) {
    *os << c.name;
}

class RegenTest : public FightingTest, public ::testing::WithParamInterface<RegenCase> {};

// Fuel comes back as regeneration 5 for each quarter second since last use, with only the whole
// part kept. A gap of 0.375 s gives 1.5 x 5 = 7.5, so 7; a gap of 1 s gives 20.
TEST_P(RegenTest, RegainsFuelRegenPerQuarterSecondAfterAPause) {
    const RegenCase& c = GetParam();
    world.time = 32.0f;
    player->SetMaxFuel(500);
    player->SetFuel(c.fuel);
    player->lastFuelUse = world.time - c.gap;
    std::uint8_t keys[InputState::kSlots] = {};
    player->Update(keys);
    EXPECT_EQ(player->GetFuel(), c.expected);
    // lastFuelUse moves to now only when fuel was actually regained.
    EXPECT_EQ(player->lastFuelUse == world.time, c.lastUseMoves);
}

// A gap of exactly 0.25 s regains nothing. 499 + 10 is cut to the maximum of 500, and a full tank
// neither gains fuel nor moves lastFuelUse.
INSTANTIATE_TEST_SUITE_P(
    Fighting, RegenTest,
    ::testing::Values(RegenCase{"exactly_a_quarter_second_regains_nothing", 0.25f, 100, 100, false},
                      RegenCase{"just_past_a_quarter_regains_one_portion", 0.375f, 100, 107, true},
                      RegenCase{"a_long_gap_is_paid_in_proportion", 1.0f, 100, 120, true},
                      RegenCase{"cut_to_the_maximum", 0.5f, 499, 500, true},
                      RegenCase{"a_full_tank_regains_nothing", 1.0f, 500, 500, false}));

TEST_F(FightingTest, ABoostStartsOnceAndEndsAfterTheSecondaryDelay) {
    player->SetRammingSpeed();
    player->BoostOff();  // no boost running: nothing changes
    EXPECT_EQ(player->maxSpeed, 1.0f);
    EXPECT_EQ(player->weight, 2.0f);
    // The second BoostOn changes nothing. The one boost doubles maxSpeed 1 to 2, multiplies weight
    // 2 by four to 8, and sets speed to the new maximum.
    player->BoostOn();
    player->BoostOn();
    EXPECT_EQ(player->maxSpeed, 2.0f);
    EXPECT_EQ(player->weight, 8.0f);
    EXPECT_EQ(player->speed, 2.0f);
    // The boost's end is measured from this start with the 2 s secondary delay.
    const float start = player->boostStart;
    std::uint8_t keys[InputState::kSlots] = {};
    keys[P1Secondary] = 1;  // held secondary fires nothing while boosting
    // Exactly start + delay still counts as boosting; 2.0625 s is just past it and exact in
    // binary.
    world.time = start + 2.0f;
    player->Update(keys);
    EXPECT_TRUE(player->boostActive);
    world.time = start + 2.0625f;
    std::unique_ptr<Message> m = player->Update(keys);
    EXPECT_FALSE(player->boostActive);
    // The held secondary fired nothing, neither while boosting nor in the update that ended the
    // boost.
    EXPECT_EQ(m->GetType(), "");
    EXPECT_EQ(player->maxSpeed, 1.0f);
    EXPECT_EQ(player->weight, 2.0f);
    // Ending the boost restores maxSpeed and weight, and cuts the speed back to at most the old
    // maximum.
    EXPECT_LE(player->speed, 1.0f);
}

struct StrafeCase {
    const char* name;
    int playerNumber;
    std::vector<int> held;
    float expectedX;  // the vehicle faces +z; strafe direction is (1, 0, 0) x 0.5
};
void PrintTo(const StrafeCase& c, std::ostream* os) {
    *os << c.name;
}

class StrafeTest : public FightingTest, public ::testing::WithParamInterface<StrafeCase> {};

// Strafe sets only velocity.x. Player one's slots 0 and 1 give -0.5 and +0.5, and +0.5 wins when
// both are held. Player two reads its own slots, for example 7, and ignores player one's.
TEST_P(StrafeTest, PushesSidewaysTowardItsPlayersTurnKey) {
    const StrafeCase& c = GetParam();
    player->SetStrafe();
    player->SetPlayerNumber(c.playerNumber);
    std::uint8_t keys[InputState::kSlots] = {};
    for (int slot : c.held) keys[slot] = 1;
    player->Strafe(keys);
    EXPECT_FLOAT_EQ(player->velocity.x, c.expectedX);
    EXPECT_EQ(player->velocity.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Fighting, StrafeTest,
    ::testing::Values(StrafeCase{"left", 1, {1}, 0.5f}, StrafeCase{"right", 1, {0}, -0.5f},
                      StrafeCase{"left_wins_over_right", 1, {0, 1}, 0.5f},
                      StrafeCase{"player_two_ignores_player_ones_keys", 2, {0, 1}, 0.0f},
                      StrafeCase{"player_two_left", 2, {7}, 0.5f}));

// A vehicle at 0 hit points clears player one's key flags, draws its model black, marks itself
// exploded and lifts its model.
TEST_F(FightingTest, ADestroyedPlayerClearsItsSlotsAndExplodesOnce) {
    player->SetHitPoints(0);
    std::uint8_t keys[InputState::kSlots] = {};
    // Sets every player-one flag from P1Right onward, plus one of player two's, which must
    // survive.
    for (int i = 0; i < ControlKeys::kFlags; ++i) keys[P1Right + i] = 1;
    keys[P2Right] = 1;
    std::unique_ptr<Message> m = player->Update(keys);
    for (int i = 0; i < ControlKeys::kFlags; ++i) EXPECT_EQ(keys[P1Right + i], 0) << i;
    EXPECT_EQ(keys[P2Right], 1);
    EXPECT_EQ(m->GetType(), "");
    EXPECT_TRUE(player->GetModel()->drawBlack);
    EXPECT_TRUE(player->exploded);
    // Element 13 is the height in the model matrix.
    const float risen = player->GetMatrixElement(13);
    EXPECT_GT(risen, 0.0f);
    // Later frames do not start the explosion again: the wreck keeps falling its own way.
    player->Update(keys);
    EXPECT_LT(player->fallSpeed, 1.03f);
    EXPECT_TRUE(player->effects.IsRunning(3));  // smoke at or below a quarter
}

// A human vehicle given no key array treats every flag as released: speed and steer decay.
TEST_F(FightingTest, APlayerVehicleWithoutKeyFlagsDrivesOnReleasedFlags) {
    // Player two's flags would lie past the six released ones of a vehicle without keys.
    for (int player : {1, 2}) {
        Vehicle* v = AddVehicle("Diveroruz Lancer", 40.0f, 40.0f);
        v->SetHuman(true);
        v->SetPlayerNumber(player);
        v->speed = 0.5f;
        v->steer = 0.1f;
        // Even with no keys, Update returns a message and reports nothing.
        EXPECT_EQ(v->Update(nullptr)->GetType(), "") << "player " << player;
        EXPECT_LT(v->speed, 0.5f) << "player " << player;
        EXPECT_LT(v->steer, 0.1f) << "player " << player;
    }
}

// A computer vehicle loaded before the game installed its drivers has none: it coasts to a
// stop and never fires.
TEST_F(FightingTest, AComputerVehicleWithoutADriverCoastsOnReleasedFlags) {
    Vehicle* v = AddVehicle("Diveroruz Lancer", 40.0f, 40.0f);
    // The fixture never installs a driver, so this vehicle has none.
    ASSERT_EQ(v->GetController(), nullptr);
    v->speed = 0.5f;
    v->steer = 0.1f;
    EXPECT_EQ(v->Update(nullptr)->GetType(), "");
    EXPECT_LT(v->speed, 0.5f);
    EXPECT_LT(v->steer, 0.1f);
    EXPECT_EQ(v->GetPrimaryShots() + v->GetSecondaryShots(), 0);
}

// A Battery regains fuel and shows smoke, but does not move or change grid cells even with speed
// 1. With a 1 s gap it regains 100 + 20 = 120.
TEST_F(FightingTest, ABatteryRegainsFuelAndSmokesButNeverMovesOrLeavesItsCell) {
    Vehicle* battery = AddVehicle("Battery", 30.0f, 30.0f);
    battery->speed = 1.0f;
    battery->SetFuel(100);
    battery->lastFuelUse = world.time - 1.0f;
    // Exactly a quarter of the 100 maximum turns on the smoke in slot 3; 26 below turns it off
    // again.
    battery->SetHitPoints(25);  // exactly a quarter of 100
    // The grid cells the vehicle is in, taken before the update and compared after it.
    const auto cells = worldtest::CellsListing(world, battery);
    std::unique_ptr<Message> m = battery->Update(inputState.keys);
    EXPECT_EQ(m->GetType(), "");
    EXPECT_EQ(battery->GetFuel(), 120);
    EXPECT_TRUE(battery->effects.IsRunning(3));
    // Element 14 is the z position; it stays at the placed 30.
    EXPECT_EQ(battery->GetMatrixElement(14), 30.0f);
    EXPECT_EQ(worldtest::CellsListing(world, battery), cells);
    battery->SetHitPoints(26);
    battery->Update(inputState.keys);
    EXPECT_FALSE(battery->effects.IsRunning(3));
}

// ---- Mines -----------------------------------------------------------------------------------

TEST_F(FightingTest, TheSeventhMineTakesTheOldestOutOfPlay) {
    // Each Spawn lays a mine for the player. Only six may be laid, so the seventh retires the
    // oldest, and the list keeps mines 1 to 6 in laying order.
    std::vector<Weapon*> mines;
    for (int i = 0; i < 7; ++i) mines.push_back(Spawn("mine.txt", player));
    ASSERT_EQ(player->laidObjects.size(), 6u);
    EXPECT_EQ(player->laidObjects.front(), mines[1]);
    EXPECT_EQ(player->laidObjects.back(), mines[6]);
    // A retired mine leaves the collision list at once but stays in the update list until the
    // sweep.
    EXPECT_TRUE(world.IsRetired(mines[0]));
    EXPECT_EQ(std::count(world.collisionList.begin(), world.collisionList.end(), mines[0]), 0);
    // It does nothing more, and the sweep deletes it.
    EXPECT_EQ(mines[0]->Update(nullptr)->GetType(), "");
    application.SweepDeadEntities();
    // The sweep deletes the retired mine, leaving the six laid ones.
    EXPECT_EQ(Weapons().size(), 6u);
}

TEST_F(FightingTest, ARetiredBlastMineLeavesRenderListTwoBeforeItIsDeleted) {
    // A mine defined as a radial blast is drawn from render list 2.
    files->Weapon(
        "blast_mine.txt",
        {{"NAME", "Mine"}, {"DURATION", "25"}, {"WEAPON_TYPE", "RADIAL_BLAST"}, {"RADIUS", "3"}});
    // A renderer is made so that render list 2 exists, and is reset at the end so that it does not
    // outlive the test.
    graphicsSystem.renderer = std::make_unique<Renderer>();
    std::vector<Weapon*> mines;
    for (int i = 0; i < 7; ++i) mines.push_back(Spawn("blast_mine.txt", player));
    // Taken before the sweep deletes the mine.
    const MeshTree* oldest = mines[0]->GetModel();
    ASSERT_TRUE(world.IsRetired(mines[0]));
    application.SweepDeadEntities();
    const std::list<MeshTree*>& list = graphicsSystem.renderer->renderLists[2];
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(std::count(list.begin(), list.end(), oldest), 0);
    graphicsSystem.renderer.reset();
}

TEST_F(FightingTest, AnOldestMineThatEndedInTheSameFrameIsDestroyedOnce) {
    std::vector<Weapon*> mines;
    for (int i = 0; i < 6; ++i) mines.push_back(Spawn("mine.txt", player));
    // The oldest mine expires in the next update, which comes before its owner's.
    mines[0]->SetDuration(0.0f);
    // Moving the player to the back of the update list makes the expiring mine update first in the
    // frame.
    world.updateList.remove(player);
    world.updateList.push_back(player);
    // A second on, so the mine's zero duration has passed.
    world.time += 1.0f;
    // The secondary is ready, and the held key lays the seventh mine in the same frame.
    player->lastSecondaryShot = kNeverFired;
    inputState.keys[P1Secondary] = 1;
    Frame();  // the mine reports its end, then the seventh is laid; one sweep
    inputState.keys[P1Secondary] = 0;
    // One shot and six laid mines: the oldest was not retired on top of reporting its own end.
    EXPECT_EQ(player->secondaryShots, 1);
    EXPECT_EQ(player->laidObjects.size(), 6u);
    EXPECT_TRUE(world.retired.empty());
    // A non-empty name shows that each listed weapon was not freed.
    for (Weapon* w : Weapons()) EXPECT_NE(w->GetName(), "") << "every listed weapon is alive";
    EXPECT_EQ(Weapons().size(), 6u);
}

TEST_F(FightingTest, AMineAsPostEffectIsLaidByTheVehicleAtTheRootOfTheChain) {
    // The layer flies its range of 1, then its post effect lays the mine. The loop gives it up to
    // 40 frames.
    Weapon* layer = Spawn("mine_layer.txt", player);
    ASSERT_NE(layer, nullptr);
    std::vector<Weapon*> weapons;
    for (int frame = 0; frame < 40 && (weapons.empty() || weapons[0]->GetName() != "Mine");
         ++frame) {
        Frame();
        weapons = Weapons();
    }
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0]->GetName(), "Mine");
    // The owner is the vehicle at the root of the chain, not the layer weapon that spawned the
    // mine.
    EXPECT_EQ(weapons[0]->GetOwner(), player);
    ASSERT_EQ(player->laidObjects.size(), 1u);
    EXPECT_EQ(player->laidObjects[0], weapons[0]);
    // Player one alone: the danger marker in the trail slot.
    ASSERT_NE(FakeEffects::In(weapons[0], 2), nullptr);
    // The marker is the particle script loaded into slot 2.
    EXPECT_EQ(FakeEffects::In(weapons[0], 2)->scripts,
              std::vector<std::string>{"./RESOURCES/Files/Particles/Status_Effects/danger.cfg"});
}

// A mine stays at the height at which its vehicle laid it; a shot fired from the same height
// is lifted to the flight height of 0.5.
struct HeightCase {
    const char* name;
    const char* file;
    bool keepsLaidHeight;
};
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.name;
}

class WeaponHeightTest : public FightingTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(WeaponHeightTest, AMineKeepsTheHeightItWasLaidAtAndAShotFliesAtHalfAUnit) {
    // An exact binary height, so the EXPECT_EQ below can compare it directly.
    constexpr float kLaidAt = 0.25f;
    PlaceAt(*player, 20.0f, 20.0f, kLaidAt);
    Weapon* weapon = Spawn(GetParam().file, player);
    ASSERT_NE(weapon, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        // Element 13 is the height. A mine keeps 0.25 in every frame, while a shot is held at 0.5.
        EXPECT_EQ(weapon->GetMatrixElement(13), GetParam().keepsLaidHeight ? kLaidAt : 0.5f)
            << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Fighting, WeaponHeightTest,
                         ::testing::Values(HeightCase{"Mine", "mine.txt", true},
                                           HeightCase{"Shot", "gun.txt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Projectiles -----------------------------------------------------------------------------

TEST_F(FightingTest, AShotIsSpawnedIntoTheListsAndFliesInTheSamePass) {
    // kNeverFired makes the primary ready. Firing happens inside UpdateEntities itself.
    player->lastPrimaryShot = kNeverFired;
    inputState.keys[P1Primary] = 1;
    application.UpdateEntities();
    inputState.keys[P1Primary] = 0;
    std::vector<Weapon*> weapons = Weapons();
    ASSERT_EQ(weapons.size(), 1u);
    Weapon* shot = weapons[0];
    // The new shot joins the front of the collision list and the back of the update list. It is
    // not yet in a render list.
    EXPECT_EQ(world.collisionList.front(), shot);
    EXPECT_EQ(world.updateList.back(), shot);
    EXPECT_FALSE(shot->GetModel()->inRenderList);
    EXPECT_EQ(shot->GetOwner(), player);
    // Updated already: lifted to flight height and moved along the heading.
    EXPECT_FLOAT_EQ(shot->GetMatrixElement(13), 0.5f);
    EXPECT_GT(shot->GetMatrixElement(14), 20.0f);
    // Less than the full 60 left shows it already moved in the pass that spawned it.
    EXPECT_LT(shot->GetRangeLeft(), 60.0f);
}

TEST_F(FightingTest, AProjectileBurstsAtTheEndOfItsRange) {
    Weapon* shot = Spawn("gun.txt", player);
    shot->SetRange(0.3f);  // one frame covers 5 x 0.01 x 3 x sin(1) x 0.8, about 0.1
    int frames = 0;
    while (!Weapons().empty() && frames < 20) {
        Frame();
        ++frames;
    }
    // About 0.1 per frame uses up 0.3 in three frames, after which the weapon is swept.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(Weapons().empty());
}

struct HitCase {
    const char* name;
    bool impactAlive;
    // Sweeps after the hit until the weapon is gone: a live impact keeps it until the effects
    // pass has seen the effect die, and its next update reports the end.
    int framesToEnd;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTest : public FightingTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, DamagesOnceScoresAndEndsWhenItsImpactHasFinished) {
    const HitCase& c = GetParam();
    // One unit ahead of the player, which faces +z.
    Vehicle* enemy = AddVehicle("Diveroruz Lancer", 20.0f, 21.0f);
    // Set to 0 so that a later match with world.time shows the hit marked fuel use.
    enemy->lastFuelUse = 0.0f;
    Weapon* shot = Spawn("gun.txt", player);
    // Slot 0 holds the impact effect, whose life decides when the finished shot may go.
    FakeEffect* impact = FakeEffects::In(shot, 0);
    ASSERT_NE(impact, nullptr);
    impact->alive = c.impactAlive;
    // Sets the contact directly, without the collision pass.
    shot->SetContact(enemy);
    application.UpdateEntities();
    // Damage 4 from 100 leaves 96, counted as one hit for the player.
    EXPECT_EQ(enemy->GetHitPoints(), 96);
    EXPECT_EQ(player->hits, 1);
    EXPECT_EQ(enemy->lastFuelUse, world.time);  // fuel damage 0 still marks the fuel used
    EXPECT_TRUE(shot->hidden);
    // Slot 1's effect is placed at the enemy's model.
    EXPECT_EQ(FakeEffects::In(shot, 1)->placedAt, enemy->GetModel());
    int frames = 0;
    // Each round draws effects and sweeps. A shot still present gets its impact killed and its
    // contact set again, and then updates. A dead impact lets the first sweep remove it (0
    // rounds); a live one takes 2.
    for (; frames < 5 && !Weapons().empty(); ++frames) {
        application.DrawEntityEffects();
        application.SweepDeadEntities();
        if (Weapons().empty()) break;
        impact->alive = false;    // the effect's particles die out
        shot->SetContact(enemy);  // still touching: no second damage while finished
        application.UpdateEntities();
    }
    EXPECT_EQ(frames, c.framesToEnd);
    EXPECT_EQ(enemy->GetHitPoints(), 96);
    EXPECT_EQ(player->hits, 1);
}

INSTANTIATE_TEST_SUITE_P(Fighting, HitTest,
                         ::testing::Values(HitCase{"without_a_live_impact_ends_at_once", false, 0},
                                           HitCase{"with_a_live_impact_waits_for_it", true, 2}));

// The first shot touches its owner, and the second touches the owner's other shot.
TEST_F(FightingTest, AShotSparesItsOwnerAndItsOwnersWeapons) {
    Weapon* first = Spawn("gun.txt", player);
    Weapon* second = Spawn("gun.txt", player);
    first->SetContact(player);
    second->SetContact(first);
    application.UpdateEntities();
    // Neither hit counts: nothing hid and the owner kept 100 hit points.
    EXPECT_FALSE(first->hidden);
    EXPECT_FALSE(second->hidden);
    EXPECT_EQ(player->GetHitPoints(), 100);
}

// The canon flies its range of 1, and its post effect spawns the blast within five frames.
TEST_F(FightingTest, APostEffectScoresForTheVehicleThatFiredTheFirstWeapon) {
    Weapon* canon = Spawn("canon.txt", player);
    ASSERT_NE(canon, nullptr);
    Weapon* blast = nullptr;
    for (int frame = 0; frame < 5 && !blast; ++frame) {
        Frame();
        for (Weapon* w : Weapons())
            if (w->GetName() == "Force Blast") blast = w;
    }
    ASSERT_NE(blast, nullptr);
    // The blast is owned by the vehicle that fired the canon, not by the canon.
    EXPECT_EQ(blast->GetOwner(), player);
    EXPECT_EQ(blast->GetWeaponType(), WeaponTypes::RADIAL_BLAST);
    // The blast keeps the damages from its own definition.
    EXPECT_EQ(blast->GetFuelDamage(), 7);
    EXPECT_EQ(blast->GetForceDamage(), 3);
    EXPECT_TRUE(blast->GetModel()->inRenderList);
}

// ---- Radial blasts ---------------------------------------------------------------------------

struct GrowthCase {
    const char* name;
    const char* file;
    int framesToFull;
};
void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.name;
}

class BlastGrowthTest : public FightingTest, public ::testing::WithParamInterface<GrowthCase> {};

// Radius and duration are overridden, so only the growth time differs. The clock does not move:
// each Update grows the blast by one 0.01 s frame, so 0.2 s takes 20 updates and 0.4 s takes 40. A
// further update must then hold the radius at exactly 5 with ratio 1.
TEST_P(BlastGrowthTest, ReachesItsRadiusAfterItsGrowthTime) {
    const GrowthCase& c = GetParam();
    Weapon* blast = Spawn(c.file, player);
    blast->SetRadius(5.0f);
    blast->SetDuration(100.0f);
    int frames = 0;
    // Counts updates until the radius is within 1e-4 of 5.
    while (blast->blastRadius < 5.0f - 1e-4f && frames < 100) {
        blast->Update(nullptr);
        ++frames;
    }
    EXPECT_EQ(frames, c.framesToFull);
    blast->Update(nullptr);
    EXPECT_EQ(blast->blastRadius, 5.0f);
    EXPECT_FLOAT_EQ(blast->blastRatio, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Fighting, BlastGrowthTest,
                         ::testing::Values(GrowthCase{"force_blast_in_0_2_s", "blast.txt", 20},
                                           GrowthCase{"other_blast_in_0_4_s", "field.txt", 40}));

// Both vehicles are 2 units from the player, inside the 14 radius. Each loses up to 10 fuel, and
// the owner gains only what was taken: 5 from the low one and 10 from the high one, so 100 + 15 =
// 115.
TEST_F(FightingTest, AnIrradiationFieldHandsTheDrainedFuelToItsOwner) {
    Vehicle* low = AddVehicle("Diveroruz Lancer", 22.0f, 20.0f);
    Vehicle* high = AddVehicle("Diveroruz Lancer", 18.0f, 20.0f);
    low->SetFuel(5);
    high->SetFuel(40);
    player->SetFuel(100);
    Weapon* field = Spawn("field.txt", player);
    field->Update(nullptr);
    EXPECT_EQ(low->GetFuel(), 0);
    EXPECT_EQ(high->GetFuel(), 30);
    EXPECT_EQ(player->GetFuel(), 115);
}

// Without a RADIUS the blast ratio stays 0 and all 16 elements of the model matrix stay finite.
TEST_F(FightingTest, ABlastWithoutARadiusNeverScalesItsModel) {
    Weapon* blast = Spawn("flat.txt", player);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(blast->blastRatio, 0.0f);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(blast->GetMatrixElement(i))) << i;
}

// The ram's update boosts its owner and follows the owner's x. The 100 s delay keeps the boost
// from ending through the delay rule.
TEST_F(FightingTest, RammingSpeedBoostsItsOwnerAndItsExpiryEndsTheBoost) {
    player->SetRammingSpeed();
    player->SetSecondaryWeaponDelay(100.0f);
    Weapon* ram = Spawn("ram.txt", player);
    ram->Update(nullptr);
    EXPECT_TRUE(player->boostActive);
    EXPECT_EQ(player->maxSpeed, 2.0f);
    EXPECT_EQ(ram->GetMatrixElement(12), player->GetMatrixElement(12));
    // Past the ram's 1.5 s duration: its update reports WEAPON_DESTROYED, and that end stops the
    // boost.
    world.time += 2.0f;
    std::unique_ptr<Message> m = ram->Update(nullptr);
    EXPECT_EQ(m->GetType(), MessageTypes::WEAPON_DESTROYED);
    EXPECT_FALSE(player->boostActive);
    EXPECT_EQ(player->maxSpeed, 1.0f);
}

// The shot is placed at the enemy, 1 unit from the player and so inside the blast's radius of 5.
// The blast's update makes the blast the shot's contact.
TEST_F(FightingTest, NoContactOrOwnerOutlivesItsEntity) {
    Vehicle* enemy = AddVehicle("Diveroruz Lancer", 21.0f, 20.0f);
    Weapon* shot = Spawn("gun.txt", enemy);
    Weapon* blast = Spawn("blast.txt", player);
    PlaceAt(*shot, 21.0f, 20.0f);
    blast->Update(nullptr);
    ASSERT_EQ(shot->GetContact(), blast);
    world.DestroyEntity(blast);
    // Destroying the blast clears the shot's contact.
    EXPECT_EQ(shot->GetContact(), nullptr);
    world.DestroyEntity(enemy);
    // Destroying the shot's owner clears the owner as well.
    EXPECT_EQ(shot->GetOwner(), nullptr);
    // Updating the shot with neither contact nor owner must not fail.
    EXPECT_NO_FATAL_FAILURE(shot->Update(nullptr));
}

}  // namespace
