#include "particles/ParticleFileCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/FileLoader.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"

namespace particlefiles {
namespace {

template <typename Parsed>
struct Kept {
    // Taken just before the file was read.
    platform::ContentStamp stamp;
    Parsed parsed;
};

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

std::chrono::nanoseconds settleTime = kSettleTime;

bool Settled(const platform::ContentStamp& stamp) {
    return std::filesystem::file_time_type::clock::now() - stamp.changed >= settleTime;
}

// What was kept for `key` when the file it names has the stamp it had when it was read;
// otherwise the file read anew, and kept when it has settled. nullptr when the file cannot
// be read (what was kept is forgotten then, so the next load tries again). What comes back
// stays valid until the next request.
template <typename Key, typename Parsed, typename Hash, typename Equal, typename Lookup,
          typename Parse>
const Parsed* Fetch(std::unordered_map<Key, Kept<Parsed>, Hash, Equal>& kept, const Lookup& key,
                    std::string_view file, std::size_t maxBytes, Parse parse) {
    // Stamped before it is read: a change made while it is read shows at the next load.
    platform::ContentStamp stamp;
    const bool stamped = platform::StampContentFile(file, stamp);
    auto found = kept.find(key);
    if (found != kept.end()) {
        if (stamped && found->second.stamp == stamp) return &found->second.parsed;
        kept.erase(found);
    }
    std::istringstream in;
    if (!platform::OpenContentText(file, maxBytes, in)) return nullptr;
    static Parsed fresh;
    fresh = Parsed{};
    parse(in, fresh);
    if (!stamped || !Settled(stamp)) return &fresh;
    return &kept.insert_or_assign(Key(key), Kept<Parsed>{stamp, std::move(fresh)})
                .first->second.parsed;
}

}  // namespace

std::chrono::nanoseconds SetSettleTime(std::chrono::nanoseconds time) {
    return std::exchange(settleTime, time);
}

std::shared_ptr<const ScriptFile> ReadScript(std::string_view file) {
    const SharedScript* read = Fetch(
        Scripts(), file, file, contentlimits::kMaxParticleFileBytes,
        [](std::istream& in, SharedScript& shared) {
            auto made = std::make_shared<ScriptFile>();
            ParticleScript& script = made->script;
            ReadParticleScript(in, script);
            made->countsValid = DeriveParticleCounts(script, made->why);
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
