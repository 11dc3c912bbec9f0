#include "render/ShadowCasterTable.h"

#include <algorithm>
#include <cmath>

#include "render/MeshTree.h"

namespace {

// The floor is bucketed in squares of this side: four cells, about a piece of furniture.
constexpr double kBucketSide = 16.0;
// A caster whose rectangle reaches more buckets than this, or lies beyond this distance from
// the room's origin on either axis, is checked for every model instead of bucketed: only
// absurd model sizes and places come to that.
constexpr double kMostBuckets = 256.0;
constexpr double kBucketedReach = 1.0e6;

double BucketOf(double coordinate) {
    return std::floor(coordinate / kBucketSide);
}

std::uint64_t BucketKey(double bx, double bz) {
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(bx));
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(bz));
    return (static_cast<std::uint64_t>(x) << 32) | z;
}

bool WithinReach(double low, double high) {
    return low >= -kBucketedReach && high <= kBucketedReach;
}

float PositionOf(const MeshTree& model, int element) {
    return model.matrix ? model.matrix->m[element] : 0.0f;
}

}  // namespace

void ShadowCasterTable::Reset(int count) {
    entries.assign(static_cast<std::size_t>(std::max(count, 0)), ShadowCaster{});
    recorded = 0;
    buckets.clear();
    wide.clear();
    occupied.clear();
}

bool ShadowCasterTable::Record(MeshTree& model) {
    if (recorded >= Count()) return false;
    ShadowCaster& caster = entries[static_cast<std::size_t>(recorded)];
    caster.position = Vector3(PositionOf(model, 12), 0.0f, PositionOf(model, 14));
    caster.halfExtentX = model.boundsMax[0];
    caster.halfExtentZ = model.boundsMax[2];
    caster.model = &model;
    Index(recorded++);
    return true;
}

void ShadowCasterTable::Index(int i) {
    const ShadowCaster& caster = entries[static_cast<std::size_t>(i)];
    // The rectangle exactly as Holds computes it, in floats.
    const float x0 = caster.position.x - caster.halfExtentX;
    const float x1 = caster.position.x + caster.halfExtentX;
    const float z0 = caster.position.z - caster.halfExtentZ;
    const float z1 = caster.position.z + caster.halfExtentZ;
    // Not a number on any side: the rectangle holds nothing. Empty: nothing either.
    if (!(x0 < x1) || !(z0 < z1)) return;
    if (!WithinReach(x0, x1) || !WithinReach(z0, z1)) {
        wide.push_back(i);
        return;
    }
    const double bx0 = BucketOf(x0), bx1 = BucketOf(x1);
    const double bz0 = BucketOf(z0), bz1 = BucketOf(z1);
    if ((bx1 - bx0 + 1.0) * (bz1 - bz0 + 1.0) > kMostBuckets) {
        wide.push_back(i);
        return;
    }
    for (double bx = bx0; bx <= bx1; ++bx)
        for (double bz = bz0; bz <= bz1; ++bz) buckets[BucketKey(bx, bz)].push_back(i);
}

bool ShadowCasterTable::Holds(int i, const MeshTree& model, float x, float z) const {
    const ShadowCaster& caster = entries[static_cast<std::size_t>(i)];
    if (!caster.model || caster.model == &model) return false;
    const float px = caster.position.x;
    const float pz = caster.position.z;
    const float hx = caster.halfExtentX;
    const float hz = caster.halfExtentZ;
    return px - hx < x && x < px + hx && pz - hz < z && z < pz + hz;
}

int ShadowCasterTable::FirstHolder(const MeshTree& model, float x, float z) const {
    int first = recorded;
    // A point outside the bucketed reach (or not a number) lies in no bucketed rectangle.
    if (WithinReach(x, x) && WithinReach(z, z)) {
        const auto bucket = buckets.find(BucketKey(BucketOf(x), BucketOf(z)));
        if (bucket != buckets.end()) {
            for (const int i : bucket->second) {
                if (Holds(i, model, x, z)) {
                    first = i;
                    break;
                }
            }
        }
    }
    for (const int i : wide) {
        if (i >= first) break;
        if (Holds(i, model, x, z)) {
            first = i;
            break;
        }
    }
    return first;
}

void ShadowCasterTable::PassOver(MeshTree& model, int first, bool overhead) {
    // A caster with nothing under it is opaque already: only the occupied ones can change.
    for (auto at = occupied.begin(); at != occupied.end() && *at < first;) {
        ShadowCaster& caster = entries[static_cast<std::size_t>(*at)];
        if (caster.model == &model) {
            ++at;
            continue;
        }
        if (overhead)
            caster.modelsUnder.remove(&model);
        else
            caster.modelsUnder.clear();
        if (!caster.modelsUnder.empty()) {
            ++at;
            continue;
        }
        caster.model->transparent = false;
        at = occupied.erase(at);
    }
}

bool ShadowCasterTable::Shade(MeshTree& model, CameraMode cameraMode, float* shadowBias) {
    if (model.scenery) return false;
    const bool overhead = IsOverheadView(cameraMode);
    const float mx = PositionOf(model, 12);
    const float mz = PositionOf(model, 14);
    const int first = FirstHolder(model, mx, mz);
    PassOver(model, first, overhead);
    if (first >= recorded) return false;

    ShadowCaster& caster = entries[static_cast<std::size_t>(first)];
    const float px = caster.position.x;
    const float pz = caster.position.z;
    const float hx = caster.halfExtentX;
    const float hz = caster.halfExtentZ;
    float factor = std::max(std::fabs(px - mx) / hx, std::fabs(pz - mz) / hz);
    if (factor > 1.0f) factor = 1.0f;
    if (factor < kCasterShadeMinimum) factor = kCasterShadeMinimum;
    if (shadowBias) *shadowBias = factor;
    if (overhead && model.revealsUnderCaster &&
        std::find(caster.modelsUnder.begin(), caster.modelsUnder.end(), &model) ==
            caster.modelsUnder.end()) {
        caster.modelsUnder.push_back(&model);
        caster.model->transparent = true;
        occupied.insert(first);
    }
    return true;
}
