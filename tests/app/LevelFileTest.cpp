/*
 * Checks how FileLoader reads a level: a header of three texture words and a bracketed grid pair,
 * then records each made of a type word, a name, a bracketed coordinate pair, two numbers and a
 * bounds word. The parameterised cases write their text to a temporary file and call
 * ReadLevelFile, while the later tests hand an in-memory stream straight to ParseLevelFile. The
 * outputs change only when the whole header parses. Records come back up to the first incomplete
 * or unreadable one, which ends the list rather than being skipped.
 */
#include <gtest/gtest.h>

#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/FileLoader.h"
#include "app/LevelFile.h"
#include "platform/ContentLimits.h"
#include "tests/app/TempDir.h"

namespace {

// The fields a returned EntityDesc should hold, in the order their words appear in a record line;
// the case WidthComesBeforeHeight shows the first number after the pair landing in w and the
// second in h.
struct Record {
    std::string type, name;
    int x, z, w, h;
    std::string bounds;
};

struct LevelCase {
    const char* name;
    std::string text;
    bool headerRead;
    std::vector<Record> records;
};

// Lets gtest print a case by its name instead of dumping its whole text, which for the capped-word
// cases is very long.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kHeader = "floor.bmp unused.bmp walls.bmp\n(25,20)\n";
const Record kSoap{"GAME_ENTITY", "soap.ms3d", 3, 4, 2, 2, "SPHERE"};
const Record kTank{"VEHICLE", "Tank.txt", 10, -1, 1, 1, "NONE"};

class LevelFileTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelFileTest, ReadsTheCompleteRecordsAndStops) {
    const LevelCase& c = GetParam();
    TempDir dir;
    const auto file = dir.Write("level.txt", c.text);
    // Seeded with values no header holds, so the checks can tell whether the reader wrote the
    // outputs at all.
    std::string textures[3] = {"old1", "old2", "old3"};
    int gridX = -7, gridZ = -8;
    FileLoader loader;
    const std::vector<EntityDesc> records = loader.ReadLevelFile(
        file.string(), &textures[0], &textures[1], &textures[2], &gridX, &gridZ);
    if (c.headerRead) {
        EXPECT_EQ(textures[0], "floor.bmp");
        EXPECT_EQ(textures[1], "unused.bmp");
        EXPECT_EQ(textures[2], "walls.bmp");
        EXPECT_EQ(gridX, 25);
        EXPECT_EQ(gridZ, 20);
    } else {
        // With BrokenHeaderReadsNothing the three texture words are readable, yet they are
        // expected to stay unwritten because the grid pair after them fails.
        EXPECT_EQ(textures[0], "old1");
        EXPECT_EQ(gridX, -7);
        EXPECT_EQ(gridZ, -8);
    }
    // ASSERT rather than EXPECT, so a wrong count stops the test before the loop indexes past the
    // shorter vector.
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].type, c.records[i].type);
        EXPECT_EQ(records[i].name, c.records[i].name);
        EXPECT_EQ(records[i].x, c.records[i].x);
        EXPECT_EQ(records[i].z, c.records[i].z);
        EXPECT_EQ(records[i].w, c.records[i].w);
        EXPECT_EQ(records[i].h, c.records[i].h);
        EXPECT_EQ(records[i].bounds, c.records[i].bounds);
    }
}

// In FreeSpacingAndOtherSeparators the header and its pair share one line, a tab and a line break
// split a record, and "[3;4]" still reads as 3 and 4: any blank separates words, and the pair's
// brackets and comma are not matched literally. After "(x,4)", the good VEHICLE line is not
// returned. 99999999999 does not fit an int. A word of exactly kMaxTokenBytes bytes reads; one
// byte more ends the list, or reads nothing when it is in the header.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelFileTest,
    ::testing::Values(
        LevelCase{
            "FinalNewline",
            kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\nVEHICLE Tank.txt (10,-1) 1 1 NONE\n",
            true,
            {kSoap, kTank}},
        LevelCase{
            "NoFinalNewline",
            kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\nVEHICLE Tank.txt (10,-1) 1 1 NONE",
            true,
            {kSoap, kTank}},
        LevelCase{"CrLf",
                  "floor.bmp unused.bmp walls.bmp\r\n(25,20)\r\n"
                  "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\r\nVEHICLE Tank.txt (10,-1) 1 1 NONE\r\n",
                  true,
                  {kSoap, kTank}},
        LevelCase{"HeaderOnly", kHeader, true, {}},
        LevelCase{"WidthComesBeforeHeight",
                  kHeader + "GAME_ENTITY table.ms3d (5,6) 3 1 NONE\n",
                  true,
                  {{"GAME_ENTITY", "table.ms3d", 5, 6, 3, 1, "NONE"}}},
        LevelCase{"FreeSpacingAndOtherSeparators",
                  "floor.bmp unused.bmp walls.bmp ( 25 , 20 )\n"
                  "  GAME_ENTITY\tsoap.ms3d [3;4] 2\n2 SPHERE",
                  true,
                  {kSoap}},
        LevelCase{"TruncatedRecordIsDropped",
                  kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\nVEHICLE Tank.txt (10,-1) 1",
                  true,
                  {kSoap}},
        LevelCase{
            "RecordWithoutBoundsAtTheEndIsDropped",
            kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\nVEHICLE Tank.txt (10,-1) 1 1\n",
            true,
            {kSoap}},
        LevelCase{"GarbageWhereANumberBelongsEndsTheList",
                  kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\n"
                            "GAME_ENTITY bad.ms3d (x,4) 2 2 NONE\n"
                            "VEHICLE Tank.txt (10,-1) 1 1 NONE\n",
                  true,
                  {kSoap}},
        LevelCase{"NumberTooLargeEndsTheList",
                  kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\n"
                            "GAME_ENTITY big.ms3d (99999999999,4) 2 2 NONE\n",
                  true,
                  {kSoap}},
        LevelCase{"BrokenHeaderReadsNothing",
                  "floor.bmp unused.bmp walls.bmp\n(25,x)\n"
                  "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\n",
                  false,
                  {}},
        LevelCase{
            "WordOverItsCapInTheHeaderReadsNothing",
            std::string(contentlimits::kMaxTokenBytes + 1, 'f') + " unused.bmp walls.bmp (25,20)\n",
            false,
            {}},
        LevelCase{"WordOverItsCapEndsTheList",
                  kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\nGAME_ENTITY " +
                      std::string(contentlimits::kMaxTokenBytes + 1, 'm') + " (1,1) 1 1 NONE\n",
                  true,
                  {kSoap}},
        LevelCase{"WordAtItsCapReads",
                  kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 " +
                      std::string(contentlimits::kMaxTokenBytes, 'b') + "\n",
                  true,
                  {{"GAME_ENTITY", "soap.ms3d", 3, 4, 2, 2,
                    std::string(contentlimits::kMaxTokenBytes, 'b')}}},
        LevelCase{"EmptyFile", "", false, {}},
        LevelCase{"BinaryGarbage", std::string("\x01\xff(\0\0)\x7f", 8), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A path that does not open gives an empty list and leaves every output as it was; one string
// serves all three textures, since none of them should change.
TEST(LevelFileMissingTest, AFileThatDoesNotOpenLeavesTheOutputs) {
    TempDir dir;
    std::string texture = "kept";
    int gridX = 3, gridZ = 4;
    FileLoader loader;
    EXPECT_TRUE(loader
                    .ReadLevelFile((dir.path / "absent.txt").string(), &texture, &texture, &texture,
                                   &gridX, &gridZ)
                    .empty());
    EXPECT_EQ(texture, "kept");
    EXPECT_EQ(gridX, 3);
    EXPECT_EQ(gridZ, 4);
}

TEST(LevelFileMissingTest, AnOverLongWordEndsWithoutAHang) {
    // A word of 1 << 20 = 1048576 bytes; the parser must stop and return an empty list rather than
    // keep reading it.
    std::istringstream in(kHeader + "GAME_ENTITY " + std::string(1 << 20, 'a') + " (1,1) 1 1");
    int gridX = 0, gridZ = 0;
    std::string t;
    EXPECT_TRUE(ParseLevelFile(in, &t, &t, &t, &gridX, &gridZ).empty());
}

// A file longer than the game plays is known as such without being read to its end.
TEST(LevelFileCapTest, ReadingStopsOneRecordBeyondTheCap) {
    std::string text = kHeader;
    // 10050 lines is more than the 10000-record cap, so the stop comes from the cap and not from
    // the end of the text; 10000 + 1 gives the expected 10001.
    for (int i = 0; i < 10050; ++i) text += "VEHICLE Tank.txt (1,1) 1 1 NONE\n";
    std::istringstream in(text);
    int gridX = 0, gridZ = 0;
    std::string t;
    // The cap is a record for every cell of the largest room, 100 x 100.
    EXPECT_EQ(ParseLevelFile(in, &t, &t, &t, &gridX, &gridZ).size(), 10001u);
}

// A stream that comes with a locale grouping digits by commas, as English ones may: the
// header's "(25,20)" must still read as two numbers.
TEST(LevelFileLocaleTest, ReadsTheSameUnderACommaGroupingLocale) {
    struct CommaGrouping : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::istringstream in(kHeader + "GAME_ENTITY soap.ms3d (3,4) 2 2 SPHERE\n");
    // The locale takes ownership of the facet. Under this grouping a locale-aware number read
    // would treat the comma as part of the number, which the checks on 25 and 20 rule out.
    in.imbue(std::locale(std::locale::classic(), new CommaGrouping));
    int gridX = 0, gridZ = 0;
    std::string t;
    const std::vector<EntityDesc> records = ParseLevelFile(in, &t, &t, &t, &gridX, &gridZ);
    EXPECT_EQ(gridX, 25);
    EXPECT_EQ(gridZ, 20);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].x, 3);
    EXPECT_EQ(records[0].z, 4);
}

// A hook set over another is called in its place while it lives, and the one it found is
// called again once it ends: a test's hook never reaches the reads of the tests after it.
TEST(LevelFileHookTest, AHookEndsWithItsScopeAndGivesBackTheOneItFound) {
    TempDir dir;
    const std::string file = dir.Write("level.txt", kHeader).string();
    FileLoader loader;
    std::string calls;
    {
        // AfterLevelRead sets its hook on construction and, when destroyed, puts back whatever
        // hook it replaced.
        const FileLoader::AfterLevelRead outer(loader, [&](const std::string&) { calls += "o"; });
        loader.ReadLevel(file);
        {
            const FileLoader::AfterLevelRead inner(loader,
                                                   [&](const std::string&) { calls += "i"; });
            loader.ReadLevel(file);
        }
        loader.ReadLevel(file);
    }
    // The first read calls outer ("o"), the read in the inner scope calls only inner ("i"), and
    // the next read calls outer again ("o"). This last read, after outer has ended, adds nothing,
    // which gives "oio".
    loader.ReadLevel(file);
    EXPECT_EQ(calls, "oio");
}

}  // namespace
