// Level start and leave on shipped levels, through the Application's own two steps: which
// level is built, which computer vehicles it brings and at what difficulty, where the level
// cursors stand afterwards, and that nothing of a level's state reaches the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/FileLoader.h"
#include "app/InputState.h"
#include "game/LoadingSteps.h"
#include "game/MenuNames.h"
#include "tests/app/TempDir.h"
#include "tests/game/CrowdedLevel.h"
#include "tests/game/ShippedGameFixture.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/VehicleDriver.h"
#include "world/World.h"

namespace {

// The AI Difficulty selector's indices.
constexpr int kMedium = 0;
constexpr int kHard = 1;
constexpr int kEasy = 3;

class LevelStart : public ShippedGameTest {
protected:
    void SetUp() override { ShippedGameTest::SetUp(); }
    void TearDown() override {
        application.EndLevel(LeaveButton::Other);
        ShippedGameTest::TearDown();
    }

    static std::string File(const std::string& name) {
        return fileLoader.GetRoot() + "\\RESOURCES\\Files\\" + name;
    }
    // A mode whose list is exactly these files.
    static void Levels(int mode, std::initializer_list<const char*> files) {
        application.ClearLevelLists();
        application.SetGameMode(mode);
        for (const char* file : files) application.AddLevel(File(file), mode);
    }
    // The computer vehicles in play, batteries aside.
    static int ComputerVehicles() {
        int count = 0;
        for (const GameEntity* e : world.collisionList)
            if (e->GetKind() == EntityKind::Vehicle && !static_cast<const Vehicle*>(e)->IsHuman() &&
                e->GetName() != "Battery")
                ++count;
        return count;
    }
};

// The difficulty is set before the level is built, so that the vehicles the level file places
// drive at it as well as the one a Battle level adds.
TEST_F(LevelStart, EveryComputerVehicleDrivesAtTheChosenDifficulty) {
    const struct {
        int mode;
        const char* file;
        int index;
        float difficulty;
    } rows[] = {{Assault, "Assault1.txt", kEasy, 0.25f}, {Battle, "Bathroom1.txt", kHard, 0.75f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        Levels(row.mode, {row.file});
        ASSERT_TRUE(application.StartLevel(0, row.index, 0, 0, false));
        ASSERT_NE(application.GetEnemy(0), nullptr);
        for (int i = 0; i < kEnemySlots && application.GetEnemy(i); ++i) {
            const VehicleDriver* driver = application.GetEnemy(i)->GetController();
            ASSERT_NE(driver, nullptr);
            EXPECT_FLOAT_EQ(driver->GetDifficulty(), row.difficulty);
        }
        application.EndLevel(LeaveButton::Other);
    }
}

// Battle and Survival add one computer vehicle of their own to what the level file places;
// the other modes play with the file's.
TEST_F(LevelStart, BattleAndSurvivalAddOneComputerVehicle) {
    const struct {
        int mode;
        const char* file;
        int added;
    } rows[] = {{Battle, "Bathroom1.txt", 1},
                {Survival, "DiningRoom.txt", 1},
                {Assault, "Assault1.txt", 0},
                {Story, "Story1.txt", 0},
                {Versus, "Bathroom1.txt", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        world.BuildLevel(File(row.file));
        const int placed = ComputerVehicles();
        world.ClearLevel();
        Levels(row.mode, {row.file});
        ASSERT_TRUE(application.StartLevel(0, kMedium, 0, 1, true));
        EXPECT_EQ(ComputerVehicles(), placed + row.added);
        application.EndLevel(LeaveButton::Other);
    }
}

TEST_F(LevelStart, VersusGivesPlayerTwoItsOwnChoice) {
    Levels(Versus, {"Bathroom1.txt"});
    ASSERT_TRUE(application.StartLevel(0, kMedium, 0, 3, false));
    ASSERT_NE(application.GetPlayer(0), nullptr);
    ASSERT_NE(application.GetPlayer(1), nullptr);
    const std::string tank = application.GetPlayer(0)->GetName();
    const std::string second = application.GetPlayer(1)->GetName();
    application.EndLevel(LeaveButton::Other);

    Levels(Versus, {"Bathroom1.txt"});
    ASSERT_TRUE(application.StartLevel(0, kMedium, 3, 0, false));
    EXPECT_EQ(application.GetPlayer(0)->GetName(), second);
    EXPECT_EQ(application.GetPlayer(1)->GetName(), tank);
    EXPECT_NE(tank, second);
}

// Survival has one room: the first of its list, wherever the cursors stand.
TEST_F(LevelStart, SurvivalPlaysTheFirstLevelOfItsList) {
    Levels(Survival, {"DiningRoom.txt", "NoSuchRoom.txt"});
    EXPECT_TRUE(application.StartLevel(1, kMedium, 0, 0, true));
}

TEST_F(LevelStart, TheStartButtonBeginsTheStoryAgainAndAReplayKeepsItsDifficulty) {
    Levels(Story, {"Story1.txt", "Story2.txt", "Story3.txt"});
    application.NextLevel(true);
    application.NextLevel(false);
    application.NextLevel(false);
    ASSERT_EQ(application.GetStoryLevel(), 2);

    ASSERT_TRUE(application.StartLevel(0, kEasy, 0, 0, true));
    EXPECT_EQ(application.GetCurrentLevel(), File("Story1.txt"));
    EXPECT_EQ(application.GetStoryLevel(), 0);
    const float difficulty = world.GetAIDifficulty();
    EXPECT_FLOAT_EQ(difficulty, 0.05f);

    // Lost, and replayed with another setting chosen meanwhile: the level's own stays.
    EXPECT_EQ(application.EndLevel(LeaveButton::Replay), UnloadTarget::LoadingScreen);
    ASSERT_TRUE(application.StartLevel(0, kHard, 0, 0, false));
    EXPECT_EQ(application.GetCurrentLevel(), File("Story1.txt"));
    EXPECT_FLOAT_EQ(world.GetAIDifficulty(), difficulty);
}

TEST_F(LevelStart, ARefusedLevelPutsTheCursorsBackAtTheStart) {
    Levels(Battle, {"Bathroom1.txt", "NoSuchRoom.txt"});
    EXPECT_FALSE(application.StartLevel(1, kMedium, 0, 0, false));
    EXPECT_EQ(application.GetCurrentLevel(), File("Bathroom1.txt"));
    EXPECT_EQ(application.GetStoryLevel(), 0);
    EXPECT_EQ(world.GetPlayerOne(), nullptr);
}

// The loading screen's step reads the menus' selectors; one that is missing reads as its
// first entry: the tank and the Medium difficulty.
TEST_F(LevelStart, WithoutItsSelectorsALevelStartsWithTheirFirstEntries) {
    Levels(Battle, {"Bathroom1.txt"});
    LoadLevelCallback();
    ASSERT_NE(application.GetPlayer(0), nullptr);
    EXPECT_EQ(application.GetPlayer(0)->GetName(), "Davavod Tank");
    EXPECT_FLOAT_EQ(world.GetAIDifficulty(), 0.5f);
}

// Whatever a level went through, the next starts from a fresh level state: a start makes one
// (and is not won), and so does a leave.
TEST_F(LevelStart, EveryFieldOfTheLevelStateStartsFreshAtAStartAndAtALeave) {
    namespace mn = menunames;
    for (const char* menu : {mn::kLevelScreen, mn::kLoseDisplay, mn::kInGameMenu})
        menuSystem.EnsureMenu(menu);
    menuSystem.AddChildMenu(mn::kLevelScreen, mn::kLoseDisplay);
    menuSystem.AddChildMenu(mn::kLevelScreen, mn::kInGameMenu);
    menuSystem.SetCurrentMenu(mn::kLevelScreen);
    const struct {
        const char* name;
        void (*fresh)();
    } ways[] = {{"start", [] { application.ResetLevelState(); }},
                {"leave", [] { application.EndLevel(LeaveButton::Replay); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Levels(Survival, {"DiningRoom.txt"});
        ASSERT_TRUE(application.StartLevel(0, kMedium, 2, 0, false));
        // A kill, then player one's end: decided, the defeat orbit turning, results pending.
        application.GetEnemy(0)->TakeDamage(application.GetEnemy(0)->GetHitPoints());
        application.ApplyLevelRules();
        application.GetPlayer(0)->TakeDamage(application.GetPlayer(0)->GetHitPoints());
        application.ApplyLevelRules();
        for (int i = 0; i < 2; ++i) {
            fake.clock.AdvanceSeconds(0.5);
            frameTimer.Update();
            application.UpdateCamera();
        }
        application.SetResultsPending(true);
        // Escape over the result popup: the in-game menu remembers it.
        menuSystem.SetPopupMenu(mn::kLoseDisplay, true);
        inputState.keys[ESCAPE] = 1;
        application.UpdateResults();
        inputState.keys[ESCAPE] = 0;
        application.SetLevelWon(true);
        const LevelState& state = application.GetLevelState();
        ASSERT_EQ(state.survivalKills, 1);
        ASSERT_TRUE(state.levelOver);
        ASSERT_EQ(state.cameraMode, DefeatCamera);
        ASSERT_GT(state.defeatCameraAngle, kDefeatOrbitStart);
        ASSERT_EQ(state.inGameMenu.GetSavedPopup(), mn::kLoseDisplay);

        way.fresh();
        EXPECT_TRUE(application.GetLevelState() == LevelState{});
        application.EndLevel(LeaveButton::Other);
    }
    // The start also forgets the win; the leave keeps it for what follows (tested above).
    Levels(Battle, {"Bathroom1.txt"});
    application.SetLevelWon(true);
    ASSERT_TRUE(application.StartLevel(0, kMedium, 0, 0, false));
    EXPECT_FALSE(application.IsLevelWon());
}

// A level may hold a record for every cell of the largest room: 10,000 records start, each
// built, and 10,001 are refused with the level's box before anything is built.
TEST_F(LevelStart, ALevelWithARecordInEveryCellStartsAndOneRecordMoreIsRefused) {
    TempDir dir;
    application.ClearLevelLists();
    application.SetGameMode(Battle);
    application.AddLevel(dir.Write("Full.txt", CrowdedLevelText(10000)).string(), Battle);
    ASSERT_TRUE(application.StartLevel(0, kMedium, 0, 0, false));
    EXPECT_TRUE(fake.dialogs.shown.empty());
    // Every record, the walls, player one and Battle's own opponent.
    EXPECT_EQ(world.updateList.size(), 10003u);
    application.EndLevel(LeaveButton::Other);

    application.ClearLevelLists();
    const std::string over = dir.Write("Over.txt", CrowdedLevelText(10001)).string();
    application.AddLevel(over, Battle);
    EXPECT_FALSE(application.StartLevel(0, kMedium, 0, 0, false));
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text,
              "This level holds more than 10000 records, the most the game plays; it cannot be "
              "played.");
    EXPECT_EQ(fake.dialogs.shown[0].caption, over);
    EXPECT_TRUE(world.updateList.empty());
}

// A start builds the level it read and checked, whatever the file has become by the build: a
// file that takes one record more than the game plays, or goes, once the start has read it is
// not read again.
TEST_F(LevelStart, TheLevelBuiltIsTheLevelChecked) {
    namespace fs = std::filesystem;
    TempDir dir;
    const struct {
        const char* name;
        void (*change)(const fs::path& file);
    } changes[] = {
        {"to 10,001 records",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << CrowdedLevelText(10001);
         }},
        {"gone", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        const fs::path file = dir.Write("Level.txt", CrowdedLevelText(10));
        application.ClearLevelLists();
        application.SetGameMode(Battle);
        application.AddLevel(file.string(), Battle);
        int reads = 0;
        const FileLoader::AfterLevelRead hook(fileLoader, [&](const std::string&) {
            if (++reads == 1) change.change(file);
        });
        ASSERT_TRUE(application.StartLevel(0, kMedium, 0, 0, false));
        EXPECT_EQ(reads, 1);
        EXPECT_TRUE(fake.dialogs.shown.empty());
        // The ten records, the walls, player one and Battle's own opponent.
        EXPECT_EQ(world.updateList.size(), 13u);
        application.EndLevel(LeaveButton::Other);
    }
}

// Leaving for the selection menu puts the cursors back at the start; leaving for the loading
// screen keeps them, so that the same level is played again.
TEST_F(LevelStart, LeavingForTheMenuPutsTheCursorsBackAndAReplayKeepsThem) {
    Levels(Battle, {"Bathroom1.txt", "Bathroom2.txt", "Bedroom1.txt"});
    ASSERT_TRUE(application.StartLevel(2, kMedium, 0, 0, false));
    EXPECT_EQ(application.EndLevel(LeaveButton::Replay), UnloadTarget::LoadingScreen);
    EXPECT_EQ(application.GetCurrentLevel(), File("Bedroom1.txt"));
    EXPECT_EQ(application.GetStoryLevel(), 1);

    EXPECT_EQ(application.EndLevel(LeaveButton::Other), UnloadTarget::SelectionMenu);
    EXPECT_EQ(application.GetCurrentLevel(), File("Bathroom1.txt"));
    EXPECT_EQ(application.GetStoryLevel(), 0);
}

}  // namespace
