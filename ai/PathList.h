#pragma once
// The lists of the opponents' path finding: waypoint lists and the running search. The search
// keeps its open nodes first, sorted by f = g + h, then the closed nodes in the order they
// were closed. The list owns its nodes; a node keeps its address for as long as it is listed,
// so a node's parent (always a closed node of the same search) stays valid. A search adds
// and drops nodes every frame: the nodes taken out are kept as spares and listed again, so a
// running search does not go back to the allocator.
#include <cstddef>
#include <list>
#include <memory>
#include <memory_resource>
#include <vector>

struct PathNode {
    // In the search list: the node this one was reached from. Unused in a waypoint list.
    const PathNode* parent = nullptr;
    int x = 0;
    int z = 0;
    // Cost from the start cell.
    float g = 0.0f;
    // Cell distance to the goal cell.
    float h = 0.0f;
    bool closed = false;

    // g + h without rounding back to a float, so that close sums still order as they should.
    double F() const { return static_cast<double>(g) + static_cast<double>(h); }
};

class PathList {
public:
    using Nodes = std::pmr::list<PathNode>;
    using iterator = Nodes::iterator;
    using const_iterator = Nodes::const_iterator;

    // The nodes come from `storage`; lists that trade nodes (TakeFrom) share one.
    explicit PathList(std::pmr::memory_resource* storage = std::pmr::get_default_resource())
        : nodes(storage), spares(storage) {}

    // Inserts an open node by f: before the head only when strictly lower (or when the head
    // is closed), behind the head before earlier nodes of equal f, and always before every
    // closed node. Returns the listed node.
    PathNode* InsertSorted(const PathNode& node);
    PathNode* PushFront(const PathNode& node);
    PathNode* PushBack(const PathNode& node);
    // Moves `node` (the head, in the search) to the tail and marks it closed.
    void Close(PathNode* node);
    // Takes the head out; nothing on an empty list.
    void PopFront();
    // Takes `node` out; nothing when it is not in the list.
    void Erase(const PathNode* node);
    void Clear();
    // The first and the last node, or null for an empty list.
    PathNode* Head() { return nodes.empty() ? nullptr : &nodes.front(); }
    const PathNode* Head() const { return nodes.empty() ? nullptr : &nodes.front(); }
    PathNode* Last() { return nodes.empty() ? nullptr : &nodes.back(); }
    const PathNode* Last() const { return nodes.empty() ? nullptr : &nodes.back(); }
    // Takes every node of `other`, which is left empty; this list must be empty. The two
    // trade their spares as well, so that each keeps the storage it was given.
    void TakeFrom(PathList& other);

    // From now on the list notes which node each cell of a `columns` x `rows` grid holds, so
    // that a search asks for a cell's node without walking the list. NodeAt answers while
    // every listed node lies in the grid and no two share a cell (as in a search); otherwise
    // CellsIndexed is false until the list is cleared.
    void IndexCells(int columns, int rows);
    bool CellsIndexed() const { return !cellIndex.empty() && !indexSpoilt; }
    // The node listed for cell (x, z), or null; only while CellsIndexed.
    const PathNode* NodeAt(int x, int z) const;
    bool Empty() const { return nodes.empty(); }
    int Size() const { return static_cast<int>(nodes.size()); }

    iterator begin() { return nodes.begin(); }
    iterator end() { return nodes.end(); }
    const_iterator begin() const { return nodes.begin(); }
    const_iterator end() const { return nodes.end(); }

private:
    iterator Find(const PathNode* node);
    // `node` listed before `at`, in a spare node when there is one.
    PathNode* Insert(const_iterator at, const PathNode& node);
    // `at` taken out and kept as a spare.
    void Drop(const_iterator at);
    // The cell index's entry of (x, z), or -1 outside the grid.
    int CellOf(int x, int z) const;
    void NoteListed(iterator at);
    void NoteDropped(const_iterator at);

    Nodes nodes;
    // Not listed: storage for the next nodes.
    Nodes spares;

    struct CellEntry {
        iterator at;
        bool listed = false;
    };
    // Empty unless IndexCells was called; by x, then z.
    std::vector<CellEntry> cellIndex;
    int indexRows = 0;
    int indexColumns = 0;
    bool indexSpoilt = false;
};

// Storage for up to `count` nodes of path lists, set aside in one block when made and handed
// out as the lists ask for nodes: memory that no node takes is never touched, so a driver costs
// little until it searches, and a search that stays within the count never allocates. Nodes
// are not given back before the storage goes; past the count, more is allocated.
class PathNodeStorage {
public:
    explicit PathNodeStorage(std::size_t count);
    PathNodeStorage(const PathNodeStorage&) = delete;
    PathNodeStorage& operator=(const PathNodeStorage&) = delete;

    std::pmr::memory_resource* Resource() { return &handOut; }

private:
    std::unique_ptr<std::byte[]> block;
    std::pmr::monotonic_buffer_resource handOut;
};
