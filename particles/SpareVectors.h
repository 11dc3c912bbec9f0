#pragma once
// Storage that emitters gave back as they went, handed to the next emitters made: a fight
// makes and ends emitters many times a second, each with a pool of up to a few hundred
// particles, and going to the heap for each one cost a good share of a shot.
#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class SpareVectors {
public:
    // At most `most` vectors are kept; storage given back beyond them goes to the heap.
    explicit SpareVectors(std::size_t most) : most(most) { spare.reserve(most); }

    // `into` becomes `count` copies of `value`. When its own storage is too small, it takes
    // the smallest spare vector that is large enough, so that the large ones stay for the
    // emitters that need them.
    void Fill(std::vector<T>& into, std::size_t count, const T& value) {
        if (into.capacity() < count) {
            std::size_t best = spare.size();
            for (std::size_t i = 0; i < spare.size(); ++i) {
                const std::size_t capacity = spare[i].capacity();
                if (capacity >= count &&
                    (best == spare.size() || capacity < spare[best].capacity()))
                    best = i;
            }
            if (best < spare.size()) {
                std::swap(into, spare[best]);
                // What `into` held stays spare if it is storage; an empty vector is dropped.
                if (spare[best].capacity() == 0) {
                    spare[best] = std::move(spare.back());
                    spare.pop_back();
                }
            }
        }
        into.assign(count, value);
    }

    // Keeps `from`'s storage for Fill, leaving it empty, unless `most` vectors are kept.
    void GiveBack(std::vector<T>& from) {
        if (from.capacity() == 0 || spare.size() >= most) return;
        from.clear();
        spare.push_back(std::move(from));
        from = std::vector<T>();
    }

private:
    std::size_t most;
    std::vector<std::vector<T>> spare;
};
