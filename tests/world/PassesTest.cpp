/*
 * Checks the order and effects of the World's per-frame passes over its update and collision
 * lists. Scripted entities write their tag to a shared log when updated, count their own
 * destruction in a shared map, and can hand back one message. The fixture puts a scripted player
 * vehicle first in the update list and at the front of the collision list, on the level screen.
 * Each test runs single passes or a whole Frame(), then checks list contents, the log and deletion
 * counts. A parameterised suite checks when the list passes run, and a start-up test checks the
 * weapon folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/MenuNames.h"
#include "game/WorldFrame.h"
#include "tests/game/GlobalsFixture.h"
#include "tests/world/WorldFixtures.h"
#include "world/GameEntity.h"
#include "world/Message.h"
#include "world/Vehicle.h"
#include "world/Weapon.h"
#include "world/World.h"

namespace mn = menunames;

namespace {

using worldtest::FakeEffect;
using worldtest::FakeEffects;

// An entity of class Base whose update is written by the test: it logs its tag, runs
// `onUpdate`, and answers with `reply` (an empty message when there is none).
template <class Base>
class Scripted : public Base {
public:
    // The log and deleted pointers point into the fixture, which must outlive the entity; once
    // added, the World owns the entity itself.
    Scripted(std::string tag, std::vector<std::string>* log, std::map<std::string, int>* deleted)
        : tag(std::move(tag)), log(log), deleted(deleted) {}
    // Counting per tag lets a test see that the sweep deletes an entity exactly once: a second
    // delete would make the count 2.
    ~Scripted() override { ++(*deleted)[tag]; }

    // The tag is logged before onUpdate runs, so an entity added inside onUpdate appears after
    // this tag in the log.
    std::unique_ptr<Message> Update(std::uint8_t*) override {
        log->push_back(tag);
        if (onUpdate) onUpdate();
        // The reply is handed over once: after the move it is null, so later updates return an
        // empty message instead of repeating it.
        if (reply) {
            std::unique_ptr<Message> message = std::move(reply);
            return message;
        }
        return std::make_unique<Message>();
    }

    std::string tag;
    std::vector<std::string>* log;
    std::map<std::string, int>* deleted;
    // A callback may clear itself, as the appended-entity test does, so that it runs only on the
    // first update.
    std::function<void()> onUpdate;
    std::unique_ptr<Message> reply;
};

class PassesTest : public GlobalsTest {
protected:
    void SetUp() override {
        GlobalsTest::SetUp();
        files = std::make_unique<worldtest::ContentFolder>();
        files->Weapon("gun.txt", {{"NAME", "Machine Gun"}, {"RANGE", "60"}});
        files->Weapon("blast.txt", {{"NAME", "Force Blast"}, {"WEAPON_TYPE", "RADIAL_BLAST"}});
        world.ResetResourceCache();
        world.gridSizeX = world.gridSizeZ = 20;
        menuSystem.EnsureMenu(mn::kMainMenu);
        menuSystem.EnsureMenu(mn::kLevelScreen);
        // The level screen, together with playerOneVehicle below, is what lets the list passes run
        // (see LevelFrameTest).
        menuSystem.SetCurrentMenu(mn::kLevelScreen);
        // Because the player is added first, every log in these tests begins with "player".
        player = Add<Vehicle>("player");
        world.collisionList.push_front(player);
        world.playerOneVehicle = player;
    }

    void TearDown() override {
        world.ClearLevel();
        world.gridSizeX = world.gridSizeZ = 0;
        files.reset();
        GlobalsTest::TearDown();
    }

    // A scripted entity at the back of the World's update list.
    template <class Base>
    Scripted<Base>* Add(const std::string& tag) {
        auto* e = new Scripted<Base>(tag, &log, &deleted);
        // Adopt takes ownership; the returned raw pointer stays usable until the sweep or
        // ClearLevel deletes the entity.
        world.updateList.push_back(world.Adopt(std::unique_ptr<GameEntity>(e)));
        return e;
    }

    // Only the pointer is compared, so this also works for an entity that is dead but still
    // listed.
    bool InUpdateList(const GameEntity* e) const {
        for (const GameEntity* listed : world.updateList)
            if (listed == e) return true;
        return false;
    }

    // The frame's passes over the lists, in the main loop's order.
    void Frame() {
        application.UpdateCollisions();
        application.DrawPlanarShadows();
        application.UpdateEntities();
        application.DrawShadowVolumes();
        application.DrawEntityEffects();
        // The sweep comes last, so an entity that ends during UpdateEntities is still listed while
        // the drawing passes run.
        application.SweepDeadEntities();
    }

    FakeEffects effects;
    std::unique_ptr<worldtest::ContentFolder> files;
    std::vector<std::string> log;
    std::map<std::string, int> deleted;
    Scripted<Vehicle>* player = nullptr;
};

TEST_F(PassesTest, AnEntityAppendedDuringTheWalkIsUpdatedInTheSamePass) {
    Scripted<GameEntity>* first = Add<GameEntity>("first");
    // Clearing the callback first keeps the new entity from adding another one.
    first->onUpdate = [&] {
        first->onUpdate = nullptr;
        Add<GameEntity>("appended");
    };
    application.UpdateEntities();
    // "appended" shows that the walk reaches entries pushed onto the list during the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"player", "first", "appended"}));
}

TEST_F(PassesTest, AShotIsSpawnedAtTheBackOfTheUpdateListAtItsShooter) {
    // Elements 12 and 14 of the matrix are the x and z translation, so the shot must start at (10,
    // 14).
    player->GetModel()->Translate(10.0f, 0.0f, 14.0f);
    Scripted<GameEntity>* after = Add<GameEntity>("after");
    player->reply = std::make_unique<Message>(
        "WEAPON_FIRED", std::map<std::string, std::string>{{"WEAPON_FILE", "gun.txt"}});
    application.UpdateEntities();

    ASSERT_EQ(world.updateList.size(), 3u);
    GameEntity* shot = world.updateList.back();
    EXPECT_EQ(shot->GetTypeName(), "Weapon");
    EXPECT_EQ(shot->GetName(), "Machine Gun");
    EXPECT_EQ(world.collisionList.front(), shot);
    EXPECT_EQ(static_cast<Weapon*>(shot)->GetOwner(), player);
    EXPECT_EQ(shot->GetMatrixElement(12), 10.0f);
    EXPECT_EQ(shot->GetMatrixElement(14), 14.0f);
    // The shot is a plain Weapon, not Scripted, so it adds nothing to the log; "after" is still
    // updated after the player fires.
    EXPECT_EQ(log, (std::vector<std::string>{"player", "after"}));
    EXPECT_NE(after, nullptr);
}

TEST_F(PassesTest, AShotWithoutADefinitionSpawnsNothing) {
    for (const char* file : {"", "missing.txt"}) {
        SCOPED_TRACE(file);
        // A new reply is needed on each loop pass because the previous one was consumed. Both an
        // empty name and an unknown file leave only the player listed.
        player->reply = std::make_unique<Message>(
            "WEAPON_FIRED", std::map<std::string, std::string>{{"WEAPON_FILE", file}});
        application.UpdateEntities();
        EXPECT_EQ(world.updateList.size(), 1u);
    }
}

TEST_F(PassesTest, AnEntityThatReportsItsEndIsDestroyedOnceByTheSweep) {
    Scripted<Weapon>* shot = Add<Weapon>("shot");
    shot->SetOwner(player);
    world.collisionList.push_front(shot);
    // With the contact set, the test can check that the sweep clears the player's reference to the
    // dead shot.
    player->SetContact(shot);
    shot->reply = std::make_unique<Message>(
        "WEAPON_DESTROYED", std::map<std::string, std::string>{{"POST_EFFECT", ""}});

    application.UpdateCollisions();
    application.UpdateEntities();
    // Still in every list until the end of the frame.
    EXPECT_TRUE(InUpdateList(shot));
    EXPECT_EQ(world.collisionList.front(), shot);
    application.DrawEntityEffects();
    EXPECT_EQ(deleted["shot"], 0);
    application.SweepDeadEntities();
    EXPECT_EQ(deleted["shot"], 1);
    EXPECT_EQ(world.updateList.size(), 1u);
    EXPECT_EQ(world.collisionList.size(), 1u);
    // The dead shot is out of both lists and is no longer the player's contact.
    EXPECT_EQ(player->GetContact(), nullptr);

    Frame();
    EXPECT_EQ(deleted["shot"], 1);
    // The next frame neither updates nor deletes the shot again, so only one more "player" is
    // logged.
    EXPECT_EQ(log, (std::vector<std::string>{"player", "shot", "player"}));
}

TEST_F(PassesTest, APostEffectReplacesTheWeaponInTheSameFrame) {
    Scripted<Weapon>* shell = Add<Weapon>("shell");
    shell->SetOwner(player);
    // The blast should take the shell's x and z position (6, 8); y is not checked.
    shell->GetModel()->Translate(6.0f, 0.5f, 8.0f);
    shell->reply = std::make_unique<Message>(
        "WEAPON_DESTROYED", std::map<std::string, std::string>{{"POST_EFFECT", "blast.txt"}});
    Frame();
    EXPECT_EQ(deleted["shell"], 1);
    ASSERT_EQ(world.updateList.size(), 2u);
    GameEntity* blast = world.updateList.back();
    EXPECT_EQ(blast->GetName(), "Force Blast");
    // It scores and spares like the weapon that caused it.
    EXPECT_EQ(static_cast<Weapon*>(blast)->GetOwner(), player);
    EXPECT_EQ(blast->GetMatrixElement(12), 6.0f);
    EXPECT_EQ(blast->GetMatrixElement(14), 8.0f);
}

TEST_F(PassesTest, TheSweepTakesADeadModelOutOfRenderListTwo) {
    // The renderer exists only for this test and is reset at its end.
    graphicsSystem.renderer = std::make_unique<Renderer>();
    Scripted<Weapon>* blast = Add<Weapon>("blast");
    blast->GetModel()->inRenderList = true;
    MeshTree caster;
    graphicsSystem.renderer->AddToRenderList(&caster, 2, true);
    // List 2 holds another caster and the dead model; the sweep must remove only the dead model.
    graphicsSystem.renderer->AddToRenderList(blast->GetModel(), 2, true);
    blast->reply = std::make_unique<Message>(
        "WEAPON_DESTROYED", std::map<std::string, std::string>{{"POST_EFFECT", ""}});
    application.UpdateEntities();
    application.SweepDeadEntities();
    EXPECT_EQ(deleted["blast"], 1);
    EXPECT_EQ(graphicsSystem.renderer->renderLists[2], (std::list<MeshTree*>{&caster}));
    graphicsSystem.renderer.reset();
}

// The frame's parts end in the order of the main loop; a frame of the screens alone ends
// after them and updates no entity.
TEST_F(PassesTest, TheWorldFrameEndsItsPartsInOrderAndAScreensOnlyFrameUpdatesNothing) {
    struct Parts : WorldFrameObserver {
        void Finished(WorldFramePart part) override { ended.push_back(part); }
        std::vector<WorldFramePart> ended;
    } parts;
    using P = WorldFramePart;
    application.UpdateAndDrawWorld({}, &parts);
    // Bars ends twice, once on each side of Effects.
    EXPECT_EQ(parts.ended, (std::vector<P>{P::Clear, P::Screens, P::Collisions, P::PlanarShadows,
                                           P::Entities, P::ShadowVolumes, P::Bars, P::Effects,
                                           P::RenderList, P::Bars, P::Sweep}));
    // One full frame updates each listed entity once; here that is only the player.
    EXPECT_EQ(log, std::vector<std::string>{"player"});

    parts.ended.clear();
    log.clear();
    WorldFrameSteps screensOnly;
    screensOnly.onlyScreens = true;
    application.UpdateAndDrawWorld(screensOnly, &parts);
    // onlyScreens stops the frame after Screens, so no entity is updated and the log stays empty.
    EXPECT_EQ(parts.ended, (std::vector<P>{P::Clear, P::Screens}));
    EXPECT_TRUE(log.empty());
}

struct FrameCase {
    const char* name;
    const char* menu;
    bool playerOne;
    bool passesRun;
};

// This gives gtest's output the case name instead of the struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFrameTest : public PassesTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LevelFrameTest, TheListPassesRunOnlyOnTheLevelScreenWithPlayerOne) {
    const FrameCase& c = GetParam();
    menuSystem.SetCurrentMenu(c.menu);
    if (!c.playerOne) world.playerOneVehicle = nullptr;
    Scripted<GameEntity>* crate = Add<GameEntity>("crate");
    auto dust = std::make_unique<FakeEffect>();
    dust->alive = true;
    FakeEffect* drawn = dust.get();
    // A running, alive effect in slot 2 is drawn once in a frame whose passes run.
    crate->effects.Set(2, std::move(dust));
    crate->effects.SetRunning(2, true);

    Frame();
    // When the passes run, the player and the crate are both logged, which gives two entries.
    EXPECT_EQ(log.size(), c.passesRun ? 2u : 0u);
    EXPECT_EQ(drawn->draws, c.passesRun ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LevelFrameTest,
    ::testing::Values(FrameCase{"LevelScreenWithPlayerOne", mn::kLevelScreen, true, true},
                      FrameCase{"LevelScreenBetweenLevels", mn::kLevelScreen, false, false},
                      FrameCase{"AnotherMenu", mn::kMainMenu, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

using StartUpTest = GlobalsTest;

TEST_F(StartUpTest, TheLastStepTakesTheWeaponFolderFromTheRoot) {
    application.Init();
    // The expected folder is the loader's root followed by a fixed path with backslash separators.
    EXPECT_EQ(world.cache.GetWeaponFolder(),
              fileLoader.GetRoot() + "\\RESOURCES\\Files\\Weapons\\");
}

}  // namespace
