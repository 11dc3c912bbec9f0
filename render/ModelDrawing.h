#pragma once
#include <cstddef>

class MeshTree;
struct MeshData;
struct MeshGroup;

// What model drawing keeps of the texture units between its start and its end.

// GL_TEXTURE_2D of each unit as found when a model or box began, put back when it ends.
struct TextureUnitState {
    bool texture2D[2] = {false, false};
};

// Reads both units' GL_TEXTURE_2D; leaves the active unit as it was.
TextureUnitState SaveTextureUnits();

// How one group of a model is drawn: its material's terms and colour as the model's state
// changes them, whether it blends and the texture it wears (0 none). Without a material the
// group keeps the last group's terms and colour, and wears no texture.
struct GroupLook {
    bool hasMaterial = false;
    float ambient[4] = {};
    float diffuse[4] = {};
    float specular[4] = {};
    float emission[4] = {};
    float shininess = 0.0f;
    float colour[4] = {};
    bool blend = false;
    unsigned texture = 0;
};

// The look of `group` of `model`: under a shadow caster its colour dimmed by `shadowBias` and
// opaque, on a see-through model half transparent, on a wreck black. It blends as `blending`
// says, unless it comes out opaque.
GroupLook LookOfGroup(const MeshTree& model, const MeshData& mesh, const MeshGroup& group,
                      bool underCaster, float shadowBias, bool blending);

// Whether nothing of `mesh` can reach the window within `marginPixels` under `modelView` and
// the current projection and viewport: its box lies wholly out of view. Only a mesh whose box
// is known can tell.
bool MeshOutOfView(const MeshData& mesh, const float modelView[16], float marginPixels);

// Triangles from `corners` corners of three floats each, in one call; the client arrays are
// left as found.
void DrawTriangleCorners(const float* positions, std::size_t corners);
// The group's triangles, positions alone, in one call from its indexed corners; the client
// arrays are left as found.
void DrawGroupCorners(const MeshGroup& group);

// The shade coordinate of a normal: the normal turned by the rotation part of `modelView`
// and normalised, against the light direction turned by the rotation part of
// `cameraMatrix`, clamped to [0, 1].
float ShadeCoordinate(const float modelView[16], const float cameraMatrix[16],
                      const float lightDirection[3], float nx, float ny, float nz);

// The shade coordinate of each of `count` normals (three floats each), as ShadeCoordinate
// gives it, into `shades`; the light is turned once for all.
void ShadeCoordinates(const float modelView[16], const float cameraMatrix[16],
                      const float lightDirection[3], const float* normals, std::size_t count,
                      float* shades);
