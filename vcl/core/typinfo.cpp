#include "vcl/core/typinfo.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vcl {

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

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

const TPropInfo* GetPropInfo(TClass cls, const std::string& name) {
    for (const TPropInfo* p : GetPropList(cls))
        if (SameText(p->Name, name)) return p;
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
