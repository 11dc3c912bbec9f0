#pragma once
// The order in which a render list's models are drawn.
#include <list>
#include <vector>

#include "render/CameraMode.h"

class MeshTree;

// In the overhead views every model, from the back of the list to its
// front, so the tall casters come last; in any other mode front to back, without the models
// that are scenery (those the entity pass draws).
std::vector<MeshTree*> RenderListDrawOrder(const std::list<MeshTree*>& list, CameraMode cameraMode);
