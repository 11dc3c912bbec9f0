// Where anything of a particle texture can show: the texels of alpha above 0 and the half texel
// round them that linear sampling blends them into, with a safety margin, widened to the whole
// axis where they reach the texture's edge (repeat wrapping carries them to the other side).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/VisibleTexels.h"

namespace {

// The texels of alpha above 0 as a box of texels, inclusive.
struct Box {
    int x0, y0, x1, y1;
};

struct RectCase {
    const char* name;
    int width, height;
    std::vector<Box> shown;
    TexCoordRect expected;
};

std::ostream& operator<<(std::ostream& out, const RectCase& c) {
    return out << c.name;
}

std::vector<unsigned char> Picture(const RectCase& c) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(c.width) * c.height * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200;  // colour under alpha 0
    for (const Box& box : c.shown)
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x)
                rgba[(static_cast<std::size_t>(y) * c.width + x) * 4 + 3] = 1;
    return rgba;
}

class VisibleRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(VisibleRectTest, KeepsWhatSamplingCanShow) {
    const RectCase& c = GetParam();
    const std::vector<unsigned char> rgba = Picture(c);
    const TexCoordRect rect = VisibleRect(rgba.data(), c.width, c.height);
    EXPECT_FLOAT_EQ(rect.s0, c.expected.s0);
    EXPECT_FLOAT_EQ(rect.t0, c.expected.t0);
    EXPECT_FLOAT_EQ(rect.s1, c.expected.s1);
    EXPECT_FLOAT_EQ(rect.t1, c.expected.t1);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, VisibleRectTest,
    ::testing::Values(
        RectCase{"AMiddleBlobAndATexelOfMarginEachSide",
                 8,
                 8,
                 {{3, 2, 4, 5}},
                 {2.0f / 8, 1.0f / 8, 6.0f / 8, 7.0f / 8}},
        RectCase{"TwoBlobsTakeTheBoxRoundBoth",
                 16,
                 8,
                 {{2, 2, 3, 3}, {10, 4, 12, 5}},
                 {1.0f / 16, 1.0f / 8, 14.0f / 16, 7.0f / 8}},
        RectCase{"ASingleTexel", 8, 4, {{5, 1, 5, 1}}, {4.0f / 8, 0.0f, 7.0f / 8, 3.0f / 4}},
        RectCase{"TouchingTheLeftEdgeKeepsTheWholeWidth",
                 8,
                 8,
                 {{0, 3, 2, 4}},
                 {0.0f, 2.0f / 8, 1.0f, 6.0f / 8}},
        RectCase{"TouchingTheTopRowKeepsTheWholeHeight",
                 8,
                 8,
                 {{3, 4, 4, 7}},
                 {2.0f / 8, 0.0f, 6.0f / 8, 1.0f}},
        RectCase{"NothingShownKeepsTheWhole", 8, 8, {}, {}},
        RectCase{"EverythingShownKeepsTheWhole", 4, 4, {{0, 0, 3, 3}}, {}},
        RectCase{"TooNarrowToTrim", 2, 8, {{1, 3, 1, 4}}, {0.0f, 2.0f / 8, 1.0f, 6.0f / 8}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST(VisibleRect, NoPictureOrNoSizeKeepsTheWhole) {
    const unsigned char texel[4] = {0, 0, 0, 255};
    EXPECT_TRUE(VisibleRect(nullptr, 4, 4).Whole());
    EXPECT_TRUE(VisibleRect(texel, 0, 1).Whole());
    EXPECT_TRUE(VisibleRect(texel, 1, -1).Whole());
}

}  // namespace
