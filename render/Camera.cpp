#include "render/Camera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/Matrix.h"
#include "app/Window.h"
#include "render/GraphicsSystem.h"

namespace {

constexpr float kOrbitTilt = 0.2f;
constexpr float kOverviewHeightPerSpan = 1.5f;
constexpr float kOverviewBaseHeight = 30.0f;
constexpr float kFieldOfViewDegrees = 45.0f;
// A pivot that moves farther than this between two views (a cell) was put somewhere else, not
// driven: the boom there takes its length at once.
constexpr float kPivotJump = 4.0f;
// How far the probe stays from every solid box.
constexpr float kProbeRadius = camerarules::kProbeRadius;
// The chase and front views' line of sight turns at most half as much again as the vehicle
// turns, plus what its own move across the line explains: enough for its heading to follow the
// vehicle's and for its pitch to come down as the boom comes in, and no lurch in any frame.
constexpr float kTurnWithTheVehicle = 1.5f;

void Identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void SetColumn(float frame[16], int first, float x, float y, float z) {
    frame[first] = x;
    frame[first + 1] = y;
    frame[first + 2] = z;
}

}  // namespace

Camera::Camera() {
    Identity(modelViewBeforeLight);
    Identity(modelViewAfterLight);
    Identity(view);
    Identity(projection);
    for (float* frame : {chaseFrame, topDownFrame, frontFrame, overviewFrame, orbitFrame})
        Identity(frame);
}

void Camera::SetRoom(float minX, float minZ, float maxX, float maxZ, float wallTop) {
    room = {minX, minZ, maxX, maxZ, wallTop};
    hasRoom = true;
}

void Camera::SetFollowedBox(const float min[3], const float max[3]) {
    for (int i = 0; i < 3; ++i) {
        followedBox.min[i] = min[i];
        followedBox.max[i] = max[i];
    }
    hasFollowedBox = true;
}

void Camera::AddVehicleBox(const float min[3], const float max[3], const float* matrix) {
    Box box;
    for (int i = 0; i < 3; ++i) {
        box.min[i] = min[i];
        box.max[i] = max[i];
    }
    vehicleBoxes.push_back(camerarules::UprightBox(box, matrix));
}

float Camera::StillReach(const float from[3], const float to[3], const WorldBox* followed) const {
    float reach = hasRoom ? camerarules::ReachInsideRoom(room, from, to) : 1.0f;
    const auto stopAt = [&](const WorldBox& box) {
        reach = std::min(reach, camerarules::ReachPastBox(box, kProbeRadius, from, to));
    };
    if (followed) stopAt(*followed);
    for (const WorldBox& box : pieceBoxes) stopAt(box);
    return reach;
}

float Camera::ReachOverVehicles(const float pivot[3], const float to[3], const float eye[3],
                                const float farTop[3]) const {
    float reach = 1.0f;
    for (const WorldBox& box : vehicleBoxes) {
        // One that leaves the far edge of the followed vehicle's top in sight from the eye is
        // passed over: the eye rises over it where it must, and the player sees the own
        // vehicle beyond it.
        if (eye && camerarules::ReachPastBox(box, 0.0f, eye, farTop) >= 1.0f) continue;
        reach = std::min(reach, camerarules::ReachOverHill(box, kProbeRadius, pivot, to));
    }
    return reach;
}

float Camera::ReachPastVehicles(const float from[3], const float to[3]) const {
    float reach = 1.0f;
    for (const WorldBox& box : vehicleBoxes)
        reach = std::min(reach, camerarules::ReachPastBox(box, kProbeRadius, from, to));
    return reach;
}

float Camera::HeightOverVehicles(const float pivot[3], const float eye[3]) const {
    float height = eye[1];
    for (const WorldBox& box : vehicleBoxes) {
        // A vehicle whose hill holds the pivot stopped the boom in front of its box instead.
        if (pivot[1] < camerarules::HillHeight(box, kProbeRadius, pivot[0], pivot[2])) continue;
        height = std::max(height, camerarules::HillHeight(box, kProbeRadius, eye[0], eye[2]));
    }
    return height;
}

bool Camera::InsideAVehicle(const float point[3]) const {
    // The probe's radius less what the float sums may lose.
    constexpr float kReach = kProbeRadius - 1e-3f;
    for (const WorldBox& box : vehicleBoxes) {
        bool inside = true;
        for (int axis = 0; axis < 3 && inside; ++axis)
            inside = point[axis] > box.low[axis] - kReach && point[axis] < box.high[axis] + kReach;
        if (inside) return true;
    }
    return false;
}

float Camera::BoomLengthNow(bool sameShot, float length, float still, float overVehicles) const {
    if (!sameShot) return std::min(still, overVehicles);
    // Walls and furniture cut the boom at once, so that the eye never stands inside them; a
    // vehicle comes into it no faster than the boom comes in, the eye passing over it.
    const float grown = boomLength + camerarules::kBoomGrowth * frameTime;
    const float cut = boomLength - camerarules::kVehicleCut * frameTime;
    return std::min({grown, std::max(cut, overVehicles), still, length});
}

void Camera::TurnAsTheVehicleDoes(const float f[3], const float position[3], const float eye[3],
                                  const float middle[3], float forward[3]) const {
    const float turn = camerarules::AngleBetween(lastForward, f);
    // What the vehicle's own move across the last line of sight turns the direction to it.
    const float move[3] = {position[0] - lastPosition[0], position[1] - lastPosition[1],
                           position[2] - lastPosition[2]};
    const float look = std::hypot(lastLook[0], lastLook[1], lastLook[2]);
    const float across = look > 0.0f ? std::hypot(move[1] * lastLook[2] - move[2] * lastLook[1],
                                                  move[2] * lastLook[0] - move[0] * lastLook[2],
                                                  move[0] * lastLook[1] - move[1] * lastLook[0]) /
                                           look
                                     : 0.0f;
    const float distance = std::hypot(eye[0] - middle[0], eye[1] - middle[1], eye[2] - middle[2]);
    const float explained = distance > 0.0f ? across / distance : 0.0f;
    camerarules::TurnNoFartherThan(lastLook, kTurnWithTheVehicle * turn + explained, forward);
}

void Camera::KeepEyeClear(CameraMode view, const float* entityMatrix, float frame[16]) {
    const float* position = entityMatrix + 12;
    WorldBox followed{};
    float pivot[3] = {position[0], position[1] + camerarules::kPivotOverTop, position[2]};
    if (hasFollowedBox) {
        followed = camerarules::UprightBox(followedBox, entityMatrix);
        camerarules::PivotOver(followed, position, pivot);
    }
    const WorldBox* own = hasFollowedBox ? &followed : nullptr;
    float* eye = frame + 12;
    const float planned[3] = {eye[0], eye[1], eye[2]};
    const float boom[3] = {eye[0] - pivot[0], eye[1] - pivot[1], eye[2] - pivot[2]};
    const float length = std::sqrt(boom[0] * boom[0] + boom[1] * boom[1] + boom[2] * boom[2]);

    const float moved =
        std::hypot(pivot[0] - boomPivot[0], pivot[1] - boomPivot[1], pivot[2] - boomPivot[2]);
    const bool sameShot = view == boomView && moved < kPivotJump;
    const float still = StillReach(pivot, planned, own) * length;
    // Where the eye would stand for the walls and the furniture alone, and the far edge of the
    // followed vehicle's top as seen from there.
    float stillEye[3];
    for (int i = 0; i < 3; ++i) stillEye[i] = pivot[i] + boom[i] * std::min(still / length, 1.0f);
    float farTop[3] = {position[0], position[1], position[2]};
    if (hasFollowedBox) camerarules::FarTopEdge(followed, boom, farTop);
    const float overVehicles = ReachOverVehicles(pivot, planned, stillEye, farTop) * length;
    float kept = BoomLengthNow(sameShot, length, still, overVehicles);
    const auto placeOnTheBoom = [&] {
        // The whole boom: the formulas' eye to the bit.
        if (!(kept < length) || !std::isfinite(kept)) return;
        for (int i = 0; i < 3; ++i) eye[i] = pivot[i] + boom[i] * (kept / length);
    };
    placeOnTheBoom();
    // Over the other vehicles that came into the boom faster than it comes in; where something
    // overhead or another vehicle leaves no room for that, in front of them at once.
    const float over = HeightOverVehicles(pivot, eye);
    const float lifted[3] = {eye[0], std::max(over, eye[1]), eye[2]};
    if (StillReach(eye, lifted, own) >= 1.0f && !InsideAVehicle(lifted)) {
        eye[1] = lifted[1];
    } else {
        kept = std::min(kept, ReachOverVehicles(pivot, planned, nullptr, nullptr) * length);
        std::copy(planned, planned + 3, eye);
        placeOnTheBoom();
    }
    boomLength = kept;
    boomView = view;
    std::copy(pivot, pivot + 3, boomPivot);
    const float lastRise = orbitRise;
    orbitRise = 0.0f;
    // The orbit has no room ahead to keep in view: a boom cut short beside the wreck rises
    // over it instead, as far as what stands overhead allows, so that the wreck is seen whole.
    // It rises no faster than a boom grows back.
    if (view == DefeatCamera && kept < camerarules::kOrbitLeastBoom) {
        const float wanted = camerarules::kOrbitLeastBoom - kept;
        const float top[3] = {eye[0], eye[1] + wanted, eye[2]};
        float rise = wanted * std::min(StillReach(eye, top, own), ReachPastVehicles(eye, top));
        if (sameShot) rise = std::min(rise, lastRise + camerarules::kBoomGrowth * frameTime);
        eye[1] += rise;
        orbitRise = rise;
    }
    // Straight under the pivot: the vehicle's middle, or its position without a box.
    float middle[3] = {pivot[0], position[1], pivot[2]};
    if (hasFollowedBox) middle[1] = (followed.low[1] + followed.high[1]) / 2.0f;
    const float steepest =
        view == DefeatCamera ? camerarules::kSteepestOrbitLook : camerarules::kSteepestLook;
    camerarules::LookDownAsTheBoomShortens(middle, planned, eye, steepest, frame + 8);
    // The orbit turns round a wreck that stands still, and looks at it wherever it rises.
    if (view != DefeatCamera && sameShot)
        TurnAsTheVehicleDoes(entityMatrix + 8, position, eye, middle, frame + 8);
    std::copy(frame + 8, frame + 11, lastLook);
    std::copy(entityMatrix + 8, entityMatrix + 11, lastForward);
    std::copy(position, position + 3, lastPosition);
}

void Camera::PerspectiveMatrix(float fovyDegrees, float aspect, float zNear, float zFar,
                               float m[16]) {
    const float radians = fovyDegrees / 2.0f * 3.14159265358979f / 180.0f;
    const float cotangent = std::cos(radians) / std::sin(radians);
    const float depth = zFar - zNear;
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / depth;
    m[11] = -1.0f;
    m[14] = -2.0f * zNear * zFar / depth;
}

void Camera::LookAtMatrix(const float eye[3], const float centre[3], const float up[3],
                          float m[16]) {
    float forward[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
    Vec3Normalize(forward);
    float side[3];
    Vec3Cross(forward, up, side);
    Vec3Normalize(side);
    float trueUp[3];
    Vec3Cross(side, forward, trueUp);
    Identity(m);
    for (int column = 0; column < 3; ++column) {
        m[column * 4 + 0] = side[column];
        m[column * 4 + 1] = trueUp[column];
        m[column * 4 + 2] = -forward[column];
    }
    m[12] = -Vec3Dot(side, eye);
    m[13] = -Vec3Dot(trueUp, eye);
    m[14] = Vec3Dot(forward, eye);
}

void Camera::SetPerspective(const float frame[16], float zNear, float zFar) {
    if (graphicsSystem.renderer) {
        const Vector3& light = graphicsSystem.renderer->lightPosition;
        lightEye[0] = light.x;
        lightEye[1] = light.y;
        lightEye[2] = light.z;
        lightEye[3] = 1.0f;
    }
    const float width = static_cast<float>(window.GetWidth());
    const float height = static_cast<float>(window.GetHeight());
    PerspectiveMatrix(kFieldOfViewDegrees, height > 0.0f ? width / height : 1.0f, zNear, zFar,
                      projection);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);

    glMatrixMode(GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewBeforeLight);
    if (!frame) return;
    // Unlike ApplyView, the centre is the frame's forward column itself.
    LookAtMatrix(frame + 12, frame + 8, frame + 4, view);
    glLoadMatrixf(view);
}

void Camera::ApplyView(const float frame[16]) {
    if (frame) {
        for (int first : {4, 8, 12})
            for (int i = first; i < first + 3; ++i) view[i] = frame[i];
    }
    glMatrixMode(GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewBeforeLight);
    // The light goes under whatever modelview is current: the previous frame's view.
    const GLfloat lightPosition[4] = {1000.0f, 1000.0f, 1000.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glGetLightfv(GL_LIGHT0, GL_POSITION, lightEye);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewAfterLight);

    const float eye[3] = {view[12], view[13], view[14]};
    const float centre[3] = {view[12] + view[8], view[13] + view[9], view[14] + view[10]};
    const float up[3] = {view[4], view[5], view[6]};
    float lookAt[16];
    LookAtMatrix(eye, centre, up, lookAt);
    glLoadMatrixf(lookAt);
    if (frame) std::memcpy(view, lookAt, sizeof view);
}

void Camera::ChaseFrame(const float* m, float distance, float height, float tilt, float frame[16]) {
    Mat44Copy(m, frame);
    const float f[3] = {m[8], m[9], m[10]};
    SetColumn(frame, 12, m[12] - f[0] * distance, m[13] - f[1] + height, m[14] - f[2] * distance);
    SetColumn(frame, 8, f[0], f[1] - tilt, f[2]);
    SetColumn(frame, 4, 0.0f, 1.0f, 0.0f);
}

void Camera::TopDownFrame(const float* m, float height, float extra, float frame[16]) {
    Mat44Copy(m, frame);
    SetColumn(frame, 12, m[12], m[13] + height + extra, m[14]);
    SetColumn(frame, 8, 0.0f, -1.0f, 0.0f);
    SetColumn(frame, 4, 0.0f, 0.0f, 1.0f);
}

void Camera::FrontFrame(const float* m, float distance, float height, float tilt, float frame[16]) {
    Mat44Copy(m, frame);
    const float f[3] = {m[8], m[9], m[10]};
    SetColumn(frame, 12, m[12] + f[0] * distance, m[13] + f[1] + height, m[14] + f[2] * distance);
    SetColumn(frame, 8, -f[0], f[1] - tilt, -f[2]);
    SetColumn(frame, 4, 0.0f, 1.0f, 0.0f);
}

void Camera::OverviewFrame(const float* first, const float* second, float frame[16]) {
    Mat44Copy(first, frame);
    const float x1 = first[12], z1 = first[14];
    const float x2 = second[12], z2 = second[14];
    const float spanX = std::fabs(x1 - x2);
    const float spanZ = std::fabs(z1 - z2);
    const float span = spanZ < spanX ? spanX : spanZ;
    SetColumn(frame, 12, (x1 + x2) / 2.0f, span * kOverviewHeightPerSpan + kOverviewBaseHeight,
              (z1 + z2) / 2.0f);
    SetColumn(frame, 8, 0.0f, -1.0f, 0.0f);
    SetColumn(frame, 4, 0.0f, 0.0f, 1.0f);
}

void Camera::OrbitFrame(const float* m, float distance, float height, float angle,
                        float frame[16]) {
    float turned[16];
    float scratch[16];
    Mat44Copy(m, turned);
    Mat44Copy(m, scratch);
    Mat44RotateYAboutPosition(angle, scratch, turned);
    ChaseFrame(turned, distance, height, kOrbitTilt, frame);
}

void Camera::Follow(CameraMode newMode, const float* entityMatrix, float a, float b, float c) {
    switch (newMode) {
        case ChaseCamera:
            SetChaseView(entityMatrix, a, b, c);
            break;
        case TopDownCamera:
            SetTopDownView(entityMatrix, a, b);
            break;
        case FrontCamera:
            SetFrontView(entityMatrix, a, b, c);
            break;
        case DefeatCamera:
            SetOrbitView(entityMatrix, a, b, c);
            break;
        default:
            break;
    }
}

void Camera::SetChaseView(const float* entityMatrix, float distance, float height, float tilt) {
    if (!entityMatrix) return;
    ChaseFrame(entityMatrix, distance, height, tilt, chaseFrame);
    KeepEyeClear(ChaseCamera, entityMatrix, chaseFrame);
    mode = ChaseCamera;
    ApplyView(chaseFrame);
}

void Camera::SetTopDownView(const float* entityMatrix, float height, float extra) {
    if (!entityMatrix) return;
    TopDownFrame(entityMatrix, height, extra, topDownFrame);
    // The next chase, front or orbit view is a new shot.
    boomView = NoView;
    mode = TopDownCamera;
    ApplyView(topDownFrame);
}

void Camera::SetFrontView(const float* entityMatrix, float distance, float height, float tilt) {
    if (!entityMatrix) return;
    FrontFrame(entityMatrix, distance, height, tilt, frontFrame);
    KeepEyeClear(FrontCamera, entityMatrix, frontFrame);
    mode = FrontCamera;
    ApplyView(frontFrame);
}

void Camera::SetOverview(const float* firstMatrix, const float* secondMatrix) {
    if (!firstMatrix || !secondMatrix) return;
    OverviewFrame(firstMatrix, secondMatrix, overviewFrame);
    boomView = NoView;
    if (hasRoom) {
        // The projection's own width over height: its x scale is its y scale over the aspect.
        const float aspect = projection[0] != 0.0f ? projection[5] / projection[0] : 1.0f;
        camerarules::KeepOverviewInRoom(room, firstMatrix + 12, secondMatrix + 12,
                                        kFieldOfViewDegrees, aspect, overviewFrame + 12);
    }
    mode = OverviewCamera;
    ApplyView(overviewFrame);
}

void Camera::SetOrbitView(const float* entityMatrix, float distance, float height, float angle) {
    if (!entityMatrix) return;
    OrbitFrame(entityMatrix, distance, height, angle, orbitFrame);
    KeepEyeClear(DefeatCamera, entityMatrix, orbitFrame);
    mode = ChaseCamera;
    ApplyView(orbitFrame);
}

void Camera::ResetLight() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, origin);
}

void Camera::SetDefaultView() {
    glMatrixMode(GL_MODELVIEW);
    const float eye[3] = {0.0f, 0.0f, 0.0f};
    const float centre[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    LookAtMatrix(eye, centre, up, view);
    glLoadMatrixf(view);
}
