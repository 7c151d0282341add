#include "vcl/core/typinfo.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vcl {

const std::vector<const TPropInfo*>& GetPropList(TClass cls) {
    // Class information is immutable, so a list once built stays valid.
    static std::map<TClass, std::vector<const TPropInfo*>> cache;
    auto found = cache.find(cls);
    if (found != cache.end()) return found->second;
    std::vector<const TPropInfo*> list;
    if (cls->Parent) list = GetPropList(cls->Parent);
    if (cls->Properties) {
        for (const TPropInfo& p : cls->Properties()) {
            auto same = std::find_if(list.begin(), list.end(),
                                     [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
            if (same != list.end())
                *same = &p;
            else
                list.push_back(&p);
        }
    }
    return cache.emplace(cls, std::move(list)).first->second;
}

namespace {

// Hashes and compares names regardless of the case of ASCII letters, so that a name is
// looked up as the stream spells it.
struct TFoldedHash {
    std::size_t operator()(std::string_view s) const {
        std::size_t h = 14695981039346656037ull; // FNV-1a
        for (char c : s) h = (h ^ Byte(FoldCase(c))) * 1099511628211ull;
        return h;
    }
};
struct TFoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};
using TPropIndex =
    std::unordered_map<std::string_view, const TPropInfo*, TFoldedHash, TFoldedEqual>;

// The reader looks up every property it reads by name, and those of one component in a row.
const TPropIndex& PropIndex(TClass cls) {
    static std::unordered_map<TClass, TPropIndex> cache;
    static std::pair<TClass, const TPropIndex*> last{};
    if (last.first == cls) return *last.second;
    auto [it, added] = cache.try_emplace(cls);
    if (added)
        for (const TPropInfo* p : GetPropList(cls)) it->second.emplace(p->Name, p);
    last = {cls, &it->second};
    return it->second;
}

// SameText for the names of the class tables, which are C strings, without measuring them
// first: most differ from the name looked up in their first letters.
bool SameName(const char* entry, std::string_view name) {
    for (char c : name)
        if (*entry == '\0' || FoldCase(*entry++) != FoldCase(c)) return false;
    return *entry == '\0';
}

} // namespace

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
    const TPropIndex& props = PropIndex(cls);
    auto found = props.find(name);
    return found != props.end() ? found->second : nullptr;
}

const TMethodEntry* FindMethod(TClass cls, const std::string& name) {
    for (; cls != nullptr; cls = cls->Parent) {
        if (!cls->Methods) continue;
        for (const TMethodEntry& m : cls->Methods())
            if (SameName(m.Name, name)) return &m;
    }
    return nullptr;
}

const TMethodEntry* FindMethodName(TClass cls, const TMethod& method) {
    for (; cls != nullptr; cls = cls->Parent) {
        if (!cls->Methods) continue;
        for (const TMethodEntry& m : cls->Methods())
            if (m.Code == method.Code) return &m;
    }
    return nullptr;
}

const TFieldEntry* FindField(TClass cls, const std::string& name) {
    for (; cls != nullptr; cls = cls->Parent) {
        if (!cls->Fields) continue;
        for (const TFieldEntry& f : cls->Fields())
            if (SameName(f.Name, name)) return &f;
    }
    return nullptr;
}

TClass FindFieldClass(TClass cls, const std::string& className) {
    for (; cls != nullptr; cls = cls->Parent) {
        if (!cls->Fields) continue;
        for (const TFieldEntry& f : cls->Fields())
            if (SameName(f.ClassType->Name, className)) return f.ClassType;
    }
    return nullptr;
}

} // namespace vcl
