#include "complist/complist.h"

#include "vcl/ui/dialogs.h"

#include <utility>

namespace complist {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TKinComponentList);

namespace {

const char* const ConstraintViolation = "TKinComponentList: base class constraint violation.";

// Runs its action when the scope is left, by an exception too.
template <class F> class TScopeExit {
public:
    explicit TScopeExit(F f) : FAction(std::move(f)) {}
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    ~TScopeExit() { FAction(); }

private:
    F FAction;
};

} // namespace

TKinComponentList::TKinComponentList(TComponent* AOwner, TClass ARootClass)
    : FRootClass(ARootClass ? ARootClass : TComponent::StaticClass()), FBaseClass(FRootClass),
      FBaseClassName(FRootClass->Name), FOwner(AOwner) {}

std::span<const TPropInfo> TKinComponentList::PublishedProperties() {
    static const TPropInfo props[] = {
        EventProp("OnInsert", &TKinComponentList::OnInsert),
        EventProp("OnDelete", &TKinComponentList::OnDelete),
        EventProp("OnChange", &TKinComponentList::OnChange),
        EventProp("OnDesign", &TKinComponentList::OnDesign),
    };
    return props;
}

// ---- The usage guard ------------------------------------------------------------------------

bool TKinComponentList::OwnerIn(TComponentStateFlag flag) const {
    return FOwner != nullptr && FOwner->HasState(flag);
}

void TKinComponentList::CheckUsage() const {
    if (FLoadPending && FOwner != nullptr && !OwnerIn(csReading) && !OwnerIn(csLoading))
        throw EAbort("TKinComponentList usage error: " + FOwner->ClassName() + "." +
                     "Loaded method is not overriden properly in " + FOwner->Name() +
                     " component. See help for TKinComponentList. ");
}

// ---- Items --------------------------------------------------------------------------------

Integer TKinComponentList::Count() const {
    CheckUsage();
    return FItems.Count();
}

TComponent* TKinComponentList::Items(Integer Index) const {
    CheckUsage();
    return static_cast<TComponent*>(FItems.Get(Index));
}

TClass TKinComponentList::ItemClass(Integer Index) const {
    return Items(Index)->ClassType();
}

Integer TKinComponentList::IndexOf(TComponent* AComponent) const {
    CheckUsage();
    switch (FCounts.Count(AComponent)) {
    case 0:
        return -1;
    case 1: {
        // Standing there at most once, its last entry is its first; a list that is emptied
        // from the end finds it at once.
        void* const* items = FItems.List();
        for (int i = FItems.Count() - 1; i >= 0; --i)
            if (items[i] == AComponent) return i;
        return -1;
    }
    default:
        return FItems.IndexOf(AComponent);
    }
}

Integer TKinComponentList::Add(TComponent* AComponent) {
    CheckUsage();
    TClass base = BaseClass();
    if (AComponent == nullptr || !AComponent->InheritsFrom(base))
        throw EBaseClass(ConstraintViolation);
    bool accept = true;
    DoInsert(AComponent, Count(), accept);
    if (!accept) return -1;
    Integer index = FItems.Add(AComponent);
    FCounts.Add(AComponent);
    DoChange();
    return index;
}

void TKinComponentList::Delete(Integer Index) {
    CheckUsage();
    // The handler still sees the item at Index.
    DoDelete(Index);
    void* item = FItems.Get(Index);
    FItems.Delete(Index);
    FCounts.Remove(item);
    // No entry is ever nil (Add refuses nil), so there is nothing to pack.
    DoChange();
}

void TKinComponentList::Remove(TComponent* AComponent) {
    Integer index = IndexOf(AComponent);
    if (index >= 0) Delete(index);
}

void TKinComponentList::Clear() {
    CheckUsage();
    FItems.Clear();
    FCounts.Clear();
    DoChange();
}

// ---- Base class -----------------------------------------------------------------------------

TClass TKinComponentList::BaseClass() {
    CheckUsage();
    if (!FBaseClassValid) {
        if (TClass c = BaseClassFromItems()) SetBaseClass(c);
    }
    if (!FBaseClassValid) {
        // The current base class stays, and the stored name with it, so that the name the
        // user gave is written back.
        ShowMessage("BaseClass " + FBaseClassName + " not found, will be set to " +
                    FRootClass->Name);
        FBaseClassValid = true;
    }
    return FBaseClass;
}

void TKinComponentList::SetBaseClass(TClass C) {
    CheckUsage();
    if (!vcl::InheritsFrom(C, FRootClass))
        throw EBaseClass(std::string("TKinComponentList: BaseClass must be descendant of "
                                     "RootClass, i.e. ") +
                         FRootClass->Name + ".");
    if (!FFixingUp) {
        for (int i = 0; i < FItems.Count(); ++i)
            if (!static_cast<TComponent*>(FItems.Get(i))->InheritsFrom(C))
                throw EBaseClass(ConstraintViolation);
    }
    FBaseClass = C;
    FBaseClassName = C->Name;
    FBaseClassValid = true;
}

TClass TKinComponentList::BaseClassFromItems() const {
    Integer first = 0;
    while (first < Count() && Items(first) == nullptr) ++first;
    if (first == Count()) return nullptr;
    for (TClass c = ItemClass(first); c != nullptr; c = c->Parent)
        if (FBaseClassName == c->Name) return c;
    return nullptr;
}

// ---- Events ---------------------------------------------------------------------------------

void TKinComponentList::DoInsert(TComponent* Item, Integer Index, bool& Accept) {
    if (OnInsert.Assigned() && !FLoading) OnInsert(this, Item, Index, Accept);
}

void TKinComponentList::DoDelete(Integer Index) {
    if (OnDelete.Assigned() && !FLoading && !OwnerIn(csDestroying)) OnDelete(this, Index);
}

void TKinComponentList::DoChange() {
    if (OnChange.Assigned() && !FLoading && !OwnerIn(csDestroying)) OnChange(this);
}

void TKinComponentList::DoDesign(TModalResult ModalResult) {
    if (OnDesign.Assigned() && !FLoading && (FOwner == nullptr || OwnerIn(csDesigning)))
        OnDesign(this, ModalResult);
}

// ---- Streaming and the fix-up after loading --------------------------------------------------

void TKinComponentList::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "Base", [this](TReader& r) { ReadBase(r); }, [this](TWriter& w) { WriteBase(w); }, true);
    Filer.DefineProperty(
        "KinComponents", [this](TReader& r) { ReadKinComponents(r); },
        [this](TWriter& w) { WriteKinComponents(w); }, Count() > 0);
}

void TKinComponentList::WriteBase(TWriter& Writer) {
    Writer.WriteString(FBaseClassName);
}

void TKinComponentList::ReadBase(TReader& Reader) {
    FBaseClassName = Reader.ReadString().substr(0, 255);
    FLoadPending = true;
}

void TKinComponentList::WriteKinComponents(TWriter& Writer) {
    Writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i) Writer.WriteIdent(Items(i)->Name());
    Writer.WriteListEnd();
}

void TKinComponentList::ReadKinComponents(TReader& Reader) {
    FReadRoot = Reader.Root();
    Reader.ReadListBegin();
    FNames.Clear();
    while (!Reader.EndOfList()) FNames.Add(Reader.ReadIdent());
    Reader.ReadListEnd();
}

void TKinComponentList::Loaded() {
    FLoadPending = false;
    ReAddReadItems();
    if (FBaseClassName == FRootClass->Name) return;
    ResolveStoredBaseClass();
}

void TKinComponentList::ReAddReadItems() {
    FLoading = true;
    // A stored item that the class constraint refuses ends the loading with its error; the
    // list must still leave this phase, or it would stay silent for good and keep a root
    // that may soon be gone.
    TScopeExit done([this] {
        FNames.Clear();
        FReadRoot = nullptr;
        FLoading = false;
    });
    FItems.Clear();
    FCounts.Clear();
    if (FReadRoot == nullptr) return;
    // Only a name to look up needs the root to be a form.
    for (int i = 0; i < FNames.Count(); ++i) {
        if (TComponent* c = As<TForm>(FReadRoot)->FindComponent(FNames[i]))
            Add(c);
        else
            ShowMessage("GetComponent fails");
    }
}

void TKinComponentList::ResolveStoredBaseClass() {
    FFixingUp = true;
    FBaseClassValid = false;
    // Left set after a failure, it would let a later SetBaseClass skip the item test.
    TScopeExit done([this] { FFixingUp = false; });
    TClass c = nullptr;
    if (FOwner != nullptr)
        c = OwnerIn(csDesigning) ? GetClass(FBaseClassName) : BaseClassFromItems();
    if (c != nullptr) SetBaseClass(c);
}

} // namespace complist
