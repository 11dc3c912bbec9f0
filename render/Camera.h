#pragma once
// The projection, set once, and the view, set every frame from a frame (eye, forward, up)
// built from a followed model's transform in one of five ways. The followed entity is given
// by its model's transform (column-major, translation in elements 12 to 14): the renderer
// sits below the world and knows models, not entities. Given the room's floor rectangle and
// the solid boxes in it (the furniture's, the vehicles'), the chase, front and orbit eyes come
// in on a boom that stops in front of the first wall or box in its way, keeping the formulas'
// line of sight, and the overview's picture stays inside the walls (render/CameraRules.h).

#include <cstddef>
#include <vector>

#include "render/CameraMode.h"
#include "render/CameraRules.h"

class Camera {
public:
    using Room = camerarules::Room;
    using Box = camerarules::Box;
    using WorldBox = camerarules::WorldBox;

    Camera();

    // The room the chase, front and orbit eyes and the overview's picture stay inside from now
    // on; its walls stand up to `wallTop`.
    void SetRoom(float minX, float minZ, float maxX, float maxZ, float wallTop);
    // No room from now on: the eyes go wherever their builders put them, and the boom next
    // set takes its length at once.
    void ClearRoom() {
        hasRoom = false;
        boomView = NoView;
    }
    // The followed model's box, which the boom's pivot stands over and the chase, front and
    // orbit eyes keep clear of from now on.
    void SetFollowedBox(const float min[3], const float max[3]);
    void ClearFollowedBox() { hasFollowedBox = false; }
    // The other vehicles, whose boxes (`min` and `max` placed by `matrix`) the chase, front and
    // orbit eyes keep clear of, until they are cleared: set again every frame, as they move.
    void AddVehicleBox(const float min[3], const float max[3], const float* matrix);
    void ClearVehicleBoxes() { vehicleBoxes.clear(); }
    std::size_t VehicleBoxCount() const { return vehicleBoxes.size(); }
    // The solid parts of the room's furniture, which stand still: set once a level, kept clear
    // of like the vehicles until they are cleared.
    void AddPieceBox(const WorldBox& box) { pieceBoxes.push_back(box); }
    void ClearPieceBoxes() { pieceBoxes.clear(); }
    std::size_t PieceBoxCount() const { return pieceBoxes.size(); }
    // The time since the last view, in seconds: how far a shortened boom may grow back. Until
    // it is told, a camera takes a sixtieth of a second.
    void SetFrameTime(float seconds) { frameTime = seconds; }

    void SetPerspective(const float frame[16], float zNear, float zFar);
    // Places light 0 under the current modelview, then loads the view of `frame` (or of the
    // stored view when it is null).
    void ApplyView(const float frame[16]);
    // Chase (a distance, b height, c tilt), top-down (a height, b extra height), front (as
    // chase), the defeat orbit (a distance, b height, c angle); any other mode does nothing,
    // and so does a null matrix.
    void Follow(CameraMode mode, const float* entityMatrix, float a, float b, float c);
    void SetChaseView(const float* entityMatrix, float distance, float height, float tilt);
    void SetTopDownView(const float* entityMatrix, float height, float extra);
    void SetFrontView(const float* entityMatrix, float distance, float height, float tilt);
    void SetOverview(const float* firstMatrix, const float* secondMatrix);
    void SetOrbitView(const float* entityMatrix, float distance, float height, float angle);
    void ResetLight();
    void SetDefaultView();

    // The view last built; the orbit counts as the chase view.
    CameraMode GetMode() const { return mode; }
    const float* GetProjectionMatrix() const { return projection; }
    const float* GetModelViewBeforeLight() const { return modelViewBeforeLight; }
    const float* GetView() const { return view; }
    const float* GetLightEye() const { return lightEye; }

    // The frames the builders hand to ApplyView: up in elements 4 to 6, forward in 8 to 10,
    // the eye in 12 to 14; the rest is the followed transform's.
    static void ChaseFrame(const float* entity, float distance, float height, float tilt,
                           float frame[16]);
    static void TopDownFrame(const float* entity, float height, float extra, float frame[16]);
    static void FrontFrame(const float* entity, float distance, float height, float tilt,
                           float frame[16]);
    static void OverviewFrame(const float* first, const float* second, float frame[16]);
    static void OrbitFrame(const float* entity, float distance, float height, float angle,
                           float frame[16]);

    // The matrices of gluPerspective and gluLookAt, column-major.
    static void PerspectiveMatrix(float fovyDegrees, float aspect, float zNear, float zFar,
                                  float matrix[16]);
    static void LookAtMatrix(const float eye[3], const float centre[3], const float up[3],
                             float matrix[16]);

private:
    float modelViewBeforeLight[16];
    float modelViewAfterLight[16];
    float lightEye[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float view[16];
    float projection[16];
    CameraMode mode = NoView;
    bool hasRoom = false;
    Room room{};
    bool hasFollowedBox = false;
    Box followedBox{};
    // Kept between frames, so that refilling it each frame takes no memory.
    std::vector<WorldBox> vehicleBoxes;
    std::vector<WorldBox> pieceBoxes;
    float frameTime = 1.0f / 60.0f;
    // The boom as the last following view left it: its length from the pivot, the view it
    // belongs to and where the pivot stood. A new view, or a pivot that jumped (a vehicle put
    // somewhere else, a level begun), takes the boom's new length at once.
    float boomLength = 0.0f;
    CameraMode boomView = NoView;
    float boomPivot[3] = {};
    // The line of sight the last following view took, and the followed vehicle's forward and
    // position then: a chase or front view turns from it only as far as the vehicle did.
    float lastLook[3] = {};
    float lastForward[3] = {};
    float lastPosition[3] = {};
    // How far the orbit's eye last rose over its shortened boom.
    float orbitRise = 0.0f;
    // One scratch frame per builder, kept as the last one built.
    float chaseFrame[16];
    float topDownFrame[16];
    float frontFrame[16];
    float overviewFrame[16];
    float orbitFrame[16];

    // Brings the eye of `frame`, built on `entityMatrix` for `view`, in on its boom to stop in
    // front of the first wall or solid box in its way, over the other vehicles, and turns its
    // line of sight no faster than the vehicle turns.
    void KeepEyeClear(CameraMode view, const float* entityMatrix, float frame[16]);
    // The share of the line from `from` to `to` that is clear of the walls, the furniture and
    // the followed vehicle (`followed`, when it has a box): what stands still round the eye.
    float StillReach(const float from[3], const float to[3], const WorldBox* followed) const;
    // The share of the line from `pivot` to `to` that passes over the hills of the other
    // vehicles that hide `farTop` (the far edge of the followed vehicle's top) from `eye`; of
    // every other vehicle where `eye` is null.
    float ReachOverVehicles(const float pivot[3], const float to[3], const float eye[3],
                            const float farTop[3]) const;
    // The share of the line from `from` to `to` clear of the other vehicles' boxes.
    float ReachPastVehicles(const float from[3], const float to[3]) const;
    // Whether `point` stands within the probe's radius of another vehicle's box.
    bool InsideAVehicle(const float point[3]) const;
    // How high `eye` must stand to pass over every other vehicle's hill that does not hold the
    // pivot (its own height where none is higher).
    float HeightOverVehicles(const float pivot[3], const float eye[3]) const;
    // The longest the boom may be this frame, from the still things' reach, the vehicles' and
    // the boom's length last frame in the same shot.
    float BoomLengthNow(bool sameShot, float length, float still, float overVehicles) const;
    // Turns the line of sight `forward` of a chase or front view from the last one no farther
    // than the vehicle (its forward `f` and position `position`) turned and moved across it.
    void TurnAsTheVehicleDoes(const float f[3], const float position[3], const float eye[3],
                              const float middle[3], float forward[3]) const;
};
