// The game's own menus driven through the game's own frame with scripted mouse messages:
// from the intro to the main menu, into a level of each kind of selection menu, and out of
// the level by the in-game menu's buttons, through the unloading screen to where each leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MenuNames.h"
#include "tests/app/TempDir.h"
#include "tests/game/CatalogueFlowFixture.h"
#include "tests/game/CrowdedLevel.h"

namespace mn = menunames;

namespace {

struct Start {
    const char* name;
    std::vector<std::string> clicks;
    const char* selection;  // where "Return to Menu " leads back to
};

class CatalogueStart : public CatalogueFlow, public ::testing::WithParamInterface<Start> {};

TEST_P(CatalogueStart, EntersALevelAndLeavesItForItsSelectionMenu) {
    EnterLevel(GetParam().clicks);
    ASSERT_NE(world.GetPlayerOne(), nullptr);
    Escape();
    ASSERT_EQ(menuSystem.GetPopupMenuName(), mn::kInGameMenu);
    Click("Return to Menu ");
    EXPECT_TRUE(FramesUntil(GetParam().selection, 200));
    EXPECT_EQ(world.GetPlayerOne(), nullptr);
}

const Start kStarts[] = {
    {"Battle", {"Single-Player", "Battle Mode ", "To Battle!"}, mn::kSelectionBattle},
    {"Assault", {"Single-Player", "Assault Mode ", "To Battle!"}, mn::kSelectionAssault},
    {"Survival", {"Single-Player", "Survival", "To Battle!"}, mn::kSelectionSurvival},
    {"Story", {"Single-Player", "Story Mode ", "Begin Game  "}, mn::kSelectionStory},
    {"Versus", {"Multi-Player", "2-Player Vs.", "To Battle!"}, mn::kSelectionVersus},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueStart, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CatalogueFlow, RestartLevelGoesThroughUnloadingBackIntoTheLevel) {
    EnterLevel({"Single-Player", "Battle Mode ", "To Battle!"});
    Escape();
    Click("Restart Level");
    ASSERT_TRUE(FramesUntil(mn::kUnloadingScreen, 100));
    EXPECT_TRUE(FramesUntil(mn::kLevelScreen, 200));
    EXPECT_NE(world.GetPlayerOne(), nullptr);
}

TEST_F(CatalogueFlow, ExitGameEndsTheLoopFromTheLevel) {
    EnterLevel({"Single-Player", "Battle Mode ", "To Battle!"});
    Escape();
    Click("Exit Game");
    EXPECT_FALSE(window.IsRunning());
}

// However many records a level holds, its in-game menu opens and its buttons answer: a Battle
// room with a record in every cell is left for the selection menu, entered again and left by
// "Exit Game".
TEST_F(CatalogueFlow, TheInGameMenuAndTheExitAnswerInARoomWithARecordInEveryCell) {
    TempDir dir;
    application.ClearLevelLists();
    application.AddLevel(dir.Write("Full.txt", CrowdedLevelText(10000)).string(), Battle);
    EnterLevel({"Single-Player", "Battle Mode ", "To Battle!"});
    ASSERT_GE(world.updateList.size(), 10000u);
    Escape();
    ASSERT_EQ(menuSystem.GetPopupMenuName(), mn::kInGameMenu);
    Click("Return to Menu ");
    ASSERT_TRUE(FramesUntil(mn::kSelectionBattle, 200));
    EXPECT_TRUE(world.updateList.empty());
    ClickThrough({"To Battle!"});
    ASSERT_TRUE(FramesUntil(mn::kLevelScreen, 200));
    Escape();
    ASSERT_EQ(menuSystem.GetPopupMenuName(), mn::kInGameMenu);
    Click("Exit Game");
    EXPECT_FALSE(window.IsRunning());
}

TEST_F(CatalogueFlow, TheFirstStoryRoomOpensWithTheChosenRacesIntroduction) {
    EnterLevel({"Single-Player", "Story Mode ", "Begin Game  "});
    EXPECT_TRUE(menuSystem.HasDialogue("terran_intro1"));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(menuSystem.IsDialogueActive());
    // The introduction's first page types out in the level screen's dialogue box.
    bool typed = false;
    for (int i = 0; i < 200 && !typed; ++i) {
        canvas.Clear();
        Frame();
        for (const std::string& text : canvas.Texts())
            typed = typed || text.find("Davavod to base.") != std::string::npos;
    }
    EXPECT_TRUE(typed);
}

}  // namespace
