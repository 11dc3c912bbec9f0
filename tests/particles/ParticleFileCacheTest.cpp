// A particle script and its block file are read once while they stay as they are, and anew
// at the first load after any change to them on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

#include "particles/ParticleFileCache.h"
#include "particles/ParticleSystem.h"
#include "platform/Files.h"
#include "tests/app/TempDir.h"
#include "tests/particles/ParticleFixtures.h"

namespace {

using particletest::BlockText;
using particletest::ParticleTest;
using particletest::ScriptText;
namespace fs = std::filesystem;

// What is read is kept as soon as it is read (the settling time is for clocks that tick in
// seconds); each case waits for the clock's next tick before it changes a file, so that its
// change shows in the file's times whatever the file system's clock. The settling time found
// is put back, whatever it was, so that the cases after these see the game's own.
class ParticleFileCache : public ParticleTest {
protected:
    ParticleFileCache()
        : foundSettleTime(particlefiles::SetSettleTime(std::chrono::nanoseconds(0))) {
        // Nothing kept from another case's files of the same name can match these.
        WaitForTheNextTick(folder.path);
    }
    ~ParticleFileCache() override { particlefiles::SetSettleTime(foundSettleTime); }

    std::string WriteScript(const std::string& particles, const std::string& at = "s.cfg") {
        return Write(at, ScriptText().Set("num particles", particles).Text());
    }
    // Blocks whose first particle starts at `x`; the same length for every x of one digit.
    std::string WriteBlocks(float x, const std::string& at = "blocks.txt") {
        const float zero[3] = {0, 0, 0};
        const float place[3] = {x, 0, 0};
        return Write(at, BlockText(3, place, zero, zero, zero));
    }
    void NextTick() { WaitForTheNextTick(folder.path); }

    // The particle count of a system loaded from `file`; -1 when the load is refused.
    static int CountOf(const std::string& file) {
        ParticleSystem system;
        try {
            system.Load(file.c_str());
        } catch (const ParticleLoadError&) {
            return -1;
        }
        return system.GetParticleCount();
    }
    static float FirstX(const std::string& file) {
        ParticleSystem system;
        system.Load(file.c_str());
        return system.GetParticle(0).basePosition[0];
    }

private:
    const std::chrono::nanoseconds foundSettleTime;
};

// Replaces the file at `path` (under `folder`) by `text`, of the same length as before.
using Edit =
    std::function<void(const fs::path& folder, const fs::path& path, const std::string& text)>;

struct EditCase {
    const char* name;
    Edit edit;
};
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

void WriteBytes(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const EditCase kEdits[] = {
    {"Saved", [](const fs::path&, const fs::path& path,
                 const std::string& text) { WriteBytes(path, text); }},
    // As editors and content tools save: the new text written beside it, renamed over it.
    {"RenamedOver",
     [](const fs::path&, const fs::path& path, const std::string& text) {
         const fs::path beside = path.string() + ".new";
         WriteBytes(beside, text);
         fs::rename(beside, path);
     }},
    // As cp -p or an archive unpacked over the old files: only the change time tells.
    {"RewrittenInPlaceWithItsOldTimes",
     [](const fs::path&, const fs::path& path, const std::string& text) {
         const fs::file_time_type written = fs::last_write_time(path);
         WriteBytes(path, text);
         fs::last_write_time(path, written);
     }},
    {"MovedInFromAnotherFolder",
     [](const fs::path& folder, const fs::path& path, const std::string& text) {
         const fs::path elsewhere = folder / "elsewhere" / path.filename();
         WriteBytes(elsewhere, text);
         fs::last_write_time(elsewhere, fs::last_write_time(path));
         fs::rename(elsewhere, path);
     }},
    // The file number of a removed file is often given to the next file made.
    {"RemovedAndMadeAgain",
     [](const fs::path&, const fs::path& path, const std::string& text) {
         const fs::file_time_type written = fs::last_write_time(path);
         fs::remove(path);
         WriteBytes(path, text);
         fs::last_write_time(path, written);
     }},
};

// Which file of an effect the edit changes, and by which path the effect is loaded.
enum class Target { Script, BlockFile, ScriptThroughALinkedFolder };
void PrintTo(Target target, std::ostream* os) {
    *os << static_cast<int>(target);
}

class EditTest : public ParticleFileCache,
                 public ::testing::WithParamInterface<std::tuple<EditCase, Target>> {};

TEST_P(EditTest, IsReadAtTheNextLoad) {
    const auto& [edit, target] = GetParam();
    WriteBlocks(0.5f);
    std::string script = WriteScript("2", "real/s.cfg");
    if (target == Target::ScriptThroughALinkedFolder) {
        fs::create_directory_symlink(folder.path / "real", folder.path / "link");
        script = "./link/s.cfg";
    }
    // Kept: a second load shares the first one's reading.
    ParticleSystem first;
    first.Load(script.c_str());
    ParticleSystem second;
    second.Load(script.c_str());
    ASSERT_EQ(&second.GetScript(), &first.GetScript());
    ASSERT_EQ(first.GetParticleCount(), 2);
    ASSERT_EQ(FirstX(script), 0.5f);

    NextTick();
    if (target == Target::BlockFile) {
        const float zero[3] = {0, 0, 0};
        const float place[3] = {0.7f, 0, 0};
        edit.edit(folder.path, folder.path / "blocks.txt", BlockText(3, place, zero, zero, zero));
        EXPECT_EQ(FirstX(script), 0.7f);
        EXPECT_EQ(FirstX(script), 0.7f);
    } else {
        edit.edit(folder.path, folder.path / "real/s.cfg",
                  ScriptText().Set("num particles", "3").Text());
        EXPECT_EQ(CountOf(script), 3);
        EXPECT_EQ(CountOf(script), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, EditTest,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::Values(Target::Script, Target::BlockFile,
                                                              Target::ScriptThroughALinkedFolder)),
                         [](const ::testing::TestParamInfo<std::tuple<EditCase, Target>>& info) {
                             const Target target = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (target == Target::Script      ? "Script"
                                     : target == Target::BlockFile ? "BlockFile"
                                                                   : "ScriptThroughALink");
                         });

TEST_F(ParticleFileCache, AScriptThatHasGoneIsRefusedAndReadOnceItIsBack) {
    WriteBlocks(0.5f);
    const std::string file = WriteScript("2");
    EXPECT_EQ(CountOf(file), 2);
    fs::remove(folder.path / "s.cfg");
    EXPECT_EQ(CountOf(file), -1);
    WriteScript("4");
    EXPECT_EQ(CountOf(file), 4);
}

// Until a file has stood unchanged for the settling time, a second change within the same
// tick could leave its stamp as it was: it is read anew at every load, even unchanged, and
// even when its write time has been set back (the change time counts).
TEST_F(ParticleFileCache, AFileThatHasNotSettledIsReadAtEveryLoad) {
    particlefiles::SetSettleTime(std::chrono::hours(1));
    WriteBlocks(0.5f);
    const std::string file = WriteScript("2");
    fs::last_write_time(folder.path / "s.cfg",
                        fs::file_time_type::clock::now() - std::chrono::hours(5));
    ParticleSystem first;
    first.Load(file.c_str());
    ParticleSystem second;
    second.Load(file.c_str());
    EXPECT_NE(&second.GetScript(), &first.GetScript());
    EXPECT_EQ(second.GetParticleCount(), 2);
}

// The settling time the game runs with, which this case leaves as it is (every case that sets
// its own puts back the one it found): a file is kept once it has stood unchanged for two
// seconds, the tick of the coarsest file-system clocks. 1.9 s after its change a script is
// still read anew at every load; two seconds after it, it is kept.
class DefaultSettling : public ParticleTest {
protected:
    // How long ago the file at `path` last changed, by the clock that the cache reads.
    static std::chrono::nanoseconds Age(const std::string& path) {
        platform::ContentStamp stamp;
        EXPECT_TRUE(platform::StampContentFile(path, stamp)) << path;
        return fs::file_time_type::clock::now() - stamp.changed;
    }
    static void WaitUntilAged(const std::string& path, std::chrono::nanoseconds age) {
        while (Age(path) < age) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Whether two loads of `file`, one after the other, share one reading.
    static bool TwoLoadsShareAReading(const std::string& file) {
        ParticleSystem first;
        first.Load(file.c_str());
        ParticleSystem second;
        second.Load(file.c_str());
        return &second.GetScript() == &first.GetScript();
    }
};

TEST_F(DefaultSettling, AFileIsKeptOnceItHasStoodTwoSeconds) {
    using namespace std::chrono_literals;
    Write("blocks.txt", BlockText(2));
    std::string file;
    bool shared = false;
    // Loads held up past the two seconds on a busy machine tell nothing: the script is
    // written again and loaded again.
    bool loadedYoung = false;
    for (int attempt = 0; attempt < 10 && !loadedYoung; ++attempt) {
        file = Write("settling.cfg", ScriptText().Text());
        WaitUntilAged(file, 1900ms);
        shared = TwoLoadsShareAReading(file);
        loadedYoung = Age(file) < 2s;
    }
    ASSERT_TRUE(loadedYoung) << "the loads never came within two seconds of the change";
    EXPECT_FALSE(shared) << "a file 1.9 s old was kept";
    WaitUntilAged(file, 2s);
    EXPECT_TRUE(TwoLoadsShareAReading(file)) << "a file 2 s old was not kept";
}

// Emitters share a reading of their script; a reading taken after the file changed is
// another, and the emitters of the old one keep theirs.
TEST_F(ParticleFileCache, AnEmitterKeepsTheReadingItWasLoadedFrom) {
    WriteBlocks(0.5f);
    const std::string file = WriteScript("2");
    ParticleSystem before;
    before.Load(file.c_str());
    ParticleSystem same;
    same.Load(file.c_str());
    EXPECT_EQ(&same.GetScript(), &before.GetScript());

    NextTick();
    WriteScript("3");
    ParticleSystem after;
    after.Load(file.c_str());
    EXPECT_EQ(after.GetScript().baseCount, 3);
    EXPECT_EQ(before.GetScript().baseCount, 2);
    EXPECT_EQ(before.GetParticleCount(), 2);
}

TEST_F(ParticleFileCache, OneBlockFileReadForTwoCountsGivesEachItsOwnBlocks) {
    std::string blocks;
    for (int i = 0; i < 3; ++i) {
        const float at[3] = {static_cast<float>(i + 1), 0, 0};
        const float zero[3] = {0, 0, 0};
        std::string block = BlockText(1, at, zero, zero, zero);
        block.replace(block.find("[0]"), 3, "[" + std::to_string(i) + "]");
        blocks += block;
    }
    Write("blocks.txt", blocks);
    const std::string two = WriteScript("2", "two.cfg");
    const std::string three = WriteScript("3", "three.cfg");
    ParticleSystem first;
    first.Load(two.c_str());
    EXPECT_TRUE(first.BlocksLoaded());
    ParticleSystem second;
    second.Load(three.c_str());
    ASSERT_TRUE(second.BlocksLoaded());
    ASSERT_EQ(second.GetParticleCount(), 3);
    EXPECT_EQ(second.GetParticle(2).basePosition[0], 3.0f);
}

// The options file's smoke switch follows the file as the scripts do: every change is read,
// and a file that has gone switches smoke off.
TEST_F(ParticleFileCache, TheSmokeSwitchFollowsTheOptionsFile) {
    const auto writeOptions = [&](const std::string& smoke) {
        NextTick();
        const fs::path file = folder.path / "options.txt";
        const bool existed = fs::exists(file);
        const fs::file_time_type written =
            existed ? fs::last_write_time(file) : fs::file_time_type{};
        const std::string path = Write("options.txt", "smoke effects = " + smoke + "\n");
        // Its old write time back, as cp -p would leave it.
        if (existed) fs::last_write_time(file, written);
        return path;
    };
    const std::string file = writeOptions("true ");
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    writeOptions("false");
    EXPECT_FALSE(particlefiles::ReadSmokeSwitch(file));
    writeOptions("true ");
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    fs::remove(folder.path / "options.txt");
    EXPECT_FALSE(particlefiles::ReadSmokeSwitch(file));
}

}  // namespace
