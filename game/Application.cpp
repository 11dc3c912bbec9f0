/*
 * Runs the game's start-up, the steps of each frame and shutdown around one World, graphics system
 * and menu system. Init must come first, because it opens the window and drawing context that the
 * fonts, the enemy bars and the resource cache need. Each entity pass walks a World list with the
 * shared entityCursor and sets currentEntity to the entity in hand. UpdateEntities queues finished
 * entities in deadEntities, and SweepDeadEntities destroys them only after every pass, so no walk
 * meets a destroyed entity. Shutdown takes things down in the order their dependencies need.
 */
#include "game/Application.h"

#include <memory>
#include <set>

#include "app/Constants.h"
#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "app/Sound.h"
#include "app/Window.h"
#include "game/ComputerDrivers.h"
#include "game/LevelCatalogue.h"
#include "game/LevelDraw.h"
#include "game/MenuNames.h"
#include "game/ParticleEffects.h"
#include "game/WindowProc.h"
#include "particles/Particle.h"
#include "particles/ParticleCanvas.h"
#include "physics/Physics.h"
#include "render/GraphicsSystem.h"
#include "ui/GameFonts.h"
#include "ui/GlMenuCanvas.h"
#include "ui/MenuSystem.h"
#include "world/GameEntity.h"
#include "world/Message.h"
#include "world/Vehicle.h"
#include "world/World.h"

Application::Application() = default;

// Only the level lists are emptied here; the GL objects go in Shutdown, which must run while the
// context still exists.
Application::~Application() {
    ClearLevelLists();
}

void Application::Init() {
    // Identity with a z translation of -12: in the column-major layout element 14 is the z of the
    // translation column, so the start-up view sits 12 units back.
    for (float& element : cameraMatrix) element = 0.0f;
    cameraMatrix[0] = cameraMatrix[5] = cameraMatrix[10] = cameraMatrix[15] = 1.0f;
    cameraMatrix[14] = -12.0f;

    fileLoader.Init();
    // 1024 by 768 go in as defaults for GetScreenSize, which reads the size from the file named by
    // configFileName.
    int width = 1024;
    int height = 768;
    fileLoader.GetScreenSize(configFileName, &width, &height);
    window.Init("Brask", "Beta 0.90a", WindowProc, width, height, 32, true);
    // The graphics system takes the same size and 32-bit depth as the window it draws into.
    graphicsSystem.Init(width, height, 32);
    graphicsSystem.camera->SetPerspective(cameraMatrix, 0.1f, 1000.0f);
    CreateFonts();
    // The intro builder is optional and runs here, because its screens need the fonts just
    // created.
    if (introBuilder) introBuilder();

    frameTimer.Init(true);
    soundBank.Init();
    for (const LevelEntry& level : LevelCatalogue())
        AddLevel(fileLoader.GetRoot() + "\\RESOURCES\\Files\\" + level.file, level.mode);
    InstallParticleEffects();
    InstallComputerDrivers();
    CreateEnemyBars();
    // Last: the cache takes its weapon folder from the root that FileLoader::Init set.
    world.ResetResourceCache();
}

// The menus draw with OpenGL from now on; the four fonts take the indices 0 to 3.
void Application::CreateFonts() {
    // Static, so it outlives this call; Shutdown detaches it with SetMenuCanvas(nullptr) before
    // the context goes.
    static GlMenuCanvas glCanvas;
    SetMenuCanvas(&glCanvas);
    for (const GameFont& font : kGameFonts)
        menuSystem.CreateFont(kGameFontFace, font.height, font.bold, false, false);
}

void Application::CreateEnemyBars() {
    // One health bar and one energy bar per enemy slot.
    healthBars = std::make_unique<Particle[]>(kEnemyBars);
    energyBars = std::make_unique<Particle[]>(kEnemyBars);
    for (int i = 0; i < kEnemyBars; ++i) {
        // The order of each script list sets the emitters: the full bar is loaded first, the
        // current value second.
        healthBars[i].LoadScripts({"./RESOURCES/Files/Particles/Health_Bar/max_health_bar.cfg",
                                   "./RESOURCES/Files/Particles/Health_Bar/health_bar.cfg"});
        energyBars[i].LoadScripts({"./RESOURCES/Files/Particles/Health_Bar/max_energy_bar.cfg",
                                   "./RESOURCES/Files/Particles/Health_Bar/energy_bar.cfg"});
    }
}

Particle* Application::GetHealthBar(int i) const {
    // Null before CreateEnemyBars, after Shutdown or Reset, or for an index outside 0 to
    // kEnemyBars - 1.
    return healthBars && i >= 0 && i < kEnemyBars ? &healthBars[i] : nullptr;
}

Particle* Application::GetEnergyBar(int i) const {
    return energyBars && i >= 0 && i < kEnemyBars ? &energyBars[i] : nullptr;
}

bool Application::IsRunning() const {
    return window.IsRunning();
}

void Application::Shutdown() {
    // GL objects go while their context exists, then the context, then the window.
    DropLevelState();
    healthBars.reset();
    energyBars.reset();
    menuSystem.Shutdown();
    SetMenuCanvas(nullptr);
    world.DeleteAllEntities();
    graphicsSystem.Shutdown();
    window.Destroy();
    // The model loader is released after the window is gone.
    fileLoader.ReleaseModelLoader();
}

void Application::Reset() {
    // The level state is dropped before the lists are cleared. The bars are released at the end,
    // so CreateEnemyBars must run again before they can show.
    DropLevelState();
    ClearLevelLists();
    ResetLevels();
    gameMode = Battle;
    vehiclePage.clear();
    levelWon = false;
    deadEntities.clear();
    currentEntity = nullptr;
    crosshairShown = true;
    menuBuilder = nullptr;
    introBuilder = nullptr;
    healthBars.reset();
    energyBars.reset();
}

void Application::ClearLevelLists() {
    // Clearing the lists also resets both level cursors to 0, since they are positions in these
    // lists.
    for (std::list<std::string>& list : levelLists) list.clear();
    currentLevel = 0;
    nextLevel = 0;
}

bool Application::IsLevelFrame() const {
    return menuSystem.GetCurrentMenuName() == menunames::kLevelScreen &&
           world.GetPlayerOne() != nullptr;
}

void Application::PumpMessages() {
    window.PumpMessage();
}
void Application::UpdateTimer() {
    frameTimer.Update();
}
void Application::PollInput() {
    inputState.Poll(world.time);
}
void Application::ClearScreen() {
    graphicsSystem.Clear();
}
void Application::SwapBuffers() {
    graphicsSystem.SwapBuffers();
}

// The passes over the World's lists walk one list front to back with the one cursor;
// entities appended during a walk are reached by it, and none is removed before the sweep.
void Application::UpdateCollisions() {
    if (!IsLevelFrame()) return;
    for (entityCursor = world.collisionList.begin(); entityCursor != world.collisionList.end();
         ++entityCursor) {
        currentEntity = *entityCursor;
        // The collision has linked the pair already; the message is dropped unread.
        physics.CheckCollisions(currentEntity, world.GetNeighbourhood(currentEntity), true);
    }
}

void Application::DrawPlanarShadows() {
    if (!IsLevelFrame()) return;
    Renderer* renderer = graphicsSystem.renderer.get();
    // Without a renderer the shadow pass draws nothing.
    if (!renderer) return;
    for (entityCursor = world.updateList.begin(); entityCursor != world.updateList.end();
         ++entityCursor) {
        currentEntity = *entityCursor;
        leveldraw::DrawPlanarShadow(*renderer, *currentEntity);
    }
}

void Application::UpdateEntities() {
    if (!IsLevelFrame()) return;
    for (entityCursor = world.updateList.begin(); entityCursor != world.updateList.end();
         ++entityCursor) {
        currentEntity = *entityCursor;
        // The message returned by Update is owned here and freed at the end of each iteration.
        std::unique_ptr<Message> message = currentEntity->Update(inputState.keys);

        // The entity is drawn whether or not it sent a message.
        leveldraw::DrawEntity(*currentEntity, level.cameraMode);

        if (!message) continue;
        const std::string& type = message->GetType();
        if (type == MessageTypes::WEAPON_FIRED) {
            world.SpawnWeapon(message.get(), currentEntity);
        } else if (type == MessageTypes::WEAPON_DESTROYED) {
            // The entity stays in the update list until the sweep. Queuing it here keeps the
            // cursor valid for the rest of this walk.
            deadEntities.push_front(currentEntity);
            // A destroyed weapon spawns a follow-up only when its message names a POST_EFFECT.
            if (!message->GetParam("POST_EFFECT").empty())
                world.SpawnWeapon(message.get(), currentEntity);
        }
    }
}

void Application::DrawShadowVolumes() {
    // Versus draws no shadow volumes. The other modes pass enemy slot 0 to each entity's shadow.
    if (!IsLevelFrame() || gameMode == Versus) return;
    Renderer* renderer = graphicsSystem.renderer.get();
    if (!renderer) return;
    for (entityCursor = world.updateList.begin(); entityCursor != world.updateList.end();
         ++entityCursor) {
        currentEntity = *entityCursor;
        leveldraw::DrawShadowVolume(*renderer, *currentEntity, gameMode, level.enemies[0]);
    }
}

void Application::DrawRenderList() {
    if (graphicsSystem.renderer) graphicsSystem.renderer->DrawRenderList(2);
}

// Again over what the list drew, except from straight above, where nothing covers them.
void Application::DrawEnemyBarsOverRenderList() {
    if (level.cameraMode != TopDownCamera) DrawEnemyBars();
}

void Application::DrawEntityEffects() {
    DrawEffectsPass(false);
}

void Application::DrawRenderListEffects() {
    DrawEffectsPass(true);
}

void Application::DrawEffectsPass(bool afterRenderList) {
    if (!IsLevelFrame()) return;
    // It lives for the whole loop, so every entity's effects are drawn inside the same particle
    // pass.
    const ParticlePass pass;
    for (entityCursor = world.updateList.begin(); entityCursor != world.updateList.end();
         ++entityCursor) {
        currentEntity = *entityCursor;
        leveldraw::DrawEffects(*currentEntity, afterRenderList);
    }
}

// Every frame: the entities that reported their end are destroyed once every pass is done.
void Application::SweepDeadEntities() {
    for (GameEntity* dead : deadEntities) {
        currentEntity = dead;
        MeshTree* model = dead->GetModel();
        // The model is taken off render list 2 before DestroyEntity, so the list never keeps a
        // freed model.
        if (model->inRenderList && graphicsSystem.renderer)
            graphicsSystem.renderer->RemoveFromRenderList(model, 2);
        world.DestroyEntity(dead);
        currentEntity = nullptr;
    }
    // Emptied so that the next frame's UpdateEntities starts a fresh list.
    deadEntities.clear();
    // Mines taken out of play by their owner's seventh, unless the loop above had them.
    world.DestroyRetired();
}

void Application::DrawInterface() {
    // Once the level is over, the crosshair is hidden before the menus draw.
    if (level.levelOver) ShowCrosshair(false);
    menuSystem.Draw();
    DrawHud();
    // The results step runs after the HUD, so its dialogue and popups draw over it.
    UpdateResults();
}
