#include "render/CameraRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace camerarules {

namespace {

// The least and the most a coordinate may be, kWallMargin inside the walls at `low` and
// `high`; a room narrower than two margins keeps its middle line.
struct Span {
    float least, most;
};
Span InsideMargin(float low, float high) {
    const float least = low + kWallMargin;
    const float most = high - kWallMargin;
    if (least <= most) return {least, most};
    const float middle = (low + high) / 2.0f;
    return {middle, middle};
}

bool Inside(const Span& span, float v) {
    return v >= span.least && v <= span.most;
}

float Square(float v) {
    return v * v;
}

// A line of sight never turns past this pitch (radians): straight down the view's up
// direction would leave it no side.
constexpr float kSteepestPitch = 1.5f;
// Below this distance over the floor a direction has no heading worth turning by.
constexpr float kNoHeading = 1.0e-4f;
constexpr float kPi = 3.14159265358979f;

float Flat(const float v[3]) {
    return std::hypot(v[0], v[2]);
}

}  // namespace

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

void SwingEyeInsideRoom(const Room& room, const float pivot[3], float eye[3]) {
    const Span x = InsideMargin(room.minX, room.maxX);
    const Span z = InsideMargin(room.minZ, room.maxZ);
    if (Inside(x, eye[0]) && Inside(z, eye[2])) return;
    const float dy = eye[1] - pivot[1];
    const float reach = Square(eye[0] - pivot[0]) + Square(eye[2] - pivot[2]);
    // The nearest place that far inside: along a wall the eye slides, as the vehicle turns,
    // never faster than its planned place moves.
    eye[0] = std::clamp(eye[0], x.least, x.most);
    eye[2] = std::clamp(eye[2], z.least, z.most);
    // What the walls take of the boom's reach over the floor, it gains in height: it pitches
    // up over the pivot.
    if (dy > 0.0f) {
        const float kept = Square(eye[0] - pivot[0]) + Square(eye[2] - pivot[2]);
        eye[1] = pivot[1] + std::sqrt(dy * dy + std::max(0.0f, reach - kept));
    }
}

void KeepEyeOverBox(const WorldBox& box, float eye[3]) {
    const float outX = std::max({box.low[0] - eye[0], 0.0f, eye[0] - box.high[0]});
    const float outZ = std::max({box.low[2] - eye[2], 0.0f, eye[2] - box.high[2]});
    // Falling off with the distance, the least height changes smoothly as the vehicles move.
    const float least = box.high[1] + kVehicleClearance - kClearanceFall * std::hypot(outX, outZ);
    // A model whose file gives no finite top leaves the eye where it is.
    if (std::isfinite(least) && eye[1] < least) eye[1] = least;
}

void AimAsPlanned(const float target[3], const float planned[3], const float moved[3],
                  float forward[3]) {
    if (planned[0] == moved[0] && planned[1] == moved[1] && planned[2] == moved[2]) return;
    const float before[3] = {target[0] - planned[0], target[1] - planned[1],
                             target[2] - planned[2]};
    const float after[3] = {target[0] - moved[0], target[1] - moved[1], target[2] - moved[2]};
    const bool headed = Flat(before) > kNoHeading && Flat(after) > kNoHeading;
    const float turn =
        headed ? std::atan2(after[0], after[2]) - std::atan2(before[0], before[2]) : 0.0f;
    const float pitchTurn = std::atan2(after[1], Flat(after)) - std::atan2(before[1], Flat(before));
    const float pitch = std::clamp(std::atan2(forward[1], Flat(forward)) + pitchTurn,
                                   -kSteepestPitch, kSteepestPitch);
    float heading = std::atan2(forward[0], forward[2]) + turn;
    if (heading > kPi) heading -= 2.0f * kPi;
    if (heading < -kPi) heading += 2.0f * kPi;
    if (!std::isfinite(pitch) || !std::isfinite(heading)) return;
    forward[0] = std::cos(pitch) * std::sin(heading);
    forward[1] = std::sin(pitch);
    forward[2] = std::cos(pitch) * std::cos(heading);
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
        const float spare =
            halfAtVehicles - std::fabs(first[a.axis] - second[a.axis]) / 2.0f - kOverviewEdgeMargin;
        if (!(spare > 0.0f) || wanted == middle) continue;
        eye[a.axis] = middle + std::clamp(wanted - middle, -spare, spare);
    }
}

}  // namespace camerarules
