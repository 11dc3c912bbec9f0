/*
 * Tests the camera rule at two levels. NextCameraMode is checked as a pure function of the current
 * view, the held camera key, the game mode and who has been destroyed, and ShotFor as the per-view
 * shot with its crosshair flag. The CameraStep fixture then drives Application::UpdateCamera
 * through the globals: a level screen, a human player one and one enemy, and frames half a second
 * apart, so orbit angles come out in exact quarter-radian steps.
 */
#include "game/CameraControl.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/InputState.h"
#include "game/Application.h"
#include "game/MenuNames.h"
#include "tests/game/GlobalsFixture.h"
#include "world/Vehicle.h"

namespace mn = menunames;

namespace {

struct CameraCase {
    const char* name;
    CameraMode before;
    // Index into the key array passed to NextCameraMode.
    int key;  // camera key slot held, or -1
    int mode;
    bool playersDestroyed;
    bool enemiesDestroyed;
    CameraMode after;
};
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraModeRule : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraModeRule, ByKeysModeAndDefeat) {
    const CameraCase& c = GetParam();
    // Every slot starts at zero, so at most one camera key is held.
    std::uint8_t keys[InputState::kSlots] = {};
    if (c.key >= 0) keys[c.key] = 1;
    EXPECT_EQ(NextCameraMode(c.before, keys, c.mode, c.playersDestroyed, c.enemiesDestroyed),
              c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraModeRule,
    ::testing::Values(
        CameraCase{"NoKeyKeepsTheView", TopDownCamera, -1, Battle, false, false, TopDownCamera},
        CameraCase{"KeypadOneChase", TopDownCamera, CameraKey1, Battle, false, false, ChaseCamera},
        CameraCase{"KeypadTwoTopDown", ChaseCamera, CameraKey2, Story, false, false, TopDownCamera},
        CameraCase{"KeypadThreeFront", ChaseCamera, CameraKey3, Assault, false, false, FrontCamera},
        CameraCase{"VersusIgnoresTheKeys", OverviewCamera, CameraKey1, Versus, false, false,
                   OverviewCamera},
        CameraCase{"DefeatOrbitsOverAnyKey", ChaseCamera, CameraKey2, Battle, true, false,
                   DefeatCamera},
        CameraCase{"EverybodyGoneKeepsTheView", FrontCamera, -1, Battle, true, true, FrontCamera},
        CameraCase{"VersusHasNoDefeatOrbit", OverviewCamera, -1, Versus, true, false,
                   OverviewCamera}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, OnlyTheChaseViewShowsTheCrosshair) {
    // ChaseCamera and the values 0 and 7 all give the chase shot with its crosshair.
    for (int mode : {0, static_cast<int>(ChaseCamera), 7}) {
        const CameraShot shot = ShotFor(static_cast<CameraMode>(mode));
        EXPECT_EQ(shot.followMode, ChaseCamera) << mode;
        EXPECT_TRUE(shot.crosshair) << mode;
    }
    EXPECT_EQ(ShotFor(TopDownCamera).a, 50.0f);
    EXPECT_FALSE(ShotFor(TopDownCamera).crosshair);
    EXPECT_FALSE(ShotFor(FrontCamera).crosshair);
    EXPECT_TRUE(ShotFor(OverviewCamera).overview);
    EXPECT_TRUE(ShotFor(DefeatCamera).orbitAngle);
    EXPECT_FALSE(ShotFor(DefeatCamera).crosshair);
}

// The camera step through the globals, on the level screen with a player-one vehicle.
class CameraStep : public GlobalsTest {
protected:
    void SetUp() override {
        GlobalsTest::SetUp();
        menuSystem.EnsureMenu(mn::kLevelScreen);
        menuSystem.SetCurrentMenu(mn::kLevelScreen);
        playerOne.SetHuman(true);
        playerOne.SetPlayerNumber(1);
        playerOne.SetHitPoints(10);
        enemy.SetHitPoints(10);
        // TakeVehicleSlots reads the collision list, so the list holds both vehicles only for that
        // call and is emptied after it.
        world.collisionList = {&playerOne, &enemy};
        application.TakeVehicleSlots(0);
        world.collisionList.clear();
        world.playerOneVehicle = &playerOne;
        application.SetCameraMode(ChaseCamera);
    }
    void TearDown() override {
        world.playerOneVehicle = nullptr;
        application.DropLevelState();
        GlobalsTest::TearDown();
    }
    void Frame(int key = -1) {
        // Releases all three camera keys first, so a key held in the previous frame is not still
        // held.
        inputState.keys[CameraKey1] = inputState.keys[CameraKey2] = inputState.keys[CameraKey3] = 0;
        if (key >= 0) inputState.keys[key] = 1;
        // Half a second per frame, so each step adds 0.5 s of orbit time.
        fake.clock.AdvanceSeconds(0.5);
        frameTimer.Update();
        application.UpdateCamera();
    }
    Vehicle playerOne;
    Vehicle enemy;
};

TEST_F(CameraStep, TheKeypadSwitchesViewsAndTheCrosshair) {
    Frame(CameraKey2);
    EXPECT_EQ(application.GetCameraMode(), TopDownCamera);
    EXPECT_FALSE(application.IsCrosshairShown());
    Frame(CameraKey1);
    EXPECT_EQ(application.GetCameraMode(), ChaseCamera);
    EXPECT_TRUE(application.IsCrosshairShown());
}

TEST_F(CameraStep, TheDefeatOrbitTurnsAQuarterRadianASecondFromTwo) {
    Frame();
    EXPECT_FLOAT_EQ(application.GetDefeatCameraAngle(), kDefeatOrbitStart);
    playerOne.SetHitPoints(0);
    // The two frames after the defeat each turn the view by 0.5 s × 0.25 rad/s = 0.125 rad, 0.25
    // rad in all.
    Frame();
    Frame();
    EXPECT_EQ(application.GetCameraMode(), DefeatCamera);
    EXPECT_FALSE(application.IsCrosshairShown());
    EXPECT_FLOAT_EQ(application.GetDefeatCameraAngle(), kDefeatOrbitStart + 2 * 0.5f * 0.25f);
    // Once the opponents are gone too, the view stands still where it was.
    enemy.SetHitPoints(0);
    Frame();
    EXPECT_EQ(application.GetCameraMode(), DefeatCamera);
    EXPECT_FLOAT_EQ(application.GetDefeatCameraAngle(), kDefeatOrbitStart + 2 * 0.5f * 0.25f);
}

// A level that ends while seen from above or from the front orbits from the same place.
TEST_F(CameraStep, FromAnyViewTheDefeatOrbitStartsAtTwo) {
    for (CameraMode view : {TopDownCamera, FrontCamera}) {
        // Level state and vehicle slots are reset for each view, so each orbit starts afresh. One
        // frame after the defeat the angle is 2.0 + 0.125.
        application.ResetLevelState();
        playerOne.SetHitPoints(10);
        world.collisionList = {&playerOne, &enemy};
        application.TakeVehicleSlots(0);
        world.collisionList.clear();
        application.SetCameraMode(view);
        Frame();
        playerOne.SetHitPoints(0);
        Frame();
        EXPECT_FLOAT_EQ(application.GetDefeatCameraAngle(), 2.0f + 0.5f * 0.25f) << view;
    }
}

TEST_F(CameraStep, TheInGameMenuHidesTheCrosshairOfTheChaseView) {
    menuSystem.EnsureMenu(mn::kInGameMenu);
    menuSystem.AddChildMenu(mn::kLevelScreen, mn::kInGameMenu);
    Frame();
    ASSERT_TRUE(application.IsCrosshairShown());
    // The popup over the level screen hides the crosshair, while the view itself stays the chase
    // view.
    menuSystem.SetPopupMenu(mn::kInGameMenu, true);
    Frame();
    EXPECT_EQ(application.GetCameraMode(), ChaseCamera);
    EXPECT_FALSE(application.IsCrosshairShown());
}

}  // namespace
