#include "vcl/draw/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vcl {

namespace {

// Small boxes are written straight into the image; large ones go to cairo, whose wide stores
// fill them three times as fast as the plain loop (the two cost the same at about 2,000
// pixels).
void FillImageBox(cairo_surface_t* surface, int left, int top, int right, int bottom,
                  TColorRef color) {
    constexpr int LargeBox = 2048;
    if ((right - left) * (bottom - top) > LargeBox) {
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        SetColor(cr, color);
        cairo_fill(cr);
        cairo_destroy(cr);
        return;
    }
    const TImagePixels pixels(surface);
    const std::uint32_t argb = ToArgb(color);
    for (int y = top; y < bottom; ++y) pixels.Fill(y, left, right, argb);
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

} // namespace

void FillBox(const TSurface::TImpl& image, int left, int top, int right, int bottom,
             const TRect& clip, TColorRef color) {
    left = std::max(left, int(clip.Left));
    top = std::max(top, int(clip.Top));
    right = std::min(right, int(clip.Right));
    bottom = std::min(bottom, int(clip.Bottom));
    if (left >= right || top >= bottom) return;
    FillImageBox(image.Surface, left, top, right, bottom, color);
    const int s = image.Scale;
    if (cairo_surface_t* shown = image.ShownSurface())
        FillImageBox(shown, left * s, top * s, right * s, bottom * s, color);
}

// For an arrow head, setting cairo up costs many times the fill. Cairo takes the vertices as
// pixel centres; a row is filled when it lies from the top vertex's row up to, not including,
// the bottom one's; there each edge is crossed 1/256 of a pixel above the row's centres, the
// crossing rounded down to cairo's 1/256 grid, and the pixels whose centres lie from the left
// crossing up to, not including, the right one are filled. Here a pixel's centre is its
// coordinate, as the vertices are; everything is in surface pixels.
void FillTriangle(const TSurface::TImpl& image, const TPoint* points, TPoint origin,
                  const TRect& clip, TColorRef color) {
    TVertex v[3];
    for (int i = 0; i < 3; ++i) v[i] = {points[i].X + origin.X, points[i].Y + origin.Y};
    std::sort(v, v + 3, [](TVertex a, TVertex b) { return a.Y < b.Y; });
    const long long clipLeft = clip.Left, clipRight = clip.Right;
    const long long top = std::max(v[0].Y, (long long)clip.Top);
    const long long bottom = std::min(v[2].Y, (long long)clip.Bottom);
    if (top >= bottom) return;
    const TImagePixels pixels(image.Surface);
    cairo_surface_t* shownSurface = image.ShownSurface();
    const std::optional<TImagePixels> shown =
        shownSurface ? std::optional<TImagePixels>(shownSurface) : std::nullopt;
    const int s = image.Scale;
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
        if (from >= to) continue;
        pixels.Fill(y, from, to, argb);
        if (shown)
            for (long long row = y * s; row < (y + 1) * s; ++row)
                shown->Fill(row, from * s, to * s, argb);
    }
    cairo_surface_mark_dirty(image.Surface);
    if (shownSurface) cairo_surface_mark_dirty(shownSurface);
}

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

// ---- TPixelLine ---------------------------------------------------------------------------

TPixelLine::TPixelLine(const TSurface::TImpl& image, const TRect& clip, TPoint origin,
                       const TPenDesc& pen, std::optional<TColorRef> gapColor)
    : FImage(image), FPixels(image.Surface), FRuns(DashRuns(pen.Style)), FClip(clip),
      FOrigin(origin), FColor(ToArgb(pen.Color)),
      FGapColor(gapColor ? std::optional(ToArgb(*gapColor)) : std::nullopt) {
    if (cairo_surface_t* shown = image.ShownSurface()) FShown.emplace(shown);
    for (int run : FRuns) FPeriod += run;
}

// The step-by-step walk puts the pixel of step k at k along the major axis and at
// m(k) = (2 minor k + major) div (2 major) along the minor one. So the walk starts at the
// first step inside the clip and stops after the last: a repaint of a small area does not
// walk every line that crosses it from end to end.
void TPixelLine::Segment(TPoint from, TPoint to) {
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
        const TWalk walk{
            x0 + sx * xSteps, y0 + sy * ySteps, dx + dy + xSteps * dy + ySteps * dx, dx, dy, sx, sy,
            last - first};
        if (FPeriod != 0) {
            WalkStyled(walk, FStep + first);
        } else {
            WalkSolid<false>(walk, FPixels, 1);
            if (FShown) WalkSolid<true>(walk, *FShown, FImage.Scale);
        }
    }
    FStep += steps;
}

void TPixelLine::Finish() {
    if (FGapColor)
        for (auto [x, y] : FGaps) Set(x, y, *FGapColor);
    cairo_surface_mark_dirty(FImage.Surface);
    if (FShown) cairo_surface_mark_dirty(FImage.ShownSurface());
}

void TPixelLine::WalkStyled(TWalk walk, long step) {
    for (long long k = 0; k < walk.Count; ++k, walk.Step())
        Plot(int(walk.X), int(walk.Y), step + k);
}

// A solid pen has nothing to decide pixel by pixel, and every step walked is inside the clip,
// so the pixels (or in the image shown, the blocks of size x size) are written through a
// pointer that moves with the line. The steps are those of TWalk::Step, with the pointer in
// place of the coordinates: kept as plain branches, they cost half of what a shared step
// function compiles to.
template <bool Blocks>
void TPixelLine::WalkSolid(const TWalk& walk, const TImagePixels& pixels, int size) {
    const std::ptrdiff_t row = pixels.RowPixels();
    const std::ptrdiff_t alongX = walk.Sx * size, alongY = walk.Sy * size * row;
    std::uint32_t* pixel = pixels.Row(walk.Y * size) + walk.X * size;
    const std::uint32_t color = FColor;
    auto put = [&] {
        if constexpr (Blocks) {
            for (int k = 0; k < size; ++k) std::fill_n(pixel + k * row, size, color);
        } else {
            *pixel = color;
        }
    };
    long long err = walk.Err;
    put();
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
        put();
    }
}

// Narrows [first, last) to the steps at which a coordinate that moves one a step lies in the
// clip.
void TPixelLine::KeepMajor(const TAxis& a, long long& first, long long& last) {
    first = std::max(first, a.Enters());
    last = std::min(last, a.Leaves());
}

// The same for a coordinate that has moved m(k) = (2 minor k + major) div (2 major) after
// step k, m growing by 0 or 1 a step.
void TPixelLine::KeepMinor(long long major, long long minor, long long steps, const TAxis& a,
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

void TPixelLine::Plot(int x, int y, long step) {
    const bool on = IsOn(step);
    // Steps outside the clip are not walked; this only keeps every write on the surface.
    if (x < FClip.Left || x >= FClip.Right || y < FClip.Top || y >= FClip.Bottom) return;
    if (on)
        Set(x, y, FColor);
    else if (FGapColor)
        FGaps.push_back({x, y});
}

bool TPixelLine::IsOn(long step) const {
    if (FPeriod == 0) return true;
    int pos = int(step % FPeriod);
    for (std::size_t i = 0; i < FRuns.size(); ++i) {
        if (pos < FRuns[i]) return i % 2 == 0;
        pos -= FRuns[i];
    }
    return true;
}

void TPixelLine::Set(int x, int y, std::uint32_t argb) {
    FPixels.Row(y)[x] = argb;
    if (FShown)
        FShown->Block(std::ptrdiff_t(x) * FImage.Scale, std::ptrdiff_t(y) * FImage.Scale,
                      FImage.Scale, argb);
}

} // namespace vcl
