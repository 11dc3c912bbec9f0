// The menu catalogue as a player meets it: what BuildIntroScreens and BuildMenus make, with
// every button clicked where it stands, every move of the screens watched frame by frame,
// every menu drawn; the popups and widget ids the game flow reads; and the front end walked
// with the mouse through the real menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Window.h"
#include "game/Application.h"
#include "game/Globals.h"
#include "game/LevelCatalogue.h"
#include "game/MenuCatalogue.h"
#include "game/MenuLinks.h"
#include "game/MenuNames.h"
#include "game/Results.h"
#include "game/WidgetIds.h"
#include "platform/fake/FakePlatform.h"
#include "tests/app/TempDir.h"
#include "ui/ButtonWidget.h"
#include "ui/LabelWidget.h"
#include "ui/LoadingScreenWidget.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuSystem.h"
#include "ui/ModelSelectorWidget.h"
#include "ui/OptionSelectorWidget.h"
#include "ui/RecordingCanvas.h"

namespace mn = menunames;

namespace {

using Menu = MenuSystem::Menu;

float frameSeconds = 0.0f;

class MenuCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.Init("Brask", "Beta 0.90a", nullptr, 1024, 768, 32, true);
        SetMenuCanvas(&canvas);
        SetMenuDeltaTimeSource([] { return frameSeconds; });
        BuildIntroScreens();
        BuildMenus();
    }
    void TearDown() override {
        SetMenuDeltaTimeSource(nullptr);
        ResetGlobals();
    }

    static const Menu& MenuNamed(const std::string& name) {
        const Menu* menu = menuSystem.FindMenu(name);
        EXPECT_NE(menu, nullptr) << name;
        static const Menu none;
        return menu ? *menu : none;
    }

    // The widget with that id on that menu, when it is of the type asked for.
    template <class T>
    static T* Typed(const std::string& menu, int id) {
        for (const MenuSystem::WidgetNode& node : MenuNamed(menu).widgets)
            if (node.id == id) return dynamic_cast<T*>(node.widget.get());
        return nullptr;
    }

    // A button of that caption on that menu, or null.
    static const MenuSystem::WidgetNode* Button(const std::string& menu,
                                                const std::string& caption) {
        for (const MenuSystem::WidgetNode& node : MenuNamed(menu).widgets)
            if (node.widget->type == kButtonWidget && node.widget->name == caption) return &node;
        return nullptr;
    }

    // Mouse messages as the window sends them for a click.
    static void Press(int x, int y) {
        menuSystem.HandleMouse(platform::WM_MOUSEMOVE, x, y);
        menuSystem.HandleMouse(platform::WM_LBUTTONDOWN, x, y);
        menuSystem.HandleMouse(platform::WM_LBUTTONUP, x, y);
    }
    // A click, then frames until any fade has run out.
    void Click(int x, int y) {
        Press(x, y);
        Frames(1);
        while (menuSystem.IsTransitioning()) Frames(1);
    }
    void ClickButton(const std::string& caption) {
        const MenuSystem::WidgetNode* node = Button(menuSystem.GetCurrentMenuName(), caption);
        ASSERT_NE(node, nullptr) << caption << " on " << menuSystem.GetCurrentMenuName();
        Click(node->widget->x, node->widget->y);
    }
    void Frames(int count) {
        frameSeconds = 1.0f / 60.0f;
        for (int i = 0; i < count; ++i) menuSystem.Draw();
    }

    // What frames of 1/60 s show until no fade runs (two seconds at most): the alpha of the
    // last visible plain quad over the whole window in each frame (-1 where none is), whether
    // every such quad was black, and the menu shown at the end.
    struct Shown {
        std::vector<float> coverAlpha;
        bool coversBlack = true;
        std::string endsOn;
    };
    Shown Watch() {
        Shown shown;
        for (int frame = 0; frame < 120; ++frame) {
            canvas.Clear();
            Frames(1);
            float alpha = -1.0f;
            for (const RecordingCanvas::Call& call : canvas.Of(RecordingCanvas::Kind::Quad)) {
                // An untextured quad over the whole window that shows at all.
                if (call.quad.texture != 0 || call.quad.colour[3] <= 0.0f ||
                    !CoversWindow(call.quad))
                    continue;
                alpha = call.quad.colour[3];
                shown.coversBlack = shown.coversBlack && call.quad.colour[0] == 0 &&
                                    call.quad.colour[1] == 0 && call.quad.colour[2] == 0;
            }
            shown.coverAlpha.push_back(alpha);
            if (!menuSystem.IsTransitioning()) break;
        }
        shown.endsOn = menuSystem.GetCurrentMenuName();
        return shown;
    }
    static bool CoversWindow(const CanvasQuad& quad) {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const CanvasVertex& corner : quad.corners) {
            left = std::min(left, corner.x);
            top = std::min(top, corner.y);
            right = std::max(right, corner.x);
            bottom = std::max(bottom, corner.y);
        }
        return left <= 0 && top <= 0 && right >= 1024 && bottom >= 768;
    }
    // The screen went black over 0.4 s and the new menu came out of black over 0.4 s: the
    // cover is opaque halfway and passes half-dark on either side, except beside the loading
    // screens, which are black themselves.
    static void ExpectABlackFade(const Shown& shown, const std::string& from,
                                 const std::string& to) {
        auto black = [](const std::string& menu) {
            return menu == mn::kLoadingScreen || menu == mn::kUnloadingScreen;
        };
        auto halfDark = [](float alpha) { return alpha > 0.4f && alpha < 0.6f; };
        const std::vector<float>& cover = shown.coverAlpha;
        EXPECT_TRUE(shown.coversBlack);
        ASSERT_GE(cover.size(), 46u);
        EXPECT_LE(cover.size(), 52u);
        EXPECT_GE(*std::max_element(cover.begin() + 22, cover.begin() + 27), 0.999f);
        if (!black(from)) {
            EXPECT_TRUE(std::any_of(cover.begin(), cover.begin() + 22, halfDark));
        }
        if (!black(to)) {
            EXPECT_TRUE(std::any_of(cover.begin() + 27, cover.end(), halfDark));
        }
    }

    platform::FakePlatform fake;
    WorkingDirectory buildTree{BRASK_BUILD_DIR};
    RecordingCanvas canvas;
};

// Every button of the catalogue: where it stands, what it says, where it leads, and whether
// the way there goes through a black fade. Every way out of a level fades.
struct Way {
    const char* menu;
    const char* caption;
    const char* target;
    bool fades;
};

const Way kWays[] = {
    {mn::kMainMenu, "Single-Player", mn::kSinglePlayerOptions, false},
    {mn::kMainMenu, "Multi-Player", mn::kMultiPlayerOptions, false},
    {mn::kMainMenu, "Options ", mn::kOptions, true},
    {mn::kMainMenu, "Credits", mn::kCredits, true},
    {mn::kMainMenu, "Exit", mn::kExit, false},
    {mn::kSinglePlayerOptions, "Story Mode ", mn::kSelectionStory, true},
    {mn::kSinglePlayerOptions, "Battle Mode ", mn::kSelectionBattle, true},
    {mn::kSinglePlayerOptions, "Assault Mode ", mn::kSelectionAssault, true},
    {mn::kSinglePlayerOptions, "Survival", mn::kSelectionSurvival, true},
    {mn::kSinglePlayerOptions, "Back ", mn::kMainMenu, false},
    {mn::kMultiPlayerOptions, "2-Player Vs.", mn::kSelectionVersus, true},
    {mn::kMultiPlayerOptions, "Back ", mn::kMainMenu, false},
    {mn::kOptions, "Return ", mn::kMainMenu, true},
    {mn::kCredits, "Return ", mn::kMainMenu, true},
    {mn::kBackstory1, "Previous ", mn::kBackstory5, false},
    {mn::kBackstory1, "Next ", mn::kBackstory2, false},
    {mn::kBackstory1, "Return", mn::kSelectionStory, false},
    {mn::kBackstory2, "Previous ", mn::kBackstory1, false},
    {mn::kBackstory2, "Next ", mn::kBackstory3, false},
    {mn::kBackstory2, "Return", mn::kSelectionStory, false},
    {mn::kBackstory3, "Previous ", mn::kBackstory2, false},
    {mn::kBackstory3, "Next ", mn::kBackstory4, false},
    {mn::kBackstory3, "Return", mn::kSelectionStory, false},
    {mn::kBackstory4, "Previous ", mn::kBackstory3, false},
    {mn::kBackstory4, "Next ", mn::kBackstory5, false},
    {mn::kBackstory4, "Return", mn::kSelectionStory, false},
    {mn::kBackstory5, "Previous ", mn::kBackstory4, false},
    {mn::kBackstory5, "Next ", mn::kBackstory1, false},
    {mn::kBackstory5, "Return", mn::kSelectionStory, false},
    {mn::kSelectionStory, "Begin Game  ", mn::kLoadingScreen, true},
    {mn::kSelectionStory, "Return ", mn::kMainMenu, true},
    {mn::kSelectionStory, "Backstory ", mn::kBackstory1, false},
    {mn::kSelectionBattle, "To Battle!", mn::kLoadingScreen, true},
    {mn::kSelectionBattle, "Return ", mn::kMainMenu, true},
    {mn::kSelectionAssault, "To Battle!", mn::kLoadingScreen, true},
    {mn::kSelectionAssault, "Return ", mn::kMainMenu, true},
    {mn::kSelectionVersus, "To Battle!", mn::kLoadingScreen, true},
    {mn::kSelectionVersus, "Return ", mn::kMainMenu, true},
    {mn::kSelectionSurvival, "To Battle!", mn::kLoadingScreen, true},
    {mn::kSelectionSurvival, "Return ", mn::kMainMenu, true},
    {mn::kWinDisplay, "Next Level", mn::kUnloadingScreen, true},
    {mn::kBattleWinDisplay, "Replay Level", mn::kUnloadingScreen, true},
    {mn::kLoseDisplay, "Replay Level", mn::kUnloadingScreen, true},
    {mn::kDrawDisplay, "Replay Level", mn::kUnloadingScreen, true},
    {mn::kP1Win, "Replay Level", mn::kUnloadingScreen, true},
    {mn::kP2Win, "Replay Level", mn::kUnloadingScreen, true},
    {mn::kInGameMenu, "Restart Level", mn::kUnloadingScreen, true},
    {mn::kInGameMenu, "Return to Menu ", mn::kUnloadingScreen, true},
    {mn::kInGameMenu, "Exit Game", mn::kExit, false},
};

// Besides its first button, every result popup returns to the menus or ends the game.
const char* const kResultPopups[] = {mn::kWinDisplay,  mn::kBattleWinDisplay, mn::kLoseDisplay,
                                     mn::kDrawDisplay, mn::kCongratsDisplay,  mn::kP1Win,
                                     mn::kP2Win};

std::vector<Way> AllWays() {
    std::vector<Way> ways(std::begin(kWays), std::end(kWays));
    for (const char* popup : kResultPopups) {
        ways.push_back({popup, "Return to Menu ", mn::kUnloadingScreen, true});
        ways.push_back({popup, "Exit Game", mn::kExit, false});
    }
    return ways;
}

// Each button clicked where it stands, on its menu or on its popup over the level screen:
// what the screen shows until it settles.
TEST_F(MenuCatalogueTest, EveryButtonLeadsWhereTheCatalogueSaysThroughAFadeOrAtOnce) {
    const std::vector<Way> ways = AllWays();
    // No captioned button is left out of the list (the selectors' arrows have no caption).
    for (const Menu& menu : menuSystem.GetMenus())
        for (const MenuSystem::WidgetNode& node : menu.widgets) {
            if (node.widget->type != kButtonWidget || node.widget->name.empty()) continue;
            const bool listed = std::any_of(ways.begin(), ways.end(), [&](const Way& way) {
                return menu.name == way.menu && node.widget->name == way.caption;
            });
            EXPECT_TRUE(listed) << menu.name << " \"" << node.widget->name << "\" is not listed";
        }
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string(way.menu) + " \"" + way.caption + "\"");
        const bool popup = menuSystem.IsChildMenu(mn::kLevelScreen, way.menu);
        menuSystem.SetCurrentMenu(popup ? mn::kLevelScreen : way.menu);
        if (popup) menuSystem.SetPopupMenu(way.menu, true);
        window.SetRunning(true);
        const MenuSystem::WidgetNode* node = Button(way.menu, way.caption);
        ASSERT_NE(node, nullptr);
        const std::string before = menuSystem.GetCurrentMenuName();
        Press(node->widget->x, node->widget->y);
        const Shown shown = Watch();
        if (std::string(way.target) == mn::kExit) {
            // The run ends where it stands: no fade, no menu called "EXIT".
            EXPECT_FALSE(window.IsRunning());
            EXPECT_EQ(shown.endsOn, before);
            continue;
        }
        EXPECT_TRUE(window.IsRunning());
        EXPECT_EQ(shown.endsOn, way.target);
        if (way.fades) {
            ExpectABlackFade(shown, before, way.target);
        } else {
            EXPECT_EQ(shown.coverAlpha.size(), 1u) << "a switch at once takes no frame";
        }
        menuSystem.SetPopupMenu("", false);
    }
}

TEST_F(MenuCatalogueTest, ThirtySixMenusInTheirFinalShape) {
    EXPECT_EQ(menuSystem.GetMenus().size(), 36u);
    // Each fade pair gives both menus a fade; the intro adds two pairs.
    std::size_t fades = 0;
    for (const Menu& menu : menuSystem.GetMenus()) fades += menu.transitions.size();
    EXPECT_EQ(fades, 2u * (26 + 2));
    // The menu that the exit buttons name stays empty.
    EXPECT_TRUE(MenuNamed(mn::kExit).widgets.empty());
}

// The moves that the game makes without a button, as it makes them: the intro's screens
// move on by the screen flow's call, a loading screen by its last step to the target that the
// level start or leave gave it. Each goes through the black fade.
struct FlowMove {
    const char* from;
    const char* to;
    bool loadingScreen;
};

const FlowMove kFlowMoves[] = {
    {mn::kIntro, mn::kTeamIntro, false},
    {mn::kTeamIntro, mn::kMenuLoading, false},
    {mn::kMenuLoading, mn::kMainMenu, false},
    {mn::kLoadingScreen, mn::kLevelScreen, true},
    {mn::kUnloadingScreen, mn::kSelectionStory, true},
    {mn::kUnloadingScreen, mn::kSelectionBattle, true},
    {mn::kUnloadingScreen, mn::kSelectionVersus, true},
    {mn::kUnloadingScreen, mn::kSelectionAssault, true},
    {mn::kUnloadingScreen, mn::kSelectionSurvival, true},
    {mn::kUnloadingScreen, mn::kLoadingScreen, true},
};

TEST_F(MenuCatalogueTest, TheIntroAndTheLevelCycleMoveOnThroughABlackFade) {
    for (const FlowMove& move : kFlowMoves) {
        SCOPED_TRACE(std::string(move.from) + " to " + move.to);
        menuSystem.SetCurrentMenu(move.from);
        if (move.loadingScreen)
            menuSystem.SetCurrentMenuTarget(move.to);
        else
            menuSystem.GoToMenu(move.to);
        const Shown shown = Watch();
        EXPECT_EQ(shown.endsOn, move.to);
        ExpectABlackFade(shown, move.from, move.to);
    }
}

// Every menu that a player reaches from the main menu by its buttons, before a level starts,
// draws the stars beneath its own widgets, scrolling slowly and diagonally; the intro's three
// screens draw the black backdrop; no other menu draws either.
TEST_F(MenuCatalogueTest, TheFrontEndDrawsTheScrollingStarsAndTheIntroTheBlack) {
    std::set<std::string> reached = {mn::kMainMenu};
    std::vector<std::string> toVisit = {mn::kMainMenu};
    while (!toVisit.empty()) {
        const std::string name = toVisit.back();
        toVisit.pop_back();
        for (const MenuSystem::WidgetNode& node : MenuNamed(name).widgets) {
            if (node.widget->type != kButtonWidget || !node.target) continue;
            const std::string& target = node.target->name;
            if (target == mn::kLoadingScreen || target == mn::kExit) continue;
            if (reached.insert(target).second) toVisit.push_back(target);
        }
    }
    EXPECT_EQ(reached.size(), 15u);
    const std::set<std::string> intro = {mn::kIntro, mn::kTeamIntro, mn::kMenuLoading};
    const unsigned stars = canvas.textures.at("./RESOURCES/Art/Textures/UI/Backgrounds/Stars.jpg");
    const unsigned black = canvas.textures.at("./RESOURCES/Art/Textures/UI/Backgrounds/black.jpg");
    const std::set<std::string> holders = {mn::kStarsBackground, mn::kBlackBackground, mn::kExit};
    for (const Menu& menu : menuSystem.GetMenus()) {
        if (holders.count(menu.name)) continue;  // never shown themselves
        SCOPED_TRACE(menu.name);
        menuSystem.SetCurrentMenu(menu.name);
        canvas.Clear();
        Frames(1);
        const auto quads = canvas.Of(RecordingCanvas::Kind::Quad);
        const unsigned first = quads.empty() ? 0 : quads.front().quad.texture;
        const bool fullWindow = !quads.empty() && CoversWindow(quads.front().quad);
        EXPECT_EQ(first == stars && fullWindow, reached.count(menu.name) == 1);
        EXPECT_EQ(first == black && fullWindow, intro.count(menu.name) == 1);
        if (first != stars) continue;
        // The stars' texture moves along the diagonal from frame to frame.
        std::vector<float> offsets;
        for (int frame = 0; frame < 2; ++frame) {
            canvas.Clear();
            Frames(1);
            const auto moves = canvas.Of(RecordingCanvas::Kind::TextureOffset);
            ASSERT_FALSE(moves.empty());
            EXPECT_FLOAT_EQ(moves.front().x, moves.front().y);
            offsets.push_back(moves.front().x);
        }
        EXPECT_GT(offsets[1], offsets[0]);
        EXPECT_LT(offsets[1] - offsets[0], 0.01f);
    }
}

TEST_F(MenuCatalogueTest, PopupsAreTheChildrenOfTheirMenusInOrder) {
    auto children = [](const std::string& name) {
        std::vector<std::string> names;
        for (const Menu* child : MenuNamed(name).children)
            if (child) names.push_back(child->name);
        return names;
    };
    const std::vector<std::string> information = {mn::kTankInfo, mn::kBuggyInfo, mn::kUfoInfo,
                                                  mn::kLancerInfo};
    for (const char* menu :
         {mn::kSelectionStory, mn::kSelectionBattle, mn::kSelectionAssault, mn::kSelectionSurvival})
        EXPECT_EQ(children(menu), information) << menu;
    EXPECT_TRUE(children(mn::kSelectionVersus).empty());
    EXPECT_EQ(children(mn::kLevelScreen),
              (std::vector<std::string>{mn::kWinDisplay, mn::kBattleWinDisplay, mn::kLoseDisplay,
                                        mn::kDrawDisplay, mn::kCongratsDisplay, mn::kP1Win,
                                        mn::kP2Win, mn::kInGameMenu}));
    EXPECT_EQ(MenuNamed(mn::kUfoInfo).widgets.size(), 3u);
    EXPECT_EQ(MenuNamed(mn::kTankInfo).widgets.size(), 2u);
}

TEST_F(MenuCatalogueTest, EveryIdMapNamesAWidgetOfTheRightKind) {
    const char* const selections[] = {mn::kSelectionStory, mn::kSelectionBattle,
                                      mn::kSelectionAssault, mn::kSelectionVersus,
                                      mn::kSelectionSurvival};
    for (const char* menu : selections) {
        EXPECT_NE(Typed<ModelSelectorWidget>(menu, VehicleSelectorIds.GetId(menu)), nullptr)
            << menu;
        EXPECT_NE(Typed<ButtonWidget>(menu, StartButtonIds.GetId(menu)), nullptr) << menu;
    }
    const char* versus = mn::kSelectionVersus;
    EXPECT_NE(Typed<ModelSelectorWidget>(versus, SecondVehicleSelectorIds.GetId(versus)), nullptr);
    EXPECT_NE(Typed<OptionSelectorWidget>(mn::kOptions, AIDifficultyIds.GetId(mn::kOptions)),
              nullptr);
    for (const char* menu : {mn::kLoadingScreen, mn::kUnloadingScreen}) {
        // The level start sets the target of the loading menu's first widget.
        EXPECT_EQ(MenuNamed(menu).widgets.front().id, LoadingWidgetIds.GetId(menu)) << menu;
        EXPECT_NE(Typed<LoadingScreenWidget>(menu, LoadingWidgetIds.GetId(menu)), nullptr);
    }
    for (const WidgetIdMap* map :
         {&HealthBarIds, &EnergyBarIds, &LeftHudPanelIds, &RightHudPanelIds, &CrosshairIds})
        EXPECT_NE(Typed<LabelWidget>(mn::kLevelScreen, map->GetId(mn::kLevelScreen)), nullptr);
    for (const char* popup : {mn::kWinDisplay, mn::kBattleWinDisplay, mn::kLoseDisplay,
                              mn::kDrawDisplay, mn::kP1Win, mn::kP2Win, mn::kInGameMenu})
        EXPECT_NE(Typed<ButtonWidget>(popup, ReplayButtonIds.GetId(popup)), nullptr) << popup;
    EXPECT_EQ(ReplayButtonIds.GetId(mn::kCongratsDisplay), -1);
    // Every sheet of the two-player menu exists and is hidden until the screen flow shows it.
    for (const WidgetIdMap& sheet : VersusPortraitIds) {
        const LabelWidget* picture = Typed<LabelWidget>(versus, sheet.GetId(versus));
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->visible);
    }
}

TEST_F(MenuCatalogueTest, OnlyALoadingScreenWidgetIsFoundAsOne) {
    for (const char* menu : {mn::kLoadingScreen, mn::kUnloadingScreen})
        EXPECT_NE(FindLoadingWidget(menu), nullptr) << menu;
    EXPECT_EQ(FindLoadingWidget(mn::kMainMenu), nullptr);
    // An id that names a widget of another kind gives none rather than a wrong cast.
    LoadingWidgetIds.Merge(StartButtonIds);
    EXPECT_EQ(FindLoadingWidget(mn::kSelectionStory), nullptr);
}

TEST_F(MenuCatalogueTest, SelectorsStartOnTheirFirstChoiceAndListEveryLevelOfTheirMode) {
    struct Levels {
        const char* menu;
        int mode;
        std::vector<std::string> labels;  // in the order of the mode's level list
    };
    const Levels kLevelSelectors[] = {
        {mn::kSelectionBattle,
         Battle,
         {"Big Bathroom", "Small Bathroom", "Big Bedroom", "Small Bedroom", "Breakfast Nook",
          "Dining Room", "The Fort"}},
        {mn::kSelectionAssault,
         Assault,
         {"Buggy Duo   ", "Tank Trio ", "One-of-a-kind ", "Bathroom Dash  "}},
        {mn::kSelectionVersus,
         Versus,
         {"Big Bathroom", "Small Bathroom", "Big Bedroom", "Small Bedroom", "Hidden Smile",
          "The Fort", "Four Corners"}},
    };
    for (const Levels& levels : kLevelSelectors) {
        SCOPED_TRACE(levels.menu);
        const auto* selector =
            Typed<OptionSelectorWidget>(levels.menu, LevelSelectorIds.GetId(levels.menu));
        ASSERT_NE(selector, nullptr);
        int inList = 0;
        for (const LevelEntry& level : LevelCatalogue()) inList += level.mode == levels.mode;
        EXPECT_EQ(selector->count, inList);
        EXPECT_EQ(selector->selectedIndex, 0);
        EXPECT_EQ(selector->options, levels.labels);
    }
    // The vehicle choice is the index into the vehicle list: each name over its own model.
    const std::vector<std::string> names = {"Davavod Tank ", "Dovevevuzu Buggy",
                                            "Vavedodev Gremlin", "Diveroruz Lancer"};
    const std::vector<std::string> models = {
        "./RESOURCES/Art/Models/tank.ms3d", "./RESOURCES/Art/Models/buggy.ms3d",
        "./RESOURCES/Art/Models/ufo.ms3d", "./RESOURCES/Art/Models/lancer.ms3d"};
    std::vector<const ModelSelectorWidget*> vehicleSelectors;
    for (const char* menu : {mn::kSelectionStory, mn::kSelectionBattle, mn::kSelectionAssault,
                             mn::kSelectionVersus, mn::kSelectionSurvival})
        vehicleSelectors.push_back(
            Typed<ModelSelectorWidget>(menu, VehicleSelectorIds.GetId(menu)));
    vehicleSelectors.push_back(Typed<ModelSelectorWidget>(
        mn::kSelectionVersus, SecondVehicleSelectorIds.GetId(mn::kSelectionVersus)));
    for (const ModelSelectorWidget* vehicle : vehicleSelectors) {
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->selectedIndex, 0);
        EXPECT_EQ(vehicle->labels, names);
        EXPECT_EQ(vehicle->modelFiles, models);
    }
    const auto* difficulty =
        Typed<OptionSelectorWidget>(mn::kOptions, AIDifficultyIds.GetId(mn::kOptions));
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->options,
              (std::vector<std::string>{"Medium ", "Hard ", "OMG HAX!!    ", "Easy  "}));
}

TEST_F(MenuCatalogueTest, StatisticsPrintTheMissionRecordAsItStands) {
    auto line = [&](const char* popup, const std::string& format) -> std::string {
        for (const MenuSystem::WidgetNode& node : MenuNamed(popup).widgets)
            if (node.widget->name == format)
                return dynamic_cast<const LabelWidget&>(*node.widget).FormatText();
        return "missing";
    };
    for (const char* popup : {mn::kWinDisplay, mn::kBattleWinDisplay, mn::kCongratsDisplay}) {
        EXPECT_EQ(line(popup, "Shots fired: %i"), "Shots fired: 0");
        EXPECT_EQ(line(popup, "Hit Ratio: %i/100"), "Hit Ratio: 0/100");
    }
    EXPECT_EQ(line(mn::kLoseDisplay, "Shots fired: %i"), "missing");
    // Each line prints its own number of the record.
    MissionStats.shotsFired = 42;
    MissionStats.specialsUsed = 3;
    MissionStats.hitRatio = 57;
    MissionStats.damageTaken = 18;
    MissionStats.energyUsed = 7;
    for (const char* popup : {mn::kWinDisplay, mn::kBattleWinDisplay, mn::kCongratsDisplay}) {
        SCOPED_TRACE(popup);
        EXPECT_EQ(line(popup, "Shots fired: %i"), "Shots fired: 42");
        EXPECT_EQ(line(popup, "Specials used: %i"), "Specials used: 3");
        EXPECT_EQ(line(popup, "Hit Ratio: %i/100"), "Hit Ratio: 57/100");
        EXPECT_EQ(line(popup, "Damage Taken: %i "), "Damage Taken: 18 ");
        EXPECT_EQ(line(popup, "Energy Used: %i  "), "Energy Used: 7  ");
    }
    MissionStats = MissionStatistics{};
}

// The bar frames sit lower in full screen, where the HUD's rows do too; the panels stay.
TEST_F(MenuCatalogueTest, HudBarFramesDropInFullScreenOnly) {
    for (const bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "window");
        menuSystem.Shutdown();
        ResetWidgetIds();
        BuildLevelScreen(1024, 768, fullscreen);
        const int drop = fullscreen ? 25 : 0;
        auto y = [](const WidgetIdMap& ids) {
            const Widget* widget = menuSystem.FindWidget(ids.GetId(mn::kLevelScreen));
            return widget ? widget->y : -1;
        };
        EXPECT_EQ(y(HealthBarIds), 768 - 48 + drop);
        EXPECT_EQ(y(EnergyBarIds), 768 - 48 + drop);
        EXPECT_EQ(y(LeftHudPanelIds), 768 - 82);
        EXPECT_EQ(y(RightHudPanelIds), 768 - 82);
    }
}

// The front end walked with the mouse: each step clicks one caption on the current menu.
struct Walk {
    const char* name;
    std::vector<const char*> clicks;
    const char* endsOn;
};

class MenuWalkTest : public MenuCatalogueTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(MenuWalkTest, EndsOnTheExpectedMenu) {
    menuSystem.SetCurrentMenu(mn::kMainMenu);
    for (const char* caption : GetParam().clicks) ClickButton(caption);
    EXPECT_EQ(menuSystem.GetCurrentMenuName(), GetParam().endsOn);
}

const Walk kWalks[] = {
    {"StoryAndBack", {"Single-Player", "Story Mode ", "Return "}, mn::kMainMenu},
    {"BattleAndBack", {"Single-Player", "Battle Mode ", "Return "}, mn::kMainMenu},
    {"AssaultAndBack", {"Single-Player", "Assault Mode ", "Return "}, mn::kMainMenu},
    {"SurvivalAndBack", {"Single-Player", "Survival", "Return "}, mn::kMainMenu},
    {"VersusAndBack", {"Multi-Player", "2-Player Vs.", "Return "}, mn::kMainMenu},
    {"ModeMenuBack", {"Multi-Player", "Back "}, mn::kMainMenu},
    {"OptionsAndBack", {"Options ", "Return "}, mn::kMainMenu},
    {"CreditsAndBack", {"Credits", "Return "}, mn::kMainMenu},
    {"StoryPagesForward",
     {"Single-Player", "Story Mode ", "Backstory ", "Next ", "Next ", "Next ", "Next ", "Next "},
     mn::kBackstory1},
    {"StoryPagesBackward",
     {"Single-Player", "Story Mode ", "Backstory ", "Previous "},
     mn::kBackstory5},
    {"StoryPagesReturn",
     {"Single-Player", "Story Mode ", "Backstory ", "Next ", "Return"},
     mn::kSelectionStory},
    {"StartABattle", {"Single-Player", "Battle Mode ", "To Battle!"}, mn::kLoadingScreen},
    {"StartAStory", {"Single-Player", "Story Mode ", "Begin Game  "}, mn::kLoadingScreen},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, MenuWalkTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuCatalogueTest, ExitEndsTheProgramWithoutGoingToAMenu) {
    menuSystem.SetCurrentMenu(mn::kMainMenu);
    window.SetRunning(true);
    ClickButton("Exit");
    EXPECT_FALSE(window.IsRunning());
    EXPECT_NE(menuSystem.GetCurrentMenuName(), mn::kExit);
}

}  // namespace
