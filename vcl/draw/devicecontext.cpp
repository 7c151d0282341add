#include "vcl/draw/devicecontext.h"

#include "vcl/core/unicode.h"
#include "vcl/draw/dib.h"
#include "vcl/draw/textlayout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace vcl {

struct TSurface::TImpl {
    cairo_surface_t* Surface = nullptr;
    explicit TImpl(cairo_surface_t* surface) : Surface(surface) {}
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;
    ~TImpl() { cairo_surface_destroy(Surface); }
};

namespace {

constexpr int MaxSurfaceSize = 32767;

void SetColor(cairo_t* cr, TColorRef c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
}

std::uint32_t ToArgb(TColorRef c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

cairo_surface_t* CreateImage(int width, int height) {
    if (width < 0 || height < 0 || width > MaxSurfaceSize || height > MaxSurfaceSize)
        throw EInvalidOperation("Invalid surface size " + std::to_string(width) + " x " +
                                std::to_string(height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EOutOfMemory("Out of memory");
    }
    return s;
}

void PaintSolid(cairo_surface_t* s, TColorRef color) {
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, color);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// What cairo leaves for a pixel-aligned box filled with an opaque colour without
// antialiasing. Small boxes are written straight into the image, as setting cairo up costs
// many times what they do; large ones go to cairo, whose wide stores fill them three times
// as fast as the plain loop (the two cost the same at about 2,000 pixels). The box and the
// clip are in surface coordinates.
void FillBox(cairo_surface_t* surface, int left, int top, int right, int bottom, const TRect& clip,
             TColorRef color) {
    constexpr int LargeBox = 2048;
    left = std::max(left, int(clip.Left));
    top = std::max(top, int(clip.Top));
    right = std::min(right, int(clip.Right));
    bottom = std::min(bottom, int(clip.Bottom));
    if (left >= right || top >= bottom) return;
    if ((right - left) * (bottom - top) > LargeBox) {
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        SetColor(cr, color);
        cairo_fill(cr);
        cairo_destroy(cr);
        return;
    }
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint32_t argb = ToArgb(color);
    for (int y = top; y < bottom; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + left,
                    right - left, argb);
    cairo_surface_mark_dirty_rectangle(surface, left, top, right - left, bottom - top);
}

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

long long FloorDiv(long long a, long long b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

struct TVertex {
    long long X, Y;
};

// Where an edge crosses one row after another, in 1/256 of a pixel: the crossing of the
// first row takes a division, each next one only an exact step.
class TEdgeCrossing {
public:
    // From the top vertex a to the bottom one b, starting at a row in [a.Y, b.Y).
    TEdgeCrossing(TVertex a, TVertex b, long long row) : FDy(b.Y - a.Y) {
        const long long at = 256 * a.X * FDy + (256 * (row - a.Y) - 1) * (b.X - a.X);
        FX = FloorDiv(at, FDy);
        FRest = at - FX * FDy;
        const long long step = 256 * (b.X - a.X);
        FStep = FloorDiv(step, FDy);
        FStepRest = step - FStep * FDy;
    }

    long long X() const { return FX; }
    void Next() {
        FX += FStep;
        FRest += FStepRest;
        if (FRest >= FDy) {
            FRest -= FDy;
            ++FX;
        }
    }

private:
    long long FDy, FX, FRest, FStep, FStepRest;
};

// Fills a triangle of an opaque colour with exactly the pixels cairo fills for it without
// antialiasing, straight into the image: for an arrow head, setting cairo up costs many
// times the fill. Cairo takes the vertices as pixel centres; a row is filled when it lies
// from the top vertex's row up to, not including, the bottom one's; there each edge is
// crossed 1/256 of a pixel above the row's centres, the crossing rounded down to cairo's
// 1/256 grid, and the pixels whose centres lie from the left crossing up to, not including,
// the right one are filled. Here a pixel's centre is its coordinate, as the vertices are;
// everything is in surface pixels.
void FillTriangle(cairo_surface_t* surface, const TPoint* points, TPoint origin, const TRect& clip,
                  TColorRef color) {
    TVertex v[3];
    for (int i = 0; i < 3; ++i) v[i] = {points[i].X + origin.X, points[i].Y + origin.Y};
    std::sort(v, v + 3, [](TVertex a, TVertex b) { return a.Y < b.Y; });
    const long long clipLeft = clip.Left, clipRight = clip.Right;
    const long long top = std::max(v[0].Y, (long long)clip.Top);
    const long long bottom = std::min(v[2].Y, (long long)clip.Bottom);
    if (top >= bottom) return;
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint32_t argb = ToArgb(color);
    // Each row crosses the long edge and one of the two short ones, the upper above the
    // middle vertex's row.
    TEdgeCrossing longEdge(v[0], v[2], top);
    TEdgeCrossing shortEdge =
        top < v[1].Y ? TEdgeCrossing(v[0], v[1], top) : TEdgeCrossing(v[1], v[2], top);
    for (long long y = top; y < bottom; ++y, longEdge.Next(), shortEdge.Next()) {
        if (y == v[1].Y && y != top) shortEdge = TEdgeCrossing(v[1], v[2], y);
        const long long left = std::min(longEdge.X(), shortEdge.X());
        const long long right = std::max(longEdge.X(), shortEdge.X());
        const long long from = std::max(-FloorDiv(-left, 256), clipLeft);
        const long long to = std::min(-FloorDiv(-right, 256), clipRight);
        if (from < to)
            std::fill_n(reinterpret_cast<std::uint32_t*>(data + y * stride) + from, to - from,
                        argb);
    }
    cairo_surface_mark_dirty(surface);
}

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

// Runs of a styled one-pixel pen, in pixels: on, off, on, off, ...
std::span<const int> DashRuns(TPenStyle style) {
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case psDash:
        return dash;
    case psDot:
        return dot;
    case psDashDot:
        return dashDot;
    case psDashDotDot:
        return dashDotDot;
    default:
        return {};
    }
}

// Rasterises one-pixel lines pixel by pixel (Bresenham), so they are crisp and leave out
// their end pixel exactly as the platform does. The style pattern runs on across the
// segments of one call. The pixels go straight into the image: one cairo rectangle per pixel
// would cost many times the line itself. The line's own pixels come first and the gaps of
// a styled pen after them, so a gap wins where the line crosses itself.
class TPixelLine {
public:
    // The clip is in surface coordinates; the segments are in client coordinates.
    TPixelLine(cairo_surface_t* surface, const TRect& clip, TPoint origin, const TPenDesc& pen,
               std::optional<TColorRef> gapColor)
        : FSurface(surface), FRuns(DashRuns(pen.Style)), FClip(clip), FOrigin(origin),
          FColor(ToArgb(pen.Color)),
          FGapColor(gapColor ? std::optional(ToArgb(*gapColor)) : std::nullopt) {
        for (int run : FRuns) FPeriod += run;
        cairo_surface_flush(FSurface);
        FData = cairo_image_surface_get_data(FSurface);
        FStride = cairo_image_surface_get_stride(FSurface);
    }
    TPixelLine(const TPixelLine&) = delete;
    TPixelLine& operator=(const TPixelLine&) = delete;

    // The step-by-step walk puts the pixel of step k at k along the major axis and at
    // m(k) = (2 minor k + major) div (2 major) along the minor one. So the walk starts at the
    // first step inside the clip and stops after the last: a repaint of a small area does
    // not walk every line that crosses it from end to end.
    void Segment(TPoint from, TPoint to) {
        const long long x0 = from.X + FOrigin.X, y0 = from.Y + FOrigin.Y;
        const long long x1 = to.X + FOrigin.X, y1 = to.Y + FOrigin.Y;
        const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        const bool xMajor = dx >= -dy;
        const long long major = xMajor ? dx : -dy, minor = xMajor ? -dy : dx;
        const long long steps = major;
        if (steps == 0) return;
        auto minorAt = [&](long long k) { return (2 * minor * k + major) / (2 * major); };
        const TAxis xAxis{x0, sx, FClip.Left, FClip.Right}, yAxis{y0, sy, FClip.Top, FClip.Bottom};
        long long first = 0, last = steps;
        KeepMajor(xMajor ? xAxis : yAxis, first, last);
        KeepMinor(major, minor, steps, xMajor ? yAxis : xAxis, first, last);
        if (first < last) {
            const long long m = minorAt(first);
            const long long xSteps = xMajor ? first : m, ySteps = xMajor ? m : first;
            const TWalk walk{x0 + sx * xSteps,
                             y0 + sy * ySteps,
                             dx + dy + xSteps * dy + ySteps * dx,
                             dx,
                             dy,
                             sx,
                             sy,
                             last - first};
            if (FPeriod == 0)
                WalkSolid(walk);
            else
                WalkStyled(walk, FStep + first);
        }
        FStep += steps;
    }

    // Writes the gaps and tells cairo the pixels changed.
    void Finish() {
        if (FGapColor)
            for (auto [x, y] : FGaps) Set(x, y, *FGapColor);
        cairo_surface_mark_dirty(FSurface);
    }

private:
    // One coordinate of a segment: where it starts, its step (1 or -1), and the clip's
    // [Lo, Hi) along it.
    struct TAxis {
        long long Start;
        int Step;
        long long Lo, Hi;
        // How far the coordinate must move to come into the clip, and to leave it again.
        long long Enters() const { return Step > 0 ? Lo - Start : Start - Hi + 1; }
        long long Leaves() const { return Step > 0 ? Hi - Start : Start - Lo + 1; }
    };

    // The walk from the first step inside the clip: its pixel, its error term, and how many
    // steps stay inside.
    struct TWalk {
        long long X, Y, Err;
        long long Dx, Dy;
        int Sx, Sy;
        long long Count;

        void Step() {
            const long long e2 = 2 * Err;
            if (e2 >= Dy) {
                Err += Dy;
                X += Sx;
            }
            if (e2 <= Dx) {
                Err += Dx;
                Y += Sy;
            }
        }
    };

    void WalkStyled(TWalk walk, long step) {
        for (long long k = 0; k < walk.Count; ++k, walk.Step())
            Plot(int(walk.X), int(walk.Y), step + k);
    }

    // A solid pen has nothing to decide pixel by pixel, and every step walked is inside the
    // clip, so the pixels are written through a pointer that moves with the line. The steps
    // are those of TWalk::Step, with the pointer in place of the coordinates: kept as plain
    // branches, they cost half of what a shared step function compiles to.
    void WalkSolid(const TWalk& walk) {
        const std::ptrdiff_t alongX = walk.Sx, alongY = walk.Sy * (FStride / 4);
        auto* pixel = reinterpret_cast<std::uint32_t*>(FData + walk.Y * FStride) + walk.X;
        const std::uint32_t color = FColor;
        long long err = walk.Err;
        *pixel = color;
        for (long long n = walk.Count - 1; n > 0; --n) {
            const long long e2 = 2 * err;
            if (e2 >= walk.Dy) {
                err += walk.Dy;
                pixel += alongX;
            }
            if (e2 <= walk.Dx) {
                err += walk.Dx;
                pixel += alongY;
            }
            *pixel = color;
        }
    }

    // Narrows [first, last) to the steps at which a coordinate that moves one a step lies in
    // the clip.
    static void KeepMajor(const TAxis& a, long long& first, long long& last) {
        first = std::max(first, a.Enters());
        last = std::min(last, a.Leaves());
    }

    // The same for a coordinate that has moved m(k) = (2 minor k + major) div (2 major) after
    // step k, m growing by 0 or 1 a step.
    static void KeepMinor(long long major, long long minor, long long steps, const TAxis& a,
                          long long& first, long long& last) {
        // The first step at which m reaches the value, steps + 1 when it never does. The
        // numerator is positive, so m(k) >= v exactly when 2 minor k >= major (2 v - 1).
        auto reaching = [&](long long value) {
            if (value <= 0) return 0LL;
            if (minor == 0) return steps + 1;
            const long long k = (major * (2 * value - 1) + 2 * minor - 1) / (2 * minor);
            return std::min(k, steps + 1);
        };
        first = std::max(first, reaching(a.Enters()));
        last = std::min(last, reaching(a.Leaves()));
    }

    void Plot(int x, int y, long step) {
        const bool on = IsOn(step);
        // Steps outside the clip are not walked; this only keeps every write on the surface.
        if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
        if (on)
            Set(x, y, FColor);
        else if (FGapColor)
            FGaps.push_back({x, y});
    }

    bool IsOn(long step) const {
        if (FPeriod == 0) return true;
        int pos = int(step % FPeriod);
        for (std::size_t i = 0; i < FRuns.size(); ++i) {
            if (pos < FRuns[i]) return i % 2 == 0;
            pos -= FRuns[i];
        }
        return true;
    }

    void Set(int x, int y, std::uint32_t argb) {
        std::memcpy(FData + std::size_t(y) * std::size_t(FStride) + std::size_t(x) * 4, &argb, 4);
    }

    cairo_surface_t* FSurface;
    std::span<const int> FRuns;
    int FPeriod = 0;
    long FStep = 0;
    TRect FClip;
    TPoint FOrigin;
    std::uint32_t FColor;
    std::optional<std::uint32_t> FGapColor;
    std::uint8_t* FData = nullptr;
    int FStride = 0;
    std::vector<std::pair<int, int>> FGaps;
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

// ---- TSurface ---------------------------------------------------------------------------

TSurface::TSurface(int width, int height)
    : FImpl(std::make_unique<TImpl>(CreateImage(width, height))) {
    Fill(0);
}

TSurface::TSurface(TSurface&&) noexcept = default;
TSurface& TSurface::operator=(TSurface&&) noexcept = default;
TSurface::~TSurface() = default;

int TSurface::Width() const {
    return cairo_image_surface_get_width(FImpl->Surface);
}
int TSurface::Height() const {
    return cairo_image_surface_get_height(FImpl->Surface);
}

TColorRef TSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
    std::uint32_t argb;
    std::memcpy(&argb, Data() + std::size_t(y) * Stride() + std::size_t(x) * 4, 4);
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

void TSurface::Fill(TColorRef color) {
    PaintSolid(FImpl->Surface, color);
}

void TSurface::Resize(int width, int height) {
    if (width == Width() && height == Height()) return;
    auto resized = std::make_unique<TImpl>(CreateImage(width, height));
    PaintSolid(resized->Surface, 0);
    cairo_t* cr = cairo_create(resized->Surface);
    cairo_set_source_surface(cr, FImpl->Surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    FImpl = std::move(resized);
}

void TSurface::Draw(const TSurface& src, int x, int y) {
    cairo_t* cr = cairo_create(FImpl->Surface);
    cairo_set_source_surface(cr, src.FImpl->Surface, x, y);
    cairo_rectangle(cr, x, y, src.Width(), src.Height());
    cairo_fill(cr);
    cairo_destroy(cr);
}

void TSurface::SavePng(const std::string& path) const {
    if (Width() == 0 || Height() == 0)
        throw EWriteError("Cannot write the PNG file \"" + path + "\": the image is empty");
    cairo_surface_flush(FImpl->Surface);
    const cairo_status_t status = cairo_surface_write_to_png(FImpl->Surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw EWriteError("Cannot write the PNG file \"" + path +
                          "\": " + cairo_status_to_string(status));
}

const std::uint8_t* TSurface::Data() const {
    cairo_surface_flush(FImpl->Surface);
    return cairo_image_surface_get_data(FImpl->Surface);
}

int TSurface::Stride() const {
    return cairo_image_surface_get_stride(FImpl->Surface);
}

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
    FLog.push_back({kind, {points.begin(), points.end()}, FPen, FBrush, FFont, std::string(text)});
}

namespace {

std::span<const TPoint> PointList(const TPoint* points, int count) {
    if (points == nullptr || count <= 0) return {};
    return {points, std::size_t(count)};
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
    int left = points[0].X, top = points[0].Y, right = left, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, int(points[i].X));
        top = std::min(top, int(points[i].Y));
        right = std::max(right, int(points[i].X));
        bottom = std::max(bottom, int(points[i].Y));
    }
    const int margin = PenWidth(FPen) + 1;
    const TRect clip = ClipRect();
    return left + FOrigin.X - margin < clip.Right && right + FOrigin.X + margin >= clip.Left &&
           top + FOrigin.Y - margin < clip.Bottom && bottom + FOrigin.Y + margin >= clip.Top;
}

// Cairo cuts the edges of a shape that leaves the clip where they leave it, rounding the
// cuts to its grid, and that moves some of the pixels along them; the triangle filler leaves
// cairo's pixels only for triangles that stay inside.
bool TDeviceContext::Inside(const TPoint* points, int count) const {
    const TRect clip = ClipRect();
    return std::all_of(points, points + count, [&](TPoint p) {
        const int x = p.X + FOrigin.X, y = p.Y + FOrigin.Y;
        return x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
    });
}

void TDeviceContext::Polygon(const TPoint* points, int count) {
    Record(dkPolygon, PointList(points, count));
    if (points == nullptr || count < 2 || !Reaches(points, count)) return;
    if (FBrush.Style != bsClear && count == 3 && Inside(points, count)) {
        FillTriangle(FSurface.FImpl->Surface, points, FOrigin, ClipRect(), FBrush.Color);
    } else if (FBrush.Style != bsClear) {
        TCairo cr(FSurface.FImpl->Surface, ClipRect(), FOrigin);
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
        TPixelLine line(FSurface.FImpl->Surface, ClipRect(), FOrigin, FPen, GapColor());
        for (int i = 0; i + 1 < count; ++i) line.Segment(points[i], points[i + 1]);
        if (closed) line.Segment(points[count - 1], points[0]);
        line.Finish();
        return;
    }
    TCairo cr(FSurface.FImpl->Surface, ClipRect(), FOrigin);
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
            FillBox(FSurface.FImpl->Surface, left + FOrigin.X, top + FOrigin.Y, right + FOrigin.X,
                    bottom + FOrigin.Y, ClipRect(), FBrush.Color);
        if (FPen.Style != psClear) OutlineBox(left, top, right, bottom);
        return;
    }
    TCairo cr(FSurface.FImpl->Surface, ClipRect(), FOrigin);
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
    TPixelLine line(FSurface.FImpl->Surface, ClipRect(), FOrigin, FPen, GapColor());
    const TPoint corners[] = {Point(left, top), Point(right - 1, top), Point(right - 1, bottom - 1),
                              Point(left, bottom - 1)};
    for (int i = 0; i < 4; ++i) line.Segment(corners[i], corners[(i + 1) % 4]);
    line.Finish();
}

void TDeviceContext::FillRect(const TRect& rect, TColorRef color) {
    Record(dkFillRect, {Point(rect.Left, rect.Top), Point(rect.Right, rect.Bottom)});
    if (FLogEnabled) FLog.back().Brush = {color, bsSolid};
    if (IsRectEmpty(rect)) return;
    FillBox(FSurface.FImpl->Surface, rect.Left + FOrigin.X, rect.Top + FOrigin.Y,
            rect.Right + FOrigin.X, rect.Bottom + FOrigin.Y, ClipRect(), color);
}

void TDeviceContext::TextOut(int x, int y, std::string_view text) {
    Record(dkTextOut, {Point(x, y)}, text);
    // Cairo refuses malformed UTF-8 outright; text from old form files is often Latin-1.
    const std::string utf8 = ToUtf8(text);
    if (utf8.empty()) return;
    const TTextLayout& layout = LayoutText(FFont, utf8);
    const TTextExtent extent = layout.Extent;
    const double ascent = layout.Ascent;
    // Nothing is drawn when no glyph can reach the clip: a glyph's ink stays within a line's
    // height of the text's box.
    const int reach = extent.Height;
    const TRect box = Rect(x + FOrigin.X - reach, y + FOrigin.Y - reach,
                           x + FOrigin.X + extent.Width + reach, y + FOrigin.Y + 2 * reach);
    if (TRect seen; !IntersectRect(seen, box, ClipRect())) return;
    if (FBkMode != bkOpaque && !FFont.Underline) {
        BlendMask(FSurface.FImpl->Surface, layout, x + FOrigin.X, y + FOrigin.Y, ClipRect(),
                  FFont.Color);
        return;
    }
    std::vector<cairo_glyph_t> glyphs = layout.Glyphs;
    for (cairo_glyph_t& g : glyphs) {
        g.x += x;
        g.y += y + ascent;
    }
    TCairo cr(FSurface.FImpl->Surface, ClipRect(), FOrigin);
    if (FBkMode == bkOpaque) {
        cairo_rectangle(cr, x, y, extent.Width, extent.Height);
        SetColor(cr, FBkColor);
        cairo_fill(cr);
    }
    SetColor(cr, FFont.Color);
    cairo_set_scaled_font(cr, layout.Font);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    if (FFont.Underline) {
        const double thickness = std::max(1.0, std::round(extent.Height / 14.0));
        cairo_rectangle(cr, x, y + ascent + thickness, extent.Width, thickness);
        cairo_fill(cr);
    }
}

TTextExtent TDeviceContext::TextExtent(std::string_view text) const {
    return LayoutText(FFont, ToUtf8(text)).Extent;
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
    TCairo cr(FSurface.FImpl->Surface, ClipRect(), FOrigin);
    cairo_set_source_surface(cr, image, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, dib.Width(), dib.Height());
    cairo_fill(cr);
    cairo_surface_destroy(image);
}

std::optional<TColorRef> TDeviceContext::GapColor() const {
    if (FBkMode == bkOpaque) return FBkColor;
    return std::nullopt;
}

} // namespace vcl
