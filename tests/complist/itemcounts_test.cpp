// The counts the list keeps beside its items, checked against a plain count after every
// step of a long random run: additions with repeats, removals that leave holes in probe
// runs, the growth of the table, and clearing.
#include "complist/itemcounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using complist::TItemCounts;

namespace {

// The counts never look behind an address, so made-up ones, spaced like objects on the
// heap, make the run the same on every machine.
const void* Address(int k) {
    return reinterpret_cast<const void*>(std::uintptr_t(0x10000 + 48 * k));
}

TEST(ItemCounts, CountEveryItemAsOftenAsItWasAddedAndNotRemoved) {
    constexpr int pool = 40;
    std::mt19937 random(7);
    TItemCounts counts;
    std::vector<int> added;
    for (int step = 0; step < 20000; ++step) {
        const int roll = int(random() % 100);
        if (roll < 55 || added.empty()) {
            const int k = int(random() % pool);
            counts.Add(Address(k));
            added.push_back(k);
        } else if (roll < 99) {
            const auto at = added.begin() + long(random() % added.size());
            counts.Remove(Address(*at));
            added.erase(at);
        } else {
            counts.Clear();
            added.clear();
        }
        for (int k = 0; k < pool; ++k)
            ASSERT_EQ(counts.Count(Address(k)), std::count(added.begin(), added.end(), k))
                << "item " << k << " after step " << step;
    }
}

TEST(ItemCounts, AnEmptyOrClearedTableCountsNothing) {
    TItemCounts counts;
    EXPECT_EQ(counts.Count(Address(1)), 0);
    counts.Add(Address(1));
    counts.Add(Address(1));
    EXPECT_EQ(counts.Count(Address(1)), 2);
    counts.Clear();
    EXPECT_EQ(counts.Count(Address(1)), 0);
    counts.Add(Address(1));
    EXPECT_EQ(counts.Count(Address(1)), 1);
}

} // namespace
