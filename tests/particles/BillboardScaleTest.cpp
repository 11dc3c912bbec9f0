// How many texels a billboard's pixel covers, worked out by hand for a camera that puts 50
// window pixels on an eye-space unit at a depth of 2.
#include "particles/BillboardScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// x and y pass unchanged, w is the distance in front of the eye.
constexpr float kProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0};
constexpr int kViewport[4] = {10, 20, 200, 200};

struct ScaleCase {
    const char* name;
    float eye[3];
    float corners[4][2];
    int width, height;
    float texelsPerPixel;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

const float kHalf = std::sqrt(0.5f);

const ScaleCase kCases[] = {
    // 2 units are 100 pixels: 50 texels over them.
    {"square", {0, 0, -2}, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}, 50, 50, 0.5f},
    // Twice as far, half as many pixels.
    {"farther", {3, -1, -4}, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}, 50, 50, 1.0f},
    // The wider side of the frame counts.
    {"oblong frame", {0, 0, -2}, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}, 100, 25, 1.0f},
    {"tall billboard", {0, 0, -2}, {{0.5f, 2}, {-0.5f, 2}, {0.5f, -2}, {-0.5f, -2}}, 64, 64, 1.28f},
    // The frame upside down and mirrored covers as many texels.
    {"mirrored", {0, 0, -2}, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}, 50, 50, 0.5f},
    // Turned by 45 degrees, a step across the window crosses both texture directions.
    {"turned",
     {0, 0, -2},
     {{0, 2 * kHalf}, {-2 * kHalf, 0}, {2 * kHalf, 0}, {0, -2 * kHalf}},
     50,
     50,
     0.5f * 2 * kHalf},
    // The last corner pulled in: the second triangle's texels are denser than the first's.
    {"kite", {0, 0, -2}, {{1, 1}, {-1, 1}, {1, -1}, {-0.5f, -0.5f}}, 50, 50, 1.0f},
    {"behind the eye",
     {0, 0, 2},
     {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}},
     50,
     50,
     kUnknownTexelsPerPixel},
    {"at the eye", {0, 0, 0}, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}, 50, 50, kUnknownTexelsPerPixel},
    {"a line", {0, 0, -2}, {{1, 0}, {-1, 0}, {1, 0}, {-1, 0}}, 50, 50, kUnknownTexelsPerPixel},
};

class BillboardScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BillboardScale, CountsTheTexelsOfTheDensestStep) {
    const ScaleCase& c = GetParam();
    const float texels =
        BillboardTexelsPerPixel(kProjection, kViewport, c.eye, c.corners, c.width, c.height);
    if (std::isinf(c.texelsPerPixel))
        EXPECT_EQ(texels, kUnknownTexelsPerPixel);
    else
        EXPECT_NEAR(texels, c.texelsPerPixel, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Billboards, BillboardScale, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// A projection whose division by depth changes across the camera plane stretches a billboard
// unevenly: no single figure holds for it.
TEST(BillboardScaleProjection, OneThatTiltsTheCameraPlaneIsNotJudged) {
    float tilted[16];
    std::copy(kProjection, kProjection + 16, tilted);
    tilted[3] = 0.1f;
    const float eye[3] = {0, 0, -2};
    const float corners[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    EXPECT_EQ(BillboardTexelsPerPixel(tilted, kViewport, eye, corners, 50, 50),
              kUnknownTexelsPerPixel);
}

}  // namespace
