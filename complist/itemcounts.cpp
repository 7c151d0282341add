#include "complist/itemcounts.h"

#include <cassert>

namespace complist {

std::uint32_t TItemCounts::Fingerprint(const void* item) {
    // Fibonacci hashing: the high half of the product mixes every bit of the address.
    const auto mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(item)) * 0x9E3779B97F4A7C15u;
    const auto fingerprint = std::uint32_t(mixed >> 32);
    return fingerprint != 0 ? fingerprint : 1;
}

void TItemCounts::Add(const void* item) {
    // At most three slots in four are used, so every probe run ends at an empty slot.
    if (4 * (FUsed + 1) > 3 * FSlots.size()) Grow();
    Place(Fingerprint(item));
    ++FUsed;
}

void TItemCounts::Place(std::uint32_t fingerprint) {
    std::size_t i = Home(fingerprint);
    while (FSlots[i] != 0) i = (i + 1) & Mask();
    FSlots[i] = fingerprint;
}

void TItemCounts::Grow() {
    std::vector<std::uint32_t> old(FSlots.empty() ? 8 : 2 * FSlots.size(), 0);
    old.swap(FSlots);
    for (std::uint32_t fingerprint : old)
        if (fingerprint != 0) Place(fingerprint);
}

int TItemCounts::Count(const void* item) const {
    if (FSlots.empty()) return 0;
    const std::uint32_t fingerprint = Fingerprint(item);
    int count = 0;
    for (std::size_t i = Home(fingerprint); FSlots[i] != 0; i = (i + 1) & Mask())
        count += FSlots[i] == fingerprint;
    return count;
}

void TItemCounts::Remove(const void* item) {
    const std::uint32_t fingerprint = Fingerprint(item);
    std::size_t hole = Home(fingerprint);
    while (FSlots[hole] != fingerprint) {
        assert(FSlots[hole] != 0 && "removing an item that was never added");
        hole = (hole + 1) & Mask();
    }
    // Moves back every later entry of the run that would no longer be found past the hole:
    // one whose home does not lie cyclically between the hole and its own slot.
    for (std::size_t j = (hole + 1) & Mask(); FSlots[j] != 0; j = (j + 1) & Mask()) {
        const std::size_t home = Home(FSlots[j]);
        const bool reachable = hole < j ? hole < home && home <= j : hole < home || home <= j;
        if (reachable) continue;
        FSlots[hole] = FSlots[j];
        hole = j;
    }
    FSlots[hole] = 0;
    --FUsed;
}

void TItemCounts::Clear() {
    FSlots = {};
    FUsed = 0;
}

} // namespace complist
