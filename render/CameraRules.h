#pragma once
// Where the views that follow a vehicle may put the eye, and where they then look. The views'
// own formulas place the eye behind or before the vehicle and look a little down past it; by a
// wall that eye would stand outside the room, and by other vehicles it could stand inside one.
// These rules move such an eye as a camera boom would move: it keeps its length and pitches up
// over the vehicle as the walls shorten its reach, it slides along the walls as the vehicle
// turns, it rises over any vehicle beneath it, and the line of sight turns with it, so that
// the followed vehicle stays where the views put it in the picture. An eye the rules do not
// move is left exactly as the formulas give it.
// The overview, which looks straight down on two vehicles, keeps its picture inside the walls.

namespace camerarules {

// A floor rectangle in x and z, the walls standing on its edges up to `wallTop`.
struct Room {
    float minX, minZ, maxX, maxZ;
    float wallTop = 0.0f;
};

// A model's bounds in its own coordinates (as the model loader gives them).
struct Box {
    float min[3], max[3];
};

// A box upright in the world: the least and the most x, y and z.
struct WorldBox {
    float low[3], high[3];
};

// How far inside the walls a moved eye stops: well past the near plane's corners (a tenth of a
// unit ahead), and far enough that the shadow volumes cut at the walls show no cracks in front
// of it.
constexpr float kWallMargin = 1.0f;

// How far over a vehicle's top an eye right above it stays, and how much lower it may stand
// for each unit that it stands beside the box. The views' own eyes stand 5.5 over the floor,
// higher than any shipped vehicle's top and this clearance, so no vehicle moves them.
constexpr float kVehicleClearance = 2.0f;
constexpr float kClearanceFall = 0.5f;
// What these two promise: an eye kept over a box stands at least this far from it (the least
// of the distance over the slope of the rule, sqrt(d^2 + (2 - d/2)^2) at d = 0.8).
constexpr float kLeastVehicleDistance = 1.78f;

// How near the overview lets a vehicle come to the picture's edge when it moves the picture
// inside the walls: a vehicle's length and a little more.
constexpr float kOverviewEdgeMargin = 6.0f;

// The box round `box` placed by `matrix` (column-major, translation in elements 12 to 14).
WorldBox UprightBox(const Box& box, const float* matrix);

// An eye lying less than kWallMargin inside the room's walls moves to the nearest place that
// far inside, and what that takes of its reach over the floor from `pivot` it gains in height,
// so that its boom from the pivot keeps its length (an eye below the pivot keeps its height).
// An eye inside the margin is left exactly as it is.
void SwingEyeInsideRoom(const Room& room, const float pivot[3], float eye[3]);

// An eye lower than kVehicleClearance over the top of `box`, less kClearanceFall for each unit
// of its distance from the box over the floor, rises to that height; any other eye is left
// exactly as it is, and so is every eye when the box gives no finite top.
void KeepEyeOverBox(const WorldBox& box, float eye[3]);

// The line of sight `forward`, chosen for an eye at `planned` looking past `target`, turned by
// as much as moving the eye to `moved` turned the direction to the target (its turn about the
// up axis and its pitch), so that the target stays where it stood in the picture. Unmoved, the
// line is left exactly as it is. It never turns past nearly straight down or up.
void AimAsPlanned(const float target[3], const float planned[3], const float moved[3],
                  float forward[3]);

// The overview's eye, straight over the midpoint of `first` and `second` and showing a picture
// of `aspect` (width over height) with a field of view of `fovyDegrees`, moves along the floor
// so that its picture at the walls' top lies inside the walls, as far as the picture leaves
// both vehicles kOverviewEdgeMargin inside its edges. Where the room is narrower than the
// picture, the eye moves only as far as it must to keep the whole room in view.
void KeepOverviewInRoom(const Room& room, const float first[3], const float second[3],
                        float fovyDegrees, float aspect, float eye[3]);

}  // namespace camerarules
