// Removing one pointer from a vector that holds it once.
#pragma once

#include <algorithm>
#include <vector>

namespace vcl {

// Searched from the end: what leaves a list soonest is mostly what joined it last.
template <class T> std::ptrdiff_t FindLast(const std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.rbegin(), list.rend(), item);
    return found == list.rend() ? -1 : list.rend() - found - 1;
}

template <class T> bool EraseLast(std::vector<T*>& list, const T* item) {
    const auto index = FindLast(list, item);
    if (index < 0) return false;
    list.erase(list.begin() + index);
    return true;
}

} // namespace vcl
