// A vehicle driven under the bed of each shipped bedroom, followed by the chase view (the eye
// behind it comes in over its tail) and the front view (the eye ahead of it goes in first):
// drawn by the game's own level frame steps, no black outline pixel may lie beyond a solid
// block of the bed as seen from the eye. An eye inside such a block, or nearer to its face
// than the near plane, sees none of its faces but all of their edges as outline lines, across
// whatever lies beyond. The worst picture of each case is saved under
// <build>/tests/gl-pictures.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/gl/PieceBlocks.h"
#include "tests/gl/SavedPicture.h"
#include "tests/gl/ShippedContentGlFixture.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

// The eye goes from this far in front of the bed's foot to this far under it, in steps of
// this length.
constexpr float kEyeOutside = 2.0f;
constexpr float kEyeUnder = 10.0f;
constexpr float kEyeStep = 0.25f;
// The distance from the eye at which the chase and the front views follow the vehicle.
constexpr float kFollowDistance = 10.0f;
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

    bool started = false;
    const MeshTree* bed = nullptr;
};

TEST_P(UnderTheBedPicture, NoOutlineShowsBeyondTheBed) {
    const BedCase& c = GetParam();
    ASSERT_TRUE(started) << c.level << " does not start";
    ASSERT_NE(bed, nullptr) << c.level << " has no " << c.bed;
    const std::vector<gltest::Block> blocks = gltest::BlocksOf(*bed);
    ASSERT_FALSE(blocks.empty());
    // The bed's foot faces +z; the vehicle comes straight at it between the legs, facing it.
    double footZ = blocks[0].high[2], middleX = 0.0;
    for (const gltest::Block& b : blocks) {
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
        const int beyond =
            gltest::OutlinesBeyondBlocks(rgba, gl().ReadDepth(), camera().GetView(),
                                         camera().GetProjectionMatrix(), blocks, marked);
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
    EXPECT_TRUE(gltest::SavePicture("UnderTheBed_" + std::string(c.name), worstPicture));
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
