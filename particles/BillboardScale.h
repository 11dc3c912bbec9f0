#pragma once
// How large a billboard's texels come out on screen: a billboard lies in a plane facing the
// camera, so its texture is stretched evenly over each of its two triangles.
#include <limits>

inline constexpr float kUnknownTexelsPerPixel = std::numeric_limits<float>::infinity();

// The most texels of a `width` x `height` frame that one pixel's step across or down the
// window covers anywhere on the billboard (counting both texture directions together). The
// billboard stands at eye-space point `eye`, its corners offset from it in the camera plane
// by `corners`, in the order of the texture coordinates (1,1), (0,1), (1,0), (0,0); the
// projection matrix and the viewport are GL's. At most 1, no pixel shows less than a whole
// texel. kUnknownTexelsPerPixel for a billboard at or behind the eye, a flat one, or a
// projection whose depth division changes across the camera plane.
float BillboardTexelsPerPixel(const float projection[16], const int viewport[4], const float eye[3],
                              const float corners[4][2], int width, int height);
