#pragma once
// Storage that emitters gave back as they went, handed to the next emitters made: a fight
// makes and ends emitters many times a second, each with a pool of up to a few hundred
// particles, and going to the heap for each one cost a good share of a shot. Storage only: an
// emitter fills what it takes afresh (see particles/ParticleFileCache.h).
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class SpareVectors {
public:
    // At most `most` vectors are kept; storage given back beyond them goes to the heap.
    explicit SpareVectors(std::size_t most) : most(most) {}

    // `into` becomes `count` copies of `value`. When its own storage is too small, it takes
    // a spare vector of the least capacity that is large enough, so that the large ones stay
    // for the emitters that need them.
    void Fill(std::vector<T>& into, std::size_t count, const T& value) {
        if (into.capacity() < count) {
            auto bucket = std::lower_bound(buckets.begin(), buckets.end(), count, Below);
            while (bucket != buckets.end() && bucket->vectors.empty()) ++bucket;
            if (bucket != buckets.end()) {
                std::vector<T> taken = std::move(bucket->vectors.back());
                bucket->vectors.pop_back();
                --kept;
                // What `into` held stays spare.
                GiveBack(into);
                into = std::move(taken);
            }
        }
        into.assign(count, value);
    }

    // Keeps `from`'s storage for Fill, leaving it empty, unless `most` vectors are kept.
    void GiveBack(std::vector<T>& from) {
        if (from.capacity() == 0 || kept >= most) return;
        from.clear();
        const std::size_t capacity = from.capacity();
        auto bucket = std::lower_bound(buckets.begin(), buckets.end(), capacity, Below);
        if (bucket == buckets.end() || bucket->capacity != capacity)
            bucket = buckets.insert(bucket, Bucket{capacity, {}});
        bucket->vectors.push_back(std::move(from));
        ++kept;
        from = std::vector<T>();
    }

private:
    // The spare vectors of one capacity: the emitters of a script all ask for the same.
    struct Bucket {
        std::size_t capacity;
        std::vector<std::vector<T>> vectors;
    };
    static bool Below(const Bucket& bucket, std::size_t capacity) {
        return bucket.capacity < capacity;
    }

    std::size_t most;
    std::size_t kept = 0;
    // From the least capacity up.
    std::vector<Bucket> buckets;
};
