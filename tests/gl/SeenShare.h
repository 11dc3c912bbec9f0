#pragma once
// What a player sees of one model in a level frame: the share of the screen where that model
// is the nearest thing drawn. The whole frame is drawn by the game's own steps, then the model
// alone from the same eye, and the pixels where the two agree on the distance count, so that
// a vehicle behind a piece of furniture or another vehicle counts only where it shows.
#include <vector>

class MeshTree;

namespace gltest {

// The level frame that SeenShareOf drew: its colours, rows from the top as the harness reads
// them, and its depth buffer, rows from the bottom as GL reads it.
struct DrawnFrame {
    std::vector<unsigned char> rgba;
    std::vector<float> depth;
};

// Draws two frames (the level's and the model's alone) and swaps after each; hands back the
// level's frame in `drawn` where one is given.
double SeenShareOf(MeshTree* model, DrawnFrame* drawn = nullptr);

}  // namespace gltest
