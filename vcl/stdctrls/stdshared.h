// What the standard controls share inside this library: text measuring, taking the focus
// on a press and the focus frame.
#pragma once

#include "vcl/ui/controls.h"

#include <string>

namespace vcl {

// The size of a text in a font, also for a control that is on no window yet.
TTextExtent MeasureText(const TFont& font, const std::string& text);
// False when the control went away meanwhile: a handler of the focus change freed it.
bool TakeFocus(TWinControl* control);
void DrawFocusRect(TCanvas& canvas, const TRect& r);
// The control's font, grey when it is disabled, over a clear background.
void PrepareText(TCanvas& canvas, const TControl& control);

} // namespace vcl
