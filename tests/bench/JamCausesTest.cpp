// The causes the long soak gives its long jams, from scripted frames of one driver: the
// state and the way of driving that most frames show, the thing touched most, and where.
#include <gtest/gtest.h>

#include <vector>

#include "bench/world/JamCauses.h"

namespace {

DriverFrame Frame(signed char state, bool backingOff, bool forward, short touched, short x,
                  short z) {
    DriverFrame f{};
    f.state = state;
    f.backingOff = backingOff;
    f.forward = forward;
    f.braking = false;
    f.touched = touched;
    f.cellX = x;
    f.cellZ = z;
    f.waypointX = f.waypointZ = -1;
    return f;
}

struct Case {
    const char* what;
    std::vector<DriverFrame> frames;
    const char *state, *motion, *touched;
    int cellX, cellZ;
};

TEST(JamCauses, NamesWhatMostFramesOfTheEpisodeShow) {
    TouchNames names;
    const short wall = names.Id("wall");
    const short chair = names.Id("dining_chair.ms3d (5,6)");
    EXPECT_EQ(names.Id("wall"), wall);

    // A driver pressing into a chair touches it one frame in twelve as it bounces off.
    std::vector<DriverFrame> pressing;
    for (int i = 0; i < 120; ++i)
        pressing.push_back(Frame(0, false, true, i % 12 == 0 ? chair : -1, 4, 6));
    // Backing off into a corner while it fires, a frame of forward drive now and then.
    std::vector<DriverFrame> backingOff;
    for (int i = 0; i < 100; ++i)
        backingOff.push_back(Frame(1, i % 4 != 0, i % 4 == 0, i % 2 ? wall : -1, 0, 0));
    // Touching something in one frame of a hundred is touching nothing.
    std::vector<DriverFrame> grazing;
    for (int i = 0; i < 100; ++i)
        grazing.push_back(Frame(2, false, true, i == 0 ? wall : -1, 9, 9));

    const Case cases[] = {
        {"pressing into a chair", pressing, "Search", "forward", "dining_chair.ms3d (5,6)", 4, 6},
        {"backing off into a corner", backingOff, "Engage", "back-off", "wall", 0, 0},
        {"grazing a wall once", grazing, "Flee", "forward", "nothing", 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JamCause cause =
            ClassifyJam(c.frames, 0, static_cast<long long>(c.frames.size()), names);
        EXPECT_EQ(cause.state, c.state);
        EXPECT_EQ(cause.motion, c.motion);
        EXPECT_EQ(cause.touched, c.touched);
        EXPECT_EQ(cause.cellX, c.cellX);
        EXPECT_EQ(cause.cellZ, c.cellZ);
    }
}

TEST(JamCauses, LooksOnlyAtTheEpisodesFrames) {
    TouchNames names;
    std::vector<DriverFrame> frames(50, Frame(0, false, true, -1, 1, 1));
    for (int i = 0; i < 50; ++i) frames.push_back(Frame(1, true, false, names.Id("wall"), 7, 8));
    const JamCause cause = ClassifyJam(frames, 50, 50, names);
    EXPECT_EQ(cause.state, "Engage");
    EXPECT_EQ(cause.motion, "back-off");
    EXPECT_EQ(cause.touched, "wall");
    EXPECT_DOUBLE_EQ(cause.touchShare, 1.0);
    EXPECT_EQ(cause.cellX, 7);
    EXPECT_EQ(cause.cellZ, 8);
}

}  // namespace
