#pragma once
// Boxes upright in the world, worked out by the tests themselves from the models' bounds and
// transforms, so that what they expect of the camera does not lean on the camera's own sums.
#include <algorithm>
#include <cmath>

#include "render/MeshTree.h"

namespace gltest {

// The least and the most x, y and z.
struct UprightBox {
    float low[3], high[3];
};

// The upright box round the box `min`..`max` placed by the column-major `m`.
inline UprightBox BoxAround(const float min[3], const float max[3], const float* m) {
    UprightBox box{};
    for (int corner = 0; corner < 8; ++corner) {
        const float local[3] = {(corner & 1) ? max[0] : min[0], (corner & 2) ? max[1] : min[1],
                                (corner & 4) ? max[2] : min[2]};
        for (int row = 0; row < 3; ++row) {
            const float v =
                m[row] * local[0] + m[4 + row] * local[1] + m[8 + row] * local[2] + m[12 + row];
            box.low[row] = corner == 0 ? v : std::min(box.low[row], v);
            box.high[row] = corner == 0 ? v : std::max(box.high[row], v);
        }
    }
    return box;
}

// The box round `model`'s bounds placed by `m`.
inline UprightBox BoxOf(const MeshTree& model, const float* m) {
    return BoxAround(model.boundsMin, model.boundsMax, m);
}

inline float DistanceToBox(const UprightBox& box, const float p[3]) {
    float sum = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const float out = std::max({box.low[c] - p[c], 0.0f, p[c] - box.high[c]});
        sum += out * out;
    }
    return std::sqrt(sum);
}

}  // namespace gltest
