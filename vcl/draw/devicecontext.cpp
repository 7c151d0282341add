#include "vcl/draw/devicecontext.h"

#include "vcl/core/unicode.h"
#include "vcl/draw/dib.h"
#include "vcl/draw/raster.h"
#include "vcl/draw/surfaceimpl.h"
#include "vcl/draw/textlayout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace vcl {

namespace {

// One cairo context per drawing call keeps no state between calls that could go stale
// when the surface is resized.
class TCairo {
public:
    TCairo(cairo_surface_t* surface, const TRect& clip, TPoint origin)
        : FCr(cairo_create(surface)) {
        cairo_rectangle(FCr, clip.Left, clip.Top, clip.Width(), clip.Height());
        cairo_clip(FCr);
        cairo_translate(FCr, origin.X, origin.Y);
        // The platform draws without antialiasing; this also makes every filled pixel
        // either covered or not, so shapes keep to their boxes exactly.
        cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
    }
    TCairo(const TCairo&) = delete;
    TCairo& operator=(const TCairo&) = delete;
    ~TCairo() { cairo_destroy(FCr); }
    operator cairo_t*() const { return FCr; }

private:
    cairo_t* FCr;
};

void CornerArc(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

// A rectangle whose corners are quarter ellipses of radii rx, ry; with the radii at half
// the size it is an ellipse, with radii of 0 a plain rectangle.
void RoundRectPath(cairo_t* cr, double x0, double y0, double x1, double y1, double rx, double ry) {
    rx = std::min(rx, (x1 - x0) / 2);
    ry = std::min(ry, (y1 - y0) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        return;
    }
    constexpr double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    CornerArc(cr, x1 - rx, y0 + ry, rx, ry, -pi / 2, 0);
    CornerArc(cr, x1 - rx, y1 - ry, rx, ry, 0, pi / 2);
    CornerArc(cr, x0 + rx, y1 - ry, rx, ry, pi / 2, pi);
    CornerArc(cr, x0 + rx, y0 + ry, rx, ry, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

int PenWidth(const TPenDesc& pen) {
    return std::max(pen.Width, 1);
}
bool IsCosmetic(const TPenDesc& pen) {
    return pen.Width <= 1;
}

// Wide pens have round ends and joins and are always solid, as on the platform.
void StrokeWide(cairo_t* cr, const TPenDesc& pen) {
    SetColor(cr, pen.Color);
    cairo_set_line_width(cr, pen.Width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

namespace {

// src IN mask OVER dst of an opaque colour, each channel rounded as cairo's compositor
// rounds it, so text drawn from its mask has cairo's pixels.
std::uint8_t MulUn8(unsigned a, unsigned b) {
    const unsigned t = a * b + 0x80;
    return std::uint8_t((t + (t >> 8)) >> 8);
}

void BlendMask(cairo_surface_t* surface, const TTextLayout& layout, int x, int y, const TRect& clip,
               TColorRef color) {
    const int left = std::max(x + layout.MaskLeft, int(clip.Left));
    const int top = std::max(y + layout.MaskTop, int(clip.Top));
    const int right = std::min(x + layout.MaskLeft + layout.MaskWidth, int(clip.Right));
    const int bottom = std::min(y + layout.MaskTop + layout.MaskHeight, int(clip.Bottom));
    if (left >= right || top >= bottom) return;
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint32_t src = ToArgb(color);
    for (int row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(data + std::size_t(row) * stride);
        const unsigned char* mask =
            layout.Mask.data() + std::size_t((row - y - layout.MaskTop) * layout.MaskWidth);
        for (int col = left; col < right; ++col) {
            const unsigned m = mask[col - x - layout.MaskLeft];
            if (m == 0) continue;
            if (m == 0xFF) {
                line[col] = src;
                continue;
            }
            const std::uint32_t d = line[col];
            std::uint32_t out = 0;
            for (int k = 0; k < 32; k += 8) {
                const unsigned v = MulUn8(d >> k & 0xFF, 0xFF - m) + MulUn8(src >> k & 0xFF, m);
                out |= std::uint32_t(std::min(v, 0xFFu)) << k;
            }
            line[col] = out;
        }
    }
    cairo_surface_mark_dirty_rectangle(surface, left, top, right - left, bottom - top);
}

// The font of a layout on a context: under a context that scales, cairo makes its glyphs
// at the finer resolution.
void SetLayoutFont(cairo_t* cr, cairo_scaled_font_t* font) {
    cairo_set_font_face(cr, cairo_scaled_font_get_font_face(font));
    cairo_matrix_t matrix;
    cairo_scaled_font_get_font_matrix(font, &matrix);
    cairo_set_font_matrix(cr, &matrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The text's cell in the background colour when the mode is opaque, its glyphs in the font's
// colour and its underline, from (x, y) in the context's user space.
void ShowText(cairo_t* cr, const TDeviceContext& dc, const TTextLayout& layout, int x, int y) {
    const TTextExtent extent = layout.Extent;
    if (dc.BkMode() == bkOpaque) {
        cairo_rectangle(cr, x, y, extent.Width, extent.Height);
        SetColor(cr, dc.BkColor());
        cairo_fill(cr);
    }
    std::vector<cairo_glyph_t> glyphs = layout.Glyphs;
    for (cairo_glyph_t& g : glyphs) {
        g.x += x;
        g.y += y + layout.Ascent;
    }
    SetColor(cr, dc.Font().Color);
    SetLayoutFont(cr, layout.Font);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    if (dc.Font().Underline) {
        const double thickness = std::max(1.0, std::round(extent.Height / 14.0));
        cairo_rectangle(cr, x, y + layout.Ascent + thickness, extent.Width, thickness);
        cairo_fill(cr);
    }
}

} // namespace

// ---- TDeviceContext ---------------------------------------------------------------------

TDeviceContext::TDeviceContext(TSurface& surface)
    : FSurface(surface),
      FClip(Rect(-MaxSurfaceSize - 1, -MaxSurfaceSize - 1, MaxSurfaceSize, MaxSurfaceSize)) {}

TRect TDeviceContext::ClipRect() const {
    TRect clip;
    IntersectRect(clip, FClip, Rect(0, 0, FSurface.Width(), FSurface.Height()));
    return clip;
}

void TDeviceContext::IntersectClip(const TRect& surfaceRect) {
    IntersectRect(FClip, FClip, surfaceRect);
}

void TDeviceContext::Save() {
    FSaved.push_back({FOrigin, FClip});
}

void TDeviceContext::Restore() {
    if (FSaved.empty()) throw EInvalidOperation("Device context restored without a matching save");
    FOrigin = FSaved.back().Origin;
    FClip = FSaved.back().Clip;
    FSaved.pop_back();
}

void TDeviceContext::Record(TDrawKind kind, std::span<const TPoint> points, std::string_view text) {
    if (!FLogEnabled) return;
    FLog.push_back({kind,
                    {points.begin(), points.end()},
                    FPen,
                    FBrush,
                    FFont,
                    std::string(text),
                    FOrigin,
                    ClipRect()});
}

namespace {

std::span<const TPoint> PointList(const TPoint* points, int count) {
    if (points == nullptr || count <= 0) return {};
    return {points, std::size_t(count)};
}

// The smallest and largest coordinates of the points, each one inside.
TRect Span(const TPoint* points, int count) {
    TRect span{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (int i = 1; i < count; ++i) {
        span.Left = std::min(span.Left, points[i].X);
        span.Top = std::min(span.Top, points[i].Y);
        span.Right = std::max(span.Right, points[i].X);
        span.Bottom = std::max(span.Bottom, points[i].Y);
    }
    return span;
}

} // namespace

void TDeviceContext::MoveTo(int x, int y) {
    Record(dkMoveTo, {Point(x, y)});
    FPenPos = Point(x, y);
}

void TDeviceContext::LineTo(int x, int y) {
    const TPoint segment[] = {FPenPos, Point(x, y)};
    Record(dkLineTo, {segment[0], segment[1]});
    if (Reaches(segment, 2)) StrokePoints(segment, 2, false);
    FPenPos = segment[1];
}

void TDeviceContext::Polyline(const TPoint* points, int count) {
    Record(dkPolyline, PointList(points, count));
    if (points == nullptr || count < 2 || !Reaches(points, count)) return;
    StrokePoints(points, count, false);
}

bool TDeviceContext::Reaches(const TPoint* points, int count) const {
    const TRect span = Span(points, count);
    const int margin = PenWidth(FPen) + 1;
    const TRect clip = ClipRect();
    return span.Left + FOrigin.X - margin < clip.Right &&
           span.Right + FOrigin.X + margin >= clip.Left &&
           span.Top + FOrigin.Y - margin < clip.Bottom &&
           span.Bottom + FOrigin.Y + margin >= clip.Top;
}

void TDeviceContext::Polygon(const TPoint* points, int count) {
    Record(dkPolygon, PointList(points, count));
    if (points == nullptr || count < 2 || !Reaches(points, count)) return;
    // A triangle, an arrow head, is filled as a whole and then clipped: cairo would cut its
    // edges where they leave the clip and move some pixels along the cuts, so the two pieces
    // of a head drawn in two windows would not meet as the whole head.
    if (FBrush.Style != bsClear && count == 3) {
        FillTriangle(Image(), points, FOrigin, ClipRect(), FBrush.Color);
    } else if (FBrush.Style != bsClear) {
        const TShownUpdate shown(Image(), Covered(points, count, 0));
        TCairo cr(Image().Surface, ClipRect(), FOrigin);
        // Vertices sit on pixel centres.
        for (int i = 0; i < count; ++i) cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColor(cr, FBrush.Color);
        cairo_fill(cr);
    }
    StrokePoints(points, count, true);
}

void TDeviceContext::StrokePoints(const TPoint* points, int count, bool closed) {
    if (FPen.Style == psClear) return;
    if (IsCosmetic(FPen)) {
        TPixelLine line(Image(), ClipRect(), FOrigin, FPen, GapColor());
        for (int i = 0; i + 1 < count; ++i) line.Segment(points[i], points[i + 1]);
        if (closed) line.Segment(points[count - 1], points[0]);
        line.Finish();
        return;
    }
    const TShownUpdate shown(Image(), Covered(points, count, PenWidth(FPen)));
    TCairo cr(Image().Surface, ClipRect(), FOrigin);
    for (int i = 0; i < count; ++i) cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
    if (closed) cairo_close_path(cr);
    StrokeWide(cr, FPen);
}

void TDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    Record(dkRectangle, {Point(left, top), Point(right, bottom)});
    DrawShape(left, top, right, bottom, 0, 0);
}

void TDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    Record(dkEllipse, {Point(left, top), Point(right, bottom)});
    DrawShape(left, top, right, bottom, std::abs(right - left) / 2.0, std::abs(bottom - top) / 2.0);
}

void TDeviceContext::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                               int cornerHeight) {
    Record(dkRoundRect, {Point(left, top), Point(right, bottom)});
    DrawShape(left, top, right, bottom, std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
}

// Fills the shape with the brush and draws its outline inside the box, so the shape never
// leaves [left, right) x [top, bottom) whatever the pen's width.
void TDeviceContext::DrawShape(int left, int top, int right, int bottom, double rx, double ry) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    const bool box = rx == 0 || ry == 0;
    if (box && (IsCosmetic(FPen) || FPen.Style == psClear)) {
        if (FBrush.Style != bsClear)
            FillBox(Image(), left + FOrigin.X, top + FOrigin.Y, right + FOrigin.X,
                    bottom + FOrigin.Y, ClipRect(), FBrush.Color);
        if (FPen.Style != psClear) OutlineBox(left, top, right, bottom);
        return;
    }
    const TPoint corners[] = {Point(left, top), Point(right - 1, bottom - 1)};
    const TShownUpdate shown(Image(), Covered(corners, 2, 0));
    TCairo cr(Image().Surface, ClipRect(), FOrigin);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
    if (FBrush.Style != bsClear) {
        RoundRectPath(cr, left, top, right, bottom, rx, ry);
        SetColor(cr, FBrush.Color);
        cairo_fill(cr);
    }
    if (FPen.Style == psClear) return;
    const double width = PenWidth(FPen);
    SetColor(cr, FPen.Color);
    if (right - left <= 2 * width || bottom - top <= 2 * width) {
        // Too small for a hole: the outline is all there is.
        RoundRectPath(cr, left, top, right, bottom, rx, ry);
        cairo_fill(cr);
        return;
    }
    const double inset = width / 2;
    RoundRectPath(cr, left + inset, top + inset, right - inset, bottom - inset, rx - inset,
                  ry - inset);
    cairo_set_line_width(cr, width);
    const std::span<const int> runs =
        IsCosmetic(FPen) ? DashRuns(FPen.Style) : std::span<const int>();
    if (!runs.empty()) {
        if (const auto gap = GapColor()) {
            SetColor(cr, *gap);
            cairo_stroke_preserve(cr);
            SetColor(cr, FPen.Color);
        }
        const std::vector<double> dashes(runs.begin(), runs.end());
        cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
    }
    cairo_stroke(cr);
}

void TDeviceContext::OutlineBox(int left, int top, int right, int bottom) {
    TPixelLine line(Image(), ClipRect(), FOrigin, FPen, GapColor());
    const TPoint corners[] = {Point(left, top), Point(right - 1, top), Point(right - 1, bottom - 1),
                              Point(left, bottom - 1)};
    for (int i = 0; i < 4; ++i) line.Segment(corners[i], corners[(i + 1) % 4]);
    line.Finish();
}

void TDeviceContext::FillRect(const TRect& rect, TColorRef color) {
    Record(dkFillRect, {Point(rect.Left, rect.Top), Point(rect.Right, rect.Bottom)});
    if (FLogEnabled) FLog.back().Brush = {color, bsSolid};
    if (IsRectEmpty(rect)) return;
    FillBox(Image(), rect.Left + FOrigin.X, rect.Top + FOrigin.Y, rect.Right + FOrigin.X,
            rect.Bottom + FOrigin.Y, ClipRect(), color);
}

void TDeviceContext::TextOut(int x, int y, std::string_view text) {
    Record(dkTextOut, {Point(x, y)}, text);
    // Cairo refuses malformed UTF-8 outright; text from old form files is often Latin-1.
    const std::string utf8 = ToUtf8(text);
    if (utf8.empty()) return;
    const TTextLayout& layout = LayoutText(FFont, utf8, true);
    const TTextExtent extent = layout.Extent;
    // Nothing is drawn when no glyph can reach the clip: a glyph's ink stays within a line's
    // height of the text's box.
    const int reach = extent.Height;
    const TRect box = Rect(x + FOrigin.X - reach, y + FOrigin.Y - reach,
                           x + FOrigin.X + extent.Width + reach, y + FOrigin.Y + 2 * reach);
    if (TRect seen; !IntersectRect(seen, box, ClipRect())) return;
    if (FBkMode != bkOpaque && !FFont.Underline) {
        BlendMask(Image().Surface, layout, x + FOrigin.X, y + FOrigin.Y, ClipRect(), FFont.Color);
    } else {
        TCairo cr(Image().Surface, ClipRect(), FOrigin);
        ShowText(cr, *this, layout, x, y);
    }
    cairo_surface_t* shownSurface = Image().ShownSurface();
    if (shownSurface == nullptr) return;
    // The glyphs keep their places and the cell its size, in the finer pixels of the image
    // shown: only the glyphs' shapes are drawn at its resolution.
    const int s = Image().Scale;
    const TRect clip = ClipRect();
    TCairo shown(shownSurface, Rect(clip.Left * s, clip.Top * s, clip.Right * s, clip.Bottom * s),
                 Point(FOrigin.X * s, FOrigin.Y * s));
    cairo_scale(shown, s, s);
    ShowText(shown, *this, layout, x, y);
}

TTextExtent TDeviceContext::TextExtent(std::string_view text) const {
    return LayoutText(FFont, ToUtf8(text), false).Extent;
}

void TDeviceContext::DrawBitmap(int x, int y, const TDib& dib,
                                std::optional<TColorRef> transparent) {
    Record(dkDrawBitmap, {Point(x, y), Point(x + dib.Width(), y + dib.Height())});
    if (dib.Empty()) return;
    cairo_surface_t* image = CreateImage(dib.Width(), dib.Height());
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < dib.Height(); ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(data + std::size_t(row) * stride);
        for (int col = 0; col < dib.Width(); ++col) {
            const TColorRef c = dib.Pixel(col, row);
            line[col] = transparent && c == *transparent ? 0 : ToArgb(c);
        }
    }
    cairo_surface_mark_dirty(image);
    const TPoint corners[] = {Point(x, y), Point(x + dib.Width() - 1, y + dib.Height() - 1)};
    const TShownUpdate shown(Image(), Covered(corners, 2, 0));
    TCairo cr(Image().Surface, ClipRect(), FOrigin);
    cairo_set_source_surface(cr, image, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, dib.Width(), dib.Height());
    cairo_fill(cr);
    cairo_surface_destroy(image);
}

TSurface::TImpl& TDeviceContext::Image() const {
    return *FSurface.FImpl;
}

// The pixels the points and a margin around them span, in surface coordinates, within the
// clip.
TRect TDeviceContext::Covered(const TPoint* points, int count, int margin) const {
    const TRect span = Span(points, count);
    TRect box;
    IntersectRect(box,
                  Rect(span.Left + FOrigin.X - margin, span.Top + FOrigin.Y - margin,
                       span.Right + FOrigin.X + margin + 1, span.Bottom + FOrigin.Y + margin + 1),
                  ClipRect());
    return box;
}

std::optional<TColorRef> TDeviceContext::GapColor() const {
    if (FBkMode == bkOpaque) return FBkColor;
    return std::nullopt;
}

} // namespace vcl
