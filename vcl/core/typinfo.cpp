#include "vcl/core/typinfo.h"

#include <algorithm>
#include <map>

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

// A class's property names side by side, so a lookup runs through one block of memory
// rather than through every property's record.
struct TPropNames {
    std::vector<std::string_view> Names;
    const std::vector<const TPropInfo*>* Props;
};

// The reader looks up every property it reads, and those of one component in a row.
const TPropNames& PropNames(TClass cls) {
    static std::map<TClass, TPropNames> cache;
    static std::pair<TClass, const TPropNames*> last{};
    if (last.first == cls) return *last.second;
    auto [it, added] = cache.try_emplace(cls);
    if (added) {
        it->second.Props = &GetPropList(cls);
        for (const TPropInfo* p : *it->second.Props) it->second.Names.push_back(p->Name);
    }
    last = {cls, &it->second};
    return it->second;
}

} // namespace

const TPropInfo* GetPropInfo(TClass cls, const std::string& name) {
    const TPropNames& props = PropNames(cls);
    for (std::size_t i = 0; i < props.Names.size(); ++i)
        if (SameText(props.Names[i], name)) return (*props.Props)[i];
    return nullptr;
}

const TMethodEntry* FindMethod(TClass cls, const std::string& name) {
    for (; cls != nullptr; cls = cls->Parent) {
        if (!cls->Methods) continue;
        for (const TMethodEntry& m : cls->Methods())
            if (SameText(m.Name, name)) return &m;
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
            if (SameText(f.Name, name)) return &f;
    }
    return nullptr;
}

TClass FindFieldClass(TClass cls, const std::string& className) {
    for (; cls != nullptr; cls = cls->Parent) {
        if (!cls->Fields) continue;
        for (const TFieldEntry& f : cls->Fields())
            if (SameText(f.ClassType->Name, className)) return f.ClassType;
    }
    return nullptr;
}

} // namespace vcl
