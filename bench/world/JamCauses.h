#pragma once
// Why a driver sat jammed: what it did in each frame of an episode, summed up as its state,
// how it drove (backing off while it fired, pushing forward, braking, or neither), what it
// touched and where it stood.
#include <string>
#include <vector>

// One frame of one driver. `touched` indexes the run's list of touchable things, -1 for none.
struct DriverFrame {
    signed char state;  // 0 search, 1 engage, 2 flee
    bool backingOff;    // reverse held because it backs off while firing
    bool forward;       // thrust held
    bool braking;       // reverse held for any other reason
    bool manoeuvre;     // a random manoeuvre runs
    short touched;
    short cellX, cellZ;
    short waypointX, waypointZ;  // the waypoint it steers at, -1 without a path
};

// What a run's drivers can touch, named once: "wall", "vehicle" or a piece's model and cell.
class TouchNames {
public:
    short Id(const std::string& name);
    const std::string& Name(short id) const { return names[static_cast<std::size_t>(id)]; }
    void Clear() { names.clear(); }

private:
    std::vector<std::string> names;
};

struct JamCause {
    std::string state;    // the state most of its frames were in
    std::string motion;   // back-off, forward, brake or none: the most frequent
    std::string touched;  // the thing touched most often, "nothing" when under 2 % of the frames
    double stateShare, motionShare, touchShare;
    int cellX, cellZ;          // the cell it stood in most
    int waypointX, waypointZ;  // the waypoint it steered at most, -1 without one
    double manoeuvreShare;
};

// The cause of the episode of `count` frames from `first` in `frames`.
JamCause ClassifyJam(const std::vector<DriverFrame>& frames, long long first, long long count,
                     const TouchNames& names);
