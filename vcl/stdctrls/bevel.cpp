#include "vcl/stdctrls/bevel.h"

namespace vcl {

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    canvas.Brush()->SetStyle(bsSolid);
    if (width <= 0 || IsRectEmpty(rect)) return;
    // The brush is left as the edges would leave it; one context draws all of them, as a
    // form of buttons draws a dozen for each.
    canvas.Brush()->SetColor(bottomColor);
    HDC dc = canvas.Handle();
    const TColorRef top = ColorToRGB(topColor), bottom = ColorToRGB(bottomColor);
    for (int i = 0; i < width && !IsRectEmpty(rect); ++i) {
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        dc->FillRect(Rect(l, t, r - 1, t + 1), top);
        dc->FillRect(Rect(l, t, l + 1, b - 1), top);
        // The bottom colour takes both far corners, as the platform's bevels do.
        dc->FillRect(Rect(r - 1, t, r, b), bottom);
        dc->FillRect(Rect(l, b - 1, r, b), bottom);
        rect = Rect(l + 1, t + 1, r - 1, b - 1);
    }
}

} // namespace vcl
