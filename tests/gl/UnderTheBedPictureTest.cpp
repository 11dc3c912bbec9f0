// A vehicle driven under the bed of each shipped bedroom, followed by the chase view (the eye
// behind it comes in over its tail) and the front view (the eye ahead of it goes in first):
// drawn by the game's own level frame steps, no black outline pixel may lie beyond a solid
// block of the bed as seen from the eye. An eye inside such a block, or nearer to its face
// than the near plane, sees none of its faces but all of their edges as outline lines, across
// whatever lies beyond. The worst picture of each case is saved under
// <build>/tests/gl-pictures.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "game/Application.h"
#include "game/CameraControl.h"
#include "platform/Services.h"
#include "render/GraphicsSystem.h"
#include "render/MeshTree.h"
#include "render/OutlineEdges.h"
#include "tests/gl/GlFixture.h"
#include "tests/gl/LevelFrame.h"
#include "tests/gl/ShippedContentGlFixture.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

using gltest::GlHarness;

constexpr int kW = GlHarness::kWidth;
constexpr int kH = GlHarness::kHeight;
// The eye goes from this far in front of the bed's foot to this far under it, in steps of
// this length.
constexpr float kEyeOutside = 2.0f;
constexpr float kEyeUnder = 10.0f;
constexpr float kEyeStep = 0.25f;
// The distance from the eye at which the chase and the front views follow the vehicle.
constexpr float kFollowDistance = 10.0f;
// A line this little beyond a block's face lies on it, as far as the depth buffer tells.
constexpr double kOnTheFace = 0.05;

// A solid upright block of the bed in the world.
struct Block {
    std::array<double, 3> low, high;
};

// The blocks the bed model is built of: each set of triangles joined by shared corners whose
// corners all stand at corners of their upright box (its rounded and turned parts are left
// out), placed by the model's matrix, which turns it by a multiple of a quarter.
std::vector<Block> BlocksOf(const MeshTree& model) {
    const MeshData& mesh = *model.mesh;
    std::vector<std::size_t> root(mesh.vertices.size());
    std::iota(root.begin(), root.end(), std::size_t{0});
    const auto find = [&](std::size_t v) {
        while (root[v] != v) v = root[v] = root[root[v]];
        return v;
    };
    for (const MeshTriangle& t : mesh.triangles)
        for (int k = 1; k < 3; ++k) root[find(t.vertexIndices[k])] = find(t.vertexIndices[0]);

    const float* m = model.matrix->m;
    std::vector<Block> blocks;
    for (std::size_t r = 0; r < root.size(); ++r) {
        if (find(r) != r) continue;
        Block block{};
        bool first = true;
        std::vector<std::array<double, 3>> corners;
        for (std::size_t v = 0; v < root.size(); ++v) {
            if (find(v) != r) continue;
            const std::array<float, 3>& p = mesh.vertices[v];
            std::array<double, 3> w{};
            for (int row = 0; row < 3; ++row)
                w[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
            corners.push_back(w);
            for (int a = 0; a < 3; ++a) {
                block.low[a] = first ? w[a] : std::min(block.low[a], w[a]);
                block.high[a] = first ? w[a] : std::max(block.high[a], w[a]);
            }
            first = false;
        }
        const bool upright = std::all_of(corners.begin(), corners.end(), [&](const auto& w) {
            for (int a = 0; a < 3; ++a)
                if (std::fabs(w[a] - block.low[a]) > 1e-3 && std::fabs(w[a] - block.high[a]) > 1e-3)
                    return false;
            return true;
        });
        if (upright) blocks.push_back(block);
    }
    return blocks;
}

// Where the line from `eye` along the unit `direction` enters `block` (0 when the eye is
// inside it); negative when it misses.
double EntersAt(const Block& block, const double eye[3], const double direction[3]) {
    double enter = 0.0, leave = 1e30;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(direction[a]) < 1e-12) {
            if (eye[a] < block.low[a] || eye[a] > block.high[a]) return -1.0;
            continue;
        }
        double t0 = (block.low[a] - eye[a]) / direction[a];
        double t1 = (block.high[a] - eye[a]) / direction[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave ? enter : -1.0;
}

struct BedCase {
    const char* name;
    const char* level;
    const char* bed;
    CameraMode view;
};
void PrintTo(const BedCase& c, std::ostream* out) {
    *out << c.name;
}

class UnderTheBedPicture : public gltest::ShippedContentGlTest,
                           public ::testing::WithParamInterface<BedCase> {
protected:
    void SetUp() override {
        gltest::ShippedContentGlTest::SetUp();
        if (IsSkipped()) return;
        platform::Services services;
        services.display = &platform::GetDisplay();
        platform::Install(services);
        // The frames are still: no time passes and no key is held.
        frameTimer.Init(false);
        frameTimer.Update();
        inputState = InputState();
        started = levelframe::StartLevel(GetParam().level, Battle, 0);
        if (!started) return;
        application.SetCameraMode(GetParam().view);
        for (GameEntity* e : world.updateList)
            if (e->GetName() == GetParam().bed) bed = e->GetModel();
    }

    void TearDown() override {
        if (started) levelframe::EndLevel();
        platform::Services services;
        services.display = &platform::GetDisplay();
        platform::Install(services);
        gltest::ShippedContentGlTest::TearDown();
    }

    // The eye the view was built from.
    void Eye(double eye[3]) { EyeOfView(camera().GetView(), eye); }

    // The black pixels of `rgba` (rows from the top) whose point, read from the depth buffer,
    // lies beyond one of `blocks` seen from the eye; marked in `marked` as magenta.
    int OutlinesBeyondTheBed(const std::vector<unsigned char>& rgba,
                             const std::vector<Block>& blocks, std::vector<unsigned char>& marked) {
        std::vector<float> depth(static_cast<std::size_t>(kW) * kH);
        glReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        double view[16], projection[16];
        for (int i = 0; i < 16; ++i) {
            view[i] = camera().GetView()[i];
            projection[i] = camera().GetProjectionMatrix()[i];
        }
        const GLint viewport[4] = {0, 0, kW, kH};
        double eye[3];
        Eye(eye);
        int beyond = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
                if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0) continue;
                const int row = kH - 1 - y;
                double p[3];
                if (!gluUnProject(x + 0.5, row + 0.5, depth[static_cast<std::size_t>(row) * kW + x],
                                  view, projection, viewport, &p[0], &p[1], &p[2]))
                    continue;
                double direction[3] = {p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]};
                const double length =
                    std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                              direction[2] * direction[2]);
                for (double& d : direction) d /= length;
                const bool hidden = std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) {
                    const double enter = EntersAt(b, eye, direction);
                    return enter >= 0.0 && enter < length - kOnTheFace;
                });
                if (!hidden) continue;
                ++beyond;
                marked[i] = 255;
                marked[i + 1] = 0;
                marked[i + 2] = 255;
            }
        return beyond;
    }

    bool started = false;
    const MeshTree* bed = nullptr;
};

TEST_P(UnderTheBedPicture, NoOutlineShowsBeyondTheBed) {
    const BedCase& c = GetParam();
    ASSERT_TRUE(started) << c.level << " does not start";
    ASSERT_NE(bed, nullptr) << c.level << " has no " << c.bed;
    const std::vector<Block> blocks = BlocksOf(*bed);
    ASSERT_FALSE(blocks.empty());
    // The bed's foot faces +z; the vehicle comes straight at it between the legs, facing it.
    double footZ = blocks[0].high[2], middleX = 0.0;
    for (const Block& b : blocks) {
        footZ = std::max(footZ, b.high[2]);
        middleX += (b.low[0] + b.high[0]) / 2.0 / static_cast<double>(blocks.size());
    }
    MeshTree* vehicle = application.GetPlayer(0)->GetModel();
    const float floorY = vehicle->matrix->m[13];
    const float ahead = c.view == FrontCamera ? kFollowDistance : -kFollowDistance;

    int worst = 0;
    std::vector<unsigned char> worstPicture;
    for (float eyeZ = static_cast<float>(footZ) + kEyeOutside;
         eyeZ >= static_cast<float>(footZ) - kEyeUnder; eyeZ -= kEyeStep) {
        // Facing -z: the chase eye stands behind the vehicle, the front eye ahead of it.
        const float m[16] = {
            -1,           0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, static_cast<float>(middleX), floorY,
            eyeZ + ahead, 1};
        vehicle->SetMatrix(m);
        // The light stands under the view of the frame before.
        levelframe::DrawFrame({.onlyScreens = true});
        levelframe::DrawFrame();
        const std::vector<unsigned char> rgba = gl().ReadPixels();
        std::vector<unsigned char> marked = rgba;
        const int beyond = OutlinesBeyondTheBed(rgba, blocks, marked);
        renderer().SwapBuffers();
        double eye[3];
        Eye(eye);
        EXPECT_EQ(beyond, 0) << "outline pixels beyond the bed, the eye at (" << eye[0] << ", "
                             << eye[1] << ", " << eye[2] << ")";
        if (worstPicture.empty() || beyond > worst) {
            worst = beyond;
            worstPicture = marked;
        }
    }
    // Saved opaque, as the window shows it.
    for (std::size_t i = 3; i < worstPicture.size(); i += 4) worstPicture[i] = 255;
    const std::filesystem::path folder =
        std::filesystem::path(BRASK_BUILD_DIR) / "tests/gl-pictures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    EXPECT_TRUE(gltest::WritePng(
        (folder / ("UnderTheBed_" + std::string(c.name) + ".png")).string(), kW, kH, worstPicture));
}

// The big bed of the Big Bedroom and the single bed of the Small Bedroom.
const BedCase kCases[] = {
    {"Bedroom1_chase", "Bedroom1.txt", "bed.ms3d", ChaseCamera},
    {"Bedroom1_front", "Bedroom1.txt", "bed.ms3d", FrontCamera},
    {"Bedroom2_chase", "Bedroom2.txt", "single_bed.ms3d", ChaseCamera},
    {"Bedroom2_front", "Bedroom2.txt", "single_bed.ms3d", FrontCamera},
};

INSTANTIATE_TEST_SUITE_P(Beds, UnderTheBedPicture, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
