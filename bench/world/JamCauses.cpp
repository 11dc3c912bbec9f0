/*
 * Sums up a stretch of one driver's per-frame log as its most frequent state, way of driving,
 * touched thing, cell and waypoint, each with its share of the stretch's frames. TouchNames turns
 * touch names into small ids that frames store, and ClassifyJam turns the commonest id back into a
 * name.
 */
#include "bench/world/JamCauses.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A vehicle pressing into a piece bounces off it and touches it again every dozen frames or so.
constexpr double kTouchedShare = 0.02;
const char* const kStates[] = {"Search", "Engage", "Flee"};

// The most frequent key of `counts` and its count.
template <typename Key>
std::pair<Key, int> Most(const std::map<Key, int>& counts) {
    // The count starts at 0, so an empty map yields a default key with count 0. Only a strictly
    // greater count replaces the best, so a tie goes to the earliest key in map order.
    std::pair<Key, int> best{};
    for (const auto& entry : counts)
        if (entry.second > best.second) best = entry;
    return best;
}

}  // namespace

// A linear search: an id is the name's position, so the first name gets 0 and a repeated name gets
// its earlier id until Clear.
short TouchNames::Id(const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<short>(found - names.begin());
    names.push_back(name);
    return static_cast<short>(names.size() - 1);
}

JamCause ClassifyJam(const std::vector<DriverFrame>& frames, long long first, long long count,
                     const TouchNames& names) {
    std::map<int, int> states, touches;
    std::map<std::string, int> motions;
    std::map<std::pair<int, int>, int> cells, waypoints;
    int manoeuvres = 0;
    // The end is clipped to the log's size, so only frames that were logged count.
    const long long end = std::min(first + count, static_cast<long long>(frames.size()));
    for (long long i = first; i < end; ++i) {
        const DriverFrame& f = frames[static_cast<std::size_t>(i)];
        ++states[f.state];
        // Backing off wins over forward and forward over braking, so each frame counts under
        // exactly one motion.
        ++motions[f.backingOff ? "back-off"
                               : (f.forward ? "forward" : (f.braking ? "brake" : "none"))];
        if (f.touched >= 0) ++touches[f.touched];
        ++cells[{f.cellX, f.cellZ}];
        ++waypoints[{f.waypointX, f.waypointZ}];
        manoeuvres += f.manoeuvre ? 1 : 0;
    }
    // At least 1, so an empty range gives shares of 0 instead of dividing by zero.
    const double n = static_cast<double>(std::max(end - first, 1LL));
    JamCause cause;
    const auto state = Most(states);
    // For an empty range, the state is kStates[0] with a share of 0.
    cause.state = kStates[std::clamp(state.first, 0, 2)];
    cause.stateShare = state.second / n;
    const auto motion = Most(motions);
    cause.motion = motion.first;
    cause.motionShare = motion.second / n;
    const auto touch = Most(touches);
    cause.touchShare = touch.second / n;
    // For example, a 500-frame episode names its commonest thing only if it was touched in at
    // least 10 frames. With no touches the count is 0, which gives "nothing".
    cause.touched =
        cause.touchShare >= kTouchedShare ? names.Name(static_cast<short>(touch.first)) : "nothing";
    const auto cell = Most(cells).first;
    cause.cellX = cell.first;
    cause.cellZ = cell.second;
    const auto waypoint = Most(waypoints).first;
    cause.waypointX = waypoint.first;
    cause.waypointZ = waypoint.second;
    cause.manoeuvreShare = manoeuvres / n;
    return cause;
}
