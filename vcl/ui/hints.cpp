// The hint machinery: which control the mouse rests on, the pause, the application's hint
// event, and the window that shows the text.
#include "vcl/ui/forms.h"

#include "vcl/ui/windowsystem.h"

#include <algorithm>

namespace vcl {

// Shows a hint window once the mouse has been over a control for a pause. Entering a different
// control hides the old hint, records the new control and, if it has a hint and no button is down,
// starts a timer. When that fires, the OnShowHint handler may alter or refuse the hint before the
// window is sized to its text and shown. The window is created on first use and kept hidden
// between hints.
VCL_IMPLEMENT_CLASS(THintWindow);

// ---- Application side -----------------------------------------------------------------------

bool TApplication::HasHint(const TControl* control) const {
    return control != nullptr && control->ShowHint() && !control->Hint().empty();
}

void TApplication::SetShowHint(bool value) {
    FShowHint = value;
    if (!value) CancelHint();
}

void TApplication::HintMouseMove(TControl* control) {
    // Moves inside the tracked control stop here, so the pause runs from entry, and a hint
    // dismissed by a press does not return while the mouse stays on that control.
    if (control == FHintControl.Get()) return;
    TrackHintControl(control);
    if (HasHint(control) && FButtons == 0) StartHintTimer();
}

void TApplication::StartHintTimer() {
    KillTimer(FHintTimer);
    FHintTimer = SetTimer(HintPause, [this] {
        // Killing the timer in its own callback makes it fire once per start.
        KillTimer(FHintTimer);
        FHintTimer = 0;
        ShowHintNow(FMousePos);
    });
}

void TApplication::ActivateHint(TControl* control, TPoint cursor) {
    if (!FShowHint) return;
    TrackHintControl(control);
    ShowHintNow(cursor);
}

void TApplication::TrackHintControl(TControl* control) {
    HideHint();
    FHintCancelled = false;
    FHintControl = TControlRef<>(control);
}

void TApplication::ShowHintNow(TPoint cursor) {
    TControl* control = FHintControl.Get();
    // Conditions are tested again because the control, its hint or the buttons may have changed
    // during the pause.
    if (!HasHint(control) || FHintCancelled || FButtons != 0 || SurfaceOf(control) == nullptr)
        return;
    THintInfo info;
    info.HintControl = control;
    TPoint origin = control->ClientOrigin();
    info.HintPos = Point(origin.X, origin.Y + control->Height() + 6);
    info.HintMaxWidth = Screen->Width();
    info.HintColor = HintColor;
    info.CursorRect = control->ClientRect();
    info.CursorPos = control->ScreenToClient(cursor);
    std::string text = control->Hint();
    bool canShow = true;
    TControlRef<> ref(control);
    if (OnShowHint) OnShowHint(text, canShow, info);
    // The handler can run any code, so the control may be gone or no longer the tracked one.
    if (!ref || FHintControl.Get() != control || !canShow || text.empty()) return;
    if (!FHintWindow) FHintWindow = TControlRef<THintWindow>(new THintWindow(this));
    FHintWindow->SetColor(info.HintColor);
    FHintWindow->ActivateHint(info.HintPos, text);
}

void TApplication::HideHint() {
    KillTimer(FHintTimer);
    FHintTimer = 0;
    if (FHintWindow) FHintWindow->ReleaseHint();
}

void TApplication::CancelHint() {
    HideHint();
    // Unlike HideHint, this forgets the control, so the next move over it counts as a fresh entry.
    FHintControl = {};
}

THintWindow* TApplication::HintWindow() const {
    THintWindow* window = FHintWindow.Get();
    return window && window->Visible() ? window : nullptr;
}

// ---- The hint window ------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    StartHidden();
    SetColor(clInfoBk);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clInfoText);
    CreateSurface();
}

void THintWindow::ActivateHint(TPoint pos, const std::string& text) {
    SetText(text);
    // Text is measured in the canvas's font, so that must match before TextExtent.
    Canvas()->Font()->Assign(Font());
    const TTextExtent extent = Canvas()->TextExtent(text);
    const int w = extent.Width + 6, h = extent.Height + 4;
    // Kept on the desktop.
    int x = std::max(0, std::min<int>(pos.X, Screen->Width() - w));
    // With a screen height of 480 and h = 17, a Y of 470 becomes 463; a window taller than the
    // screen starts at 0.
    int y = std::max(0, std::min<int>(pos.Y, Screen->Height() - h));
    SetBounds(x, y, w, h);
    if (!Visible()) {
        AllocateSurface();
        TControl::SetVisible(true);
        Screen->BringWindowToFront(this);
        Backend().WindowShown(this);
    }
    Invalidate();
}

void THintWindow::ReleaseHint() {
    if (!Visible()) return;
    TControl::SetVisible(false);
    Backend().WindowHidden(this);
    ReleaseSurface();
}

void THintWindow::Paint() {
    TCanvas* c = Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(Color());
    c->Rectangle(0, 0, Width(), Height());
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsClear);
    c->TextOut(3, 2, Text());
    // The canvas keeps its brush, and the next Rectangle needs it solid to fill the background.
    c->Brush()->SetStyle(bsSolid);
}

} // namespace vcl
