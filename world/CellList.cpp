#include "world/CellList.h"

#include <algorithm>

#include "world/GameEntity.h"

CellList& CellList::operator=(std::initializer_list<GameEntity*> entries) {
    ++edits;
    newestLast.clear();
    for (auto at = entries.end(); at != entries.begin();) push_front(*--at);
    return *this;
}

void CellList::push_front(GameEntity* e) {
    ++edits;
    newestLast.push_back(e);
    if (e) ++e->gridEntries;
}

std::size_t CellList::remove(GameEntity* e) {
    ++edits;
    // Mostly the entity is listed once in the whole grid: once found, the rest of the list
    // need not be searched.
    if (e && e->gridEntries == 1) {
        const auto at = std::find(newestLast.begin(), newestLast.end(), e);
        if (at == newestLast.end()) return 0;
        newestLast.erase(at);
        e->gridEntries = 0;
        return 1;
    }
    const auto kept = std::remove(newestLast.begin(), newestLast.end(), e);
    const auto removed = static_cast<std::size_t>(newestLast.end() - kept);
    newestLast.erase(kept, newestLast.end());
    if (e) e->gridEntries -= static_cast<int>(removed);
    return removed;
}
