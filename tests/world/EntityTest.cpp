/*
 * Tests for how entities are made, named and kinded, and for messages, the base entity's update
 * and model, effect slots, and Vehicle and Weapon basics. Each parameterized suite takes its rows
 * from an INSTANTIATE table, and a PrintTo overload gives each row a readable label.
 * ExpectKindOfTypeName is shared by the factory cases and by the direct construction of each
 * class. The effect cases fill every slot with a worldtest::FakeEffect, which counts its draws.
 * The Weapon case changes the global world clock and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/InputState.h"
#include "particles/Particle.h"
#include "particles/ParticleSystem.h"
#include "tests/world/WorldFixtures.h"
#include "world/EntityFactory.h"
#include "world/EntityKinds.h"
#include "world/GameEntity.h"
#include "world/Message.h"
#include "world/Vehicle.h"
#include "world/Weapon.h"
#include "world/World.h"

namespace {

using worldtest::FakeEffect;

// One factory case: the text handed to CreateEntity and the type name the made entity must report.
struct FactoryCase {
    const char* type;
    const char* typeName;
};

// gtest finds this overload by argument lookup and uses it to label a case in its output, showing
// the input text in quotes.
void PrintTo(const FactoryCase& c, std::ostream* os) {
    *os << '"' << c.type << '"';
}

// The kind an entity is made with is the one its type name names: the kind helpers and the
// type name never disagree.
void ExpectKindOfTypeName(const GameEntity& e) {
    // Held as std::string so that each == below compares text. Every check pairs one kind helper
    // with one type name, so a helper that is true must match exactly that name.
    const std::string typeName = e.GetTypeName();
    EXPECT_EQ(AsVehicle(&e) != nullptr, typeName == "Vehicle") << typeName;
    EXPECT_EQ(AsWeapon(&e) != nullptr, typeName == "Weapon") << typeName;
    // Only the plain base type counts as a level object; a Vehicle or a Weapon must not.
    EXPECT_EQ(IsLevelObject(&e), typeName == "GameEntity") << typeName;
    // Particles are found through GetKind rather than through a cast helper like the two above.
    EXPECT_EQ(e.GetKind() == EntityKind::Particle, typeName == "Particle") << typeName;
}

// No state of its own: every test body reads its case from GetParam().
class EntityFactoryTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(EntityFactoryTest, MakesTheClassOfTheTypeNameWithAnEmptyName) {
    // The factory hands back ownership. A null result fails the ASSERT and ends the test before
    // the dereference below.
    const std::unique_ptr<GameEntity> e = entityFactory.CreateEntity(GetParam().type);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTypeName(), GetParam().typeName);
    EXPECT_EQ(e->GetName(), "");
    ExpectKindOfTypeName(*e);
}

// Builds each class directly, not through the factory, so the constructors themselves must set the
// kind.
TEST(EntityKindTest, EveryClassIsMadeWithTheKindOfItsTypeName) {
    ExpectKindOfTypeName(GameEntity("sofa.ms3d"));
    ExpectKindOfTypeName(Vehicle());
    ExpectKindOfTypeName(Weapon());
    ExpectKindOfTypeName(Particle());
    // An emitter keeps the base's type name, and with it the level object's kind.
    ExpectKindOfTypeName(ParticleSystem());
}

// Matching is exact and case-sensitive. "BATTERY" makes a Vehicle, while "vehicle", "TANK" and the
// empty text all fall back to the base GameEntity.
INSTANTIATE_TEST_SUITE_P(
    Types, EntityFactoryTest,
    ::testing::Values(FactoryCase{"GAME_ENTITY", "GameEntity"}, FactoryCase{"VEHICLE", "Vehicle"},
                      FactoryCase{"BATTERY", "Vehicle"}, FactoryCase{"WEAPON", "Weapon"},
                      FactoryCase{"", "GameEntity"}, FactoryCase{"vehicle", "GameEntity"},
                      FactoryCase{"TANK", "GameEntity"}));

// The names the passes ask about are told by their exact text only; a renamed entity is
// asked about its new name.
struct NameCase {
    const char* text;
    // The enum value that EntityNameOf must return for text.
    EntityName name;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class EntityNameTest : public ::testing::TestWithParam<NameCase> {};

// Checks the same text three ways: the free lookup, SetName on a live weapon, and the GameEntity
// constructor's argument.
TEST_P(EntityNameTest, OnlyTheExactTextIsTheName) {
    const NameCase& c = GetParam();
    EXPECT_EQ(EntityNameOf(c.text), c.name);
    Weapon weapon;
    weapon.SetName(c.text);
    EXPECT_TRUE(weapon.IsNamed(c.name));
    // Renaming to unlisted text must give Other, so the first name set is not kept.
    weapon.SetName("Something else");
    EXPECT_TRUE(weapon.IsNamed(EntityName::Other));
    // The constructor's string sets the name that IsNamed tests.
    const GameEntity made(c.text);
    EXPECT_TRUE(made.IsNamed(c.name));
}

// Each listed name spelled exactly maps to its own value. The Other rows show that a case change,
// a trailing space, a prefix, added words, or a listed name inside a longer one are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Names, EntityNameTest,
    ::testing::Values(NameCase{"Battery", EntityName::Battery},
                      NameCase{"Walls", EntityName::Walls},
                      NameCase{"Vavedodev Gremlin", EntityName::VavedodevGremlin},
                      NameCase{"Canon", EntityName::Canon}, NameCase{"Mine", EntityName::Mine},
                      NameCase{"Laser Blaster", EntityName::LaserBlaster},
                      NameCase{"Rail Gun", EntityName::RailGun},
                      NameCase{"Ramming Speed", EntityName::RammingSpeed},
                      NameCase{"Force Blast", EntityName::ForceBlast},
                      NameCase{"Irradiation Field", EntityName::IrradiationField},
                      NameCase{"", EntityName::Other}, NameCase{"mine", EntityName::Other},
                      NameCase{"Mine ", EntityName::Other}, NameCase{"Min", EntityName::Other},
                      NameCase{"Canon Ball", EntityName::Other},
                      NameCase{"Force Canon", EntityName::Other}));

TEST(MessageTest, AMissingParameterReadsEmptyAndTheOthersStay) {
    // Built from a type and a list of key/value parameters.
    Message message("WEAPON_FIRED", {{"WEAPON_FILE", "gun.txt"}});
    EXPECT_EQ(message.GetType(), "WEAPON_FIRED");
    // A parameter that was never given reads as the empty string, not as an error.
    EXPECT_EQ(message.GetParam("POST_EFFECT"), "");
    EXPECT_EQ(message.GetParam("WEAPON_FILE"), "gun.txt");
    // A default-built message has an empty type, the same "nothing to report" seen from Update.
    EXPECT_EQ(Message().GetType(), "");
}

// Under AddressSanitizer a dropped message is freed, not kept for the next one, so that a
// use of it is reported.
TEST(MessageDeathTest, AUseOfADroppedMessageIsReportedUnderAddressSanitizer) {
#ifdef BRASK_ADDRESS_SANITIZER
    // EXPECT_DEATH runs the block in a child process and matches the sanitizer's report text. The
    // read goes through a volatile copy so that it really happens after the delete.
    EXPECT_DEATH(
        {
            Message* const message = new Message("WEAPON_FIRED", {{"WEAPON_FILE", "gun.txt"}});
            Message* volatile dropped = message;
            delete message;
            std::printf("%zu\n", dropped->GetType().size());
        },
        "heap-use-after-free");
#else
    // In builds without the sanitizer the freed memory gives no dependable report, so nothing is
    // checked.
    GTEST_SKIP() << "only the AddressSanitizer build frees every message";
#endif
}

TEST(GameEntityTest, UpdateStopsOnTheFloorAndReportsNothing) {
    GameEntity e("crate.ms3d");
    e.velocity = Vector3(2.0f, 1.0f, 3.0f);
    // Every key slot is zero, so no key is held.
    std::uint8_t keys[InputState::kSlots] = {};
    const std::unique_ptr<Message> message = e.Update(keys);
    // Only the horizontal parts are cleared. y keeps its 1, so a vertical speed survives the stop.
    EXPECT_EQ(e.velocity.x, 0.0f);
    EXPECT_EQ(e.velocity.y, 1.0f);
    EXPECT_EQ(e.velocity.z, 0.0f);
    // Update always hands back a message, even when there is nothing to report; the empty type
    // marks that case.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetType(), "");
}

TEST(GameEntityTest, AModelHandedInKeepsItsTransformAndAnEmptyOneGetsAnIdentity) {
    GameEntity e;
    auto instance = std::make_unique<MeshTree>();
    // Reset first so that the translation starts from identity and the position reads back as
    // exactly (5, 1, 7).
    instance->ResetMatrix();
    instance->Translate(5.0f, 1.0f, 7.0f);
    e.SetModel(std::move(instance));
    float position[3];
    // Fills three floats from the model's translation.
    e.GetPosition(position);
    EXPECT_EQ(position[0], 5.0f);
    EXPECT_EQ(position[1], 1.0f);
    EXPECT_EQ(position[2], 7.0f);

    // Dropping the model must leave a readable identity matrix rather than no matrix.
    e.SetModel(nullptr);
    // Elements 0 to 15 are valid: 12 is the x translation (0 in identity) and 15 is the last
    // diagonal (1). The out-of-range indices 16 and -1 read as 0.
    EXPECT_EQ(e.GetMatrixElement(12), 0.0f);
    EXPECT_EQ(e.GetMatrixElement(15), 1.0f);
    EXPECT_EQ(e.GetMatrixElement(16), 0.0f);
    EXPECT_EQ(e.GetMatrixElement(-1), 0.0f);
}

struct EffectDrawCase {
    const char* name;
    bool running;
    bool alive;
    // Draw count that every slot's FakeEffect must show after two DrawEffects calls.
    int drawsAfterTwoPasses;
    // Whether every slot must still be marked running after those two calls.
    bool runningAfter;
};

void PrintTo(const EffectDrawCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawEffectsTest : public ::testing::TestWithParam<EffectDrawCase> {};

TEST_P(DrawEffectsTest, DrawsRunningEffectsUntilTheirParticlesHaveDied) {
    const EffectDrawCase& c = GetParam();
    GameEntity e;
    e.hidden = true;  // a hidden entity's effects still show
    for (int slot = 0; slot < EffectSlots::kSlots; ++slot) {
        auto effect = std::make_unique<FakeEffect>();
        effect->alive = c.alive;
        // The slot takes ownership of the effect; running is set separately.
        e.effects.Set(slot, std::move(effect));
        e.effects.SetRunning(slot, c.running);
    }
    // Two passes tell the cases apart. A running but dead effect is drawn in the first pass and
    // then stopped, so it ends with 1 draw. A live one ends with 2, and one never running ends
    // with 0.
    e.DrawEffects();
    e.DrawEffects();
    for (int slot = 0; slot < EffectSlots::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        // FakeEffects::In fetches the fake effect held in a slot of an entity.
        EXPECT_EQ(worldtest::FakeEffects::In(&e, slot)->draws, c.drawsAfterTwoPasses);
        EXPECT_EQ(e.effects.IsRunning(slot), c.runningAfter);
        EXPECT_NE(e.effects.Get(slot), nullptr);  // the effect stays in its slot
    }
}

// The last argument names each case after its name field, so results read "RunningAndAlive" and so
// on.
INSTANTIATE_TEST_SUITE_P(
    Slots, DrawEffectsTest,
    ::testing::Values(EffectDrawCase{"RunningAndAlive", true, true, 2, true},
                      EffectDrawCase{"RunningButDeadIsDrawnOnceMore", true, false, 1, false},
                      EffectDrawCase{"NotRunningIsNeverDrawn", false, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The valid slots are 0 to 4. Index 5 is one past the end, and -1 is below it.
TEST(EffectSlotsTest, SlotNumbersOutsideTheFiveAreIgnored) {
    EffectSlots slots;
    // The effect handed to an invalid slot is dropped, not stored.
    slots.Set(5, std::make_unique<FakeEffect>());
    slots.SetRunning(-1, true);
    EXPECT_EQ(slots.Get(5), nullptr);
    EXPECT_FALSE(slots.IsRunning(-1));
}

// A fresh vehicle's last-shot times lie so far back that even a 5-second delay ends before time 0.
TEST(VehicleTest, AFreshVehicleMayFireAtOnceWhateverTheDelay) {
    Vehicle vehicle;
    vehicle.SetPrimaryWeaponDelay(5.0f);
    vehicle.SetSecondaryWeaponDelay(5.0f);
    // The firing rule: last shot + delay before now. The World clock starts at 0.
    EXPECT_LT(vehicle.lastPrimaryShot + vehicle.GetPrimaryWeaponDelay(), 0.0f);
    EXPECT_LT(vehicle.lastSecondaryShot + vehicle.GetSecondaryWeaponDelay(), 0.0f);
    // A new vehicle starts as player 1.
    EXPECT_EQ(vehicle.GetPlayerNumber(), 1);
    vehicle.SetPlayerNumber(2);
    EXPECT_EQ(vehicle.GetPlayerNumber(), 2);
}

// Only the first matching pointer is removed.
TEST(VehicleTest, ForgetsTheFirstLaidObjectEqualToTheOneGiven) {
    Vehicle vehicle;
    GameEntity a, b;
    vehicle.laidObjects = {&a, &b, &a};
    vehicle.RemoveLaidObject(&a);
    // {a, b, a} becomes {b, a}: the later duplicate stays.
    EXPECT_EQ(vehicle.laidObjects, (std::vector<GameEntity*>{&b, &a}));
    GameEntity absent;
    // A pointer that was never laid leaves the list as it was.
    vehicle.RemoveLaidObject(&absent);
    EXPECT_EQ(vehicle.laidObjects.size(), 2u);
}

// The Weapon constructor copies world.time into spawnTime.
TEST(WeaponTest, IsMadeAtTheWorldTimeOfTheMoment) {
    const float saved = world.time;
    world.time = 12.5f;
    Weapon weapon;
    // Restored before the check, so a failing EXPECT cannot leave the global clock changed for
    // later tests.
    world.time = saved;
    EXPECT_EQ(weapon.spawnTime, 12.5f);
}

}  // namespace
