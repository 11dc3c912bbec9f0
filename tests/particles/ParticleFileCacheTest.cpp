// A particle script and its block file are read once while they stay as they are, and anew
// whenever the file on disk is another, has changed or has gone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "particles/ParticleFileCache.h"
#include "particles/ParticleSystem.h"
#include "tests/particles/ParticleFixtures.h"

namespace {

using particletest::BlockText;
using particletest::ParticleTest;
using particletest::ScriptText;
namespace fs = std::filesystem;

class ParticleFileCache : public ParticleTest {
protected:
    // Writes the script with `particles` particles (one batch), changed `hoursAgo`, so that
    // it has settled and may be kept.
    std::string WriteSettled(const std::string& particles, int hoursAgo) {
        const std::string file =
            Write("s.cfg", ScriptText().Set("num particles", particles).Text());
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
        return file;
    }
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
};

TEST_F(ParticleFileCache, ASettledScriptIsReadAnewOnceItChanges) {
    Write("blocks.txt", BlockText(3));
    const std::string file = WriteSettled("2", 5);
    EXPECT_EQ(CountOf(file), 2);
    EXPECT_EQ(CountOf(file), 2);

    // The same size, rewritten in place, its change time set back to another settled time.
    WriteSettled("3", 4);
    EXPECT_EQ(CountOf(file), 3);

    // Just written: not settled, so read every time, even when a second change within the
    // same tick of the clock leaves the stamp as it was.
    const auto justNow = fs::file_time_type::clock::now();
    Write("s.cfg", ScriptText().Set("num particles", "1").Text());
    fs::last_write_time(file, justNow);
    EXPECT_EQ(CountOf(file), 1);
    Write("s.cfg", ScriptText().Set("num particles", "4").Text());
    fs::last_write_time(file, justNow);
    EXPECT_EQ(CountOf(file), 4);

    // Gone: refused, not answered from what was read before.
    WriteSettled("2", 3);
    EXPECT_EQ(CountOf(file), 2);
    fs::remove(file);
    EXPECT_EQ(CountOf(file), -1);
}

TEST_F(ParticleFileCache, ASettledBlockFileIsReadAnewOnceItChanges) {
    const std::string file = WriteSettled("2", 5);
    const float zero[3] = {0, 0, 0};
    const auto writeBlocks = [&](float x, int hoursAgo) {
        const float at[3] = {x, 0, 0};
        const std::string blocks = Write("blocks.txt", BlockText(2, at, zero, zero, zero));
        fs::last_write_time(blocks,
                            fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    const auto firstX = [&] {
        ParticleSystem system;
        system.Load(file.c_str());
        return system.GetParticle(0).basePosition[0];
    };
    writeBlocks(0.5f, 5);
    const float before = firstX();
    EXPECT_EQ(firstX(), before);
    // The same length, another place.
    writeBlocks(0.7f, 4);
    EXPECT_NE(firstX(), before);
}

TEST_F(ParticleFileCache, ASettledFileThatKeepsItsStampIsAnsweredFromWhatWasKept) {
    Write("blocks.txt", BlockText(3));
    const std::string file = WriteSettled("2", 5);
    const auto changed = fs::last_write_time(file);
    EXPECT_EQ(CountOf(file), 2);
    // Rewritten in place at the same size and given back its change time: nothing tells it
    // from the file that was read, so what was kept is used.
    Write("s.cfg", ScriptText().Set("num particles", "3").Text());
    fs::last_write_time(file, changed);
    EXPECT_EQ(CountOf(file), 2);
}

// Emitters share a reading of their script; a reading taken after the file changed is
// another, and the emitters of the old one keep theirs.
TEST_F(ParticleFileCache, AnEmitterKeepsTheReadingItWasLoadedFrom) {
    Write("blocks.txt", BlockText(3));
    const std::string file = WriteSettled("2", 5);
    ParticleSystem before;
    before.Load(file.c_str());
    ParticleSystem same;
    same.Load(file.c_str());
    EXPECT_EQ(&same.GetScript(), &before.GetScript());

    WriteSettled("3", 4);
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
    const auto settle = [](const std::string& path) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(5));
    };
    settle(Write("blocks.txt", blocks));
    const std::string two = Write("two.cfg", ScriptText().Set("num particles", "2").Text());
    const std::string three = Write("three.cfg", ScriptText().Set("num particles", "3").Text());
    settle(two);
    settle(three);
    ParticleSystem first;
    first.Load(two.c_str());
    EXPECT_TRUE(first.BlocksLoaded());
    ParticleSystem second;
    second.Load(three.c_str());
    ASSERT_TRUE(second.BlocksLoaded());
    ASSERT_EQ(second.GetParticleCount(), 3);
    EXPECT_EQ(second.GetParticle(2).basePosition[0], 3.0f);
}

// A frame's hold answers a settled file from what was kept without stamping it again, so a
// change shows from the next frame on, never later; outside a hold every load looks.
TEST_F(ParticleFileCache, AChangeWithinAHeldFrameShowsFromTheNextFrame) {
    Write("blocks.txt", BlockText(3));
    const std::string file = WriteSettled("2", 5);
    {
        const particlefiles::StampsHeldForFrame frame;
        EXPECT_EQ(CountOf(file), 2);
        WriteSettled("3", 4);
        EXPECT_EQ(CountOf(file), 2);
        {
            const particlefiles::StampsHeldForFrame nested;
            EXPECT_EQ(CountOf(file), 2);
        }
        EXPECT_EQ(CountOf(file), 2);
    }
    {
        const particlefiles::StampsHeldForFrame next;
        EXPECT_EQ(CountOf(file), 3);
        fs::remove(file);
        EXPECT_EQ(CountOf(file), 3);
    }
    EXPECT_EQ(CountOf(file), -1);
    WriteSettled("4", 3);
    EXPECT_EQ(CountOf(file), 4);
}

// Across frames a script is answered without a stamp while the system reports its changes;
// reached through a link, whose target's changes it may not report, it is stamped each
// frame. Either way a change shows from the next frame.
class HeldFrames : public ParticleFileCache, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldFrames, AChangeBetweenThemShowsInTheNext) {
    const bool linked = GetParam();
    Write("blocks.txt", BlockText(3));
    const auto writeScript = [&](const std::string& particles, int hoursAgo) {
        const std::string real =
            Write("real/s.cfg", ScriptText().Set("num particles", particles).Text());
        fs::last_write_time(real, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    writeScript("2", 5);
    if (linked) fs::create_directory_symlink(folder.path / "real", folder.path / "link");
    const std::string file = linked ? "./link/s.cfg" : "./real/s.cfg";
    for (int frame = 0; frame < 3; ++frame) {
        const particlefiles::StampsHeldForFrame hold;
        EXPECT_EQ(CountOf(file), 2);
    }
    writeScript("3", 4);
    {
        const particlefiles::StampsHeldForFrame hold;
        EXPECT_EQ(CountOf(file), 3);
    }
    fs::remove(folder.path / "real/s.cfg");
    const particlefiles::StampsHeldForFrame hold;
    EXPECT_EQ(CountOf(file), -1);
}

INSTANTIATE_TEST_SUITE_P(Paths, HeldFrames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughALink" : "Direct";
                         });

// The options file's smoke switch follows the file as the scripts do: every change, settled
// or not, is read, and a file that has gone switches smoke off.
TEST_F(ParticleFileCache, TheSmokeSwitchFollowsTheOptionsFile) {
    const auto writeOptions = [&](const std::string& smoke, int hoursAgo) {
        const std::string file = Write("options.txt", "smoke effects = " + smoke + "\n");
        if (hoursAgo > 0)
            fs::last_write_time(file,
                                fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
        return file;
    };
    const std::string file = writeOptions("true", 5);
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    writeOptions("false", 4);
    EXPECT_FALSE(particlefiles::ReadSmokeSwitch(file));
    // Just written, twice within the same stamp.
    const auto justNow = fs::file_time_type::clock::now();
    writeOptions("true", 0);
    fs::last_write_time(file, justNow);
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    writeOptions("nope", 0);
    fs::last_write_time(file, justNow);
    EXPECT_FALSE(particlefiles::ReadSmokeSwitch(file));
    writeOptions("true", 3);
    EXPECT_TRUE(particlefiles::ReadSmokeSwitch(file));
    fs::remove(file);
    EXPECT_FALSE(particlefiles::ReadSmokeSwitch(file));
}

}  // namespace
