/*
 * Gives the loading and unloading screens one step each. The load step reads the mode's selection
 * page and the options' difficulty and starts the level. It then switches to the level screen,
 * with the HUD set for the mode. The unload step ends the level, picks the next screen from the
 * popup button that was clicked, and queues both steps again for the next start and leave.
 */
#include "game/LoadingSteps.h"

#include <string>

#include "game/Application.h"
#include "game/LevelLoading.h"
#include "game/MenuLinks.h"
#include "game/MenuNames.h"
#include "game/WidgetIds.h"
#include "ui/LoadingScreenWidget.h"
#include "ui/MenuSystem.h"

namespace {

// A selector that is missing reads as its first entry.
int SelectedOrFirst(const WidgetIdMap& ids, const std::string& menuName) {
    const int index = SelectedIndex(ids, menuName);
    // SelectedIndex gives a negative index for a missing selector; -1, for example, becomes 0.
    return index < 0 ? 0 : index;
}

// The button whose release led to the unloading screen, tested in the popups' order.
LeaveButton ReleasedLeaveButton() {
    const struct {
        const char* popup;
        LeaveButton button;
    } kReplayButtons[] = {
        {menunames::kWinDisplay, LeaveButton::NextLevel},
        {menunames::kLoseDisplay, LeaveButton::Replay},
        {menunames::kDrawDisplay, LeaveButton::Replay},
        {menunames::kP1Win, LeaveButton::Replay},
        {menunames::kP2Win, LeaveButton::Replay},
        {menunames::kInGameMenu, LeaveButton::RestartLevel},
        {menunames::kBattleWinDisplay, LeaveButton::BattleWinReplay},
    };
    // The first popup whose replay button reports a click wins; when none does, as after Return to
    // Menu, the result is Other.
    for (const auto& replay : kReplayButtons)
        if (ReplayButtonIds.WasClicked(replay.popup)) return replay.button;
    return LeaveButton::Other;
}

void SetUpHud(int gameMode) {
    const HudSetup hud = HudForMode(gameMode);
    // The HUD widgets' ids are stored per menu and looked up under the level screen's name.
    menuSystem.SetWidgetVisible(HealthBarIds.GetId(menunames::kLevelScreen), hud.healthBar);
    menuSystem.SetWidgetVisible(EnergyBarIds.GetId(menunames::kLevelScreen), hud.energyBar);
    menuSystem.SetWidgetVisible(LeftHudPanelIds.GetId(menunames::kLevelScreen), hud.leftPanel);
    menuSystem.SetWidgetVisible(RightHudPanelIds.GetId(menunames::kLevelScreen), hud.rightPanel);
}

}  // namespace

void Application::QueueLoadingSteps() {
    if (LoadingScreenWidget* loading = FindLoadingWidget(menunames::kLoadingScreen))
        loading->AddStep(LoadLevelCallback);
    if (LoadingScreenWidget* unloading = FindLoadingWidget(menunames::kUnloadingScreen))
        unloading->AddStep(UnloadLevelCallback);
}

void LoadLevelCallback() {
    const std::string page = application.GetVehiclePage();
    const bool started = application.StartLevel(
        SelectedOrFirst(LevelSelectorIds, page),
        SelectedOrFirst(AIDifficultyIds, menunames::kOptions),
        SelectedOrFirst(VehicleSelectorIds, page), SelectedOrFirst(SecondVehicleSelectorIds, page),
        StartButtonIds.WasClicked(page));
    // A refused level file has already shown its message box and reset the levels in StartLevel.
    if (!started) {
        // Back to the selection menu, with the step in place for the next try.
        menuSystem.SetCurrentMenuTarget(page);
        if (LoadingScreenWidget* loading = FindLoadingWidget(menunames::kLoadingScreen))
            loading->AddStep(LoadLevelCallback);
        return;
    }
    menuSystem.StopDialogue();
    menuSystem.SetCurrentMenuTarget(menunames::kLevelScreen);
    SetUpHud(application.GetGameMode());
}

void UnloadLevelCallback() {
    const UnloadTarget target = application.EndLevel(ReleasedLeaveButton());
    // The loading screen target starts a level again through its queued load step.
    menuSystem.SetCurrentMenuTarget(target == UnloadTarget::LoadingScreen
                                        ? std::string(menunames::kLoadingScreen)
                                        : application.GetVehiclePage());
    application.QueueLoadingSteps();
}
