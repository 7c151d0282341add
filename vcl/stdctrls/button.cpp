/*
 * Turns key and mouse messages into clicks and draws the push button to match. The base class
 * handles the space bar and repaints on focus changes, since painting depends on the focus. The
 * push button passes each mouse message to its press tracker before the inherited handling, and
 * painting reads the tracker back to choose a raised or sunken look.
 */
#include "vcl/stdctrls/button.h"
#include "vcl/stdctrls/bevel.h"
#include "vcl/stdctrls/stdshared.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TButtonControl);
VCL_IMPLEMENT_CLASS(TButton);

void TButtonControl::KeyPress(char& Key) {
    TControlRef<> self(this);
    inherited::KeyPress(Key); // OnKeyPress may free the control
    // Key is tested only after the inherited call, which takes it by reference, so a change made
    // there decides whether the click happens.
    if (self && Key == ' ') Click();
}

void TButtonControl::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TButtonControl::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    Invalidate();
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    // A quick second press is one more click, not a double click.
    SetControlStyle(ControlStyle() & ~csDoubleClicks);
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click() {
    inherited::Click();
}

void TButton::WMLButtonDown(TWMMouse& Message) {
    // Without the focus, no press is tracked and the inherited handling is skipped.
    if (!TakeFocus(this)) return;
    FPress.Press();
    inherited::WMLButtonDown(Message);
}

void TButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    FPress.Move(Shift, Point(X, Y));
    inherited::MouseMove(Shift, X, Y);
}

void TButton::WMLButtonUp(TWMMouse& Message) {
    FPress.Release();
    inherited::WMLButtonUp(Message);
}

void TButton::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // The focused button shows a heavier frame, the one that Enter would press.
    Frame3D(canvas, rect, clWindowFrame, clWindowFrame, Focused() ? 2 : 1);
    if (FPress.Pressed()) {
        Frame3D(canvas, rect, clBtnShadow, clBtnFace, 1);
    } else {
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
        Frame3D(canvas, rect, clBtnFace, clBtnShadow, 1);
    }
    // Frame3D leaves the brush on its bottom colour and rect shrunk to the inside, so the face
    // needs its own colour. At 75 x 25 without the focus and not pressed, three frames leave (3,
    // 3, 72, 22).
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(rect);

    const std::string caption = Caption();
    PrepareText(canvas, *this);
    const int shift = FPress.Pressed() ? 1 : 0;
    const auto [w, h] = canvas.TextExtent(caption);
    const int x = (Width() - w) / 2 + shift, y = (Height() - h) / 2 + shift;
    canvas.TextOut(x, y, caption);
    if (Focused()) DrawFocusRect(canvas, Rect(x - 2, y, x + w + 2, y + h));
}

std::span<const TPropInfo> TButton::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {"Caption DragCursor DragMode Enabled Font ParentFont ParentShowHint ShowHint "
         "TabOrder",
         TPublished("TabStop").WithDefault(true),
         "Visible OnClick OnDragDrop OnDragOver OnEndDrag OnEnter OnExit OnKeyDown "
         "OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
