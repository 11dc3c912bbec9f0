#include "particles/ParticleFileCache.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/FileLoader.h"
#include "platform/ContentLimits.h"
#include "platform/ContentWatch.h"
#include "platform/Files.h"

namespace particlefiles {
namespace {

// The hold of the frame being played, counting from 1; 0 while no frame holds the stamps.
std::uint64_t heldFrame = 0;
std::uint64_t framesHeld = 0;
int holds = 0;

template <typename Parsed>
struct Kept {
    platform::ContentStamp stamp;
    Parsed parsed;
    // The hold in which the file was last found as it was kept; 0 for none.
    std::uint64_t matchedIn = 0;
    // Stamped in a hold while the watch heard of its changes, and the changes the watch had
    // heard of then: while they are all it has heard of, the file is as it was stamped.
    bool watched = false;
    std::uint64_t changesAtStamp = 0;
    // The watch could not be sure to hear of its changes: it is stamped every hold, and not
    // offered to the watch again while it stays as it was.
    bool unwatched = false;
};

platform::ContentWatch& Watch() {
    static platform::ContentWatch watch;
    return watch;
}

// The watch is asked once a hold, at the hold's first stamp; a change heard of after that
// shows from the next hold on, as a change after a stamp always has.
std::uint64_t changesOfHold = 0;
std::uint64_t changesAskedIn = 0;

std::uint64_t ChangesOfHold() {
    if (changesAskedIn != heldFrame) {
        changesOfHold = Watch().Changes();
        changesAskedIn = heldFrame;
    }
    return changesOfHold;
}

using SharedScript = std::shared_ptr<const ScriptFile>;

// The files are looked up by a view of the name, so that a shot's lookups build no string,
// and by hash: the names share long beginnings that an ordered lookup compares again and
// again.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>()(name);
    }
};
template <typename Parsed>
using ByName = std::unordered_map<std::string, Kept<Parsed>, NameHash, std::equal_to<>>;

ByName<SharedScript>& Scripts() {
    static ByName<SharedScript> scripts;
    return scripts;
}

// A block file is kept per count of blocks read from it.
using BlockKey = std::pair<std::string, int>;
struct BlockKeyHash {
    using is_transparent = void;
    template <typename Key>
    std::size_t operator()(const Key& key) const {
        return std::hash<std::string_view>()(key.first) ^
               (std::hash<int>()(key.second) * 0x9E3779B97F4A7C15ull);
    }
};
struct BlockKeyEqual {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return a.second == b.second && std::string_view(a.first) == std::string_view(b.first);
    }
};

std::unordered_map<BlockKey, Kept<BlockFile>, BlockKeyHash, BlockKeyEqual>& Blocks() {
    static std::unordered_map<BlockKey, Kept<BlockFile>, BlockKeyHash, BlockKeyEqual> blocks;
    return blocks;
}

ByName<bool>& SmokeSwitches() {
    static ByName<bool> switches;
    return switches;
}

// A file changed this recently may change again within the same tick of the file system's
// clock, which its stamp could not tell: it is read anew each time until it has settled.
constexpr std::chrono::seconds kSettled{2};

bool Settled(const platform::ContentStamp& stamp) {
    return std::filesystem::file_time_type::clock::now() - stamp.changed >= kSettled;
}

// Reads `file` unless what is kept for `key` came from the settled file it names now, and
// keeps what `parse` makes of a settled file; nullptr when the file cannot be read (what was
// kept is forgotten then, so the next request tries again). What comes back stays valid
// until the next request.
template <typename Key, typename Parsed, typename Hash, typename Equal, typename Lookup,
          typename Parse>
const Parsed* Fetch(std::unordered_map<Key, Kept<Parsed>, Hash, Equal>& kept, const Lookup& key,
                    std::string_view file, std::size_t maxBytes, Parse parse) {
    auto found = kept.find(key);
    if (heldFrame != 0 && found != kept.end()) {
        Kept<Parsed>& known = found->second;
        if (known.matchedIn != heldFrame && known.watched &&
            known.changesAtStamp == ChangesOfHold())
            known.matchedIn = heldFrame;
        if (known.matchedIn == heldFrame) return &known.parsed;
    }
    // Watched before it is stamped: a change made after the stamp is heard of.
    const bool offered = heldFrame != 0 && (found == kept.end() || !found->second.unwatched);
    const bool watched = offered && Watch().Watch(file);
    const std::uint64_t changes = watched ? ChangesOfHold() : 0;
    platform::ContentStamp stamp;
    const bool stamped = platform::StampContentFile(file, stamp) && Settled(stamp);
    if (stamped && found != kept.end() && found->second.stamp == stamp) {
        Kept<Parsed>& known = found->second;
        known.matchedIn = heldFrame;
        // Outside a hold the watch is not asked: what it vouched for in a hold still holds,
        // as the file is still as it was then (a level's loading does not cost its first
        // frame a stamp of every file).
        if (heldFrame != 0) {
            known.watched = watched;
            known.changesAtStamp = changes;
            known.unwatched = known.unwatched || (offered && !watched);
        }
        return &known.parsed;
    }
    if (found != kept.end()) kept.erase(found);
    std::istringstream in;
    if (!platform::OpenContentText(file, maxBytes, in)) return nullptr;
    static Parsed fresh;
    fresh = Parsed{};
    parse(in, fresh);
    if (!stamped) return &fresh;
    return &kept.insert_or_assign(Key(key), Kept<Parsed>{stamp, std::move(fresh), heldFrame,
                                                         watched, changes, offered && !watched})
                .first->second.parsed;
}

}  // namespace

StampsHeldForFrame::StampsHeldForFrame() {
    if (holds++ == 0) heldFrame = ++framesHeld;
}

StampsHeldForFrame::~StampsHeldForFrame() {
    if (--holds == 0) heldFrame = 0;
}

std::shared_ptr<const ScriptFile> ReadScript(std::string_view file) {
    const SharedScript* read = Fetch(
        Scripts(), file, file, contentlimits::kMaxParticleFileBytes,
        [](std::istream& in, SharedScript& shared) {
            auto made = std::make_shared<ScriptFile>();
            ParticleScript& script = made->script;
            ReadParticleScript(in, script);
            std::string why;
            made->countsValid = DeriveParticleCounts(script, why);
            if (made->countsValid && !script.texturePath.empty()) {
                made->frames.reserve(static_cast<std::size_t>(script.bitmapCount));
                for (int i = 0; i < script.bitmapCount; ++i) {
                    std::string name = FrameFileName(script.texturePath, script.bitmapCount, i);
                    const bool tga = IsTgaFrame(name);
                    made->frames.push_back({std::move(name), tga});
                }
            }
            shared = std::move(made);
        });
    return read ? *read : nullptr;
}

const BlockFile* ReadBlocks(std::string_view file, int count) {
    return Fetch(Blocks(), std::pair<std::string_view, int>(file, count), file,
                 contentlimits::kMaxParticleFileBytes, [count](std::istream& in, BlockFile& b) {
                     b.valid = ReadParticleBlocks(in, count, b.blocks, b.unmatched, b.why);
                 });
}

bool ReadSmokeSwitch(const std::string& optionsFile) {
    const bool* on = Fetch(SmokeSwitches(), optionsFile, optionsFile,
                           contentlimits::kMaxSettingsFileBytes, [](std::istream& in, bool& smoke) {
                               std::string word;
                               FileLoader::ReadStringLine(&in, "smoke effects = %s", &word);
                               smoke = word == "true";
                           });
    return on && *on;
}

}  // namespace particlefiles
