#pragma once
// The tall casters that a level's planar-shadow pass records, and the shading they give the
// models that stand under them. A model is looked up by where it stands, through buckets of
// the floor, so that a frame's shading grows with the models drawn rather than with the models
// times the casters.
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "render/CameraMode.h"
#include "render/ShadowCaster.h"

class MeshTree;

class ShadowCasterTable {
public:
    // Room for `count` casters, none of them recorded.
    void Reset(int count);
    int Count() const { return static_cast<int>(entries.size()); }
    int Recorded() const { return recorded; }
    // Entry `i`, 0 to Count() - 1; an entry not yet recorded has no model.
    const ShadowCaster& Entry(int i) const { return entries[static_cast<std::size_t>(i)]; }

    // Records `model` in the next free entry, where it stands and with its half extents; false
    // when every entry is taken.
    bool Record(MeshTree& model);

    // The caster shading of `model`: true, with the factor in `shadowBias`, when a recorded
    // caster's floor rectangle holds the model, the first such in the order recorded. The
    // casters recorded before that one (or all, when none holds it) and that one itself keep
    // their transparency in step with the overhead views: in those the
    // caster holding a model that reveals what is under it turns see-through, and a caster the
    // model has left turns opaque again once nothing is under it; in any other view every
    // caster before the holder turns opaque. Scenery is never shaded.
    bool Shade(MeshTree& model, CameraMode cameraMode, float* shadowBias);

private:
    // Whether entry `i` is another model's caster whose floor rectangle holds (x, z).
    bool Holds(int i, const MeshTree& model, float x, float z) const;
    // The first entry that holds the point for `model`, or Recorded() when none does.
    int FirstHolder(const MeshTree& model, float x, float z) const;
    // The casters before entry `first` given up by `model`, as the views require.
    void PassOver(MeshTree& model, int first, bool overhead);
    void Index(int i);

    std::vector<ShadowCaster> entries;
    int recorded = 0;
    // The recorded entries by the buckets of the floor their rectangle reaches, each list in
    // the order recorded; entries that reach too many buckets, or too far, are in `wide`.
    std::unordered_map<std::uint64_t, std::vector<int>> buckets;
    std::vector<int> wide;
    // The entries with models under them: the only ones whose casters may be see-through.
    std::set<int> occupied;
};
