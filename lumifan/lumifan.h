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

using complist::TKinComponentList;
using graphlnk::TGraphLink;

enum TPassThrough : vcl::Byte { passAbove, passUnder };
enum TRayHints : vcl::Byte { htTargetName, htTargetHint, htModel };
enum TAttachment : vcl::Byte { attDefault, attNearest };

class TRay;
class TLumifan;
class TCrossIndex;

/// Sender, Target, Ray (the prototype the ray's pieces copy).
using TDropRayEvent = vcl::TMethodPtr<vcl::TObject*, vcl::TControl*, TRay*>;

/// One piece of a ray: a graph link that remembers how its end meets its target.
class TRay : public TGraphLink {
    VCL_DECLARE_CLASS(TRay, TGraphLink)
public:
    /// A ray piece owned by AOwner, its end meeting its target as links end by default.
    explicit TRay(vcl::TComponent* AOwner);

    /// How the piece's end meets its target: on the outline (attDefault) or at the nearest
    /// point of its rectangle (attNearest).
    TAttachment Attachment = attDefault;

    /// Chosen with the keyboard: drawn over in the highlight colour, its own pens unchanged.
    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool Value);

protected:
    /// Starts the blank piece with the default attachment.
    void InitBlank(bool Blank) override;
    void Paint() override;

private:
    void PaintHighlight();

    bool FHighlighted = false;
};

/// Holds the focus while rays are shown; made by each click, owned by the application, and
/// freed by itself once the focus has gone and the rays are removed.
class TAuxBox : public vcl::TForm {
    VCL_DECLARE_CLASS(TAuxBox, vcl::TForm)
public:
    /// A box owned by AOwner; the button's click makes it.
    explicit TAuxBox(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

    /// The button that made the box; null once that button is destroyed.
    TLumifan* Lumifan = nullptr;

    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

    /// Takes the focus from the box, as a press elsewhere on the button's form would: the
    /// keyboard's way to end the drop.
    void GiveUpFocus();

protected:
    /// Asks for the drop's end, by a posted WM_USER, when the box loses the focus.
    void WndProc(vcl::TMessage& Message) override;
    /// Handles WM_USER with WMUser.
    void Dispatch(vcl::TMessage& Message) override;
    /// Removes the rays and releases the box: the focus has gone.
    virtual void WMUser(vcl::TMessage& Message);
    /// The keys choose among the rays: the box keeps Tab from the form's navigation.
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void KeyPress(char& Key) override;
};

/// A speed button that drops rays, arrowed graph links, from its source to every control of its
/// target list. The rays copy the look of a model link; a press on a ray selects its target,
/// any other press removes the rays.
class TLumifan : public vcl::TSpeedButton {
    VCL_DECLARE_CLASS(TLumifan, vcl::TSpeedButton)
public:
    /// The owner must be a form: otherwise "Owner must be TForm" is shown and the silent
    /// EAbort ends the construction before anything of the button is built.
    explicit TLumifan(vcl::TComponent* AOwner);
    /// Removes the rays of a drop still shown.
    ~TLumifan() override;

    /// The control rays start from, owned like the button; null for the form's client
    /// origin. A control of another owner is ignored.
    vcl::TControl* Source() const { return FSource; }
    void SetSource(vcl::TControl* Value);
    /// The controls the rays go to, of the button's form (Targets.KinComponents), in the order
    /// of their rays.
    TKinComponentList* Targets() const { return FTargets; }
    /// Every ray piece of the current drop.
    TKinComponentList* Rays() const { return FRays; }
    /// The link whose look and handlers the rays copy; any link, on any form.
    TGraphLink* Model() const { return FModel; }
    void SetModel(TGraphLink* Value);
    /// Whether rays pass above the windowed controls in their way (passAbove) or under them
    /// (passUnder).
    TPassThrough PassThrough() const { return FPassThrough; }
    void SetPassThrough(TPassThrough Value);
    /// Whether disabled targets get rays too.
    bool DisabledTargets() const { return FDisabledTargets; }
    void SetDisabledTargets(bool Value);
    /// How each ray's end meets its target, as the rays' TRay::Attachment.
    TAttachment TargetsAttachment() const { return FTargetsAttachment; }
    void SetTargetsAttachment(TAttachment Value);
    /// What the hint of a ray shows: its target's name, its target's hint, or the model's hint.
    TRayHints RayHints() const { return FRayHints; }
    void SetRayHints(TRayHints Value) { FRayHints = Value; }
    /// The target of the ray pressed last.
    vcl::TControl* SelectedTarget() const { return FSelectedTarget; }
    /// The box of the last click while it lives.
    TAuxBox* AuxBox() const { return FAuxBox; }
    /// Where the rays of the last drop start, in screen coordinates.
    vcl::TPoint SourcePoint() const { return FSourcePoint; }

    /// A ray was pressed: SelectedTarget is its target.
    vcl::TNotifyEvent OnChange;
    /// The drop ended without a press on a ray.
    vcl::TNotifyEvent OnQuit;
    /// A ray is about to be dropped to Target; the handler may restyle its prototype Ray.
    TDropRayEvent OnDropRay;

    /// Raises OnClick, shows a new auxiliary box and drops the rays.
    void Click() override;
    /// Removes the rays shown and drops a ray to every target.
    void DropRays();
    /// Frees every ray piece; raises OnQuit unless a ray was pressed since the drop.
    void RemoveRays();
    /// Computes SourcePoint from where the source stands now.
    void UpdateSourcePoint();
    /// Whether the straight line of the ray crosses the control's outline.
    bool RayCrosses(TRay* Ray, vcl::TWinControl* Control);

    /// Raises OnChange.
    virtual void Change();
    /// Raises OnQuit.
    virtual void Quit();
    /// Raises OnDropRay.
    virtual void DropRay(vcl::TControl* Target, TRay* Ray);

    ///@{
    /// The handlers the button binds to its target list and to every ray piece.
    void TargetsInsert(vcl::TObject* Sender, vcl::TComponent* Item, vcl::Integer Index,
                       bool& Accept);
    void TargetsChange(vcl::TObject* Sender);
    void RayMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                      vcl::Integer X, vcl::Integer Y);
    void RayControlShape(vcl::TObject* Sender, graphlnk::TControlPlace Place, vcl::TControl* Target,
                         vcl::TShapeType& Shape);
    void RayControlCrossPoint(vcl::TObject* Sender, graphlnk::TControlPlace Place,
                              vcl::TControl* Target, vcl::TPoint& CrossPoint);
    ///@}

    /// The keyboard, while the box holds the focus. Tab, Right and Down highlight the next
    /// ray in the order of Targets, Shift+Tab, Left and Up the one before, around the end;
    /// the first key highlights the first ray. The highlighted ray shows its hint beside its
    /// end. Enter and Space, as characters, select the highlighted ray as a press on it
    /// would, without the model's OnMouseDown; Escape ends the drop as a press elsewhere
    /// would. A key it uses becomes 0.
    ///@{
    void RayKeyDown(vcl::Word& Key, vcl::TShiftState Shift);
    void RayKeyPress(char& Key);
    ///@}
    /// The Tag (the target's index) of the ray the keyboard highlights; -1 for none.
    vcl::Integer HighlightedRay() const { return FHighlighted; }

    /// Resolves the target list and the ray list once the form is read.
    void Loaded() override;
    /// Forgets the source, the model, a target or a ray piece that goes.
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

    static std::span<const vcl::TPropInfo> PublishedProperties();

protected:
    /// Removes the rays, unless the whole form is going.
    void BeforeDestruction() override;

    /// One piece of the target's ray, in ParentControl, copied from the prototype; null when
    /// a handler freed it while its ends were placed.
    TRay* AddRayPiece(vcl::TWinControl* ParentControl, vcl::TControl* Target, vcl::Integer Index,
                      TRay* Prototype);
    /// Gives Ray the look and the hint handler of From (the model); nothing for a null From.
    void CopyRayStyle(TGraphLink* Ray, TGraphLink* From);
    /// Sets the ray's hint as RayHints says, from its target or the prototype.
    void ApplyRayHint(TRay* Ray, TRay* Prototype);
    /// The point of the end control's rectangle nearest to the ray's start, in the
    /// coordinates of the ray's parent.
    vcl::TPoint NearestPoint(TRay* Ray, vcl::TControl* Target);
    /// What a press on a piece with that tag does to the button: the target, no OnQuit due,
    /// OnChange.
    void SelectRay(vcl::Integer Tag);

private:
    /// Source, when it stands on the button's form; rays cannot start anywhere else, so a
    /// source elsewhere counts as none.
    vcl::TControl* SourceOnForm() const;
    /// Every piece of the target's ray: the first on the form, then the others.
    void AddRayPieces(vcl::TCustomForm* Form, vcl::TControl* Target, vcl::Integer Index,
                      TRay* Prototype);
    /// A blank ray of the drop, owned by the form, in the style of the given link.
    TRay* NewRay(vcl::TWinControl* Parent, TGraphLink* Style);
    /// The keyboard's highlight moved by Step rays, or onto the first one.
    void HighlightRay(int Step);
    void MarkRay(vcl::Integer Tag, bool On);
    /// The form's windowed controls, in the order of its components: those a ray passing
    /// above may have to be seen in.
    std::shared_ptr<TCrossIndex> CrossIndex(vcl::TCustomForm* Form);
    /// The ray's straight line in screen coordinates; false for a ray off every window.
    static bool ScreenLine(TRay* Ray, vcl::TPoint& From, vcl::TPoint& To);

    TKinComponentList* FRays = nullptr;
    TKinComponentList* FTargets = nullptr;
    vcl::TControl* FSource = nullptr;
    vcl::TPoint FSourcePoint;
    TGraphLink* FModel = nullptr;
    TPassThrough FPassThrough = passAbove;
    vcl::TControl* FSelectedTarget = nullptr;
    bool FDisabledTargets = true;
    TAttachment FTargetsAttachment = attDefault;
    TRayHints FRayHints = htTargetName;
    TAuxBox* FAuxBox = nullptr;
    vcl::TShapeType FTargetShape = vcl::stRectangle;
    vcl::Integer FHighlighted = -1;
    bool FSuppressQuit = false;
    /// Gathered once for all the targets of a drop; any component made on the form, other
    /// than a ray of the drop, and any windowed control leaving it have it gathered again.
    std::shared_ptr<TCrossIndex> FCrossIndex;
    bool FMakingRay = false;
};

/// Makes TLumifan, TRay and TAuxBox known to the form reader by name; the unit also does it
/// at start-up. Calling it again does no harm.
void RegisterLumifan();

} // namespace lumifan
