#include "tests/gl/PieceBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "render/MeshTree.h"
#include "render/OutlineEdges.h"
#include "tests/gl/GlHarness.h"

namespace gltest {

namespace {

constexpr int kW = GlHarness::kWidth;
constexpr int kH = GlHarness::kHeight;
// A line this little beyond a block's face lies on it, as far as the depth buffer tells.
constexpr double kOnTheFace = 0.05;
// A line through a pixel's middle that passes less than this many pixels' width inside a
// block's side grazes it.
constexpr double kGrazingPixels = 1.5;
// Corners this near a side of their box stand on it; a block thinner than this is a panel.
constexpr double kOnTheSide = 1e-3;

// The inverse of the column-major `m` by Gauss-Jordan elimination; false when it has none.
bool Invert(const double m[16], double inverse[16]) {
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            a[row][column] = m[column * 4 + row];
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
        if (std::fabs(a[pivot][column]) < 1e-12) return false;
        std::swap(a[pivot], a[column]);
        const double scale = a[column][column];
        for (double& v : a[column]) v /= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            const double factor = a[row][column];
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
        }
    }
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) inverse[column * 4 + row] = a[row][column + 4];
    return true;
}

// Where the line from `eye` along the unit `direction` enters `block` (0 when the eye is
// inside it); negative when it misses.
double EntersAt(const Block& block, const double eye[3], const double direction[3]) {
    double enter = 0.0, leave = 1e30;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(direction[a]) < 1e-12) {
            if (eye[a] < block.low[a] || eye[a] > block.high[a]) return -1.0;
            continue;
        }
        double t0 = (block.low[a] - eye[a]) / direction[a];
        double t1 = (block.high[a] - eye[a]) / direction[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave ? enter : -1.0;
}

// Whether the point `length` along the unit `direction` from `eye` lies beyond `block`: the
// line enters the block before it, and not only by grazing a side or an edge, where the
// block's own faces may leave the pixel to what lies beyond.
bool Beyond(const Block& block, const double eye[3], const double direction[3], double length,
            double pixelWidth) {
    const double enter = EntersAt(block, eye, direction);
    if (!(enter >= 0.0 && enter < length - kOnTheFace)) return false;
    const double inset = kOnTheFace + kGrazingPixels * pixelWidth * enter;
    Block inner = block;
    for (int a = 0; a < 3; ++a) {
        inner.low[a] += inset;
        inner.high[a] -= inset;
        if (inner.low[a] > inner.high[a]) return false;
    }
    const double deep = EntersAt(inner, eye, direction);
    return deep >= 0.0 && deep < length - kOnTheFace;
}

}  // namespace

std::vector<std::size_t> ShapeOfEachCorner(const MeshData& mesh) {
    std::vector<std::size_t> root(mesh.vertices.size());
    std::iota(root.begin(), root.end(), std::size_t{0});
    const auto find = [&](std::size_t v) {
        while (root[v] != v) v = root[v] = root[root[v]];
        return v;
    };
    for (const MeshTriangle& t : mesh.triangles)
        for (int k = 1; k < 3; ++k) root[find(t.vertexIndices[k])] = find(t.vertexIndices[0]);
    for (std::size_t v = 0; v < root.size(); ++v) root[v] = find(v);
    return root;
}

std::vector<Block> BlocksOf(const MeshTree& model) {
    const MeshData& mesh = *model.mesh;
    const std::vector<std::size_t> root = ShapeOfEachCorner(mesh);
    const auto find = [&](std::size_t v) { return root[v]; };

    const float* m = model.matrix->m;
    std::vector<Block> blocks;
    for (std::size_t r = 0; r < root.size(); ++r) {
        if (find(r) != r) continue;
        Block block{};
        bool first = true;
        std::vector<std::array<double, 3>> corners;
        for (std::size_t v = 0; v < root.size(); ++v) {
            if (find(v) != r) continue;
            const std::array<float, 3>& p = mesh.vertices[v];
            std::array<double, 3> w{};
            for (int row = 0; row < 3; ++row)
                w[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
            corners.push_back(w);
            for (int a = 0; a < 3; ++a) {
                block.low[a] = first ? w[a] : std::min(block.low[a], w[a]);
                block.high[a] = first ? w[a] : std::max(block.high[a], w[a]);
            }
            first = false;
        }
        const bool upright = std::all_of(corners.begin(), corners.end(), [&](const auto& w) {
            for (int a = 0; a < 3; ++a)
                if (std::fabs(w[a] - block.low[a]) > kOnTheSide &&
                    std::fabs(w[a] - block.high[a]) > kOnTheSide)
                    return false;
            return true;
        });
        bool thick = true;
        for (int a = 0; a < 3; ++a) thick = thick && block.high[a] - block.low[a] > kOnTheSide;
        if (upright && thick) blocks.push_back(block);
    }
    return blocks;
}

int OutlinesBeyondBlocks(const std::vector<unsigned char>& rgba, const std::vector<float>& depth,
                         const float view[16], const float projection[16],
                         const std::vector<Block>& blocks, std::vector<unsigned char>& marked) {
    double eye[3];
    if (!EyeOfView(view, eye)) return 0;
    // From the window back to the world: the inverse of the projection times the view.
    double clipOfWorld[16] = {};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                clipOfWorld[column * 4 + row] +=
                    static_cast<double>(projection[k * 4 + row]) * view[column * 4 + k];
    double worldOfClip[16];
    if (!Invert(clipOfWorld, worldOfClip)) return 0;

    // A pixel's width across, a unit away from the eye.
    const double pixelWidth = 2.0 / (static_cast<double>(projection[5]) * kH);

    std::vector<std::uint8_t> counted(static_cast<std::size_t>(kW) * kH, 0);
    int beyond = 0;
    for (const Block& b : blocks) {
        // Only a pixel round the block's corners' places on the window can lie beyond it;
        // anywhere when some corners stand level with the eye or behind it, and nowhere when
        // all of them do.
        int x0 = kW, x1 = -1, row0 = kH, row1 = -1;
        int behind = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const double p[3] = {(corner & 1) ? b.high[0] : b.low[0],
                                 (corner & 2) ? b.high[1] : b.low[1],
                                 (corner & 4) ? b.high[2] : b.low[2]};
            double c[4];
            for (int row = 0; row < 4; ++row)
                c[row] = clipOfWorld[row] * p[0] + clipOfWorld[4 + row] * p[1] +
                         clipOfWorld[8 + row] * p[2] + clipOfWorld[12 + row];
            if (!(c[3] > 1e-6)) {
                ++behind;
                continue;
            }
            const double x = std::clamp((c[0] / c[3] + 1.0) / 2.0 * kW, -2.0, kW + 2.0);
            const double y = std::clamp((c[1] / c[3] + 1.0) / 2.0 * kH, -2.0, kH + 2.0);
            x0 = std::min(x0, static_cast<int>(std::floor(x)) - 1);
            x1 = std::max(x1, static_cast<int>(std::ceil(x)) + 1);
            row0 = std::min(row0, static_cast<int>(std::floor(y)) - 1);
            row1 = std::max(row1, static_cast<int>(std::ceil(y)) + 1);
        }
        if (behind == 8) continue;
        if (behind > 0) x0 = 0, x1 = kW - 1, row0 = 0, row1 = kH - 1;
        x0 = std::max(x0, 0), row0 = std::max(row0, 0);
        x1 = std::min(x1, kW - 1), row1 = std::min(row1, kH - 1);
        for (int row = row0; row <= row1; ++row)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t pixel = static_cast<std::size_t>(kH - 1 - row) * kW + x;
                const std::size_t i = pixel * 4;
                if (counted[pixel] || rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0)
                    continue;
                const double window[4] = {2.0 * (x + 0.5) / kW - 1.0, 2.0 * (row + 0.5) / kH - 1.0,
                                          2.0 * depth[static_cast<std::size_t>(row) * kW + x] - 1.0,
                                          1.0};
                double w[4];
                for (int r = 0; r < 4; ++r)
                    w[r] = worldOfClip[r] * window[0] + worldOfClip[4 + r] * window[1] +
                           worldOfClip[8 + r] * window[2] + worldOfClip[12 + r] * window[3];
                if (w[3] == 0.0) continue;
                double direction[3];
                for (int a = 0; a < 3; ++a) direction[a] = w[a] / w[3] - eye[a];
                const double length =
                    std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                              direction[2] * direction[2]);
                for (double& d : direction) d /= length;
                if (!Beyond(b, eye, direction, length, pixelWidth)) continue;
                counted[pixel] = 1;
                ++beyond;
                marked[i] = 255;
                marked[i + 1] = 0;
                marked[i + 2] = 255;
            }
    }
    return beyond;
}

}  // namespace gltest
