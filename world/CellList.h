#pragma once
// The entities listed in one grid cell, newest first; an entity may be listed more than once.
// Every moving entity leaves its cell and is listed again every frame, so the entries live
// in a vector that keeps its storage, the newest at its back.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class GameEntity;

class CellList {
public:
    using const_iterator = std::vector<GameEntity*>::const_reverse_iterator;

    CellList() = default;
    CellList(const CellList&) = delete;
    CellList& operator=(const CellList&) = delete;
    // The entries in the order given, the first at the front; what was listed before goes.
    CellList& operator=(std::initializer_list<GameEntity*> entries);

    void push_front(GameEntity* e);
    // Room for `count` entries before the list grows.
    void reserve(std::size_t count) { newestLast.reserve(count); }
    // Takes out every entry of `e`, the others keeping their order; returns how many.
    std::size_t remove(GameEntity* e);
    // Every entry goes. The entities named may be deleted already: none is looked at.
    void clear() {
        ++edits;
        newestLast.clear();
    }

    // Counts every change to any cell list, so that what is gathered from the grid can tell
    // when it is out of date.
    static std::uint64_t Edits() { return edits; }

    const_iterator begin() const { return newestLast.rbegin(); }
    const_iterator end() const { return newestLast.rend(); }
    std::size_t size() const { return newestLast.size(); }
    bool empty() const { return newestLast.empty(); }

private:
    inline static std::uint64_t edits = 0;
    std::vector<GameEntity*> newestLast;
};
