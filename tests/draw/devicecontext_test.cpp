/*
 * Checks the drawing calls pixel by pixel: each test draws on a small surface in memory through
 * TDeviceContext, or works on a TSurface directly, and reads the result back. The simple cases
 * compare with counts and positions worked out by hand. The random ones draw the same thing twice,
 * either by two ways through the device context or once with cairo as the reference, and compare
 * the raw 32-bit pixels. Those comparisons mean little if nothing was drawn, so several of them
 * also count the red pixels and demand a minimum.
 */
#include "vcl/draw/devicecontext.h"
#include "vcl/draw/dib.h"
#include "vcl/draw/textlayout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <unistd.h>

namespace vcl {
namespace {

// A TColorRef holds blue in its high byte and red in its low one, so 0x0000FF is red. The surface
// stores its pixels as ARGB, so the tests that scan raw data look for the same red as 0xFFFF0000.
constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Green = 0x00FF00;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef Yellow = 0x00FFFF;
constexpr TColorRef Black = 0;

// The ground shared by the tests on one small surface. GoogleTest builds a new fixture for each
// test, so the pen, the clip, the log and the pixels of one test never reach the next.
class DeviceContextTest : public ::testing::Test {
protected:
    // A new surface is black. PaintedBounds takes whatever is not white as painted, so the ground
    // must be white before a test draws.
    DeviceContextTest() { Surface.Fill(White); }

    // Counts exact matches only: a shade between two colours, as at the edge of a glyph, counts
    // for neither.
    int Count(TColorRef color) const {
        int n = 0;
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x) n += Surface.Pixel(x, y) == color;
        return n;
    }

    // The smallest rectangle holding every pixel that is no longer white.
    TRect PaintedBounds() const {
        // The bounds start inside out, left and top at the far edges and right and bottom at 0, so
        // the first painted pixel sets all four.
        int l = Surface.Width(), t = Surface.Height(), r = 0, b = 0;
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x)
                if (Surface.Pixel(x, y) != White) {
                    l = std::min(l, x), t = std::min(t, y);
                    // One is added because right and bottom are exclusive: a single pixel at (5,
                    // 5) gives the bounds 5, 5, 6, 6.
                    r = std::max(r, x + 1), b = std::max(b, y + 1);
                }
        // Any painted pixel makes r at least 1, so r is 0 only when the whole surface is still
        // white.
        return r == 0 ? TRect{} : Rect(l, t, r, b);
    }

    // Must stay declared before DC, since members are built in the order of their declaration and
    // DC is constructed on this surface.
    TSurface Surface{120, 40};
    TDeviceContext DC{Surface};
};

// A line from x 0 to x 94 covers the 94 pixels 0 to 93; the count shows that no other row was
// touched.
TEST_F(DeviceContextTest, HorizontalPolylineIsOneRowWithoutItsLastPixel) {
    DC.SetPen({Red, 1, psSolid});
    const TPoint edge[] = {Point(0, 10), Point(94, 10)};
    DC.Polyline(edge, 2);
    for (int x = 0; x < 94; ++x) EXPECT_EQ(Surface.Pixel(x, 10), Red) << "x " << x;
    EXPECT_EQ(Surface.Pixel(94, 10), White);
    EXPECT_EQ(Count(Red), 94);
}

// Each segment leaves out its end and the next one starts there, so an inner corner is painted
// once and only the very last point stays bare.
TEST_F(DeviceContextTest, PolylineDrawsEveryCornerOnceAndLeavesThePenPosition) {
    DC.SetPen({Red, 1, psSolid});
    DC.MoveTo(50, 30);
    const TPoint path[] = {Point(0, 0), Point(10, 0), Point(10, 10), Point(4, 4)};
    DC.Polyline(path, 4);
    EXPECT_EQ(Surface.Pixel(10, 0), Red);
    EXPECT_EQ(Surface.Pixel(10, 10), Red);
    EXPECT_EQ(Surface.Pixel(5, 5), Red);
    EXPECT_EQ(Surface.Pixel(4, 4), White) << "the last point is left out";
    // The segments give 10 pixels for x 0 to 9, 10 for y 0 to 9, and 6 for the diagonal from (10,
    // 10) to (5, 5).
    EXPECT_EQ(Count(Red), 10 + 10 + 6);
    // Polyline neither starts from the pen position nor moves it, so the place set by MoveTo is
    // still there.
    EXPECT_EQ(DC.PenPos(), Point(50, 30));
}

TEST_F(DeviceContextTest, LineToLeavesOutItsEndAndMovesThePen) {
    DC.SetPen({Red, 0, psSolid}); // width 0 is the one-pixel pen
    DC.MoveTo(0, 0);
    DC.LineTo(5, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Surface.Pixel(i, i), Red);
    EXPECT_EQ(Surface.Pixel(5, 5), White);
    EXPECT_EQ(Count(Red), 5);
    EXPECT_EQ(DC.PenPos(), Point(5, 5));
    // The pen already stands at (5, 5), so start and end are the same point, and the excluded end
    // leaves nothing to paint.
    DC.LineTo(5, 5);
    EXPECT_EQ(Count(Red), 5) << "a line of no length draws nothing";
}

// A width of 3 puts one row on each side of row 20. The probes are at x 30, far from both ends, so
// the shape of the line's ends has no part in the result.
TEST_F(DeviceContextTest, WidePenIsCentredOnTheLine) {
    DC.SetPen({Red, 3, psSolid});
    DC.MoveTo(10, 20);
    DC.LineTo(50, 20);
    for (int y = 19; y <= 21; ++y) EXPECT_EQ(Surface.Pixel(30, y), Red) << "y " << y;
    EXPECT_EQ(Surface.Pixel(30, 18), White);
    EXPECT_EQ(Surface.Pixel(30, 22), White);
}

// A dash is 18 pixels long and its gap 6, so the pattern repeats every 24: pixels 0 to 17 are ink,
// 18 to 23 gap, and 24 is ink again.
TEST_F(DeviceContextTest, DashedPenLeavesGapsFilledOnlyWhenOpaque) {
    DC.SetPen({Red, 1, psDash});
    DC.SetBkMode(bkTransparent);
    DC.MoveTo(0, 5);
    DC.LineTo(60, 5);
    EXPECT_EQ(Surface.Pixel(0, 5), Red);
    EXPECT_EQ(Surface.Pixel(17, 5), Red);
    EXPECT_EQ(Surface.Pixel(18, 5), White);
    EXPECT_EQ(Surface.Pixel(23, 5), White);
    EXPECT_EQ(Surface.Pixel(24, 5), Red);

    DC.SetBkMode(bkOpaque);
    DC.SetBkColor(Green);
    // The pattern starts afresh with this line. Had it gone on from the 60 pixels of the first
    // one, x 18 would fall within a dash and not in a gap.
    DC.MoveTo(0, 6);
    DC.LineTo(60, 6);
    EXPECT_EQ(Surface.Pixel(17, 6), Red);
    EXPECT_EQ(Surface.Pixel(18, 6), Green);
    // Pixel 59 is 11 pixels into the third repeat, 59 - 48, so it is ink; pixel 60 is the excluded
    // end.
    EXPECT_EQ(Surface.Pixel(59, 6), Red);
    EXPECT_EQ(Surface.Pixel(60, 6), White);

    // Curved outlines keep the style too.
    DC.SetPen({Red, 1, psDot});
    // With a clear brush the inside stays unpainted, so any green the ellipse adds comes from the
    // gaps of its outline; the background mode is still opaque and its colour green.
    DC.SetBrush({White, bsClear});
    // The two dashed lines are still on the surface, so the ellipse is judged by what it adds to
    // these counts.
    const int red = Count(Red), green = Count(Green);
    DC.Ellipse(70, 0, 110, 40);
    EXPECT_GT(Count(Red) - red, 30);
    EXPECT_GT(Count(Green) - green, 30);
}

// The arrow head of a graph link: interior in the brush, edges in the pen, nothing else.
TEST_F(DeviceContextTest, FilledTriangleCoversInteriorAndOutlineOnly) {
    DC.SetPen({Blue, 1, psSolid});
    DC.SetBrush({Yellow, bsSolid});
    const TPoint head[] = {Point(94, 4), Point(100, 10), Point(94, 16)};
    DC.Polygon(head, 3);
    for (int y = 0; y < Surface.Height(); ++y)
        for (int x = 0; x < Surface.Width(); ++x) {
            // At column 94 the reach is 6, rows 4 to 16; at column 100 it is 0, the tip alone.
            // Further right it is negative, which no distance can match, so those pixels must be
            // white.
            const int reach = 100 - x; // half the triangle's height at column x
            const bool inside = x >= 94 && std::abs(y - 10) <= reach;
            const bool edge = inside && (x == 94 || std::abs(y - 10) == reach);
            const TColorRef expected = edge ? Blue : inside ? Yellow : White;
            ASSERT_EQ(Surface.Pixel(x, y), expected) << "pixel " << x << ", " << y;
        }
}

// Each tool is switched off in turn: first the brush, leaving the outline alone, then the pen,
// leaving the fill alone.
TEST_F(DeviceContextTest, ClearBrushAndClearPenLeaveTheirPartUndrawn) {
    DC.SetPen({Blue, 1, psSolid});
    DC.SetBrush({Yellow, bsClear});
    const TPoint head[] = {Point(94, 4), Point(100, 10), Point(94, 16)};
    DC.Polygon(head, 3);
    EXPECT_EQ(Surface.Pixel(96, 10), White);
    EXPECT_EQ(Surface.Pixel(94, 10), Blue);

    DC.SetPen({Blue, 1, psClear});
    DC.SetBrush({Yellow, bsSolid});
    // Lies far to the left of the triangle, so the triangle's blue pixels are still all there to
    // be counted afterwards.
    DC.Rectangle(0, 0, 10, 10);
    // The triangle's two slanted sides have 6 pixels each and its upright one 12, each corner
    // counted once.
    EXPECT_EQ(Count(Blue), 6 + 6 + 12);
    // Without a pen the fill takes the whole 10 x 10 box, including the rows and columns an
    // outline would have covered.
    EXPECT_EQ(Count(Yellow), 100);
}

TEST_F(DeviceContextTest, RectangleOutlinesItsFirstAndLastRowsAndColumns) {
    DC.SetPen({Black, 1, psSolid});
    DC.SetBrush({Red, bsSolid});
    DC.Rectangle(0, 0, 10, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Surface.Pixel(i, 0), Black);
        EXPECT_EQ(Surface.Pixel(i, 9), Black);
        EXPECT_EQ(Surface.Pixel(0, i), Black);
        EXPECT_EQ(Surface.Pixel(9, i), Black);
    }
    // The one-pixel outline takes the first and last row and column, which leaves 8 x 8 pixels for
    // the brush.
    EXPECT_EQ(Count(Red), 8 * 8);
    EXPECT_EQ(PaintedBounds(), Rect(0, 0, 10, 10));
}

// One shape and pen width to try. Name becomes the end of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct ShapeCase {
    const char* Name;
    TDrawKind Kind;
    int PenWidth;
};

// Takes the surface and its helpers from the fixture and the shape from the parameter, so every
// case runs through the same checks.
class ShapeBoxTest : public DeviceContextTest, public ::testing::WithParamInterface<ShapeCase> {};

// Whatever the pen, a shape fills exactly its box: it reaches every edge of
// [left, right) x [top, bottom) and never passes one.
TEST_P(ShapeBoxTest, ShapeStaysInsideItsBoxAndReachesEveryEdge) {
    const ShapeCase c = GetParam();
    DC.SetPen({Blue, c.PenWidth, psSolid});
    DC.SetBrush({Yellow, bsSolid});
    // The box is 57 x 31, both odd, so it has a middle column, 48, and a middle row, 20. The
    // probes below lie on these two, since that is where an ellipse touches the edges of its box.
    const TRect box = Rect(20, 5, 77, 36);
    switch (c.Kind) {
    case dkRectangle:
        DC.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
        break;
    case dkEllipse:
        DC.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        break;
    // Every kind without a case of its own is drawn as a round rectangle, so a new kind in the
    // list needs a case here.
    default:
        DC.RoundRect(box.Left, box.Top, box.Right, box.Bottom, 12, 12);
        break;
    }
    // Equality works both ways: a pen reaching outside the box makes the bounds larger, a shape
    // falling short makes them smaller.
    EXPECT_EQ(PaintedBounds(), box);
    EXPECT_EQ(Surface.Pixel(48, 20), Yellow);
    EXPECT_EQ(Surface.Pixel(box.Left, 20), Blue);
    EXPECT_EQ(Surface.Pixel(box.Right - 1, 20), Blue);
    EXPECT_EQ(Surface.Pixel(48, box.Top), Blue);
    EXPECT_EQ(Surface.Pixel(48, box.Bottom - 1), Blue);
    // The pen is as thick as asked at the sides.
    EXPECT_EQ(Surface.Pixel(box.Left + c.PenWidth - 1, 20), Blue);
    // For a pen of 3 the columns 20, 21 and 22 are blue and 23 is the first yellow one.
    EXPECT_EQ(Surface.Pixel(box.Left + c.PenWidth, 20), Yellow);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeBoxTest,
                         ::testing::Values(ShapeCase{"Rectangle1", dkRectangle, 1},
                                           ShapeCase{"Rectangle3", dkRectangle, 3},
                                           ShapeCase{"Ellipse1", dkEllipse, 1},
                                           ShapeCase{"Ellipse3", dkEllipse, 3},
                                           ShapeCase{"RoundRect1", dkRoundRect, 1},
                                           ShapeCase{"RoundRect4", dkRoundRect, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The box is the square of 40 pixels at the corner of the surface, so its corner pixels (0, 0) and
// (39, 39) lie outside the curve.
TEST_F(DeviceContextTest, EllipseOutlineIsClosedAndCornersStayEmpty) {
    DC.SetPen({Blue, 1, psSolid});
    DC.SetBrush({Yellow, bsSolid});
    DC.Ellipse(0, 0, 40, 40);
    EXPECT_EQ(Surface.Pixel(0, 0), White);
    EXPECT_EQ(Surface.Pixel(39, 39), White);
    // Yellow never touches white side by side: the outline has no gap.
    for (int y = 1; y < 39; ++y)
        for (int x = 1; x < 39; ++x) {
            // Only the four direct neighbours are looked at, so an outline that steps diagonally
            // still counts as closed. The loops stop one pixel short of the box on each side,
            // which keeps every neighbour within it.
            if (Surface.Pixel(x, y) != Yellow) continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                ASSERT_NE(Surface.Pixel(x + dx, y + dy), White) << x << ", " << y;
        }
}

TEST_F(DeviceContextTest, FillRectExcludesRightAndBottomAndIgnoresEmptyRects) {
    DC.FillRect(Rect(2, 3, 6, 5), Green);
    EXPECT_EQ(Count(Green), 4 * 2);
    EXPECT_EQ(PaintedBounds(), Rect(2, 3, 6, 5));
    // Right and bottom are less than left and top here. Such a rectangle is empty and is not
    // turned round.
    DC.FillRect(Rect(30, 30, 20, 20), Red);
    EXPECT_EQ(Count(Red), 0);
}

TEST_F(DeviceContextTest, DrawingKeepsToTheClipRectangle) {
    DC.IntersectClip(Rect(10, 0, 20, 40));
    DC.FillRect(Rect(0, 0, 120, 40), Green);
    DC.SetPen({Red, 1, psSolid});
    DC.MoveTo(0, 1);
    DC.LineTo(119, 1);
    // The clip lets through 10 columns of 40 rows, and the red line then paints over the 10 green
    // pixels of row 1, leaving 39 rows.
    EXPECT_EQ(Count(Green), 10 * 39);
    EXPECT_EQ(Count(Red), 10);
    EXPECT_EQ(PaintedBounds(), Rect(10, 0, 20, 40));
    EXPECT_EQ(DC.ClipRect(), Rect(10, 0, 20, 40));
}

// A line is walked only where the clip lets it be seen; there it leaves what the whole line
// leaves, pixel for pixel and with the dashes in step, and nothing anywhere else.
TEST(ClippedLineTest, IsTheWholeLineCutToTheClip) {
    // The seed is fixed, so a failing round can be run again by its number.
    std::mt19937 random(12);
    // Gives a number from 0 to n - 1; n must not be 0, as it is the divisor.
    auto at = [&](int n) { return int(random() % unsigned(n)); };
    const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDotDot};
    for (int round = 0; round < 200; ++round) {
        std::vector<TPoint> points;
        for (int i = 0; i < 4; ++i) points.push_back(Point(at(200), at(160)));
        const TPenDesc pen{Red, 1, styles[at(4)]};
        const int l = at(200), t = at(160);
        // Between 1 and 60 pixels wide and 1 and 40 high, so never empty. It may reach beyond the
        // right and bottom edges of the surface, which the loops over the pixels never look at.
        const TRect clip = Rect(l, t, l + 1 + at(60), t + 1 + at(40));
        TSurface whole(200, 160), cut(200, 160);
        for (TSurface* surface : {&whole, &cut}) {
            surface->Fill(White);
            TDeviceContext dc(*surface);
            // The clip is the only difference between the two drawings.
            if (surface == &cut) dc.SetClip(clip);
            dc.SetPen(pen);
            dc.SetBkColor(Blue);
            dc.Polyline(points.data(), int(points.size()));
        }
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool inside =
                    x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                // This also catches dashes out of step: a line that began its pattern at the edge
                // of the clip would put ink where the whole line has a gap.
                ASSERT_EQ(cut.Pixel(x, y), inside ? whole.Pixel(x, y) : White)
                    << "round " << round << ", pixel " << x << ", " << y;
            }
    }
}

// Solid pens take a walk of their own. A styled pen whose gaps have its own colour leaves
// the same pixels through the general walk, so the two must agree pixel for pixel: in every
// octant, cut by the clip on each side, at no length and far beyond the surface.
TEST(SolidLineTest, LeavesThePixelsOfTheGeneralWalk) {
    // The centre lies inside most of the clips below but outside the last three, so lines are
    // tried that start in view and others that start out of it.
    const TPoint centre = Point(80, 60);
    std::vector<std::pair<TPoint, TPoint>> lines = {
        {centre, centre},                         // no length
        {Point(-30000, -100), Point(30000, 170)}, // far beyond the surface on both sides
        {Point(20000, 20000), Point(-20000, -19990)},
        {Point(200, -40), Point(-60, 500)},
    };
    // The directions cover the eight octants, the axes and the diagonals, each tried at several
    // lengths.
    for (int reach : {1, 2, 37, 3000})
        for (TPoint d :
             {Point(5, 2), Point(2, 5), Point(-2, 5), Point(-5, 2), Point(-5, -2), Point(-2, -5),
              Point(2, -5), Point(5, -2), Point(1, 0), Point(0, 1), Point(-1, 0), Point(0, -1),
              Point(1, 1), Point(-1, 1), Point(1, -1), Point(-1, -1), Point(7, 6), Point(-6, 7)}) {
            // Stretches the direction so that its longer side comes near the reach, in whole
            // steps: (5, 2) with 37 gives 7 and so (35, 14). When the reach is shorter than the
            // direction the division gives 0, and the least step of 1 keeps the direction as it
            // is.
            const int scale = std::max(1, reach / std::max(std::abs(d.X), std::abs(d.Y)));
            lines.push_back({centre, Point(centre.X + d.X * scale, centre.Y + d.Y * scale)});
        }
    // The whole surface, then one cut from each side, then 3 x 3 pixels around the centre, a
    // single pixel, a single column, and an empty clip where neither drawing may leave anything.
    const TRect clips[] = {Rect(0, 0, 160, 120),  Rect(50, 0, 160, 120), Rect(0, 0, 110, 120),
                           Rect(0, 30, 160, 120), Rect(0, 0, 160, 90),   Rect(79, 59, 82, 62),
                           Rect(81, 61, 82, 62),  Rect(5, 7, 6, 110),    Rect(0, 0, 0, 0)};
    int drawn = 0;
    for (const TRect& clip : clips)
        for (const auto& [from, to] : lines)
            for (TPoint origin : {Point(0, 0), Point(-13, 9)}) {
                TSurface solid(160, 120), general(160, 120);
                for (TSurface* surface : {&solid, &general}) {
                    surface->Fill(White);
                    TDeviceContext dc(*surface);
                    dc.SetOrigin(origin);
                    dc.SetClip(clip);
                    // The second surface gets a styled pen. With an opaque background in the pen's
                    // own red its gaps are painted like its dashes, so it should look solid as
                    // well.
                    dc.SetPen({Red, 1, surface == &solid ? psSolid : psDashDot});
                    dc.SetBkMode(bkOpaque);
                    dc.SetBkColor(Red);
                    const TPoint segment[] = {from, to};
                    dc.Polyline(segment, 2);
                }
                const auto* a = reinterpret_cast<const std::uint32_t*>(solid.Data());
                const auto* b = reinterpret_cast<const std::uint32_t*>(general.Data());
                // Stride is in bytes and a pixel takes 4, so this is the number of pixels in all
                // rows.
                const std::size_t size = std::size_t(solid.Stride() / 4 * solid.Height());
                const auto [differs, _] = std::mismatch(a, a + size, b);
                // Turns the index of the first difference back into a column and a row for the
                // message.
                const int at = int(differs - a), x = at % (solid.Stride() / 4);
                ASSERT_EQ(differs, a + size)
                    << "line (" << from.X << ", " << from.Y << ") to (" << to.X << ", " << to.Y
                    << "), clip " << clip.Left << ", " << clip.Top << ", " << clip.Right << ", "
                    << clip.Bottom << ", pixel " << x << ", " << at / (solid.Stride() / 4);
                drawn += int(std::count(a, a + size, 0xFFFF0000u)); // red, as the surface stores it
            }
    // Two blank surfaces are equal too, and several of the clips hide most lines, so the
    // comparison needs this proof that ink was seen.
    EXPECT_GT(drawn, 10000) << "the lines must reach the surface for the comparison to count";
}

// A red triangle without an outline, as the device context fills an arrow head.
void FillRedTriangle(TSurface& surface, const TPoint (&v)[3], TPoint origin, const TRect& clip) {
    // A context of its own for every call, so neither origin nor clip carries over from one
    // triangle to the next.
    TDeviceContext dc(surface);
    dc.SetOrigin(origin);
    // The clip is in surface coordinates and is not moved by the origin, while the vertices are.
    dc.SetClip(clip);
    dc.SetPen({Red, 1, psClear});
    dc.SetBrush({Red, bsSolid});
    dc.Polygon(v, 3);
}

// Triangles are filled without cairo, and those inside the clip must still leave the pixels
// cairo leaves: here cairo fills each one too, vertices on pixel centres and without
// antialiasing. Small and large, inside the clip and not, shifted, and degenerate.
TEST(TriangleFillTest, LeavesThePixelsCairoLeaves) {
    constexpr int width = 200, height = 160;
    std::mt19937 random(3);
    // Gives a number from from up to but not including to, which must be the greater of the two.
    auto at = [&](int from, int to) { return from + int(random() % unsigned(to - from)); };
    int filled = 0, inside = 0;
    for (int round = 0; round < 4000; ++round) {
        // The seven sizes take turns. Seven shares no factor with 2, 3, 11, 13 or 17, so each size
        // comes up with each of the special cases chosen by the round below.
        const int size = std::array{2, 4, 9, 20, 60, 150, 500}[round % 7];
        const int left = at(-size, width), top = at(-size, height);
        TPoint v[3];
        for (TPoint& p : v) p = Point(left + at(0, size), top + at(0, size));
        // Mirrors the first vertex in the second, which puts all three on one line: (1, 2) and (3,
        // 5) give (5, 8). The triangle then has no area.
        if (round % 11 == 0) v[2] = Point(2 * v[1].X - v[0].X, 2 * v[1].Y - v[0].Y); // in line
        if (round % 13 == 0) v[2] = v[1];
        if (round % 17 == 0) v[1].Y = v[0].Y; // a level edge
        const TPoint origin = round % 3 ? Point(0, 0) : Point(at(-20, 20), at(-20, 20));
        TRect clip = Rect(0, 0, width, height);
        if (round % 2) {
            const int l = at(0, width), t = at(0, height);
            // May be empty, when a random width or height is 0, and may run past the right and
            // bottom edges of the surface.
            clip = Rect(l, t, l + at(0, width), t + at(0, height));
        }

        // The vertices are shifted by the origin before they are tested, as the clip is in surface
        // coordinates. A rectangle that holds all three corners holds the whole triangle, so the
        // corners are enough.
        if (!std::all_of(std::begin(v), std::end(v), [&](TPoint p) {
                return PtInRect(clip, Point(p.X + origin.X, p.Y + origin.Y));
            }))
            continue;
        // Counts the rounds that are really compared; the others were skipped above, and the last
        // check of the test demands enough of these.
        ++inside;

        TSurface surface(width, height);
        surface.Fill(White);
        FillRedTriangle(surface, v, origin, clip);

        // Owned by a pointer because the ASSERT below leaves the function when it fails, and the
        // image must be released on that way out too.
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
        cairo_surface_t* reference = image.get();
        cairo_t* cr = cairo_create(reference);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // The clip is set before the translation, so that it stays in surface coordinates as it
        // does in the device context.
        cairo_rectangle(cr, clip.Left, clip.Top, clip.Width(), clip.Height());
        cairo_clip(cr);
        cairo_translate(cr, origin.X, origin.Y);
        // Every pixel is then either filled or left alone, with no shades at the edges that the
        // device context would not have.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // A whole coordinate names a pixel in the device context but the corner between pixels in
        // cairo, so half a pixel leads to the centre. With no current point yet, the first
        // cairo_line_to acts as a move.
        for (TPoint p : v) cairo_line_to(cr, p.X + 0.5, p.Y + 0.5);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Cairo may hold drawing back; the flush must come before its pixels are read directly.
        cairo_surface_flush(reference);
        // Both are opaque ARGB32 images of the same size, so their bytes must be equal.
        const auto* expected =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(reference));
        const auto* drawn = reinterpret_cast<const std::uint32_t*>(surface.Data());
        // Used as the row length of both images, which works because cairo also gives an ARGB32
        // image of this width 4 bytes a pixel without padding.
        const int row = surface.Stride() / 4;
        const auto [differs, _] = std::mismatch(expected, expected + row * height, drawn);
        // Counted in cairo's image, so the number does not depend on the code under test.
        filled += int(std::count(expected, expected + row * height, 0xFFFF0000u)); // red
        ASSERT_EQ(differs, expected + row * height)
            << "triangle (" << v[0].X << ", " << v[0].Y << ") (" << v[1].X << ", " << v[1].Y
            << ") (" << v[2].X << ", " << v[2].Y << "), origin " << origin.X << ", " << origin.Y
            << ", clip " << clip.Left << ", " << clip.Top << ", " << clip.Right << ", "
            << clip.Bottom << ", pixel " << (differs - expected) % row << ", "
            << (differs - expected) / row;
    }
    EXPECT_GT(filled, 50000) << "the triangles must reach the surface for the test to count";
    EXPECT_GT(inside, 1000) << "enough triangles must stay inside the clip";
}

// Triangles the surface's edge cuts where cairo, filling them cut, would move pixels along
// the cut: each keeps the pixels it has when drawn whole on a surface around it.
TEST(TriangleFillTest, ACutTriangleKeepsTheWholeTrianglesPixels) {
    const TPoint cases[][3] = {
        {{148, 102}, {367, 477}, {454, 103}}, {{226, -166}, {443, 139}, {164, 138}},
        {{-101, 51}, {189, 50}, {113, 288}},  {{334, 113}, {199, 112}, {337, 34}},
        {{128, -150}, {494, 85}, {16, 84}},   {{29, 11}, {188, 11}, {354, 12}},
        {{26, 229}, {388, 155}, {6, 154}},
    };
    // The second surface has 250 more pixels on each side, and the origin moves the triangle by as
    // much: pixel (x, y) of the small one is (x + 250, y + 250) of the large one.
    constexpr int width = 200, height = 160, margin = 250;
    for (const auto& v : cases) {
        // The loop variable is a reference into the array, so the difference of the addresses is
        // the index of the case.
        SCOPED_TRACE(testing::Message() << "case " << &v - cases);
        TSurface cut(width, height), whole(width + 2 * margin, height + 2 * margin);
        cut.Fill(White);
        whole.Fill(White);
        FillRedTriangle(cut, v, Point(0, 0), Rect(0, 0, width, height));
        FillRedTriangle(whole, v, Point(margin, margin),
                        Rect(0, 0, width + 2 * margin, height + 2 * margin));
        int filled = 0;
        for (int y = 0; y < height; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(cut.Data() + y * cut.Stride());
            // The row is found in bytes, before the cast, and the column in pixels, after it;
            // adding the margin on the wrong side of the cast would move it by a quarter of the
            // distance.
            const auto* b = reinterpret_cast<const std::uint32_t*>(whole.Data() +
                                                                   (y + margin) * whole.Stride()) +
                            margin;
            filled += int(std::count(a, a + width, 0xFFFF0000u));
            ASSERT_TRUE(std::equal(a, a + width, b)) << "row " << y;
        }
        EXPECT_GT(filled, 0) << "the triangle must reach the surface for the case to count";
    }
}

// A triangle the clip cuts keeps the whole triangle's pixels inside the clip (cairo would cut
// its edges and move pixels along the cut): the two pieces of a ray's head drawn in two
// windows meet as the whole head. Each triangle is drawn whole, and again in two pieces
// split across or down at a random place.
TEST(TriangleFillTest, TwoPiecesOfACutTriangleMakeTheWholeOne) {
    constexpr int width = 200, height = 160;
    std::mt19937 random(5);
    auto at = [&](int from, int to) { return from + int(random() % unsigned(to - from)); };
    int filled = 0;
    // The comparison below is an EXPECT, which lets the test go on, so the loop itself stops after
    // the first triangle that fails.
    for (int round = 0; round < 2000 && !HasFailure(); ++round) {
        const int size = std::array{4, 20, 60, 150, 500}[round % 5];
        const int left = at(-size, width), top = at(-size, height);
        TPoint v[3];
        for (TPoint& p : v) p = Point(left + at(0, size), top + at(0, size));
        TSurface whole(width, height), pieces(width, height);
        whole.Fill(White);
        pieces.Fill(White);
        FillRedTriangle(whole, v, Point(0, 0), Rect(0, 0, width, height));
        // Odd rounds split across and even ones down. As there are five sizes, each of them gets
        // both kinds.
        const bool across = round % 2 != 0;
        // From 1 to one less than the side, so neither piece has an empty clip.
        const int split = across ? at(1, height) : at(1, width);
        // The two clips share the split as the exclusive edge of the first and the first row or
        // column of the second, so each pixel belongs to exactly one piece.
        FillRedTriangle(pieces, v, Point(0, 0),
                        across ? Rect(0, 0, width, split) : Rect(0, 0, split, height));
        FillRedTriangle(pieces, v, Point(0, 0),
                        across ? Rect(0, split, width, height) : Rect(split, 0, width, height));
        const auto* a = reinterpret_cast<const std::uint32_t*>(whole.Data());
        const auto* b = reinterpret_cast<const std::uint32_t*>(pieces.Data());
        const int count = whole.Stride() / 4 * height;
        filled += int(std::count(a, a + count, 0xFFFF0000u)); // red, as the surface stores it
        const auto [differs, _] = std::mismatch(a, a + count, b);
        EXPECT_EQ(differs, a + count)
            << "triangle (" << v[0].X << ", " << v[0].Y << ") (" << v[1].X << ", " << v[1].Y
            << ") (" << v[2].X << ", " << v[2].Y << "), split "
            << (across ? "across at " : "down at ") << split << ", pixel "
            << (differs - a) % (whole.Stride() / 4) << ", " << (differs - a) / (whole.Stride() / 4);
    }
    EXPECT_GT(filled, 100000) << "the triangles must reach the surface for the test to count";
}

TEST_F(DeviceContextTest, OriginShiftsClientCoordinatesAndRestoreUndoesIt) {
    DC.Save();
    DC.SetOrigin(Point(30, 5));
    // Given in surface coordinates although the origin is already set: moved by the origin, it
    // would start at (60, 10) and the fill would miss it.
    DC.IntersectClip(Rect(30, 5, 40, 15));
    // The origin takes this to (25, 0, 32, 7), and the clip leaves the 2 x 2 pixels from (30, 5).
    DC.FillRect(Rect(-5, -5, 2, 2), Green);
    EXPECT_EQ(PaintedBounds(), Rect(30, 5, 32, 7));
    DC.Restore();
    EXPECT_EQ(DC.Origin(), Point(0, 0));
    EXPECT_EQ(DC.ClipRect(), Rect(0, 0, 120, 40));
    DC.FillRect(Rect(0, 0, 1, 1), Red);
    EXPECT_EQ(Surface.Pixel(0, 0), Red);
    // The one saved state has been used up, so a second Restore has nothing to go back to and
    // throws.
    EXPECT_THROW(DC.Restore(), EInvalidOperation);
}

// A drawing call is logged with its points as they were given, before origin and clip are applied.
// That lets a test see what was asked for even where nothing could be painted.
TEST_F(DeviceContextTest, LogRecordsCallsInClientCoordinatesEvenWhenClippedAway) {
    DC.EnableLog(true);
    DC.SetOrigin(Point(7, 3));
    // An empty clip: from here on no call can change a pixel.
    DC.SetClip(Rect(0, 0, 0, 0));
    DC.SetPen({Red, 1, psSolid});
    const TPoint edge[] = {Point(0, 10), Point(94, 10)};
    DC.Polyline(edge, 2);
    DC.SetPen({Blue, 2, psDot});
    DC.SetBrush({Yellow, bsSolid});
    const TPoint head[] = {Point(94, 4), Point(100, 10), Point(94, 16)};
    DC.Polygon(head, 3);
    DC.MoveTo(1, 2);
    DC.LineTo(3, 4);
    DC.FillRect(Rect(1, 1, 5, 5), Green);
    DC.TextOut(4, 5, "Hi");

    EXPECT_EQ(Count(White), 120 * 40) << "everything was clipped away";
    const auto& log = DC.Log();
    // Six drawing calls give six entries; setting the pen, the brush, the origin or the clip adds
    // none.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].Kind, dkPolyline);
    EXPECT_EQ(log[0].Points, std::vector<TPoint>(std::begin(edge), std::end(edge)));
    // The entry holds the pen as it was at the time of the call, although the pen has since become
    // blue and dotted.
    EXPECT_EQ(log[0].Pen, (TPenDesc{Red, 1, psSolid}));
    EXPECT_EQ(log[1].Kind, dkPolygon);
    EXPECT_EQ(log[1].Points, std::vector<TPoint>(std::begin(head), std::end(head)));
    EXPECT_EQ(log[1].Pen, (TPenDesc{Blue, 2, psDot}));
    EXPECT_EQ(log[1].Brush, (TBrushDesc{Yellow, bsSolid}));
    EXPECT_EQ(log[2].Kind, dkMoveTo);
    EXPECT_EQ(log[2].Points, std::vector<TPoint>{Point(1, 2)});
    EXPECT_EQ(log[3].Kind, dkLineTo);
    // A LineTo entry has its start as well as its end, so it can be read without the MoveTo before
    // it.
    EXPECT_EQ(log[3].Points, (std::vector<TPoint>{Point(1, 2), Point(3, 4)}));
    EXPECT_EQ(log[4].Kind, dkFillRect);
    // FillRect logs the colour it was given as a solid brush and not the yellow brush selected at
    // the time.
    EXPECT_EQ(log[4].Brush, (TBrushDesc{Green, bsSolid}));
    EXPECT_EQ(log[5].Kind, dkTextOut);
    EXPECT_EQ(log[5].Text, "Hi");
    EXPECT_EQ(log[5].Points, std::vector<TPoint>{Point(4, 5)});

    DC.ClearLog();
    EXPECT_TRUE(DC.Log().empty());
    DC.EnableLog(false);
    // Drawn after logging was turned off, so the empty log is this time the work of EnableLog and
    // not of ClearLog.
    DC.MoveTo(0, 0);
    EXPECT_TRUE(DC.Log().empty());
}

// The extent is measured first and then used as the frame the painted pixels have to keep to.
TEST_F(DeviceContextTest, TextIsDrawnInsideItsCellWithTheFontColour) {
    DC.SetFont({"MS Sans Serif", -11, false, false, false, Blue});
    DC.SetBkMode(bkTransparent);
    const TTextExtent extent = DC.TextExtent("Selected Target:");
    EXPECT_GE(extent.Height, 11);
    EXPECT_LE(extent.Height, 16);
    EXPECT_GT(extent.Width, 50);
    DC.TextOut(10, 10, "Selected Target:");
    EXPECT_GT(120 * 40 - Count(White), 100);
    // The glyphs' edges are shades between the paper and the ink; their strokes nearly ink.
    int shades = 0, inked = 0;
    for (int y = 0; y < Surface.Height(); ++y)
        for (int x = 0; x < Surface.Width(); ++x) {
            const TColorRef p = Surface.Pixel(x, y);
            // Blue ink on white paper lowers red and green together and leaves blue at 255. A
            // pixel with unequal red and green would be a coloured fringe, so the test demands
            // that every painted pixel is a plain shade.
            const int red = p & 0xFF, green = p >> 8 & 0xFF, blue = p >> 16;
            shades += p != White && red == green && blue == 0xFF;
            // Red and green below 0x40 mean that the ink covers about three quarters of the pixel
            // or more.
            inked += red < 0x40 && green < 0x40 && blue == 0xFF;
        }
    EXPECT_EQ(shades, 120 * 40 - Count(White));
    EXPECT_GT(inked, 10);
    const TRect painted = PaintedBounds();
    EXPECT_GE(painted.Left, 10);
    EXPECT_GE(painted.Top, 10);
    // One pixel is allowed to the right of the cell for the edge of the last glyph.
    EXPECT_LE(painted.Right, 10 + extent.Width + 1);
    EXPECT_LE(painted.Bottom, 10 + extent.Height);
}

TEST_F(DeviceContextTest, OpaqueTextFillsItsCellWithTheBackground) {
    DC.SetFont({"MS Sans Serif", -11, false, false, false, Black});
    DC.SetBkMode(bkOpaque);
    DC.SetBkColor(Green);
    DC.TextOut(5, 5, "Lumifan");
    const TTextExtent extent = DC.TextExtent("Lumifan");
    // The corners of the cell are probed, as the glyphs leave them free; the cell is as large as
    // TextExtent says, and the pixels just beyond it stay white.
    EXPECT_EQ(Surface.Pixel(5, 5), Green);
    EXPECT_EQ(Surface.Pixel(5 + extent.Width - 1, 5 + extent.Height - 1), Green);
    EXPECT_EQ(Surface.Pixel(5 + extent.Width, 5), White);
    EXPECT_EQ(Surface.Pixel(5, 5 + extent.Height), White);
}

// Names are compared through the extent of one sample text: two names that lead to the same face
// must give the same width and height.
TEST_F(DeviceContextTest, ClassicFaceNamesAreDrawnInFacesOfTheSameWidths) {
    auto extentIn = [&](const char* name, bool bold = false) {
        DC.SetFont({name, -13, bold, false, false, Black});
        return DC.TextExtent("Lumifan Settings: 0123");
    };
    // Face is the face expected for the name, and Bold says whether it is bold even when the plain
    // one is asked for, as with System.
    const struct {
        const char* Name;
        const char* Face;
        bool Bold;
    } cases[] = {
        {"ms sans serif", "MS Sans Serif", false},
        {"Microsoft Sans Serif", "Liberation Sans", false},
        {"Arial", "Liberation Sans", false},
        {"Helvetica", "Liberation Sans", false},
        {"System", "Liberation Sans", true},
        {"Times New Roman", "Liberation Serif", false},
        {"Courier New", "Liberation Mono", false},
        {"Courier", "Liberation Mono", false},
        {"No Such Font 123", "DejaVu Sans", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extentIn(c.Name), extentIn(c.Face, c.Bold)) << c.Name;
        // Asked for in bold, every name must match the bold of its face, including System, which
        // is bold already.
        EXPECT_EQ(extentIn(c.Name, true), extentIn(c.Face, true)) << c.Name;
    }
    // The raster face is narrower than the outline faces of its height, but for its bold.
    const TTextExtent raster = extentIn("MS Sans Serif"), arial = extentIn("Arial");
    EXPECT_EQ(raster.Height, arial.Height);
    // The regular raster face is about 5 percent narrower, within 3 pixels; for the bold the two
    // are exactly equal.
    EXPECT_NEAR(raster.Width, arial.Width * 0.95, 3);
    EXPECT_EQ(extentIn("MS Sans Serif", true), extentIn("Arial", true));
    // The three families differ in width, and the fallback is none of them.
    EXPECT_NE(extentIn("Liberation Sans"), extentIn("Liberation Serif"));
    // If these faces had equal widths, the comparisons in the table could not tell a wrong face
    // from the right one.
    EXPECT_NE(extentIn("Liberation Sans"), extentIn("Liberation Mono"));
    EXPECT_NE(extentIn("Liberation Sans"), extentIn("DejaVu Sans"));
    EXPECT_GT(extentIn("System").Width, extentIn("Arial").Width);
}

// Texts are laid out once and kept; a text is measured alike before and after thousands of
// others, and drawn wherever its glyphs meet the clip.
TEST_F(DeviceContextTest, TextKeepsItsExtentAndIsCutByTheClip) {
    DC.SetFont({"MS Sans Serif", -11, false, false, false, Black});
    DC.SetBkMode(bkTransparent);
    const TTextExtent first = DC.TextExtent("Lumifan");
    // A great many different texts, enough to push the first out of a store of limited size, so
    // that it may have to be laid out again.
    for (int i = 0; i < 5000; ++i) DC.TextExtent("text " + std::to_string(i));
    EXPECT_EQ(DC.TextExtent("Lumifan"), first);
    DC.SetFont({"MS Sans Serif", -20, false, false, false, Black});
    // The same text in a larger font must be wider, so what was kept for the smaller size may not
    // be used for it.
    EXPECT_GT(DC.TextExtent("Lumifan").Width, first.Width);
    DC.SetFont({"MS Sans Serif", -11, false, false, false, Black});
    DC.SetClip(Rect(40, 0, 120, 40));
    // Begins half its width to the left of the clip, so the clip's edge at 40 cuts through the
    // word.
    DC.TextOut(40 - first.Width / 2, 10, "Lumifan");
    const TRect painted = PaintedBounds();
    EXPECT_EQ(painted.Left, 40);
    EXPECT_GT(painted.Right, 45);
    // The cell ends a whole text height before the clip, far enough that no overhanging glyph
    // reaches it, and the painted area must not change.
    DC.TextOut(40 - first.Width - first.Height, 10, "Lumifan");
    EXPECT_EQ(PaintedBounds(), painted);
}

// Text is blended from its coverage mask; its pixels are those cairo gives the same glyphs
// on the same ground, inside a clip that cuts through them too.
TEST(TextMaskTest, TextHasThePixelsCairoGivesItsGlyphs) {
    std::mt19937 random(7);
    const struct {
        TFontDesc Font;
        const char* Text;
    } cases[] = {
        {{"MS Sans Serif", -11, false, false, false, 0x000000}, "Selected Target:"},
        {{"MS Sans Serif", -11, true, false, false, 0x1F7F3F}, "Target1234 Wqjy"},
        {{"Arial", -17, false, true, false, 0xFF0000}, "Lumifan Demo, italic"},
        {{"Courier New", 15, false, false, false, 0x00FFFF}, "rt fi \xc3\xa9 {}"},
    };
    for (const auto& c : cases)
        for (const TRect clip : {Rect(0, 0, 160, 40), Rect(13, 9, 71, 21)}) {
            TSurface surface(160, 40);
            TDeviceContext ground(surface);
            // Every pixel gets a random colour of its own, so the blending is tested on many
            // different grounds and not only on white.
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 160; ++x)
                    ground.FillRect(Rect(x, y, x + 1, y + 1), TColorRef(random() & 0xFFFFFF));
            cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 40);
            auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(expected));
            const int stride = cairo_image_surface_get_stride(expected) / 4;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 160; ++x) {
                    const TColorRef p = surface.Pixel(x, y);
                    // Swaps red and blue on the way from TColorRef to ARGB: 0x332211 becomes
                    // 0xFF112233.
                    data[y * stride + x] =
                        0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
                }
            // The pixels were written behind cairo's back, so it must be told before it draws on
            // them.
            cairo_surface_mark_dirty(expected);
            const TTextLayout& layout = LayoutText(c.Font, c.Text, false);
            // A copy, because the glyphs are moved below and the layout is only lent as a const
            // reference.
            std::vector<cairo_glyph_t> glyphs = layout.Glyphs;
            // TextOut takes the top left corner of the cell, cairo the baseline, so the ascent is
            // added to the y of 6.
            for (cairo_glyph_t& g : glyphs) g.x += 4, g.y += 6 + layout.Ascent;
            cairo_t* cr = cairo_create(expected);
            cairo_rectangle(cr, clip.Left, clip.Top, clip.Width(), clip.Height());
            cairo_clip(cr);
            cairo_set_source_rgb(cr, (c.Font.Color & 0xFF) / 255.0,
                                 (c.Font.Color >> 8 & 0xFF) / 255.0,
                                 (c.Font.Color >> 16 & 0xFF) / 255.0);
            cairo_set_scaled_font(cr, layout.Font);
            cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
            cairo_destroy(cr);
            cairo_surface_flush(expected);

            // The text may go onto the surface only now: the ground was copied to cairo's image
            // above, and text drawn earlier would have been copied with it.
            TDeviceContext dc(surface);
            dc.SetFont(c.Font);
            dc.SetBkMode(bkTransparent);
            dc.SetClip(clip);
            dc.TextOut(4, 6, c.Text);
            // Differences are counted rather than asserted one by one, which gives one message a
            // case and always reaches the release of the image below.
            int differ = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 160; ++x) {
                    const std::uint32_t e = data[y * stride + x];
                    const TColorRef want = (e >> 16 & 0xFF) | (e & 0xFF00) | (e & 0xFF) << 16;
                    differ += surface.Pixel(x, y) != want;
                }
            EXPECT_EQ(differ, 0) << c.Text << " clip " << clip.Left;
            cairo_surface_destroy(expected);
        }
}

// A positive height is that of the whole cell; a negative one is that of the characters without
// the leading above them, so -20 gives a taller cell than 20.
TEST_F(DeviceContextTest, PositiveFontHeightIsTheCellHeight) {
    DC.SetFont({"MS Sans Serif", 20, false, false, false, Black});
    EXPECT_NEAR(DC.TextExtent("Ag").Height, 20, 1);
    DC.SetFont({"MS Sans Serif", -20, false, false, false, Black});
    EXPECT_GT(DC.TextExtent("Ag").Height, 21);
}

TEST_F(DeviceContextTest, TextThatIsNotUtf8IsStillDrawn) {
    DC.SetFont({"MS Sans Serif", -11, false, false, false, Black});
    DC.SetBkMode(bkTransparent);
    // Three kinds of broken UTF-8: a lead byte followed by a space, a byte that never occurs in
    // UTF-8, and a lead byte at the end of the text.
    const std::string latin1 = "Caf\xe9 \xff\xc3";
    EXPECT_GT(DC.TextExtent(latin1).Width, DC.TextExtent("Caf").Width);
    DC.TextOut(0, 0, latin1);
    // A space leaves no ink, so paint beyond the width of these four characters must come from the
    // bytes after it.
    EXPECT_GT(PaintedBounds().Right, DC.TextExtent("Caf ").Width);
}

// The bitmap has 4 x 3 pixels, all fuchsia but one, so the two ways of drawing it differ in 11
// pixels.
TEST_F(DeviceContextTest, BitmapSkipsItsTransparentColour) {
    constexpr TColorRef Fuchsia = 0xFF00FF;
    TDib dib(4, 3, Fuchsia);
    dib.SetPixel(2, 1, Blue);
    DC.DrawBitmap(5, 6, dib, Fuchsia);
    // Pixel (2, 1) of the bitmap drawn at (5, 6) lands on (7, 7).
    EXPECT_EQ(Surface.Pixel(7, 7), Blue);
    EXPECT_EQ(Count(Blue), 1);
    EXPECT_EQ(Count(Fuchsia), 0);

    // Without a transparent colour every pixel is copied, fuchsia included.
    DC.DrawBitmap(50, 20, dib);
    EXPECT_EQ(Count(Fuchsia), 11);
    EXPECT_EQ(Surface.Pixel(52, 21), Blue);
    EXPECT_EQ(Surface.Pixel(50, 20), Fuchsia);
    EXPECT_EQ(Surface.Pixel(53, 22), Fuchsia);
    EXPECT_EQ(Surface.Pixel(54, 22), White);
}

TEST(SurfaceTest, PixelsAreReadableDirectlyAndThroughPixel) {
    TSurface surface(5, 4);
    EXPECT_EQ(surface.Pixel(0, 0), Black) << "a new surface is black";
    surface.Fill(0x332211);
    EXPECT_EQ(surface.Pixel(4, 3), 0x332211u);
    // Outside the surface Pixel returns a value that is no colour, so callers need not test the
    // bounds first.
    EXPECT_EQ(surface.Pixel(5, 0), CLR_INVALID);
    EXPECT_EQ(surface.Pixel(0, -1), CLR_INVALID);
    std::uint32_t argb;
    // The last pixel: three whole rows in bytes and then four pixels of 4 bytes. Copying the bytes
    // avoids reading them through a pointer of another type.
    std::memcpy(&argb, surface.Data() + 3 * surface.Stride() + 4 * 4, 4);
    EXPECT_EQ(argb, 0xFF112233u);
}

TEST(SurfaceTest, ResizeKeepsTheOverlapAndBlackensTheRest) {
    TSurface surface(4, 4);
    surface.Fill(Red);
    // Wider and lower at once: 4 x 2 pixels are common to both sizes and stay red, and columns 4
    // and 5 are new.
    surface.Resize(6, 2);
    EXPECT_EQ(surface.Width(), 6);
    EXPECT_EQ(surface.Height(), 2);
    EXPECT_EQ(surface.Pixel(3, 1), Red);
    EXPECT_EQ(surface.Pixel(4, 0), Black);
    EXPECT_THROW(surface.Resize(-1, 2), EInvalidOperation);
    EXPECT_EQ(surface.Width(), 6) << "a failed resize changes nothing";
}

TEST(SurfaceTest, DrawCopiesAnotherSurface) {
    TSurface desktop(10, 10);
    desktop.Fill(White);
    TSurface form(3, 2);
    form.Fill(Green);
    // Only the top two pixels of the 3 x 2 picture fit into the corner of the desktop; what lies
    // beyond its edges is dropped.
    desktop.Draw(form, 8, 9);
    EXPECT_EQ(desktop.Pixel(8, 9), Green);
    EXPECT_EQ(desktop.Pixel(9, 9), Green);
    EXPECT_EQ(desktop.Pixel(7, 9), White);
    EXPECT_EQ(desktop.Pixel(8, 8), White);
}

TEST(SurfaceTest, SavePngWritesAPngFileOrThrows) {
    TSurface surface(8, 6);
    surface.Fill(Yellow);
    // The process number in the name keeps test programs running at the same time from writing the
    // same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("test_draw_" + std::to_string(::getpid()) + ".png");
    surface.SavePng(path.string());
    std::ifstream in(path, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    // The eight bytes every PNG file starts with. The file is read as binary, so that its line
    // ends are not translated.
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(path);

    EXPECT_THROW(surface.SavePng("/no/such/directory/out.png"), EWriteError);
    // The path can be written, as shown above, so it is the surface without any width that makes
    // this throw.
    EXPECT_THROW(TSurface(0, 3).SavePng(path.string()), EWriteError);
}

} // namespace
} // namespace vcl
