#include "particles/BillboardScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Texture coordinates of the corners, in the order the billboard gives them.
constexpr float kCornerTexCoords[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
// The strip's two triangles.
constexpr int kTriangles[2][3] = {{0, 1, 2}, {2, 1, 3}};

struct Stretch {
    // Window pixels per eye-space unit: x and y of the window by x and y of the camera plane.
    double byEye[2][2];
    float width, height;
};

// The texels that a step of one pixel across and one down cover within one triangle.
float TriangleTexelsPerPixel(const Stretch& stretch, const float corners[4][2],
                             const int triangle[3]) {
    double edges[2][2];
    double texels[2][2];
    for (int e = 0; e < 2; ++e) {
        const int from = triangle[0];
        const int to = triangle[e + 1];
        const double dx = corners[to][0] - corners[from][0];
        const double dy = corners[to][1] - corners[from][1];
        for (int axis = 0; axis < 2; ++axis)
            edges[e][axis] = stretch.byEye[axis][0] * dx + stretch.byEye[axis][1] * dy;
        texels[e][0] = (kCornerTexCoords[to][0] - kCornerTexCoords[from][0]) * stretch.width;
        texels[e][1] = (kCornerTexCoords[to][1] - kCornerTexCoords[from][1]) * stretch.height;
    }
    const double det = edges[0][0] * edges[1][1] - edges[1][0] * edges[0][1];
    if (!(std::fabs(det) > 1e-9)) return kUnknownTexelsPerPixel;
    double across = 0.0;
    double down = 0.0;
    for (int c = 0; c < 2; ++c) {
        across += std::fabs((texels[0][c] * edges[1][1] - texels[1][c] * edges[0][1]) / det);
        down += std::fabs((texels[1][c] * edges[0][0] - texels[0][c] * edges[1][0]) / det);
    }
    return static_cast<float>(std::max(across, down));
}

}  // namespace

float BillboardTexelsPerPixel(const float projection[16], const int viewport[4], const float eye[3],
                              const float corners[4][2], int width, int height) {
    if (projection[3] != 0.0f || projection[7] != 0.0f) return kUnknownTexelsPerPixel;
    const double w = static_cast<double>(projection[11]) * eye[2] + projection[15];
    if (!(w > 0.0)) return kUnknownTexelsPerPixel;
    Stretch stretch;
    for (int axis = 0; axis < 2; ++axis) {
        const double halfViewport = viewport[2 + axis] / 2.0;
        stretch.byEye[axis][0] = halfViewport * projection[axis] / w;
        stretch.byEye[axis][1] = halfViewport * projection[4 + axis] / w;
    }
    stretch.width = static_cast<float>(width);
    stretch.height = static_cast<float>(height);
    float most = 0.0f;
    for (const auto& triangle : kTriangles)
        most = std::max(most, TriangleTexelsPerPixel(stretch, corners, triangle));
    return most;
}
