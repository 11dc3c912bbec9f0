/*
 * Finds how far a camera eye may travel along a line before it meets the room's walls, a solid box
 * or another vehicle's hill, and turns the line of sight to match. Each Reach function clips the
 * line from `from` to `to` against slabs or planes and returns the share of it that stays clear,
 * from 0 to 1. TurnNoFartherThan and LookDownAsTheBoomShortens change `forward` in place but keep
 * its length.
 */
#include "render/CameraRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace camerarules {

namespace {

// The least and the most a coordinate may be, kWallMargin inside the walls at `low` and
// `high`; a room narrower than two margins keeps its middle line.
struct Span {
    float least, most;
};
// Example: walls at 0 and 10 give 1 to 9; walls at 0 and 1.5 would give 1 to 0.5, so both ends
// become 0.75 instead.
Span InsideMargin(float low, float high) {
    const float least = low + kWallMargin;
    const float most = high - kWallMargin;
    if (least <= most) return {least, most};
    const float middle = (low + high) / 2.0f;
    return {middle, middle};
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

// Each corner picks min or max per axis from bits 0, 1 and 2 of `corner`, goes through the
// matrix's top three rows (translation in m[12 + row]), and widens a result that starts at FLT_MAX
// and -FLT_MAX so the first corner sets both ends.
WorldBox UprightBox(const Box& box, const float* m) {
    WorldBox world{{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
    for (int corner = 0; corner < 8; ++corner) {
        const float local[3] = {(corner & 1) ? box.max[0] : box.min[0],
                                (corner & 2) ? box.max[1] : box.min[1],
                                (corner & 4) ? box.max[2] : box.min[2]};
        for (int row = 0; row < 3; ++row) {
            const float v =
                m[row] * local[0] + m[4 + row] * local[1] + m[8 + row] * local[2] + m[12 + row];
            world.low[row] = std::min(world.low[row], v);
            world.high[row] = std::max(world.high[row], v);
        }
    }
    return world;
}

void PivotOver(const WorldBox& followed, const float position[3], float pivot[3]) {
    pivot[0] = (followed.low[0] + followed.high[0]) / 2.0f;
    pivot[1] = followed.high[1] + kPivotOverTop;
    pivot[2] = (followed.low[2] + followed.high[2]) / 2.0f;
    if (std::isfinite(pivot[0]) && std::isfinite(pivot[1]) && std::isfinite(pivot[2])) return;
    pivot[0] = position[0];
    pivot[1] = position[1] + kPivotOverTop;
    pivot[2] = position[2];
}

// Each axis whose limit the line crosses going out gives the share where it meets that limit, and
// the least share wins: from x 5 to x 15 with the limit at 9 gives (9 − 5) / 10 = 0.4.
float ReachInsideRoom(const Room& room, const float from[3], const float to[3]) {
    const Span x = InsideMargin(room.minX, room.maxX);
    const Span z = InsideMargin(room.minZ, room.maxZ);
    const Span y = {-FLT_MAX, room.wallTop - kWallMargin};
    float reach = 1.0f;
    for (const auto& [axis, span] : {std::pair{0, x}, std::pair{1, y}, std::pair{2, z}}) {
        const float d = to[axis] - from[axis];
        // Only a limit the line crosses on its way out stops it; one already behind `from` is
        // no nearer at the end than at the start.
        if (d > 0.0f && to[axis] > span.most && from[axis] < span.most)
            reach = std::min(reach, (span.most - from[axis]) / d);
        else if (d < 0.0f && to[axis] < span.least && from[axis] > span.least)
            reach = std::min(reach, (span.least - from[axis]) / d);
        else if ((d > 0.0f && from[axis] >= span.most) || (d < 0.0f && from[axis] <= span.least))
            reach = 0.0f;
    }
    return std::clamp(reach, 0.0f, 1.0f);
}

float ReachPastBox(const WorldBox& box, float radius, const float from[3], const float to[3]) {
    // Where the line enters the grown box, by the slabs of its three axes.
    float enter = 0.0f;
    float leave = 1.0f;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.low[axis] - radius;
        const float high = box.high[axis] + radius;
        // An infinite or NaN side, or a low past its high (as a box still at FLT_MAX and -FLT_MAX
        // has), stops nothing.
        if (!std::isfinite(low) || !std::isfinite(high) || low > high) return 1.0f;
        inside = inside && from[axis] > low && from[axis] < high;
        const float d = to[axis] - from[axis];
        if (d == 0.0f) {
            if (from[axis] <= low || from[axis] >= high) return 1.0f;
            continue;
        }
        float t0 = (low - from[axis]) / d;
        float t1 = (high - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return 1.0f;
    }
    if (inside) return 1.0f;
    return std::clamp(enter, 0.0f, 1.0f);
}

// The distance out is measured per axis beyond the grown box, and the larger one is used. Example:
// box x 0 to 2, top 1, radius 0.5, at x 4 within its z: top 1.5, out 1.5, height 0.
float HillHeight(const WorldBox& box, float radius, float x, float z) {
    const float top = box.high[1] + radius;
    const float outX = std::max({0.0f, box.low[0] - radius - x, x - box.high[0] - radius});
    const float outZ = std::max({0.0f, box.low[2] - radius - z, z - box.high[2] - radius});
    const float height = top - kHillSlope * std::max(outX, outZ);
    return std::isfinite(height) ? height : -FLT_MAX;
}

// `out` runs from the box's middle along the boom's floor direction to the nearer of the x and z
// sides; stepping it against the boom lands on the side away from the eye. Example: a boom along
// +z puts the edge's z at the box's low z.
void FarTopEdge(const WorldBox& followed, const float boom[3], float edge[3]) {
    const float middle[2] = {(followed.low[0] + followed.high[0]) / 2.0f,
                             (followed.low[2] + followed.high[2]) / 2.0f};
    const float half[2] = {(followed.high[0] - followed.low[0]) / 2.0f,
                           (followed.high[2] - followed.low[2]) / 2.0f};
    const float flat = std::hypot(boom[0], boom[2]);
    float out = 0.0f;
    if (flat > 0.0f) {
        // Away from the eye, to where the line leaves the box's top.
        const float along[2] = {std::fabs(boom[0]) / flat, std::fabs(boom[2]) / flat};
        out = std::min(along[0] > 0.0f ? half[0] / along[0] : FLT_MAX,
                       along[1] > 0.0f ? half[1] / along[1] : FLT_MAX);
        edge[0] = middle[0] - boom[0] / flat * out;
        edge[2] = middle[1] - boom[2] / flat * out;
    } else {
        edge[0] = middle[0];
        edge[2] = middle[1];
    }
    edge[1] = followed.high[1];
    if (!std::isfinite(edge[0]) || !std::isfinite(edge[1]) || !std::isfinite(edge[2])) {
        edge[0] = middle[0];
        edge[1] = followed.high[1];
        edge[2] = middle[1];
    }
}

// The space under the hill is convex, so the line is clipped against its five planes as
// ReachPastBox clips slabs: a plane crossed going under raises the entry, and one crossed coming
// out lowers the exit.
float ReachOverHill(const WorldBox& box, float radius, const float from[3], const float to[3]) {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(box.low[axis]) || !std::isfinite(box.high[axis])) return 1.0f;
    if (from[1] < HillHeight(box, radius, from[0], from[2]))
        return ReachPastBox(box, radius, from, to);
    // Under the hill is where all five of its planes hold: under the top, and under each
    // slope falling off a side, a x + y + c z <= d.
    const float top = box.high[1] + radius;
    const struct {
        float a, c, d;
    } planes[] = {
        {0.0f, 0.0f, top},
        {kHillSlope, 0.0f, top + kHillSlope * (box.high[0] + radius)},
        {-kHillSlope, 0.0f, top - kHillSlope * (box.low[0] - radius)},
        {0.0f, kHillSlope, top + kHillSlope * (box.high[2] + radius)},
        {0.0f, -kHillSlope, top - kHillSlope * (box.low[2] - radius)},
    };
    float enter = 0.0f;
    float leave = 1.0f;
    for (const auto& plane : planes) {
        // start and end are how far `from` and `to` stand over this plane (positive) or under it;
        // t is where the line crosses it.
        const float start = plane.a * from[0] + from[1] + plane.c * from[2] - plane.d;
        const float end = plane.a * to[0] + to[1] + plane.c * to[2] - plane.d;
        const float change = end - start;
        if (change == 0.0f) {
            if (start > 0.0f) return 1.0f;
            continue;
        }
        const float t = -start / change;
        if (change < 0.0f)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter >= leave) return 1.0f;
    }
    return std::clamp(enter, 0.0f, 1.0f);
}

// atan2 of the cross product's length and the dot product divides by no length, so a zero-length
// input gives atan2(0, 0) = 0.
float AngleBetween(const float a[3], const float b[3]) {
    const float cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                            a[0] * b[1] - a[1] * b[0]};
    const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(std::hypot(cross[0], cross[1], cross[2]), dot);
}

void TurnNoFartherThan(const float last[3], float most, float forward[3]) {
    if (!(AngleBetween(last, forward) > most)) return;
    const float length = std::hypot(forward[0], forward[1], forward[2]);
    const float flat = std::hypot(forward[0], forward[2]);
    const float lastFlat = std::hypot(last[0], last[2]);
    if (!(flat > 0.0f) || !(lastFlat > 0.0f) || !(most >= 0.0f)) return;
    const float heading = std::atan2(forward[0], forward[2]);
    const float wanted = std::atan2(forward[1], flat);
    const float from = std::atan2(last[1], lastFlat);
    const auto pitched = [&](float pitch, float out[3]) {
        out[0] = length * std::sin(heading) * std::cos(pitch);
        out[1] = length * std::sin(pitch);
        out[2] = length * std::cos(heading) * std::cos(pitch);
    };
    float turned[3];
    pitched(from, turned);
    const float headingOnly = AngleBetween(last, turned);
    if (headingOnly > most) {
        // Along the great circle from `last` toward the new heading, as far as allowed.
        const float lastLength = std::hypot(last[0], last[1], last[2]);
        const float s = std::sin(headingOnly);
        if (!(s > 0.0f) || !(lastLength > 0.0f)) return;
        // Spherical interpolation: weights sin(θ − most) / sin θ on `last` made unit and sin(most)
        // / sin θ on `turned` give a direction exactly `most` from `last`. Example: θ 0.5 and most
        // 0.2 give about 0.616 and 0.414.
        const float keep = std::sin(headingOnly - most) / s / lastLength;
        const float take = std::sin(most) / s;
        for (int i = 0; i < 3; ++i) forward[i] = length * (keep * last[i]) + take * turned[i];
        return;
    }
    // The pitch as far toward the wanted one as the rest of the turn allows.
    float reached = 0.0f, beyond = 1.0f;
    // Bisection on the share of the pitch change: share 0 is within `most` (the heading alone
    // was), share 1 failed the first test, and 24 halvings fix the last allowed share to about one
    // part in 16 million.
    for (int step = 0; step < 24; ++step) {
        const float middle = (reached + beyond) / 2.0f;
        pitched(from + middle * (wanted - from), turned);
        if (AngleBetween(last, turned) <= most)
            reached = middle;
        else
            beyond = middle;
    }
    pitched(from + reached * (wanted - from), forward);
}

// The pitch toward `target` changes as the eye goes from `planned` to `moved`, and only a downward
// change is added to `forward`'s pitch. Example: pitch −0.1, target at −0.2 from `planned` and
// −0.5 from `moved`: −0.4, held at −0.37 when `steepest` is kSteepestLook.
void LookDownAsTheBoomShortens(const float target[3], const float planned[3], const float moved[3],
                               float steepest, float forward[3]) {
    if (planned[0] == moved[0] && planned[1] == moved[1] && planned[2] == moved[2]) return;
    const auto pitchOf = [](float x, float y, float z) { return std::atan2(y, std::hypot(x, z)); };
    const float before =
        pitchOf(target[0] - planned[0], target[1] - planned[1], target[2] - planned[2]);
    const float after = pitchOf(target[0] - moved[0], target[1] - moved[1], target[2] - moved[2]);
    const float flat = std::hypot(forward[0], forward[2]);
    const float pitch = pitchOf(forward[0], forward[1], forward[2]);
    const float lowered = std::max(pitch + std::min(after - before, 0.0f), -steepest);
    // A line already steeper than `steepest` gets `lowered` above its own pitch, so it is left
    // alone rather than lifted; the same holds for a vertical line and for a non-finite result.
    if (!(lowered < pitch) || !(flat > 0.0f) || !std::isfinite(lowered)) return;
    const float length = std::hypot(flat, forward[1]);
    forward[0] *= length * std::cos(lowered) / flat;
    forward[2] *= length * std::cos(lowered) / flat;
    forward[1] = length * std::sin(lowered);
}

void KeepOverviewInRoom(const Room& room, const float first[3], const float second[3],
                        float fovyDegrees, float aspect, float eye[3]) {
    const float aboveTop = eye[1] - room.wallTop;
    // From below the walls' top the walls themselves close the picture.
    if (!(aboveTop > 0.0f)) return;
    const float spread = std::tan(fovyDegrees / 2.0f * kPi / 180.0f);
    const float overVehicles = eye[1] - std::min(first[1], second[1]);
    const struct {
        int axis;
        float scale, low, high;
    } axes[] = {{0, aspect, room.minX, room.maxX}, {2, 1.0f, room.minZ, room.maxZ}};
    for (const auto& a : axes) {
        const float halfAtTop = aboveTop * spread * a.scale;
        const float halfAtVehicles = overVehicles * spread * a.scale;
        const float middle = eye[a.axis];
        // Inside the walls, or the whole room in view where it is narrower than the picture.
        const float from = a.low + halfAtTop;
        const float to = a.high - halfAtTop;
        const float wanted = std::clamp(middle, std::min(from, to), std::max(from, to));
        // How far the eye may slide before the farther vehicle, half their separation off the
        // midpoint under the eye, comes within kOverviewEdgeMargin of the picture's edge at the
        // lower vehicle's depth. Example: fovy 60, eye 20 over the walls' top and 22 over the
        // lower vehicle, room z 0 to 40, eye z 8, vehicles 10 apart: wanted 11.55, spare 22 ×
        // 0.577 − 5 − 6 ≈ 1.7, so z becomes 9.7.
        const float spare =
            halfAtVehicles - std::fabs(first[a.axis] - second[a.axis]) / 2.0f - kOverviewEdgeMargin;
        if (!(spare > 0.0f) || wanted == middle) continue;
        eye[a.axis] = middle + std::clamp(wanted - middle, -spare, spare);
    }
}

}  // namespace camerarules
