// The simple widgets: labels with bound values, pulses, buttons, fades and loading screens.
#include <cmath>

#include "tests/ui/MenuFixture.h"
#include "ui/ButtonWidget.h"
#include "ui/DialogueBoxWidget.h"
#include "ui/FadeTransitionWidget.h"
#include "ui/LabelWidget.h"
#include "ui/LoadingScreenWidget.h"

namespace uitest {
namespace {

using Kind = RecordingCanvas::Kind;

// A label bound to a value prints it through its format each frame. The last argument picks the
// font, which also sets the pixels per character used to place it.
TEST_F(MenuTest, ABoundLabelIsPlacedByTheLengthOfItsFormat) {
    int shots = 12;
    menus.CreateWidget(kLabelWidget, "Shots fired: %i", &shots, kBoundInt, "", "WIN_DISPLAY", "",
                       512, 300, 512, 20, kClear, kYellow, kWhite, false, false, 1);
    menus.CreateWidget(kLabelWidget, "Title", nullptr, 0, "", "WIN_DISPLAY", "", 512, 100, 250, 50,
                       kClear, kWhite, kWhite, false, false, 0);
    Frame(0.01f);
    const auto texts = canvas.Of(Kind::Text2D);
    // The two text calls come in the order the labels were created.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Shots fired: 12");
    EXPECT_EQ(texts[0].font, 1);
    EXPECT_FLOAT_EQ(texts[0].x, 512 - 15 * 5);  // 15 characters of format, 5 pixels each
    EXPECT_FLOAT_EQ(texts[0].y, 305);
    EXPECT_FLOAT_EQ(texts[1].x, 512 - 5 * 6);  // font 0: 6 pixels each
}

// What each kind of bound value prints, and formats that cannot be used for their value.
struct BoundCase {
    const char* name;
    const char* format;
    int type;
    const char* printed;
};

class BoundLabelTest : public MenuTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundLabelTest, PrintsItsValueAsText) {
    const BoundCase& c = GetParam();
    int number = 42;
    float ratio = 0.5f;
    double precise = 2.25;
    char letter = 'A';
    char pilotText[] = "Roruz 100%";
    // A string is bound through a pointer to its char pointer, so the label reads the current
    // pointer each time.
    char* pilot = pilotText;
    void* values[] = {nullptr, &number, &ratio, &precise, &letter, &pilot};
    // values is indexed by the bound type, so kBoundInt to kBoundString must be 1 to 5 in this
    // array's order. An unknown type such as 9 still gets a real int to point at.
    const int bound = c.type >= 1 && c.type <= 5 ? c.type : 1;
    menus.CreateWidget(kLabelWidget, c.format, values[bound], c.type, "", "M", "", 512, 300, 512,
                       20, kClear, kWhite, kWhite, false, false, 1);
    Frame(0.01f);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0], c.printed);
}

// Each instance is named from its row's name field. 2.25 printed with %.1f shows as "2.2".
INSTANTIATE_TEST_SUITE_P(
    Table, BoundLabelTest,
    ::testing::Values(BoundCase{"int", "Kills: %i", kBoundInt, "Kills: 42"},
                      BoundCase{"float", "Ratio %.2f", kBoundFloat, "Ratio 0.50"},
                      BoundCase{"double", "%.1f s", kBoundDouble, "2.2 s"},
                      BoundCase{"char_as_int", "code %d", kBoundChar, "code 65"},
                      // A per-cent sign inside the value is drawn, never read as a format.
                      BoundCase{"string_with_percent", "Pilot: %s", kBoundString,
                                "Pilot: Roruz 100%"},
                      BoundCase{"escaped_percent", "%i%% hit", kBoundInt, "42% hit"},
                      // A format that does not fit its value shows as it stands.
                      BoundCase{"string_format_for_int", "%s", kBoundInt, "%s"},
                      BoundCase{"two_conversions", "%i of %i", kBoundInt, "%i of %i"},
                      BoundCase{"star_width", "%*d", kBoundInt, "%*d"},
                      BoundCase{"long_int", "%li", kBoundInt, "%li"},
                      BoundCase{"unknown_kind", "%i", 9, "%i"}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 characters of text come before the conversion, so the cut at 255 leaves only x's and the
// value never appears.
TEST_F(MenuTest, ALongBoundTextIsCutAt255Characters) {
    const std::string format = std::string(300, 'x') + "%i";
    int value = 7;
    menus.CreateWidget(kLabelWidget, format.c_str(), &value, kBoundInt, "", "M", "", 0, 0, 10, 10,
                       kClear, kWhite, kWhite, false, false, 1);
    Frame(0.01f);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0], std::string(255, 'x'));
}

TEST_F(MenuTest, PulsesNeverFallBelowTheirFloors) {
    const float hover[4] = {0.9f, 0.6f, 0.3f, 1.0f};
    LabelWidget label("", "", nullptr, 0, 0, 0, 10, 10, kWhite, kWhite, hover, true, false, 0);
    ButtonWidget button("", "", 0, 0, 10, 10, kWhite, kWhite, hover, true, false);
    button.OnMouseEnter();
    float labelLowest = 1, buttonLowest = 1, labelHighest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Frame times cycle 0.013, 0.026, 0.039, 0.052 and 0.065 s.
        frameSeconds = 0.013f * (1 + frame % 5);  // uneven frames
        label.UpdatePulse();
        button.UpdatePulse();
        // The red channel is measured as a fraction of the hover colour's red.
        labelLowest = std::min(labelLowest, label.currentColour[0] / hover[0]);
        labelHighest = std::max(labelHighest, label.currentColour[0] / hover[0]);
        buttonLowest = std::min(buttonLowest, button.currentColour[0] / hover[0]);
    }
    // The floor is checked before each step, so one step of 60 units/s may dip under it.
    EXPECT_GE(labelLowest, 1.0f / 3.0f - 0.065f * 60 / 25);
    EXPECT_GE(buttonLowest, 0.5f - 0.065f * 60 / 50);
    // The label's pulse must have gone well down, not just stayed near full colour.
    EXPECT_LT(labelLowest, 0.45f);
    // In small steps a label's pulse turns at a third of its colour, a button's at half.
    labelLowest = buttonLowest = 1;
    // At 1 ms per frame the overshoot past each floor is small enough to land within 0.01 of a
    // third and of a half.
    frameSeconds = 0.001f;
    for (int frame = 0; frame < 3000; ++frame) {
        label.UpdatePulse();
        button.UpdatePulse();
        labelLowest = std::min(labelLowest, label.currentColour[0] / hover[0]);
        buttonLowest = std::min(buttonLowest, button.currentColour[0] / hover[0]);
    }
    EXPECT_NEAR(labelLowest, 1.0f / 3.0f, 0.01f);
    EXPECT_NEAR(buttonLowest, 0.5f, 0.01f);
    EXPECT_GT(labelHighest, 0.95f);
    EXPECT_FLOAT_EQ(label.currentColour[3], 1.0f);  // alpha untouched
}

// A button pressed and then left without a release must stop looking pressed.
TEST_F(MenuTest, APressedButtonLeftWithoutReleaseIsUnpressedAtOnce) {
    const int id = Button("MAIN_MENU", "Play", 512, 300, "", "button.bmp");
    auto& button = static_cast<ButtonWidget&>(*menus.FindWidget(id));
    button.OnMouseEnter();
    button.OnMouseDown(512, 300);
    Frame(0.01f);
    auto quads = canvas.Of(Kind::Quad);
    ASSERT_EQ(quads.size(), 2u);  // shadow, then body
    // Pressed, the body sits 10 − 4 = 6 pixels from its shadow instead of 10; the shadow is drawn
    // at 0.6 alpha.
    EXPECT_FLOAT_EQ(quads[1].quad.corners[0].x - quads[0].quad.corners[0].x, 10 - 4);
    EXPECT_FLOAT_EQ(quads[0].quad.colour[3], 0.6f);
    EXPECT_FLOAT_EQ(quads[1].quad.depth, 0.05f);
    // The picture stands upright: its top row at the body's top.
    EXPECT_FLOAT_EQ(quads[1].quad.corners[0].t, 1.0f);
    EXPECT_FLOAT_EQ(quads[1].quad.corners[1].t, 0.0f);
    EXPECT_FLOAT_EQ(quads[1].quad.corners[2].s, 1.0f);

    // A release where it was pressed lets it spring back.
    button.OnMouseUp(512, 300);
    canvas.Clear();
    Frame(0.01f);
    quads = canvas.Of(Kind::Quad);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].quad.corners[0].x - quads[0].quad.corners[0].x, 10);

    button.OnMouseDown(512, 300);
    button.OnMouseLeave();
    canvas.Clear();
    Frame(0.01f);
    quads = canvas.Of(Kind::Quad);
    EXPECT_FLOAT_EQ(quads[1].quad.corners[0].x - quads[0].quad.corners[0].x, 10);
    EXPECT_FLOAT_EQ(quads[1].quad.colour[2], kWhite[2]);  // the normal colour again
    // "Play" has 4 characters: 512 − 24 = 488.
    EXPECT_FLOAT_EQ(canvas.Of(Kind::Text2D)[0].x, 512 - 4 * 6);
}

// A picture button draws its caption in the text colour, while an outlined button uses the hover
// colour while hovered.
TEST_F(MenuTest, TexturedAndOutlinedButtonsColourTheirCaptionsApart) {
    const int textured = Button("M", "Tex", 300, 300, "", "button.bmp");
    const int outlined = Button("M", "Out", 700, 300);
    menus.FindWidget(textured)->OnMouseEnter();
    menus.FindWidget(outlined)->OnMouseEnter();
    Frame(0.01f);
    const auto texts = canvas.Of(Kind::Text2D);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0].colour[0], kBlack[0]);   // text colour on a picture
    EXPECT_FLOAT_EQ(texts[1].colour[0], kYellow[0]);  // hover colour on an outline
    EXPECT_FLOAT_EQ(texts[1].colour[2], kYellow[2]);
    const auto outline = canvas.Of(Kind::LineStrip);
    ASSERT_EQ(outline.size(), 1u);
    // The outline has five points, a rectangle closed on its first corner. With the helper's 180 ×
    // 50 size, it runs from 700 − 90 and reaches 300 + 25.
    ASSERT_EQ(outline[0].points.size(), 5u);
    EXPECT_FLOAT_EQ(outline[0].points[0].x, 700 - 90);
    EXPECT_FLOAT_EQ(outline[0].points[2].y, 300 + 25);
}

// A button whose picture cannot be loaded is drawn as an outline, like one without a picture.
TEST_F(MenuTest, AButtonWhosePictureIsMissingIsOutlined) {
    // Marking the file as missing makes its load fail, which leaves texture id 0 and so no quads.
    canvas.missingTextures.insert("gone.bmp");
    const int id = Button("M", "Play", 512, 300, "", "gone.bmp");
    EXPECT_EQ(menus.FindWidget(id)->texture, 0u);
    Frame(0.01f);
    EXPECT_TRUE(canvas.Of(Kind::Quad).empty());
    EXPECT_EQ(canvas.Of(Kind::LineStrip).size(), 1u);
}

// A pulsing button pulses only while the pointer is on it, from half its hover colour each
// time the pointer comes back, and keeps its own opacity.
TEST_F(MenuTest, APulsingButtonPulsesOnlyWhileHoveredFromHalfItsColour) {
    // The hover alpha of 0.5 is never used; the button keeps its normal colour's alpha.
    const float hover[4] = {0.8f, 0.4f, 0.2f, 0.5f};
    ButtonWidget button("", "", 0, 0, 10, 10, kWhite, kWhite, hover, true, false);
    frameSeconds = 0.1f;
    // Before any hover, drawing leaves the normal colour.
    button.Draw();
    EXPECT_FLOAT_EQ(button.currentColour[0], kWhite[0]);
    button.OnMouseEnter();
    EXPECT_FLOAT_EQ(button.currentColour[3], kWhite[3]);
    for (int frame = 0; frame < 3; ++frame) button.Draw();
    // Three 0.1-s frames move the colour away from its starting half.
    EXPECT_NE(button.currentColour[0], 0.5f * hover[0]);
    button.OnMouseLeave();
    EXPECT_FLOAT_EQ(button.currentColour[0], kWhite[0]);
    button.OnMouseEnter();
    // A zero-length frame shows the colour a fresh hover starts from, exactly half the hover
    // colour.
    frameSeconds = 0.0f;
    button.Draw();
    EXPECT_FLOAT_EQ(button.currentColour[0], 0.5f * hover[0]);
    EXPECT_FLOAT_EQ(button.currentColour[1], 0.5f * hover[1]);
    EXPECT_FLOAT_EQ(button.currentColour[3], kWhite[3]);
}

// Every kind of widget draws nothing while hidden.
TEST_F(MenuTest, AHiddenWidgetDrawsNothing) {
    // The dialogue box needs a page to show, so that Start can begin it.
    DialogueData data;
    data.textboxes.emplace(0, "page");
    std::vector<std::unique_ptr<Widget>> widgets;
    widgets.push_back(std::make_unique<LabelWidget>("Label", "l.bmp", nullptr, 0, 10, 10, 10, 10,
                                                    kWhite, kWhite, kWhite, false, false, 0));
    widgets.push_back(std::make_unique<ButtonWidget>("Button", "b.bmp", 10, 10, 10, 10, kWhite,
                                                     kWhite, kWhite, false, false));
    widgets.push_back(std::make_unique<FadeTransitionWidget>(kBlack, 0.05f));
    widgets.push_back(
        std::make_unique<LoadingScreenWidget>("Loading", "", 10, 10, kBlack, kWhite, false));
    auto box =
        std::make_unique<DialogueBoxWidget>("talk", "d.bmp", &data, std::vector<Widget*>{}, 10, 10,
                                            10, 10, kWhite, kWhite, "", false, false, 10, 1.0f, 0);
    box->Start(-1);
    widgets.push_back(std::move(box));
    frameSeconds = 0.1f;
    // Each widget gets the menu system and is hidden. The canvas is cleared before each draw, so
    // any call found belongs to that widget alone.
    for (auto& widget : widgets) {
        widget->menus = &menus;
        widget->visible = false;
        canvas.Clear();
        widget->Draw();
        EXPECT_TRUE(canvas.calls.empty()) << widget->name;
    }
    // A hidden fade stands still.
    EXPECT_FLOAT_EQ(static_cast<FadeTransitionWidget&>(*widgets[2]).GetLevel(), 0.0f);
}

// Each 0.01-s frame moves the level by 0.01 × 0.05 × 50 = 0.025, so 40 frames (0.4 s) take it from
// 0 to 1 and 40 more back. A second round shows the fade can be replayed.
TEST_F(MenuTest, AFadeRisesAndFallsInTheSameTimeAndCanBeReplayed) {
    const float colour[4] = {0.2f, 0.3f, 0.4f, 0.9f};
    FadeTransitionWidget fade(colour, 0.05f);
    EXPECT_FLOAT_EQ(fade.GetLevel(), 0.0f);
    EXPECT_TRUE(fade.fadingIn);
    EXPECT_FLOAT_EQ(fade.hoverColour[3], 0.9f);
    EXPECT_FALSE(fade.hovered);
    EXPECT_TRUE(fade.visible);
    for (int round = 0; round < 2; ++round) {
        int frames = 0;
        frameSeconds = 0.01f;
        while (fade.fadingIn && frames < 1000) {
            fade.Draw();
            ++frames;
        }
        EXPECT_NEAR(frames * 0.01f, 0.4f, 0.011f);
        EXPECT_FLOAT_EQ(fade.GetLevel(), 1.0f);
        frames = 0;
        while (!fade.fadingIn && frames < 1000) {
            fade.Draw();
            ++frames;
        }
        EXPECT_NEAR(frames * 0.01f, 0.4f, 0.011f);
        EXPECT_FLOAT_EQ(fade.GetLevel(), 0.0f);
    }
    // Whole window, from just above its top edge; each frame shows the level before its step.
    const auto quads = canvas.Of(Kind::Quad);
    ASSERT_GE(quads.size(), 2u);
    // The first quad shows level 0 and the second shows 0.025, the level before each frame's step.
    EXPECT_FLOAT_EQ(quads[0].quad.colour[3], 0.0f);
    EXPECT_FLOAT_EQ(quads[1].quad.colour[3], 0.01f * 0.05f * 50);
    EXPECT_FLOAT_EQ(quads[0].quad.corners[0].y, -10.0f);
    EXPECT_FLOAT_EQ(quads[0].quad.corners[2].x, 1024.0f);
    EXPECT_FLOAT_EQ(quads[0].quad.corners[2].y, 768.0f);
}

// A record of which step functions ran, in the order they ran.
std::vector<int> stepsRun;
void StepA() {
    stepsRun.push_back(1);
}
void StepB() {
    stepsRun.push_back(2);
}

// The loading screen covers the whole 1024 × 768 window whatever centre it is given. Each RunStep
// call runs one step and reports true once the last has run; a further call runs nothing and still
// reports true.
TEST_F(MenuTest, LoadingStepsRunOnePerCallAndTheLastReportsDone) {
    LoadingScreenWidget loading("Loading...", "", 512, 384, kBlack, kWhite, false);
    EXPECT_EQ(loading.w, 1024);
    EXPECT_EQ(loading.h, 768);
    stepsRun.clear();
    loading.AddStep(StepA);
    loading.AddStep(StepB);
    const struct {
        bool done;
        std::vector<int> run;
    } expected[] = {{false, {1}}, {true, {1, 2}}, {true, {1, 2}}};
    for (const auto& row : expected) {
        EXPECT_EQ(loading.RunStep(), row.done);
        EXPECT_EQ(stepsRun, row.run);
    }
}

}  // namespace
}  // namespace uitest
