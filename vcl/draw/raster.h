// The pixel writers of the device context: boxes, triangles and one-pixel lines written
// straight into a surface's image, and into its image shown at a scale above 1, each pixel a
// block there. For the areas a drawing call usually covers, setting cairo up costs many times
// the writes.
#pragma once

#include "vcl/draw/surfaceimpl.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vcl {

// What cairo leaves for a pixel-aligned box filled with an opaque colour without
// antialiasing. The box and the clip are in surface coordinates.
void FillBox(const TSurface::TImpl& image, int left, int top, int right, int bottom,
             const TRect& clip, TColorRef color);

// Fills a triangle of an opaque colour with exactly the pixels cairo fills for it without
// antialiasing. The points are in client coordinates, the clip in surface coordinates.
void FillTriangle(const TSurface::TImpl& image, const TPoint* points, TPoint origin,
                  const TRect& clip, TColorRef color);

// Runs of a styled one-pixel pen, in pixels: on, off, on, off, ...
std::span<const int> DashRuns(TPenStyle style);

// Rasterises one-pixel lines pixel by pixel (Bresenham), so they are crisp and leave out
// their end pixel exactly as the platform does. The style pattern runs on across the
// segments of one call. The line's own pixels come first and the gaps of a styled pen after
// them, so a gap wins where the line crosses itself.
class TPixelLine {
public:
    // The clip is in surface coordinates; the segments are in client coordinates.
    TPixelLine(const TSurface::TImpl& image, const TRect& clip, TPoint origin, const TPenDesc& pen,
               std::optional<TColorRef> gapColor);
    TPixelLine(const TPixelLine&) = delete;
    TPixelLine& operator=(const TPixelLine&) = delete;

    void Segment(TPoint from, TPoint to);
    // Writes the gaps and tells cairo the pixels changed.
    void Finish();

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

    void WalkStyled(TWalk walk, long step);
    template <bool Blocks> void WalkSolid(const TWalk& walk, const TImagePixels& pixels, int size);
    static void KeepMajor(const TAxis& a, long long& first, long long& last);
    static void KeepMinor(long long major, long long minor, long long steps, const TAxis& a,
                          long long& first, long long& last);
    void Plot(int x, int y, long step);
    bool IsOn(long step) const;
    void Set(int x, int y, std::uint32_t argb);

    const TSurface::TImpl& FImage;
    TImagePixels FPixels;
    // The image shown, at a scale above 1.
    std::optional<TImagePixels> FShown;
    std::span<const int> FRuns;
    int FPeriod = 0;
    long FStep = 0;
    TRect FClip;
    TPoint FOrigin;
    std::uint32_t FColor;
    std::optional<std::uint32_t> FGapColor;
    std::vector<std::pair<int, int>> FGaps;
};

} // namespace vcl
