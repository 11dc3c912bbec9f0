/*
 * Tests the HUD layout: how many glyphs a value gets, where the two-player name panels start, and
 * which texts LayOutHud emits for each mode, screen mode and player set-up, each with its place,
 * font and colour. Fill and WithText build vehicles and pick texts out of a layout. Summary folds
 * one layout into short lines, grouping each run of glyphs into one line, so that the
 * parameterised cases can compare a whole layout in order. EnemyBarLengths is checked on its own
 * for the fractions of the bars over computer vehicles.
 */
#include "game/Hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Application.h"
#include "world/Vehicle.h"

namespace {

// A full value gives ten glyphs and any other value is rounded up in tenths of the maximum: 16 of
// 30 is 5.33 tenths, so 6. A zero or negative value, and a zero or negative maximum, give none.
TEST(Hud, GlyphCount) {
    struct Row {
        int value, maximum, glyphs;
    };
    const Row rows[] = {
        {30, 30, 10}, {1, 30, 1},  {0, 30, 0}, {-4, 30, 0}, {15, 30, 5}, {16, 30, 6},  // ceil(5.33)
        {5, 0, 0},  // a vehicle without a maximum has no row
        {0, 0, 0},    {5, -10, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GlyphCount(row.value, row.maximum), row.glyphs)
            << row.value << " of " << row.maximum;
}

// The name panels' left edges in a 1024-pixel window: player one's moves left by 8 pixels
// for every two more characters and stops at the window's edge; player two's moves left the
// same way from 905.
TEST(Hud, TwoPlayerPanelsMoveWithTheNameLength) {
    // Player one's edge is held at 0 from 17 characters on, while player two's keeps moving: at 40
    // characters it is 705.
    const struct {
        int nameLength, playerOne, playerTwo;
    } rows[] = {
        {12, 24, 817},                // "Davavod Tank"
        {13, 16, 809}, {16, 8, 801},  // "Diveroruz Lancer"
        {17, 0, 793},                 // "Vavedodev Gremlin": player one's stops at the edge
        {40, 0, 705},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PlayerOnePanelX(row.nameLength), row.playerOne) << row.nameLength;
        EXPECT_EQ(PlayerTwoPanelX(1024, row.nameLength), row.playerTwo) << row.nameLength;
    }
}

// Sets all five vehicle fields the layout reads, so that no case leaves one at its default.
void Fill(Vehicle& v, const std::string& name, int hitPoints, int maxHitPoints, int fuel,
          int maxFuel) {
    v.SetName(name);
    v.SetHitPoints(hitPoints);
    v.SetMaxHitPoints(maxHitPoints);
    v.SetFuel(fuel);
    v.SetMaxFuel(maxFuel);
}

// The pointers point into `texts`, so they are only valid while that vector lives; the callers
// keep each layout in a named vector for that reason.
std::vector<const HudText*> WithText(const std::vector<HudText>& texts, const std::string& text) {
    std::vector<const HudText*> found;
    for (const HudText& t : texts)
        if (t.text == text) found.push_back(&t);
    return found;
}

// One-character strings of the two glyph codes, to find glyph rows by their text.
const std::string kRight(1, static_cast<char>(kRightGlyph));
const std::string kLeft(1, static_cast<char>(kLeftGlyph));

TEST(Hud, OnePlayerRowsSitUnderTheScreenCentre) {
    Vehicle p1;
    p1.SetHitPoints(15);
    p1.SetMaxHitPoints(30);
    p1.SetFuel(100);
    p1.SetMaxFuel(100);
    HudState state;
    state.gameMode = Battle;
    state.playerOne = &p1;
    const std::vector<HudText> hud = LayOutHud(state);

    // In a 1024 x 768 window in full screen: the armour label 80 pixels left of the row's
    // centre a sixth of the window left of the middle (341.33), the glyphs 16 pixels apart.
    const auto armour = WithText(hud, "Armor  :");
    ASSERT_EQ(armour.size(), 1u);
    EXPECT_NEAR(armour[0]->x, 261.33f, 0.01f);
    EXPECT_FLOAT_EQ(armour[0]->y, 751);
    const auto red = WithText(hud, kRight);
    // 15 of 30 is five tenths; the first glyph sits 5 pixels left of the row centre at 341.33, and
    // the fifth sits 4 × 16 pixels further right, at 400.33.
    ASSERT_EQ(red.size(), 5u);
    EXPECT_NEAR(red[0]->x, 336.33f, 0.01f);
    EXPECT_NEAR(red[4]->x, 400.33f, 0.01f);
    EXPECT_FLOAT_EQ(red[0]->y, 753);
    EXPECT_EQ(red[0]->font, 3);
    EXPECT_EQ(red[0]->g, 0.0f);
    // The glyph codes stay above 127 whatever the sign of char.
    EXPECT_EQ(static_cast<unsigned char>(red[0]->text[0]), 187);
    const auto yellow = WithText(hud, kLeft);
    // Full energy gives ten glyphs, each placed left of the one before, so this row grows
    // leftwards.
    ASSERT_EQ(yellow.size(), 10u);
    EXPECT_LT(yellow[1]->x, yellow[0]->x);
    // Battle has no counter text.
    EXPECT_TRUE(WithText(hud, "Remaining: 0").empty());

    state.fullscreen = false;
    const std::vector<HudText> windowed = LayOutHud(state);
    const auto windowedArmour = WithText(windowed, "Armor  :");
    ASSERT_EQ(windowedArmour.size(), 1u);
    EXPECT_FLOAT_EQ(windowedArmour[0]->y, 726);  // 25 pixels higher in a window
}

// Assault shows the computer vehicles left and Survival the kills, both in font 2 at the same
// place. Story shows no font-2 text at all.
TEST(Hud, AssaultAndSurvivalCount) {
    Vehicle p1;
    p1.SetMaxHitPoints(10);
    HudState state;
    state.playerOne = &p1;
    state.enemiesAlive = 2;
    state.survivalKills = 3;
    state.gameMode = Assault;
    const std::vector<HudText> assault = LayOutHud(state);
    const auto remaining = WithText(assault, "Remaining: 2");
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0]->font, 2);
    EXPECT_FLOAT_EQ(remaining[0]->x, 832);
    EXPECT_FLOAT_EQ(remaining[0]->y, 693);
    state.gameMode = Survival;
    const std::vector<HudText> survival = LayOutHud(state);
    EXPECT_EQ(WithText(survival, "Destroyed: 3").size(), 1u);
    state.gameMode = Story;
    const auto story = LayOutHud(state);
    EXPECT_TRUE(
        std::none_of(story.begin(), story.end(), [](const HudText& t) { return t.font == 2; }));
}

TEST(Hud, VersusPanelsAndTags) {
    Vehicle p1, p2;
    Fill(p1, "Davavod Tank", 30, 30, 500, 1000);
    Fill(p2, "Diveroruz Lancer", 0, 30, 0, 1000);
    HudState state;
    state.gameMode = Versus;
    state.playerOne = &p1;
    state.playerTwo = &p2;
    const std::vector<HudText> hud = LayOutHud(state);
    const auto one = WithText(hud, "Davavod Tank (player 1)");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0]->x, 24);
    EXPECT_FLOAT_EQ(one[0]->y, 666);
    ASSERT_EQ(WithText(hud, "Diveroruz Lancer (player 2)").size(), 1u);
    // Player two has neither armour nor energy, so its side has no glyphs.
    EXPECT_EQ(WithText(hud, kRight).size(), 15u);  // ten of armour, five of energy
    EXPECT_TRUE(WithText(hud, kLeft).empty());     // player two has nothing left
    const auto tag = WithText(hud, "Player 2");
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_TRUE(tag[0]->inScene);
    EXPECT_EQ(tag[0]->r, 1.0f);
}

// Without a second vehicle only player one's tag is placed, and the right-hand panel's label is
// absent.
TEST(Hud, VersusWithoutPlayerTwoShowsPlayerOneOnly) {
    Vehicle p1;
    Fill(p1, "Davavod Tank", 30, 30, 500, 1000);
    HudState state;
    state.gameMode = Versus;
    state.playerOne = &p1;
    const std::vector<HudText> hud = LayOutHud(state);
    EXPECT_EQ(WithText(hud, "Player 1").size(), 1u);
    EXPECT_TRUE(WithText(hud, "Player 2").empty());
    EXPECT_TRUE(WithText(hud, ":  Armor").empty());
}

// Each bar is the value over its maximum: 15 of 30 gives 0.5. No energy maximum still shows the
// bars, with energy 0. No bars show for zero or negative hit points or a zero maximum.
TEST(Hud, EnemyBars) {
    struct Row {
        int hitPoints, maxHitPoints, fuel, maxFuel;
        bool shown;
        float health, energy;
    };
    const Row rows[] = {
        {30, 30, 500, 1000, true, 1.0f, 0.5f},
        {15, 30, 0, 1000, true, 0.5f, 0.0f},
        {0, 30, 500, 1000, false, 0, 0},  // a wreck has no bars
        {-3, 30, 500, 1000, false, 0, 0},
        {10, 0, 500, 1000, false, 0, 0},  // no maximum: nothing to measure against
        {10, 20, 500, 0, true, 0.5f, 0.0f},
    };
    for (const Row& row : rows) {
        Vehicle v;
        Fill(v, "Davavod Tank", row.hitPoints, row.maxHitPoints, row.fuel, row.maxFuel);
        BarLengths lengths;
        ASSERT_EQ(EnemyBarLengths(v, &lengths), row.shown)
            << row.hitPoints << "/" << row.maxHitPoints;
        if (!row.shown) continue;
        EXPECT_FLOAT_EQ(lengths.health, row.health);
        EXPECT_FLOAT_EQ(lengths.energy, row.energy);
    }
}

// The HUD of one frame in short: each text with its place, font and colour, and each row of
// glyphs as its count, first place and step. Tags over vehicles also give their height.
std::vector<std::string> Summary(const std::vector<HudText>& hud) {
    // Consecutive font-3 entries with the same glyph, height and colour become one "row" line. Its
    // step is the x distance from the first glyph to the second, or 0 for a single glyph. Every
    // other entry gives its own line, with z added for tags in the scene. Line order follows the
    // layout's order, so the cases check order too.
    std::vector<std::string> lines;
    auto colour = [](const HudText& t) {
        std::ostringstream out;
        out << "rgb " << t.r << "," << t.g << "," << t.b;
        return out.str();
    };
    for (std::size_t i = 0; i < hud.size();) {
        const HudText& t = hud[i];
        std::ostringstream line;
        if (t.font == 3) {
            std::size_t end = i + 1;
            // A change of glyph, height or colour starts a new row. In Versus this keeps player
            // one's armour row at 698 apart from the energy row at 718.
            while (end < hud.size() && hud[end].font == 3 && hud[end].text == t.text &&
                   hud[end].y == t.y && hud[end].r == t.r && hud[end].g == t.g && hud[end].b == t.b)
                ++end;
            line << "row " << end - i << " of " << +static_cast<unsigned char>(t.text[0])
                 << " from " << t.x << "," << t.y << " step "
                 << (end - i > 1 ? hud[i + 1].x - t.x : 0.0f) << " " << colour(t);
            // The index jumps past the whole run, so each glyph is counted in exactly one line.
            i = end;
        } else {
            line << "\"" << t.text << "\" at " << t.x << "," << t.y;
            if (t.inScene) line << "," << t.z << " in scene";
            line << " font " << t.font << " " << colour(t);
            ++i;
        }
        lines.push_back(line.str());
    }
    return lines;
}

// `playerTwo` decides whether the second vehicle is passed at all; `summary` holds the expected
// Summary lines in order.
struct LayoutCase {
    const char* name;
    int gameMode;
    bool fullscreen;
    bool playerTwo;
    std::vector<std::string> summary;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class HudLayout : public ::testing::TestWithParam<LayoutCase> {};

// Player one: half armour, a quarter of energy, standing at (10, 0, 20); player two: full
// armour, no energy, at (30, 0, 40). Counters: 2 enemies left, 3 destroyed.
TEST_P(HudLayout, EveryModeLaysOutItsTexts) {
    const LayoutCase& c = GetParam();
    Vehicle p1, p2;
    Fill(p1, "Davavod Tank", 15, 30, 250, 1000);
    Fill(p2, "Diveroruz Lancer", 30, 30, 0, 1000);
    // The expected tags sit at 12,3,22 and 32,3,42, that is 2, 3 and 2 from these positions.
    p1.Translate(10, 0, 20);
    p2.Translate(30, 0, 40);
    HudState state;
    state.gameMode = c.gameMode;
    state.fullscreen = c.fullscreen;
    state.playerOne = &p1;
    state.playerTwo = c.playerTwo ? &p2 : nullptr;
    state.enemiesAlive = 2;
    state.survivalKills = 3;
    EXPECT_EQ(Summary(LayOutHud(state)), c.summary);
}

const std::vector<std::string> kOnePlayerFull = {
    "\"Armor  :\" at 261.333,751 font 1 rgb 1,1,1",
    "row 5 of 187 from 336.333,753 step 16 rgb 1,0,0",
    "\": Energy\" at 702.667,751 font 1 rgb 1,1,1",
    "row 3 of 171 from 667.667,753 step -16 rgb 1,1,0",
};

// In the Versus case, player one's panel starts at 24 for a 12-character name and player two's at
// 801 for 16 characters, as in the panel test. Player two's energy label has no row after it
// because its energy is zero.
INSTANTIATE_TEST_SUITE_P(
    Modes, HudLayout,
    ::testing::Values(
        LayoutCase{"BattleFullScreen", Battle, true, false, kOnePlayerFull},
        LayoutCase{"StoryWindowed",
                   Story,
                   false,
                   false,
                   {"\"Armor  :\" at 261.333,726 font 1 rgb 1,1,1",
                    "row 5 of 187 from 336.333,728 step 16 rgb 1,0,0",
                    "\": Energy\" at 702.667,726 font 1 rgb 1,1,1",
                    "row 3 of 171 from 667.667,728 step -16 rgb 1,1,0"}},
        LayoutCase{"Assault",
                   Assault,
                   true,
                   false,
                   {kOnePlayerFull[0], kOnePlayerFull[1], kOnePlayerFull[2], kOnePlayerFull[3],
                    "\"Remaining: 2\" at 832,693 font 2 rgb 1,1,1"}},
        LayoutCase{"Survival",
                   Survival,
                   true,
                   false,
                   {kOnePlayerFull[0], kOnePlayerFull[1], kOnePlayerFull[2], kOnePlayerFull[3],
                    "\"Destroyed: 3\" at 832,693 font 2 rgb 1,1,1"}},
        LayoutCase{
            "Versus",
            Versus,
            true,
            true,
            {"\"Davavod Tank (player 1)\" at 24,666 font 1 rgb 1,1,1",
             "\"Armor  :\" at 8,696 font 1 rgb 1,1,1", "row 5 of 187 from 79,698 step 16 rgb 1,0,0",
             "\"Energy :\" at 8,716 font 1 rgb 1,1,1", "row 3 of 187 from 79,718 step 16 rgb 1,1,0",
             "\"Diveroruz Lancer (player 2)\" at 801,666 font 1 rgb 1,1,1",
             "\":  Armor\" at 939,696 font 1 rgb 1,1,1",
             "row 10 of 171 from 917,698 step -16 rgb 1,0,0",
             "\": Energy\" at 939,716 font 1 rgb 1,1,1",
             "\"Player 1\" at 12,3,22 in scene font 1 rgb 0.2,0.2,1",
             "\"Player 2\" at 32,3,42 in scene font 1 rgb 1,0.2,0.2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A default state has no player one, so the layout is empty whatever the mode.
TEST(Hud, NothingWithoutPlayerOne) {
    HudState state;
    EXPECT_TRUE(LayOutHud(state).empty());
}

}  // namespace
