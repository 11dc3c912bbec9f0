// The content watch hears of every change that could make a watched path read another text,
// and refuses the paths whose changes it could miss.
#include "platform/ContentWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/app/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ChangeCase {
    const char* name;
    // Changes the file at `folder`/a/b/s.cfg, or what leads to it.
    std::function<void(const TempDir& folder)> change;
};

class ContentWatchChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ContentWatchChange, IsHeardOfAtTheNextAsk) {
    TempDir folder;
    const fs::path file = folder.Write("a/b/s.cfg", "one");
    platform::ContentWatch watch;
    ASSERT_TRUE(watch.Watch(file.string()));
    const std::uint64_t before = watch.Changes();
    EXPECT_EQ(watch.Changes(), before);
    GetParam().change(folder);
    EXPECT_GT(watch.Changes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ContentWatchChange,
    ::testing::Values(
        ChangeCase{"RewrittenInPlace", [](const TempDir& f) { f.Write("a/b/s.cfg", "two"); }},
        ChangeCase{"ChangeTimeSet",
                   [](const TempDir& f) {
                       fs::last_write_time(f.path / "a/b/s.cfg", fs::file_time_type::clock::now() -
                                                                     std::chrono::hours(3));
                   }},
        ChangeCase{"Removed", [](const TempDir& f) { fs::remove(f.path / "a/b/s.cfg"); }},
        ChangeCase{"ReplacedByAnother",
                   [](const TempDir& f) {
                       f.Write("a/b/new.cfg", "two");
                       fs::rename(f.path / "a/b/new.cfg", f.path / "a/b/s.cfg");
                   }},
        ChangeCase{"FolderOnTheWayReplaced",
                   [](const TempDir& f) {
                       fs::rename(f.path / "a", f.path / "old");
                       f.Write("a/b/s.cfg", "two");
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A relative path names another file once the working folder is another.
TEST(ContentWatch, HearsOfAnotherWorkingFolder) {
    TempDir first;
    TempDir second;
    first.Write("s.cfg", "one");
    second.Write("s.cfg", "two");
    platform::ContentWatch watch;
    std::uint64_t before = 0;
    {
        const WorkingDirectory inside(first.path);
        ASSERT_TRUE(watch.Watch("./s.cfg"));
        before = watch.Changes();
    }
    const WorkingDirectory inside(second.path);
    EXPECT_GT(watch.Changes(), before);
}

struct RefusedCase {
    const char* name;
    // Makes what the path names under `folder`, and returns the path.
    std::function<std::string(const TempDir& folder)> make;
};

class ContentWatchRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ContentWatchRefuses, APathWhoseChangesItCouldMiss) {
    TempDir folder;
    platform::ContentWatch watch;
    EXPECT_FALSE(watch.Watch(GetParam().make(folder)));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ContentWatchRefuses,
    ::testing::Values(
        // A change made through the link's target is reported in the target's folder.
        RefusedCase{"LinkedFolderOnTheWay",
                    [](const TempDir& f) {
                        f.Write("real/s.cfg", "one");
                        fs::create_directory_symlink(f.path / "real", f.path / "link");
                        return (f.path / "link/s.cfg").string();
                    }},
        RefusedCase{"LinkedFile",
                    [](const TempDir& f) {
                        f.Write("real.cfg", "one");
                        fs::create_symlink(f.path / "real.cfg", f.path / "s.cfg");
                        return (f.path / "s.cfg").string();
                    }},
        RefusedCase{"FileWithAnotherName",
                    [](const TempDir& f) {
                        f.Write("other/s.cfg", "one");
                        fs::create_hard_link(f.path / "other/s.cfg", f.path / "s.cfg");
                        return (f.path / "s.cfg").string();
                    }},
        // Found only ignoring case: the folder it is in is not the one written.
        RefusedCase{"NameInAnotherCase",
                    [](const TempDir& f) {
                        f.Write("Folder/s.cfg", "one");
                        return (f.path / "folder/s.cfg").string();
                    }},
        RefusedCase{"WayBack",
                    [](const TempDir& f) {
                        f.Write("a/s.cfg", "one");
                        return (f.path / "a/../a/s.cfg").string();
                    }},
        RefusedCase{"Missing", [](const TempDir& f) { return (f.path / "s.cfg").string(); }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
