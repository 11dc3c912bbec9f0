// The planar shadow: a model's group flattened onto its own base as translucent black, and
// the recording of the tall casters that it finds on the way.
#include <GL/gl.h>

#include "render/MeshTree.h"
#include "render/ModelDrawing.h"
#include "render/Renderer.h"

namespace {

// Lifts the shadow off the floor against depth fighting; 24 depth bits resolve it.
constexpr float kShadowLift = 0.01f;
constexpr float kShadowAlpha = 0.4f;
// A pixel of margin round the window, for rounding.
constexpr float kViewMarginPixels = 1.0f;

// Whether nothing of the mesh can reach the window under the current modelview, which
// flattens it: its box, flattened the same way, lies wholly out of view.
bool FlattenedOutOfView(const MeshData& mesh) {
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    return MeshOutOfView(mesh, modelView, kViewMarginPixels);
}

}  // namespace

void Renderer::DrawPlanarShadow(MeshTree* model, int group) {
    if (!model || !model->visible) return;
    const MeshData* mesh = model->mesh.get();
    int first = 0;
    int last = model->groupCount - 1;
    if (group >= 0 && group < model->groupCount) first = last = group;

    const bool texture2DWasOn = glIsEnabled(GL_TEXTURE_2D);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glTranslatef(0.0f, kShadowLift, 0.0f);

    // Each tall caster is recorded once, however many frames draw it.
    if (RecordsAsShadowCaster(*model) && !model->inRenderList && casters.Record(*model)) {
        model->inRenderList = true;
        AddToRenderList(model, 2, true);
        castersRecorded = true;
    }

    // A shadow wholly out of view is not drawn, but counted and leaving the state as drawing
    // it does.
    bool inView = true;
    for (int g = first; mesh && g <= last && g < static_cast<int>(mesh->groups.size()); ++g) {
        const MeshGroup& meshGroup = mesh->groups[static_cast<std::size_t>(g)];
        glPushMatrix();
        if (model->matrix) glMultMatrixf(model->matrix->m);
        glColor4f(0.0f, 0.0f, 0.0f, kShadowAlpha);
        glScalef(1.0f, 0.0f, 1.0f);
        if (g == first && cullModelsOutOfView) inView = !FlattenedOutOfView(*mesh);
        // The group's corners as the loader laid them out, in one call.
        const std::size_t corners = meshGroup.positions.size() / 3;
        if (inView) DrawGroupCorners(meshGroup);
        trianglesDrawn += static_cast<std::uint32_t>(corners / 3);
        glPopMatrix();
    }

    glTranslatef(0.0f, -kShadowLift, 0.0f);
    glDepthMask(GL_TRUE);
    glPopAttrib();
    if (texture2DWasOn)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}
