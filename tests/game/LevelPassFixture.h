#pragma once
// A level played frame by frame through the game's own passes at a fixed frame (16 ms unless
// a test asks for another), with the shipped content of the build tree, the global objects
// and the platform fakes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "game/MenuNames.h"
#include "tests/app/TempDir.h"
#include "tests/game/ShippedGameFixture.h"
#include "world/World.h"

class LevelPassTest : public ShippedGameTest {
protected:
    explicit LevelPassTest(std::uint32_t frameMs = 16)
        : frameMs(frameMs), frameSeconds(static_cast<float>(frameMs) / 1000.0f) {}

    void SetUp() override {
        ShippedGameTest::SetUp();
        StartFrameClock();
        menuSystem.EnsureMenu(menunames::kMainMenu);
        menuSystem.EnsureMenu(menunames::kLevelScreen);
        menuSystem.SetCurrentMenu(menunames::kLevelScreen);
    }
    void TearDown() override {
        world.ClearLevel();
        ShippedGameTest::TearDown();
    }

    // The frame timer started afresh, its first frame already measured at one frame's length.
    void StartFrameClock() {
        frameTimer.Init(false);
        fake.clock.milliseconds = 1000;
        frameTimer.Update();
        fake.clock.milliseconds += frameMs;
        frameTimer.Update();
    }

    // The shipped level `file` built with the level's random draws seeded by `seed`, its
    // computer drivers at the middle difficulty, and player one's tank placed in it.
    static void StartShippedLevel(const std::string& file, unsigned seed) {
        std::srand(seed);
        world.SetAIDifficulty(0.5f);
        world.BuildLevel(fileLoader.GetRoot() + "\\RESOURCES\\Files\\" + file);
        world.CreatePlayerVehicle(0);
    }

    // The update passes of one frame, then the clocks move on by one frame.
    void Frame() {
        application.UpdateCollisions();
        application.UpdateEntities();
        application.DrawEntityEffects();
        application.SweepDeadEntities();
        world.time += frameSeconds;
        fake.clock.milliseconds += frameMs;
        frameTimer.Update();
    }

    const std::uint32_t frameMs;
    const float frameSeconds;
};
