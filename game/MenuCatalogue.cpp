// BuildMenus: every menu but the intro, in one pass behind "MENU_LOADING", then the fades,
// the shared star background, the popups, the two menu roles and the dialogues.
#include "game/MenuCatalogue.h"

#include <string>
#include <vector>

#include "app/Window.h"
#include "game/MenuNames.h"
#include "game/MenuStyle.h"
#include "game/Results.h"
#include "ui/MenuSystem.h"

namespace {

using namespace menus;

// Read by LoadDialogues as the last step of BuildMenus, once every menu is made.
constexpr const char* kDialogueList = "./RESOURCES/Files/UI/Dialogue/DialogueList.txt";

// The four one-player selection menus; Versus is left out, so its menu gets no vehicle info popups
// in AddChildMenus.
const char* const kOnePlayerSelections[] = {menunames::kSelectionStory, menunames::kSelectionBattle,
                                            menunames::kSelectionAssault,
                                            menunames::kSelectionSurvival};

}  // namespace

// Every transition goes through kBlack at kFadeSpeed. The selection menus lead to the loading
// screen, that to the level screen, that to the unloading screen, which leads back to any
// selection menu or straight to loading again.
void AddMenuFades() {
    // Each pair fades both ways; in this order.
    static const char* const kPairs[][2] = {
        {menunames::kMenuLoading, menunames::kMainMenu},
        {menunames::kMainMenu, menunames::kCredits},
        {menunames::kMainMenu, menunames::kOptions},
        {menunames::kSinglePlayerOptions, menunames::kSelectionStory},
        {menunames::kSinglePlayerOptions, menunames::kSelectionBattle},
        {menunames::kSinglePlayerOptions, menunames::kSelectionAssault},
        {menunames::kSinglePlayerOptions, menunames::kSelectionSurvival},
        {menunames::kMultiPlayerOptions, menunames::kSelectionVersus},
        {menunames::kSelectionStory, menunames::kMainMenu},
        {menunames::kSelectionStory, menunames::kLoadingScreen},
        {menunames::kSelectionBattle, menunames::kMainMenu},
        {menunames::kSelectionBattle, menunames::kLoadingScreen},
        {menunames::kSelectionVersus, menunames::kMainMenu},
        {menunames::kSelectionVersus, menunames::kLoadingScreen},
        {menunames::kSelectionAssault, menunames::kMainMenu},
        {menunames::kSelectionAssault, menunames::kLoadingScreen},
        {menunames::kSelectionSurvival, menunames::kMainMenu},
        {menunames::kSelectionSurvival, menunames::kLoadingScreen},
        {menunames::kLoadingScreen, menunames::kLevelScreen},
        {menunames::kLevelScreen, menunames::kUnloadingScreen},
        {menunames::kUnloadingScreen, menunames::kSelectionStory},
        {menunames::kUnloadingScreen, menunames::kSelectionBattle},
        {menunames::kUnloadingScreen, menunames::kSelectionVersus},
        {menunames::kUnloadingScreen, menunames::kSelectionAssault},
        {menunames::kUnloadingScreen, menunames::kSelectionSurvival},
        {menunames::kUnloadingScreen, menunames::kLoadingScreen},
    };
    for (const auto& pair : kPairs) menuSystem.AddTransition(pair[0], pair[1], kBlack, kFadeSpeed);
}

void ShareStarBackground() {
    // The first call shares the star background with fourteen menus: the main menu, both options
    // menus for player counts, the credits, five backstory menus and five selection menus.
    menuSystem.ShareWidgetsWith(
        menunames::kStarsBackground,
        {menunames::kMainMenu, menunames::kSinglePlayerOptions, menunames::kMultiPlayerOptions,
         menunames::kCredits, menunames::kBackstory1, menunames::kBackstory2,
         menunames::kBackstory3, menunames::kBackstory4, menunames::kBackstory5,
         menunames::kSelectionStory, menunames::kSelectionBattle, menunames::kSelectionVersus,
         menunames::kSelectionAssault, menunames::kSelectionSurvival});
    menuSystem.ShareWidgetsWith(menunames::kStarsBackground, {menunames::kOptions});
    menuSystem.SetTextureScroll(menunames::kStarsBackground, 1.0f, 1.0f, 0.1f);
}

void AddChildMenus() {
    // Each one-player selection menu gets kTankInfo, kBuggyInfo, kUfoInfo and kLancerInfo in the
    // same order as kInfoPopups in ScreenFlow, whose UpdateVehicleSelection opens one of them by
    // the selected vehicle index.
    for (const char* parent : kOnePlayerSelections)
        for (const char* info : {menunames::kTankInfo, menunames::kBuggyInfo, menunames::kUfoInfo,
                                 menunames::kLancerInfo})
            menuSystem.AddChildMenu(parent, info);
    // The level screen's eight popups become its children in kLevelScreenPopups order.
    for (const char* popup : kLevelScreenPopups)
        menuSystem.AddChildMenu(menunames::kLevelScreen, popup);
}

void NameMenuRoles() {
    menuSystem.SetPopupTakesMouseOn(menunames::kLevelScreen);
    menuSystem.SetExitTarget(menunames::kExit);
}

// The four builders run before the fades, the shared background and the child links, which all
// name the menus the builders made; the dialogues are loaded last.
void BuildMenus() {
    // BuildRemainingMenus in ScreenFlow zeroes MissionStats again after calling its menu builder.
    MissionStats = MissionStatistics{};
    // The window's size is read once and passed to each builder.
    const int w = window.GetWidth();
    const int h = window.GetHeight();
    BuildFrontEndMenus(w, h);
    BuildSelectionMenus(w, h);
    // Only the level screen's builder is also told whether the window is fullscreen.
    BuildLevelScreen(w, h, window.IsFullscreen());
    BuildInformationMenus(w, h);
    AddMenuFades();
    ShareStarBackground();
    AddChildMenus();
    NameMenuRoles();
    menuSystem.LoadDialogues(kDialogueList);
}
