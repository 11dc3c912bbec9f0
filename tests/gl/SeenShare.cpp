#include "tests/gl/SeenShare.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <utility>

#include "render/Camera.h"
#include "render/GraphicsSystem.h"
#include "render/Renderer.h"
#include "tests/gl/GlHarness.h"
#include "tests/gl/LevelFrame.h"

namespace gltest {

namespace {

constexpr int kW = GlHarness::kWidth;
constexpr int kH = GlHarness::kHeight;
// A pixel that shows nothing reads this far off; two distances nearer than kSameSurface are
// one surface (the outlines lie on their faces).
constexpr float kNothingDrawn = 1.0e4f;
constexpr float kSameSurface = 0.05f;

// Each pixel's distance from the eye along the line of sight, from window depths.
std::vector<float> DistancesOf(std::vector<float> depth) {
    const float* p = graphicsSystem.camera->GetProjectionMatrix();
    // From window depth back to the eye's z: the projection's own two terms.
    for (float& d : depth) d = d >= 1.0f ? kNothingDrawn : p[14] / ((2.0f * d - 1.0f) + p[10]);
    return depth;
}

}  // namespace

double SeenShareOf(MeshTree* model, DrawnFrame* drawn) {
    levelframe::DrawFrame();
    std::vector<float> depth = GlHarness::Get().ReadDepth();
    if (drawn) {
        drawn->rgba = GlHarness::Get().ReadPixels();
        drawn->depth = depth;
    }
    const std::vector<float> frame = DistancesOf(std::move(depth));
    graphicsSystem.renderer->SwapBuffers();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    graphicsSystem.renderer->DrawMeshTree(model);
    const std::vector<float> alone = DistancesOf(GlHarness::Get().ReadDepth());
    graphicsSystem.renderer->SwapBuffers();
    int seen = 0;
    for (std::size_t i = 0; i < alone.size(); ++i)
        seen += alone[i] < kNothingDrawn && std::fabs(frame[i] - alone[i]) < kSameSurface;
    return static_cast<double>(seen) / static_cast<double>(kW * kH);
}

}  // namespace gltest
