// The bevel drawing the three-dimensional controls share.
#pragma once

#include "vcl/ui/graphics.h"

namespace vcl {

/// Draws width nested one-pixel frames just inside rect, the top and left edges in topColor
/// and the bottom and right ones in bottomColor, and shrinks rect to what lies inside them.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

} // namespace vcl
