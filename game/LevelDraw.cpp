#include "game/LevelDraw.h"

#include "game/Application.h"
#include "render/CameraMode.h"
#include "render/Renderer.h"
#include "render/ShadowCaster.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"

namespace leveldraw {

namespace {

constexpr float kFloorCentreY = -0.05f;
constexpr float kFloorThickness = 0.1f;
constexpr float kFloorTop = kFloorCentreY + kFloorThickness / 2;
// How far the slab reaches past the walls on every side.
constexpr float kSlabMargin = 0.5f;

}  // namespace

void DrawRoom(Renderer& renderer, float width, float depth, const char* floorTexture,
              const char* wallTexture, RoomParts parts) {
    if (parts.floor) {
        const float centre[3] = {width / 2, kFloorCentreY, depth / 2};
        renderer.DrawTexturedBox(centre, width + 2 * kSlabMargin, kFloorThickness,
                                 depth + 2 * kSlabMargin, floorTexture, 10, 10, 10, false);
    }
    if (parts.walls) {
        // Its negative depth turns the box's faces inwards. Its bottom lies under the floor,
        // where it would only be rasterised and fail the depth test.
        const float centre[3] = {width / 2, kWallCentreY, depth / 2};
        double eye[3];
        const bool bottomHidden = parts.floor && renderer.EyeOfCurrentView(eye) &&
                                  FloorHidesWallsBottom(eye, width, depth);
        renderer.DrawTexturedBox(centre, width, kWallHeight, -depth, wallTexture, 15, 15, 15, false,
                                 bottomHidden);
    }
    // The room is rasterised while the rest of the frame is prepared. Only this once a frame:
    // a second hand-over in the same frame makes the driver finish the first before it takes
    // the next draw, and the frame waits instead of overlapping.
    renderer.FlushDrawing();
    if (!parts.floor) return;
    // The walls' own rectangle lies half a unit inside the slab's edges.
    RoomFloor floor;
    floor.top = kFloorTop;
    floor.maxX = width;
    floor.maxZ = depth;
    floor.walls = parts.walls;
    floor.ceiling = kWallTop;
    renderer.SetRoomFloor(floor);
}

bool FloorHidesWallsBottom(const double eye[3], float width, float depth) {
    // Well past the near plane's reach, which would cut a window into the slab close by.
    constexpr double kEyeOverFloor = 1.0;
    return eye[1] > kFloorTop + kEyeOverFloor && eye[0] > -kSlabMargin &&
           eye[0] < width + kSlabMargin && eye[2] > -kSlabMargin && eye[2] < depth + kSlabMargin;
}

bool CastsPlanarShadow(bool castsShadow, bool isVehicle) {
    return castsShadow && !isVehicle;
}

bool DrawnByEntityPass(bool inRenderList, bool scenery, CameraMode cameraMode) {
    // The same overhead views as the render list's own rule, so every model is drawn once.
    return !inRenderList || (scenery && !IsOverheadView(cameraMode));
}

bool DrawsEffectsAfterRenderList(bool inRenderList, bool castsShadow) {
    return inRenderList && castsShadow;
}

VolumeLight ShadowVolumeLight(const VolumeFacts& facts, int gameMode) {
    if (gameMode == Versus) return VolumeLight::None;
    if (facts.vehicle) {
        if (facts.battery) return VolumeLight::Fixed;
        const bool everyVehicle = gameMode == Story || gameMode == Battle;
        if (everyVehicle || facts.human || (gameMode == Survival && facts.firstEnemy))
            return VolumeLight::Camera;
        return VolumeLight::None;
    }
    return facts.sodaCan ? VolumeLight::Fixed : VolumeLight::None;
}

VolumeFacts FactsOf(const GameEntity& entity, const GameEntity* firstEnemy) {
    VolumeFacts facts;
    facts.vehicle = entity.GetKind() == EntityKind::Vehicle;
    const std::string& name = entity.GetName();
    facts.battery = name == "Battery";
    facts.sodaCan = name == "soda_can.ms3d";
    facts.human = facts.vehicle && static_cast<const Vehicle&>(entity).IsHuman();
    facts.firstEnemy = firstEnemy != nullptr && &entity == firstEnemy;
    return facts;
}

void DrawPlanarShadow(Renderer& renderer, GameEntity& entity) {
    MeshTree* model = entity.GetModel();
    if (CastsPlanarShadow(model->castsShadow, entity.GetKind() == EntityKind::Vehicle))
        renderer.DrawPlanarShadow(model, 0);
}

void DrawEntity(GameEntity& entity, CameraMode cameraMode) {
    const MeshTree* model = entity.GetModel();
    if (DrawnByEntityPass(model->inRenderList, model->scenery, cameraMode)) entity.Draw();
}

void DrawShadowVolume(Renderer& renderer, GameEntity& entity, int gameMode,
                      const GameEntity* firstEnemy) {
    switch (ShadowVolumeLight(FactsOf(entity, firstEnemy), gameMode)) {
        case VolumeLight::Fixed:
            renderer.DrawShadowVolume(entity.GetModel(), false);
            break;
        case VolumeLight::Camera:
            renderer.DrawShadowVolume(entity.GetModel(), true);
            break;
        case VolumeLight::None:
            break;
    }
}

void DrawEffects(GameEntity& entity, bool afterRenderList) {
    const MeshTree* model = entity.GetModel();
    if (DrawsEffectsAfterRenderList(model->inRenderList, model->castsShadow) == afterRenderList)
        entity.DrawEffects();
}

}  // namespace leveldraw
