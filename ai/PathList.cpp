/*
 * Keeps the path nodes in a std::pmr::list and recycles them: Insert takes a node from the spares
 * list when there is one, and Drop splices it back there, so a listed node never moves in memory
 * and a search reuses the same storage. An optional cell index maps each grid cell to the iterator
 * of its node. NoteListed and NoteDropped keep the index in step with every insert and drop. A
 * node outside the grid, or a second node in one cell, spoils the index until Clear. Erase uses
 * the index while it holds and otherwise walks the list.
 */
#include "ai/PathList.h"

namespace {

// A list node: the node itself and its two links.
constexpr std::size_t kNodeBytes = sizeof(PathNode) + 2 * sizeof(void*);

// Leaves one alignof(std::max_align_t) of room beyond `count` nodes, so that aligning the start
// inside the block does not push the last node past its end.
std::size_t BlockBytes(std::size_t count) {
    return count * kNodeBytes + alignof(std::max_align_t);
}

}  // namespace

// The block is left uninitialised: its pages are not touched until nodes take them.
PathNodeStorage::PathNodeStorage(std::size_t count)
    : block(new std::byte[BlockBytes(count)]), handOut(block.get(), BlockBytes(count)) {}

// NoteListed runs once the node is in place, so that the index keeps the iterator the node will
// have in `nodes`.
PathNode* PathList::Insert(const_iterator at, const PathNode& node) {
    iterator listed;
    if (spares.empty()) {
        listed = nodes.insert(at, node);
    } else {
        listed = spares.begin();
        *listed = node;
        // The spare keeps its address and its iterator, which now points into `nodes`; only an
        // empty spares list allocates.
        nodes.splice(at, spares, listed);
    }
    NoteListed(listed);
    return &*listed;
}

// The index forgets the node first. Its memory then waits in `spares` for the next Insert.
void PathList::Drop(const_iterator at) {
    NoteDropped(at);
    spares.splice(spares.end(), nodes, at);
}

// Every entry is unmarked by the loop, so no stale or shared cell is left and the index can be
// trusted again.
void PathList::Clear() {
    for (auto at = nodes.cbegin(); at != nodes.cend(); ++at) NoteDropped(at);
    indexSpoilt = false;
    spares.splice(spares.end(), nodes);
}

// Swapping the spares as well keeps each list drawing on the storage it was made with. The cell
// indexes hold iterators into the old lists, so both are rebuilt.
void PathList::TakeFrom(PathList& other) {
    if (nodes.empty()) {
        nodes.swap(other.nodes);
        spares.swap(other.spares);
    } else {
        nodes.splice(nodes.end(), other.nodes);
    }
    // The nodes changed lists: an index is noted afresh.
    if (!cellIndex.empty()) IndexCells(indexColumns, indexRows);
    if (!other.cellIndex.empty()) other.IndexCells(other.indexColumns, other.indexRows);
}

// Negative sizes become 0, which gives an empty index that notes nothing. A 3 x 2 grid gives 6
// entries. The loop notes nodes that were already listed.
void PathList::IndexCells(int columns, int rows) {
    indexColumns = columns > 0 ? columns : 0;
    indexRows = rows > 0 ? rows : 0;
    cellIndex.assign(static_cast<std::size_t>(indexColumns) * static_cast<std::size_t>(indexRows),
                     CellEntry{});
    indexSpoilt = false;
    for (auto at = nodes.begin(); at != nodes.end(); ++at) NoteListed(at);
}

// The entries run x-major: with 4 rows, cell (2, 1) is entry 2 * 4 + 1 = 9.
int PathList::CellOf(int x, int z) const {
    if (x < 0 || x >= indexColumns || z < 0 || z >= indexRows) return -1;
    return x * indexRows + z;
}

void PathList::NoteListed(iterator at) {
    if (cellIndex.empty()) return;
    const int cell = CellOf(at->x, at->z);
    // A cell that is already held cannot name two nodes, so the index is marked spoilt instead of
    // being overwritten.
    if (cell < 0 || cellIndex[static_cast<std::size_t>(cell)].listed) {
        indexSpoilt = true;
        return;
    }
    cellIndex[static_cast<std::size_t>(cell)] = CellEntry{at, true};
}

void PathList::NoteDropped(const_iterator at) {
    if (cellIndex.empty()) return;
    const int cell = CellOf(at->x, at->z);
    if (cell < 0) return;
    CellEntry& entry = cellIndex[static_cast<std::size_t>(cell)];
    // The entry is cleared only when it holds this very node, compared by address.
    if (entry.listed && &*entry.at == &*at) entry.listed = false;
}

// With no index the grid is 0 x 0, so CellOf gives -1 and the answer is null.
const PathNode* PathList::NodeAt(int x, int z) const {
    const int cell = CellOf(x, z);
    if (cell < 0) return nullptr;
    const CellEntry& entry = cellIndex[static_cast<std::size_t>(cell)];
    return entry.listed ? &*entry.at : nullptr;
}

PathNode* PathList::InsertSorted(const PathNode& node) {
    const double f = node.F();
    // Open nodes come before closed ones, so a closed head means no open node is listed.
    if (nodes.empty() || f < nodes.front().F() || nodes.front().closed)
        return Insert(nodes.begin(), node);
    // Behind the head: before the first successor that is closed or not below the new f.
    auto at = std::next(nodes.begin());
    while (at != nodes.end() && !at->closed && !(f <= at->F())) ++at;
    return Insert(at, node);
}

PathNode* PathList::PushFront(const PathNode& node) {
    return Insert(nodes.begin(), node);
}

PathNode* PathList::PushBack(const PathNode& node) {
    return Insert(nodes.end(), node);
}

PathList::iterator PathList::Find(const PathNode* node) {
    for (auto at = nodes.begin(); at != nodes.end(); ++at)
        if (&*at == node) return at;
    return nodes.end();
}

void PathList::Close(PathNode* node) {
    const auto at = Find(node);
    if (at == nodes.end()) return;
    // The node keeps its address: the nodes it is parent of stay linked to it.
    nodes.splice(nodes.end(), nodes, at);
    node->closed = true;
}

void PathList::PopFront() {
    if (!nodes.empty()) Drop(nodes.begin());
}

void PathList::Erase(const PathNode* node) {
    // While the index holds, a node in the grid that is not its cell's entry is not listed, so
    // there is no walk. Outside the grid, or with no index, Find decides; a null node never
    // matches.
    if (CellsIndexed() && node) {
        const int cell = CellOf(node->x, node->z);
        if (cell >= 0) {
            const CellEntry& entry = cellIndex[static_cast<std::size_t>(cell)];
            if (entry.listed && &*entry.at == node) Drop(entry.at);
            return;
        }
    }
    const auto at = Find(node);
    if (at != nodes.end()) Drop(at);
}
