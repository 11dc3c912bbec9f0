#pragma once
// The solid blocks a piece of furniture is built of, and the black outline pixels of a level
// frame that lie beyond one of them as seen from the eye. An eye inside such a block, or
// nearer to its face than the near plane, sees none of its faces but all of their edges as
// outline lines, across whatever lies beyond: the picture tests count those pixels.
#include <array>
#include <cstddef>
#include <vector>

class MeshTree;
struct MeshData;

namespace gltest {

// For each corner of `mesh`, the corner that stands for the closed shape it belongs to: the
// corners joined by triangles share one. The shapes the test models are built of.
std::vector<std::size_t> ShapeOfEachCorner(const MeshData& mesh);

// A solid upright block in the world.
struct Block {
    std::array<double, 3> low, high;
};

// The blocks `model` is built of: each set of triangles joined by shared corners whose
// corners all stand at corners of their upright box, with some thickness on every axis (its
// rounded and turned parts, and flat panels that show one side only, are left out), placed
// by the model's matrix, which turns it by a multiple of a quarter.
std::vector<Block> BlocksOf(const MeshTree& model);

// The black pixels of `rgba` (rows from the top) whose point, read from `depth` and placed by
// the column-major `view` and `projection` the frame was drawn with, lies beyond one of
// `blocks` seen from the eye; each is marked magenta in `marked`, a copy of `rgba`.
int OutlinesBeyondBlocks(const std::vector<unsigned char>& rgba, const std::vector<float>& depth,
                         const float view[16], const float projection[16],
                         const std::vector<Block>& blocks, std::vector<unsigned char>& marked);

}  // namespace gltest
