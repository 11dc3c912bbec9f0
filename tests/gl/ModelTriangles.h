#pragma once
// A placed model's own triangles, to measure a point in the world against: whether it lies
// inside one of the model's closed solids, and how near it comes to any of its faces. The
// picture tests hold the camera's eye to these rather than to whatever boxes the camera is
// shown, so that a part the camera does not know of still counts.
#include <array>
#include <vector>

class MeshTree;

namespace gltest {

using Point = std::array<double, 3>;

class ModelTriangles {
public:
    // One closed part: a set of triangles joined by shared vertices, in the world, and the
    // upright box round them.
    struct Solid {
        Point low, high;
        std::vector<std::array<Point, 3>> triangles;
    };

    // `model`'s triangles placed by its matrix (column-major, translation in 12 to 14); a
    // model without a mesh or a matrix has none.
    explicit ModelTriangles(const MeshTree& model);

    // Whether `p` lies inside one of the closed solids.
    bool Inside(const Point& p) const;
    // The distance from `p` to the nearest triangle; solids whose box stands farther than
    // `farthest` are not looked at, and then at least `farthest` comes back.
    double DistanceTo(const Point& p, double farthest = 1e30) const;
    // The height of the lowest triangle straight over `p` (at or above it); +infinity where
    // there is none.
    double NextAbove(const Point& p) const;

    const std::vector<Solid>& Solids() const { return solids; }
    bool Empty() const { return solids.empty(); }
    // The upright box round all the triangles (meaningless when there are none).
    const Point& Low() const { return low; }
    const Point& High() const { return high; }

private:
    std::vector<Solid> solids;
    Point low{}, high{};
};

// The distance from `p` to the triangle `t`.
double DistanceToTriangle(const Point& p, const std::array<Point, 3>& t);

}  // namespace gltest
