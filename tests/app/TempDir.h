#pragma once
// A fresh folder for one test's files, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>

class TempDir {
public:
    TempDir() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() /
               ("brask-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes `bytes` exactly (no line-end translation) to `relative`, making its folders.
    std::filesystem::path Write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << file;
        return file;
    }

    std::filesystem::path path;
};

// The change time of `file` in nanoseconds; -1 when it cannot be stamped.
inline long long ChangeTime(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return -1;
    return static_cast<long long>(status.st_ctim.tv_sec) * 1000000000LL + status.st_ctim.tv_nsec;
}

// Waits until the file system's clock has moved on from every change made so far in
// `folder`: a file system keeps its times to a tick of a coarse clock (a few milliseconds, a
// second on some), and two changes within one tick leave the same times. A change made after
// this gets a later change time than any change before it, however fast the test runs.
inline void WaitForTheNextTick(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".tick";
    std::ofstream(probe, std::ios::trunc) << "0";
    const long long before = ChangeTime(probe);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 1; ChangeTime(probe) <= before; ++i) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the change time never moves on";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::ofstream(probe, std::ios::trunc) << i % 10;
    }
}

// Makes `folder` the working directory for the lifetime of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() {
        std::error_code error;
        std::filesystem::current_path(previous, error);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

// A global locale that writes the decimal point as a comma, as many users' locales do; the
// readers must not follow it.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : previous(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
    ~CommaDecimalLocale() { std::locale::global(previous); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous;
};
