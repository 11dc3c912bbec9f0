#include "particles/ParticleFileCache.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "app/FileLoader.h"
#include "platform/ContentLimits.h"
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
};

using SharedScript = std::shared_ptr<const ScriptFile>;

// Looked up by a view of the name, so that a shot's lookups build no string.
std::map<std::string, Kept<SharedScript>, std::less<>>& Scripts() {
    static std::map<std::string, Kept<SharedScript>, std::less<>> scripts;
    return scripts;
}

// A block file is kept per count of blocks read from it.
struct BlockKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return std::tuple<std::string_view, int>(a.first, a.second) <
               std::tuple<std::string_view, int>(b.first, b.second);
    }
};
using BlockKey = std::pair<std::string, int>;

std::map<BlockKey, Kept<BlockFile>, BlockKeyLess>& Blocks() {
    static std::map<BlockKey, Kept<BlockFile>, BlockKeyLess> blocks;
    return blocks;
}

std::map<std::string, Kept<bool>>& SmokeSwitches() {
    static std::map<std::string, Kept<bool>> switches;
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
template <typename Key, typename Parsed, typename Less, typename Lookup, typename Parse>
const Parsed* Fetch(std::map<Key, Kept<Parsed>, Less>& kept, const Lookup& key,
                    std::string_view file, std::size_t maxBytes, Parse parse) {
    auto found = kept.find(key);
    if (heldFrame != 0 && found != kept.end() && found->second.matchedIn == heldFrame)
        return &found->second.parsed;
    platform::ContentStamp stamp;
    const bool stamped = platform::StampContentFile(file, stamp) && Settled(stamp);
    if (stamped && found != kept.end() && found->second.stamp == stamp) {
        found->second.matchedIn = heldFrame;
        return &found->second.parsed;
    }
    if (found != kept.end()) kept.erase(found);
    std::istringstream in;
    if (!platform::OpenContentText(file, maxBytes, in)) return nullptr;
    static Parsed fresh;
    fresh = Parsed{};
    parse(in, fresh);
    if (!stamped) return &fresh;
    return &kept.insert_or_assign(Key(key), Kept<Parsed>{stamp, std::move(fresh), heldFrame})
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
