#pragma once
// Sets of entities in the order the entities were made.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class GameEntity;

// Sets of neighbours use it, so which partner is answered first is the same on every run (a
// replay stays a replay), whatever addresses the allocator hands out.
struct EntityOrder {
    bool operator()(const GameEntity* a, const GameEntity* b) const;
};

// Each entity once, in EntityOrder. A sorted vector: the collision pass fills one for every
// entity every frame, and a set cleared and filled again keeps its storage.
class EntitySet {
public:
    using const_iterator = std::vector<GameEntity*>::const_iterator;

    // The room a neighbour set is made with: a crowded neighbourhood of the room, so that
    // the frames of play fill the sets without growing them.
    static constexpr std::size_t kNeighbourhoodRoom = 64;

    EntitySet() = default;
    EntitySet(std::initializer_list<GameEntity*> entities);

    void insert(GameEntity* e);
    template <typename It>
    void insert(It first, It last) {
        for (; first != last; ++first) Append(*first);
        Settle();
    }
    // Returns how many were taken out: 0 or 1.
    std::size_t erase(const GameEntity* e);
    void clear() { entities.clear(); }
    bool contains(const GameEntity* e) const;

    // A fill from many places at once: Append each (in any order, repeats too), then Settle
    // once to put the set in order.
    void Append(GameEntity* e) { entities.push_back(e); }
    void Settle();
    // Room for `count` entities before the set grows.
    void reserve(std::size_t count) {
        entities.reserve(count);
        keyed.reserve(count);
    }
    // The entities of the settled set `from` but `left`, in its order: no sorting needed.
    void AssignWithout(const EntitySet& from, const GameEntity* left);

    const_iterator begin() const { return entities.begin(); }
    const_iterator end() const { return entities.end(); }
    std::size_t size() const { return entities.size(); }
    bool empty() const { return entities.empty(); }

    friend bool operator==(const EntitySet& a, const EntitySet& b) {
        return a.entities == b.entities;
    }

private:
    std::vector<GameEntity*> entities;
    // Settle's scratch: each entity beside its order key, so that sorting compares numbers
    // instead of reaching into every entity at every comparison. Kept for its storage.
    std::vector<std::pair<std::uint64_t, GameEntity*>> keyed;
};
