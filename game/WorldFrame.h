#pragma once
// The middle of every frame, from the clear to the sweep: the camera, the screens, the
// collisions, the entities and every drawing pass. The main loop runs it whole; a picture
// test or a benchmark runs the same steps, may leave whole passes out, and may be told as
// each part is done (to finish and time it).

// Passes that may be left out; the main loop leaves out none.
struct WorldFrameSteps {
    bool room = true;           // the room's drawing and the colour reset after it
    bool planarShadows = true;  // the planar shadows
    bool shadowVolumes = true;  // the shadow volumes
    bool bars = true;           // the bars over the computer vehicles, before and over list 2
    bool effects = true;        // the entities' effects, before and after list 2
    // Only the clear, the camera and the screens: no entity is updated or drawn.
    bool onlyScreens = false;
};

// The parts of the frame, in the order they end.
enum class WorldFramePart {
    Clear,    // the clear and the camera
    Screens,  // the screens' step: on the level screen, the level clock, the room and its rules
    Collisions,
    PlanarShadows,
    Entities,  // their update and their drawing
    ShadowVolumes,
    Bars,  // before and over render list 2
    Effects,
    RenderList,  // render list 2 and the effects drawn after it
    Sweep,
};
constexpr int kWorldFrameParts = 10;

// Told as each part of the frame ends.
class WorldFrameObserver {
public:
    virtual ~WorldFrameObserver() = default;
    virtual void Finished(WorldFramePart part) = 0;
};
