// Level start and leave: the level built from its file and the game flow's slots filled, then
// all of it dropped again.
#include <cstdio>
#include <string>
#include <vector>

#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "app/MessageBox.h"
#include "game/Application.h"
#include "game/LevelDraw.h"
#include "game/LevelLoading.h"
#include "platform/Memory.h"
#include "render/GraphicsSystem.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

void Application::TakeVehicleSlots(int choice) {
    for (Vehicle*& player : level.players) player = nullptr;
    for (Vehicle*& enemy : level.enemies) enemy = nullptr;
    const int left = FillVehicleSlots(world.collisionList, level.players, level.enemies, choice);
    if (left > 0)
        std::fprintf(stderr,
                     "The level brings %d computer vehicles more than the five the game "
                     "follows; they play on unwatched.\n",
                     left);
}

void Application::ResetLevelState() {
    level = LevelState{};
    levelWon = false;
}

void Application::DropLevelState() {
    level = LevelState{};
}

namespace {

// The shadow caster table is sized from what the planar-shadow pass will draw: the
// shadow-casting level objects, before the players' vehicles exist.
void BuildShadowCasterTable() {
    if (!graphicsSystem.renderer) return;
    std::vector<const MeshTree*> planar;
    for (const GameEntity* e : world.updateList)
        if (leveldraw::CastsPlanarShadow(e->GetModel()->castsShadow,
                                         e->GetKind() == EntityKind::Vehicle))
            planar.push_back(e->GetModel());
    graphicsSystem.renderer->BuildShadowCasterTable(planar);
}

}  // namespace

bool Application::StartLevel(int levelIndex, int difficultyIndex, int choice1, int choice2,
                             bool startButtonLedHere) {
    // The difficulty is set before the level is built, so that the computer vehicles that
    // the level file places take it too.
    std::string path;
    bool setDifficulty = true;
    switch (gameMode) {
        case Survival:
            path = levelLists[Survival].empty() ? std::string() : levelLists[Survival].front();
            break;
        case Story:
            if (startButtonLedHere || levelWon) {
                if (startButtonLedHere) ResetLevels();
                path = NextLevel(startButtonLedHere);
            } else {
                // A replay keeps the difficulty set for this level.
                path = GetCurrentLevel();
                setDifficulty = false;
            }
            break;
        default:
            SelectLevel(levelIndex);
            path = NextLevel(false);
            break;
    }
    // Read once: what is built is what was checked.
    const LevelRecords read = fileLoader.ReadLevel(path);
    if (const std::string refusal = LevelFileRefusal(read); !refusal.empty()) {
        MessageBox(refusal.c_str(), path.c_str(), MB_ICONERROR);
        ResetLevels();
        return false;
    }
    if (setDifficulty) world.SetAIDifficulty(GetAIDifficulty(difficultyIndex));
    world.BuildLevel(path, read);
    if (gameMode == Battle || gameMode == Survival) world.SpawnRandomVehicle();

    BuildShadowCasterTable();
    ShowCameraThePieces();
    world.CreatePlayerVehicle(choice1);
    if (gameMode == Versus) world.CreatePlayerVehicle(choice2);
    ResetLevelState();
    level.chosenVehicle = choice1;
    TakeVehicleSlots(choice1);
    level.cameraMode = HudForMode(gameMode).cameraMode;
    frameTimer.ResetAlarms();
    return true;
}

UnloadTarget Application::EndLevel(LeaveButton button) {
    world.ClearLevel();
    HideThePiecesFromTheCamera();
    if (graphicsSystem.renderer) graphicsSystem.renderer->FreeShadowCasterTable();
    DropLevelState();
    const UnloadTarget target = ChooseUnloadTarget(button, IsLastLevel(), gameMode);
    // A restart plays the level being played: a won Story level does not advance.
    if (button == LeaveButton::RestartLevel) levelWon = false;
    if (target == UnloadTarget::SelectionMenu) ResetLevels();
    if (graphicsSystem.renderer) graphicsSystem.renderer->ClearRenderLists();
    // The level's memory is free now; its pages go back to the system rather than staying
    // with the program after the level is left.
    platform::ReleaseFreeMemory();
    return target;
}
