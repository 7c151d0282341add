/*
 * Implements the form: creating it from a resource, its frame geometry, showing and hiding it,
 * closing it, and keeping track of its active control. Visibility goes through SetVisible, which
 * leads to AppearOnDesktop; that places the form, allocates its surface, tells the backend and
 * asks Screen to activate it. Screen and Application keep pointers to forms, so BeforeDestruction
 * deals with both before the base class continues. Event handlers may destroy the form they are
 * called for, which is why several methods hold a TControlRef across a handler and test it before
 * touching members again.
 */
#include "vcl/ui/forms.h"

#include "vcl/core/filer.h"
#include "vcl/core/resources.h"
#include "vcl/ui/windowsystem.h"

#include <algorithm>
#include <cctype>

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomForm);
VCL_IMPLEMENT_CLASS(TForm);

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {
    // Matches the false default of the Visible property below: a description that leaves Visible
    // out gives a hidden form.
    StartHidden();
    SetBounds(0, 0, 320, 240);
    SetColor(clBtnFace);
    CreateSurface();
}

TCustomForm::~TCustomForm() {
    FCanvas->Free();
}

// The resource name is the class name in upper case, so a class TMainForm is read from TMAINFORM.
// Without such a resource, TForm and TCustomForm themselves are created empty, while a class
// derived from them throws EResNotFound.
void TCustomForm::InitializeForm() {
    std::string resName = ClassName();
    std::transform(resName.begin(), resName.end(), resName.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (FindResource(resName, RT_RCDATA) != nullptr) {
        TResourceStream stream(resName, RT_RCDATA);
        TReader reader(stream);
        return InitializeForm(reader);
    }
    if (ClassType() != TForm::StaticClass() && ClassType() != TCustomForm::StaticClass())
        throw EResNotFound("Resource " + resName + " not found");
    Created();
}

void TCustomForm::InitializeForm(TReader& reader) {
    reader.ReadRootComponent(this);
    Created();
}

// Last step of both InitializeForm paths. While the description is being read SetVisible only
// records the flag, so the form comes onto the desktop here, after OnCreate. If the handler has
// already shown the form, AppearOnDesktop returns at once.
void TCustomForm::Created() {
    TControlRef<TCustomForm> self(this);
    DoCreate();
    if (self && Visible()) AppearOnDesktop();
}

void TCustomForm::BeforeDestruction() {
    if (!FDestroyRaised) {
        // Set before the handler runs, so that entering this method again does not raise OnDestroy
        // a second time.
        FDestroyRaised = true;
        try {
            DoDestroy();
        } catch (...) {
            // The exception stops here so that destruction can go on.
            if (Application != nullptr) Application->HandleException(this);
        }
    }
    if (Screen != nullptr && Screen->FActiveForm == this) Screen->ActivateNext(this);
    if (Application != nullptr && Application->FMainForm == this) {
        // Destroying the main form ends the application; the pointer is cleared first so that it
        // does not outlive the form.
        Application->FMainForm = nullptr;
        Application->Terminate();
    }
    TWinControl::BeforeDestruction();
}

// ---- Frame --------------------------------------------------------------------------------

int TCustomForm::FrameWidth(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return 0;
    case bsSingle:
        return 1;
    case bsSizeable:
    case bsDialog:
        return 4;
    }
    return 0;
}

int TCustomForm::CaptionHeight(TFormBorderStyle style) {
    return style == bsNone ? 0 : 18;
}

// The frame counts on both sides and the caption once: a bsSizeable form of 320 by 240 has a
// client area of 320 - 8 = 312 by 240 - 8 - 18 = 214.
TRect TCustomForm::ClientRect() const {
    int frame = FrameWidth(FBorderStyle);
    return Rect(0, 0, Width() - 2 * frame, Height() - 2 * frame - CaptionHeight(FBorderStyle));
}

// Here the frame counts once, for the left and top edges only. A bsSizeable form without a parent
// at (10, 20) has its client origin at (14, 42).
TPoint TCustomForm::ClientOrigin() const {
    TPoint o = Parent() ? Parent()->ClientOrigin() : TPoint{};
    int frame = FrameWidth(FBorderStyle);
    return Point(o.X + Left() + frame, o.Y + Top() + frame + CaptionHeight(FBorderStyle));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    // The outer bounds stay as they are, but a different frame or caption moves and resizes the
    // client area.
    ++FLayoutStamp;
    SyncSurface();
    Invalidate();
}

// ---- Showing and hiding -------------------------------------------------------------------

void TCustomForm::SetVisible(bool value) {
    if (HasState(csDestroying)) return;
    if (HasState(csLoading)) {
        // Shown once the description is read; see InitializeForm.
        TControl::SetVisible(value);
        return;
    }
    if (value) {
        TControl::SetVisible(true);
        try {
            AppearOnDesktop();
        } catch (...) {
            // Refused before it came onto the desktop: the form stays hidden.
            if (!FOnDesktop) TControl::SetVisible(false);
            // An exception that comes after the form reached the desktop, such as one from OnShow,
            // leaves it shown. The caller gets the exception in both cases.
            throw;
        }
        return;
    }
    // A form that never reached the desktop has no surface to release, so only the flag changes
    // and OnHide is not raised.
    if (!FOnDesktop) return TControl::SetVisible(false);
    TControlRef<TCustomForm> self(this);
    // OnHide runs while the form is still on the desktop and has its surface.
    DoHide();
    if (!self) return;
    FOnDesktop = false;
    TControl::SetVisible(false);
    Backend().WindowHidden(this);
    ReleaseSurface();
    if (Screen->FActiveForm == this) Screen->ActivateNext(this);
}

void TCustomForm::AppearOnDesktop() {
    if (FOnDesktop) return;
    if (!FPlaced) PlaceOnDesktop();
    // Comes before FOnDesktop is set: if it throws, SetVisible sees the flag still false and makes
    // the form hidden again.
    AllocateSurface();
    FOnDesktop = true;
    Screen->BringWindowToFront(this);
    Invalidate();
    Backend().WindowShown(this);
    TControlRef<TCustomForm> self(this);
    DoShow();
    // OnShow may have hidden or destroyed the form, and then it must not be activated.
    if (self && Visible()) Screen->ActivateForm(this, WA_ACTIVE, nullptr);
}

// Where and how big the form is the first time it is shown. A form left to the desktop's
// choice gets a cascading place and three quarters of the desktop; one without a frame is
// a popup window, which the platform puts at the corner with no size at all.
void TCustomForm::PlaceOnDesktop() {
    // Placement happens once; a form hidden and shown again keeps the bounds it has by then.
    FPlaced = true;
    int sw = Screen->Width(), sh = Screen->Height();
    bool popup = FBorderStyle == bsNone;
    bool defaultPos = FPosition == poDefault || FPosition == poDefaultPosOnly;
    bool defaultSize = FPosition == poDefault || FPosition == poDefaultSizeOnly;
    int l = Left(), t = Top(), w = Width(), h = Height();
    if (defaultPos) {
        // Steps run 0, 24, 48 up to 168 and then start again at 0. A popup does not advance the
        // counter.
        int step = popup ? 0 : 24 * (Screen->FDefaultPlaces++ % 8);
        l = step;
        t = step;
    }
    if (defaultSize) {
        w = popup ? 0 : sw * 3 / 4;
        h = popup ? 0 : sh * 3 / 4;
    }
    if (FPosition == poScreenCenter) {
        // On a 1024 by 768 desktop a 320 by 240 form goes to (352, 264). A form larger than the
        // desktop gets negative coordinates.
        l = (sw - w) / 2;
        t = (sh - h) / 2;
    }
    SetBounds(l, t, w, h);
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (HasState(csDestroying)) return;
    TControlRef<TCustomForm> self(this);
    if (!CloseQuery() || !self) return;
    // Without an OnClose handler the form is hidden, not destroyed.
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (!self || action == caNone) return;
    // For the main form any action except caNone ends the application, so caHide and caFree make
    // no difference there.
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caFree)
        Release();
    else
        Hide();
}

// Posts a message instead of freeing at once, so the form outlives the handler that is running,
// such as OnClose in Close. Dispatch later passes the message to CMRelease, which frees the form.
void TCustomForm::Release() {
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

// ---- Focus ----------------------------------------------------------------------------------

bool TCustomForm::Active() const {
    return Screen->ActiveForm() == this;
}

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FocusControl(this);
}

// With the form or the application inactive, the control is handed to Screen together with the
// activation; otherwise the focus moves directly.
void TCustomForm::FocusControl(TWinControl* control) {
    if (!Active() || !Application->Active())
        Screen->ActivateForm(this, WA_ACTIVE, control);
    else
        WindowSystem().SetFocus(control);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control != nullptr && GetParentForm(control) != this)
        throw EInvalidOperation("Control '" + control->Name() + "' is not on form '" + Name() +
                                "'");
    // On an inactive form the control is only remembered. Null is also just stored, without moving
    // the focus.
    if (control != nullptr && Active() && Application->Active())
        control->SetFocus();
    else
        FActiveControl = control;
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == FActiveControl) return;
    // Exit and enter handlers may destroy either control, so both are held by references.
    // FActiveControl changes first, so the handlers already see the new control.
    TControlRef<TWinControl> old(FActiveControl), now(control);
    FActiveControl = control;
    if (old) old->DoExit();
    if (now) now->DoEnter();
}

// ---- Events and messages ------------------------------------------------------------------

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ACTIVATE:
        return WMActivate(Message);
    case WM_CLOSE:
        return WMClose(Message);
    case CM_RELEASE:
        return CMRelease(Message);
    default:
        TWinControl::Dispatch(Message);
    }
}

void TCustomForm::WMActivate(TMessage& Message) {
    if (Message.WParam == WA_INACTIVE)
        Deactivate();
    else
        Activate();
}

void TCustomForm::WMClose(TMessage&) {
    Close();
}

void TCustomForm::CMRelease(TMessage&) {
    Free();
}

void TCustomForm::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    if (Showing()) Backend().WindowChanged(this);
}

// ---- Streaming ----------------------------------------------------------------------------

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Owned components without a parent are not reached through the control hierarchy, so they are
    // passed on here. Those with a parent are skipped, or they would be visited twice.
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent()) proc(Components(i));
    TWinControl::GetChildren(proc, root);
}

void TCustomForm::DefineProperties(TFiler& filer) {
    TWinControl::DefineProperties(filer);
    // TextHeight has no entry in the property table; it is read and written through these two
    // functions, and written only when it is not zero.
    filer.DefineProperty(
        "TextHeight", [this](TReader& r) { FTextHeight = Integer(r.ReadInteger()); },
        [this](TWriter& w) { w.WriteInteger(FTextHeight); }, FTextHeight != 0);
}

std::span<const TPropInfo> TForm::PublishedProperties() {
    using C = TCustomForm;
    // Built on the first call and kept, so the returned span stays valid. The bare names take over
    // properties that TWinControl already describes.
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {
            EnumProp("BorderStyle", &C::BorderStyle, &C::SetBorderStyle,
                     {"bsNone", "bsSingle", "bsSizeable", "bsDialog"})
                .WithDefault(bsSizeable),
            "Caption",
            // The size is stored as Width and Height; the client size is read for descriptions
            // that give it instead.
            IntProp("ClientHeight", &C::ClientHeight, &C::SetClientHeight)
                .StoredIf([](const TObject*) { return false; }),
            IntProp("ClientWidth", &C::ClientWidth, &C::SetClientWidth)
                .StoredIf([](const TObject*) { return false; }),
            ColorProp("Color", &C::Color, &C::SetColor).WithDefault(clBtnFace),
            ObjectProp("Font", &C::Font, &C::SetFont),
            IntProp("PixelsPerInch", &C::PixelsPerInch, &C::SetPixelsPerInch),
            EnumProp("Position", &C::Position, &C::SetPosition,
                     {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                      "poScreenCenter"})
                .WithDefault(poDesigned),
            "ShowHint",
            BoolProp("Visible", &TControl::Visible, &TControl::SetVisible).WithDefault(false),
            EventProp("OnActivate", &C::OnActivate),
            "OnClick",
            EventProp("OnClose", &C::OnClose),
            EventProp("OnCloseQuery", &C::OnCloseQuery),
            EventProp("OnCreate", &C::OnCreate),
            "OnDblClick",
            EventProp("OnDeactivate", &C::OnDeactivate),
            EventProp("OnDestroy", &C::OnDestroy),
            EventProp("OnHide", &C::OnHide),
            "OnKeyDown OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp",
            EventProp("OnPaint", &C::OnPaint),
            EventProp("OnShow", &C::OnShow),
        });
    return props;
}

// Gives null for a null control. SetActiveControl compares the result with its own form to refuse
// controls that belong elsewhere.
TCustomForm* GetParentForm(const TControl* control) {
    if (control == nullptr) return nullptr;
    return Cast<TCustomForm>(control->TopLevel());
}

} // namespace vcl
