#include "platform/ContentWatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#ifdef __linux__
#include <sys/inotify.h>
#include <sys/vfs.h>
#endif

namespace platform {

#ifdef __linux__

namespace {

// Every change that could make a file read another text, or a path name another file.
constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// File systems on this machine's own disks or memory, whose every change the system reports;
// one shared over a network may change on another machine without a word.
bool ReportsEveryChange(const char* folder) {
    struct statfs system {};
    if (::statfs(folder, &system) != 0) return false;
    switch (static_cast<unsigned long>(system.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // XFS
        case 0x9123683E:  // Btrfs
        case 0x01021994:  // tmpfs
        case 0xF2F52010:  // F2FS
        case 0x794C7630:  // overlayfs
            return true;
        default:
            return false;
    }
}

// `path` is there as written and is no link: a folder when `folder`, otherwise a file with no
// other name (a change made through another name would be reported in the other folder).
bool PlainEntry(const std::string& path, bool folder) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return false;
    if (folder) return S_ISDIR(status.st_mode);
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

}  // namespace

ContentWatch::ContentWatch() : descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    struct stat working {};
    if (::stat(".", &working) != 0) return;
    workingDevice = working.st_dev;
    workingFile = working.st_ino;
}

ContentWatch::~ContentWatch() {
    if (descriptor >= 0) ::close(descriptor);
}

bool ContentWatch::WatchFolder(const std::string& folder) {
    if (folders.count(folder)) return true;
    if (!ReportsEveryChange(folder.c_str()) ||
        ::inotify_add_watch(descriptor, folder.c_str(), kChanges | IN_ONLYDIR | IN_DONT_FOLLOW) < 0)
        return false;
    folders.insert(folder);
    return true;
}

bool ContentWatch::Watch(std::string_view path) {
    if (descriptor < 0 || path.empty()) return false;
    std::string written(path);
    std::replace(written.begin(), written.end(), '\\', '/');
    // Each folder from the root or the working folder down, then the file.
    std::string walked = written.front() == '/' ? "/" : ".";
    if (!WatchFolder(walked)) return false;
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t end = written.find('/', start);
        const bool last = end == std::string::npos;
        if (last) end = written.size();
        const std::string_view part(written.data() + start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
            if (last) return false;
            continue;
        }
        if (part == "..") return false;
        if (walked.back() != '/') walked += '/';
        walked += part;
        if (last) return PlainEntry(walked, false);
        if (!folders.count(walked) && !PlainEntry(walked, true)) return false;
        if (!WatchFolder(walked)) return false;
    }
    return false;
}

std::uint64_t ContentWatch::Changes() {
    bool changed = false;
    if (descriptor >= 0) {
        alignas(inotify_event) char events[4096];
        for (;;) {
            const ssize_t got = ::read(descriptor, events, sizeof events);
            if (got > 0) {
                changed = true;
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
    }
    struct stat working {};
    if (::stat(".", &working) == 0 &&
        (working.st_dev != workingDevice || working.st_ino != workingFile)) {
        workingDevice = working.st_dev;
        workingFile = working.st_ino;
        changed = true;
    }
    if (changed) {
        ++changes;
        folders.clear();
    }
    return changes;
}

#else

// Without a way to hear of changes, every file is stamped each time.
ContentWatch::ContentWatch() = default;
ContentWatch::~ContentWatch() = default;
bool ContentWatch::WatchFolder(const std::string&) {
    return false;
}
bool ContentWatch::Watch(std::string_view) {
    return false;
}
std::uint64_t ContentWatch::Changes() {
    return changes;
}

#endif

}  // namespace platform
