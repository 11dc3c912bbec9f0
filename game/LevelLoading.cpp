/*
 * Level start and leave rules as functions of plain inputs, keeping nothing between calls. Slot
 * filling walks the collision list once and writes into the caller's spans. The HUD and unload
 * choices are fixed tables keyed by mode and button, and the file check looks only at records
 * already read.
 */
#include "game/LevelLoading.h"

#include <string>

#include "app/LevelFile.h"
#include "game/GameMode.h"
#include "world/GameEntity.h"
#include "world/Vehicle.h"

int FillVehicleSlots(const std::list<GameEntity*>& collisionList, std::span<Vehicle*> players,
                     std::span<Vehicle*> enemies, int choice) {
    size_t nextEnemy = 0;
    int left = 0;
    for (GameEntity* e : collisionList) {
        if (e->GetKind() != EntityKind::Vehicle) continue;
        auto* vehicle = static_cast<Vehicle*>(e);
        if (vehicle->IsHuman()) {
            // Player numbers count from one. A number of 0 wraps the unsigned slot to its largest
            // value, and a 3 gives slot 2; both fail the size test, so the vehicle stays
            // unslotted.
            const size_t slot = static_cast<size_t>(vehicle->GetPlayerNumber() - 1);
            if (slot < players.size()) players[slot] = vehicle;
            if (vehicle->GetPlayerNumber() == 1) vehicle->SetSelectionIndex(choice);
        } else if (vehicle->GetName() == "Battery") {
            // Batteries take no slot and are not counted among those left over.
            continue;
        } else if (nextEnemy < enemies.size()) {
            enemies[nextEnemy++] = vehicle;
        } else {
            ++left;
        }
    }
    return left;
}

HudSetup HudForMode(int gameMode) {
    switch (gameMode) {
        case Versus:
            return {false, false, true, true, OverviewCamera};
        case Assault:
        case Survival:
            return {true, true, false, true, ChaseCamera};
        default:  // Battle and Story
            return {true, true, false, false, ChaseCamera};
    }
}

UnloadTarget ChooseUnloadTarget(LeaveButton button, bool lastLevel, int gameMode) {
    if (button == LeaveButton::RestartLevel) return UnloadTarget::LoadingScreen;
    if (!lastLevel)
        return button == LeaveButton::Other ? UnloadTarget::SelectionMenu
                                            : UnloadTarget::LoadingScreen;
    // On the last level only the win replay of Battle and Assault loads again; a Replay after
    // losing the last Story level, for example, goes to the selection menu.
    if ((gameMode == Battle || gameMode == Assault) && button == LeaveButton::BattleWinReplay)
        return UnloadTarget::LoadingScreen;
    return UnloadTarget::SelectionMenu;
}

std::string LevelFileRefusal(const LevelRecords& level) {
    // A file that does not open, or whose header cannot be read, leaves the names unread; any
    // room size that reads, however absurd, is the level builder's to report.
    if (!level.headerRead) return "This level cannot be read, so it cannot be played.";
    if (level.records.size() > kLevelRecordMax)
        return "This level holds more than " + std::to_string(kLevelRecordMax) +
               " records, the most the game plays; it cannot be played.";
    return "";
}
