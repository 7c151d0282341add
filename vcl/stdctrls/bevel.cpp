#include "vcl/stdctrls/bevel.h"

namespace vcl {

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    canvas.Brush()->SetStyle(bsSolid);
    for (int i = 0; i < width && !IsRectEmpty(rect); ++i) {
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        canvas.Brush()->SetColor(topColor);
        canvas.FillRect(Rect(l, t, r - 1, t + 1));
        canvas.FillRect(Rect(l, t, l + 1, b - 1));
        // The bottom colour takes both far corners, as the platform's bevels do.
        canvas.Brush()->SetColor(bottomColor);
        canvas.FillRect(Rect(r - 1, t, r, b));
        canvas.FillRect(Rect(l, b - 1, r, b));
        rect = Rect(l + 1, t + 1, r - 1, b - 1);
    }
}

} // namespace vcl
