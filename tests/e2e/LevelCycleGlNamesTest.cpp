// Levels loaded and left again and again through the game's own loading screens, on a real
// GL context: the textures and display lists alive after later cycles are no more than after
// the first. The game keeps what it makes for the whole run (the textures cached by file, the
// fonts' lists), so the first cycle makes all there is; a name made for a level and never
// deleted is freed with the context at exit, where LeakSanitizer cannot see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/MenuNames.h"
#include "tests/e2e/ScriptedGame.h"
#include "tests/gl/GlNames.h"
#include "ui/MenuSystem.h"
#include "world/World.h"

namespace {

namespace mn = menunames;
using e2e::ScriptedGame;

constexpr int kLaterCycles = 2;
constexpr int kFramesPerVisit = 20;
constexpr int kMenuFrameLimit = 1000;
// The vehicle selection menu each mode is started from and returns to.
const char* const kSelectionMenus[kGameModes] = {mn::kSelectionBattle, mn::kSelectionVersus,
                                                 mn::kSelectionAssault, mn::kSelectionStory,
                                                 mn::kSelectionSurvival};

struct Visit {
    int mode;
    std::string path;
};

// The first level of every mode, as start-up lists them.
std::vector<Visit> FirstLevelOfEachMode() {
    std::vector<Visit> visits;
    for (int mode = 0; mode < kGameModes; ++mode)
        if (!application.GetLevelList(mode).empty())
            visits.push_back({mode, application.GetLevelList(mode).front()});
    return visits;
}

// From the mode's selection menu to the loading screen, whose step loads the level alone in
// its mode's list; a few level frames; then the unloading screen, whose step leaves it, and
// back to the selection menu.
void LoadPlayLeave(ScriptedGame& game, const Visit& visit) {
    SCOPED_TRACE(visit.path);
    // The same opponents and effects on every visit of a level.
    std::srand(static_cast<unsigned>(std::hash<std::string>{}(visit.path)));
    const std::string selection = kSelectionMenus[visit.mode];
    application.ClearLevelLists();
    application.AddLevel(visit.path, visit.mode);
    menuSystem.SetCurrentMenu(selection);
    game.Frame();
    menuSystem.GoToMenu(mn::kLoadingScreen);
    ASSERT_TRUE(game.FramesUntil(mn::kLevelScreen, kMenuFrameLimit)) << game.Menu();
    ASSERT_NE(world.GetPlayerOne(), nullptr);
    game.Frames(kFramesPerVisit);
    menuSystem.SetPopupMenu("", false);
    menuSystem.GoToMenu(mn::kUnloadingScreen);
    ASSERT_TRUE(game.FramesUntil(selection, kMenuFrameLimit)) << game.Menu();
    EXPECT_EQ(world.GetPlayerOne(), nullptr);
}

void Cycle(ScriptedGame& game, const std::vector<Visit>& visits) {
    for (const Visit& visit : visits) ASSERT_NO_FATAL_FAILURE(LoadPlayLeave(game, visit));
}

TEST(LevelCycleGlNames, LaterCyclesKeepNoMoreTexturesOrDisplayListsThanTheFirst) {
    ScriptedGame game;
    ASSERT_TRUE(game.SkipIntro()) << game.Menu();
    const std::vector<Visit> visits = FirstLevelOfEachMode();
    ASSERT_EQ(visits.size(), static_cast<std::size_t>(kGameModes));

    ASSERT_NO_FATAL_FAILURE(Cycle(game, visits));
    const gltest::GlNames first = gltest::LiveGlNames();
    // Something to count: the levels' textures and the menus' fonts.
    ASSERT_GT(first.textures, 0);
    ASSERT_GT(first.lists, 0);
    for (int cycle = 1; cycle <= kLaterCycles; ++cycle)
        ASSERT_NO_FATAL_FAILURE(Cycle(game, visits));
    const gltest::GlNames later = gltest::LiveGlNames();
    EXPECT_LE(later.textures, first.textures);
    EXPECT_LE(later.lists, first.lists);
    EXPECT_TRUE(game.Dialogs().shown.empty());
}

}  // namespace
