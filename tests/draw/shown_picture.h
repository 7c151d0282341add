// What a surface of a scale above 1 shows, checked against the surface itself: outside text,
// every pixel a block of its colour.
#pragma once

#include "vcl/draw/devicecontext.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace vcltest {

// The cells of the text a drawing log holds, in surface coordinates and within their clip,
// a pixel wider all round for the glyphs that reach out of their cells.
inline std::vector<vcl::TRect> TextCells(const std::vector<vcl::TDrawRecord>& log) {
    using namespace vcl;
    TSurface scratch(1, 1);
    TDeviceContext measure(scratch);
    std::vector<TRect> cells;
    for (const TDrawRecord& r : log) {
        if (r.Kind != dkTextOut) continue;
        measure.SetFont(r.Font);
        const TTextExtent extent = measure.TextExtent(r.Text);
        const int x = r.Points[0].X + r.Origin.X, y = r.Points[0].Y + r.Origin.Y;
        TRect cell;
        if (IntersectRect(cell, Rect(x - 1, y - 1, x + extent.Width + 1, y + extent.Height + 1),
                          r.Clip))
            cells.push_back(cell);
    }
    return cells;
}

// The first pixel of the surface, outside the boxes, whose block in the image shown is not
// all of its colour; none when the image shown is the surface enlarged there.
inline std::optional<vcl::TPoint> FirstUnlikeBlock(const vcl::TSurface& surface,
                                                   const std::vector<vcl::TRect>& except = {}) {
    using namespace vcl;
    const TSurface& shown = surface.Shown();
    const int s = surface.Scale();
    if (shown.Width() != surface.Width() * s || shown.Height() != surface.Height() * s)
        return Point(-1, -1);
    auto pixel = [](const TSurface& image, int x, int y) {
        std::uint32_t argb;
        std::memcpy(&argb, image.Data() + std::size_t(y) * image.Stride() + std::size_t(x) * 4, 4);
        return argb;
    };
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const TPoint p = Point(x, y);
            bool excepted = false;
            for (const TRect& box : except) excepted = excepted || PtInRect(box, p);
            if (excepted) continue;
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                    if (pixel(shown, x * s + dx, y * s + dy) != pixel(surface, x, y)) return p;
        }
    return std::nullopt;
}

} // namespace vcltest
