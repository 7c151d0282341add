/*
 * Gives the framework its pointer list, string lists, assignable objects, component ownership tree
 * and registry of classes by name. A component enters its owner's list on construction; when it
 * goes, it marks all it owns as being destroyed, tells the components linked to it and its owner,
 * and only then frees what it owns, last created first. Notifications go down the tree to listed
 * listeners, and walks under way are adjusted when handlers change that list. String lists build
 * on a few virtual primitives and bracket bulk changes with BeginUpdate and EndUpdate. The
 * registry ignores letter case.
 */
#include "vcl/core/classes.h"

#include "vcl/core/filer.h"
#include "vcl/core/vectors.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <new>

namespace vcl {

VCL_IMPLEMENT_CLASS(TList);
VCL_IMPLEMENT_CLASS(TPersistent);
VCL_IMPLEMENT_CLASS(TComponent);
VCL_IMPLEMENT_CLASS(TStrings);
VCL_IMPLEMENT_CLASS(TStringList);

// ---- TList --------------------------------------------------------------------------------

namespace {
// As many items as an int can index; memory runs out long before on any machine today.
constexpr int MaxListSize = std::numeric_limits<int>::max() / int(sizeof(void*));
} // namespace

// FList points either at the FRoom array inside the object or at a block from realloc; only the
// latter may be freed.
TList::~TList() {
    if (OnHeap()) std::free(FList);
}

void TList::Error() {
    throw EListError("List index out of bounds");
}

int TList::Add(void* item) {
    int index = FCount;
    if (index == FCapacity) Grow();
    FList[index] = item;
    ++FCount;
    return index;
}

void TList::Insert(int index, void* item) {
    if (index < 0 || index > FCount) Error();
    if (FCount == FCapacity) Grow();
    // Moves the items from index on up by one: with 5 items and index 2 that is 3 pointers, and
    // with index equal to FCount none, so the item is appended.
    std::memmove(FList + index + 1, FList + index, std::size_t(FCount - index) * sizeof(void*));
    FList[index] = item;
    ++FCount;
}

void TList::Delete(int index) {
    if (index < 0 || index >= FCount) Error();
    --FCount;
    std::memmove(FList + index, FList + index + 1, std::size_t(FCount - index) * sizeof(void*));
}

// Takes out the first occurrence only and returns where it was, or -1.
int TList::Remove(void* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

int TList::IndexOf(void* item) const {
    const auto found = std::find(FList, FList + FCount, item);
    return found == FList + FCount ? -1 : int(found - FList);
}

void TList::Clear() {
    FCount = 0;
    SetCapacity(0);
}

void TList::Pack() {
    FCount = int(std::remove(FList, FList + FCount, nullptr) - FList);
}

void TList::Exchange(int a, int b) {
    if (a < 0 || a >= FCount || b < 0 || b >= FCount) Error();
    std::swap(FList[a], FList[b]);
}

void TList::SetCount(int n) {
    if (n < 0 || n > MaxListSize) Error();
    if (n > FCapacity) SetCapacity(n);
    for (int i = FCount; i < n; ++i) FList[i] = nullptr;
    FCount = n;
}

// Moves the items between FRoom and the heap as n demands. A capacity below FCount is refused,
// since it would cut off items.
void TList::SetCapacity(int n) {
    if (n < FCount || n > MaxListSize) Error();
    if (n == FCapacity) return;
    if (n <= FRoomSize) {
        if (OnHeap()) {
            std::copy_n(FList, FCount, FRoom);
            std::free(FList);
            FList = FRoom;
        }
    } else {
        // From FRoom, realloc gets null and so acts as malloc, and the items are copied by hand.
        // FList is replaced only after the null check, so running out of memory leaves the list as
        // it was.
        void* grown = std::realloc(OnHeap() ? FList : nullptr, std::size_t(n) * sizeof(void*));
        if (grown == nullptr) throw EOutOfMemory("Out of memory");
        if (!OnHeap()) std::copy_n(FList, FCount, static_cast<void**>(grown));
        FList = static_cast<void**>(grown);
    }
    FCapacity = n;
}

void* TList::Get(int index) const {
    if (index < 0 || index >= FCount) Error();
    return FList[index];
}

void TList::Put(int index, void* item) {
    if (index < 0 || index >= FCount) Error();
    FList[index] = item;
}

// By a quarter of what it holds, so that adding n items copies O(n) of them in all.
void TList::Grow() {
    if (FCapacity == MaxListSize) Error();
    // Starting from 0 the capacity goes 4, 8, 16, 32, 48, 64, 80, 100: steps of 4, 8 and 16 first,
    // a quarter beyond 64.
    const int delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : FCapacity > 4 ? 8 : 4;
    SetCapacity(int(std::min<long long>((long long)FCapacity + delta, MaxListSize)));
}

// ---- TPersistent --------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* source) {
    // The source is asked because it may know how to write itself into this class. A class that
    // can copy from others overrides Assign, as TStrings does, and comes here for the rest.
    if (source != nullptr) {
        source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

// End of the chain when neither side can convert: the destination raises the error and names this
// object as the source.
void TPersistent::AssignTo(TPersistent* dest) {
    dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* source) {
    std::string from = source ? source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() const {
    return ClassName();
}

// ---- TComponent ---------------------------------------------------------------------------

bool IsValidIdent(const std::string& s) {
    // The cast to unsigned char is needed since isalpha and isalnum are undefined for negative
    // values, which a plain char may hold.
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
}

TComponent::TComponent(TComponent* AOwner) {
    // The owner's Notification runs from here, when only the TComponent part of this object has
    // been built.
    if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Overrides in derived classes are out of reach by now, so BeforeDestruction runs here only
    // when destruction has not begun already.
    if (!DestructionBegun()) BeforeDestruction();
    DestroyComponents();
}

// The whole tree is marked csDestroying before anyone is told, so handlers can already see that
// state.
void TComponent::BeforeDestruction() {
    Destroying();
    NotifyRemoval();
}

void TComponent::NotifyRemoval() {
    FRemovalNotified = true;
    // The list is read afresh each time because a notified component may change it. Both halves of
    // the link go before the call, so the loop gets shorter with each round.
    while (!FreeNotifies().empty()) {
        TComponent* other = FRelations->FreeNotifies.back();
        FRelations->FreeNotifies.pop_back();
        EraseLast(other->FRelations->FreeNotifies, this);
        // The owner is about to tell it anyway.
        if (!OwnerTells(other)) other->Notification(this, opRemove);
    }
    // Comes last, since OwnerTells above needs FOwner, which RemoveComponent clears.
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) throw EListError("List index out of bounds");
    return FRelations->Components[std::size_t(index)];
}

int TComponent::ComponentIndex() const {
    if (FOwner == nullptr) return -1;
    return int(FindLast(FOwner->FRelations->Components, this));
}

const std::string& TComponent::NoName() {
    // Never freed, like the components that may still read it at the program's exit.
    static const auto* none = new std::string;
    return *none;
}

void TComponent::SetName(const std::string& newName) {
    // An exact comparison, so that changing only the letter case still takes effect.
    if (Name() == newName) return;
    if (!newName.empty() && !IsValidIdent(newName))
        throw EComponentError("'" + newName + "' is not a valid component name");
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, Name(), newName);
    else
        ValidateRename(nullptr, Name(), newName);
    // Kept once made, so that a reference Name returned stays valid.
    if (FName)
        *FName = newName;
    else
        FName = std::make_unique<std::string>(newName);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& curName,
                                const std::string& newName) {
    // "Edit1" to "EDIT1" returns here, as FindComponent takes both for the same name. An empty
    // name may be shared by many components.
    if (AComponent == nullptr || newName.empty() || SameText(curName, newName)) return;
    TComponent* existing = FindComponent(newName);
    if (existing != nullptr && existing != AComponent)
        throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetDesigning(bool value) {
    if (value)
        Include(csDesigning);
    else
        Exclude(csDesigning);
    if (FRelations)
        for (TComponent* c : FRelations->Components) c->SetDesigning(value);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty() || !FRelations) return nullptr;
    for (TComponent* c : FRelations->Components)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
    ValidateInsert(c);
    if (c->FOwner != nullptr) c->FOwner->RemoveComponent(c);
    // The current name is given as empty, because two equal names would make ValidateRename skip
    // the search for a clash.
    ValidateRename(c, "", c->Name());
    Insert(c);
    if (HasState(csDesigning)) c->SetDesigning(true);
    Notification(c, opInsert);
}

// Told while c is still in the list, so a listening c hears of its own removal too.
void TComponent::RemoveComponent(TComponent* c) {
    Notification(c, opRemove);
    Remove(c);
}

// Made on first need, so a component without owned components or links carries only a null
// pointer.
TComponent::TRelations& TComponent::Relations() {
    if (!FRelations) FRelations = std::make_unique<TRelations>();
    return *FRelations;
}

const std::vector<TComponent*>& TComponent::FreeNotifies() const {
    // Never freed, as NoName: components freed at the program's exit still ask.
    static const auto* none = new std::vector<TComponent*>;
    return FRelations ? FRelations->FreeNotifies : *none;
}

void TComponent::Insert(TComponent* c) {
    Relations().Components.push_back(c);
    c->FOwner = this;
    if (!c->FHearsOwner) return;
    FRelations->Listeners.push_back(c);
    // What this component hears it passes on to c.
    HearOwner();
}

// Cuts the tie without telling anyone; DestroyComponents relies on that.
void TComponent::Remove(TComponent* c) {
    if (FRelations && EraseLast(FRelations->Components, c) && c->FHearsOwner) Unlisten(c);
    c->FOwner = nullptr;
}

void TComponent::Unlisten(TComponent* c) {
    auto& listeners = FRelations->Listeners;
    const auto index = FindLast(listeners, c);
    if (index < 0) return;
    listeners.erase(listeners.begin() + index);
    FRelations->ShiftWalks(std::size_t(index), -1);
}

// Each walk goes on with the listener it was about to visit.
void TComponent::TRelations::ShiftWalks(std::size_t at, std::ptrdiff_t by) {
    // With Next 3 and End 5, removing listener 1 gives 2 and 4, and removing listener 3 gives 3
    // and 4. Adding one at 5 changes neither, so a newcomer at the end is not visited. A by of -1
    // wraps as std::size_t, and the unsigned sum then comes out one less.
    for (TNotifyWalk* walk = Walks; walk != nullptr; walk = walk->Outer) {
        if (at < walk->Next) walk->Next += std::size_t(by);
        if (at < walk->End) walk->End += std::size_t(by);
    }
}

void TComponent::IgnoreOwnerNotifications() {
    if (!FHearsOwner) return;
    if (FOwner != nullptr) FOwner->Unlisten(this);
    FHearsOwner = false;
}

void TComponent::HearOwner() {
    if (FHearsOwner) return;
    // Set even without an owner: Insert looks at the flag and lists the component once it has one.
    FHearsOwner = true;
    if (FOwner == nullptr) return;
    // The listeners keep the order of the components; mostly this is the newest one.
    TRelations& owned = *FOwner->FRelations;
    std::size_t at = owned.Listeners.size();
    if (owned.Components.back() != this) {
        at = 0;
        // The place is the number of listeners before this one: with A, B, C and D owned and A and
        // C listening, B counts only A and goes in at 1.
        for (const TComponent* c : owned.Components) {
            if (c == this) break;
            if (c->FHearsOwner) ++at;
        }
    }
    owned.Listeners.insert(owned.Listeners.begin() + std::ptrdiff_t(at), this);
    owned.ShiftWalks(at, 1);
    // An owner that did not listen itself would miss what comes from above, so the request climbs
    // until it meets one that already listens or has no owner.
    FOwner->HearOwner();
}

void HearOwnerNotifications(TObject* self) {
    if (auto* component = Cast<TComponent>(self)) component->HearOwner();
}

bool TComponent::OwnerTells(const TComponent* c) const {
    return FOwner != nullptr && c->FOwner == FOwner && c->FHearsOwner;
}

void TComponent::DestroyComponents() {
    // Last created goes first; the owner's other components are already on their way
    // out, so the owner tells nobody.
    if (!FRelations) return;
    // The last component is looked up anew each round, since freeing one may take others with it.
    // Remove goes before Free so that FOwner is null and NotifyRemoval does not call back here.
    while (!FRelations->Components.empty()) {
        TComponent* c = FRelations->Components.back();
        Remove(c);
        c->Free();
    }
}

void TComponent::Destroying() {
    // Stops at a component already marked, so freeing an owned component later does not walk its
    // branch again.
    if (HasState(csDestroying)) return;
    Include(csDestroying);
    if (FRelations)
        for (TComponent* c : FRelations->Components) c->Destroying();
}

void TComponent::FreeNotification(TComponent* c) {
    if (c == nullptr || c == this) return;
    // Siblings that both listen to their owner hear of each other's end through it. Otherwise the
    // link is entered on both sides, so that whichever goes first tells the other.
    if (OwnerTells(c) && c->OwnerTells(this)) return;
    if (Watches(c)) return;
    Relations().FreeNotifies.push_back(c);
    c->Relations().FreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* c) {
    if (c == nullptr || !Watches(c)) return;
    EraseLast(FRelations->FreeNotifies, c);
    EraseLast(c->FRelations->FreeNotifies, this);
}

// The relation is kept on both sides, so the shorter list answers.
bool TComponent::Watches(const TComponent* c) const {
    // With 2 links here and 500 there, only the 2 are searched.
    const auto &mine = FreeNotifies(), &theirs = c->FreeNotifies();
    if (mine.size() <= theirs.size()) return FindLast(mine, c) >= 0;
    return FindLast(theirs, this) >= 0;
}

void TComponent::Loaded() {
    Exclude(csLoading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // The link is dropped as soon as the removal is heard, so neither side keeps a pointer to the
    // other in its list.
    if (Operation == opRemove && AComponent != nullptr && !FreeNotifies().empty())
        RemoveFreeNotification(AComponent);
    if (!FRelations || FRelations->Listeners.empty()) return;
    // A handler may free components or make new ones: the walk visits those that were
    // there when it began and are still there, each once, in order.
    TRelations& owned = *FRelations;
    // The walk sits on the stack and is linked into Walks, so nested notifications of the same
    // owner form a chain that ShiftWalks can correct. The unlink object takes it out again even
    // when a handler throws.
    TNotifyWalk walk{0, owned.Listeners.size(), owned.Walks};
    owned.Walks = &walk;
    struct TUnlink {
        TRelations& Owned;
        TNotifyWalk& Walk;
        ~TUnlink() { Owned.Walks = Walk.Outer; }
    } unlink{owned, walk};
    while (walk.Next < walk.End) owned.Listeners[walk.Next++]->Notification(AComponent, Operation);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

std::span<const TPropInfo> TComponent::PublishedProperties() {
    // Name never counts as stored, and Tag has 0 as its default. The array is static because the
    // returned span only points at it.
    static const TPropInfo props[] = {
        StrProp("Name", &TComponent::GetName, &TComponent::SetName).StoredIf([](const TObject*) {
            return false;
        }),
        IntProp("Tag", &TComponent::Tag, &TComponent::SetTag).WithDefault(0),
    };
    return props;
}

// ---- TStrings -----------------------------------------------------------------------------

void TStrings::Put(int index, const std::string& s) {
    // Insert brings no object along, so the old one is saved and put back at the same index.
    TObject* obj = GetObject(index);
    Delete(index);
    Insert(index, s);
    PutObject(index, obj);
}

TObject* TStrings::GetObject(int) const {
    return nullptr;
}
void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& s) {
    int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* obj) {
    int index = Add(s);
    PutObject(index, obj);
    return index;
}

void TStrings::AddStrings(const TStrings& other) {
    BeginUpdate();
    for (int i = 0; i < other.Count(); ++i) AddObject(other.Get(i), other.GetObject(i));
    EndUpdate();
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* obj) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == obj) return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string text;
    // Every line gets a break, the last included, so one empty string gives "\r\n" and an empty
    // list gives empty text.
    for (int i = 0; i < Count(); ++i) text += Get(i) + "\r\n";
    return text;
}

void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    // "a\r\n\r\nb" gives "a", an empty string and "b". A break at the very end adds no empty line,
    // which fits the closing break that Text writes.
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        Add(text.substr(start, end - start));
        // Taken in this order, "\r\n" counts as one break, while a lone "\r" or "\n" also ends a
        // line.
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        start = end;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) text += ',';
        std::string s = Get(i);
        // Items with a space, comma or quote are quoted and their inner quotes doubled: the items
        // a, b c and d"e give a,"b c","d""e". An empty item is written as "" so that it does not
        // vanish.
        bool plain = !s.empty() && s.find_first_of(" ,\"") == std::string::npos;
        if (plain) {
            text += s;
        } else {
            text += '"';
            for (char c : s) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
    }
    return text;
}

void TStrings::BeginUpdate() {
    // Calls may nest; only the outermost pair reaches SetUpdateState.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // The count is back at 0 before SetUpdateState runs. An EndUpdate without its BeginUpdate is
    // ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source) {
    if (auto* strings = Cast<TStrings>(source)) {
        BeginUpdate();
        Clear();
        AddStrings(*strings);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::DefineProperties(TFiler& filer) {
    filer.DefineProperty(
        "Strings", [this](TReader& r) { ReadData(r); }, [this](TWriter& w) { WriteData(w); },
        Count() > 0);
}

// Replaces the content rather than adding to it, and the bracket makes reading the whole list one
// update.
void TStrings::ReadData(TReader& reader) {
    BeginUpdate();
    Clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) Add(reader.ReadString());
    reader.ReadListEnd();
    EndUpdate();
}

void TStrings::WriteData(TWriter& writer) {
    writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i) writer.WriteString(Get(i));
    writer.WriteListEnd();
}

// ---- TStringList --------------------------------------------------------------------------

void TStringList::CheckIndex(int index, bool allowEnd) const {
    // With 3 items the range is 0 to 2, or 0 to 3 for Insert, which may append.
    int limit = Count() + (allowEnd ? 1 : 0);
    if (index < 0 || index >= limit) throw EListError("List index out of bounds");
}

std::string TStringList::Get(int index) const {
    CheckIndex(index);
    return FItems[std::size_t(index)].Str;
}

// Replaces the text in place, so the item's object stays without the detour the base class takes.
void TStringList::Put(int index, const std::string& s) {
    CheckIndex(index);
    Changing();
    FItems[std::size_t(index)].Str = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FItems[std::size_t(index)].Obj;
}

void TStringList::PutObject(int index, TObject* obj) {
    CheckIndex(index);
    Changing();
    FItems[std::size_t(index)].Obj = obj;
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    CheckIndex(index, true);
    Changing();
    FItems.insert(FItems.begin() + index, Item{s, nullptr});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

// Binary search, valid only while the items are in the order Sort makes. index gets the first item
// not less than s, found or not: among "apple" and "Pear", "banana" gives false and 1, "PEAR" true
// and 1.
bool TStringList::Find(const std::string& s, int& index) const {
    auto less = [](const Item& a, const std::string& b) {
        return std::lexicographical_compare(
            a.Str.begin(), a.Str.end(), b.begin(), b.end(), [](char x, char y) {
                return std::tolower((unsigned char)x) < std::tolower((unsigned char)y);
            });
    };
    auto it = std::lower_bound(FItems.begin(), FItems.end(), s, less);
    index = int(it - FItems.begin());
    return it != FItems.end() && SameText(it->Str, s);
}

int TStringList::IndexOf(const std::string& s) const {
    if (!FSorted) return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

int TStringList::Add(const std::string& s) {
    if (!FSorted) return TStrings::Add(s);
    int index = 0;
    // The result is not needed: a duplicate is accepted and goes in before its equals, at the
    // index Find sets.
    Find(s, index);
    Insert(index, s);
    return index;
}

void TStringList::SetSorted(bool v) {
    if (FSorted == v) return;
    // Sorted before the flag is set, since Find trusts the order once it is. Switching the flag
    // off leaves the items as they stand.
    if (v) Sort();
    FSorted = v;
}

void TStringList::Sort() {
    Changing();
    // Must order as the comparison in Find does, or the binary search would miss items. The sort
    // is stable, so strings that differ only in case keep their order.
    std::stable_sort(FItems.begin(), FItems.end(), [](const Item& a, const Item& b) {
        return std::lexicographical_compare(
            a.Str.begin(), a.Str.end(), b.Str.begin(), b.Str.end(), [](char x, char y) {
                return std::tolower((unsigned char)x) < std::tolower((unsigned char)y);
            });
    });
    Changed();
}

void TStringList::Changed() {
    // Silent inside an update; the outermost EndUpdate then reports through SetUpdateState.
    if (!Updating() && OnChange.Assigned()) OnChange(this);
}

void TStringList::Changing() {
    if (!Updating() && OnChanging.Assigned()) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

// ---- Class registry -----------------------------------------------------------------------

namespace {
std::map<std::string, TClass>& Registry() {
    // Built on the first call, so classes may be registered from static initializers of other
    // source files whatever order they run in.
    static std::map<std::string, TClass> registry;
    return registry;
}
std::string Key(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = char(std::tolower((unsigned char)c));
    return key;
}
} // namespace

void RegisterClass(TClass cls) {
    // emplace leaves an existing entry alone, so registering the same class twice changes nothing,
    // while another class under the name throws, even if the names differ in case.
    auto [it, inserted] = Registry().emplace(Key(cls->Name), cls);
    if (!inserted && it->second != cls)
        throw EFilerError(std::string("A class named ") + cls->Name + " already exists");
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass cls : classes) RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
    auto it = Registry().find(Key(cls->Name));
    // Another class may hold the name; its entry stays.
    if (it != Registry().end() && it->second == cls) Registry().erase(it);
}

TClass GetClass(const std::string& name) {
    auto it = Registry().find(Key(name));
    return it == Registry().end() ? nullptr : it->second;
}

TClass FindClass(const std::string& name) {
    TClass cls = GetClass(name);
    if (cls == nullptr) throw EClassNotFound("Class " + name + " not found");
    return cls;
}

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    TClass cls = FindClass(className);
    // A class may be registered, and so found, without being creatable by name.
    if (cls->Factory == nullptr)
        throw EClassNotFound("Class " + className + " cannot be created by name");
    return cls->Factory(owner);
}

} // namespace vcl
