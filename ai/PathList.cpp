#include "ai/PathList.h"

PathNode* PathList::Insert(const_iterator at, const PathNode& node) {
    if (spares.empty()) return &*nodes.insert(at, node);
    const auto spare = spares.begin();
    *spare = node;
    nodes.splice(at, spares, spare);
    return &*spare;
}

void PathList::Reserve(int count) {
    for (auto kept = static_cast<int>(nodes.size() + spares.size()); kept < count; ++kept)
        spares.emplace_back();
}

PathNode* PathList::InsertSorted(const PathNode& node) {
    const double f = node.F();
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
    const auto at = Find(node);
    if (at != nodes.end()) Drop(at);
}
