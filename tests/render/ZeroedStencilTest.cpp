// Where a shadow volume may count in the stencil without clearing it first: everywhere after a
// whole clear, and after a volume's darkening only under the projection and viewport that it
// was drawn with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/ZeroedStencil.h"

namespace {

// The game's 45-degree perspective from 0.1 to 1000 at 4:3, and a 120-degree one whose
// darkening quad covers less of the window.
constexpr float kChase[16] = {1.8107f, 0, 0,        0,  0, 2.4142f, 0,     0,
                              0,       0, -1.0002f, -1, 0, 0,       -0.2f, 0};
constexpr float kWide[16] = {0.4330f, 0, 0,        0,  0, 0.5774f, 0,     0,
                             0,       0, -1.0002f, -1, 0, 0,       -0.2f, 0};
constexpr int kWindow[4] = {0, 0, 1024, 768};
constexpr int kLeftHalf[4] = {0, 0, 512, 768};

enum class Step { WholeClear, Forget, Darken, DarkenAfterClearingTheRectangle, DarkenWide };

struct ZeroCase {
    const char* name;
    std::vector<Step> steps;
    // Whether the stencil counts as zeroed under the perspective over the window, under the wide
    // one over the window, and under the perspective over the window's left half.
    bool underChase;
    bool underWide;
    bool overLeftHalf;
};
void PrintTo(const ZeroCase& c, std::ostream* out) {
    *out << c.name;
}

class ZeroedStencilTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroedStencilTest, TellsWhereTheDarkeningFindsTheStencilZeroed) {
    const ZeroCase& c = GetParam();
    ZeroedStencil stencil;
    for (Step step : c.steps) {
        switch (step) {
            case Step::WholeClear:
                stencil.Cleared();
                break;
            case Step::Forget:
                stencil.Forget();
                break;
            case Step::Darken:
                stencil.Darkened(kChase, kWindow, false);
                break;
            case Step::DarkenAfterClearingTheRectangle:
                stencil.Darkened(kChase, kWindow, true);
                break;
            case Step::DarkenWide:
                stencil.Darkened(kWide, kWindow, false);
                break;
        }
    }
    EXPECT_EQ(stencil.Holds(kChase, kWindow), c.underChase);
    EXPECT_EQ(stencil.Holds(kWide, kWindow), c.underWide);
    EXPECT_EQ(stencil.Holds(kChase, kLeftHalf), c.overLeftHalf);
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Sequences, ZeroedStencilTest,
    ::testing::Values(ZeroCase{"NothingIsKnownAtFirst", {}, false, false, false},
                      ZeroCase{"AWholeClearZeroesEverything", {S::WholeClear}, true, true, true},
                      // The quad covers other pixels under another projection or viewport, where
                      // counts may have been left.
                      ZeroCase{"ADarkeningZeroesOnlyWhereItsQuadReaches",
                               {S::WholeClear, S::Darken},
                               true,
                               false,
                               false},
                      ZeroCase{"DarkeningsInTurnUnderOneProjection",
                               {S::WholeClear, S::Darken, S::Darken},
                               true,
                               false,
                               false},
                      ZeroCase{"TheLastDarkeningsProjectionCounts",
                               {S::WholeClear, S::Darken, S::DarkenWide},
                               false,
                               true,
                               false},
                      // Cleared in its rectangle only: outside it the stencil holds what it held.
                      ZeroCase{"ADarkeningThatClearedItsRectangleFirst",
                               {S::WholeClear, S::DarkenAfterClearingTheRectangle},
                               false,
                               false,
                               false},
                      ZeroCase{
                          "ForgottenAfterAClear", {S::WholeClear, S::Forget}, false, false, false},
                      ZeroCase{"AClearAfterADarkening",
                               {S::WholeClear, S::DarkenWide, S::WholeClear},
                               true,
                               true,
                               true}),
    [](const ::testing::TestParamInfo<ZeroCase>& info) { return std::string(info.param.name); });

}  // namespace
