// What the level hands the camera each frame, through the game's own level start and frames:
// the boxes of every other vehicle, wreck and battery, refilled (never added to) each frame, and
// a boom that stops in front of a battery in its way that hides the vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "game/Application.h"
#include "platform/Services.h"
#include "render/CameraRules.h"
#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "render/OutlineEdges.h"
#include "tests/gl/GlFixture.h"
#include "tests/gl/LevelFrame.h"
#include "tests/gl/ShippedContentGlFixture.h"
#include "world/EntityKind.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

// Assault2 places three computer tanks and two batteries.
constexpr int kOthersInAssault2 = 5;
constexpr int kFramesPlayed = 300;
constexpr std::uint32_t kFrameMs = 16;

class CameraBoxes : public gltest::StillClockGlTest {
protected:
    void SetUp() override {
        gltest::StillClockGlTest::SetUp();
        if (IsSkipped()) return;
        started = levelframe::StartLevel("Assault2.txt", Assault, 0);
    }

    void TearDown() override {
        if (started) levelframe::EndLevel();
        gltest::StillClockGlTest::TearDown();
    }

    // The vehicles of the level other than player one's: computer vehicles, wrecks, batteries.
    static int OtherVehicles() {
        int count = 0;
        const GameEntity* own = world.GetPlayerOne();
        for (const GameEntity* e : world.updateList)
            count += e->GetKind() == EntityKind::Vehicle && e != own;
        return count;
    }

    bool started = false;
};

TEST_F(CameraBoxes, APlayedLevelKeepsOneBoxForEachOtherVehicle) {
    ASSERT_TRUE(started);
    ASSERT_EQ(OtherVehicles(), kOthersInAssault2);
    // The computer drivers drive and fire; player one holds its fire key.
    inputState.keys[P1Primary] = 1;
    for (int frame = 0; frame < kFramesPlayed; ++frame) {
        clock.milliseconds += kFrameMs;
        frameTimer.Update();
        levelframe::DrawFrame();
        renderer().SwapBuffers();
    }
    EXPECT_EQ(camera().VehicleBoxCount(), static_cast<std::size_t>(OtherVehicles()));
    EXPECT_EQ(OtherVehicles(), kOthersInAssault2) << "a vehicle was destroyed and swept";
    EXPECT_GT(camera().PieceBoxCount(), 0u) << "the furniture's solid parts";
}

// Player one a little in front of a battery, facing away from it: the chase view's boom from
// over the tank back to its eye would pass through the battery, which hides the tank from
// there. It stops in front of it, so that the line from the eye to the vehicle stays the
// probe's radius clear of the battery.
TEST_F(CameraBoxes, TheBoomStopsInFrontOfABatteryBehindTheVehicle) {
    ASSERT_TRUE(started);
    const GameEntity* battery = nullptr;
    for (const GameEntity* e : world.updateList)
        if (e->GetKind() == EntityKind::Vehicle && e->GetName() == "Battery") battery = e;
    ASSERT_NE(battery, nullptr);
    const MeshTree* batteryModel = battery->GetModel();
    const camerarules::WorldBox box = camerarules::UprightBox(
        {{batteryModel->boundsMin[0], batteryModel->boundsMin[1], batteryModel->boundsMin[2]},
         {batteryModel->boundsMax[0], batteryModel->boundsMax[1], batteryModel->boundsMax[2]}},
        batteryModel->matrix->m);

    Vehicle* own = application.GetPlayer(0);
    MeshTree* model = own->GetModel();
    const float* at = batteryModel->matrix->m + 12;
    float m[16];
    // Facing +z, its middle 4 units in front of the battery's: from the formulas' eye the
    // battery hides the whole tank, its nose too.
    levelframe::UprightAt(at[0], model->matrix->m[13], at[2] + 4.0f, 0.0f, m);
    model->SetMatrix(m);
    application.SetCameraMode(ChaseCamera);
    levelframe::DrawFrame({.onlyScreens = true});
    renderer().SwapBuffers();

    double eye[3] = {};
    EyeOfView(camera().GetView(), eye);
    const float eyeAt[3] = {static_cast<float>(eye[0]), static_cast<float>(eye[1]),
                            static_cast<float>(eye[2])};
    const camerarules::WorldBox ownBox =
        camerarules::UprightBox({{model->boundsMin[0], model->boundsMin[1], model->boundsMin[2]},
                                 {model->boundsMax[0], model->boundsMax[1], model->boundsMax[2]}},
                                model->matrix->m);
    float pivot[3];
    camerarules::PivotOver(ownBox, model->matrix->m + 12, pivot);
    // The formulas' eye stands 10 behind, past the battery: the boom was shortened.
    EXPECT_GT(eyeAt[2], at[2]) << "the eye stands between the battery and the vehicle";
    EXPECT_EQ(camerarules::ReachPastBox(box, camerarules::kProbeRadius - 1e-3f, pivot, eyeAt), 1.0f)
        << "the line from the vehicle to the eye at (" << eyeAt[0] << ", " << eyeAt[1] << ", "
        << eyeAt[2] << ") passes the battery nearer than the probe's radius";
}

}  // namespace
