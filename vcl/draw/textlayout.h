// Texts as a font lays them out, kept: inside the device context only.
#pragma once

#include "vcl/draw/devicecontext.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace vcl {

// A text in a font: its glyphs from the text's left end on the baseline, its extent, and the
// rounded ascent that puts its top where it is drawn.
struct TTextLayout {
    cairo_scaled_font_t* Font = nullptr;
    std::vector<cairo_glyph_t> Glyphs;
    TTextExtent Extent;
    double Ascent = 0;
    // Where the glyphs' ink lies, as cairo measures it.
    cairo_text_extents_t Ink{};
    // How much of each pixel the glyphs cover, 0 to 255, as cairo composites them: the
    // glyphs' own coverages added up. MaskLeft and MaskTop place it from the text's
    // top-left corner; an empty mask covers nothing.
    std::vector<unsigned char> Mask;
    int MaskLeft = 0, MaskTop = 0, MaskWidth = 0, MaskHeight = 0;
    // Made when the text is first drawn: a text only measured (the memo measures every
    // prefix of a line it wraps) needs none.
    bool MaskMade = false;
};

// The layout of a text (UTF-8) in the font, laid out once and kept: forms paint the same
// captions again and again, and asking cairo each time for the glyphs and their sizes costs
// more than drawing them. With withMask, its mask is made too. Valid until the next call.
const TTextLayout& LayoutText(const TFontDesc& font, const std::string& utf8, bool withMask);

} // namespace vcl
