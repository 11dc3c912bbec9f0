#pragma once
// Drives the game's own level frame, for the picture tests and the frame benchmark (the
// brask_level_frame library): a shipped level started through the game's level start, then
// Application::UpdateAndDrawWorld, the middle of the main loop's frame from the clear to the
// sweep. The message pump, the input, the interface and the swap are left to the caller, and
// so is the frame timer: a frame is still until the caller moves the clock. A frame may leave
// out whole passes, and may finish and time each part.
#include <string>

#include "game/WorldFrame.h"

namespace levelframe {

// Where a frame's time goes: each step finished (glFinish) before the next starts, so that
// its rasterisation is counted with it. Milliseconds summed over the frames drawn with it:
// the wall clock's, and the calling thread's own processor time (the driver's work on it,
// without the rasteriser's threads).
struct PassTimes {
    // Indexed by WorldFramePart.
    static constexpr int kPasses = kWorldFrameParts;
    static constexpr const char* kNames[kPasses] = {"clear",    "room",    "collisions", "planar",
                                                    "entities", "volumes", "bars",       "effects",
                                                    "list2",    "sweep"};
    double ms[kPasses] = {};
    double threadMs[kPasses] = {};
};

// Starts `levelFile` (a name under RESOURCES/Files of the FileLoader's root) in `gameMode`
// through Application::StartLevel at Medium difficulty, with player one's vehicle
// `playerChoice` and in Versus player two's `secondChoice`, and makes the level screen
// current. What the level frame needs of start-up is made first: the resource cache from the
// FileLoader's root, the computer drivers, the bars over the computer vehicles, the level
// screen. The FileLoader
// must have been started in the folder that holds RESOURCES. False when the level does not
// start.
bool StartLevel(const std::string& levelFile, int gameMode, int playerChoice, int secondChoice = 0);
// The transform of a model standing upright at (x, y, z), turned by `turn` about the up axis
// (its forward is then (sin, 0, cos)): where the picture tests put a vehicle.
void UprightAt(float x, float y, float z, float turn, float m[16]);

// Leaves the level through Application::EndLevel.
void EndLevel();

// Clears and draws one level frame (no swap) with the game's own steps, leaving out the passes
// that `steps` leaves out. With `times`, every part is finished and timed on its own. With
// `forgetRoomFloor`, the renderer forgets the room once it is drawn, so that the shadow
// volumes leave out nothing that it hides.
void DrawFrame(const WorldFrameSteps& steps = {}, PassTimes* times = nullptr,
               bool forgetRoomFloor = false);

}  // namespace levelframe
