#include "world/EntitySet.h"

#include <algorithm>

#include "world/GameEntity.h"

bool EntityOrder::operator()(const GameEntity* a, const GameEntity* b) const {
    if (!a || !b) return a < b;
    return a->serial < b->serial;
}

EntitySet::EntitySet(std::initializer_list<GameEntity*> list) : entities(list) {
    Settle();
}

void EntitySet::insert(GameEntity* e) {
    const auto at = std::lower_bound(entities.begin(), entities.end(), e, EntityOrder());
    if (at == entities.end() || EntityOrder()(e, *at)) entities.insert(at, e);
}

std::size_t EntitySet::erase(const GameEntity* e) {
    const auto at = std::lower_bound(entities.begin(), entities.end(), e, EntityOrder());
    if (at == entities.end() || EntityOrder()(e, *at)) return 0;
    entities.erase(at);
    return 1;
}

bool EntitySet::contains(const GameEntity* e) const {
    return std::binary_search(entities.begin(), entities.end(), e, EntityOrder());
}

namespace {

// EntityOrder as a number: null first, then by serial (every entity's serial is at least 1).
std::uint64_t OrderKey(const GameEntity* e) {
    return e ? e->serial : 0;
}

}  // namespace

void EntitySet::Settle() {
    keyed.clear();
    for (GameEntity* e : entities) keyed.emplace_back(OrderKey(e), e);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorted, the repeats of one entity stand together.
    entities.clear();
    for (const auto& [key, e] : keyed)
        if (entities.empty() || entities.back() != e) entities.push_back(e);
}

void EntitySet::AssignWithout(const EntitySet& from, const GameEntity* left) {
    // Copied whole, then the one left out taken out: the set holds it once at most.
    entities.assign(from.entities.begin(), from.entities.end());
    const auto at = std::find(entities.begin(), entities.end(), left);
    if (at != entities.end()) entities.erase(at);
}
