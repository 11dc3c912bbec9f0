#pragma once
// Whether content files may have changed, asked once for all of them instead of stamping each
// file again: the system reports every change in the folders on the way to a watched file
// (inotify on Linux), and the watch counts them. Where it cannot be sure to hear of a change
// (a link on the way, a folder shared over a network, no watch left) it says so, and the
// file must be stamped each time as before.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace platform {

class ContentWatch {
public:
    ContentWatch();
    ~ContentWatch();
    ContentWatch(const ContentWatch&) = delete;
    ContentWatch& operator=(const ContentWatch&) = delete;

    // From now on, any change to the file that `path` names as written (content, times,
    // replaced, moved, removed) or to a folder on its way shows in Changes. False when it
    // cannot be heard of for sure.
    bool Watch(std::string_view path);

    // The changes heard of so far: it grows when anything happened in a watched folder since
    // the last call, or the working folder is another (relative paths name other files then).
    std::uint64_t Changes();

private:
    bool WatchFolder(const std::string& folder);

    int descriptor = -1;
    // The folders watched since the last change heard of: a change may have replaced one.
    std::unordered_set<std::string> folders;
    std::uint64_t changes = 0;
    dev_t workingDevice = 0;
    ino_t workingFile = 0;
};

}  // namespace platform
