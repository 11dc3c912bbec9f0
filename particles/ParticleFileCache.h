#pragma once
// The particle scripts, their block files and the options file's smoke switch as read, kept
// while their file on disk stays as it was: a fight starts effects many times a second, each
// from the same few files, and reading and parsing them anew each time cost more than the
// rest of the frame's simulation.
//
// What a kept reading promises, and when it is dropped (the particle loading path relies on
// these, from the stamp in platform/Files.cpp to the emitters in particles/ParticleSystem.cpp):
// - Every load gives what the file holds on disk at that load, for files written with
//   write(2) on a local file system, as content is made, copied and unpacked. Each load stamps
//   the file (platform::StampContentFile: which file it is, its size, its write time and its
//   change time) and is answered from what was kept only when the stamp is the one taken just
//   before that reading, and the file had then stood unchanged for kSettleTime. A local file
//   system sets the change time at every write, truncation, rename or change of times, and no
//   tool can set it back; a change within the same tick of its clock as the reading would
//   leave the stamp alike, which the settling rules out. Beyond that the promise does not
//   hold: a write through a shared memory mapping moves the times only at the first write to
//   a page since the page was last written back, so a second write soon after the first leaves
//   the stamp as it was and a load may get the reading taken between them; and a network file
//   system (NFS, SMB) answers stat from its cache of the file's attributes, so a change made
//   from another machine is seen only once that cache expires (up to a minute by NFS's
//   defaults).
//   The stamps of a fight's loads cost its frame well under 1 % (FirefightStamping in
//   bench/render/FrameBench.cpp), so nothing stands in for them: no watch of the folders, no
//   frame that takes the files as they were at its start.
// - A reading is dropped at the first load whose stamp differs, or that cannot stamp the file
//   (gone, not a regular file): that load reads the file anew, or fails as a missing file.
// - A reading never changes once made. A script's reading is shared by every emitter loaded
//   from it, and each emitter holds it as long as it lives: an emitter plays the script it
//   was loaded from, whatever the file has become since.
// - A block file's reading stays valid until the next ReadBlocks only. A load takes it once
//   and applies it twice, first counting the random numbers it would draw and then drawing
//   them (ParticleSystem::Load), so both passes see the same blocks.
// - An emitter's particle storage (particles/SpareVectors.h) is only storage: each load fills
//   it afresh to the count of the reading it loads, so nothing of another script remains.
#include <chrono>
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
    // Why the counts are out of range, as DeriveParticleCounts says it; empty when they are not.
    std::string why;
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

// The "smoke effects" line of the options file at `optionsFile`: true when it says "true";
// false when the file is missing or says anything else.
bool ReadSmokeSwitch(const std::string& optionsFile);

// How long a file must have stood unchanged before what is read from it is kept: two
// changes within one tick of a file system's clock leave the same times, and the coarsest
// clocks tick every two seconds. Until then the file is read anew at every load.
constexpr std::chrono::seconds kSettleTime{2};

// Tests that change files faster than that set a shorter time here (and see to it that each
// of their changes falls in a later tick of the clock); the default is kSettleTime. Gives the
// time it replaces, for the test to put back.
std::chrono::nanoseconds SetSettleTime(std::chrono::nanoseconds time);

}  // namespace particlefiles
