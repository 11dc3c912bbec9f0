#pragma once
// Where the views that follow a vehicle may put the eye. The views' own formulas place the eye
// behind or before the vehicle and look a little down past it; by a wall, a piece of furniture
// or another vehicle that eye would stand outside the room or inside something solid. These
// rules move such an eye as a camera boom with a probe on its end moves: the boom runs from a
// pivot over the followed vehicle to the formulas' eye, and where something solid stands in its
// way it is shortened to stop in front of the first thing it meets. The eye then stands on the
// line from the pivot to the formulas' eye and keeps the formulas' line of sight, so the view
// ahead and the direction to the pivot are the formulas' own: the vehicle comes nearer and
// larger, and the room ahead stays in view. Another vehicle is passed over rather than cut at:
// the eye rises over the slope of its hill, and only one that hides the followed vehicle brings
// the boom in, at its own pace, so that the eye moves no faster than the vehicles do. The line of
// sight turns from frame to frame no farther than the followed vehicle turns. An eye the rules do
// not move is left exactly as the formulas give it. The overview, which looks straight down on two
// vehicles, keeps its picture inside the walls.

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

// How far inside the walls the boom stops: well past the near plane's corners (a tenth of a
// unit ahead), and far enough that the shadow volumes cut at the walls show no cracks in front
// of the eye.
constexpr float kWallMargin = 1.0f;

// The probe's radius: how far from every solid box (furniture, vehicles, batteries, the followed
// vehicle itself) the boom stops. Four times the reach of the near plane's corners (0.12), so
// that no face of a box is ever cut open in front of the eye and its outline edges stay short.
constexpr float kProbeRadius = 0.5f;

// How high over the top of the followed vehicle's box the boom's pivot stands: the boom never
// comes nearer the vehicle than this from above, and passes over anything lower than the pivot
// less the probe's radius (other vehicles as tall as the followed one among them).
constexpr float kPivotOverTop = 0.75f;

// How fast a shortened boom grows back, in units a second: a boom cut short by a wall it grazed
// as the vehicle turned comes back out smoothly instead of whipping out along the wall. It
// shortens at once, so that the eye never stands inside anything.
constexpr float kBoomGrowth = 24.0f;

// How steeply the eye's way over another vehicle falls off round it: a unit down for every unit
// out on the floor from its box grown by the probe's radius. Another vehicle does not cut the
// boom at once: where it comes under the eye, the eye passes over it on this slope, so that it
// rises and comes down as the vehicle moves and no faster.
constexpr float kHillSlope = 1.0f;
// How fast the boom comes in on its own in front of another vehicle standing in its way (units
// a second): an eye passing over the vehicle's slope on the way moves no faster than a boom
// grows back (the slope's unit up for a unit out, in one move of sqrt(2)).
constexpr float kVehicleCut = kBoomGrowth * 0.70710678f;

// The steepest a shortened boom's line of sight looks down (radians): the picture's top edge
// then stands a little over the horizon, so the room ahead stays in view however near the eye
// comes over the vehicle.
constexpr float kSteepestLook = 0.37f;
// The defeat orbit shows the wreck, not the room ahead: its line of sight may look down as far
// as keeps the wreck in the picture when a wall or a piece brings the eye in over it.
constexpr float kSteepestOrbitLook = 1.2f;
// How far from the pivot the orbit's eye stays: where a wall or a piece cuts its boom shorter,
// the eye rises over the wreck by what the boom lost, as far as what stands overhead allows.
constexpr float kOrbitLeastBoom = 7.0f;

// How near the overview lets a vehicle come to the picture's edge when it moves the picture
// inside the walls: a vehicle's length and a little more.
constexpr float kOverviewEdgeMargin = 6.0f;

// The box round `box` placed by `matrix` (column-major, translation in elements 12 to 14).
WorldBox UprightBox(const Box& box, const float* matrix);

// The boom's pivot over `followed`: over the middle of its floor, kPivotOverTop over its top.
// A box that gives no finite place leaves the pivot kPivotOverTop over `position`.
void PivotOver(const WorldBox& followed, const float position[3], float pivot[3]);

// The share (0 to 1) of the line from `from` to `to` that stays kWallMargin inside the room's
// walls (and below its walls' top): 1 when all of it does. A `from` already nearer a wall than
// the margin may still move away from it, never nearer.
float ReachInsideRoom(const Room& room, const float from[3], const float to[3]);

// The share (0 to 1) of the line from `from` to `to` that stays at least `radius` clear of `box`
// (as the box grown by the radius on every side): 1 when all of it does, and when `from` itself
// stands inside that grown box (a line that starts inside cannot tell where to stop). A box that
// is not finite stops nothing.
float ReachPastBox(const WorldBox& box, float radius, const float from[3], const float to[3]);

// The height of the hill over `box` at the floor point (x, z): the top of the box grown by
// `radius` over its grown floor, falling by kHillSlope for each unit out from it (the farther
// of the two axes). A box that is not finite has no hill (the lowest float).
float HillHeight(const WorldBox& box, float radius, float x, float z);

// The middle of the far edge of `followed`'s top, seen along `boom` (from the pivot out to the
// eye): the point of the followed vehicle that stays in sight longest behind another one.
void FarTopEdge(const WorldBox& followed, const float boom[3], float edge[3]);

// The share (0 to 1) of the line from `from` to `to` that stays over the hill of `box`: 1 when
// all of it does. Where `from` already stands under the hill (beside a vehicle taller than
// itself), the share that stays `radius` clear of the box itself (ReachPastBox).
float ReachOverHill(const WorldBox& box, float radius, const float from[3], const float to[3]);

// The angle in radians between two directions (0 when either has no length).
float AngleBetween(const float a[3], const float b[3]);

// The line of sight `forward`, wanted for this frame, turned from `last` (last frame's) no
// farther than `most` radians: it keeps its heading and moves its pitch from `last`'s toward
// its own as far as the rest allows (where even the heading is too far, it turns from `last`
// toward it as far as allowed). Left exactly as it is when it lies within reach.
void TurnNoFartherThan(const float last[3], float most, float forward[3]);

// The line of sight `forward`, chosen for an eye at `planned` looking past `target`, pitched
// down by as much as bringing the eye in to `moved` lowered the direction to the target, so
// that the vehicle stays in the picture as the eye comes near, but never steeper than
// `steepest` radians (nor lifted by the move). Its heading is kept. Unmoved, the line is left
// exactly as it is.
void LookDownAsTheBoomShortens(const float target[3], const float planned[3], const float moved[3],
                               float steepest, float forward[3]);

// The overview's eye, straight over the midpoint of `first` and `second` and showing a picture
// of `aspect` (width over height) with a field of view of `fovyDegrees`, moves along the floor
// so that its picture at the walls' top lies inside the walls, as far as the picture leaves
// both vehicles kOverviewEdgeMargin inside its edges. Where the room is narrower than the
// picture, the eye moves only as far as it must to keep the whole room in view.
void KeepOverviewInRoom(const Room& room, const float first[3], const float second[3],
                        float fovyDegrees, float aspect, float eye[3]);

}  // namespace camerarules
