// The result popups read over the brightest rooms we ship: each popup shown over a level started
// by the game's level start and drawn by its own frame and interface steps, with the chase view
// looking over white bathroom tiles, and close up at the yellow toy block of the Big Bedroom.
// For every text line of every result popup the contrast of its colour against each pixel right
// around its glyphs (one pixel out, all round) is measured on the picture, in the relative
// luminance of the sRGB values, and must be at least 4.5 to 1. The pictures are saved under
// <build>/tests/gl-pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "app/Window.h"
#include "game/Application.h"
#include "game/MenuCatalogue.h"
#include "game/MenuNames.h"
#include "game/WidgetIds.h"
#include "render/MeshTree.h"
#include "render/Overlay.h"
#include "tests/gl/GameScreens.h"
#include "tests/gl/GlFixture.h"
#include "tests/gl/GlHarness.h"
#include "tests/gl/LevelFrame.h"
#include "ui/MenuSystem.h"
#include "world/Vehicle.h"

namespace {

using gltest::GlHarness;
namespace mn = menunames;

constexpr int kW = GlHarness::kWidth;
constexpr int kH = GlHarness::kHeight;
constexpr float kPi = 3.14159265f;
// The least contrast of a line of text against what is drawn beside it.
constexpr double kLeastContrast = 4.5;

const char* const kResultPopups[] = {mn::kWinDisplay,  mn::kBattleWinDisplay, mn::kLoseDisplay,
                                     mn::kDrawDisplay, mn::kCongratsDisplay,  mn::kP1Win,
                                     mn::kP2Win};

// An sRGB value of 0 to 255 in linear light.
double Linear(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const unsigned char* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What the room must show behind the lines for the popup to be drawn over its brightest.
enum class Backdrop { WhiteTiles, YellowBlock };

struct RoomCase {
    const char* name;
    const char* level;
    int gameMode;
    // Player one placed here, facing (sin turn, 0, cos turn), seen from the chase view.
    float x, z, turn;
    Backdrop backdrop;
};
void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.name;
}

// The pixels of one text line on the picture: those of its own colour in the rows and columns
// it is printed in, and the ring of pixels one pixel out from them.
struct LineMeasure {
    std::string text;
    int glyphPixels = 0;
    std::vector<size_t> ring;  // indices of the ring's pixels
    double textLuminance = 0;
};

bool Near(const unsigned char* p, const float colour[4]) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - static_cast<int>(std::lround(colour[c] * 255.0f))) > 2) return false;
    return true;
}

// Where the overlay puts a menu point on the picture (a window is drawn lower than full screen).
void OnPicture(float x, float y, int* px, int* py) {
    float m[16];
    Overlay2DMatrix(kW, kH, window.IsFullscreen(), m);
    *px = static_cast<int>(std::lround((m[0] * x + m[12] + 1.0f) / 2.0f * kW));
    *py = kH - static_cast<int>(std::lround((m[5] * y + m[13] + 1.0f) / 2.0f * kH));
}

LineMeasure Measure(const Widget& line, const std::vector<unsigned char>& rgba) {
    LineMeasure m;
    m.text = line.name;
    // A label prints from the left of its name's length, its base line five pixels below its
    // centre; the glyphs rise above it and hang a little below. The box is generous: a glyph
    // pixel is known by its colour, which the half-transparent panel cannot reach.
    const float length = static_cast<float>(line.name.size());
    int x0 = 0, y0 = 0;
    OnPicture(static_cast<float>(line.x) - length * (line.font == 0 ? 6.0f : 5.0f),
              static_cast<float>(line.y), &x0, &y0);
    const int left = x0 - 4;
    const int right = left + 16 * static_cast<int>(line.name.size());
    const int top = y0 - 30, bottom = y0 + 16;
    std::vector<char> glyph(static_cast<size_t>(kW) * kH, 0);
    for (int y = std::max(top, 0); y < std::min(bottom, kH); ++y)
        for (int x = std::max(left, 0); x < std::min(right, kW); ++x) {
            const size_t i = static_cast<size_t>(y) * kW + x;
            if (!Near(&rgba[i * 4], line.textColour)) continue;
            glyph[i] = 1;
            if (m.glyphPixels++ == 0) m.textLuminance = Luminance(&rgba[i * 4]);
        }
    for (int y = std::max(top, 1); y < std::min(bottom, kH - 1); ++y)
        for (int x = std::max(left, 1); x < std::min(right, kW - 1); ++x) {
            const size_t i = static_cast<size_t>(y) * kW + x;
            if (glyph[i]) continue;
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy)
                for (int dx = -1; dx <= 1 && !beside; ++dx)
                    beside = glyph[i + static_cast<size_t>(dy * kW + dx)] != 0;
            if (beside) m.ring.push_back(i);
        }
    return m;
}

// Yellow as a lit toy block shows it.
bool LitYellow(const unsigned char* p) {
    return p[0] > 150 && p[1] > 110 && p[2] < 90 && p[1] > 2 * p[2];
}

// The room right behind a line is as bright as the case asks: white tiles behind every line,
// a lit yellow block behind the yellow ones.
void ExpectBrightBehind(Backdrop backdrop, const Widget& line, const LineMeasure& m,
                        const std::vector<unsigned char>& room) {
    if (backdrop == Backdrop::WhiteTiles) {
        double sum = 0;
        for (size_t i : m.ring) sum += Luminance(&room[i * 4]);
        EXPECT_GT(sum / static_cast<double>(m.ring.size()), 0.6)
            << "the room behind the line is not the white tiles the case asks for";
    } else if (line.textColour[2] == 0.0f && line.textColour[1] == 1.0f) {
        size_t yellow = 0;
        for (size_t i : m.ring) yellow += LitYellow(&room[i * 4]);
        EXPECT_GT(yellow, m.ring.size() * 3 / 4)
            << "the room behind the yellow line is not the yellow block the case asks for";
    }
}

class ResultPopupPicture : public ::testing::TestWithParam<RoomCase> {
protected:
    void SetUp() override {
        if (!GlHarness::Get().Ready()) GTEST_SKIP() << GlHarness::Get().Why();
        screens = std::make_unique<gltest::GameScreens>(clock);
        BuildMenus();
        // A still clock and no key held: the frames drawn are all alike.
        frameTimer.Init(false);
        frameTimer.Update();
        inputState = InputState();
        const RoomCase& c = GetParam();
        started = levelframe::StartLevel(c.level, c.gameMode, 1);
    }
    void TearDown() override {
        if (!screens) return;
        menuSystem.SetPopupMenu("", false);
        if (started) levelframe::EndLevel();
        application.ClearLevelLists();
        screens.reset();
    }

    // Player one where the case puts it, the chase view behind it.
    static void Place(const RoomCase& c) {
        MeshTree* model = application.GetPlayer(0)->GetModel();
        float m[16];
        levelframe::UprightAt(c.x, model->matrix->m[13], c.z, c.turn, m);
        model->SetMatrix(m);
        application.SetCameraMode(ChaseCamera);
    }

    // One frame as the game draws it: the level, then the interface over it.
    static std::vector<unsigned char> Frame(bool withInterface) {
        levelframe::DrawFrame();
        // As over a decided level, the crosshair is gone.
        menuSystem.SetWidgetVisible(CrosshairIds.GetId(mn::kLevelScreen), false);
        if (withInterface) application.DrawInterface();
        return GlHarness::Get().ReadPixels();
    }

    static const MenuSystem::Menu* FindMenu(const std::string& name) {
        for (const MenuSystem::Menu& menu : menuSystem.GetMenus())
            if (menu.name == name) return &menu;
        return nullptr;
    }

    static inline gltest::StepClock clock;
    std::unique_ptr<gltest::GameScreens> screens;
    bool started = false;
};

TEST_P(ResultPopupPicture, EveryLineOfEveryResultPopupStandsOutFromTheRoom) {
    const RoomCase& c = GetParam();
    ASSERT_TRUE(started) << c.level << " does not start";
    Place(c);

    // The light stands under the view of the frame before.
    Frame(false);
    const std::vector<unsigned char> room = Frame(false);
    gltest::GameScreens::SavePicture(std::string("ResultPopup_") + c.name + "_room");

    for (const char* popup : kResultPopups) {
        SCOPED_TRACE(popup);
        // The objectives' dialogue box is left out, as though read.
        menuSystem.StopDialogue();
        menuSystem.SetPopupMenu(popup, true);
        ASSERT_EQ(menuSystem.GetPopupMenuName(), popup);
        const std::vector<unsigned char> shown = Frame(true);
        gltest::GameScreens::SavePicture(std::string("ResultPopup_") + c.name + "_" + popup);
        const MenuSystem::Menu* menu = FindMenu(popup);
        ASSERT_NE(menu, nullptr);
        int lines = 0;
        for (const MenuSystem::WidgetNode& node : menu->widgets) {
            const Widget& line = *node.widget;
            if (line.type != kLabelWidget || line.texture != 0 || line.name.empty()) continue;
            ++lines;
            SCOPED_TRACE(line.name);
            const LineMeasure m = Measure(line, shown);
            ASSERT_GT(m.glyphPixels, 40) << "the line is not drawn in its colour";
            ExpectBrightBehind(c.backdrop, line, m, room);
            // Every pixel beside a glyph, the brightest first.
            double brightest = 0, sum = 0;
            for (size_t i : m.ring) {
                const double l = Luminance(&shown[i * 4]);
                brightest = std::max(brightest, l);
                sum += l;
            }
            const double worst = Contrast(m.textLuminance, brightest);
            std::printf("%-12s %-18s %-46s worst %5.2f:1, mean beside %5.2f:1\n", c.name, popup,
                        ("\"" + line.name + "\"").c_str(), worst,
                        Contrast(m.textLuminance, sum / static_cast<double>(m.ring.size())));
            EXPECT_GE(worst, kLeastContrast)
                << "the brightest pixel beside the glyphs has the luminance " << brightest
                << " against the text's " << m.textLuminance;
        }
        // The heading, the outcome and, where shown, the five statistics.
        EXPECT_GE(lines, 2);
        menuSystem.SetPopupMenu(popup, false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BrightestRooms, ResultPopupPicture,
    ::testing::Values(
        // Story level 1, the bathroom: white floor tiles ahead and the white tiled wall beyond.
        RoomCase{"WhiteTiles", "Story1.txt", Story, 106.0f, 76.0f, kPi / 2, Backdrop::WhiteTiles},
        // The playroom's toy blocks right ahead of a vehicle facing them: their lit yellow sides
        // stand behind the yellow lines. (The Big Bedroom's stack once filled the view only
        // because the eye stood inside it.)
        RoomCase{"YellowBlock", "Multi1.txt", Battle, 81.0f, 47.5f, 1.85f, Backdrop::YellowBlock}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
