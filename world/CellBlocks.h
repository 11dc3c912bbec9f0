#pragma once
// The entities listed in rectangles of grid cells, each rectangle's in EntityOrder, kept
// until some cell list changes. The collision pass asks for the cells around every entity
// that collides, and most of them stand in the same few places; while the pass runs no cell
// changes, so each place is gathered and sorted once instead of once per entity.
#include <array>
#include <cstddef>
#include <cstdint>

#include "world/CellList.h"
#include "world/EntitySet.h"

class CellBlocks {
public:
    CellBlocks() {
        for (Block& block : blocks) block.entities.reserve(EntitySet::kNeighbourhoodRoom);
    }

    // Cells xLow to xHigh along x and zLow to zHigh along z, all inclusive.
    struct Bounds {
        int xLow = 0;
        int xHigh = -1;
        int zLow = 0;
        int zHigh = -1;
        bool operator==(const Bounds&) const = default;
    };

    // Every entity listed in `bounds`, once each: kept from an earlier call while no cell
    // list has changed since, else gathered by `fill(bounds, set)` (which appends the cells'
    // entries) and settled.
    template <typename Fill>
    const EntitySet& Get(const Bounds& bounds, Fill fill) {
        const std::uint64_t edits = CellList::Edits();
        // The block where this place was last gathered is tried first: a pass asks for a
        // dozen places in turn, each many times.
        std::size_t& hint = hints[HintOf(bounds)];
        if (Block& hinted = blocks[hint]; hinted.edits == edits && hinted.bounds == bounds)
            return hinted.entities;
        for (std::size_t i = 0; i < kBlocks; ++i) {
            Block& block = blocks[i];
            if (block.edits != edits || !(block.bounds == bounds)) continue;
            hint = i;
            return block.entities;
        }
        hint = next;
        Block& block = blocks[next];
        next = (next + 1) % kBlocks;
        block.bounds = bounds;
        block.edits = edits;
        block.entities.clear();
        fill(bounds, block.entities);
        block.entities.Settle();
        return block.entities;
    }

private:
    static constexpr std::size_t kBlocks = 16;
    static constexpr std::size_t kHints = 64;

    static std::size_t HintOf(const Bounds& b) {
        const auto mixed = static_cast<unsigned>(b.xLow * 7 + b.zLow * 31 + b.xHigh * 3 + b.zHigh);
        return mixed % kHints;
    }

    struct Block {
        Bounds bounds;
        // CellList::Edits() when it was gathered; none matches at first.
        std::uint64_t edits = ~std::uint64_t{0};
        EntitySet entities;
    };
    std::array<Block, kBlocks> blocks;
    std::size_t next = 0;
    // A block index for each hint slot, right or not: a hint is only ever checked.
    std::array<std::size_t, kHints> hints{};
};
