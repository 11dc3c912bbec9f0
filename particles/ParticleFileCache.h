#pragma once
// The particle scripts, their block files and the options file's smoke switch as read, kept
// while their file on disk stays as it was (one changed in the last two seconds is read anew
// each time): a fight starts effects many times a second, each from the same few files, and
// reading and parsing them anew each time cost more than the rest of the frame's simulation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "particles/ParticleScript.h"

namespace particlefiles {

// A script as read, with what every emitter made from it works out alike, so that a shot's
// emitters share one reading instead of copying and working it out again.
struct ScriptFile {
    // Its particle counts derived (DeriveParticleCounts).
    ParticleScript script;
    // False when the counts are out of range: no emitter may use the script then.
    bool countsValid = false;
    struct Frame {
        std::string file;
        // The frame holds its own alpha (IsTgaFrame) rather than a colour key.
        bool tga = false;
    };
    // FrameFileName of each bitmap; none when the counts are out of range or the script
    // names no texture.
    std::vector<Frame> frames;
};

// The script at `file`, as ReadParticleScript reads it into a fresh ParticleScript; nullptr
// when the file cannot be read.
std::shared_ptr<const ScriptFile> ReadScript(std::string_view file);

// A block file read for `count` blocks, as ReadParticleBlocks gives it.
struct BlockFile {
    bool valid = false;
    std::vector<ParticleBlock> blocks;
    std::vector<std::string> unmatched;
    std::string why;
};

// The block file at `file` for `count` blocks; nullptr when the file cannot be read. The
// result stays valid until the next call.
const BlockFile* ReadBlocks(std::string_view file, int count);

// While one is alive (the level frame's update pass holds one), a file whose stamp matched
// what was kept is not stamped again: a frame that fires several shots starts many emitters
// from the same few files, and a stat per emitter cost more than the rest of the shot. A
// change is still seen from the next frame on. Holds may nest; the outermost one counts.
class StampsHeldForFrame {
public:
    StampsHeldForFrame();
    ~StampsHeldForFrame();
    StampsHeldForFrame(const StampsHeldForFrame&) = delete;
    StampsHeldForFrame& operator=(const StampsHeldForFrame&) = delete;
};

// The "smoke effects" line of the options file at `optionsFile`: true when it says "true";
// false when the file is missing or says anything else.
bool ReadSmokeSwitch(const std::string& optionsFile);

}  // namespace particlefiles
