#pragma once
// A level played frame by frame through the game's own passes at a fixed 16 ms frame, with
// the shipped content of the build tree, the global objects and the platform fakes.
#include <cstdint>
#include <memory>

#include "app/FrameTimer.h"
#include "game/MenuNames.h"
#include "tests/app/TempDir.h"
#include "tests/game/ShippedGameFixture.h"
#include "world/World.h"

class LevelPassTest : public ShippedGameTest {
protected:
    static constexpr std::uint32_t kFrameMs = 16;
    static constexpr float kFrame = 0.016f;

    void SetUp() override {
        ShippedGameTest::SetUp();
        frameTimer.Init(false);
        fake.clock.milliseconds = 1000;
        frameTimer.Update();
        fake.clock.milliseconds += kFrameMs;
        frameTimer.Update();
        menuSystem.EnsureMenu(menunames::kMainMenu);
        menuSystem.EnsureMenu(menunames::kLevelScreen);
        menuSystem.SetCurrentMenu(menunames::kLevelScreen);
    }
    void TearDown() override {
        world.ClearLevel();
        ShippedGameTest::TearDown();
    }

    // The update passes of one frame, then the clocks move on by one frame.
    void Frame() {
        application.UpdateCollisions();
        application.UpdateEntities();
        application.DrawEntityEffects();
        application.SweepDeadEntities();
        world.time += kFrame;
        fake.clock.milliseconds += kFrameMs;
        frameTimer.Update();
    }
};
