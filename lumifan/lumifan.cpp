// The Lumifan button: construction, published properties, the target list's handlers,
// removal notices and its three events; and the ray.
#include "lumifan/lumifan.h"

#include "vcl/ui/dialogs.h"
#include "vcl/ui/windows.h"

using namespace vcl;

namespace lumifan {

VCL_IMPLEMENT_CLASS(TRay);
VCL_IMPLEMENT_CLASS(TAuxBox);
VCL_IMPLEMENT_CLASS(TLumifan);

void RegisterLumifan() {
    for (TClass cls : {TLumifan::StaticClass(), TRay::StaticClass(), TAuxBox::StaticClass()})
        if (GetClass(cls->Name) != cls) RegisterClass(cls);
}

[[maybe_unused]] const bool Registered = (RegisterLumifan(), true);

// ---- TRay -------------------------------------------------------------------------------------

TRay::TRay(TComponent* AOwner) : TGraphLink(AOwner) {}

void TRay::InitBlank(bool Blank) {
    inherited::InitBlank(Blank);
    Attachment = attDefault;
}

// ---- Construction -----------------------------------------------------------------------------

namespace {

// Runs before the speed button is built, so a refused owner leaves nothing half made.
TComponent* RequireForm(TComponent* AOwner) {
    if (!Is<TForm>(AOwner)) {
        ShowMessage("Owner must be TForm");
        Abort();
    }
    return AOwner;
}

} // namespace

TLumifan::TLumifan(TComponent* AOwner) : TSpeedButton(RequireForm(AOwner)) {
    FSource = this;
    FTargets = new TKinComponentList(this, TControl::StaticClass());
    FTargets->OnChange = MakeEvent<&TLumifan::TargetsChange>(this);
    FTargets->OnInsert = MakeEvent<&TLumifan::TargetsInsert>(this);
    FRays = new TKinComponentList(this, TGraphLink::StaticClass());
    Glyph()->SetHandle(LoadBitmap(HInstance, "LUMIFAN_BMP"));
}

TLumifan::~TLumifan() {
    FreeAndNil(FRays);
    FreeAndNil(FTargets);
}

// Rays bound to a button that is gone would call it from their handlers, so a button freed
// on its own takes its rays with it. When its form frees it, the form frees the rays as
// well, without telling anybody, and the button has no owner by then: the list is not
// touched.
void TLumifan::BeforeDestruction() {
    if (Owner() != nullptr && !Owner()->HasState(csDestroying)) {
        FSuppressQuit = true;
        RemoveRays();
    }
    inherited::BeforeDestruction();
}

void TLumifan::Loaded() {
    inherited::Loaded();
    FTargets->Loaded();
    FRays->Loaded();
}

namespace {

// A form description may name a target twice (loading asks no handler), so every entry goes,
// front to back: each OnDelete still sees the entry at the index it has right then. Most
// removals on a form are of components in neither list, and IndexOf finds that fastest.
void DeleteEvery(TKinComponentList* List, TComponent* AComponent) {
    for (Integer i = List->IndexOf(AComponent); i >= 0; i = List->IndexOf(AComponent))
        List->Delete(i);
}

} // namespace

void TLumifan::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opInsert ? !FMakingRay : Is<TWinControl>(AComponent)) FCrossIndex.reset();
    if (AComponent == this || Operation != opRemove) return;
    for (TKinComponentList* list : {FTargets, FRays})
        if (list != nullptr) DeleteEvery(list, AComponent);
    if (AComponent == FSource) FSource = nullptr;
    if (AComponent == FModel) FModel = nullptr;
    if (AComponent == FSelectedTarget) FSelectedTarget = nullptr;
    if (AComponent == FAuxBox) FAuxBox = nullptr;
}

// ---- Properties -------------------------------------------------------------------------------

void TLumifan::SetSource(TControl* Value) {
    if (Value != nullptr && Value->Owner() != Owner()) return;
    FSource = Value;
}

void TLumifan::SetModel(TGraphLink* Value) {
    FModel = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TLumifan::SetPassThrough(TPassThrough Value) {
    FPassThrough = Value;
}

void TLumifan::SetDisabledTargets(bool Value) {
    FDisabledTargets = Value;
}

void TLumifan::SetTargetsAttachment(TAttachment Value) {
    FTargetsAttachment = Value;
}

std::span<const TPropInfo> TLumifan::PublishedProperties() {
    using C = TLumifan;
    static const TPropInfo props[] = {
        ComponentProp("Source", &C::Source, &C::SetSource),
        ObjectProp("Targets", &C::Targets),
        BoolProp("DisabledTargets", &C::DisabledTargets, &C::SetDisabledTargets).WithDefault(1),
        EnumProp("TargetsAttachment", &C::TargetsAttachment, &C::SetTargetsAttachment,
                 {"attDefault", "attNearest"}),
        ComponentProp("Model", &C::Model, &C::SetModel),
        EnumProp("PassThrough", &C::PassThrough, &C::SetPassThrough, {"passAbove", "passUnder"}),
        EnumProp("RayHints", &C::RayHints, &C::SetRayHints,
                 {"htTargetName", "htTargetHint", "htModel"}),
        EventProp("OnChange", &C::OnChange),
        EventProp("OnQuit", &C::OnQuit),
        EventProp("OnDropRay", &C::OnDropRay),
    };
    return props;
}

// ---- Targets and events -----------------------------------------------------------------------

void TLumifan::TargetsInsert(TObject*, TComponent* Item, Integer, bool& Accept) {
    if (Item->Owner() != Owner() || FTargets->IndexOf(Item) >= 0) Accept = false;
}

void TLumifan::TargetsChange(TObject*) {}

void TLumifan::Change() {
    if (OnChange) OnChange(this);
}

void TLumifan::Quit() {
    if (OnQuit) OnQuit(this);
}

void TLumifan::DropRay(TControl* Target, TRay* Ray) {
    if (OnDropRay) OnDropRay(this, Target, Ray);
}

} // namespace lumifan
