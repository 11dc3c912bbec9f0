// Selectors: building, stepping by their arrows, and the model selector's panel and model.
#include <memory>

#include "app/FrameTimer.h"
#include "render/MeshTree.h"
#include "tests/ui/MenuFixture.h"
#include "ui/ButtonWidget.h"
#include "ui/LabelWidget.h"
#include "ui/ModelSelectorWidget.h"
#include "ui/OptionSelectorWidget.h"

namespace uitest {
namespace {

using Kind = RecordingCanvas::Kind;

// Fixture whose helpers each build one selector on a menu of its own, make that menu current and
// return the selector by reference, so the tests can drive it by mouse and read its state
// directly.
class SelectorTest : public MenuTest {
protected:
    // Four options, centre (512, 400), 300 x 50: arrows 50 wide centred at 387 and 637, 395.
    OptionSelectorWidget& Options() {
        // The 4 is the number of choices that follows. The trailing spaces in the choices are kept
        // as they stand, and Shown compares against them exactly.
        const int id =
            menus
                .CreateSelector(kOptionSelectorWidget, "AI Difficulty", "", "l.bmp", "r.bmp",
                                "OPTIONS", 512, 400, 300, 50, kClear, kWhite, kWhite, kYellow, true,
                                4, "Medium ", "Hard ", "OMG HAX!!    ", "Easy  ")
                .GetId("OPTIONS");
        // Making the menu current lets HandleMouse and Frame reach the selector, and lets
        // SelectorLabelId search this menu.
        menus.SetCurrentMenu("OPTIONS");
        // The cast is valid only because kOptionSelectorWidget was asked for; FindWidget gives
        // back the base Widget.
        return static_cast<OptionSelectorWidget&>(*menus.FindWidget(id));
    }
    // Two choices, each a label followed by its model file. The 200-pixel height leaves room for
    // the panel above or below which the label is placed.
    ModelSelectorWidget& Models(const char* caption) {
        const int id = menus
                           .CreateSelector(kModelSelectorWidget, caption, "scratch.bmp", "l.bmp",
                                           "r.bmp", "VEHICLE_SELECTION", 512, 384, 300, 200, kClear,
                                           kWhite, kWhite, kYellow, true, 2, "Davavod Tank",
                                           "tank.ms3d", "Diveroruz Lancer", "lancer.ms3d")
                           .GetId("VEHICLE_SELECTION");
        menus.SetCurrentMenu("VEHICLE_SELECTION");
        return static_cast<ModelSelectorWidget&>(*menus.FindWidget(id));
    }
    // The text a selector shows is the name of its separate label widget, not a field of the
    // selector.
    std::string Shown(const Widget& selector) {
        return static_cast<const LabelWidget&>(*menus.FindWidget(SelectorLabelId(selector))).name;
    }
    // Finds the selector's node in the current menu and returns the id three below it. The tests
    // rely on the label being made three ids before its selector, with the right arrow at label +
    // 1. It returns -1 when the selector is not on the current menu.
    int SelectorLabelId(const Widget& selector) {
        for (const auto& node : menus.FindMenu(menus.GetCurrentMenuName())->widgets)
            if (node.widget.get() == &selector) return node.id - 3;
        return -1;
    }
};

// Left steps down and right steps up, both wrapping, and only on release.
TEST_F(SelectorTest, OptionsWrapBothWaysAndStepOnRelease) {
    OptionSelectorWidget& selector = Options();
    EXPECT_EQ(selector.selectedIndex, 0);
    EXPECT_EQ(Shown(selector), "Medium ");

    // The pointer is put on the left arrow (x 387) first, and the press and release land at the
    // same point.
    Move(387, 400);
    menus.HandleMouse(platform::WM_LBUTTONDOWN, 387, 400);
    EXPECT_EQ(selector.selectedIndex, 0);  // not on the press
    menus.HandleMouse(platform::WM_LBUTTONUP, 387, 400);
    EXPECT_EQ(selector.selectedIndex, 3);
    EXPECT_EQ(Shown(selector), "Easy  ");
    // The release reached the arrow first, then the selector around it.
    EXPECT_EQ(menus.GetLastReleasedId(), SelectorLabelId(selector) + 3);

    // From 3, four steps right go 3 → 0 → 1 → 2 → 3, so a full lap ends where it began, and a
    // fifth step wraps to 0.
    for (int i = 0; i < 4; ++i) Click(637, 400);
    EXPECT_EQ(selector.selectedIndex, 3);
    Click(637, 400);
    EXPECT_EQ(selector.selectedIndex, 0);
    EXPECT_EQ(Shown(selector), "Medium ");
}

// A vehicle-sized box, its half sizes along x, y and z, centred on the model's origin.
std::unique_ptr<MeshTree> Box(float x, float y, float z) {
    // Min is minus the half size and max is plus it, so Box(0.4, 3.8, 0.4) stands 7.6 units tall.
    auto model = std::make_unique<MeshTree>();
    const float half[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        model->boundsMin[axis] = -half[axis];
        model->boundsMax[axis] = half[axis];
    }
    return model;
}

// StepSelection is checked as a pure function: left alone steps down with wrap, right alone steps
// up with wrap, and both or neither leave the index unchanged. With one choice it stays at 0.
TEST(StepSelectionTest, WrapsBothWaysWithinItsChoices) {
    const struct {
        int selected, capacity;
        bool left, right;
        int expected;
    } rows[] = {
        {0, 4, true, false, 3},
        {3, 4, false, true, 0},
        {1, 4, true, false, 0},
        {2, 4, false, true, 3},
        {2, 4, true, true, 2},
        {0, 1, true, false, 0},
        {2, 4, false, false, 2},
        // No choices: the first, whatever was selected.
        {3, 0, false, true, 0},
    };
    // The streamed values name the failing row, since the table has no names of its own.
    for (const auto& row : rows)
        EXPECT_EQ(StepSelection(row.selected, row.capacity, row.left, row.right), row.expected)
            << row.selected << " of " << row.capacity;
}

// Both selectors are built outside the menu system with a capacity of 2 as their last argument.
// The third AddOption is ignored, and count stays at the capacity.
TEST_F(SelectorTest, ChoicesBeyondTheCapacityAreDropped) {
    OptionSelectorWidget options("", "", nullptr, nullptr, nullptr, 0, 0, 10, 10, kWhite, kWhite,
                                 2);
    ModelSelectorWidget models("", "", nullptr, nullptr, nullptr, 0, 0, 10, 10, kWhite, kWhite, 2);
    for (const char* choice : {"a", "b", "c"}) {
        options.AddOption(choice);
        // The model selector's AddOption takes a label and a model path, left empty here.
        models.AddOption(choice, "");
    }
    EXPECT_EQ(options.count, 2);
    EXPECT_EQ(options.options, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(models.count, 2);
    EXPECT_EQ(models.labels, (std::vector<std::string>{"a", "b"}));
}

// The caption's x is the centre less 6 pixels per character: "AI Difficulty" has 13, so 512 − 78 =
// 434. An option selector's caption stands half its height plus 10 above the centre: 400 − 25 − 10
// = 365.
TEST_F(SelectorTest, CaptionsStandAboveTheirSelectors) {
    Options();
    Frame(0.01f);
    bool found = false;
    for (const auto& call : canvas.Of(Kind::Text2D))
        if (call.text == "AI Difficulty") {
            found = true;
            EXPECT_FLOAT_EQ(call.x, 512 - 13 * 6);
            EXPECT_FLOAT_EQ(call.y, 400 - 25 - 10);
        }
    EXPECT_TRUE(found);

    // Clearing both the menus and the canvas leaves only the model selector's draw calls to be
    // searched.
    menus.DeleteAll();
    canvas.Clear();
    Models("Choose");
    Frame(0.01f);
    found = false;
    for (const auto& call : canvas.Of(Kind::Text2D))
        if (call.text == "Choose") {
            found = true;
            EXPECT_FLOAT_EQ(call.x, 512 - 6 * 6);
            // "Choose" has 6 characters: x = 512 − 36 = 476, y = 384 − 200 − 10 = 174.
            EXPECT_FLOAT_EQ(call.y, 384 - 200 - 10);  // a whole height above the centre
        }
    EXPECT_TRUE(found);
}

// Only the chosen model turns, a step each frame, where the panel says and as large as it fits.
TEST_F(SelectorTest, OnlyTheChosenModelTurns) {
    // This selector is not in the menu system, so its models are filled in by hand instead of
    // being loaded.
    ModelSelectorWidget selector("", "", nullptr, nullptr, nullptr, 512, 304, 500, 200, kWhite,
                                 kWhite, 2);
    selector.models.resize(2);
    selector.models[0] = Box(0.4f, 3.8f, 0.4f);  // too tall for the room: shrunk
    selector.models[1] = Box(0.8f, 0.3f, 0.8f);
    // Model 1's fresh matrix serves as the starting matrix for model 0 as well, so the check needs
    // AllocateMatrix to give both the same start.
    for (auto& model : selector.models) model->AllocateMatrix();
    const Mat44 still = *selector.models[1]->matrix;
    // Models turn by the game's frame clock: a frame of 0.1 s.
    frameTimer.Init(false);
    frameTimer.Update();
    // The fake clock's 0.1 s gap between the two Updates becomes the frame time the selector turns
    // by.
    fake.clock.AdvanceSeconds(0.1);
    frameTimer.Update();
    // Model 0 is drawn twice, since selectedIndex starts at 0. The matrix after the first draw is
    // kept so the second draw can be shown to turn it again.
    selector.Draw();
    const Mat44 once = *selector.models[0]->matrix;
    selector.Draw();
    const auto drawn = canvas.Of(Kind::Model);
    ASSERT_EQ(drawn.size(), 2u);
    // Both model draw calls are for model 0; model 1 is never drawn.
    EXPECT_EQ(drawn[1].model, selector.models[0].get());
    EXPECT_FLOAT_EQ(drawn[1].x, selector.ModelAcross());
    EXPECT_FLOAT_EQ(drawn[1].y, ModelSelectorWidget::ModelUp());
    // The depth of 12 here matches the 12 used when placing a Versus model across its panel.
    EXPECT_FLOAT_EQ(drawn[1].z, -12.0f);
    EXPECT_FLOAT_EQ(drawn[1].scale, selector.FitScale(*selector.models[0]));
    EXPECT_LT(drawn[1].scale, 1.0f);
    bool turned = false, turnedAgain = false, otherStill = true;
    for (int i = 0; i < 16; ++i) {
        turned = turned || once[i] != still[i];
        turnedAgain = turnedAgain || (*selector.models[0]->matrix)[i] != once[i];
        otherStill = otherStill && (*selector.models[1]->matrix)[i] == still[i];
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(turnedAgain);
    EXPECT_TRUE(otherStill);
    // Re-initialising the timer keeps the 0.1 s frame from carrying into later tests.
    frameTimer.Init(false);
}

// The arrow is 50 high, centred at 395, while the selector spans 400 ± 25. A release at y 372 is
// inside the arrow only, so the arrow is recorded as released but nothing steps. At 375 both
// contain the point, and the selection steps to 1.
TEST_F(SelectorTest, AReleaseOnTheTopOfAnArrowOutsideTheSelectorStepsNothing) {
    OptionSelectorWidget& selector = Options();
    // The arrow spans 370 to 420 in y, the selector 375 to 425.
    Click(637, 372);
    EXPECT_EQ(selector.selectedIndex, 0);
    EXPECT_EQ(menus.GetLastReleasedId(), SelectorLabelId(selector) + 1);  // the right arrow
    Click(637, 375);
    EXPECT_EQ(selector.selectedIndex, 1);
}

// The model selector's arrows are hidden, yet a press at the left arrow's place (x 387) steps at
// once. With two choices, left wraps 0 to 1, and the following release does not step again.
TEST_F(SelectorTest, ModelsStepOnPressWithHiddenArrows) {
    ModelSelectorWidget& selector = Models("");
    EXPECT_FALSE(selector.leftArrow->visible);
    Move(387, 384);
    menus.HandleMouse(platform::WM_LBUTTONDOWN, 387, 384);
    EXPECT_EQ(selector.selectedIndex, 1);
    EXPECT_EQ(Shown(selector), "Diveroruz Lancer");
    menus.HandleMouse(platform::WM_LBUTTONUP, 387, 384);
    EXPECT_EQ(selector.selectedIndex, 1);
}

// With no caption the label sits half the height plus 50 above the centre: 384 − 100 − 50 = 234.
// With a caption it sits as far below: 534.
TEST_F(SelectorTest, TheModelSelectorDrawsPanelArrowsAndLabelWhereTheCaptionSays) {
    ModelSelectorWidget& above = Models("");
    EXPECT_EQ(menus.FindWidget(SelectorLabelId(above))->y, 384 - 100 - 50);
    Frame(0.01f);
    // The panel is 0.8 of the width, at depth -1; both arrows are drawn and hidden again.
    const auto quads = canvas.Of(Kind::Quad);
    ASSERT_GE(quads.size(), 1u);
    bool panelFound = false;
    for (const auto& call : quads)
        if (call.quad.depth == -1.0f) {
            panelFound = true;
            // The panel is 0.8 × 300 = 240 wide, so it reaches 120 to each side of 512.
            EXPECT_FLOAT_EQ(call.quad.corners[0].x, 512 - 120);
            EXPECT_FLOAT_EQ(call.quad.corners[2].x, 512 + 120);
        }
    EXPECT_TRUE(panelFound);
    EXPECT_FALSE(above.leftArrow->visible);
    int leftArrowQuads = 0;
    for (const auto& call : quads)
        if (call.quad.texture == canvas.textures["l.bmp"]) ++leftArrowQuads;
    // The arrows are made visible only for their own drawing, so their texture appears although
    // leftArrow->visible is false before and after.
    EXPECT_EQ(leftArrowQuads, 2);  // shadow and body
    // No model could be loaded here: the empty slot is neither turned nor drawn.
    EXPECT_TRUE(canvas.Of(Kind::Model).empty());

    menus.DeleteAll();
    ModelSelectorWidget& below = Models("Choose");
    EXPECT_EQ(menus.FindWidget(SelectorLabelId(below))->y, 384 + 100 + 50);
}

// The panels the selection menus use: the wide one in the middle and the two of Versus.
TEST_F(SelectorTest, AModelIsShrunkOnlyAsFarAsItsPanelNeeds) {
    // Each case gives the panel's centre x and width, the model's half sizes, and whether it must
    // come out below full size.
    struct Case {
        const char* what;
        int x, width;
        float half[3];
        bool shrunk;
    };
    const Case cases[] = {
        {"a small model in the wide panel", 512, 500, {0.8f, 0.3f, 0.8f}, false},
        {"a small model in Versus's left panel", 256, 400, {0.8f, 0.3f, 0.8f}, false},
        {"a small model in Versus's right panel", 768, 400, {0.8f, 0.3f, 0.8f}, false},
        {"a long model in Versus's left panel", 256, 400, {1.5f, 0.6f, 1.9f}, true},
        {"a long model in Versus's right panel", 768, 400, {1.5f, 0.6f, 1.9f}, true},
    };
    for (const Case& c : cases) {
        ModelSelectorWidget selector("", "", nullptr, nullptr, nullptr, c.x, 304, c.width, 200,
                                     kWhite, kWhite, 1);
        const auto model = Box(c.half[0], c.half[1], c.half[2]);
        const float scale = selector.FitScale(*model);
        EXPECT_EQ(scale < 1.0f, c.shrunk) << c.what << ": " << scale;
        // No model in these panels is shrunk to half or less.
        EXPECT_GT(scale, 0.5f) << c.what;
        if (c.shrunk) {
            // A shrunk model must come out smaller than the small model in the same panel.
            EXPECT_LT(scale, selector.FitScale(*Box(0.8f, 0.3f, 0.8f))) << c.what;
        }
    }
    // The rule that came before the panel's: a model over 1.9 units is brought down to 1.9
    // at least.
    ModelSelectorWidget wide("", "", nullptr, nullptr, nullptr, 512, 304, 500, 200, kWhite, kWhite,
                             1);
    // Box(0.4, 3.8, 0.4) is 7.6 tall, and 1.9 / 7.6 = 0.25, well inside the 0.5 bound checked
    // here.
    EXPECT_LE(wide.FitScale(*Box(0.4f, 3.8f, 0.4f)), 0.5f);
}

TEST_F(SelectorTest, AVersusModelTurnsOverTheMiddleOfItsOwnPanel) {
    // At the model's depth the panel's centre lies this far across; the two sides mirror.
    ModelSelectorWidget left("", "", nullptr, nullptr, nullptr, 256, 304, 400, 200, kWhite, kWhite,
                             1);
    ModelSelectorWidget right("", "", nullptr, nullptr, nullptr, 768, 304, 400, 200, kWhite, kWhite,
                              1);
    ModelSelectorWidget middle("", "", nullptr, nullptr, nullptr, 512, 304, 500, 200, kWhite,
                               kWhite, 1);
    // With focal ≈ 927.06, the left panel's centre, 256 pixels left of 512, lies −256 × 12 /
    // 927.06 ≈ −3.314 units across at depth 12.
    const float focal = 384.0f / 0.41421356f;
    EXPECT_NEAR(left.ModelAcross(), -256.0f * 12.0f / focal, 1e-4f);
    EXPECT_FLOAT_EQ(right.ModelAcross(), -left.ModelAcross());
    EXPECT_FLOAT_EQ(middle.ModelAcross(), 0.0f);
}

// With a count of 0 no choices follow. The selector is refused, an empty map is returned, and no
// widget is created.
TEST_F(SelectorTest, ASelectorWithoutChoicesIsRefused) {
    const WidgetIdMap none =
        menus.CreateSelector(kOptionSelectorWidget, "Level Select", "", "l.bmp", "r.bmp", "M", 512,
                             400, 300, 50, kClear, kWhite, kWhite, kYellow, true, 0);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.GetId("M"), -1);
    EXPECT_EQ(menus.GetLastWidgetId(), -1);  // no node was made
}

TEST_F(SelectorTest, TheLabelKeepsItsOwnCopyOfTheChoice) {
    OptionSelectorWidget& selector = Options();
    const int labelId = SelectorLabelId(selector);
    // One step right makes the label show "Hard ". Changing the selector's copy afterwards leaves
    // the label's text as it was.
    Click(637, 400);
    selector.options[1] = "changed";
    EXPECT_EQ(static_cast<LabelWidget&>(*menus.FindWidget(labelId)).name, "Hard ");
    menus.DeleteAll();  // each string freed once, by its own owner
}

}  // namespace
}  // namespace uitest
