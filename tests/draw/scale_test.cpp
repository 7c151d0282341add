// Drawing on a surface shown at 2 and 3 device pixels a pixel: the surface itself holds the
// very pixels it holds at scale 1, and the image shown is those pixels enlarged, each a block,
// but where text is drawn, which is drawn there at the finer resolution.
#include "tests/draw/shown_picture.h"
#include "vcl/draw/dib.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

using vcltest::FirstUnlikeBlock;
using vcltest::TextCells;

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Black = 0;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef Yellow = 0x00FFFF;
constexpr TColorRef Purple = 0x800080;

TDib Glyph() {
    TDib dib(7, 5, White);
    for (int i = 0; i < 5; ++i) {
        dib.SetPixel(i, i, Red);
        dib.SetPixel(6 - i, i, Blue);
    }
    return dib;
}

// Every kind of drawing the device context does, over and under text, clipped and not.
void DrawScene(TDeviceContext& dc) {
    dc.Surface().Fill(0xC0C0C0);
    dc.SetOrigin(Point(3, 2));
    dc.SetPen({Black, 1, psSolid});
    dc.SetBrush({White, bsSolid});
    dc.Rectangle(0, 0, 60, 30);
    dc.Ellipse(70, 0, 111, 21);
    dc.RoundRect(0, 40, 50, 70, 12, 8);
    dc.SetFont({"MS Sans Serif", -11, false, false, false, Black});
    dc.SetBkMode(bkOpaque);
    dc.SetBkColor(Yellow);
    dc.TextOut(4, 8, "Lumifan");
    dc.SetBkMode(bkTransparent);
    dc.SetFont({"Arial", -13, true, false, true, Blue});
    dc.TextOut(60, 30, "Selected");
    // Rays over the text and a shape, with heads.
    dc.SetPen({Purple, 1, psSolid});
    const TPoint ray[] = {Point(5, 5), Point(120, 60), Point(140, 20)};
    dc.Polyline(ray, 3);
    dc.SetPen({Blue, 1, psSolid});
    dc.SetBrush({Yellow, bsSolid});
    const TPoint head[] = {Point(120, 60), Point(110, 52), Point(113, 64)};
    dc.Polygon(head, 3);
    const TPoint star[] = {Point(20, 75), Point(30, 95), Point(10, 82), Point(32, 82),
                           Point(12, 95)};
    dc.Polygon(star, 5);
    dc.SetPen({Red, 3, psSolid});
    const TPoint wide[] = {Point(40, 100), Point(90, 75), Point(100, 105)};
    dc.Polyline(wide, 3);
    dc.SetPen({Black, 1, psDot});
    dc.SetBkMode(bkOpaque);
    dc.SetBkColor(White);
    dc.MoveTo(0, 110);
    dc.LineTo(150, 110);
    dc.SetPen({Black, 1, psDash});
    dc.SetBrush({White, bsClear});
    dc.Ellipse(100, 70, 150, 100);
    dc.DrawBitmap(60, 45, Glyph(), White);
    dc.FillRect(Rect(130, 0, 150, 10), Red);
    // Clipped: a triangle and text cut by the clip's edge.
    dc.Save();
    dc.IntersectClip(Rect(80, 80, 120, 118));
    dc.SetBrush({Blue, bsSolid});
    const TPoint cut[] = {Point(75, 85), Point(125, 90), Point(90, 120)};
    dc.Polygon(cut, 3);
    dc.SetFont({"Courier New", -12, false, false, false, Red});
    dc.SetBkMode(bkTransparent);
    dc.TextOut(70, 100, "clipped text");
    dc.Restore();
}

class ScaleTest : public ::testing::TestWithParam<int> {};

TEST_P(ScaleTest, TheImageShownIsTheSurfaceEnlargedButForText) {
    const int s = GetParam();
    TSurface plain(160, 120), scaled(160, 120, s);
    TDeviceContext plainDc(plain), scaledDc(scaled);
    scaledDc.EnableLog(true);
    DrawScene(plainDc);
    DrawScene(scaledDc);

    ASSERT_EQ(scaled.Scale(), s);
    ASSERT_EQ(scaled.Shown().Width(), 160 * s);
    ASSERT_EQ(scaled.Shown().Height(), 120 * s);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(scaled.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;

    const std::vector<TRect> cells = TextCells(scaledDc.Log());
    ASSERT_EQ(cells.size(), 3u);
    const auto unlike = FirstUnlikeBlock(scaled, cells);
    EXPECT_FALSE(unlike) << "the block of " << unlike->X << "," << unlike->Y;
    // In the cells the glyphs' edges are finer than a block: the text is drawn at the finer
    // resolution, not enlarged.
    int fine = 0;
    for (const TRect& cell : cells)
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                fine +=
                    scaled.Shown().Pixel(x * s, y * s) != scaled.Shown().Pixel(x * s + 1, y * s);
    EXPECT_GT(fine, 20);
}

// Filling, resizing and drawing one surface on another keep the two images alike.
TEST_P(ScaleTest, FillResizeAndDrawKeepTheImageShownAlike) {
    const int s = GetParam();
    TSurface surface(40, 30, s);
    TDeviceContext dc(surface);
    surface.Fill(Red);
    dc.SetFont({"MS Sans Serif", -11, false, false, false, Black});
    dc.SetBkMode(bkTransparent);
    dc.TextOut(2, 2, "Hi");
    surface.Resize(60, 50);
    EXPECT_EQ(surface.Shown().Width(), 60 * s);
    EXPECT_EQ(surface.Shown().Pixel(59 * s, 49 * s), Black) << "new area";
    TSurface other(10, 10, s), plain(10, 10);
    other.Fill(Blue);
    plain.Fill(Yellow);
    surface.Draw(other, 45, 0);
    surface.Draw(plain, 45, 35);
    EXPECT_FALSE(FirstUnlikeBlock(surface, {Rect(1, 1, 20, 18)}));
    EXPECT_EQ(surface.Pixel(50, 5), Blue);
    EXPECT_EQ(surface.Pixel(50, 40), Yellow);

    // A surface of scale 1 shows itself; a new scale starts as the surface enlarged.
    TSurface one(5, 5);
    EXPECT_EQ(&one.Shown(), &one);
    one.Fill(Purple);
    one.SetScale(s);
    EXPECT_FALSE(FirstUnlikeBlock(one));
    EXPECT_EQ(one.Shown().Pixel(5 * s - 1, 5 * s - 1), Purple);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleTest, ::testing::Values(2, 3));

TEST(ScaleLimitsTest, ScalesOutsideOneToThreeAreRefused) {
    for (int scale : {0, -1, 4}) {
        EXPECT_THROW(TSurface(2, 2, scale), EInvalidOperation) << scale;
        TSurface surface(2, 2);
        EXPECT_THROW(surface.SetScale(scale), EInvalidOperation) << scale;
        EXPECT_EQ(surface.Scale(), 1);
    }
    // The image shown has the size limits of any surface.
    EXPECT_THROW(TSurface(20000, 10, 2), EInvalidOperation);
}

} // namespace
} // namespace vcl
