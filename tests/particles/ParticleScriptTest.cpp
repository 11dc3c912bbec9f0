// Reading particle scripts and block files: which line sets which field, how many particles
// a script makes, the frame file names, and the scripts and block files that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "particles/ParticleScript.h"
#include "particles/ParticleSystem.h"
#include "tests/particles/ParticleFixtures.h"

namespace {

using particletest::BlockText;
using particletest::ParticleTest;
using particletest::ScriptText;

// Parses the text from a string stream into a default ParticleScript, so a case sees its one set
// line over the lines ScriptText supplies itself, and any field not in the text keeps its default.
ParticleScript Read(const ScriptText& text) {
    std::istringstream in(text.Text());
    ParticleScript script;
    ReadParticleScript(in, script);
    return script;
}

// One parsed line: `holds` checks the field it should set, and `matches` says whether the line was
// taken, that is, whether `unmatched` should come out empty.
struct KeyCase {
    const char* name;
    const char* key;
    const char* value;
    std::function<bool(const ParticleScript&)> holds;
    bool matches;  // the line matched (the content check reports the others)
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class ScriptKeys : public ::testing::TestWithParam<KeyCase> {};

// Checks the field and, separately, whether any line was left unmatched, so a value that sets
// nothing fails the second check even when the default happens to pass the first.
TEST_P(ScriptKeys, EachLineSetsItsField) {
    const KeyCase& c = GetParam();
    const ParticleScript script = Read(ScriptText().Set(c.key, c.value));
    EXPECT_TRUE(c.holds(script));
    EXPECT_EQ(script.unmatched.empty(), c.matches);
}

// Far beyond the hundred characters the format once allowed.
const std::string kLongPath = "./" + std::string(300, 'p') + ".cfg";

// kLongPath is defined above this array in the same file, so it is built before its c_str is
// stored here. The type codes the cases expect are CUSTOM_2D 0, CUSTOM_3D 1, DECAL 4, and 3 for an
// unknown word, after which no later line is read: name and count stay at their defaults.
const KeyCase kKeyCases[] = {
    {"OverLongPathIsReadWhole", "script path", kLongPath.c_str(),
     [](auto& s) { return s.blockFile == kLongPath; }, true},
    {"Billboards", "type", "CUSTOM_2D", [](auto& s) { return s.type == 0; }, true},
    {"Spheres", "type", "CUSTOM_3D", [](auto& s) { return s.type == 1; }, true},
    {"Decals", "type", "DECAL", [](auto& s) { return s.type == 4; }, true},
    {"UnknownTypeReadsNoFurther", "type", "SPARKLE",
     [](auto& s) { return s.type == 3 && s.scriptName.empty() && s.baseCount == 0; }, true},
    {"NameAndPaths", "name", "smoke",
     [](auto& s) {
         // Only the name is set, so the texture and block paths come from ScriptText's own lines.
         return s.scriptName == "smoke" && s.texturePath == "./frames/puff.tga" &&
                s.blockFile == "./blocks.txt";
     },
     true},
    {"UpperCaseTrue", "random direction", "TRUE", [](auto& s) { return s.randomDirection; }, true},
    {"LowerCaseTrue", "random position", "true", [](auto& s) { return s.randomPosition; }, true},
    // Only the two spellings count.
    {"CapitalisedTrueIsFalse", "random position", "True", [](auto& s) { return !s.randomPosition; },
     true},
    {"ThreeNumbers", "position", "1.5, -2.0, 3.25",
     [](auto& s) {
         // Exact comparison is sound because 1.5, -2.0 and 3.25 are all exact in binary floating
         // point.
         return s.position[0] == 1.5f && s.position[1] == -2.0f && s.position[2] == 3.25f;
     },
     true},
    {"ColourKey", "color transparency", "10, 20, 30",
     [](auto& s) { return s.colourKey[0] == 10 && s.colourKey[1] == 20 && s.colourKey[2] == 30; },
     true},
    {"FadeInWithItsTwoBlanks", "fade in duration", "12.5",
     [](auto& s) { return s.fadeInDuration == 12.5f; }, true},
    {"EndlessBudget", "lifetime loops", "-1", [](auto& s) { return s.lifetimeLoops == -1; }, true},
    {"MovementScale", "movement scaler", "0.5", [](auto& s) { return s.movementScale == 0.5f; },
     true},
    // A value that is not a number leaves the field as it was and is reported.
    {"WordForANumberLeavesTheDefault", "num particles", "many",
     [](auto& s) { return s.baseCount == 0; }, false},
    {"MissingValueOfThreeLeavesThatOne", "gravity", "1.0, 2.0",
     [](auto& s) { return s.gravity[0] == 1.0f && s.gravity[1] == 2.0f && s.gravity[2] == 0.0f; },
     false},
};

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// RANDOM gives type 2 and reads its randomizer line; the name line after it is not read, so
// scriptName stays empty.
TEST(ScriptKeysTest, RandomTypeReadsItsRandomizerAndNothingMore) {
    std::istringstream in("type = RANDOM\nrandomizer = 7\nname = late\n");
    ParticleScript script;
    ReadParticleScript(in, script);
    EXPECT_EQ(script.type, 2);
    EXPECT_EQ(script.randomizer, 7);
    EXPECT_TRUE(script.scriptName.empty());
}

struct CountCase {
    float lifetime;
    float interval;
    int particles;
    int batches;
    int particleCount;
};

class ParticleCounts : public ::testing::TestWithParam<CountCase> {};

// DeriveParticleCounts fills batches and particleCount from lifetime, interval and the batch size,
// and writes its reason into `why` when it refuses.
TEST_P(ParticleCounts, BatchesComeFromLifetimeOverInterval) {
    const CountCase& c = GetParam();
    ParticleScript script;
    script.lifetime = c.lifetime;
    script.interval = c.interval;
    script.baseCount = c.particles;
    std::string why;
    ASSERT_TRUE(DeriveParticleCounts(script, why)) << why;
    EXPECT_EQ(script.batches, c.batches);
    EXPECT_EQ(script.particleCount, c.particleCount);
}

// Worked cases: 2.0 / 0.5 is 4 batches of 10, 40; 0.9 / 0.5 is 1.8, counted as 2 batches of 3, 6;
// a zero interval or lifetime leaves batches at 0 and particleCount at the batch size.
INSTANTIATE_TEST_SUITE_P(Scripts, ParticleCounts,
                         ::testing::Values(CountCase{2.0f, 0.5f, 10, 4, 40},
                                           // No interval: one batch, counted as none.
                                           CountCase{2.0f, 0.0f, 10, 0, 10},
                                           // A part batch counts whole.
                                           CountCase{0.9f, 0.5f, 3, 2, 6},
                                           // No lifetime: no batch beyond the first.
                                           CountCase{0.0f, 0.5f, 3, 0, 3}));

// The live particles of a script, batches times batch size, are taken up to 16,384, a guard
// against a hostile or mistyped file far above any real effect, and refused beyond it.
TEST(ParticleCountCap, ScriptsUpToTheCapAreTakenAndBeyondItRefused) {
    const struct {
        float lifetime, interval;
        int particles;  // in a batch
        bool taken;
    } cases[] = {
        {53.0f, 1.0f, 4, true},      // the shipped shower: 53 batches of 4, 212
        {3.0f, 1.0f, 100, true},     // three batches of 100, 300
        {45.0f, 4.5f, 1638, true},   // ten batches, 16,380
        {2.0f, 0.5f, 4096, true},    // four full batches, 16,384
        {16.0f, 1.0f, 1024, true},   // sixteen batches, 16,384
        {5.0f, 1.0f, 3277, false},   // five batches, 16,385
        {17.0f, 1.0f, 1024, false},  // seventeen batches, 17,408
    };
    // The cap falls between 16,384 and 16,385: 4096 x 4 and 1024 x 16 pass, while 3277 x 5 is one
    // over and 1024 x 17 is well over. `why` is printed only to explain a failed case.
    for (const auto& c : cases) {
        ParticleScript script;
        script.lifetime = c.lifetime;
        script.interval = c.interval;
        script.baseCount = c.particles;
        std::string why;
        EXPECT_EQ(DeriveParticleCounts(script, why), c.taken)
            << c.particles << " a batch, lifetime " << c.lifetime << ": " << why;
    }
}

// The frames and the batches have caps of their own, each taken and refused one beyond.
TEST(ParticleCountCap, BitmapsAndBatchesUpToTheirCapsAreTakenAndOneMoreRefused) {
    const struct {
        int bitmaps;
        float lifetime;
        bool taken;
    } cases[] = {
        {kMaxBitmaps, 0.0f, true},
        {kMaxBitmaps + 1, 0.0f, false},
        // An empty batch, so that only the number of batches counts.
        {1, static_cast<float>(kMaxBatches), true},
        {1, static_cast<float>(kMaxBatches + 1), false},
    };
    // The batch size is 0 so the particle cap can never refuse, and the interval is 1.0 so the
    // lifetime is exactly the number of batches.
    for (const auto& c : cases) {
        ParticleScript script;
        script.bitmapCount = c.bitmaps;
        script.lifetime = c.lifetime;
        script.interval = 1.0f;
        script.baseCount = 0;
        std::string why;
        EXPECT_EQ(DeriveParticleCounts(script, why), c.taken)
            << c.bitmaps << " bitmaps, lifetime " << c.lifetime << ": " << why;
    }
}

struct RefusedCase {
    const char* name;
    const char* key;
    const char* value;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedScripts : public ParticleTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused script throws ParticleLoadError out of Load and leaves the system with no particles.
TEST_P(RefusedScripts, SizesOutOfRangeGiveTheLoadError) {
    const RefusedCase& c = GetParam();
    const std::string file = Write("bad.cfg", ScriptText().Set(c.key, c.value).Text());
    ParticleSystem system;
    EXPECT_THROW(system.Load(file.c_str()), ParticleLoadError);
    EXPECT_EQ(system.GetParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RefusedScripts,
                         ::testing::Values(RefusedCase{"NegativeCount", "num particles", "-5"},
                                           RefusedCase{"HugeCount", "num particles", "100000000"},
                                           RefusedCase{"TinyInterval", "interval", "0.0000001"},
                                           RefusedCase{"NegativeBitmaps", "num bitmaps", "-2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// what() carries the text the dialog shows, while Reason() carries the cause written after the
// file name on standard error.
TEST_F(ParticleTest, AScriptThatDoesNotOpenGivesTheLoadError) {
    ParticleSystem system;
    try {
        system.Load("./nowhere.cfg");
        FAIL() << "no error";
    } catch (const ParticleLoadError& error) {
        EXPECT_STREQ(error.what(), "Error loading particle script!");
        EXPECT_EQ(error.Reason(), "the file cannot be read");
    }
}

struct FrameCase {
    const char* path;
    int count;
    int frame;
    const char* file;
};

class FrameNames : public ::testing::TestWithParam<FrameCase> {};

// The frame index is zero based and the file number is one more: frame 11 of 12 is puff012.bmp,
// and a count of one uses the path as given.
TEST_P(FrameNames, NumberedFromOneWithThreeDigits) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(FrameFileName(c.path, c.count, c.frame), c.file);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FrameNames,
                         ::testing::Values(FrameCase{"spark.bmp", 1, 0, "spark.bmp"},
                                           FrameCase{"puff", 12, 0, "puff001.bmp"},
                                           FrameCase{"puff", 12, 11, "puff012.bmp"},
                                           FrameCase{"puff", 200, 98, "puff099.bmp"},
                                           FrameCase{"puff", 200, 99, "puff0100.bmp"}));

// One script uses the single default .tga frame, the other three numbered .bmp frames, so four
// textures load in order: index 0 is the .tga, unkeyed, and indexes 1 to 3 are the bitmaps, keyed.
TEST_F(ParticleTest, TgaFramesLoadWithoutAndBitmapsWithTheColourKey) {
    Write("blocks.txt", BlockText(2));
    const std::string tga = Write("tga.cfg", ScriptText().Text());
    const std::string bmp =
        Write("bmp.cfg",
              ScriptText().Set("texture path", "./frames/spark").Set("num bitmaps", "3").Text());
    ParticleSystem one, three;
    one.Load(tga.c_str());
    three.Load(bmp.c_str());
    ASSERT_EQ(canvas.loaded.size(), 4u);
    EXPECT_EQ(canvas.loaded[0], "./frames/puff.tga");
    EXPECT_FALSE(canvas.keyed[0]);
    EXPECT_EQ(canvas.loaded[1], "./frames/spark001.bmp");
    EXPECT_EQ(canvas.loaded[3], "./frames/spark003.bmp");
    EXPECT_TRUE(canvas.keyed[3]);
}

// Blocks -----------------------------------------------------------------------------------

TEST_F(ParticleTest, LaterBatchesCopyTheBaseValuesOfTheFirst) {
    // Ten blocks, each at x = its index and with a direction of index / 10, so that a particle's
    // values name the block they came from.
    std::ostringstream blocks;
    for (int i = 0; i < 10; ++i) {
        const float pos[3] = {static_cast<float>(i), 0.5f, 0.0f};
        const float dir[3] = {0.0f, static_cast<float>(i) / 10.0f, 0.0f};
        const float none[3] = {0, 0, 0};
        std::string one = BlockText(1, pos, none, dir, none);
        // BlockText labels its single block [0], so each one is renumbered to give the file
        // indexes 0 to 9 in order.
        one.replace(one.find("[0]"), 3, "[" + std::to_string(i) + "]");
        blocks << one;
    }
    Write("blocks.txt", blocks.str());
    const std::string file = Write("s.cfg", ScriptText()
                                                .Set("num particles", "10")
                                                .Set("lifetime", "2.0")
                                                .Set("interval", "0.5")
                                                .Text());
    ParticleSystem system;
    system.Load(file.c_str());
    // Lifetime 2.0 over interval 0.5 is four batches of 10; particle s copies block s % 10, so
    // particles 10, 20 and 30 repeat block 0.
    ASSERT_EQ(system.GetParticleCount(), 40);
    ASSERT_TRUE(system.BlocksLoaded());
    for (int s = 0; s < 40; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(system.GetParticle(s).basePosition[0], static_cast<float>(s % 10));
        EXPECT_FLOAT_EQ(system.GetParticle(s).baseDirection[1], (s % 10) / 10.0f);
    }
}

// Every draw, the game's 0 to 32767 and a test's negative ones, gives the offset its
// remainder gives: (draw % 100 - 50) / 50 of the spread, to the last bit.
TEST_F(ParticleTest, EveryDrawGivesTheOffsetOfItsRemainder) {
    const float none[3] = {0, 0, 0};
    const float spread[3] = {0.3f, 0, 0};
    Write("blocks.txt", BlockText(1, none, spread, none, none));
    const std::string file = Write("s.cfg", ScriptText().Set("num particles", "1").Text());
    // Every remainder, negative and not, and the largest draws.
    std::vector<int> draws;
    // C++ % truncates toward zero, so negative draws give negative remainders: -37 gives (-37 -
    // 50) / 50 x 0.3 = -0.522, while 75 gives 25 / 50 x 0.3 = 0.15.
    for (int draw = -200; draw < 200; ++draw) draws.push_back(draw);
    for (int draw = 32668; draw <= 32767; ++draw) draws.push_back(draw);
    for (int draw : draws) {
        // The fixture's fixed generator returns this value at every draw, so every spread in the
        // load uses the same draw.
        random.value = draw;
        ParticleSystem system;
        system.Load(file.c_str());
        ASSERT_TRUE(system.BlocksLoaded());
        ASSERT_EQ(system.GetParticle(0).randomOffset[0],
                  static_cast<float>(draw % 100 - 50) / 50.0f * 0.3f)
            << draw;
    }
}

// A load applies the blocks twice (the second time in its reset), and draws for both: a
// block's non-zero spreads, and the positive ones again for each particle of a later batch.
struct LoadDrawsCase {
    const char* name;
    float posSpread[3];
    float dirSpread[3];
    // "" for one batch; otherwise the interval that gives four.
    const char* interval;
    // Block files of two blocks, or none.
    bool blocks;
    int draws;
};

class LoadDraws : public ParticleTest, public ::testing::WithParamInterface<LoadDrawsCase> {};

// CountingRandom returns 1, 2, 3 and so on and counts its calls; only the number of draws is
// checked, not their values.
TEST_P(LoadDraws, AsManyAsBothApplicationsDraw) {
    struct CountingRandom : ParticleRandom {
        int Next() override { return ++draws; }
        int draws = 0;
    } counting;
    SetParticleRandom(&counting);
    const LoadDrawsCase& c = GetParam();
    const float none[3] = {0, 0, 0};
    if (c.blocks) Write("blocks.txt", BlockText(2, none, c.posSpread, none, c.dirSpread));
    ScriptText script;
    script.Set("num particles", "2").Set("lifetime", "2.0");
    if (*c.interval) script.Set("interval", c.interval);
    const std::string file = Write("s.cfg", script.Text());
    ParticleSystem system;
    system.Load(file.c_str());
    EXPECT_EQ(counting.draws, c.draws);
    // The fixture's generator is put back before `counting` leaves scope; no ASSERT precedes this
    // line, so it is always reached.
    SetParticleRandom(&random);
}

// Worked cases: OneSpreadOneBatch is 2 blocks x 1 spread = 2, applied twice, 4. LaterBatches is 2
// x 3 non-zero spreads = 6, plus 6 later particles (4 batches of 2) x 2 positive spreads (0.3 and
// 0.1) = 12, applied twice, 36. Without a block file nothing is drawn.
INSTANTIATE_TEST_SUITE_P(
    Blocks, LoadDraws,
    ::testing::Values(
        LoadDrawsCase{"NoSpread", {0, 0, 0}, {0, 0, 0}, "", true, 0},
        LoadDrawsCase{"OneSpreadOneBatch", {0.3f, 0, 0}, {0, 0, 0}, "", true, 4},
        // 2 blocks x 3 non-zero, then 6 later particles x 2 positive; twice.
        LoadDrawsCase{
            "LaterBatches", {0.3f, -0.2f, 0}, {0, 0.1f, 0}, "0.5", true, 2 * (2 * 3 + 6 * 2)},
        LoadDrawsCase{"NoBlockFile", {0.3f, 0, 0}, {0, 0, 0}, "0.5", false, 0}),
    [](const ::testing::TestParamInfo<LoadDrawsCase>& info) { return info.param.name; });

// No blocks.txt is written, so every particle starts at the script's position, and its velocity is
// the script's direction.
TEST_F(ParticleTest, AMissingBlockFileStartsEveryParticleAtTheEmitter) {
    const std::string file = Write(
        "s.cfg",
        ScriptText().Set("position", "1.0, 2.0, 3.0").Set("direction", "0.0, 0.5, 0.0").Text());
    ParticleSystem system;
    system.Load(file.c_str());
    EXPECT_FALSE(system.BlocksLoaded());
    for (int i = 0; i < 2; ++i) {
        const ParticleState& p = system.GetParticle(i);
        EXPECT_EQ(p.position[0], 1.0f);
        EXPECT_EQ(p.position[2], 3.0f);
        EXPECT_EQ(p.velocity[1], 0.5f);
    }
}

struct BadBlocksCase {
    const char* name;
    std::string text;
};

void PrintTo(const BadBlocksCase& c, std::ostream* out) {
    *out << c.name;
}

class BadBlockFiles : public ParticleTest, public ::testing::WithParamInterface<BadBlocksCase> {};

// Nothing of a refused file is used: the particles keep the zeroed records and start at the
// emitter, and no slot outside the pool is ever written.
TEST_P(BadBlockFiles, AreRefusedAsAWhole) {
    // The file is written with no script path set, so the script finds it under the name
    // ScriptText uses by default.
    Write("blocks.txt", GetParam().text);
    const std::string file = Write("s.cfg", ScriptText().Set("position", "4.0, 0.0, 0.0").Text());
    ParticleSystem system;
    system.Load(file.c_str());
    EXPECT_FALSE(system.BlocksLoaded());
    EXPECT_FALSE(system.GetBlockError().empty());
    // The base position stays at the zeroed record's 0, while the live position takes the
    // emitter's x of 4.
    EXPECT_EQ(system.GetParticle(0).basePosition[0], 0.0f);
    EXPECT_EQ(system.GetParticle(0).position[0], 4.0f);
}

// Replaces only the first occurrence of `from`, so a single block label changes.
std::string Renumbered(std::string text, const char* from, const char* to) {
    text.replace(text.find(from), std::string(from).size(), to);
    return text;
}

const float kOne[3] = {1, 1, 1};
// Cases: index 5000 lies outside a pool of two; relabelling [0] as [1] gives two [1] blocks, so
// the first is out of order; [-1] is negative; and one block is too few for the script.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BadBlockFiles,
    ::testing::Values(
        BadBlocksCase{"IndexBeyondThePool",
                      Renumbered(BlockText(2, kOne, kOne, kOne, kOne), "[1]", "[5000]")},
        BadBlocksCase{"IndexOutOfOrder",
                      Renumbered(BlockText(2, kOne, kOne, kOne, kOne), "[0]", "[1]")},
        BadBlocksCase{"NegativeIndex",
                      Renumbered(BlockText(2, kOne, kOne, kOne, kOne), "[0]", "[-1]")},
        BadBlocksCase{"TooFewBlocks", BlockText(1, kOne, kOne, kOne, kOne)}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks after a brace are not seen in an editor, so they do not make the brace line differ.
TEST(BlockBraces, TrailingBlanksAfterABraceStillMatch) {
    std::string text = BlockText(1);
    // Two blanks after the opening brace and one after the closing brace, each before its newline.
    text.replace(text.find("{\n"), 2, "{  \n");
    text.replace(text.find("}\n"), 2, "} \n");
    std::istringstream in(text);
    std::vector<ParticleBlock> blocks;
    std::vector<std::string> unmatched;
    std::string why;
    EXPECT_TRUE(ReadParticleBlocks(in, 1, blocks, unmatched, why)) << why;
    // The message after << is built only when the check fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(unmatched.empty()) << unmatched.front();
}

// The fixed random draw 75 gives (75 - 50) / 50 = half the spread.
TEST_F(ParticleTest, SpreadsGiveOffsetsAndOnlyPositiveOnesReachLaterBatches) {
    const float pos[3] = {0, 0, 0};
    const float posSpread[3] = {0.0f, 2.0f, -2.0f};
    const float dir[3] = {0, 0, 0};
    const float dirSpread[3] = {0, 0, 0};
    Write("blocks.txt", BlockText(2, pos, posSpread, dir, dirSpread));
    const std::string file =
        Write("s.cfg", ScriptText().Set("lifetime", "2.0").Set("interval", "1.0").Text());
    ParticleSystem system;
    system.Load(file.c_str());
    // Lifetime 2.0 over interval 1.0 is two batches of two blocks, so particle 2 is the first
    // particle of the second batch.
    ASSERT_EQ(system.GetParticleCount(), 4);
    const ParticleState& first = system.GetParticle(0);
    EXPECT_EQ(first.randomOffset[0], 0.0f);
    EXPECT_FLOAT_EQ(first.randomOffset[1], 1.0f);
    EXPECT_FLOAT_EQ(first.randomOffset[2], -1.0f);
    // The later batch keeps the offset of the positive spread of 2.0 (still 1.0), but gets 0 for
    // the negative spread of -2.0.
    const ParticleState& copy = system.GetParticle(2);
    EXPECT_FLOAT_EQ(copy.randomOffset[1], 1.0f);
    EXPECT_EQ(copy.randomOffset[2], 0.0f);
}

TEST_F(ParticleTest, TwoLoadsDrawDifferentOffsetsFromTheGeneratorsOwnSequence) {
    // A null generator makes the loads draw from the system's own sequence instead of the
    // fixture's fixed value.
    SetParticleRandom(nullptr);
    const float zero[3] = {0, 0, 0};
    const float spread[3] = {1, 1, 1};
    Write("blocks.txt", BlockText(2, zero, spread, zero, spread));
    const std::string file = Write("s.cfg", ScriptText().Text());
    ParticleSystem a, b;
    a.Load(file.c_str());
    b.Load(file.c_str());
    bool differ = false;
    // All six offset entries are compared; a single difference is enough to show that the second
    // load continued the sequence rather than restarting it.
    for (int k = 0; k < 6; ++k)
        differ = differ || a.GetParticle(0).randomOffset[k] != b.GetParticle(0).randomOffset[k];
    EXPECT_TRUE(differ) << "two effects loaded in the same millisecond drew the same offsets";
}

}  // namespace
