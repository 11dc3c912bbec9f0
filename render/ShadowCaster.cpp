/*
 * Sizes the renderer's caster table from the planar-shadow models by the same rule that later
 * records casters, and reads a model's caster shading from it. The table must be built before
 * casters are recorded, and GetShadowBias returns false until castersRecorded is set.
 */
#include "render/ShadowCaster.h"

#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "render/Renderer.h"

bool IsTall(const MeshTree& model) {
    // The middle is the mean of the vertical bounds: bounds 2 to 10 give 6, which is tall; bounds
    // 0 to 9 give 4.5, which is not.
    return (model.boundsMin[1] + model.boundsMax[1]) / 2.0f > kTallMiddle;
}

bool RecordsAsShadowCaster(const MeshTree& model) {
    return model.castsShadow && model.visible && IsTall(model);
}

void Renderer::BuildShadowCasterTable(const std::vector<const MeshTree*>& planarShadowModels) {
    FreeShadowCasterTable();
    // Counted with the rule that records, so that every entry gets its caster.
    int count = 0;
    for (const MeshTree* model : planarShadowModels)
        if (model && RecordsAsShadowCaster(*model)) ++count;
    casters.Reset(count);
}

void Renderer::FreeShadowCasterTable() {
    casters.Reset(0);
}

bool Renderer::GetShadowBias(MeshTree* model, float* shadowBias) {
    // Models in a render list, and any null model, get no caster shading.
    if (!castersRecorded || !model || model->inRenderList) return false;
    const CameraMode cameraMode = graphicsSystem.camera ? graphicsSystem.camera->GetMode() : NoView;
    return casters.Shade(*model, cameraMode, shadowBias);
}
