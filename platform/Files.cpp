/*
 * Reads and stamps content files named by paths written with either kind of slash, and finds a
 * file whose name differs only in ASCII case when the exact path is missing. ResolveContentPath
 * gives the path that each reader opens or stats. ReadContentFile opens without blocking, refuses
 * anything but a regular file, reads no more than a byte limit, and clears the bytes on any
 * failure; ReadContentText adds a limit on line length, and OpenContentText hands the result to a
 * stream. StampContentFile takes device, inode, size and times from one stat, and resolves the
 * path only when the written one misses.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "platform/ContentLimits.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// The entry of `folder` whose name matches `name` ignoring case.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& name) {
    std::optional<std::string> match;
    std::error_code error;
    // An empty folder means the working folder. An error opening or stepping through the listing
    // ends the search with whatever was found so far.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string entry = it->path().filename().string();
        // When several entries match, the one lowest in byte order wins, so the pick does not
        // depend on listing order: "Map.txt" and "map.txt" both match "MAP.TXT", and "Map.txt" is
        // chosen since 'M' sorts before 'm'.
        if (EqualIgnoringCase(entry, name) && (!match || entry < *match)) match = std::move(entry);
    }
    return match;
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    // Closes the file on every return from ReadContentFile after the open succeeds.
    ~Descriptor() { ::close(descriptor); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

private:
    int descriptor;
};

// Reads to the end, but no more than `maxBytes`: the file may grow while it is read.
ContentRead ReadAtMost(int descriptor, std::size_t maxBytes, std::string& bytes) {
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        const std::size_t start = bytes.size();
        // Asks for one byte past maxBytes so that a file grown beyond the limit is noticed: with
        // maxBytes 10 and 10 bytes already read, want is 1, and any byte got gives TooLarge.
        const std::size_t want = std::min(kChunk, maxBytes + 1 - start);
        bytes.resize(start + want);
        const ssize_t got = ::read(descriptor, bytes.data() + start, want);
        if (got < 0 && errno == EINTR) {
            // The interrupted read gave nothing, so the buffer is trimmed back before the retry.
            bytes.resize(start);
            continue;
        }
        if (got < 0) return ContentRead::ReadError;
        bytes.resize(start + static_cast<std::size_t>(got));
        if (bytes.size() > maxBytes) return ContentRead::TooLarge;
        if (got == 0) return ContentRead::Read;
    }
}

// The longest line of `text`, not counting its line break.
std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    // Using `<=` counts a final piece after the last newline, or an empty text, as one line; start
    // ends at size + 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The CR of a CR LF is no part of the line.
        const bool carriageReturn = end > start && text[end - 1] == '\r';
        longest = std::max(longest, end - start - (carriageReturn ? 1 : 0));
        start = end + 1;
    }
    return longest;
}

std::filesystem::file_time_type FileTime(const timespec& time) {
    const std::chrono::sys_time<std::chrono::nanoseconds> since{
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)};
    return std::chrono::file_clock::from_sys(since);
}

}  // namespace

std::filesystem::path ResolveContentPath(std::string_view text) {
    std::string written(text);
    std::replace(written.begin(), written.end(), '\\', '/');
    const fs::path path(written);
    std::error_code error;
    // A path that exists as written is returned unchanged, without listing any folder.
    if (fs::exists(path, error)) return path;

    fs::path resolved = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty()) continue;
        const fs::path exact = resolved / part;
        // ".", ".." and parts that exist exactly are taken as written; only a missing part is
        // searched for ignoring case.
        if (name == "." || name == ".." || fs::exists(exact, error)) {
            resolved = exact;
            continue;
        }
        const std::optional<std::string> match = FindIgnoringCase(resolved, name);
        // If no entry matches, the path as written is returned, so the open or stat that follows
        // fails on it.
        if (!match) return path;
        resolved /= *match;
    }
    return resolved;
}

ContentRead ReadContentFile(std::string_view path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    // Opened without waiting: a FIFO with no writer would otherwise hold the open for ever.
    const int descriptor =
        ::open(ResolveContentPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT || errno == ENOTDIR ? ContentRead::Missing : ContentRead::ReadError;
    const Descriptor file{descriptor};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return ContentRead::ReadError;
    if (!S_ISREG(status.st_mode)) return ContentRead::NotAFile;
    // A file already too large is refused here without reading; ReadAtMost still guards against
    // growth after this check.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return ContentRead::TooLarge;
    const ContentRead result = ReadAtMost(descriptor, maxBytes, bytes);
    if (result != ContentRead::Read) bytes.clear();
    return result;
}

ContentRead ReadContentText(std::string_view path, std::size_t maxBytes, std::string& bytes) {
    const ContentRead result = ReadContentFile(path, maxBytes, bytes);
    if (result != ContentRead::Read) return result;
    // Checked only after a whole successful read, so the bytes must be cleared here as well.
    if (LongestLine(bytes) > contentlimits::kMaxLineBytes) {
        bytes.clear();
        return ContentRead::LineTooLong;
    }
    return result;
}

bool OpenContentText(std::string_view path, std::size_t maxBytes, std::istringstream& text) {
    std::string bytes;
    const bool read = ReadContentText(path, maxBytes, bytes) == ContentRead::Read;
    // The stream gets whatever was read, which is empty on failure, and clear() resets error flags
    // left by earlier reading.
    text.str(std::move(bytes));
    text.clear();
    return read;
}

bool StampContentFile(std::string_view path, ContentStamp& stamp) {
    // Mostly the path names the file as written, and one stat tells all that the stamp
    // needs; only a path that misses is resolved the slow way. The name is written into
    // the same storage each time: a frame stamps the files of all its shots.
    thread_local std::string written;
    written.assign(path);
    std::replace(written.begin(), written.end(), '\\', '/');
    struct stat status {};
    // The slow resolve runs only when the stat of the path as written fails.
    if (::stat(written.c_str(), &status) != 0 &&
        ::stat(ResolveContentPath(path).c_str(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode)) return false;
    stamp.device = static_cast<std::uintmax_t>(status.st_dev);
    stamp.file = static_cast<std::uintmax_t>(status.st_ino);
    stamp.size = static_cast<std::uintmax_t>(status.st_size);
    stamp.modified = FileTime(status.st_mtim);
    stamp.changed = FileTime(status.st_ctim);
    return true;
}

}  // namespace platform
