#include "tests/gl/ModelTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

#include "render/MeshTree.h"
#include "tests/gl/PieceBlocks.h"

namespace gltest {

namespace {

// The rays a point is counted inside by: each leaves it in a direction that no face, edge or
// corner of these models lines up with, and the point is inside where most of them cross an
// odd number of faces, so that a ray that still passes exactly through an edge (and counts a
// crossing twice or not at all) is outvoted.
constexpr Point kRays[3] = {
    {0.2311, 0.9123, 0.3381}, {-0.6167, 0.3291, 0.7152}, {0.4519, -0.7913, -0.4117}};
// A vertical line this near a triangle's edge counts as meeting it: the faces under a point
// are split into triangles along their diagonals, and a point over the diagonal must still
// find the face.
constexpr double kOnTheEdge = 1e-9;

Point Sub(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Where the ray from `from` along `direction` meets the triangle `t` (Moller and Trumbore),
// with its barycentric coordinates allowed `slack` outside the triangle; negative where it
// does not.
double RayMeets(const Point& from, const Point& direction, const std::array<Point, 3>& t,
                double slack) {
    const Point e1 = Sub(t[1], t[0]);
    const Point e2 = Sub(t[2], t[0]);
    const Point p = Cross(direction, e2);
    const double det = Dot(e1, p);
    if (std::fabs(det) < 1e-15) return -1.0;
    const Point s = Sub(from, t[0]);
    const double u = Dot(s, p) / det;
    if (u < -slack || u > 1.0 + slack) return -1.0;
    const Point q = Cross(s, e1);
    const double v = Dot(direction, q) / det;
    if (v < -slack || u + v > 1.0 + slack) return -1.0;
    return Dot(e2, q) / det;
}

double DistanceToBox(const Point& low, const Point& high, const Point& p) {
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double out = std::max({low[a] - p[a], 0.0, p[a] - high[a]});
        sum += out * out;
    }
    return std::sqrt(sum);
}

bool InBox(const ModelTriangles::Solid& part, const Point& p) {
    for (int a = 0; a < 3; ++a)
        if (p[a] < part.low[a] || p[a] > part.high[a]) return false;
    return true;
}

}  // namespace

double DistanceToTriangle(const Point& p, const std::array<Point, 3>& t) {
    // The nearest point of the triangle by the region `p` falls in (after Ericson's
    // Real-Time Collision Detection, 5.1.5).
    const Point& a = t[0];
    const Point& b = t[1];
    const Point& c = t[2];
    const Point ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
    const auto distance = [&](const Point& q) {
        const Point d = Sub(p, q);
        return std::sqrt(Dot(d, d));
    };
    const auto along = [](const Point& from, const Point& edge, double share) {
        return Point{from[0] + edge[0] * share, from[1] + edge[1] * share,
                     from[2] + edge[2] * share};
    };
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0) return distance(a);
    const Point bp = Sub(p, b);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3) return distance(b);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return distance(along(a, ab, d1 / (d1 - d3)));
    const Point cp = Sub(p, c);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6) return distance(c);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return distance(along(a, ac, d2 / (d2 - d6)));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0)
        return distance(along(b, Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    const double denominator = 1.0 / (va + vb + vc);
    const double v = vb * denominator, w = vc * denominator;
    return distance(
        {a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w});
}

ModelTriangles::ModelTriangles(const MeshTree& model) {
    if (!model.mesh || !model.matrix) return;
    const MeshData& mesh = *model.mesh;
    const float* m = model.matrix->m;
    std::vector<Point> world(mesh.vertices.size());
    for (std::size_t v = 0; v < world.size(); ++v) {
        const std::array<float, 3>& p = mesh.vertices[v];
        for (int row = 0; row < 3; ++row)
            world[v][row] = static_cast<double>(m[row]) * p[0] +
                            static_cast<double>(m[4 + row]) * p[1] +
                            static_cast<double>(m[8 + row]) * p[2] + m[12 + row];
    }
    // The closed solids: the triangles joined by shared vertices.
    const std::vector<std::size_t> root = ShapeOfEachCorner(mesh);
    std::vector<std::size_t> solidOfRoot(world.size(), world.size());
    for (const MeshTriangle& t : mesh.triangles) {
        const std::size_t r = root[t.vertexIndices[0]];
        if (solidOfRoot[r] == world.size()) {
            solidOfRoot[r] = solids.size();
            solids.emplace_back();
        }
        Solid& part = solids[solidOfRoot[r]];
        std::array<Point, 3> corners;
        for (int k = 0; k < 3; ++k) corners[k] = world[t.vertexIndices[k]];
        part.triangles.push_back(corners);
    }
    bool first = true;
    for (Solid& part : solids) {
        part.low = part.high = part.triangles.front()[0];
        for (const auto& t : part.triangles)
            for (const Point& p : t)
                for (int a = 0; a < 3; ++a) {
                    part.low[a] = std::min(part.low[a], p[a]);
                    part.high[a] = std::max(part.high[a], p[a]);
                }
        for (int a = 0; a < 3; ++a) {
            low[a] = first ? part.low[a] : std::min(low[a], part.low[a]);
            high[a] = first ? part.high[a] : std::max(high[a], part.high[a]);
        }
        first = false;
    }
}

bool ModelTriangles::Inside(const Point& p) const {
    for (const Solid& part : solids) {
        if (!InBox(part, p)) continue;
        int odd = 0;
        for (const Point& ray : kRays) {
            int crossings = 0;
            for (const auto& t : part.triangles) crossings += RayMeets(p, ray, t, 0.0) > 0.0;
            odd += crossings % 2;
        }
        if (odd * 2 > static_cast<int>(std::size(kRays))) return true;
    }
    return false;
}

double ModelTriangles::DistanceTo(const Point& p, double farthest) const {
    double nearest = farthest;
    for (const Solid& part : solids) {
        if (DistanceToBox(part.low, part.high, p) >= nearest) continue;
        for (const auto& t : part.triangles) nearest = std::min(nearest, DistanceToTriangle(p, t));
    }
    return nearest;
}

double ModelTriangles::NextAbove(const Point& p) const {
    constexpr Point kUp = {0.0, 1.0, 0.0};
    double lowest = std::numeric_limits<double>::infinity();
    for (const Solid& part : solids) {
        if (p[0] < part.low[0] || p[0] > part.high[0] || p[2] < part.low[2] ||
            p[2] > part.high[2] || p[1] > part.high[1])
            continue;
        for (const auto& t : part.triangles) {
            const double up = RayMeets(p, kUp, t, kOnTheEdge);
            if (up >= 0.0) lowest = std::min(lowest, p[1] + up);
        }
    }
    return lowest;
}

}  // namespace gltest
