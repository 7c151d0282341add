// Which installed face draws a font, and at what size: inside the device context only.
#pragma once

#include "vcl/draw/devicecontext.h"

#include <cairo.h>

namespace vcl {

// Sets the font's face, size and rendering on a cairo context.
void SelectFont(cairo_t* cr, const TFontDesc& font);

} // namespace vcl
