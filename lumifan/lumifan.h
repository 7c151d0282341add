// Unit Lumifan: a speed button that, when clicked, drops rays from a source control of its
// form to every control of its target list; a press on a ray selects that ray's target, any
// other press removes the rays. An invisible auxiliary box holds the keyboard focus while
// the rays are shown, so that losing it, for whatever reason, ends the drop.
#pragma once

#include "complist/complist.h"
#include "graphlnk/graphlnk.h"

#include "vcl/stdctrls/buttons.h"
#include "vcl/ui/forms.h"

#include <memory>
#include <vector>

namespace lumifan {

using namespace vcl;
using complist::TKinComponentList;
using graphlnk::TGraphLink;

enum TPassThrough : Byte { passAbove, passUnder };
enum TRayHints : Byte { htTargetName, htTargetHint, htModel };
enum TAttachment : Byte { attDefault, attNearest };

class TRay;
class TLumifan;

// Sender, Target, Ray (the prototype the ray's pieces copy).
using TDropRayEvent = TMethodPtr<TObject*, TControl*, TRay*>;

// One piece of a ray: a graph link that remembers how its end meets its target.
class TRay : public TGraphLink {
    VCL_DECLARE_CLASS(TRay, TGraphLink)
public:
    explicit TRay(TComponent* AOwner);

    TAttachment Attachment = attDefault;

protected:
    void InitBlank(bool Blank) override;
};

// Holds the focus while rays are shown; made by each click, owned by the application, and
// freed by itself once the focus has gone and the rays are removed.
class TAuxBox : public TForm {
    VCL_DECLARE_CLASS(TAuxBox, TForm)
public:
    explicit TAuxBox(TComponent* AOwner) : TForm(AOwner) {}

    // The button that made the box; null once that button is destroyed.
    TLumifan* Lumifan = nullptr;

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    virtual void WMUser(TMessage& Message);
};

class TLumifan : public TSpeedButton {
    VCL_DECLARE_CLASS(TLumifan, TSpeedButton)
public:
    // The owner must be a form: otherwise "Owner must be TForm" is shown and the silent
    // EAbort ends the construction before anything of the button is built.
    explicit TLumifan(TComponent* AOwner);
    ~TLumifan() override;

    // The control rays start from, owned like the button; null for the form's client
    // origin. A control of another owner is ignored.
    TControl* Source() const { return FSource; }
    void SetSource(TControl* Value);
    TKinComponentList* Targets() const { return FTargets; }
    // Every ray piece of the current drop.
    TKinComponentList* Rays() const { return FRays; }
    // The link whose look and handlers the rays copy; any link, on any form.
    TGraphLink* Model() const { return FModel; }
    void SetModel(TGraphLink* Value);
    TPassThrough PassThrough() const { return FPassThrough; }
    void SetPassThrough(TPassThrough Value);
    bool DisabledTargets() const { return FDisabledTargets; }
    void SetDisabledTargets(bool Value);
    TAttachment TargetsAttachment() const { return FTargetsAttachment; }
    void SetTargetsAttachment(TAttachment Value);
    TRayHints RayHints() const { return FRayHints; }
    void SetRayHints(TRayHints Value) { FRayHints = Value; }
    // The target of the ray pressed last.
    TControl* SelectedTarget() const { return FSelectedTarget; }
    // The box of the last click while it lives.
    TAuxBox* AuxBox() const { return FAuxBox; }
    // Where the rays of the last drop start, in screen coordinates.
    TPoint SourcePoint() const { return FSourcePoint; }

    TNotifyEvent OnChange;
    TNotifyEvent OnQuit;
    TDropRayEvent OnDropRay;

    // Raises OnClick, shows a new auxiliary box and drops the rays.
    void Click() override;
    void DropRays();
    // Frees every ray piece; raises OnQuit unless a ray was pressed since the drop.
    void RemoveRays();
    void UpdateSourcePoint();
    // Whether the straight line of the ray crosses the control's outline.
    bool RayCrosses(TRay* Ray, TWinControl* Control);

    virtual void Change();
    virtual void Quit();
    virtual void DropRay(TControl* Target, TRay* Ray);

    // The handlers the button binds to its target list and to every ray piece.
    void TargetsInsert(TObject* Sender, TComponent* Item, SmallInt Index, bool& Accept);
    void TargetsChange(TObject* Sender);
    void RayMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                      Integer Y);
    void RayControlShape(TObject* Sender, graphlnk::TControlPlace Place, TControl* Target,
                         TShapeType& Shape);
    void RayControlCrossPoint(TObject* Sender, graphlnk::TControlPlace Place, TControl* Target,
                              TPoint& CrossPoint);

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void BeforeDestruction() override;

    // One piece of the target's ray, in ParentControl, copied from the prototype; null when
    // a handler freed it while its ends were placed.
    TRay* AddRayPiece(TWinControl* ParentControl, TControl* Target, SmallInt Index,
                      TRay* Prototype);
    void CopyRayStyle(TGraphLink* Ray, TGraphLink* From);
    void ApplyRayHint(TRay* Ray, TRay* Prototype);
    // The point of the end control's rectangle nearest to the ray's start, in the
    // coordinates of the ray's parent.
    TPoint NearestPoint(TRay* Ray, TControl* Target);

private:
    // Source, when it stands on the button's form; rays cannot start anywhere else, so a
    // source elsewhere counts as none.
    TControl* SourceOnForm() const;
    // Every piece of the target's ray: the first on the form, then the others.
    void AddRayPieces(TCustomForm* Form, TControl* Target, SmallInt Index, TRay* Prototype);
    // A blank ray of the drop, owned by the form, in the style of the given link.
    TRay* NewRay(TWinControl* Parent, TGraphLink* Style);
    // The form's windowed controls, in the order of its components: those a ray passing
    // above may have to be seen in.
    using TWindowedControls = std::vector<TControlRef<TWinControl>>;
    std::shared_ptr<const TWindowedControls> WindowedControls(TCustomForm* Form);

    TKinComponentList* FRays = nullptr;
    TKinComponentList* FTargets = nullptr;
    TControl* FSource = nullptr;
    TPoint FSourcePoint;
    TGraphLink* FModel = nullptr;
    TPassThrough FPassThrough = passAbove;
    TControl* FSelectedTarget = nullptr;
    bool FDisabledTargets = true;
    TAttachment FTargetsAttachment = attDefault;
    TRayHints FRayHints = htTargetName;
    TAuxBox* FAuxBox = nullptr;
    TShapeType FTargetShape = stRectangle;
    bool FSuppressQuit = false;
    // Gathered once for all the targets of a drop; any component made on the form, other
    // than a ray of the drop, and any windowed control leaving it have it gathered again.
    std::shared_ptr<const TWindowedControls> FWindowed;
    bool FMakingRay = false;
};

// Makes TLumifan, TRay and TAuxBox known to the form reader by name; the unit also does it
// at start-up. Calling it again does no harm.
void RegisterLumifan();

} // namespace lumifan
