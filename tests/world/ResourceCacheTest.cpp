/*
 * Tests the cache that reads vehicle and weapon definition tables, weapon shot values and models
 * once and serves them afterwards, plus the free readers that turn table text into numbers. Most
 * tests read a file through the cache, then remove or rewrite the file and read again, so a
 * matching second answer proves the cache served it rather than the disk. The fake platform
 * records every dialog box, which lets tests count how often a broken model is reported. Models
 * come back as fresh instances that share one mesh but own their transform and boxes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "platform/fake/FakePlatform.h"
#include "tests/world/WorldFixtures.h"
#include "world/ResourceCache.h"
#include "world/World.h"

namespace {

using worldtest::ContentFolder;

// Members are built in declaration order, so the fake platform and the content folder already
// exist when the cache takes the root.
class ResourceCacheTest : public ::testing::Test {
protected:
    platform::FakePlatform fake;
    ContentFolder files;
    ResourceCache cache{fileLoader.GetRoot()};
};

// Callers name files with '\\', while the content folder removes and writes them with '/'; both
// spellings reach the same file.
const char* const kVehiclePath = "RESOURCES\\Files\\Vehicles\\car.txt";

// Changing the first copy and deleting the file leaves the second read untouched, so the cache
// keeps its own table and answers later reads without touching the disk.
TEST_F(ResourceCacheTest, AVehicleFileIsReadOnceAndHandedOutAsCopies) {
    files.Vehicle("car.txt", {{"NAME", "Davavod Tank"}, {"FUEL", "900"}});
    Definition first = cache.GetVehicleDef(kVehiclePath);
    EXPECT_EQ(first.at("NAME"), "Davavod Tank");
    first["NAME"] = "changed";
    files.Remove("RESOURCES/Files/Vehicles/car.txt");
    const Definition second = cache.GetVehicleDef(kVehiclePath);
    EXPECT_EQ(second, (Definition{{"NAME", "Davavod Tank"}, {"FUEL", "900"}}));
}

// Reading the vehicle also reads the two weapon files it names, so after they are removed the
// weapon reads are still served from the cache.
TEST_F(ResourceCacheTest, TheFirstReadingOfAVehicleParsesItsTwoWeaponFiles) {
    files.Weapon("gun.txt", {{"NAME", "Machine Gun"}});
    files.Weapon("mine.txt", {{"NAME", "Mine"}});
    files.Vehicle("car.txt",
                  {{"PRIMARY_WEAPON_FILE", "gun.txt"}, {"SECONDARY_WEAPON_FILE", "mine.txt"}});
    cache.GetVehicleDef(kVehiclePath);
    files.Remove("RESOURCES/Files/Weapons/gun.txt");
    files.Remove("RESOURCES/Files/Weapons/mine.txt");
    EXPECT_EQ(cache.GetWeaponDef("gun.txt").at("NAME"), "Machine Gun");
    EXPECT_EQ(cache.GetWeaponDef("mine.txt").at("NAME"), "Mine");
}

// A vehicle without weapon keys reads no weapon file, so gun.txt is first read at GetWeaponDef and
// gives the rewritten "new" rather than "old".
TEST_F(ResourceCacheTest, AVehicleWithoutWeaponKeysParsesNoWeaponFile) {
    files.Weapon("gun.txt", {{"NAME", "old"}});
    files.Vehicle("car.txt", {{"NAME", "Battery"}});
    cache.GetVehicleDef(kVehiclePath);
    files.Weapon("gun.txt", {{"NAME", "new"}});
    EXPECT_EQ(cache.GetWeaponDef("gun.txt").at("NAME"), "new");
}

// A shot's values come from the weapon file's table as the definition readers read them:
// a mesh names its model under the models folder, and only a radial blast is one.
TEST_F(ResourceCacheTest, AWeaponsShotValuesAreReadFromItsTable) {
    // Worked readings: " 12.9" gives range 12.0, so the range is read as a whole number after
    // leading blanks; "1.5e1" gives speed 15; "2" counts as true for following the parent; the
    // absent DAMAGE key gives 0.
    files.Weapon("blast.txt", {{"NAME", "Irradiation Field"},
                               {"RANGE", " 12.9"},
                               {"DESTROY_ON_COLLISION", "0"},
                               {"MAX_SPEED", "1.5e1"},
                               {"MESH_FILE", "field.ms3d"},
                               {"WEAPON_TYPE", "RADIAL_BLAST"},
                               {"FOLLOW_PARENT", "2"},
                               {"FORCE_DAMAGE", "-3"}});
    files.Weapon("gun.txt", {{"NAME", "Machine Gun"}, {"WEAPON_TYPE", "NORMAL"}});
    // The values come back by reference, owned by the cache.
    const WeaponValues& blast = cache.GetWeaponValues("blast.txt");
    EXPECT_TRUE(blast.defined);
    EXPECT_EQ(blast.name, "Irradiation Field");
    EXPECT_EQ(blast.range, 12.0f);
    EXPECT_FALSE(blast.destroyOnCollision);
    EXPECT_EQ(blast.maxSpeed, 15.0f);
    EXPECT_EQ(blast.modelPath, "RESOURCES\\Art\\Models\\field.ms3d");
    EXPECT_TRUE(blast.radialBlast);
    EXPECT_TRUE(blast.followParent);
    EXPECT_EQ(blast.forceDamage, -3);
    EXPECT_EQ(blast.damage, 0);

    const WeaponValues& gun = cache.GetWeaponValues("gun.txt");
    EXPECT_TRUE(gun.defined);
    EXPECT_FALSE(gun.radialBlast);
    // Without MESH_FILE the model path stays empty instead of becoming the bare models folder.
    EXPECT_EQ(gun.modelPath, "");
    // A file that does not exist still yields values, with defined left false.
    EXPECT_FALSE(cache.GetWeaponValues("missing.txt").defined);
}

// A miss is remembered: files written after the first request are never read, so content must be
// in place before the cache is first asked for it.
TEST_F(ResourceCacheTest, AMissingFileIsLookedForOnce) {
    EXPECT_TRUE(cache.GetWeaponDef("late.txt").empty());
    EXPECT_TRUE(cache.GetVehicleDef(kVehiclePath).empty());
    files.Weapon("late.txt", {{"NAME", "Canon"}});
    files.Vehicle("car.txt", {{"NAME", "Davavod Tank"}});
    EXPECT_TRUE(cache.GetWeaponDef("late.txt").empty());
    EXPECT_TRUE(cache.GetVehicleDef(kVehiclePath).empty());
}

TEST_F(ResourceCacheTest, AnEmptyWeaponNameReadsNoFile) {
    // Reading the bare folder is not a file.
    EXPECT_TRUE(cache.GetWeaponDef("").empty());
}

TEST_F(ResourceCacheTest, WeaponFilesLiveUnderTheRoot) {
    // The weapon folder is the loader's root with "\\RESOURCES\\Files\\Weapons\\" appended.
    EXPECT_EQ(cache.GetWeaponFolder(), fileLoader.GetRoot() + "\\RESOURCES\\Files\\Weapons\\");
    // The World is made before the root is known, and renews its cache once it is.
    World w;
    // With an empty root the folder begins with the bare "\\"; ResetResourceCache rebuilds the
    // cache from the root as it is now.
    EXPECT_EQ(w.cache.GetWeaponFolder(), "\\RESOURCES\\Files\\Weapons\\");
    w.ResetResourceCache();
    EXPECT_EQ(w.cache.GetWeaponFolder(), cache.GetWeaponFolder());
}

// Two reads of one model share the mesh pointer but each owns its matrix and boxes, so moving or
// boxing one instance leaves the other and any later instance untouched; the second read works
// after the file is removed.
TEST_F(ResourceCacheTest, InstancesShareTheMeshAndHaveTransformsOfTheirOwn) {
    files.Model("crate.ms3d", worldtest::BoxModel(2.0f, 2.0f, 2.0f));
    const std::string path = "RESOURCES\\Art\\Models\\crate.ms3d";
    const std::unique_ptr<MeshTree> first = cache.GetModel(path);
    files.Remove("RESOURCES/Art/Models/crate.ms3d");
    const std::unique_ptr<MeshTree> second = cache.GetModel(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->mesh, nullptr);
    EXPECT_EQ(first->mesh, second->mesh);
    ASSERT_NE(second->matrix, nullptr);
    EXPECT_NE(first->matrix.get(), second->matrix.get());

    first->Translate(3.0f, 0.0f, 4.0f);
    EXPECT_EQ(first->matrix->m[12], 3.0f);
    EXPECT_EQ(second->matrix->m[12], 0.0f);
    EXPECT_EQ(second->matrix->m[0], 1.0f);
    first->boxes.push_back(Box(0, 1, 0, 1));
    EXPECT_TRUE(cache.GetModel(path)->boxes.empty());
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

// Each case is either bytes to write into the model file or, when empty, no file at all.
struct BrokenModelCase {
    const char* name;
    std::string bytes;  // "" : no file at all
};

void PrintTo(const BrokenModelCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenModelTest : public ResourceCacheTest,
                        public ::testing::WithParamInterface<BrokenModelCase> {};

// Both calls get a usable instance with no mesh, a matrix whose m[15] is 1 and visible false, yet
// only one dialog is shown, captioned with the '/' spelling of the path.
TEST_P(BrokenModelTest, GivesAnEmptyModelEveryTimeAfterOneBox) {
    const std::string path = "RESOURCES\\Art\\Models\\broken.ms3d";
    if (!GetParam().bytes.empty())
        files.Write("RESOURCES/Art/Models/broken.ms3d", GetParam().bytes);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        const std::unique_ptr<MeshTree> model = cache.GetModel(path);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->mesh, nullptr);
        ASSERT_NE(model->matrix, nullptr);
        EXPECT_EQ(model->matrix->m[15], 1.0f);
        EXPECT_FALSE(model->visible);
    }
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].caption, "RESOURCES/Art/Models/broken.ms3d");
}

// Three ways a model can fail: no file, text that is not a model, and a header cut short; the case
// name becomes the test name.
INSTANTIATE_TEST_SUITE_P(Files, BrokenModelTest,
                         ::testing::Values(BrokenModelCase{"Missing", ""},
                                           BrokenModelCase{"NotAModel", "hello, world\n"},
                                           BrokenModelCase{"TruncatedHeader", "MS3D0000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty path or the bare models folder still gives an instance with a matrix, and no dialog is
// shown for either.
TEST_F(ResourceCacheTest, AnEmptyOrFolderPathIsAnEmptyModelWithoutABox) {
    for (const std::string path : {"", "RESOURCES\\Art\\Models\\"}) {
        SCOPED_TRACE(path);
        const std::unique_ptr<MeshTree> model = cache.GetModel(path);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->mesh, nullptr);
        EXPECT_NE(model->matrix, nullptr);
    }
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

struct NumberCase {
    const char* name;
    std::string text;
    int asInt;
    float asFloat;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class DefinitionNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Each text is read once as an int and once as a float from a one-key table.
TEST_P(DefinitionNumberTest, ReadsAsTheRuntimeReadsANumberWithoutItsFaults) {
    const NumberCase& c = GetParam();
    const Definition table = {{"KEY", c.text}};
    EXPECT_EQ(DefinitionInt(table, "KEY"), c.asInt);
    EXPECT_EQ(DefinitionFloat(table, "KEY"), c.asFloat);
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Worked readings: "12abc" gives 12, "+-5" gives 0, "0.25" gives int 0, "99999999999" clamps the
// int to the int maximum while the float keeps the value, "1e999" gives int 1 (the digits before
// 'e') and float 0, and "nan" and "inf" give 0 both ways.
INSTANTIATE_TEST_SUITE_P(
    Values, DefinitionNumberTest,
    ::testing::Values(
        NumberCase{"Whole", "300", 300, 300.0f}, NumberCase{"Fraction", "0.25", 0, 0.25f},
        NumberCase{"Negative", "-3", -3, -3.0f}, NumberCase{"PlusSign", "+4", 4, 4.0f},
        NumberCase{"LeadingBlanks", "  7", 7, 7.0f}, NumberCase{"TrailingText", "12abc", 12, 12.0f},
        NumberCase{"Empty", "", 0, 0.0f}, NumberCase{"Word", "fast", 0, 0.0f},
        NumberCase{"TwoSigns", "+-5", 0, 0.0f},
        NumberCase{"BeyondInt", "99999999999", kIntMax, 99999999999.0f},
        NumberCase{"BelowInt", "-99999999999", kIntMin, -99999999999.0f},
        NumberCase{"BeyondEveryInteger", "99999999999999999999", kIntMax, 99999999999999999999.0f},
        NumberCase{"BelowEveryInteger", "-99999999999999999999", kIntMin, -99999999999999999999.0f},
        NumberCase{"FarBeyondEveryType", "1e999", 1, 0.0f},
        NumberCase{"NotANumber", "nan", 0, 0.0f}, NumberCase{"Infinity", "inf", 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A key the table lacks reads as the empty string, int 0 and float 0.
TEST(DefinitionTest, AMissingKeyReadsEmptyAndZero) {
    const Definition table = {{"NAME", "Canon"}};
    EXPECT_EQ(DefinitionString(table, "RANGE"), "");
    EXPECT_EQ(DefinitionInt(table, "RANGE"), 0);
    EXPECT_EQ(DefinitionFloat(table, "RANGE"), 0.0f);
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
