// The level screen: the HUD's bar frames, panels and crosshair over the 3D scene, and its
// eight popups: six result panels, the congratulations and the in-game menu.
#include "game/Hud.h"
#include "game/MenuCatalogue.h"
#include "game/MenuNames.h"
#include "game/MenuStyle.h"
#include "game/Results.h"
#include "game/WidgetIds.h"
#include "ui/LabelWidget.h"
#include "ui/MenuSystem.h"

namespace {

using namespace menus;

constexpr const char* kLevelScreen = menunames::kLevelScreen;
constexpr const char* kHud = "./RESOURCES/Art/Textures/UI/HUD/";
constexpr const char* kPanel = "./RESOURCES/Art/Textures/UI/HUD/hud_background_large_nb.jpg";
// In full screen the bar frames sit this much lower; the panels stay.
constexpr int kFullscreenOffset = 25;

// Every HUD widget is a label on the level screen, its file taken from the HUD directory. Hud
// merges the returned ids into per-piece maps, which are read later to show or hide each piece.
WidgetIdMap HudPicture(const char* file, int x, int y, int w, int h, const float* normal,
                       bool colourKey) {
    const std::string image = std::string(kHud) + file;
    return menuSystem.CreateWidget(kLabelWidget, "", nullptr, 0, image.c_str(), kLevelScreen, "", x,
                                   y, w, h, normal, kWhite, kWhite, false, colourKey, 0);
}

void Hud(int w, int h, bool fullscreen) {
    // At a height of 768 the bar frames sit at 720 in a window and at 745 in full screen.
    const int f = fullscreen ? kFullscreenOffset : 0;
    // The bars stand a sixth of the width either side of the middle, moved 40 inwards: at a width
    // of 1024, health sits at 382 and energy at 642.
    HealthBarIds.Merge(
        HudPicture("hp_bar.jpg", w / 2 - w / 6 + 40, h - 48 + f, 250, 24, kGraySemi, false));
    EnergyBarIds.Merge(
        HudPicture("energy_bar.jpg", w / 2 + w / 6 - 40, h - 48 + f, 250, 24, kGraySemi, false));
    LeftHudPanelIds.Merge(HudPicture("hud_background.jpg", kLeftHudPanelX, h - kHudPanelFromBottom,
                                     kHudPanelWidth, kHudPanelHeight, kGraySemi, false));
    RightHudPanelIds.Merge(HudPicture("hud_background.jpg", w - kRightHudPanelFromRight,
                                      h - kHudPanelFromBottom, kHudPanelWidth, kHudPanelHeight,
                                      kGraySemi, false));
    // Only the crosshair is colour-keyed; it sits 100 above the centre.
    CrosshairIds.Merge(HudPicture("crosshair1.bmp", w / 2, h / 2 - 100, 32, 32, kLightGray, true));
}

void PopupPanel(const char* popup, int size, int w, int h) {
    menuSystem.CreateWidget(kLabelWidget, "", nullptr, 0, kPanel, popup, "", w / 2, h / 2, size,
                            size, kGrayHalf, kWhite, kWhite, false, false, 0);
}

WidgetIdMap PopupLine(const char* popup, const char* text, int x, int y, const float* textColour,
                      const float* hover, int font, int* bound = nullptr) {
    // A non-null `bound` makes the label int-bound, so the %i in its text shows the bound int, as
    // the statistics lines need; without one, the text stays as given.
    return menuSystem.CreateWidget(kLabelWidget, text, bound, bound ? kBoundInt : kBoundNone, "",
                                   popup, "", x, y, 512, 20, kWhiteTransparent, textColour, hover,
                                   false, false, font);
}

// A line of a result popup. The panel lets half of the level through, and over white tiles or
// a yellow toy block the blue, red and yellow texts would fade into it: each is printed over a
// black rim, which keeps its colour and place.
void ResultLine(const char* popup, const char* text, int x, int y, const float* textColour,
                const float* hover, int font, int* bound = nullptr) {
    const WidgetIdMap ids = PopupLine(popup, text, x, y, textColour, hover, font, bound);
    // The outline goes on the label listed under this popup's name, and only if the menu system
    // finds it.
    if (Widget* line = menuSystem.FindWidget(ids.GetId(popup))) line->outlinedText = true;
}

WidgetIdMap TextButton(const char* popup, const char* caption, int x, int y, const char* target) {
    // `target` is the menu the button leads to: here the unloading screen or exit.
    return menuSystem.CreateWidget(kButtonWidget, caption, nullptr, 0, "", popup, target, x, y, 180,
                                   50, kWhiteTransparent, kWhite, kYellow, true, false, 0);
}

// The five numbers of the mission statistics, printed live from the one record.
void Statistics(const char* popup, int w, int h) {
    ResultLine(popup, "Shots fired: %i", w / 2 + 25, h / 3 + 70, kYellow, kWhite, 1,
               &MissionStats.shotsFired);
    ResultLine(popup, "Specials used: %i", w / 2 + 25, h / 3 + 100, kYellow, kWhite, 1,
               &MissionStats.specialsUsed);
    ResultLine(popup, "Hit Ratio: %i/100", w / 2 + 30, h / 3 + 130, kYellow, kWhite, 1,
               &MissionStats.hitRatio);
    ResultLine(popup, "Damage Taken: %i ", w / 2 + 25, h / 3 + 160, kYellow, kWhite, 1,
               &MissionStats.damageTaken);
    ResultLine(popup, "Energy Used: %i  ", w / 2 + 25, h / 3 + 190, kYellow, kWhite, 1,
               &MissionStats.energyUsed);
}

// One row per popup, so Result lays out every result popup the same way.
struct ResultPopup {
    const char* name;
    const char* heading;
    const char* outcome;
    // Horizontal shift of the outcome from the centre; only the congratulations uses one.
    int outcomeDx;
    bool outcomeHigh;  // at a third of the height, above the statistics; else the middle
    const float* outcomeColour;
    const float* outcomeHover;
    int outcomeFont;
    bool statistics;
    const char* firstButton;  // replay or next level; null for none
};

// Every row with statistics puts its outcome high, above them. The congratulations row has no
// first button, so it offers only Return to Menu and Exit Game.
const ResultPopup kResults[] = {
    {menunames::kWinDisplay, "Mission Results:", "You have WON this battle!", 0, true, kBlue, kBlue,
     2, true, "Next Level"},
    {menunames::kBattleWinDisplay, "Mission Results:", "You have WON this battle!", 0, true, kBlue,
     kBlue, 2, true, "Replay Level"},
    {menunames::kLoseDisplay, "Mission Results:", "You have been DESTROYED!   ", 0, false, kRed,
     kWhite, 2, false, "Replay Level"},
    {menunames::kDrawDisplay, "Mission Results:", "You BOTH have FAILED!     ", 0, false, kYellow,
     kWhite, 2, false, "Replay Level"},
    {menunames::kCongratsDisplay, "Congratulations!",
     "You have beaten all the levels in this mode!", 10, true, kWhite, kWhite, 2, true, nullptr},
    {menunames::kP1Win, "Mission Results:", "Player 1 has WON!", 0, false, kBlue, kWhite, 0, false,
     "Replay Level"},
    {menunames::kP2Win, "Mission Results:", "Player 2 has WON!", 0, false, kRed, kWhite, 0, false,
     "Replay Level"},
};

void Result(const ResultPopup& popup, int w, int h) {
    PopupPanel(popup.name, 512, w, h);
    ResultLine(popup.name, popup.heading, w / 2, h / 4, kWhite, kWhite, 2);
    // At a height of 768 a high outcome sits at 256 and a low one at 384; the statistics start at
    // 326.
    ResultLine(popup.name, popup.outcome, w / 2 + popup.outcomeDx,
               popup.outcomeHigh ? h / 3 : h / 2, popup.outcomeColour, popup.outcomeHover,
               popup.outcomeFont);
    if (popup.statistics) Statistics(popup.name, w, h);
    // The first button's ids are merged under the popup's name. The unload step tells a Next Level
    // from a replay by which popup reports the click; either way the button leads to the unloading
    // screen.
    if (popup.firstButton)
        ReplayButtonIds.Merge(TextButton(popup.name, popup.firstButton, w / 2, h / 2 + 120,
                                         menunames::kUnloadingScreen));
    // Return to Menu is not merged into the replay ids, so leaving by it reads as Other and ends
    // at the selection menu.
    TextButton(popup.name, "Return to Menu ", w / 2, h / 2 + 170, menunames::kUnloadingScreen);
    TextButton(popup.name, "Exit Game", w / 2, h / 2 + 220, menunames::kExit);
}

void InGameMenu(int w, int h) {
    const char* menu = menunames::kInGameMenu;
    PopupPanel(menu, 600, w, h);
    PopupLine(menu, "Main Menu:", w / 2, h / 4, kYellow, kWhite, 0);
    // Restart Level is merged under the in-game menu's name, which the unload step maps to a
    // restart of the same level.
    ReplayButtonIds.Merge(
        TextButton(menu, "Restart Level", w / 2, h / 4 + 130, menunames::kUnloadingScreen));
    TextButton(menu, "Return to Menu ", w / 2, h / 4 + 220, menunames::kUnloadingScreen);
    TextButton(menu, "Exit Game", w / 2, h / 4 + 310, menunames::kExit);
}

}  // namespace

void BuildLevelScreen(int w, int h, bool fullscreen) {
    Hud(w, h, fullscreen);
    for (const ResultPopup& popup : kResults) Result(popup, w, h);
    InGameMenu(w, h);
}
