/*
 * Keeps the renderer's fixed set of model lists and draws them. Models go in at either end and
 * come out by value. Each list is drawn in an order chosen from the camera's mode, each model
 * between a matrix push and pop.
 */
#include "render/RenderLists.h"

#include <GL/gl.h>

#include <algorithm>

#include "render/Camera.h"
#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "render/Renderer.h"
#include "render/ShadowCaster.h"

std::vector<MeshTree*> RenderListDrawOrder(const std::list<MeshTree*>& list,
                                           CameraMode cameraMode) {
    std::vector<MeshTree*> order;
    // Overhead order keeps every entry, null pointers and scenery included, reversed.
    if (IsOverheadView(cameraMode)) {
        order.assign(list.rbegin(), list.rend());
    } else {
        for (MeshTree* model : list)
            if (model && !model->scenery) order.push_back(model);
    }
    return order;
}

namespace {

// Every list entry point silently ignores an index outside [0, kRenderLists).
bool ValidList(int list) {
    return list >= 0 && list < kRenderLists;
}

}  // namespace

void Renderer::AddToRenderList(MeshTree* model, int list, bool atBack) {
    if (!ValidList(list)) return;
    if (atBack)
        renderLists[list].push_back(model);
    else
        renderLists[list].push_front(model);
}

void Renderer::RemoveFromRenderList(MeshTree* model, int list) {
    if (!ValidList(list)) return;
    std::list<MeshTree*>& models = renderLists[list];
    // Only the first occurrence goes, so a model added twice stays listed once.
    const auto found = std::find(models.begin(), models.end(), model);
    if (found != models.end()) models.erase(found);
}

void Renderer::DrawRenderList(int list) {
    if (!ValidList(list)) return;
    // Without a camera the order is the one NoView gives.
    const CameraMode cameraMode = graphicsSystem.camera ? graphicsSystem.camera->GetMode() : NoView;
    for (MeshTree* model : RenderListDrawOrder(renderLists[list], cameraMode)) {
        glPushMatrix();
        DrawMeshTree(model);
        glPopMatrix();
    }
}

void Renderer::ClearRenderLists() {
    for (std::list<MeshTree*>& list : renderLists) list.clear();
}
