#include "game/CameraControl.h"

#include <GL/gl.h>

#include <vector>

#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "game/Application.h"
#include "game/LevelDraw.h"
#include "game/MenuNames.h"
#include "game/Results.h"
#include "render/GraphicsSystem.h"
#include "render/MeshParts.h"
#include "render/MeshTree.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

CameraMode NextCameraMode(CameraMode cameraMode, const std::uint8_t* keys, int gameMode,
                          bool playersDestroyed, bool enemiesDestroyed) {
    if (gameMode == Versus) return cameraMode;
    if (keys[CameraKey1])
        cameraMode = ChaseCamera;
    else if (keys[CameraKey2])
        cameraMode = TopDownCamera;
    else if (keys[CameraKey3])
        cameraMode = FrontCamera;
    // When everybody is destroyed the view stays as it was.
    if (playersDestroyed && !enemiesDestroyed) cameraMode = DefeatCamera;
    return cameraMode;
}

CameraShot ShotFor(CameraMode cameraMode) {
    CameraShot shot;
    switch (cameraMode) {
        case TopDownCamera:
            shot.followMode = TopDownCamera;
            shot.a = 50.0f;
            shot.b = 0.0f;
            shot.c = 0.0f;
            shot.crosshair = false;
            break;
        case FrontCamera:
            shot.followMode = FrontCamera;
            shot.crosshair = false;
            break;
        case OverviewCamera:
            shot.overview = true;
            shot.followMode = OverviewCamera;
            shot.crosshair = false;
            break;
        case DefeatCamera:
            shot.followMode = DefeatCamera;
            shot.orbitAngle = true;
            shot.crosshair = false;
            break;
        default:
            break;
    }
    return shot;
}

namespace {

// The solid parts of a piece of furniture: every closed shape its model is built of (a bed's
// frame and mattress as well as its legs, a table's top as well as its legs), or its model's
// bounds where it has no mesh.
void AddSolidParts(Camera& camera, const MeshTree& model) {
    std::vector<camerarules::Box> parts;
    if (model.mesh) parts = SolidPartsOf(*model.mesh);
    if (parts.empty())
        parts.push_back({{model.boundsMin[0], model.boundsMin[1], model.boundsMin[2]},
                         {model.boundsMax[0], model.boundsMax[1], model.boundsMax[2]}});
    for (const camerarules::Box& part : parts)
        camera.AddPieceBox(camerarules::UprightBox(part, model.matrix->m));
}

}  // namespace

void Application::ShowCameraThePieces() const {
    Camera* camera = graphicsSystem.camera.get();
    if (!camera) return;
    camera->ClearPieceBoxes();
    for (const GameEntity* e : world.updateList) {
        // The walls are the room's; vehicles move, and are shown to the camera every frame.
        if (e->GetKind() != EntityKind::LevelObject || e->IsNamed(EntityName::Walls)) continue;
        const MeshTree* model = e->GetModel();
        if (model->matrix) AddSolidParts(*camera, *model);
    }
}

void Application::HideThePiecesFromTheCamera() const {
    if (Camera* camera = graphicsSystem.camera.get()) camera->ClearPieceBoxes();
}

void Application::ShowCameraTheRoom(Camera& camera, const GameEntity* followed) const {
    camera.SetRoom(0.0f, 0.0f, kCellSize * static_cast<float>(world.GetGridSizeX()),
                   kCellSize * static_cast<float>(world.GetGridSizeZ()), leveldraw::kWallTop);
    const MeshTree* model = followed->GetModel();
    camera.SetFollowedBox(model->boundsMin, model->boundsMax);
    camera.SetFrameTime(frameTimer.GetDeltaTime());
    // Every other vehicle, wrecks and batteries too: all stay in the collision list, which
    // unlike the update list leaves out the level's furniture, walked every frame.
    camera.ClearVehicleBoxes();
    for (const GameEntity* e : world.collisionList) {
        if (e == followed || e->GetKind() != EntityKind::Vehicle) continue;
        const MeshTree* other = e->GetModel();
        if (other && other->matrix)
            camera.AddVehicleBox(other->boundsMin, other->boundsMax, other->matrix->m);
    }
}

void Application::UpdateCamera() {
    Camera* camera = graphicsSystem.camera.get();
    if (IsLevelFrame()) {
        // The light is placed under the previous view moved by half the room, so that it
        // stands at a fixed place in the room; the view itself is loaded from identity.
        if (graphicsSystem.renderer) {
            glMatrixMode(GL_MODELVIEW);
            glTranslatef(-2.0f * static_cast<float>(world.GetGridSizeX()), 0.0f,
                         -2.0f * static_cast<float>(world.GetGridSizeZ()));
        }
        const bool playersDestroyed = AllDestroyed(level.players);
        const bool enemiesDestroyed = AllDestroyed(level.enemies);
        level.cameraMode = NextCameraMode(level.cameraMode, inputState.keys, gameMode,
                                          playersDestroyed, enemiesDestroyed);
        if (gameMode != Versus && playersDestroyed && !enemiesDestroyed)
            level.defeatCameraAngle += frameTimer.GetDeltaTime() * kDefeatOrbitSpeed;

        const CameraShot shot = ShotFor(level.cameraMode);
        const GameEntity* playerOne = world.GetPlayerOne();
        const float* own =
            playerOne->GetModel()->matrix ? playerOne->GetModel()->matrix->m : nullptr;
        if (camera) ShowCameraTheRoom(*camera, playerOne);
        if (shot.overview) {
            const GameEntity* playerTwo = world.GetPlayerTwo();
            if (playerTwo) {
                if (camera && own && playerTwo->GetModel()->matrix)
                    camera->SetOverview(own, playerTwo->GetModel()->matrix->m);
                ShowCrosshair(false);
            }
        } else {
            const float c = shot.orbitAngle ? level.defeatCameraAngle : shot.c;
            if (camera && own) camera->Follow(shot.followMode, own, shot.a, shot.b, c);
            if (shot.followMode == ChaseCamera) level.defeatCameraAngle = kDefeatOrbitStart;
            ShowCrosshair(shot.crosshair);
        }
    } else if (camera) {
        camera->ClearRoom();
        camera->ClearFollowedBox();
        camera->ClearVehicleBoxes();
        camera->ResetLight();
        camera->SetDefaultView();
    }
    if (PopupMenuName() == menunames::kInGameMenu) ShowCrosshair(false);
}
