// Shipped levels of every mode loaded and left, one after the other, through the loading
// screens' own steps: each starts as a level, each leave empties the World, and in the
// sanitizer build nothing that the cycles allocated is left unreachable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/LoadingSteps.h"
#include "game/MenuNames.h"
#include "tests/app/TempDir.h"
#include "tests/game/ShippedGameFixture.h"
#include "ui/GameFonts.h"
#include "ui/RecordingCanvas.h"
#include "world/World.h"

#ifdef BRASK_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace mn = menunames;

namespace {

constexpr int kCycles = 20;
constexpr int kFramesPerVisit = 3;

class LevelCycles : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // The menus draw on a recording canvas.
        SetMenuCanvas(&canvas);
        menuSystem.DeleteFonts();
        for (const GameFont& font : kGameFonts)
            menuSystem.CreateFont(kGameFontFace, font.height, font.bold, false, false);
        menuSystem.EnsureMenu(mn::kLevelScreen);
    }
    void TearDown() override {
        application.EndLevel(LeaveButton::Other);
        ShippedGameTest::TearDown();
    }

    void Frame() {
        fake.clock.milliseconds += 10;
        RunFrame();
    }

    RecordingCanvas canvas;
};

TEST_F(LevelCycles, EveryModeLoadsAndLeavesWithoutLeaks) {
    struct Visit {
        int mode;
        std::string path;
    };
    std::vector<Visit> visits;
    for (int mode = 0; mode < kGameModes; ++mode)
        for (const std::string& path : application.GetLevelList(mode))
            visits.push_back({mode, path});
    ASSERT_FALSE(visits.empty());

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // Spread over the list, so that every mode is met within the cycles.
        const Visit& visit = visits[(static_cast<std::size_t>(cycle) * 7) % visits.size()];
        SCOPED_TRACE(visit.path);
        application.ClearLevelLists();
        application.AddLevel(visit.path, visit.mode);
        application.SetGameMode(visit.mode);
        LoadLevelCallback();
        Frame();
        ASSERT_TRUE(application.IsLevelFrame());
        for (int i = 1; i < kFramesPerVisit; ++i) Frame();
        UnloadLevelCallback();
        Frame();
        EXPECT_TRUE(world.updateList.empty());
        EXPECT_TRUE(world.collisionList.empty());
        EXPECT_EQ(world.GetPlayerOne(), nullptr);
    }
#ifdef BRASK_ADDRESS_SANITIZER
    // Everything still held belongs to the globals and stays reachable; anything else the
    // cycles made and lost is a leak.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

}  // namespace
