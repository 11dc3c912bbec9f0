/*
 * Tests the level-loading rules, each one on inputs built in the test with no level running.
 * CollisionList turns a string of letters into owned vehicles and weapons, and FillVehicleSlots
 * sorts them into the player and enemy slots. HudForMode and ChooseUnloadTarget are checked row by
 * row against tables. RefusalOf reads a file with fileLoader.ReadLevel and passes the result to
 * LevelFileRefusal. Its text is empty for a playable level, and it is checked on files written
 * into a TempDir.
 */
#include "game/LevelLoading.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/FileLoader.h"
#include "game/Application.h"
#include "game/CameraControl.h"
#include "platform/ContentLimits.h"
#include "tests/app/HostileFiles.h"
#include "tests/app/TempDir.h"
#include "world/Vehicle.h"
#include "world/Weapon.h"

namespace {

// Why the level file at `path` cannot be played, read as a level start reads it.
std::string RefusalOf(const std::string& path) {
    // The read and the verdict are chained here, so a test sees the same outcome a level start
    // would.
    return LevelFileRefusal(fileLoader.ReadLevel(path));
}

// The collision list of a level, made of vehicles and weapons described by letters:
// '1' and '2' the players, 'B' a battery, 'C' a computer vehicle, 'W' a weapon.
class CollisionList {
public:
    explicit CollisionList(const std::string& kinds) {
        for (char kind : kinds) {
            if (kind == 'W') {
                // The weapon is pushed first and then read back through back(), so owned and list
                // grow one entry at a time.
                owned.push_back(std::make_unique<Weapon>());
                list.push_back(owned.back().get());
                continue;
            }
            auto vehicle = std::make_unique<Vehicle>();
            if (kind == '1' || kind == '2') {
                vehicle->SetHuman(true);
                // Subtracting '0' turns the letter into player number 1 or 2.
                vehicle->SetPlayerNumber(kind - '0');
            } else if (kind == 'B') {
                vehicle->SetName("Battery");
            } else {
                // Any letter other than '1', '2', 'B' and 'W' becomes a computer vehicle.
                vehicle->SetName("Davavod Tank");
            }
            // The raw pointer is taken before the move, because vehicle is empty once its
            // ownership passes to owned.
            list.push_back(vehicle.get());
            owned.push_back(std::move(vehicle));
        }
    }
    // This walks the list, so it costs linear time. The static_cast is only valid for indices
    // whose letter is not 'W'.
    Vehicle* At(size_t i) const { return static_cast<Vehicle*>(*std::next(list.begin(), i)); }

    std::list<GameEntity*> list;

private:
    // These own every entity that list points to, so the pointers stay valid as long as this
    // object lives.
    std::vector<std::unique_ptr<GameEntity>> owned;
};

// The slots fill in list order, skipping index 0 (W) and the batteries at 2 and 5. Player one
// comes from index 3, and the enemies come from indices 1, 4 and 6. None of the three computer
// vehicles is left without a slot, which matches the returned 0. The last argument ends up as
// player one's selection index.
TEST(LevelLoading, SlotsFollowTheCollisionListAndSkipBatteries) {
    CollisionList level("WCB1CBC");
    std::array<Vehicle*, 2> players{};
    std::array<Vehicle*, 5> enemies{};
    EXPECT_EQ(FillVehicleSlots(level.list, players, enemies, 3), 0);
    EXPECT_EQ(players[0], level.At(3));
    EXPECT_EQ(players[1], nullptr);
    EXPECT_EQ(enemies[0], level.At(1));
    EXPECT_EQ(enemies[1], level.At(4));
    EXPECT_EQ(enemies[2], level.At(6));
    EXPECT_EQ(enemies[3], nullptr);
    EXPECT_EQ(level.At(3)->GetSelectionIndex(), 3);
}

// Slots follow the player number, not list order. The last argument goes only to player one, who
// sits at index 1 here.
TEST(LevelLoading, PlayersTakeTheSlotsOfTheirNumbers) {
    CollisionList level("21");
    std::array<Vehicle*, 2> players{};
    std::array<Vehicle*, 5> enemies{};
    FillVehicleSlots(level.list, players, enemies, 2);
    EXPECT_EQ(players[0], level.At(1));
    EXPECT_EQ(players[1], level.At(0));
    EXPECT_EQ(enemies[0], nullptr);
    EXPECT_EQ(level.At(1)->GetSelectionIndex(), 2);
    EXPECT_NE(level.At(0)->GetSelectionIndex(), 2);
}

// The computer vehicles at indices 0, 1, 3, 4 and 5 fill all five enemy slots. The two at indices
// 7 and 8 are left over, which matches the returned 2.
TEST(LevelLoading, TheFirstFiveComputerVehiclesTakeTheSlots) {
    CollisionList level("CCBCCC1CC");
    std::array<Vehicle*, 2> players{};
    std::array<Vehicle*, 5> enemies{};
    EXPECT_EQ(FillVehicleSlots(level.list, players, enemies, 0), 2);
    EXPECT_EQ(enemies[4], level.At(5));
    EXPECT_EQ(players[0], level.At(6));
}

// The fields compared follow HudSetup's order: health bar, energy bar, left panel, right panel,
// camera. In this table only Versus shows no bars and uses the overview camera.
TEST(LevelLoading, HudAndCameraByMode) {
    struct Row {
        int mode;
        HudSetup setup;
    };
    const Row rows[] = {
        {Versus, {false, false, true, true, OverviewCamera}},
        {Battle, {true, true, false, false, ChaseCamera}},
        {Story, {true, true, false, false, ChaseCamera}},
        {Assault, {true, true, false, true, ChaseCamera}},
        {Survival, {true, true, false, true, ChaseCamera}},
    };
    for (const Row& row : rows) {
        const HudSetup s = HudForMode(row.mode);
        EXPECT_EQ(s.healthBar, row.setup.healthBar) << row.mode;
        EXPECT_EQ(s.energyBar, row.setup.energyBar) << row.mode;
        EXPECT_EQ(s.leftPanel, row.setup.leftPanel) << row.mode;
        EXPECT_EQ(s.rightPanel, row.setup.rightPanel) << row.mode;
        EXPECT_EQ(s.cameraMode, row.setup.cameraMode) << row.mode;
    }
}

struct UnloadCase {
    const char* name;
    LeaveButton button;
    bool lastLevel;
    int mode;
    UnloadTarget target;
};
// With this, gtest prints the case's name in a failure message instead of its raw bytes.
void PrintTo(const UnloadCase& c, std::ostream* os) {
    *os << c.name;
}

class Unloading : public ::testing::TestWithParam<UnloadCase> {};

TEST_P(Unloading, GoesWhereTheButtonAsks) {
    const UnloadCase& c = GetParam();
    EXPECT_EQ(ChooseUnloadTarget(c.button, c.lastLevel, c.mode), c.target);
}

using B = LeaveButton;
constexpr UnloadTarget kLoad = UnloadTarget::LoadingScreen;
constexpr UnloadTarget kMenu = UnloadTarget::SelectionMenu;

// The lambda makes each name field a test name, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    LevelLoading, Unloading,
    ::testing::Values(
        UnloadCase{"StoryNextLevel", B::NextLevel, false, Story, kLoad},
        UnloadCase{"LostReplay", B::Replay, false, Battle, kLoad},
        UnloadCase{"VersusReplay", B::Replay, false, Versus, kLoad},
        UnloadCase{"BattleWinReplay", B::BattleWinReplay, false, Battle, kLoad},
        UnloadCase{"ReturnToMenu", B::Other, false, Assault, kMenu},
        UnloadCase{"LastBattleLevelReplayed", B::BattleWinReplay, true, Battle, kLoad},
        UnloadCase{"LastAssaultLevelReplayed", B::BattleWinReplay, true, Assault, kLoad},
        UnloadCase{"LastBattleLevelReturn", B::Other, true, Battle, kMenu},
        UnloadCase{"StorySixReturn", B::Other, true, Story, kMenu},
        UnloadCase{"StorySixNextLevelIsNoWayOn", B::NextLevel, true, Story, kMenu},
        UnloadCase{"LastBattleLevelOnlyItsWinReplayGoesOn", B::Replay, true, Battle, kMenu},
        // "Restart Level" plays the level again, won or not, last or not.
        UnloadCase{"RestartAfterTheLastBattleLevel", B::RestartLevel, true, Battle, kLoad},
        UnloadCase{"RestartAfterStorySix", B::RestartLevel, true, Story, kLoad},
        UnloadCase{"RestartMidway", B::RestartLevel, false, Survival, kLoad}),
    [](const auto& info) { return std::string(info.param.name); });

// A level file of `records` copies of one record under a readable header.
std::string LevelOf(std::size_t records) {
    // The header alone is a playable 20 by 20 level, so only the number of records decides between
    // the last two files.
    std::string text = "floor.jpg wall.jpg walls.jpg (20,20)\n";
    for (std::size_t i = 0; i < records; ++i) text += "GAME_ENTITY crate.ms3d (5,5) 1 1 NONE\n";
    return text;
}

// An empty refusal means the level plays. A missing file is refused with the same text as an
// unreadable one.
TEST(LevelLoading, ALevelBuildsOnlyFromAReadableHeaderAndNotTooManyRecords) {
    TempDir dir;
    const std::string unreadable = "This level cannot be read, so it cannot be played.";
    const std::string tooMany =
        "This level holds more than 10000 records, the most the game plays; it cannot be played.";
    const struct {
        const char* name;
        std::string text;
        std::string refusal;
    } files[] = {
        {"Good.txt", "floor.jpg wall.jpg walls.jpg (20,20)\n", ""},
        {"Truncated.txt", "floor.jpg wall.jpg walls.jpg (20,\n", unreadable},
        {"Empty.txt", "", unreadable},
        // Read, but too small or absurd: the level builder takes it in at a size it can use
        // and says so in its own box.
        {"Tiny.txt", "floor.jpg wall.jpg walls.jpg (0,0)\n", ""},
        {"SmallestInt.txt", "floor.jpg wall.jpg walls.jpg (-2147483648,20)\n", ""},
        {"LargestInt.txt", "floor.jpg wall.jpg walls.jpg (20,2147483647)\n", ""},
        // A record for every cell of the largest room, and one more.
        {"AtTheCap.txt", LevelOf(10000), ""},
        {"BeyondTheCap.txt", LevelOf(10001), tooMany},
    };
    for (const auto& f : files) {
        const std::string path = dir.Write(f.name, f.text).string();
        EXPECT_EQ(RefusalOf(path), f.refusal) << f.name;
    }
    EXPECT_EQ(RefusalOf((dir.path / "Missing.txt").string()), unreadable);
}

TEST(LevelLoading, WhatIsNoLevelFileIsRefusedAtOnce) {
    TempDir dir;
    // A directory with a level file's name has to be refused like a bad file.
    std::filesystem::create_directories(dir.path / "Folder.txt");
    const std::filesystem::path places[] = {
        dir.path / "Folder.txt",
        hostile::MakeFifo(dir.path / "Fifo.txt"),
        hostile::MakeEndless(dir.path / "Endless.txt"),
        dir.Write("Huge.txt", "floor.jpg wall.jpg walls.jpg (20,20)\n" +
                                  std::string(contentlimits::kMaxLevelFileBytes, ' ')),
    };
    // WithinSeconds bounds each read, so a FIFO or an endless file fails the test instead of
    // hanging it. The huge file holds a header plus kMaxLevelFileBytes spaces, so it is over the
    // limit by the header's length.
    for (const std::filesystem::path& place : places)
        EXPECT_FALSE(hostile::WithinSeconds(place, [&] {
            return RefusalOf(place.string()).empty();
        })) << place;
}

}  // namespace
