// How often each component may stand in a list, kept beside the list so that a search can
// tell at once that a component is absent, or that it stands there once and can be found
// from the end: the Lumifan button searches its lists for every component its form frees,
// and its ray list for every piece it frees, from the last one down.
#pragma once

#include <cstdint>
#include <vector>

namespace complist {

/// A multiset of fingerprints of the items' addresses, in an open-addressed table of 4 bytes
/// a slot. Two items may share a fingerprint, so a count is an upper bound for each item and
/// exact for an item whose fingerprint no other item shares; zero always means absent.
class TItemCounts {
public:
    /// Counts the item once more.
    void Add(const void* item);
    /// The item must have been added and not yet removed.
    void Remove(const void* item);
    /// Forgets every item.
    void Clear();
    /// How many times the item was added and not removed, or more when another item shares its
    /// fingerprint.
    int Count(const void* item) const;

private:
    static std::uint32_t Fingerprint(const void* item);
    std::size_t Home(std::uint32_t fingerprint) const { return fingerprint & Mask(); }
    std::size_t Mask() const { return FSlots.size() - 1; }
    void Place(std::uint32_t fingerprint);
    void Grow();

    /// Zero marks an empty slot; no fingerprint is zero.
    std::vector<std::uint32_t> FSlots;
    std::size_t FUsed = 0;
};

} // namespace complist
