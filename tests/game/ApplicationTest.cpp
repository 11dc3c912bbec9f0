/*
 * Tests of start-up, the main loop and shutdown against a fake platform whose display, audio,
 * dialogs, clock and event queue record what the game asks of them. Each case starts from the
 * globals fixture, drives Init, GameMain or Shutdown, then reads back the fake: the order of its
 * calls, the boxes it showed, its buffer swaps and the windows and contexts it destroyed. Failure
 * cases set a result or an extension string on the fake before GameMain, so start-up stops at a
 * chosen step. The last cases check that ResetGlobals and Application::Reset restore the starting
 * state, so cases can share one process in any order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/FileLoader.h"
#include "game/MenuNames.h"
#include "tests/game/GlobalsFixture.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"

namespace {

using platform::WindowResult;

using ApplicationTest = GlobalsTest;

// Gives the position of the first matching call, or calls.size() when it is absent, so an absent
// call counts as coming after every recorded one.
size_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
}

TEST_F(ApplicationTest, StartUpOpensTheWindowThenTheContextThenTheSound) {
    application.Init();
    EXPECT_TRUE(application.IsRunning());
    EXPECT_EQ(fake.display.title, "Brask");
    EXPECT_EQ(fake.display.width, 1024);
    EXPECT_EQ(fake.display.height, 768);
    EXPECT_TRUE(fake.display.fullscreen);
    EXPECT_TRUE(fake.display.contextOpen);
    const auto& calls = fake.calls;
    EXPECT_LT(IndexOf(calls, "display.CreateWindow"), IndexOf(calls, "display.CreateContext"));
    EXPECT_LT(IndexOf(calls, "display.CreateContext"), IndexOf(calls, "audio.Open"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "audio.Open"), 1);
    // One open of the audio device, then ten loads through it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "audio.Load"), 10);
    EXPECT_TRUE(fake.dialogs.shown.empty());

    // The view is the identity with -12 at element 14; every other element is exactly 0 or 1.
    const float* view = application.GetCameraMatrix();
    for (int i = 0; i < 16; ++i) {
        const float expected = (i == 0 || i == 5 || i == 10 || i == 15) ? 1.0f
                               : i == 14                                ? -12.0f
                                                                        : 0.0f;
        EXPECT_EQ(view[i], expected) << "element " << i;
    }
}

TEST_F(ApplicationTest, StartUpFillsTheFiveLevelLists) {
    application.Init();
    // The expected paths join the loader's root and the files folder with backslashes, and the
    // lists are compared as exact strings.
    const std::string files = fileLoader.GetRoot() + "\\RESOURCES\\Files\\";
    const std::vector<std::vector<std::string>> expected = {
        {"Bathroom1.txt", "Bathroom2.txt", "Bedroom1.txt", "Bedroom2.txt", "BreakfastNook.txt",
         "DiningRoom.txt", "Multi_Bedroom.txt"},
        {"Bathroom1.txt", "Bathroom2.txt", "Bedroom1.txt", "Bedroom2.txt", "Multi1.txt",
         "Multi_Bedroom.txt", "Multi3.txt"},
        {"Assault1.txt", "Assault2.txt", "Assault3.txt", "Assault4.txt"},
        {"Story1.txt", "Story2.txt", "Story3.txt", "Story4.txt", "Story5.txt", "Story6.txt"},
        {"DiningRoom.txt"},
    };
    // Modes run from 0 to kGameModes - 1 in the order of the expected lists. The last of them
    // holds a single level.
    for (int mode = 0; mode < kGameModes; ++mode) {
        std::vector<std::string> paths;
        for (const std::string& file : expected[static_cast<size_t>(mode)])
            paths.push_back(files + file);
        const auto& list = application.GetLevelList(mode);
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), paths) << "mode " << mode;
    }
    // After start-up the current level is the first entry of the Battle list.
    EXPECT_EQ(application.GetGameMode(), Battle);
    EXPECT_EQ(application.GetCurrentLevel(), files + "Bathroom1.txt");
}

TEST_F(ApplicationTest, StartUpSwitchesTheFrameTimerToHighResolution) {
    application.Init();
    // The first Update after Init reports 0 even after a whole second. The next one reports the
    // 0.02 s that passed since, to within 1e-6.
    fake.clock.AdvanceSeconds(1.0);  // millisecond mode would see this second
    frameTimer.Update();
    EXPECT_EQ(frameTimer.GetDeltaTime(), 0.0f);
    fake.clock.AdvanceSeconds(0.02);
    frameTimer.Update();
    EXPECT_NEAR(frameTimer.GetDeltaTime(), 0.02f, 1e-6);
}

struct WindowFailure {
    const char* name;
    WindowResult result;
    const char* text;
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const WindowFailure& c, std::ostream* os) {
    *os << c.name;
}

class WindowFailureTest : public GlobalsTest,
                          public ::testing::WithParamInterface<WindowFailure> {};

// GameMain still returns 0. One plain box, not a question, is shown, no frame swaps, and the level
// lists are filled anyway (seven Battle levels).
TEST_P(WindowFailureTest, ShowsTheBoxRunsNoFrameAndEndsCleanly) {
    fake.display.windowResult = GetParam().result;
    EXPECT_EQ(GameMain(), 0);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_FALSE(fake.dialogs.shown[0].question);
    EXPECT_EQ(fake.dialogs.shown[0].text, GetParam().text);
    EXPECT_EQ(fake.dialogs.shown[0].caption, "Window Init");
    EXPECT_EQ(fake.display.swaps, 0);
    EXPECT_FALSE(application.IsRunning());
    // The rest of start-up still ran.
    EXPECT_EQ(application.GetLevelList(Battle).size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(
    Application, WindowFailureTest,
    ::testing::Values(WindowFailure{"NoVideo", WindowResult::VideoUnavailable,
                                    "RegisterClassEx: Failed to register window class!"},
                      WindowFailure{"NoFullScreen", WindowResult::DisplayModeFailed,
                                    "ChangeDisplaySettings: Failed to run in fullscreen mode!"},
                      WindowFailure{"NoWindow", WindowResult::CreateFailed,
                                    "CreateWindowEx: Failed to create window!"}),
    [](const ::testing::TestParamInfo<WindowFailure>& info) {
        // Case names become the suffixes NoVideo, NoFullScreen and NoWindow, so they must stay
        // valid identifiers.
        return std::string(info.param.name);
    });

// The window was already made when the context failed, so exactly one window is destroyed.
TEST_F(ApplicationTest, ContextFailureShowsGlInitAndRunsNoFrame) {
    fake.display.contextResult = platform::ContextResult::CreateFailed;
    EXPECT_EQ(GameMain(), 0);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text,
              "wglCreateContext: Failed to create Rendering Context Device!");
    EXPECT_EQ(fake.dialogs.shown[0].caption, "GL Init");
    EXPECT_EQ(fake.display.swaps, 0);
    EXPECT_EQ(fake.display.windowsDestroyed, 1);
}

// Here the context exists when the check fails, so exactly one context is destroyed.
TEST_F(ApplicationTest, MissingMultitextureShowsGlInitAndReleasesTheContext) {
    // The lookup by name answers, but the driver does not name the extension.
    fake.display.extensions = "GL_EXT_stencil_two_side";
    EXPECT_EQ(GameMain(), 0);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, "This video-card does not support multi-texturing!");
    EXPECT_EQ(fake.dialogs.shown[0].caption, "GL Init");
    EXPECT_EQ(fake.display.swaps, 0);
    EXPECT_EQ(fake.display.contextsDestroyed, 1);
}

TEST_F(ApplicationTest, TwoSidedStencilFollowsTheExtensionString) {
    fake.display.extensions = "GL_ARB_multitexture";
    application.Init();
    EXPECT_FALSE(twoSidedStencil);
    EXPECT_FALSE(pointParameters);
    // Shutdown comes between the two Inits so that the second one reads the new extension string.
    application.Shutdown();
    fake.display.extensions = "GL_ARB_multitexture GL_EXT_stencil_two_side";
    // The point-parameter entry points are provided, yet the flag must stay false.
    fake.display.Provide("glPointParameterfARB");
    fake.display.Provide("glPointParameterfvARB");
    application.Init();
    EXPECT_TRUE(twoSidedStencil);
    EXPECT_FALSE(pointParameters);  // point sprites are never used
}

TEST_F(ApplicationTest, TheFrameThatEndsTheLoopRunsToItsSwap) {
    // Three frames of nothing in particular, then the window is destroyed in the fourth.
    for (int i = 0; i < 3; ++i) fake.events.Push(platform::WM_NULL);
    fake.events.Push(platform::WM_DESTROY);
    int framesSeenBySwap = 0;
    fake.display.onSwap = [&] { ++framesSeenBySwap; };
    // Each of the four frames ends in a swap, including the one that handles WM_DESTROY.
    EXPECT_EQ(GameMain(), 0);
    EXPECT_EQ(framesSeenBySwap, 4);
}

// Frame one: Escape, answered no. Frame two: nothing. Frame three: Escape, answered yes, and that
// frame still swaps. That makes three swaps, and the fourth event is left in the queue.
TEST_F(ApplicationTest, EscapeAnsweredNoGoesOnAndYesEndsAfterThatFrame) {
    fake.events.Push(platform::WM_KEYDOWN, platform::vk::Escape);
    fake.events.Push(platform::WM_NULL);
    fake.events.Push(platform::WM_KEYDOWN, platform::vk::Escape);
    fake.events.Push(platform::WM_NULL);  // never reached
    fake.dialogs.answers = {false, true};
    EXPECT_EQ(GameMain(), 0);
    ASSERT_EQ(fake.dialogs.shown.size(), 2u);
    for (const auto& box : fake.dialogs.shown) {
        EXPECT_TRUE(box.question);
        EXPECT_EQ(box.text, "Do you really want to exit the game?");
        EXPECT_EQ(box.caption, "Exit Brask?");
    }
    EXPECT_EQ(fake.display.swaps, 3);
    EXPECT_EQ(fake.events.queue.size(), 1u);
}

TEST_F(ApplicationTest, ShutdownReleasesTheContextBeforeTheWindowAndTwiceHarmlessly) {
    application.Init();
    application.Shutdown();
    const auto& calls = fake.calls;
    EXPECT_LT(IndexOf(calls, "display.DestroyContext"), IndexOf(calls, "display.DestroyWindow"));
    // The static destructors release everything a second time.
    application.Shutdown();
    graphicsSystem.Shutdown();
    window.Destroy();
    menuSystem.Shutdown();
    fileLoader.ReleaseModelLoader();
    EXPECT_EQ(fake.display.windowsDestroyed, 1);
    EXPECT_EQ(fake.display.contextsDestroyed, 1);
}

// The fixtures start every case from ResetGlobals, so what it misses leaks from one case into
// the next in a shuffled run.
TEST_F(ApplicationTest, ResetGlobalsBringsBackTheProgramStart) {
    // Dirty one piece of state in each global that ResetGlobals must restore: world time and
    // entities, the player-one pointer, window flags, input keys, mission stats and the timer.
    world.time = 12.5f;
    world.updateList.push_back(world.Adopt(std::make_unique<GameEntity>("crate")));
    auto player = std::make_unique<Vehicle>();
    world.playerOneVehicle = player.get();
    world.updateList.push_back(world.Adopt(std::move(player)));
    window.SetKeyPressed(true);
    window.SetMouseClicked(true);
    inputState.keys[P1Primary] = 1;
    MissionStats.shotsFired = 4;
    fake.clock.AdvanceSeconds(1.0);
    frameTimer.Update();

    ResetGlobals();
    EXPECT_EQ(world.time, 0.0f);
    EXPECT_TRUE(world.updateList.empty());
    EXPECT_EQ(world.GetPlayerOne(), nullptr);
    EXPECT_FALSE(window.WasKeyPressed());
    EXPECT_FALSE(window.WasMouseClicked());
    EXPECT_EQ(inputState.keys[P1Primary], 0);
    EXPECT_EQ(MissionStats.shotsFired, 0);
    EXPECT_EQ(frameTimer.GetDeltaTime(), 0.0f);
}

// Bumped by the builders below. The test zeroes them just before Init, so any call after Reset
// shows up as a nonzero count.
int menuBuilds = 0;
int introBuilds = 0;
void CountMenuBuild() {
    ++menuBuilds;
}
void CountIntroBuild() {
    ++introBuilds;
}

// Reset takes the Application back to its state at construction, so that a second run in the
// same process starts as the first did.
TEST_F(ApplicationTest, ResetBringsBackTheStateAtConstruction) {
    namespace mn = menunames;
    // A run that got somewhere: a Story list two levels in and won, a selection page, the
    // in-game menu over a level, and both builders.
    application.AddLevel("One.txt", Story);
    application.AddLevel("Two.txt", Story);
    for (const char* menu : {mn::kSelectionStory, mn::kLevelScreen, mn::kInGameMenu})
        menuSystem.EnsureMenu(menu);
    menuSystem.AddChildMenu(mn::kLevelScreen, mn::kInGameMenu);
    menuSystem.SetCurrentMenu(mn::kSelectionStory);
    // With the Story selection current, this step is what records the vehicle page asserted below.
    application.UpdateScreens(false);
    // After these two calls the story level reads 1, as asserted below.
    application.NextLevel(true);
    application.NextLevel(false);
    application.SetLevelWon(true);
    menuSystem.SetCurrentMenu(mn::kLevelScreen);
    menuSystem.SetPopupMenu(mn::kInGameMenu, true);
    application.UpdateCamera();
    application.SetCameraMode(DefeatCamera);
    application.SetResultsPending(true);
    application.SetMenuBuilder(CountMenuBuild);
    application.SetIntroBuilder(CountIntroBuild);
    ASSERT_EQ(application.GetGameMode(), Story);
    ASSERT_EQ(application.GetVehiclePage(), mn::kSelectionStory);
    ASSERT_EQ(application.GetStoryLevel(), 1);
    ASSERT_FALSE(application.IsCrosshairShown());

    application.Reset();
    // A newly constructed Application is the reference for every field that Reset must restore.
    const Application fresh;
    EXPECT_EQ(application.GetGameMode(), fresh.GetGameMode());
    EXPECT_EQ(application.GetVehiclePage(), fresh.GetVehiclePage());
    EXPECT_EQ(application.GetStoryLevel(), fresh.GetStoryLevel());
    EXPECT_EQ(application.IsLevelWon(), fresh.IsLevelWon());
    EXPECT_EQ(application.IsCrosshairShown(), fresh.IsCrosshairShown());
    EXPECT_EQ(application.GetCameraMode(), fresh.GetCameraMode());
    EXPECT_EQ(application.IsResultsPending(), fresh.IsResultsPending());
    // Reset empties every level list; only the later Init refills them.
    for (int mode = 0; mode < kGameModes; ++mode)
        EXPECT_TRUE(application.GetLevelList(mode).empty()) << mode;
    // Neither builder of the run before is called again: not at start-up, nor behind the
    // menu-loading screen.
    menuBuilds = introBuilds = 0;
    application.Init();
    menuSystem.EnsureMenu(mn::kMenuLoading);
    menuSystem.SetCurrentMenu(mn::kMenuLoading);
    // Three frames of 0.125 s (0.375 s in all) on the menu-loading screen, each running the screen
    // step that would call a builder if one were still set.
    for (int i = 0; i < 3; ++i) {
        fake.clock.AdvanceSeconds(0.125);
        frameTimer.Update();
        application.UpdateScreens(false);
    }
    EXPECT_EQ(introBuilds, 0);
    EXPECT_EQ(menuBuilds, 0);
    // The Story list of the run before is gone; start-up's own lists are back.
    EXPECT_EQ(application.GetLevelList(Story).size(), 6u);
}

}  // namespace
