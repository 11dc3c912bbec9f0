#pragma once
// The solid parts of a model: each set of its triangles joined by shared corners (the closed
// shapes a model is built of: a bed's legs, its frame, its mattress), as the box round their
// corners in the model's own coordinates. The camera keeps its eyes out of every one.
#include <vector>

#include "render/CameraRules.h"

struct MeshData;

std::vector<camerarules::Box> SolidPartsOf(const MeshData& mesh);
