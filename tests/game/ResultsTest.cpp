/*
 * Tests the helpers that decide how a level ends: the slot walks AllDestroyed and CountAlive,
 * HitRatio, the statistics taken from player one, ChooseResultPopup, the story dialogue keys and
 * the Escape toggle. Slots turns a list of optional hit points into owned vehicles and a span of
 * raw pointers, with null for an empty slot. Every slot-based test passes that span to the code
 * under test. The parameterised suites print and name each case by its name field. Each
 * InGameMenuToggle test starts from a fresh toggle, because the toggle keeps the covered popup
 * between calls.
 */
#include "game/Results.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/MenuNames.h"
#include "world/Vehicle.h"

namespace mn = menunames;

namespace {

// Vehicles at the given hit points; nullopt stands for an empty slot.
class Slots {
public:
    // Max hit points are fixed at 30 for every vehicle. Each pointer comes from a unique_ptr, so
    // it stays valid when owned reallocates; pointers keeps the input order, nulls included.
    explicit Slots(std::vector<std::optional<int>> hitPoints) {
        for (const auto& hp : hitPoints) {
            if (!hp) {
                pointers.push_back(nullptr);
                continue;
            }
            owned.push_back(std::make_unique<Vehicle>());
            owned.back()->SetHitPoints(*hp);
            owned.back()->SetMaxHitPoints(30);
            pointers.push_back(owned.back().get());
        }
    }
    // The span borrows pointers, so it is only usable while this Slots lives.
    std::span<Vehicle* const> All() const { return pointers; }

private:
    std::vector<std::unique_ptr<Vehicle>> owned;
    std::vector<Vehicle*> pointers;
};

// allDestroyed and alive are the expected results of AllDestroyed and CountAlive for hitPoints.
struct SlotCase {
    const char* name;
    std::vector<std::optional<int>> hitPoints;
    bool allDestroyed;
    int alive;
};
// Makes gtest print only the case name, not the vectors inside it.
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

class SlotTests : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotTests, AllDestroyedAndCountAlive) {
    const SlotCase& c = GetParam();
    Slots slots(c.hitPoints);
    EXPECT_EQ(Application::AllDestroyed(slots.All()), c.allDestroyed);
    EXPECT_EQ(Application::CountAlive(slots.All()), c.alive);
}

// The expectations show that the walk ends at the first empty slot. {nullopt, 5} counts as all
// destroyed with 0 alive, and in {3, 0, nullopt, 7} only the 3 counts. An empty list is all
// destroyed, and any value at or below zero is a wreck.
INSTANTIATE_TEST_SUITE_P(
    Results, SlotTests,
    ::testing::Values(SlotCase{"Empty", {}, true, 0},
                      SlotCase{"FirstSlotEmpty", {std::nullopt, 5}, true, 0},
                      SlotCase{"AliveBeforeAndAfterAGap", {3, 0, std::nullopt, 7}, false, 1},
                      SlotCase{"OneHitPointLeft", {0, 0, 0, 0, 1}, false, 1},
                      SlotCase{"FiveWrecks", {0, 0, 0, 0, 0}, true, 0},
                      SlotCase{"BelowZeroIsDestroyed", {-12, 0}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk stops at the end of the slots it is given, even when more memory follows.
TEST(Results, TheSlotWalkStopsAtTheLastSlot) {
    // The sixth slot is alive with 9, but first(5) leaves it out of the span. A result of true and
    // 0 shows that the walk stops at the span's size.
    Slots six({0, 0, 0, 0, 0, 9});
    const std::span<Vehicle* const> five = six.All().first(5);
    EXPECT_TRUE(Application::AllDestroyed(five));
    EXPECT_EQ(Application::CountAlive(five), 0);
}

struct RatioCase {
    int hits, shots, specials, expected;
};

TEST(Results, HitRatio) {
    // The expected values show that specials add to the shots, e.g. 2 hits over 1 + 3 gives 50.
    // Results are truncated: 1 of 3 gives 33. Zero shots gives 0 rather than a division fault, and
    // more hits than shots is capped at 100.
    const RatioCase cases[] = {
        {3, 4, 0, 75},   {0, 0, 0, 0},     {1, 3, 0, 33},
        {2, 1, 3, 50},   {29, 100, 0, 29},  // a quotient that floating point puts a hair below 29
        {40, 3, 0, 100},                    // a weapon that stays on its target hits every frame
        {0, 7, 2, 0},
    };
    for (const RatioCase& c : cases)
        EXPECT_EQ(HitRatio(c.hits, c.shots, c.specials), c.expected)
            << c.hits << " of " << c.shots << " + " << c.specials;
}

TEST(Results, MissionStatsComeFromPlayerOne) {
    Vehicle player;
    player.SetMaxHitPoints(100);
    player.SetHitPoints(64);
    player.SetMaxFuel(1000);
    player.SetFuel(1000);
    player.SetPrimaryFuelCost(10);
    player.SetSecondaryFuelCost(25);
    player.SetPrimaryWeaponFile("canon.cfg");
    player.SetSecondaryWeaponFile("missile.cfg");
    // Two shells and a missile, each past its delay, and one hit.
    player.Fire(player.PrimaryShot(), 1.0f);
    player.Fire(player.PrimaryShot(), 2.0f);
    player.Fire(player.SecondaryShot(), 3.0f);
    player.AddHit();
    // Traced numbers: two primary shots and one special give 1 hit over 3, which is 33. Damage is
    // 100 - 64 = 36, and energy is 2 × 10 + 25 = 45 from the fuel costs.
    const MissionStatistics stats = TakeMissionStats(player);
    EXPECT_EQ(stats.shotsFired, 2);
    EXPECT_EQ(stats.specialsUsed, 1);
    EXPECT_EQ(stats.hitRatio, 33);
    EXPECT_EQ(stats.damageTaken, 36);
    EXPECT_EQ(stats.energyUsed, 45);
}

// lastOfList says whether the level is the last one of its list. won is expected true only for a
// player win outside Versus.
struct PopupCase {
    const char* name;
    int mode;
    std::vector<std::optional<int>> players;
    std::vector<std::optional<int>> enemies;
    bool lastOfList;
    const char* popup;
    bool won;
};
void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupChoice : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupChoice, ByModeAndWhoIsLeft) {
    const PopupCase& c = GetParam();
    Slots players(c.players);
    Slots enemies(c.enemies);
    const ResultChoice choice =
        ChooseResultPopup(c.mode, players.All(), enemies.All(), c.lastOfList);
    EXPECT_EQ(choice.popup, c.popup);
    EXPECT_EQ(choice.won, c.won);
}

const auto kNone = std::nullopt;

// A Battle win stays kBattleWinDisplay even on the last level, while a Story win there gives
// kCongratsDisplay. Both sides at zero give a draw. Versus compares only the two player slots,
// ignores enemies and never reports won.
INSTANTIATE_TEST_SUITE_P(
    Results, PopupChoice,
    ::testing::Values(
        PopupCase{"BattleWon", Battle, {20, kNone}, {0}, true, mn::kBattleWinDisplay, true},
        PopupCase{"BattleLost", Battle, {0, kNone}, {5}, false, mn::kLoseDisplay, false},
        PopupCase{"BattleBothGone", Battle, {0, kNone}, {0}, false, mn::kDrawDisplay, false},
        PopupCase{"AssaultWon", Assault, {1, kNone}, {0, 0, 0}, false, mn::kBattleWinDisplay, true},
        PopupCase{"AssaultOneLeft", Assault, {0, kNone}, {0, 2, 0}, false, mn::kLoseDisplay, false},
        PopupCase{"StoryWon", Story, {9, kNone}, {0, 0}, false, mn::kWinDisplay, true},
        PopupCase{"StorySixWon", Story, {9, kNone}, {0}, true, mn::kCongratsDisplay, true},
        PopupCase{"StoryLost", Story, {0, kNone}, {3}, false, mn::kLoseDisplay, false},
        PopupCase{"SurvivalLost", Survival, {0, kNone}, {30}, false, mn::kLoseDisplay, false},
        PopupCase{"SurvivalBothGone", Survival, {0, kNone}, {0}, false, mn::kDrawDisplay, false},
        PopupCase{"VersusPlayerOne", Versus, {5, 0}, {}, false, mn::kP1Win, false},
        PopupCase{"VersusPlayerTwo", Versus, {0, 5}, {}, false, mn::kP2Win, false},
        PopupCase{"VersusBothAtZero", Versus, {0, 0}, {}, false, mn::kDrawDisplay, false},
        PopupCase{"VersusBothBelowZero", Versus, {-3, -1}, {}, false, mn::kDrawDisplay, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Results, StoryDialogueKeys) {
    struct Row {
        int vehicle, event, storyLevel;
        const char* key;
    };
    // The key is the vehicle's race word, the event word and storyLevel plus one, e.g. level 5
    // gives suffix 6. A vehicle outside 0 to 3 drops the race word, and an unknown event gives an
    // empty key.
    const Row rows[] = {
        {3, StoryPlayerDefeat, 5, "diveroruz_player_defeat6"},
        {1, StoryIntro, 2, "dovevevuzu_intro3"},
        {0, StoryEnemyDefeat, 0, "terran_enemy_defeat1"},
        {2, StoryEnemyDefeatToo, 3, "vavedodev_enemy_defeat4"},
        {-1, StoryIntro, 0, "_intro1"},  // no vehicle chosen: no race word
        {4, StoryIntro, 0, "_intro1"},   // past the four races: no race word either
        {3, 6, 0, ""},                   // no such event
        {3, -1, 0, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StoryDialogueKey(row.vehicle, row.event, row.storyLevel), row.key)
            << row.vehicle << " " << row.event << " " << row.storyLevel;
}

// Each step: the popup shown when Escape is pressed, and what the toggle asks to show.
struct EscapeStep {
    const char* shown;
    const char* toggled;
};

TEST(Results, EscapeDecidesFromThePopupShown) {
    const std::vector<std::vector<EscapeStep>> runs = {
        // No popup: open, then close.
        {{"", mn::kInGameMenu}, {mn::kInGameMenu, mn::kInGameMenu}},
        // Over a result popup: the in-game menu, then the result popup back.
        {{mn::kWinDisplay, mn::kInGameMenu}, {mn::kInGameMenu, mn::kWinDisplay}},
        // A result popup replaced the open in-game menu: Escape covers it and brings it back.
        {{"", mn::kInGameMenu},
         {mn::kLoseDisplay, mn::kInGameMenu},
         {mn::kInGameMenu, mn::kLoseDisplay}},
        // Closed and opened again: nothing of the first time is remembered.
        {{mn::kDrawDisplay, mn::kInGameMenu},
         {mn::kInGameMenu, mn::kDrawDisplay},
         {mn::kDrawDisplay, mn::kInGameMenu},
         {mn::kInGameMenu, mn::kDrawDisplay}},
    };
    // Each run gets its own toggle, so a popup saved in one run cannot leak into the next.
    for (size_t r = 0; r < runs.size(); ++r) {
        InGameMenuToggle toggle;
        for (size_t s = 0; s < runs[r].size(); ++s)
            EXPECT_EQ(toggle.Toggle(runs[r][s].shown), runs[r][s].toggled)
                << "run " << r << " step " << s;
    }
}

// Toggling over kWinDisplay saves it. Toggling again from the in-game menu hands it back and
// clears the saved name.
TEST(Results, ThePopupBroughtBackIsForgotten) {
    InGameMenuToggle toggle;
    toggle.Toggle(menunames::kWinDisplay);
    EXPECT_EQ(toggle.GetSavedPopup(), menunames::kWinDisplay);
    toggle.Toggle(menunames::kInGameMenu);
    EXPECT_EQ(toggle.GetSavedPopup(), "");
}

TEST(Results, TheEscapeMemoryGoesWithALevel) {
    InGameMenuToggle toggle;
    toggle.Toggle(mn::kWinDisplay);
    // Reset drops the saved kWinDisplay, so the next toggle from the in-game menu just closes it
    // with kInGameMenu.
    toggle.Reset();
    EXPECT_EQ(toggle.Toggle(mn::kInGameMenu), mn::kInGameMenu);
}

}  // namespace
