#include "vcl/stdctrls/stdshared.h"

namespace vcl {

// The size of a text in a font, also for a control that is on no window yet.
TTextExtent MeasureText(const TFont& font, const std::string& text) {
    static TSurface surface(1, 1);
    static TDeviceContext dc(surface);
    dc.SetFont(font.Desc());
    return dc.TextExtent(text);
}

// Windows of the standard classes take the focus when they are pressed. False when the
// control went away meanwhile: a handler of the focus change freed it.
bool TakeFocus(TWinControl* control) {
    if (control->Focused() || !control->CanFocus()) return true;
    TControlRef<TWinControl> self(control);
    control->SetFocus();
    return bool(self);
}

// The dotted frame around the caption of the focused control.
void DrawFocusRect(TCanvas& canvas, const TRect& r) {
    canvas.Pen()->SetColor(clWindowFrame);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetStyle(psDot);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    canvas.Pen()->SetStyle(psSolid);
}

void PrepareText(TCanvas& canvas, const TControl& control) {
    canvas.Font()->Assign(control.Font());
    if (!control.Enabled()) canvas.Font()->SetColor(clGrayText);
    canvas.Brush()->SetStyle(bsClear);
}

} // namespace vcl
