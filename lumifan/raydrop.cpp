// The drop: a click shows the auxiliary box and makes the rays, one piece per parent in
// which a ray must be seen; a press on a ray selects its target; the box's end removes
// the rays.
#include "lumifan/lumifan.h"
#include "lumifan/raycross.h"

using namespace vcl;

namespace lumifan {

namespace {

// Whether the control stands on the form through its chain of parents. Rays are laid out
// in the form's client area, so a control elsewhere gets none.
bool StandsOn(const TControl* control, const TComponent* form) {
    for (const TWinControl* p = control->Parent(); p != nullptr; p = p->Parent())
        if (p == form) return true;
    return false;
}

// The prototype of the current target. OnDropRay may free it, or the form that owns it,
// so it is freed only while it is still there.
class TPrototype {
public:
    TPrototype() = default;
    TPrototype(const TPrototype&) = delete;
    TPrototype& operator=(const TPrototype&) = delete;
    ~TPrototype() { Free(); }

    TRay* Get() const { return FRay.Get(); }
    void Free() {
        if (TRay* ray = FRay.Get()) ray->Free();
    }
    void Hold(TRay* Ray) { FRay = TControlRef<TRay>(Ray); }

private:
    TControlRef<TRay> FRay;
};

} // namespace

TControl* TLumifan::SourceOnForm() const {
    if (FSource == nullptr || !StandsOn(FSource, Owner())) return nullptr;
    return FSource;
}

void TLumifan::Click() {
    TControlRef<TLumifan> self(this);
    inherited::Click();
    if (!self) return;
    TAuxBox* box = CreateForm<TAuxBox>(Application);
    FAuxBox = box;
    box->Lumifan = this;
    box->FreeNotification(this);
    box->SetWidth(0);
    box->SetHeight(0);
    const TPoint origin = ClientOrigin();
    box->SetTop(origin.Y + 2);
    box->SetLeft(origin.X + 2);
    box->Show();
    if (self) DropRays();
}

// Nobody sees the rays before the drop is done, so the form paints them once, at the end.
void TLumifan::DropRays() {
    TPaintHold hold(Cast<TCustomForm>(Owner()));
    FSuppressQuit = true;
    RemoveRays();
    FSuppressQuit = false;
    UpdateSourcePoint();
    TControlRef<TLumifan> self(this);
    TPrototype prototype;
    TForm* form = As<TForm>(Owner());
    for (Integer i = 0; i < FTargets->Count(); ++i) {
        auto* target = As<TControl>(FTargets->Items(i));
        if (target == nullptr || target->Owner() != Owner()) continue;
        if (!FDisabledTargets && !target->Enabled()) continue;
        prototype.Free();
        prototype.Hold(NewRay(form, FModel));
        prototype.Get()->Attachment = FTargetsAttachment;
        TControlRef<> targetRef(target);
        DropRay(target, prototype.Get());
        // The handler may have freed the button, its form, the target or the prototype.
        if (!self) return;
        if (!targetRef) {
            // Its entries left the list, and the next target has moved into its place.
            --i;
            continue;
        }
        // Asked after the handler, which may have moved the target off the form.
        if (prototype.Get() != nullptr && StandsOn(target, form))
            AddRayPieces(form, target, i, prototype.Get());
    }
    prototype.Free();
    hold.Release();
}

// The first piece lies on the form; the others let the ray be seen inside the containers
// that would hide it. A piece that the model's handlers freed while its ends were placed is
// left out; without the first piece there is no line to tell what a ray above crosses.
void TLumifan::AddRayPieces(TCustomForm* Form, TControl* Target, Integer Index, TRay* Prototype) {
    TRay* first = AddRayPiece(Form, Target, Index, Prototype);
    if (FPassThrough == passUnder) {
        if (first != nullptr) first->SendToBack();
        for (TWinControl* c = Target->Parent(); c != nullptr && c != Form; c = c->Parent())
            if (TRay* piece = AddRayPiece(c, Target, Index, Prototype)) piece->SendToBack();
        if (TControl* source = SourceOnForm())
            for (TWinControl* c = source->Parent(); c != nullptr && c != Form; c = c->Parent())
                AddRayPiece(c, Target, Index, Prototype);
        return;
    }
    if (first == nullptr) return;
    // Held: handlers called while the pieces are made may make or free controls, and have
    // the controls gathered anew.
    const std::shared_ptr<TCrossIndex> index = CrossIndex(Form);
    const TControlRef<TRay> firstRef(first);
    // The first piece's line in screen coordinates, as RayCrosses takes it; false once the
    // piece is gone or off every window.
    TPoint p1, p2;
    auto line = [&](TPoint& a, TPoint& b) {
        TRay* ray = firstRef.Get();
        return ray != nullptr && ScreenLine(ray, a, b);
    };
    if (!line(p1, p2)) return;
    // Only the controls the line comes near are tested, in the order of the form's
    // components; when a handler has moved a control or the ray meanwhile, those after the
    // last one made a piece are found again.
    std::vector<std::size_t> near;
    index->Candidates(p1, p2, 0, near);
    for (std::size_t k = 0; k < near.size(); ++k) {
        const std::size_t j = near[k];
        if (!index->Crosses(j, p1, p2)) continue;
        TWinControl* control = index->Control(j);
        if (control == nullptr || control == Target) continue;
        AddRayPiece(control, Target, Index, Prototype);
        TPoint q1, q2;
        if (!line(q1, q2)) return;
        if (q1 != p1 || q2 != p2 || !index->Current()) {
            p1 = q1, p2 = q2;
            index->Candidates(p1, p2, j + 1, near);
            k = std::size_t(-1);
        }
    }
}

std::shared_ptr<TCrossIndex> TLumifan::CrossIndex(TCustomForm* Form) {
    if (!FCrossIndex) FCrossIndex = std::make_shared<TCrossIndex>(Form);
    return FCrossIndex;
}

// Styled before it has a parent: until then none of the style's changes has anything to
// repaint, and a piece takes a dozen of them.
TRay* TLumifan::NewRay(TWinControl* Parent, TGraphLink* Style) {
    struct TMaking {
        bool& Flag;
        ~TMaking() { Flag = false; }
    } making{FMakingRay = true};
    TRay* ray = TGraphLink::CreateBlank<TRay>(Owner(), true);
    CopyRayStyle(ray, Style);
    ray->SetParent(Parent);
    return ray;
}

TRay* TLumifan::AddRayPiece(TWinControl* ParentControl, TControl* Target, Integer Index,
                            TRay* Prototype) {
    TRay* piece = NewRay(ParentControl, Prototype);
    piece->Attachment = Prototype->Attachment;
    piece->SetTag(Index);
    // Bound before the ends are set, so the ends are placed through them.
    piece->OnMouseDown = MakeEvent<&TLumifan::RayMouseDown>(this);
    piece->OnControlCrossPoint = MakeEvent<&TLumifan::RayControlCrossPoint>(this);
    piece->OnControlShape = MakeEvent<&TLumifan::RayControlShape>(this);
    // The model's handlers, which placing the ends raises, may free the piece.
    const TControlRef<TRay> alive(piece);
    if (TControl* source = SourceOnForm())
        piece->SetStartControl(source);
    else
        piece->SetStartPoint(ParentControl->ScreenToClient(FSourcePoint));
    if (alive) piece->SetEndControl(Target);
    if (!alive) return nullptr;
    ApplyRayHint(piece, Prototype);
    FRays->Add(piece);
    return piece;
}

void TLumifan::CopyRayStyle(TGraphLink* Ray, TGraphLink* From) {
    if (From == nullptr) return;
    Ray->AssignLook(From);
    Ray->OnShowHint = From->OnShowHint;
    Ray->SetHint(From->Hint());
    Ray->SetShowHint(From->ShowHint());
    Ray->SetOnMouseUp(From->OnMouseUp());
    Ray->SetOnMouseMove(From->OnMouseMove());
}

void TLumifan::ApplyRayHint(TRay* Ray, TRay* Prototype) {
    TControl* target = Ray->EndControl();
    switch (FRayHints) {
    case htTargetName:
        if (target == nullptr) return;
        Ray->SetHint(target->Name());
        Ray->SetShowHint(true);
        return;
    case htTargetHint:
        if (target == nullptr) return;
        Ray->SetHint(target->Hint());
        Ray->SetShowHint(target->ShowHint());
        return;
    case htModel:
        if (Prototype == nullptr) return;
        Ray->SetHint(Prototype->Hint());
        Ray->SetShowHint(Prototype->ShowHint());
        return;
    }
}

// Downwards, since each freed piece leaves the list at once. The form paints once, when
// every piece is gone.
void TLumifan::RemoveRays() {
    TPaintHold hold(Cast<TCustomForm>(Owner()));
    for (int i = FRays->Count() - 1; i >= 0; --i) {
        auto* ray = As<TGraphLink>(FRays->Items(i));
        TWinControl* parent = ray->Parent();
        ray->Free();
        // Switching the container off and on again makes it repaint where the ray was.
        if (parent != nullptr && !Is<TForm>(parent) && parent->Enabled()) {
            parent->SetEnabled(false);
            parent->SetEnabled(true);
        }
    }
    FRays->Clear();
    FHighlighted = -1;
    hold.Release();
    if (!FSuppressQuit) Quit();
}

// The press took the focus from the box, whose posted end comes next: the rays are still
// there, and the end raises no OnQuit.
void TLumifan::RayMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                            Integer Y) {
    TControlRef<TLumifan> self(this);
    SelectRay(As<TComponent>(Sender)->Tag());
    if (!self) return;
    if (FModel != nullptr && FModel->OnMouseDown) FModel->OnMouseDown(Sender, Button, Shift, X, Y);
}

// The low 16 bits of the tag are the index.
void TLumifan::SelectRay(Integer Tag) {
    FSelectedTarget = As<TControl>(FTargets->Items(SmallInt(Word(Tag))));
    FSuppressQuit = true;
    Change();
}

} // namespace lumifan
