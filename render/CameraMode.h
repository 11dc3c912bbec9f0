#pragma once
// The camera's modes: the level screen chooses one (1 to 5) and the camera reports the view it
// built (0 to 4: the orbit is reported as the chase view). The renderer asks only whether a
// mode looks straight down.

enum CameraMode {
    NoView = 0,  // before the first view; the level screen treats it as the chase view
    ChaseCamera = 1,
    TopDownCamera = 2,
    FrontCamera = 3,
    OverviewCamera = 4,  // both players from above
    DefeatCamera = 5,    // the orbit round player one's wreck
};

// The top-down view and the overview look straight down: render list 2 is then drawn back to
// front with its scenery, and the tall casters turn see-through over what stands under them.
constexpr bool IsOverheadView(CameraMode mode) {
    return mode == TopDownCamera || mode == OverviewCamera;
}
