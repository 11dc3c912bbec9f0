// The mouse over the menus, and the frame: hit tests, releases that switch menus, popups,
// fades and loading screens.
#include "app/FrameTimer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/ButtonWidget.h"
#include "ui/DialogueBoxWidget.h"
#include "ui/LoadingScreenWidget.h"

namespace uitest {
namespace {

TEST_F(MenuTest, TheHitTestIncludesBothEdgesOfOddAndEvenSizes) {
    const int id = menus
                       .CreateWidget(kButtonWidget, "", nullptr, 0, "", "M", "", 100, 100, 25, 11,
                                     kWhite, kBlack, kYellow, false, false, 0)
                       .GetId("M");
    Widget& button = *menus.FindWidget(id);
    const struct {
        int x, y;
        bool inside;
    } points[] = {
        {88, 100, true},                     // 100 - 12.5 = 87.5: 88 is inside
        {87, 100, false},                    // just beyond the left edge
        {112, 100, true},                    // 112.5 is the right edge
        {113, 100, false}, {100, 95, true},  // 100 - 5.5 = 94.5
        {100, 94, false},  {100, 105, true}, {100, 106, false},
    };
    for (const auto& point : points) {
        Move(0, 0);
        Move(point.x, point.y);
        EXPECT_EQ(button.hovered, point.inside) << point.x << ", " << point.y;
    }
    // An even size puts the edges on whole pixels: 88 to 112 across, 95 to 105 down.
    button.w = 24;
    button.h = 10;
    const struct {
        int x, y;
        bool inside;
    } evenPoints[] = {
        {88, 100, true},  {87, 100, false}, {112, 100, true},  {113, 100, false}, {100, 95, true},
        {100, 94, false}, {100, 105, true}, {100, 106, false}, {88, 95, true},    {112, 105, true},
    };
    for (const auto& point : evenPoints) {
        Move(0, 0);
        Move(point.x, point.y);
        EXPECT_EQ(button.hovered, point.inside) << point.x << ", " << point.y;
    }
    // Only a move leaves a widget: a press or release elsewhere keeps it entered.
    Move(100, 100);
    menus.HandleMouse(platform::WM_LBUTTONDOWN, 300, 300);
    menus.HandleMouse(platform::WM_LBUTTONUP, 300, 300);
    EXPECT_TRUE(button.hovered);
}

TEST_F(MenuTest, AnInvisibleButtonStillHearsTheMouseAndLeads) {
    const int id = Button("MAIN_MENU", "Hidden", 512, 300, "OPTIONS");
    menus.SetWidgetVisible(id, false);
    Label("OPTIONS", "Options", 512, 100);
    menus.SetCurrentMenu("MAIN_MENU");
    Click(512, 300);
    EXPECT_TRUE(menus.IsLastReleased(id));
    EXPECT_EQ(menus.GetCurrentMenuName(), "OPTIONS");
}

TEST_F(MenuTest, ARunningFadeSwallowsEveryClick) {
    const int play = Button("MAIN_MENU", "Play", 512, 300, "OPTIONS");
    const int other = Button("MAIN_MENU", "Other", 512, 500);
    Label("OPTIONS", "", 0, 0);
    menus.AddTransition("MAIN_MENU", "OPTIONS", kBlack, 0.05f);
    menus.SetCurrentMenu("MAIN_MENU");
    Click(512, 300);
    ASSERT_TRUE(menus.IsTransitioning());
    EXPECT_TRUE(menus.IsLastReleased(play));
    Click(512, 500);
    EXPECT_TRUE(menus.IsLastReleased(play));
    EXPECT_FALSE(menus.FindWidget(other)->hovered);
}

// Over the menu the game names, an open popup takes the mouse; over any other menu a popup
// is only shown and the menu beneath hears the mouse.
TEST_F(MenuTest, OnlyOverTheNamedMenuDoesAPopupTakeTheMouse) {
    const int scene = Button("ARENA", "Scene", 512, 300);
    const int resume = Button("PAUSE", "Resume", 512, 300);
    const int back = Button("LOBBY", "Back", 512, 300);
    const int help = Button("HELP", "Help", 512, 300);
    menus.AddChildMenu("ARENA", "PAUSE");
    menus.AddChildMenu("LOBBY", "HELP");
    menus.SetPopupTakesMouseOn("ARENA");

    menus.SetCurrentMenu("ARENA");
    menus.SetPopupMenu("PAUSE", true);
    Click(512, 300);
    EXPECT_TRUE(menus.IsLastReleased(resume));
    EXPECT_FALSE(menus.FindWidget(scene)->hovered);

    menus.SetCurrentMenu("LOBBY");
    menus.SetPopupMenu("HELP", true);
    Click(512, 300);
    EXPECT_TRUE(menus.IsLastReleased(back));
    EXPECT_FALSE(menus.FindWidget(help)->hovered);
}

// The menus give no name of their own a meaning: until the game names them, a popup takes
// the mouse nowhere and a button to any menu leads there. Forgetting every menu forgets the
// names too.
TEST_F(MenuTest, NoMenuOrTargetIsSpecialUntilNamed) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named, then everything deleted" : "never named");
        if (named) {
            menus.SetPopupTakesMouseOn("LEVEL_SCREEN");
            menus.SetExitTarget("EXIT");
            menus.DeleteAll();
        }
        const int scene = Button("LEVEL_SCREEN", "Quit", 512, 300, "EXIT");
        Button("IN_GAME_MENU", "Restart", 512, 300);
        menus.AddChildMenu("LEVEL_SCREEN", "IN_GAME_MENU");
        menus.SetCurrentMenu("LEVEL_SCREEN");
        menus.SetPopupMenu("IN_GAME_MENU", true);
        window.SetRunning(true);
        Click(512, 300);
        EXPECT_TRUE(menus.IsLastReleased(scene));
        EXPECT_TRUE(window.IsRunning());
        EXPECT_EQ(menus.GetCurrentMenuName(), "EXIT");
        menus.DeleteAll();
    }
}

// Only moves and the left button reach the widgets; any other message is not a click.
TEST_F(MenuTest, OtherMessagesAreNotClicks) {
    const int play = Button("MAIN_MENU", "Play", 512, 300, "OPTIONS");
    Label("OPTIONS", "", 0, 0);
    menus.SetCurrentMenu("MAIN_MENU");
    for (unsigned message : {platform::WM_RBUTTONDOWN, platform::WM_KEYDOWN, platform::WM_NULL})
        menus.HandleMouse(message, 512, 300);
    EXPECT_EQ(menus.GetLastReleasedId(), -1);
    EXPECT_FALSE(menus.FindWidget(play)->hovered);
    EXPECT_EQ(menus.GetCurrentMenuName(), "MAIN_MENU");
}

// A fade runs only for the menu it was set up for; a button to another menu switches at once.
TEST_F(MenuTest, AFadeLeadsOnlyToItsOwnMenu) {
    Button("MAIN_MENU", "Credits", 512, 300, "CREDITS");
    Label("CREDITS", "", 0, 0);
    Label("OPTIONS", "", 0, 0);
    menus.AddTransition("MAIN_MENU", "OPTIONS", kBlack, 0.05f);
    menus.SetCurrentMenu("MAIN_MENU");
    Click(512, 300);
    EXPECT_FALSE(menus.IsTransitioning());
    EXPECT_EQ(menus.GetCurrentMenuName(), "CREDITS");
    // The same through the game flow's call.
    menus.SetCurrentMenu("MAIN_MENU");
    menus.GoToMenu("CREDITS");
    EXPECT_FALSE(menus.IsTransitioning());
    EXPECT_EQ(menus.GetCurrentMenuName(), "CREDITS");
}

TEST_F(MenuTest, AButtonToTheExitTargetEndsTheRunInsteadOfSwitching) {
    Button("LOBBY", "Quit", 512, 300, "QUIT");
    menus.AddTransition("LOBBY", "QUIT", kBlack, 0.05f);
    menus.SetExitTarget("QUIT");
    menus.SetCurrentMenu("LOBBY");
    ASSERT_TRUE(window.IsRunning());
    Click(512, 300);
    EXPECT_FALSE(window.IsRunning());
    EXPECT_FALSE(menus.IsTransitioning());
    EXPECT_EQ(menus.GetCurrentMenuName(), "LOBBY");
}

TEST_F(MenuTest, AnImmediateSwitchEntersTheNewMenusButtonAndTheOldWalkGoesOn) {
    const int first = Button("A", "To B", 512, 300, "B");
    const int second = Button("A", "To C", 512, 300, "C");  // later in A, same place
    const int onB = Button("B", "On B", 512, 300);
    Label("C", "", 0, 0);
    menus.SetCurrentMenu("A");
    Move(512, 300);
    menus.HandleMouse(platform::WM_LBUTTONUP, 512, 300);
    // The switch to B gave B's button its enter event; A's second button still got the
    // release and switched again.
    EXPECT_TRUE(menus.FindWidget(onB)->hovered);
    EXPECT_FALSE(menus.FindWidget(first)->hovered);
    EXPECT_TRUE(menus.IsLastReleased(second));
    EXPECT_EQ(menus.GetCurrentMenuName(), "C");
}

TEST_F(MenuTest, AFadeSwitchesMenusFrameByFrame) {
    const int play = Button("MAIN_MENU", "Play", 512, 300, "OPTIONS");
    Label("OPTIONS", "", 0, 0);
    menus.AddChildMenu("OPTIONS", "MAIN_MENU");
    menus.AddTransition("MAIN_MENU", "OPTIONS", kBlack, 0.05f);
    menus.SetCurrentMenu("MAIN_MENU");
    Move(512, 300);
    menus.HandleMouse(platform::WM_LBUTTONUP, 512, 300);
    ASSERT_TRUE(menus.IsTransitioning());
    // The click left the button at once; a frame of the fade leaves any hovered widget.
    EXPECT_FALSE(menus.FindWidget(play)->hovered);

    int frames = 0;
    while (menus.GetCurrentMenuName() == "MAIN_MENU" && frames < 100) {
        Frame(0.05f);  // 0.125 of the level per frame: opaque in the eighth
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_TRUE(menus.IsTransitioning());
    Click(10, 10);  // swallowed while it falls
    EXPECT_TRUE(menus.IsLastReleased(play));
    frames = 0;
    while (menus.IsTransitioning() && frames < 100) {
        Frame(0.05f);
        ++frames;
    }
    EXPECT_NEAR(frames, 9, 1);  // eight frames of falling, then one that finds it clear
    EXPECT_EQ(menus.GetCurrentMenuName(), "OPTIONS");
}

// The old menu stays until the fade is opaque, and the fade runs until it is clear again:
// 0.12 of the level per frame rises in nine frames and falls in nine, plus the frame that
// finds it clear.
TEST_F(MenuTest, TheSwitchWaitsForAnOpaqueFadeAndTheFadeEndsOnlyWhenClear) {
    Button("MAIN_MENU", "Play", 512, 300, "OPTIONS");
    const int under = Button("MAIN_MENU", "Under", 512, 300);  // entered with Play
    Label("OPTIONS", "", 0, 0);
    menus.AddTransition("MAIN_MENU", "OPTIONS", kBlack, 0.05f);
    menus.SetCurrentMenu("MAIN_MENU");
    Click(512, 300);
    ASSERT_TRUE(menus.IsTransitioning());
    ASSERT_TRUE(menus.FindWidget(under)->hovered);
    int frames = 0;
    while (menus.GetCurrentMenuName() == "MAIN_MENU" && frames < 100) {
        Frame(0.048f);
        ++frames;
        // The fade's first frame leaves whatever the pointer was on.
        EXPECT_FALSE(menus.FindWidget(under)->hovered);
    }
    EXPECT_EQ(frames, 9);
    frames = 0;
    while (menus.IsTransitioning() && frames < 100) {
        Frame(0.048f);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

// Reaching the new menu closes the old one's popup and ends its dialogue.
TEST_F(MenuTest, AFadedSwitchClosesThePopupAndEndsTheDialogue) {
    Button("MAIN_MENU", "Play", 512, 300, "OPTIONS");
    Label("HELP", "", 0, 0);
    Label("OPTIONS", "", 0, 0);
    DialogueData data;
    data.textboxes.emplace(0, "A long talk.");
    menus.AddWidget(std::make_unique<DialogueBoxWidget>("talk", "", &data, std::vector<Widget*>{},
                                                        512, 600, 400, 100, kWhite, kWhite, "",
                                                        false, false, 30, 100.0f, 0),
                    "MAIN_MENU", "", kDialogueBoxWidget);
    menus.AddChildMenu("MAIN_MENU", "HELP");
    menus.AddTransition("MAIN_MENU", "OPTIONS", kBlack, 1.0f);
    menus.SetCurrentMenu("MAIN_MENU");
    menus.SetPopupMenu("HELP", true);
    menus.StartDialogue("talk", -1);
    Click(512, 300);
    Frame(0.01f);  // half the fade
    EXPECT_EQ(menus.GetPopupMenuName(), "HELP");
    EXPECT_TRUE(menus.IsDialogueActive());
    Frame(0.01f);
    ASSERT_EQ(menus.GetCurrentMenuName(), "OPTIONS");
    EXPECT_EQ(menus.GetPopupMenuName(), "");
    EXPECT_FALSE(menus.IsDialogueActive());
}

TEST_F(MenuTest, APopupIsDrawnOverItsMenu) {
    Label("MAIN_MENU", "beneath", 512, 300);
    Label("HELP", "over", 512, 300);
    menus.AddChildMenu("MAIN_MENU", "HELP");
    menus.SetCurrentMenu("MAIN_MENU");
    menus.SetPopupMenu("HELP", true);
    Frame(0.01f);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"beneath", "over"}));
}

int loadingRuns = 0;
void CountRun() {
    ++loadingRuns;
}

TEST_F(MenuTest, ALoadingScreenRunsOneStepPerFrameAndMovesOn) {
    menus.CreateWidget(kLoadingScreenWidget, "Loading...", nullptr, 0, "", "LOADING_SCREEN", "",
                       512, 384, 0, 0, kBlack, kWhite, kWhite, false, false, 0);
    Label("LOADING_SCREEN", "", 0, 0);  // the target is the first widget's
    Label("LEVEL_SCREEN", "", 0, 0);
    menus.SetCurrentMenu("LOADING_SCREEN");
    menus.SetCurrentMenuTarget("LEVEL_SCREEN");
    auto& loading = static_cast<LoadingScreenWidget&>(*menus.FindWidget(0));
    loadingRuns = 0;
    loading.AddStep(CountRun);
    loading.AddStep(CountRun);
    Frame(0.01f);
    EXPECT_EQ(loadingRuns, 1);
    EXPECT_EQ(menus.GetCurrentMenuName(), "LOADING_SCREEN");
    // The caption in font 1, 4 pixels left per character.
    const auto caption = canvas.Of(RecordingCanvas::Kind::Text2D).front();
    EXPECT_EQ(caption.text, "Loading...");
    EXPECT_EQ(caption.font, 1);
    EXPECT_FLOAT_EQ(caption.x, 512 - 10 * 4);
    Frame(0.01f);
    EXPECT_EQ(loadingRuns, 2);
    EXPECT_EQ(menus.GetCurrentMenuName(), "LEVEL_SCREEN");

    // An empty queue moves on in the first frame it is drawn.
    menus.SetCurrentMenu("LOADING_SCREEN");
    Frame(0.01f);
    EXPECT_EQ(menus.GetCurrentMenuName(), "LEVEL_SCREEN");
    // Without a target the screen leaves no menu current; the next frame takes the first.
    menus.SetCurrentMenu("LOADING_SCREEN");
    menus.SetCurrentMenuTarget("NOWHERE");
    Frame(0.01f);
    EXPECT_EQ(menus.GetCurrentMenuName(), "NULL");
}

platform::FakeClock* loadingClock = nullptr;
void SlowStep() {
    loadingClock->AdvanceSeconds(3.0);
}

// The time a load takes is not a frame: the fade that follows the loading screen starts from
// clear instead of jumping by the whole load.
TEST_F(MenuTest, AFadeAfterALoadStartsFromClear) {
    menus.CreateWidget(kLoadingScreenWidget, "Loading...", nullptr, 0, "", "LOADING_SCREEN", "",
                       512, 384, 0, 0, kBlack, kWhite, kWhite, false, false, 0);
    Label("LEVEL_SCREEN", "", 0, 0);
    menus.AddTransition("LOADING_SCREEN", "LEVEL_SCREEN", kBlack, 0.05f);
    menus.SetCurrentMenu("LOADING_SCREEN");
    menus.SetCurrentMenuTarget("LEVEL_SCREEN");
    loadingClock = &fake.clock;
    static_cast<LoadingScreenWidget&>(*menus.FindWidget(0)).AddStep(SlowStep);
    SetMenuDeltaTimeSource(nullptr);  // the game's own frame clock
    frameTimer.Init(false);
    frameTimer.Update();
    menus.Draw();
    EXPECT_TRUE(menus.IsTransitioning());
    menus.Draw();
    EXPECT_EQ(menus.GetCurrentMenuName(), "LOADING_SCREEN");
    const auto quads = canvas.Of(RecordingCanvas::Kind::Quad);
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads.back().quad.colour[3], 0.0f);
    frameTimer.Init(false);
}

}  // namespace
}  // namespace uitest
