#include "vcl/ui/controls.h"

#include "vcl/ui/forms.h"
#include "vcl/ui/windowsystem.h"

#include <algorithm>
#include <map>

namespace vcl {

VCL_IMPLEMENT_CLASS(TControl);

namespace {

// The message's key word has no bit for Alt, so that comes from the window system's own state.
// MK_SHIFT with MK_LBUTTON gives ssShift | ssLeft, plus ssAlt when Alt is held.
TShiftState KeysToShiftState(Word keys) {
    TShiftState s = WindowSystem().Keys & ssAlt;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    return s;
}

} // namespace

// A form may hold thousands of controls; those whose class declares no Notification would
// only be told of every insertion and removal on it for nothing.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    IgnoreOwnerNotifications();
}

TControl::~TControl() {
    if (!DestructionBegun()) TControl::BeforeDestruction();
    if (FExtras != nullptr && FExtras->Font != nullptr) FExtras->Font->Free();
}

// The references to the control go null last, once the hint and the parent are done with it;
// the focus and the mouse capture are such references.
void TControl::BeforeDestruction() {
    if (Application != nullptr) Application->ControlDestroying(this);
    if (FParent != nullptr) FParent->RemoveControl(this);
    ClearRefs();
    TComponent::BeforeDestruction();
}

namespace {

// The cell of every destroyed control: references made from now on share it, and it stays
// null. Its first holder never lets go, so it is never freed.
TControlCell GoneCell{nullptr, 1};

} // namespace

// The caller gives up its hold and must not use the cell afterwards. Null is allowed.
void detail::ReleaseCell(TControlCell* cell) {
    if (cell != nullptr && --cell->Holders == 0) delete cell;
}

// The cell is made at the first reference, so a control that nobody refers to has none. It starts
// with the control's own hold and each call adds one for the caller, so the first call returns it
// with 2 holders; each is given back through ReleaseCell.
TControlCell* TControl::SelfCell() const {
    if (FSelf == nullptr) FSelf = new TControlCell{const_cast<TControl*>(this), 1};
    ++FSelf->Holders;
    return FSelf;
}

void TControl::ClearRefs() {
    if (FSelf != nullptr) {
        FSelf->Control = nullptr;
        detail::ReleaseCell(FSelf);
    }
    FSelf = &GoneCell;
}

// ---- Parent and bounds ------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // Finding this control among the new parent's ancestors means the chain would close into a
    // ring, and walks such as TopLevel would never end. The test comes before any change, so a
    // refused parent leaves the old one in place.
    for (TControl* p = AParent; p != nullptr; p = p->FParent)
        if (p == this)
            throw EInvalidOperation("Control '" + Name() + "' cannot be put inside itself");
    if (FParent != nullptr) {
        // On its own it keeps the font it followed.
        if (AParent == nullptr) Font();
        // Must follow the call of Font(), which copies from FParent.
        FParent->RemoveControl(this);
    }
    if (AParent != nullptr) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* value) {
    if (auto* parent = Cast<TWinControl>(value)) SetParent(parent);
}

void TControl::SetLeft(Integer value) {
    SetBounds(value, FTop, FWidth, FHeight);
}
void TControl::SetTop(Integer value) {
    SetBounds(FLeft, value, FWidth, FHeight);
}
void TControl::SetWidth(Integer value) {
    SetBounds(FLeft, FTop, value, FHeight);
}
void TControl::SetHeight(Integer value) {
    SetBounds(FLeft, FTop, FWidth, value);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // The place and the size as points: 16 bits each, as the control keeps them.
    const TPoint place(ALeft, ATop), size(AWidth, AHeight);
    if (place == TPoint(FLeft, FTop) && size == TPoint(FWidth, FHeight)) return;
    InvalidateArea();
    FLeft = place.X;
    FTop = place.Y;
    FWidth = size.X;
    FHeight = size.Y;
    InvalidateArea();
}

void TControl::SetClientWidth(Integer value) {
    // Keeps the width of the borders: at width 200 with a client width of 192, asking for 300 sets
    // 300 + 8 = 308.
    SetWidth(FWidth - ClientWidth() + value);
}
void TControl::SetClientHeight(Integer value) {
    SetHeight(FHeight - ClientHeight() + value);
}

TPoint TControl::ClientOrigin() const {
    if (FParent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return FParent->ClientOrigin() + TPoint(FLeft, FTop);
}

TPoint TControl::ClientToScreen(TPoint point) const {
    return point + ClientOrigin();
}

TPoint TControl::ScreenToClient(TPoint point) const {
    return point - ClientOrigin();
}

// Two walks up instead of a recursion, as every invalidation and every paint asks: the
// first finds the window and the control's offset on it, the second cuts what can be seen
// down by each control of the chain, at its own offset. Coordinates wrap at 16 bits on the
// way as they would from the top down.
bool TControl::SurfaceRect(TRect& bounds, TRect& visible) const {
    int left = 0, top = 0;
    const TControl* window = this;
    for (; window->FParent != nullptr; window = window->FParent) {
        left += window->FLeft;
        top += window->FTop;
    }
    // Both results are left unset here, so a caller may read them only after true.
    if (window->Surface() == nullptr) return false;
    const TRect client = window->ClientRect();
    // A window smaller than its borders could have a negative client size; it counts as empty.
    visible = Rect(0, 0, std::max(0, client.Width()), std::max(0, client.Height()));
    bounds = window == this ? visible : Bounds(left, top, FWidth, FHeight);
    // Take a 50 by 20 control at (90, 10) in a 100 by 100 panel at (10, 10) of a larger window.
    // Its bounds are (100, 20) to (150, 40); stepping back to the panel's offset (10, 10) cuts
    // visible at x = 110, which leaves (100, 20) to (110, 40).
    for (const TControl* c = this; c != window; c = c->FParent) {
        IntersectRect(visible, visible, Bounds(left, top, c->FWidth, c->FHeight));
        left -= c->FLeft;
        top -= c->FTop;
    }
    return true;
}

// ---- Visibility, enabling, hints, fonts, colours, text ------------------------------------

bool TControl::Showing() const {
    // One hidden control in the chain hides all below it, and the window at the top must also have
    // a surface.
    if (!FVisible) return false;
    if (FParent != nullptr) return FParent->Showing();
    return Surface() != nullptr;
}

void TControl::SetVisible(bool value) {
    if (FVisible == value) return;
    // InvalidateArea marks nothing unless the top-level window is showing, so a window has to mark
    // its area before it hides and after it appears.
    if (!value) InvalidateArea();
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value, 0);
    if (value) InvalidateArea();
}

void TControl::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetShowHint(bool value) {
    // Setting the value by hand ends the following of the parent, even when the value stays the
    // same. SetColor does likewise.
    FParentShowHint = false;
    if (FShowHint == value) return;
    FShowHint = value;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
    if (FParentShowHint == value) return;
    FParentShowHint = value;
    FollowParentShowHint();
}

void TControl::FollowParentShowHint() {
    // Also reached from CMParentShowHintChanged when the parent's value changes. It writes the
    // field directly, as SetShowHint would end the following.
    if (!FParentShowHint || FParent == nullptr || FShowHint == FParent->FShowHint) return;
    FShowHint = FParent->FShowHint;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

TFont* TControl::Font() const {
    // Asking for the font makes it, as its readers may change it.
    auto* self = const_cast<TControl*>(this);
    TControlExtras& extras = self->OwnExtras();
    if (extras.Font == nullptr) {
        auto* font = new TFont;
        if (FParentFont && FParent != nullptr) font->Assign(FParent->Font());
        // Hooked up only after the copy: FontChanged would take the Assign for a change by the
        // user and clear FParentFont.
        font->OnChange = MakeEvent<&TControl::FontChanged>(self);
        extras.Font = font;
    }
    return extras.Font;
}

void TControl::SetParentFont(bool value) {
    if (FParentFont == value) return;
    // It keeps the font it follows now.
    if (!value) Font();
    // Cleared after Font(), which copies the parent's font only while this flag is set.
    FParentFont = value;
    if (value) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
    // A direct change to the font makes it the control's own. FFollowingParent marks the changes
    // that CMParentFontChanged makes, which must not end the following.
    if (!FFollowingParent) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor value) {
    FParentColor = false;
    if (FColor == value) return;
    FColor = value;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
    if (FParentColor == value) return;
    FParentColor = value;
    if (value) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

const TControlExtras& TControl::Extras() const {
    // Never freed, like the controls that may still read it at the program's exit.
    static const auto* none = new TControlExtras;
    // Controls without extras share one default object, so reading costs no allocation. Writers
    // must go through OwnExtras, or they would change it for all of them.
    return FExtras ? *FExtras : *none;
}

TControlExtras& TControl::OwnExtras() {
    if (FExtras == nullptr) FExtras = std::make_unique<TControlExtras>();
    return *FExtras;
}

void TControl::SetText(const std::string& value) {
    if (Extras().Text == value) return;
    OwnExtras().Text = value;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetName(const std::string& newName) {
    // Decided before the rename, as it compares the old name with the text. A control named Label1
    // with the text Label1 takes the new name as its text too; one that reads Hello keeps it.
    // During loading the text is left alone.
    bool follow = (FControlStyle & csSetCaption) && !HasState(csLoading) && Name() == Extras().Text;
    TComponent::SetName(newName);
    if (follow) SetText(newName);
}

// ---- Z-order and painting -------------------------------------------------------------------

void TControl::BringToFront() {
    if (FParent != nullptr) {
        FParent->SetZOrder(this, true);
    } else if (auto* form = Cast<TCustomForm>(this)) {
        Screen->BringWindowToFront(form);
        if (form->Showing()) Screen->ActivateForm(form, WA_ACTIVE, nullptr);
    }
}

void TControl::SendToBack() {
    if (FParent != nullptr)
        FParent->SetZOrder(this, false);
    else if (auto* window = Cast<TWinControl>(this); window && window->Surface())
        Screen->SendWindowToBack(window);
}

TControl* TControl::TopLevel() const {
    const TControl* top = this;
    while (top->FParent != nullptr) top = top->FParent;
    return const_cast<TControl*>(top);
}

void TControl::InvalidateArea() {
    const TControl* top = TopLevel();
    // A window off the screen is painted whole when it comes on: a form being read sets
    // every bound and font one by one, and none of that needs marking.
    TWindowSurface* surface = top->Surface();
    if (surface == nullptr) return;
    // Marked when the hold it came under ends.
    if (FHeldArrival != 0 && FHeldArrival == surface->Hold()) return;
    TRect bounds, visible;
    if (top->Showing() && SurfaceRect(bounds, visible)) surface->Invalidate(visible);
}

void TControl::Invalidate() {
    if (FVisible) InvalidateArea();
}

void TControl::Update() {
    TControl* top = TopLevel();
    // Off every window there is nothing to paint: a control being set up before it has a
    // parent is asked a dozen times. Nor on a held one: each piece of a drop asks twice.
    const TWindowSurface* surface = top->Surface();
    if (surface == nullptr || surface->PaintHeld()) return;
    if (auto* window = Cast<TWinControl>(top)) window->PaintDirty();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// ---- Messages ---------------------------------------------------------------------------------

LongInt TControl::Perform(Cardinal Msg, Word WParam, LongInt LParam) {
    // The message is handled at once, not queued, and the result stays 0 unless a handler sets it.
    TMessage message{Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& Message) {
    // Asked of every control under the mouse at each move, and answered by no Dispatch but
    // this class's: straight to its handler.
    if (Message.Msg == CM_HITTEST) return AnswerHitTest(Message);
    Dispatch(Message);
}

void TControl::AnswerHitTest(TMessage& Message) {
    TCMHitTest m = TCMHitTest::From(Message);
    CMHitTest(m);
    Message.Result = m.Result;
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::Dispatch(TMessage& Message) {
    auto mouse = [&](void (TControl::*handler)(TWMMouse&)) {
        TWMMouse m = TWMMouse::From(Message);
        (this->*handler)(m);
        Message.Result = m.Result;
    };
    switch (Message.Msg) {
    case CM_HITTEST:
        return AnswerHitTest(Message);
    case WM_LBUTTONDOWN:
        return mouse(&TControl::WMLButtonDown);
    case WM_RBUTTONDOWN:
        return mouse(&TControl::WMRButtonDown);
    case WM_MBUTTONDOWN:
        return mouse(&TControl::WMMButtonDown);
    case WM_LBUTTONDBLCLK:
        return mouse(&TControl::WMLButtonDblClk);
    case WM_LBUTTONUP:
        return mouse(&TControl::WMLButtonUp);
    case WM_RBUTTONUP:
        return mouse(&TControl::WMRButtonUp);
    case WM_MBUTTONUP:
        return mouse(&TControl::WMMButtonUp);
    case WM_MOUSEMOVE:
        return mouse(&TControl::WMMouseMove);
    case CM_ENABLEDCHANGED:
        return CMEnabledChanged(Message);
    case CM_VISIBLECHANGED:
        return CMVisibleChanged(Message);
    case CM_COLORCHANGED:
        return CMColorChanged(Message);
    case CM_FONTCHANGED:
        return CMFontChanged(Message);
    case CM_TEXTCHANGED:
        return CMTextChanged(Message);
    case CM_PARENTCOLORCHANGED:
        return CMParentColorChanged(Message);
    case CM_PARENTFONTCHANGED:
        return CMParentFontChanged(Message);
    case CM_PARENTSHOWHINTCHANGED:
        return CMParentShowHintChanged(Message);
    default:
        DefaultHandler(Message);
    }
}

void TControl::DoMouseDown(const TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
    // Shift adds what the key word cannot say, such as ssDouble for the second press of a double
    // click.
    MouseDown(Button, KeysToShiftState(Message.Keys) | Shift, Message.XPos, Message.YPos);
}

void TControl::DoMouseUp(const TWMMouse& Message, TMouseButton Button) {
    MouseUp(Button, KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMLButtonDown(TWMMouse& Message) {
    // Arms the click that WMLButtonUp completes. A release whose press went elsewhere finds the
    // flag unset and makes no click.
    if (FControlStyle & csClickEvents) FClicked = true;
    DoMouseDown(Message, mbLeft, 0);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
    DoMouseDown(Message, mbRight, 0);
}
void TControl::WMMButtonDown(TWMMouse& Message) {
    DoMouseDown(Message, mbMiddle, 0);
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
    // FClicked is not set here, so the release after a double click gives no further Click. The
    // reference guards against a DblClick handler that frees the control.
    TControlRef<> self(this);
    if (FControlStyle & csClickEvents) DblClick();
    if (self) DoMouseDown(Message, mbLeft, ssDouble);
}

void TControl::WMLButtonUp(TWMMouse& Message) {
    if (FClicked) {
        // Cleared before Click, whose handler may run the message loop and bring another release.
        // A release outside the client area makes no click but still reaches MouseUp.
        FClicked = false;
        TControlRef<> self(this);
        if (PtInRect(ClientRect(), Message.Pos())) Click();
        // A click handler may free its own control.
        if (!self) return;
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonUp(TWMMouse& Message) {
    DoMouseUp(Message, mbRight);
}
void TControl::WMMButtonUp(TWMMouse& Message) {
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TWMMouse& Message) {
    MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::CMHitTest(TCMHitTest& Message) {
    // The whole rectangle counts as hit; an override can answer otherwise for parts of it.
    Message.Result = 1;
}
void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}
void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}
void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentColorChanged(TMessage&) {
    if (!FParentColor || FParent == nullptr || FColor == FParent->FColor) return;
    // Written directly, as SetColor would clear FParentColor and the control would stop following.
    FColor = FParent->FColor;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || FParent == nullptr) return;
    // Without a font of its own it shows the parent's as it is now; the change is news all
    // the same.
    TFont* own = Extras().Font;
    if (own == nullptr) {
        Perform(CM_FONTCHANGED, 0, 0);
        return;
    }
    // Assign raises OnChange and so FontChanged, which would clear FParentFont without this flag.
    FFollowingParent = true;
    own->Assign(FParent->Font());
    FFollowingParent = false;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    FollowParentShowHint();
}

void TControl::Click() {
    // Calls a copy of the event, so the handler may replace OnClick or free the control while it
    // runs.
    if (const TNotifyEvent event = OnClick()) event(this);
}

void TControl::DblClick() {
    if (const TNotifyEvent event = OnDblClick()) event(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (const TMouseMoveEvent event = OnMouseMove()) event(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (const TMouseEvent event = OnMouseUp()) event(this, Button, Shift, X, Y);
}

// ---- Published properties ----------------------------------------------------------------

std::span<const TPropInfo> TControl::PublishedProperties() {
    // Built on the first call and kept to the program's end, so the returned span stays valid.
    static const TPropInfo props[] = {
        IntProp("Left", &TControl::Left, &TControl::SetLeft),
        IntProp("Top", &TControl::Top, &TControl::SetTop),
        IntProp("Width", &TControl::Width, &TControl::SetWidth),
        IntProp("Height", &TControl::Height, &TControl::SetHeight),
        IntProp("Cursor", &TControl::Cursor, &TControl::SetCursor).WithDefault(crDefault),
        StrProp("Hint", &TControl::Hint, &TControl::SetHint),
    };
    return props;
}

const TPropInfo& TControl::Property(const char* name) {
    // A catalogue from which derived classes pick what they publish, as TSpeedButton does with
    // Caption and Enabled. It is built once, and the references returned stay good.
    static const std::map<std::string, TPropInfo> props = [] {
        auto isNot = [](bool (TControl::*flag)() const) {
            // Ties a property's storing to its Parent flag: Color is stored only while ParentColor
            // is false, as a followed colour comes from the parent. The cast needs an object that
            // is a TControl.
            return [flag](const TObject* o) { return !(static_cast<const TControl*>(o)->*flag)(); };
        };
        std::map<std::string, TPropInfo> m;
        auto add = [&m](TPropInfo p) { m.emplace(p.Name, std::move(p)); };
        add(BoolProp("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                .StoredIf(isNot(&TControl::ParentShowHint)));
        add(BoolProp("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
                .WithDefault(true));
        add(BoolProp("Enabled", &TControl::Enabled, &TControl::SetEnabled).WithDefault(true));
        add(BoolProp("Visible", &TControl::Visible, &TControl::SetVisible).WithDefault(true));
        add(ColorProp("Color", &TControl::Color, &TControl::SetColor)
                .WithDefault(clWindow)
                .StoredIf(isNot(&TControl::ParentColor)));
        add(BoolProp("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
                .WithDefault(true));
        add(ObjectProp("Font", &TControl::Font, &TControl::SetFont)
                .StoredIf(isNot(&TControl::ParentFont)));
        add(BoolProp("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                .WithDefault(true));
        add(StrProp("Caption", &TControl::Caption, &TControl::SetCaption));
        add(StrProp("Text", &TControl::Text, &TControl::SetText));
        add(IntProp("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
                .WithDefault(crDrag));
        add(EnumProp("DragMode", &TControl::DragMode, &TControl::SetDragMode,
                     {"dmManual", "dmAutomatic"})
                .WithDefault(dmManual));
        add(EventProp("OnClick", &TControl::OnClick, &TControl::SetOnClick));
        add(EventProp("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick));
        add(EventProp("OnMouseDown", &TControl::OnMouseDown));
        add(EventProp("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove));
        add(EventProp("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp));
        add(EventProp("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop));
        add(EventProp("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver));
        add(EventProp("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag));
        return m;
    }();
    auto found = props.find(name);
    // A misspelt name fails here, when the class's property table is first built.
    if (found == props.end())
        throw EInvalidOperation(std::string("TControl has no property ") + name);
    return found->second;
}

} // namespace vcl
