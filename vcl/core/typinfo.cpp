#include "vcl/core/typinfo.h"

#include <algorithm>
#include <bit>

namespace vcl {

namespace {

// One hash for names that differ only in the case of ASCII letters, so that a name is found
// as the stream spells it. The names of one class differ enough in their length, ends and
// middle letter, and hashing only those keeps a lookup short; setting bit 5 lowers a
// capital letter (that it also pairs a few other characters costs no more than a collision).
std::size_t FoldedHash(std::string_view s) {
    if (s.empty()) return 0;
    auto letter = [](char c) { return std::size_t(Byte(c) | 0x20); };
    std::size_t h = s.size() * 131 + letter(s.front());
    h = h * 131 + letter(s[s.size() / 2]);
    return h * 131 + letter(s.back());
}

template <class T> using TNamedEntries = std::vector<std::pair<std::string_view, const T*>>;

// Entries of the class tables by case-insensitive name, found without allocating: open
// addressing in a power-of-two array kept at most half full. Of equal names the first wins.
template <class T> class TNameTable {
public:
    explicit TNameTable(const TNamedEntries<T>& entries)
        : FSlots(std::bit_ceil(std::max<std::size_t>(8, 2 * entries.size()))) {
        for (const auto& [name, entry] : entries) {
            TSlot& slot = FSlots[SlotOf(name)];
            if (slot.Entry == nullptr) slot = {name, entry};
        }
    }

    const T* Find(std::string_view name) const { return FSlots[SlotOf(name)].Entry; }

private:
    struct TSlot {
        std::string_view Name;
        const T* Entry = nullptr;
    };

    // The slot holding that name, or the empty one where it would go.
    std::size_t SlotOf(std::string_view name) const {
        std::size_t mask = FSlots.size() - 1;
        std::size_t i = FoldedHash(name) & mask;
        while (FSlots[i].Entry != nullptr && !SameText(FSlots[i].Name, name)) i = (i + 1) & mask;
        return i;
    }

    std::vector<TSlot> FSlots;
};

// The properties of the class and its ancestors, ancestors first, a republished one in the
// place of the ancestor's.
std::vector<const TPropInfo*> PropList(TClass cls) {
    std::vector<const TPropInfo*> list;
    if (cls->Parent) list = GetPropList(cls->Parent);
    if (!cls->Properties) return list;
    for (const TPropInfo& p : cls->Properties()) {
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
        if (same != list.end())
            *same = &p;
        else
            list.push_back(&p);
    }
    return list;
}

TNamedEntries<TPropInfo> PropEntries(const std::vector<const TPropInfo*>& props) {
    TNamedEntries<TPropInfo> entries;
    for (const TPropInfo* p : props) entries.emplace_back(p->Name, p);
    return entries;
}

// Fields of the class itself before those of its ancestors.
TNamedEntries<TFieldEntry> FieldEntries(TClass cls) {
    TNamedEntries<TFieldEntry> entries;
    for (; cls != nullptr; cls = cls->Parent)
        if (cls->Fields)
            for (const TFieldEntry& f : cls->Fields()) entries.emplace_back(f.Name, &f);
    return entries;
}

TNamedEntries<TClassInfo> FieldClassEntries(TClass cls) {
    TNamedEntries<TClassInfo> entries;
    for (const auto& [name, field] : FieldEntries(cls))
        entries.emplace_back(field->ClassType->Name, field->ClassType);
    return entries;
}

// SameText for the names of the class tables, which are C strings, without measuring them
// first: most differ from the name looked up in their first letters.
bool SameName(const char* entry, std::string_view name) {
    for (char c : name)
        if (*entry == '\0' || FoldCase(*entry++) != FoldCase(c)) return false;
    return *entry == '\0';
}

} // namespace

// What the streaming system asks of one class, gathered once: its published properties with
// its ancestors', and its properties, fields and the classes of its fields by name. Class
// information never changes, so nothing here goes stale.
struct TClassTables {
    explicit TClassTables(TClass cls)
        : Props(PropList(cls)), PropNames(PropEntries(Props)), Fields(FieldEntries(cls)),
          FieldClasses(FieldClassEntries(cls)) {}

    std::vector<const TPropInfo*> Props;
    TNameTable<TPropInfo> PropNames;
    TNameTable<TFieldEntry> Fields;
    TNameTable<TClassInfo> FieldClasses;
};

namespace {

// Never freed, like the class information that holds them: components freed at the
// program's exit may still ask.
const TClassTables& TablesOf(TClass cls) {
    if (cls->Tables == nullptr) cls->Tables = new TClassTables(cls);
    return *cls->Tables;
}

} // namespace

const std::vector<const TPropInfo*>& GetPropList(TClass cls) {
    return TablesOf(cls).Props;
}

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
    return TablesOf(cls).PropNames.Find(name);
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
    return TablesOf(cls).Fields.Find(name);
}

TClass FindFieldClass(TClass cls, const std::string& className) {
    return TablesOf(cls).FieldClasses.Find(className);
}

namespace {
void Republish(std::vector<TPropInfo>& table, TPropLookup lookup, const TPublished& entry) {
    std::string_view names = entry.Inherited;
    while (!names.empty()) {
        const std::size_t end = std::min(names.find(' '), names.size());
        if (end > 0) {
            table.push_back(lookup(std::string(names.substr(0, end)).c_str()));
            if (entry.Default) table.back().Default = entry.Default;
        }
        names.remove_prefix(std::min(end + 1, names.size()));
    }
}
} // namespace

std::vector<TPropInfo> PropertyTable(TPropLookup lookup,
                                     std::initializer_list<TPublished> entries) {
    std::vector<TPropInfo> table;
    for (const TPublished& entry : entries) {
        if (entry.Own)
            table.push_back(*entry.Own);
        else
            Republish(table, lookup, entry);
    }
    return table;
}

} // namespace vcl
