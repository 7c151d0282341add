/*
 * Keeps one program-wide table of resources, found by type and name without regard to ASCII case.
 * Registration fills it, and lookups either return null or raise when an entry is missing.
 */
#include "vcl/core/resources.h"

#include "vcl/core/system.h"

#include <map>
#include <utility>

namespace vcl {

namespace {

using TKey = std::pair<std::string, std::string>; // type and name, in upper case

// Both registering and finding go through here, so "Logo" and "LOGO" meet under one key.
TKey KeyOf(const std::string& name, const std::string& type) {
    auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
    };
    return {upper(type), upper(name)};
}

// Built on first use, so registrars in any translation unit find it constructed.
std::map<TKey, TResource>& Registry() {
    static std::map<TKey, TResource> registry;
    return registry;
}

} // namespace

void RegisterResource(const char* name, const char* type, const std::uint8_t* data,
                      std::size_t size) {
    // A key that is already present keeps its first entry; a later registration is ignored.
    Registry().try_emplace(KeyOf(name, type), TResource{name, type, {data, size}});
}

const TResource* FindResource(const std::string& name, const std::string& type) {
    auto it = Registry().find(KeyOf(name, type));
    // The pointer stays valid as the table grows, since a map does not move its entries.
    return it == Registry().end() ? nullptr : &it->second;
}

std::span<const std::uint8_t> LoadResource(const std::string& name, const std::string& type) {
    const TResource* res = FindResource(name, type);
    if (res == nullptr) throw EResNotFound("Resource " + name + " not found");
    return res->Data;
}

} // namespace vcl
