// The level frame's per-entity draw steps on a shipped level, measured by the triangles the
// renderer counts and the faces a shadow volume finds lit: which entities lay a planar
// shadow, which ones the entity pass leaves to render list 2, and from which light the
// batteries, the soda can and the vehicles cast their volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "game/Application.h"
#include "game/CameraControl.h"
#include "game/LevelDraw.h"
#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "tests/app/TempDir.h"
#include "tests/gl/GlFixture.h"
#include "tests/gl/GlHarness.h"
#include "tests/gl/LevelFrame.h"
#include "tests/gl/ShippedContentGlFixture.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

using gltest::Rgba;

// Assault1 holds vehicles, a battery, the soda can and tall furniture.
class LevelDrawSteps : public gltest::ShippedContentGlTest {
protected:
    void SetUp() override {
        gltest::ShippedContentGlTest::SetUp();
        if (IsSkipped()) return;
        frameTimer.Init(false);
        inputState = InputState();
        std::srand(7);
        ASSERT_TRUE(levelframe::StartLevel("Assault1.txt", Assault, 0));
        application.SetCameraMode(ChaseCamera);
        // One frame records the tall casters into render list 2.
        levelframe::DrawFrame();
        // Every model counts, wherever the camera looks.
        renderer().cullModelsOutOfView = false;
    }
    void TearDown() override {
        levelframe::EndLevel();
        gltest::ShippedContentGlTest::TearDown();
    }

    // The triangles one step draws.
    template <class Step>
    std::uint32_t Triangles(Step step) {
        const std::uint32_t before = renderer().trianglesDrawn;
        step();
        return renderer().trianglesDrawn - before;
    }

    // The faces of `entity` lit from the fixed light, or from the camera's.
    std::vector<std::uint8_t> LitFrom(GameEntity& entity, bool camera) {
        renderer().DrawShadowVolume(entity.GetModel(), camera);
        return entity.GetModel()->facesLight;
    }
};

TEST_F(LevelDrawSteps, OnlyObjectsThatAreNotVehiclesLayAPlanarShadow) {
    int vehicles = 0;
    int shadows = 0;
    for (GameEntity* entity : world.updateList) {
        const std::uint32_t drawn =
            Triangles([&] { leveldraw::DrawPlanarShadow(renderer(), *entity); });
        if (entity->GetKind() == EntityKind::Vehicle) {
            ++vehicles;
            EXPECT_EQ(drawn, 0u) << entity->GetName() << " casts a volume, not a planar shadow";
        } else if (drawn > 0) {
            ++shadows;
        }
    }
    EXPECT_GT(vehicles, 1);
    EXPECT_GT(shadows, 0);
}

TEST_F(LevelDrawSteps, TheEntityPassLeavesRecordedCastersToTheListInTheOverheadViewsOnly) {
    int casters = 0;
    for (GameEntity* entity : world.updateList) {
        const MeshTree& model = *entity->GetModel();
        if (!model.inRenderList || !model.scenery) continue;
        ++casters;
        EXPECT_EQ(Triangles([&] { leveldraw::DrawEntity(*entity, TopDownCamera); }), 0u)
            << entity->GetName();
        EXPECT_GT(Triangles([&] { leveldraw::DrawEntity(*entity, ChaseCamera); }), 0u)
            << entity->GetName();
    }
    EXPECT_GT(casters, 0);
}

TEST_F(LevelDrawSteps, BatteriesAndTheSodaCanCastFromTheFixedLightThePlayerFromTheCamera) {
    // The camera stands well away from the fixed light, so the two light different faces.
    LookFrom(-60, 30, -60, 0, 0, 0);
    int fixed = 0;
    Vehicle* player = application.GetPlayer(0);
    ASSERT_NE(player, nullptr);
    for (GameEntity* entity : world.updateList) {
        const std::string& name = entity->GetName();
        const bool fromFixedLight = name == "Battery" || name == "soda_can.ms3d";
        if (!fromFixedLight && entity != player) continue;
        if (!entity->GetModel()->GetShadowIndex()) continue;
        const std::vector<std::uint8_t> fixedLight = LitFrom(*entity, false);
        const std::vector<std::uint8_t> cameraLight = LitFrom(*entity, true);
        ASSERT_NE(fixedLight, cameraLight) << name << ": the two lights must differ to tell";
        leveldraw::DrawShadowVolume(renderer(), *entity, Assault, application.GetEnemy(0));
        EXPECT_EQ(entity->GetModel()->facesLight, fromFixedLight ? fixedLight : cameraLight)
            << name;
        fixed += fromFixedLight;
    }
    EXPECT_GE(fixed, 2) << "the battery and the soda can";
}

// Seen from straight above on a shared screen, nothing casts a shadow volume: in Versus the
// pass leaves every model as it was.
TEST_F(LevelDrawSteps, VersusCastsNoShadowVolumes) {
    const auto castersLit = [] {
        int lit = 0;
        for (GameEntity* entity : world.updateList) {
            auto& faces = entity->GetModel()->facesLight;
            lit += static_cast<int>(std::count(faces.begin(), faces.end(), 1));
            std::fill(faces.begin(), faces.end(), 0);
        }
        return lit;
    };
    castersLit();
    application.DrawShadowVolumes();
    ASSERT_GT(castersLit(), 0) << "Assault's casters find their lit faces";
    application.SetGameMode(Versus);
    application.DrawShadowVolumes();
    EXPECT_EQ(castersLit(), 0);
}

// The level frame's light stands at one place in the room, whatever the view: (1000, 1000,
// 1000) moved back by half the room along each axis. Assault1 is longer in x than in z, so a
// light placed with the axes swapped stands elsewhere.
TEST_F(LevelDrawSteps, TheLightStandsAtItsPlaceInTheRoomFromEveryView) {
    const float halfX = 0.5f * kCellSize * static_cast<float>(world.GetGridSizeX());
    const float halfZ = 0.5f * kCellSize * static_cast<float>(world.GetGridSizeZ());
    ASSERT_NE(halfX, halfZ);
    const float expected[3] = {1000.0f - halfX, 1000.0f, 1000.0f - halfZ};
    for (CameraMode mode : {ChaseCamera, TopDownCamera, FrontCamera}) {
        SCOPED_TRACE(mode);
        application.SetCameraMode(mode);
        // The light goes under the view of the frame before: two still frames in one view.
        levelframe::DrawFrame();
        levelframe::DrawFrame();
        // The view is a rotation and a move: back to the room by the rotation's transpose.
        const float* view = camera().GetView();
        const float* light = camera().GetLightEye();
        float moved[3];
        for (int row = 0; row < 3; ++row) moved[row] = light[row] - view[12 + row];
        for (int axis = 0; axis < 3; ++axis) {
            float inRoom = 0.0f;
            for (int row = 0; row < 3; ++row) inRoom += view[axis * 4 + row] * moved[row];
            EXPECT_NEAR(inRoom, expected[axis], 0.05f) << "axis " << axis;
        }
    }
}

// The room's floor alone, 40 x 30 units, seen from straight above: the slab reaches half a
// unit past the walls' rectangle on every side, and no further.
class RoomFloorSlab : public gltest::GlTest {
protected:
    void SetUp() override {
        inside = std::make_unique<WorkingDirectory>(BRASK_BUILD_DIR);
        gltest::GlTest::SetUp();
    }
    void TearDown() override {
        gltest::GlTest::TearDown();
        inside.reset();
    }
    std::unique_ptr<WorkingDirectory> inside;
};

TEST_F(RoomFloorSlab, ReachesHalfAUnitPastTheWalls) {
    constexpr float kWidth = 40.0f;
    constexpr float kDepth = 30.0f;
    renderer().Clear();
    LookFrom(kWidth / 2, 60.0f, kDepth / 2 + 0.01f, kWidth / 2, 0.0f, kDepth / 2);
    const Rgba background = PixelAt(-5.0f, 0.0f, kDepth / 2);
    leveldraw::RoomParts floorOnly;
    floorOnly.walls = false;
    leveldraw::DrawRoom(renderer(), kWidth, kDepth,
                        "./RESOURCES/Art/Textures/Environment/Carpet_Red.jpg", "", floorOnly);
    renderer().ClearRoomFloor();
    struct Spot {
        float x, z;
        bool floor;
    };
    const Spot spots[] = {
        {-0.3f, kDepth / 2, true},  {kWidth + 0.3f, kDepth / 2, true},
        {kWidth / 2, -0.3f, true},  {kWidth / 2, kDepth + 0.3f, true},
        {-0.8f, kDepth / 2, false}, {kWidth + 0.8f, kDepth / 2, false},
        {kWidth / 2, -0.8f, false}, {kWidth / 2, kDepth + 0.8f, false},
    };
    for (const Spot& spot : spots) {
        const Rgba pixel = PixelAt(spot.x, 0.0f, spot.z);
        EXPECT_EQ(!gltest::Near(pixel, background), spot.floor)
            << "at (" << spot.x << ", " << spot.z << ")";
    }
}

}  // namespace
