/*
 * Runs the middle of one frame in a fixed order: clear and camera, screens, collisions, planar
 * shadows, entities, shadow volumes, the draw passes, then the sweep. A part is reported even when
 * its pass is switched off, so an observer hears the same sequence each frame, with Bars reported
 * twice, around RenderList.
 */
#include "game/WorldFrame.h"

#include "game/Application.h"

namespace {

// A null observer is allowed: the report is then dropped.
void Finish(WorldFrameObserver* observer, WorldFramePart part) {
    if (observer) observer->Finished(part);
}

}  // namespace

void Application::UpdateAndDrawWorld(const WorldFrameSteps& steps, WorldFrameObserver* observer) {
    ClearScreen();
    UpdateCamera();
    Finish(observer, WorldFramePart::Clear);
    UpdateScreens(steps.room);
    Finish(observer, WorldFramePart::Screens);
    // With onlyScreens, no part after Screens is reported.
    if (steps.onlyScreens) return;

    UpdateCollisions();
    Finish(observer, WorldFramePart::Collisions);
    if (steps.planarShadows) DrawPlanarShadows();
    Finish(observer, WorldFramePart::PlanarShadows);
    UpdateEntities();
    Finish(observer, WorldFramePart::Entities);
    if (steps.shadowVolumes) DrawShadowVolumes();
    Finish(observer, WorldFramePart::ShadowVolumes);

    DrawPasses(steps, observer);
    SweepDeadEntities();
    Finish(observer, WorldFramePart::Sweep);
}

void Application::DrawPasses(const WorldFrameSteps& steps, WorldFrameObserver* observer) {
    if (steps.bars) DrawEnemyBars();
    Finish(observer, WorldFramePart::Bars);
    if (steps.effects) DrawEntityEffects();
    Finish(observer, WorldFramePart::Effects);
    DrawRenderList();
    // The tall objects of the list would cover their own effects drawn before them.
    if (steps.effects) DrawRenderListEffects();
    Finish(observer, WorldFramePart::RenderList);
    if (steps.bars) DrawEnemyBarsOverRenderList();
    Finish(observer, WorldFramePart::Bars);
}
