/*
 * Tests the content-file layer. Paths are tested for how they resolve whatever their separators
 * and letter case. Reads are tested to refuse anything but a regular file, and anything over a
 * size or line cap. Stamps are tested to tell one file from another, and FileLoader's readers to
 * keep each file kind's own cap. Each test builds its files in a TempDir, and some run inside a
 * WorkingDirectory so that relative paths resolve under that folder. The reading tests check both
 * the ContentRead result and that a refused read hands back no text.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "app/FileLoader.h"
#include "app/LineReader.h"
#include "platform/ContentLimits.h"
#include "tests/app/HostileFiles.h"
#include "tests/app/TempDir.h"

namespace {

// One file is made at onDisk and then opened through written; opens says whether that read must
// succeed.
struct PathCase {
    const char* name;
    const char* onDisk;   // relative to the folder
    const char* written;  // as the game writes it, relative to the folder
    bool opens;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ContentPathTest, OpensWithEitherSeparatorAndAnyCase) {
    const PathCase& c = GetParam();
    TempDir dir;
    dir.Write(c.onDisk, "content");
    const std::string root = dir.path.string();
    // The same written path is tried after both a slash and a backslash joined to the root, and
    // the two must agree with opens.
    for (const std::string& path : {root + "/" + c.written, root + "\\" + c.written}) {
        std::string text;
        // The cap of 100 is well above the 7 bytes of "content", so only the path decides the
        // outcome.
        ASSERT_EQ(platform::ReadContentFile(path, 100, text) == platform::ContentRead::Read,
                  c.opens)
            << path;
        // A failed read must leave the text empty rather than holding partial bytes.
        EXPECT_EQ(text, c.opens ? "content" : "");
    }
}

// In DotDot, the "..", taken after Art, leads back to RESOURCES, and art/textures/X.bmp then
// matches Art/Textures/x.bmp with case ignored.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContentPathTest,
    ::testing::Values(
        PathCase{"Exact", "RESOURCES/Files/Vehicles/Tank.txt", "RESOURCES/Files/Vehicles/Tank.txt",
                 true},
        PathCase{"Backslashes", "RESOURCES/Files/Tank.txt", "RESOURCES\\Files\\Tank.txt", true},
        PathCase{"MixedSeparators", "RESOURCES/Art/Textures/x.bmp",
                 ".\\RESOURCES\\Art/Textures/x.bmp", true},
        PathCase{"FileNameCase", "RESOURCES/Files/Vehicles/tank.txt",
                 "RESOURCES\\Files\\Vehicles\\Tank.txt", true},
        PathCase{"FolderCase", "Resources/files/vehicles/Tank.txt",
                 "RESOURCES/Files/Vehicles/TANK.TXT", true},
        PathCase{"DotDot", "RESOURCES/Art/Textures/x.bmp", "RESOURCES/Art/../art/textures/X.bmp",
                 true},
        PathCase{"Missing", "RESOURCES/Files/Tank.txt", "RESOURCES/Files/Buggy.txt", false},
        PathCase{"MissingFolder", "RESOURCES/Files/Tank.txt", "RESOURCES/Other/Tank.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two names that differ only in case stand side by side. "TANK.txt" matches neither exactly, so
// the first in byte order is picked: 'T' sorts before 't', giving Tank.txt.
TEST(ContentPathCaseTest, AnExactMatchWinsAndOtherwiseTheFirstInByteOrder) {
    TempDir dir;
    dir.Write("Tank.txt", "upper");
    dir.Write("tank.txt", "lower");
    const std::string root = dir.path.string() + "/";
    EXPECT_EQ(platform::ResolveContentPath(root + "tank.txt").filename(), "tank.txt");
    EXPECT_EQ(platform::ResolveContentPath(root + "Tank.txt").filename(), "Tank.txt");
    EXPECT_EQ(platform::ResolveContentPath(root + "TANK.txt").filename(), "Tank.txt");
}

TEST(ContentPathCaseTest, RelativePathsStartAtTheWorkingDirectory) {
    TempDir dir;
    dir.Write("RESOURCES/Sound/Boom.mp3", "x");
    // Relative paths below resolve from this folder for as long as this object lives, including
    // the ".\\" form.
    WorkingDirectory inside(dir.path);
    std::string bytes;
    EXPECT_EQ(platform::ReadContentFile("resources/sound/boom.mp3", 100, bytes),
              platform::ContentRead::Read);
    EXPECT_EQ(platform::ReadContentFile(".\\RESOURCES\\Sound\\BOOM.mp3", 100, bytes),
              platform::ContentRead::Read);
}

// What may stand where a content file should, and what reading it comes to.
struct HostileCase {
    const char* name;
    // Builds whatever stands at the path under the folder and returns that path; read is the
    // result expected from reading it.
    std::function<std::filesystem::path(const TempDir&)> make;
    platform::ContentRead read;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Four line caps, so a file made only of line breaks can reach this size with no line over its
// cap.
constexpr std::size_t kCap = 4 * contentlimits::kMaxLineBytes;

class ContentReadTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ContentReadTest, ReadsOnlyARegularFileWithinItsCapAndNeverWaits) {
    TempDir dir;
    const std::filesystem::path path = GetParam().make(dir);
    // The read runs inside hostile::WithinSeconds, and its result and text come back together as
    // one pair.
    const auto [read, bytes] = hostile::WithinSeconds(path, [&] {
        std::string text;
        const platform::ContentRead result = platform::ReadContentText(path.string(), kCap, text);
        return std::pair{result, text};
    });
    EXPECT_EQ(read, GetParam().read);
    // Any refusal must hand back no bytes at all.
    if (read != platform::ContentRead::Read) {
        EXPECT_EQ(bytes, "");
    }
}

// One byte over the line cap.
const std::string kLongLine(contentlimits::kMaxLineBytes + 1, 'x');

// AtTheCap reads exactly kCap bytes and OverTheCap one more, isolating the size cap. Fifo and
// Endless must come back as NotAFile. LineOverItsCap places its long line between two short ones.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ContentReadTest,
    ::testing::Values(
        HostileCase{"AtTheCap",
                    [](const TempDir& d) { return d.Write("a.txt", std::string(kCap, '\n')); },
                    platform::ContentRead::Read},
        HostileCase{"Missing", [](const TempDir& d) { return d.path / "none.txt"; },
                    platform::ContentRead::Missing},
        HostileCase{"Directory",
                    [](const TempDir& d) {
                        std::filesystem::create_directories(d.path / "dir.txt");
                        return d.path / "dir.txt";
                    },
                    platform::ContentRead::NotAFile},
        HostileCase{"Fifo", [](const TempDir& d) { return hostile::MakeFifo(d.path / "fifo.txt"); },
                    platform::ContentRead::NotAFile},
        HostileCase{"Endless",
                    [](const TempDir& d) { return hostile::MakeEndless(d.path / "zero.txt"); },
                    platform::ContentRead::NotAFile},
        HostileCase{
            "OverTheCap",
            [](const TempDir& d) { return d.Write("big.txt", std::string(kCap + 1, '\n')); },
            platform::ContentRead::TooLarge},
        HostileCase{"LineOverItsCap",
                    [](const TempDir& d) { return d.Write("line.txt", "a\n" + kLongLine + "\nb"); },
                    platform::ContentRead::LineTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentReadTest, ALineAtItsCapReadsAndABinaryFileKeepsItsLongRuns) {
    TempDir dir;
    const std::string longest(contentlimits::kMaxLineBytes, 'x');
    // Two lines each at the cap, with a CR LF between them. The cap passed to OpenContentText
    // below is three lines, which covers the file's 2 × cap + 2 bytes.
    const auto text = dir.Write("text.txt", longest + "\r\n" + longest);
    std::istringstream in;
    ASSERT_TRUE(platform::OpenContentText(text.string(), 3 * longest.size(), in));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, longest + "\r");  // the line reader drops the CR
    // A binary read has no line cap: a single run over the line cap reads whole when the byte cap
    // equals its size.
    const auto binary = dir.Write("model.bin", kLongLine);
    std::string bytes;
    EXPECT_EQ(platform::ReadContentFile(binary.string(), kLongLine.size(), bytes),
              platform::ContentRead::Read);
    EXPECT_EQ(bytes, kLongLine);
}

// The line cap at its edge, in figures: a line of 4,096 bytes is read and one of 4,097 is
// not, whether the whole file is taken in or a reader goes through it line by line, and its
// line break (LF or CR LF) does not count.
struct LineCapCase {
    const char* name;
    std::size_t lineBytes;
    const char* lineBreak;
    bool read;
};

void PrintTo(const LineCapCase& c, std::ostream* os) {
    *os << c.name;
}

class LineCapTest : public ::testing::TestWithParam<LineCapCase> {};

TEST_P(LineCapTest, ALineOf4096BytesIsReadAndOneOf4097IsNot) {
    const LineCapCase& c = GetParam();
    const std::string line(c.lineBytes, 'x');
    // The tested line sits between two short lines, so the cap is met in the middle of a file.
    const std::string text = "a = 1\n" + line + c.lineBreak + "b = 2\n";
    TempDir dir;
    std::string bytes;
    // A 64 KiB cap keeps the file size out of the question, so only the line length can refuse.
    EXPECT_EQ(platform::ReadContentText(dir.Write("lines.txt", text).string(), 64 * 1024, bytes),
              c.read ? platform::ContentRead::Read : platform::ContentRead::LineTooLong);

    std::istringstream in(text);
    std::string first;
    std::string second;
    // The first line, "a = 1", always reads; the second read's success must equal c.read.
    ASSERT_TRUE(ReadPhysicalLine(in, first));
    EXPECT_EQ(ReadPhysicalLine(in, second), c.read);
    if (c.read) {
        EXPECT_EQ(second, line);
    }
}

// The CR of CR LF is not counted, so 4,096 bytes followed by "\r\n" still read, while 4,097 fail
// with either break.
INSTANTIATE_TEST_SUITE_P(Edge, LineCapTest,
                         ::testing::Values(LineCapCase{"Of4096", 4096, "\n", true},
                                           LineCapCase{"Of4096WithCrLf", 4096, "\r\n", true},
                                           LineCapCase{"Of4097", 4097, "\n", false},
                                           LineCapCase{"Of4097WithCrLf", 4097, "\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stamp names the file itself: the same by any path the game writes for it, another once
// the file is replaced or rewritten, and none for what is not a regular file.
TEST(ContentStampTest, NamesTheFileByAnyPathAndChangesWhenItIsReplaced) {
    TempDir dir;
    const auto file = dir.Write("Folder/Script.cfg", "one");
    platform::ContentStamp exact;
    ASSERT_TRUE(platform::StampContentFile(file.string(), exact));
    platform::ContentStamp written;
    // The game's way of writing the path uses a backslash and other letter case, yet it must stamp
    // the same file.
    const std::string gameWay = dir.path.string() + "\\folder\\SCRIPT.cfg";
    ASSERT_TRUE(platform::StampContentFile(gameWay, written));
    EXPECT_EQ(written, exact);

    // Another file of the same size and change time moved into its place.
    const auto other = dir.Write("Folder/other.cfg", "two");
    // Both files are three bytes long and now carry the same write time, so only the file's
    // identity can tell the stamps apart.
    std::filesystem::last_write_time(other, std::filesystem::last_write_time(file));
    std::filesystem::rename(other, file);
    platform::ContentStamp replaced;
    ASSERT_TRUE(platform::StampContentFile(file.string(), replaced));
    EXPECT_NE(replaced, exact);
    EXPECT_EQ(replaced.size, exact.size);
    EXPECT_EQ(replaced.modified, std::filesystem::last_write_time(file));

    // Rewritten in place at the same size and given back its write time: only the change
    // time tells.
    WaitForTheNextTick(dir.path);
    // The write time is saved before the rewrite and set back after it, so modified stays equal
    // and only changed moves.
    const auto writeTime = std::filesystem::last_write_time(file);
    dir.Write("Folder/Script.cfg", "six");
    std::filesystem::last_write_time(file, writeTime);
    platform::ContentStamp rewritten;
    ASSERT_TRUE(platform::StampContentFile(file.string(), rewritten));
    EXPECT_NE(rewritten, replaced);
    // Rewriting in place keeps the same file identity.
    EXPECT_EQ(rewritten.file, replaced.file);
    EXPECT_EQ(rewritten.modified, replaced.modified);
    EXPECT_GT(rewritten.changed, replaced.changed);

    platform::ContentStamp none;
    // A folder and a missing path both give no stamp.
    EXPECT_FALSE(platform::StampContentFile((dir.path / "Folder").string(), none));
    EXPECT_FALSE(platform::StampContentFile((dir.path / "missing.cfg").string(), none));
}

// Each kind of content file the FileLoader reads is taken up to its own cap and refused one
// byte beyond it. The files are a valid start padded with line breaks to the size.
struct KindCap {
    const char* name;
    std::size_t cap;
    std::string start;
    // Reads the file at `relative` (under the working directory) and tells whether its
    // content came through.
    std::function<bool(FileLoader&, const std::string& relative)> read;
};

void PrintTo(const KindCap& c, std::ostream* os) {
    *os << c.name;
}

class FileLoaderCapTest : public ::testing::TestWithParam<KindCap> {};

TEST_P(FileLoaderCapTest, ReadsAFileAtItsCapAndRefusesOneByteMore) {
    const KindCap& c = GetParam();
    TempDir dir;
    WorkingDirectory inside(dir.path);
    FileLoader loader;
    loader.Init();
    // Each kind is read twice, at its cap and one byte over; only the first read may succeed.
    for (const std::size_t size : {c.cap, c.cap + 1}) {
        SCOPED_TRACE(size);
        std::string text = c.start;
        // The valid start is padded with '\n' up to the size, which requires the start to be
        // shorter than the cap.
        text.resize(size, '\n');
        // The file lies in the BoundingBoxes folder, which the bounding-box reader, given only
        // "file.txt", must find.
        const std::string relative = "RESOURCES/Files/BoundingBoxes/file.txt";
        dir.Write(relative, text);
        EXPECT_EQ(c.read(loader, relative), size == c.cap);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileLoaderCapTest,
    ::testing::Values(KindCap{"Level", contentlimits::kMaxLevelFileBytes,
                              "floor.bmp unused.bmp walls.bmp\n(25,20)\n",
                              [](FileLoader& loader, const std::string& relative) {
                                  // Both values start at 0, so success means the "(25,20)" header
                                  // was parsed from the file.
                                  int gridX = 0;
                                  int gridZ = 0;
                                  loader.ReadLevelFile(relative, nullptr, nullptr, nullptr, &gridX,
                                                       &gridZ);
                                  return gridX == 25 && gridZ == 20;
                              }},
                      KindCap{"BoundingBoxes", contentlimits::kMaxBoundingBoxFileBytes,
                              "1\n(-1,-2),(1,2)\n",
                              [](FileLoader& loader, const std::string&) {
                                  // The start declares one box, so one box means the file was
                                  // read.
                                  return loader.ReadBoundingBoxes("file.txt").size() == 1;
                              }},
                      KindCap{"Tag", contentlimits::kMaxTagFileBytes, "<NAME>Tank</NAME>\n",
                              [](FileLoader& loader, const std::string& relative) {
                                  // A single NAME tag counts as the file having come through.
                                  return loader.ReadTagFile(relative.c_str()).count("NAME") == 1;
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's size is fixed whatever the config file says.
TEST(FileLoaderScreenTest, TheWindowIsAlways1024By768) {
    FileLoader loader;
    int width = 0;
    int height = 0;
    // A config name is passed, yet the size must come out as 1024 by 768.
    loader.GetScreenSize("options.txt", &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // The call with all null arguments must return without failing the test.
    loader.GetScreenSize(nullptr, nullptr, nullptr);
}

}  // namespace
