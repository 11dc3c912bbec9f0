// How a model's group looks before it is drawn: its material as the model's state changes it
// (under a shadow caster, see-through, a wreck), whether it blends and the texture it wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>

#include "render/MeshTree.h"
#include "render/ModelDrawing.h"

namespace {

using Rgba = std::array<float, 4>;

Rgba Of(const float (&term)[4]) {
    return {term[0], term[1], term[2], term[3]};
}

// One group of a red, half-glowing material with a texture.
MeshData OneMaterial(float alpha) {
    MeshData mesh;
    MeshMaterial material;
    const float ambient[4] = {0.2f, 0.1f, 0.1f, 1.0f};
    const float diffuse[4] = {0.8f, 0.2f, 0.4f, alpha};
    const float specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float emissive[4] = {0.3f, 0.0f, 0.0f, 1.0f};
    std::copy_n(ambient, 4, material.ambient);
    std::copy_n(diffuse, 4, material.diffuse);
    std::copy_n(specular, 4, material.specular);
    std::copy_n(emissive, 4, material.emissive);
    material.shininess = 12.0f;
    material.texture = 7;
    mesh.materials.push_back(material);
    mesh.groups.emplace_back();
    mesh.groups.back().materialIndex = 0;
    return mesh;
}

// The model's state, as flags.
constexpr int kSeeThrough = 1;
constexpr int kWreck = 2;
constexpr int kUnderCaster = 4;

struct LookCase {
    const char* name;
    float alpha;  // of the material
    int state;
    bool blending;  // as the caller left it
    Rgba colour;    // and the diffuse term, which always goes with it
    Rgba specular;
    Rgba emission;
    bool blend;
};
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Rgba kBlack = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr Rgba kDiffuse = {0.8f, 0.2f, 0.4f, 1.0f};
constexpr Rgba kHalfSeen = {0.8f, 0.2f, 0.4f, 0.5f};
constexpr Rgba kDimmed = {0.4f, 0.1f, 0.2f, 1.0f};  // by the bias of 0.5
constexpr Rgba kSpecular = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr Rgba kEmission = {0.3f, 0.0f, 0.0f, 1.0f};

class GroupLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(GroupLookTest, TheModelsStateChangesItsMaterial) {
    const LookCase& c = GetParam();
    const MeshData mesh = OneMaterial(c.alpha);
    MeshTree model;
    model.transparent = (c.state & kSeeThrough) != 0;
    model.drawBlack = (c.state & kWreck) != 0;
    const bool underCaster = (c.state & kUnderCaster) != 0;
    const GroupLook look = LookOfGroup(model, mesh, mesh.groups[0], underCaster, 0.5f, c.blending);
    EXPECT_TRUE(look.hasMaterial);
    EXPECT_EQ(Of(look.colour), c.colour);
    EXPECT_EQ(Of(look.diffuse), c.colour);
    EXPECT_EQ(Of(look.specular), c.specular);
    EXPECT_EQ(Of(look.emission), c.emission);
    EXPECT_EQ(look.shininess, 12.0f);
    EXPECT_EQ(look.blend, c.blend);
    EXPECT_EQ(look.texture, 7u);
}

INSTANTIATE_TEST_SUITE_P(
    States, GroupLookTest,
    ::testing::Values(
        // An opaque material is drawn as it is and never blends: blending would only give
        // back its own colour.
        LookCase{"Opaque", 1.0f, 0, true, kDiffuse, kSpecular, kEmission, false},
        // A see-through material blends as the caller left the state.
        LookCase{"SeeThroughBlending", 0.5f, 0, true, kHalfSeen, kSpecular, kEmission, true},
        LookCase{"SeeThroughNotBlending", 0.5f, 0, false, kHalfSeen, kSpecular, kEmission, false},
        // A see-through model is half transparent, whatever its material's alpha.
        LookCase{"SeeThroughModel", 1.0f, kSeeThrough, true, kHalfSeen, kSpecular, kEmission, true},
        // Under a caster the colour is dimmed by the bias, opaque, and without highlight.
        LookCase{"UnderACaster", 0.5f, kSeeThrough | kUnderCaster, true, kDimmed, kBlack, kEmission,
                 false},
        // A wreck is black, its glow included, and opaque.
        LookCase{"Wreck", 0.5f, kSeeThrough | kWreck, true, kBlack, kBlack, kBlack, false},
        LookCase{"WreckUnderACaster", 1.0f, kWreck | kUnderCaster, true, kBlack, kBlack, kBlack,
                 false}));

TEST(GroupLook, AGroupWithoutAMaterialWearsNoTextureAndBlendsAsFound) {
    MeshData mesh = OneMaterial(1.0f);
    MeshTree model;
    model.drawBlack = true;
    for (const signed char index : {-1, 1}) {
        mesh.groups[0].materialIndex = index;
        for (const bool blending : {false, true}) {
            const GroupLook look = LookOfGroup(model, mesh, mesh.groups[0], true, 0.5f, blending);
            EXPECT_FALSE(look.hasMaterial) << int{index};
            EXPECT_EQ(look.texture, 0u);
            EXPECT_EQ(look.blend, blending);
        }
    }
}

}  // namespace
