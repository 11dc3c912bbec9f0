#include "render/VisibleTexels.h"

#include <algorithm>

namespace {

struct Span {
    float from = 0.0f;
    float to = 1.0f;
};

// The part of an axis of `size` texels that linear sampling can give alpha above 0, when the
// texels of alpha above 0 lie from `first` to `last`. A texel blends into the samples up to
// half a texel past its edges; half a texel more keeps clear of rounding.
Span AxisSpan(int first, int last, int size) {
    if (first <= 0 || last >= size - 1) return {};
    return {static_cast<float>(first - 1) / static_cast<float>(size),
            static_cast<float>(last + 2) / static_cast<float>(size)};
}

}  // namespace

TexCoordRect VisibleRect(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    int firstX = width, lastX = -1, firstY = height, lastY = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            firstX = std::min(firstX, x);
            lastX = std::max(lastX, x);
            firstY = std::min(firstY, y);
            lastY = std::max(lastY, y);
        }
    }
    if (lastX < 0) return {};
    const Span s = AxisSpan(firstX, lastX, width);
    const Span t = AxisSpan(firstY, lastY, height);
    return {s.from, t.from, s.to, t.to};
}
