// From the back end's raw input to messages: the framework's bookkeeping (activation, focus,
// capture, hit testing, hints) comes first, then the control's own handler.
#include "vcl/ui/forms.h"

#include "vcl/ui/backend.h"
#include "vcl/ui/windowsystem.h"

#include <cstdlib>

namespace vcl {

namespace {

constexpr Cardinal DoubleClickTime = 500;
constexpr int DoubleClickDistance = 2;

TShiftState ButtonFlag(TMouseButton button) {
    switch (button) {
    case mbLeft:
        return ssLeft;
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    }
    return 0;
}

Cardinal ButtonMessage(TMouseButton button, bool down) {
    switch (button) {
    case mbLeft:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case mbRight:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case mbMiddle:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_NULL;
}

bool EnabledWithParents(const TControl* control) {
    for (; control != nullptr; control = control->Parent())
        if (!control->Enabled()) return false;
    return true;
}

Word MouseKeys(TShiftState buttons, TShiftState keys) {
    Word w = 0;
    if (buttons & ssLeft) w |= MK_LBUTTON;
    if (buttons & ssRight) w |= MK_RBUTTON;
    if (buttons & ssMiddle) w |= MK_MBUTTON;
    if (keys & ssShift) w |= MK_SHIFT;
    if (keys & ssCtrl) w |= MK_CONTROL;
    return w;
}

} // namespace

void TApplication::HandleInput(const TInputEvent& event) {
    WindowSystem().Keys = event.Shift & (ssShift | ssAlt | ssCtrl);
    switch (event.Kind) {
    case ikMouseMove:
    case ikMouseDown:
    case ikMouseUp:
        return MouseInput(event);
    case ikKeyDown:
    case ikKeyUp:
    case ikChar:
        return KeyInput(event);
    case ikDeactivate:
        CancelHint();
        SetCaptureControl(nullptr);
        FButtons = 0;
        return Screen->DeactivateApp();
    case ikActivate:
        if (auto* form = Cast<TCustomForm>(FindControl(event.Window)))
            Screen->ActivateForm(form, WA_ACTIVE, nullptr);
        return;
    case ikClose:
        if (auto* form = Cast<TCustomForm>(FindControl(event.Window))) form->Close();
        return;
    }
}

// The control under a screen point: the deepest windowed control there, then its topmost
// graphic child that agrees through CM_HITTEST, else the windowed control itself.
TControl* TApplication::ControlAt(TPoint screen, bool allowDisabled, TWinControl** window) const {
    TWinControl* top = Screen->WindowAt(screen);
    if (top == nullptr || (!allowDisabled && !top->Enabled())) return nullptr;
    TPoint p = top->ScreenToClient(screen);
    if (!PtInRect(top->ClientRect(), p)) return nullptr;
    TWinControl* w = top;
    while (TWinControl* child = w->WinControlAtPos(p, allowDisabled)) {
        p = Point(p.X - child->Left(), p.Y - child->Top());
        w = child;
    }
    if (window != nullptr) *window = w;
    TControl* graphic = w->ControlAtPos(p, allowDisabled);
    return graphic ? graphic : w;
}

void TApplication::SendMouse(TControl* control, Cardinal msg, TPoint screen, TShiftState keys) {
    // A control that left the desktop meanwhile has no coordinates to speak of.
    if (SurfaceOf(control) == nullptr) return;
    TPoint p = control->ScreenToClient(screen);
    control->Perform(msg, MouseKeys(FButtons, keys), PointToLParam(p));
}

void TApplication::MouseInput(const TInputEvent& event) {
    FMousePos = event.Pos;
    TShiftState keys = WindowSystem().Keys;
    if (event.Kind == ikMouseMove) {
        TControl* under = FShowHint ? ControlAt(event.Pos, true, nullptr) : nullptr;
        TControlRef<> underRef(under);
        HintMouseMove(under);
        TControl* target = GetCaptureControl();
        // The search that skips disabled controls finds the same control when it and all
        // its parents are enabled; asking every control under the mouse twice costs a
        // move over many overlapping ones dearly.
        if (target == nullptr)
            target = underRef && EnabledWithParents(under) ? under
                                                           : ControlAt(event.Pos, false, nullptr);
        if (target != nullptr) SendMouse(target, WM_MOUSEMOVE, event.Pos, keys);
        return;
    }
    if (event.Kind == ikMouseDown) {
        HideHint();
        FHintCancelled = true;
        FButtons |= ButtonFlag(event.Button);
        if (TControl* captured = GetCaptureControl()) {
            SendMouse(captured, ButtonMessage(event.Button, true), event.Pos, keys);
        } else if (TWinControl* top = Screen->WindowAt(event.Pos)) {
            MousePress(event, top);
        }
        return;
    }
    FButtons &= TShiftState(~ButtonFlag(event.Button));
    TControl* target = GetCaptureControl();
    if (target == nullptr) target = ControlAt(event.Pos, false, nullptr);
    if (target != nullptr) SendMouse(target, ButtonMessage(event.Button, false), event.Pos, keys);
    if (FButtons == 0) SetCaptureControl(nullptr);
}

// A press over an inactive form activates it and moves the focus first; a press on a
// control that takes the focus gives it the focus; then the press is delivered.
void TApplication::MousePress(const TInputEvent& event, TWinControl* top) {
    TWinControl* window = nullptr;
    TControl* target = ControlAt(event.Pos, false, &window);
    TControlRef<> targetRef(target);
    auto* form = Cast<TCustomForm>(top);
    TWinControl* focus =
        window && window != top && window->TabStop() && window->CanFocus() ? window : nullptr;
    if (form != nullptr && (!form->Active() || !FActive))
        Screen->ActivateForm(form, WA_CLICKACTIVE, focus);
    else if (focus != nullptr && !focus->Focused())
        focus->SetFocus();
    if (!targetRef) return;

    Cardinal now = Backend().TickCount();
    bool twice = event.Button == mbLeft && (target->ControlStyle() & csDoubleClicks) &&
                 target == FLastPressControl.Get() && now - FLastPressTime <= DoubleClickTime &&
                 std::abs(event.Pos.X - FLastPressPos.X) <= DoubleClickDistance &&
                 std::abs(event.Pos.Y - FLastPressPos.Y) <= DoubleClickDistance;
    FLastPressControl = TControlRef<>(twice || event.Button != mbLeft ? nullptr : target);
    FLastPressTime = now;
    FLastPressPos = event.Pos;

    if (target->ControlStyle() & csCaptureMouse) SetCaptureControl(target);
    Cardinal msg = twice ? WM_LBUTTONDBLCLK : ButtonMessage(event.Button, true);
    SendMouse(target, msg, event.Pos, WindowSystem().Keys);
}

void TApplication::KeyInput(const TInputEvent& event) {
    TWinControl* target = WindowSystem().Focus();
    if (target == nullptr) return;
    // Tab, with or without Shift, belongs to the form: it moves the focus, and neither the
    // key nor its character reaches the control, unless the control keeps Tab for itself
    // (WM_GETDLGCODE). The memo lets it move on too.
    const TShiftState keys = WindowSystem().Keys;
    TCustomForm* form = GetParentForm(target);
    const bool tab = event.Kind == ikChar ? event.Char == '\t' : event.Key == VK_TAB;
    if (tab && form != nullptr && !(keys & (ssCtrl | ssAlt)) &&
        !(target->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB)) {
        if (event.Kind == ikKeyDown) form->SelectNext(target, !(keys & ssShift));
        return;
    }
    switch (event.Kind) {
    case ikKeyDown:
        target->Perform(WM_KEYDOWN, event.Key, 0);
        return;
    case ikKeyUp:
        target->Perform(WM_KEYUP, event.Key, 0);
        return;
    default:
        target->Perform(WM_CHAR, Word(Byte(event.Char)), 0);
        return;
    }
}

std::optional<char> ControlCharOf(Word key, TShiftState shift) {
    switch (key) {
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return '\x1b';
    default:
        break;
    }
    const bool ctrlOnly = (shift & ssCtrl) && !(shift & ssAlt);
    if (ctrlOnly && key >= 'A' && key <= 'Z') return char(key - 'A' + 1);
    return std::nullopt;
}

} // namespace vcl
