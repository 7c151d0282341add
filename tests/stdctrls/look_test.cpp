/*
 * Checks how the standard controls are painted by reading pixels back from the form. The tests put
 * controls on the fixture's form, set properties or play mouse events, and compare pixels at
 * control coordinates with the colours below or with those of a picture. Edges, bevels and glyphs
 * are checked at exact positions, while text is only counted as dark pixels in a rectangle, since
 * the shape of its letters depends on the font. Colours hold red in the lowest byte, so 0x0000FF
 * is red and 0xFF0000 is blue.
 */
#include "tests/stdctrls/helpers.h"
#include "vcl/stdctrls/buttons.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"

#include <gtest/gtest.h>

namespace vcltest {
namespace {

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Face = 0xC0C0C0;
constexpr TColorRef Shadow = 0x808080;
constexpr TColorRef Black = 0x000000;

class LookTest : public StdControlsTest {
protected:
    // A pixel of a control's client area.
    TColorRef PixelAt(TControl* c, int x, int y) {
        // Goes through screen coordinates because the control may sit inside another one, as the
        // radio button in its group box does, while Pixel is asked about the form.
        TPoint p = Form->ScreenToClient(c->ClientToScreen(Point(x, y)));
        return Pixel(Form, p.X, p.Y);
    }
    // How many pixels of a rectangle of the control are of text colour (dark).
    int DarkPixels(TControl* c, const TRect& r) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                TColorRef p = PixelAt(c, x, y);
                // Dark means all three channels below 0x60: black text counts, Shadow with its
                // 0x80 does not, and neither does pure red or blue, which has one channel at 0xFF.
                if ((p & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p >> 16) < 0x60) ++n;
            }
        return n;
    }
};

TEST_F(LookTest, PanelsShowTheirBevelsAndCaption) {
    auto* panel = Make<TPanel>("Panel1", Form, 10, 10, 100, 50);
    EXPECT_EQ(PixelAt(panel, 0, 0), White);
    EXPECT_EQ(PixelAt(panel, 0, 48), White);
    EXPECT_EQ(PixelAt(panel, 0, 49), Shadow); // the far corners are the bottom colour's
    EXPECT_EQ(PixelAt(panel, 99, 0), Shadow);
    EXPECT_EQ(PixelAt(panel, 99, 49), Shadow);
    EXPECT_EQ(PixelAt(panel, 1, 1), Face);
    // No caption is set in this test, so this is the text the panel has from being made. It stands
    // in the middle, and the strip along the left edge checked next stays clear.
    EXPECT_GT(DarkPixels(panel, Rect(20, 10, 80, 40)), 20);
    EXPECT_EQ(DarkPixels(panel, Rect(1, 1, 15, 49)), 0);

    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvRaised);
    panel->SetBevelWidth(2);
    panel->SetCaption("");
    // Each bevel is now two pixels wide: the outer one takes columns 0 and 1 on the left and 99
    // and 98 on the right, the inner one 2 and 3, and 97 and 96. The face therefore starts at (4,
    // 4).
    for (int i : {0, 1}) {
        EXPECT_EQ(PixelAt(panel, i, i), Shadow);
        EXPECT_EQ(PixelAt(panel, 99 - i, 49 - i), White);
        EXPECT_EQ(PixelAt(panel, i + 2, i + 2), White);
        EXPECT_EQ(PixelAt(panel, 97 - i, 47 - i), Shadow);
    }
    EXPECT_EQ(PixelAt(panel, 4, 4), Face);
    EXPECT_EQ(DarkPixels(panel, Rect(20, 10, 80, 40)), 0);
}

TEST_F(LookTest, AButtonIsRaisedAndPushedInWhilePressed) {
    auto* button = Make<TButton>("Button1", Form, 10, 10, 89, 33);
    EXPECT_EQ(PixelAt(button, 0, 0), Black);
    EXPECT_EQ(PixelAt(button, 1, 1), White);
    EXPECT_EQ(PixelAt(button, 87, 31), Shadow);
    EXPECT_EQ(PixelAt(button, 86, 30), Shadow);
    EXPECT_EQ(PixelAt(button, 2, 2), Face);
    EXPECT_GT(DarkPixels(button, Rect(10, 5, 79, 28)), 20);

    // Pressed it has the focus, shown by a heavier frame and a dotted one in the face.
    Press(At(button, 40, 16));
    EXPECT_EQ(PixelAt(button, 1, 1), Black);
    EXPECT_EQ(PixelAt(button, 2, 2), Shadow);
    EXPECT_EQ(PixelAt(button, 86, 30), Face);
    Release(At(button, 40, 16));
    // The focus stays after the release, and so does the heavier frame. It pushes the bevel one
    // pixel inwards: the highlight goes from (1, 1) to (2, 2), the inner shadow from (86, 30) to
    // (85, 29).
    EXPECT_EQ(PixelAt(button, 1, 1), Black);
    EXPECT_EQ(PixelAt(button, 2, 2), White);
    EXPECT_EQ(PixelAt(button, 85, 29), Shadow);
}

// The glyph: green, its bottom-left pixel red, so red is left out; blue at (1, 1) and red
// at (3, 0). Centred on the 25 x 25 button it starts at (10, 11).
TEST_F(LookTest, ASpeedButtonLeavesOutItsGlyphsTransparentColour) {
    auto* button = Make<TSpeedButton>("Lumifan1", Form, 10, 10, 25, 25);
    button->Glyph()->SetHandle(new TDib(SampleImage()));
    EXPECT_EQ(PixelAt(button, 0, 0), Black);
    EXPECT_EQ(PixelAt(button, 1, 1), White);
    EXPECT_EQ(PixelAt(button, 23, 23), Shadow);
    EXPECT_EQ(PixelAt(button, 10, 11), 0x00FF00u);
    EXPECT_EQ(PixelAt(button, 11, 12), 0xFF0000u);
    EXPECT_EQ(PixelAt(button, 13, 11), Face); // red
    EXPECT_EQ(PixelAt(button, 10, 13), Face); // red, the bottom-left pixel
    EXPECT_EQ(PixelAt(button, 12, 13), 0x00FF00u);
    EXPECT_EQ(PixelAt(button, 14, 11), Face);

    // While the mouse is down on it the button is pushed in and the glyph moves with it.
    Press(At(button, 5, 5));
    EXPECT_EQ(PixelAt(button, 1, 1), Shadow);
    // The pressed glyph moves one pixel right and down, so blue goes from (11, 12) to (12, 13) and
    // the left-out corner from (10, 13) to (11, 14).
    EXPECT_EQ(PixelAt(button, 12, 13), 0xFF0000u);
    EXPECT_EQ(PixelAt(button, 11, 14), Face);
    Move(At(button, 40, 5));
    EXPECT_EQ(PixelAt(button, 1, 1), White);
    Move(At(button, 5, 5));
    EXPECT_EQ(PixelAt(button, 1, 1), Shadow);
    Release(At(button, 5, 5));
    EXPECT_EQ(PixelAt(button, 1, 1), White);
    EXPECT_EQ(PixelAt(button, 11, 12), 0xFF0000u);

    // When another program takes the mouse mid-press, the button comes up again.
    Press(At(button, 5, 5));
    LoseFocus();
    // The press ended with the loss of focus, so a move inside must not push the button in again,
    // as moving back inside did above.
    Move(At(button, 6, 6));
    EXPECT_EQ(PixelAt(button, 1, 1), White);
}

TEST_F(LookTest, EditsAndMemosAreSunkenAndShowTheirText) {
    auto* edit = Make<TEdit>("Edit1", Form, 10, 10, 121, 20);
    edit->SetText("");
    EXPECT_EQ(PixelAt(edit, 0, 0), Shadow);
    EXPECT_EQ(PixelAt(edit, 1, 1), Black);
    EXPECT_EQ(PixelAt(edit, 120, 19), White);
    EXPECT_EQ(PixelAt(edit, 119, 18), Face);
    EXPECT_EQ(DarkPixels(edit, Rect(2, 2, 119, 18)), 0);
    edit->SetText("Name");
    EXPECT_GT(DarkPixels(edit, Rect(2, 2, 60, 18)), 10);
    EXPECT_EQ(DarkPixels(edit, Rect(70, 2, 119, 18)), 0);

    // A label of the same font tells the height of a line.
    auto* measure = Make<TLabel>("Measure", Form, 200, 150, 10, 10);
    const int line = measure->Height();
    // Five lines fit, with three pixels to spare above and below them; band i therefore starts at
    // 3 + i * line.
    auto* memo = Make<TMemo>("Memo1", Form, 10, 40, 185, 5 * line + 6);
    for (const char* text : {"one", "two", "three"}) memo->Lines()->Add(text);
    auto band = [&](int i) { return Rect(3, 3 + i * line, 180, 3 + (i + 1) * line); };
    for (int i = 0; i < 3; ++i) EXPECT_GT(DarkPixels(memo, band(i)), 5) << i;
    EXPECT_EQ(DarkPixels(memo, Rect(3, 3 + 3 * line, 180, 3 + 5 * line)), 0);
    memo->Lines()->Add("four");
    EXPECT_GT(DarkPixels(memo, band(3)), 5);
}

TEST_F(LookTest, ShapesDrawTheirFigureCentredForTheSquareKinds) {
    // Odd sizes give an exact middle at (40, 20). The square kinds use the shorter side, 41, and
    // start at (81 - 41) / 2 = 20, so they cover columns 20 to 60, and columns 19 and 61 show the
    // form.
    auto* shape = Make<TShape>("Shape1", Form, 10, 10, 81, 41);
    const struct {
        TShapeType Shape;
        std::vector<std::pair<TPoint, TColorRef>> Pixels;
    } cases[] = {
        {stRectangle, {{{0, 0}, Black}, {{80, 40}, Black}, {{40, 20}, White}}},
        {stSquare, {{{20, 0}, Black}, {{19, 0}, Face}, {{60, 40}, Black}, {{61, 20}, Face}}},
        {stRoundRect, {{{0, 0}, Face}, {{40, 0}, Black}, {{0, 20}, Black}, {{40, 20}, White}}},
        {stRoundSquare, {{{20, 0}, Face}, {{40, 0}, Black}, {{20, 20}, Black}}},
        {stEllipse, {{{0, 0}, Face}, {{0, 20}, Black}, {{40, 0}, Black}, {{40, 20}, White}}},
        {stCircle,
         {{{20, 0}, Face},
          {{19, 20}, Face},
          {{20, 20}, Black},
          {{40, 0}, Black},
          {{40, 20}, White}}},
    };
    for (const auto& c : cases) {
        shape->SetShape(c.Shape);
        for (const auto& [p, color] : c.Pixels)
            EXPECT_EQ(PixelAt(shape, p.X, p.Y), color)
                << "shape " << c.Shape << " at " << p.X << "," << p.Y;
    }
    // A change of the pen or the brush shows at once.
    shape->Brush()->SetColor(clRed);
    shape->Pen()->SetColor(clBlue);
    EXPECT_EQ(PixelAt(shape, 40, 20), 0x0000FFu);
    EXPECT_EQ(PixelAt(shape, 40, 0), 0xFF0000u);
}

TEST_F(LookTest, AGroupBoxIsEtchedAndARadioButtonShowsItsCheck) {
    auto* measure = Make<TLabel>("Measure", Form, 200, 150, 10, 10);
    // The frame's top edge runs through the middle of the caption's height and is two pixels
    // thick; x = 3 lies left of the caption, where nothing interrupts the edge.
    const int top = measure->Height() / 2 - 1;
    auto* group = Make<TGroupBox>("Group", Form, 10, 10, 120, 60);
    group->SetCaption("Pass Through");
    EXPECT_EQ(PixelAt(group, 0, 40), Shadow);
    EXPECT_EQ(PixelAt(group, 1, 40), White);
    EXPECT_EQ(PixelAt(group, 118, 40), Shadow);
    EXPECT_EQ(PixelAt(group, 119, 40), White);
    EXPECT_EQ(PixelAt(group, 3, top), Shadow);
    EXPECT_EQ(PixelAt(group, 3, top + 1), White);
    EXPECT_EQ(PixelAt(group, 60, 58), Shadow);
    EXPECT_EQ(PixelAt(group, 60, 59), White);
    EXPECT_GT(DarkPixels(group, Rect(8, 0, 60, measure->Height())), 20);

    auto* radio = Make<TRadioButton>("Above", group, 8, 20, 81, 17);
    radio->SetCaption("Above");
    // The circle is 12 pixels across, vertically centred: its middle is at (6, 8).
    EXPECT_EQ(PixelAt(radio, 6, 8), White);
    EXPECT_EQ(PixelAt(radio, 0, 8), Shadow);
    EXPECT_EQ(PixelAt(radio, 1, 8), Black);
    EXPECT_GT(DarkPixels(radio, Rect(17, 0, 60, 17)), 20);
    radio->SetChecked(true);
    EXPECT_EQ(PixelAt(radio, 6, 8), Black);
}

TEST_F(LookTest, LabelsAndImagesDrawOnTheirParent) {
    auto* shape = Make<TShape>("Back", Form, 10, 10, 200, 60);
    shape->Brush()->SetColor(clRed);
    auto* label = Make<TLabel>("Label1", Form, 20, 20, 10, 10);
    label->SetCaption("Selected Target:");
    EXPECT_GT(DarkPixels(label, label->ClientRect()), 20);
    EXPECT_EQ(PixelAt(label, 0, 0), Face);
    label->SetTransparent(true);
    // The shape, made first, lies under the label and now shows through where there is no text.
    EXPECT_EQ(PixelAt(label, 0, 0), 0x0000FFu);

    auto* image = Make<TImage>("Image1", Form, 20, 80, 16, 16);
    image->Picture()->Bitmap()->SetHandle(new TDib(SampleImage()));
    const TDib sample = SampleImage();
    // An image draws all its pixels, including the red ones that a speed button's glyph leaves
    // out. The picture is not stretched, so (5, 5), beyond its 4 x 3 pixels, shows the form.
    for (int y = 0; y < sample.Height(); ++y)
        for (int x = 0; x < sample.Width(); ++x)
            EXPECT_EQ(PixelAt(image, x, y), sample.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(PixelAt(image, 5, 5), Face);
}

} // namespace
} // namespace vcltest
