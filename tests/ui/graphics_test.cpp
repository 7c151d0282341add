// Pens, brushes and fonts with their change notification, and colours with their names.
#include "vcl/ui/graphics.h"

#include "vcl/core/filer.h"

#include <gtest/gtest.h>

#include <functional>

namespace vcl {
namespace {

// Pens, brushes and fonts are checked for raising OnChange once for each real change, for their
// defaults, and for copying through Assign; colours are checked for resolving to RGB and for their
// names. This counter is hooked to OnChange by the ExpectChange helper, which runs one change on a
// new object and compares the count. The tests need no window or application.
struct TCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

// The object is new for every call, so whether a value counts as a change is measured against the
// defaults: black is no change for a pen, red is.
template <class T>
void ExpectChange(std::function<void(T&)> change, int expected, const char* what) {
    T object;
    TCounter counter;
    object.OnChange = MakeEvent<&TCounter::Changed>(&counter);
    change(object);
    EXPECT_EQ(counter.Count, expected) << what;
}

TEST(GraphicsObjects, EveryChangeRaisesOnChangeAndSameValuesDoNot) {
    ExpectChange<TPen>([](TPen& p) { p.SetColor(clRed); }, 1, "pen colour");
    ExpectChange<TPen>([](TPen& p) { p.SetColor(clBlack); }, 0, "pen colour unchanged");
    ExpectChange<TPen>([](TPen& p) { p.SetWidth(3); }, 1, "pen width");
    ExpectChange<TPen>([](TPen& p) { p.SetWidth(1); }, 0, "pen width unchanged");
    ExpectChange<TPen>([](TPen& p) { p.SetStyle(psDot); }, 1, "pen style");
    // Assign does not compare first, and it notifies once for the whole copy rather than once for
    // each property.
    ExpectChange<TPen>(
        [](TPen& p) {
            TPen same;
            p.Assign(&same);
        },
        1, "pen assigned, even an equal one");
    ExpectChange<TBrush>([](TBrush& b) { b.SetColor(clYellow); }, 1, "brush colour");
    ExpectChange<TBrush>([](TBrush& b) { b.SetStyle(bsSolid); }, 0, "brush style unchanged");
    ExpectChange<TBrush>(
        [](TBrush& b) {
            TBrush other;
            b.Assign(&other);
        },
        1, "brush assigned");
    ExpectChange<TFont>([](TFont& f) { f.SetStyle(fsBold); }, 1, "font style");
    ExpectChange<TFont>([](TFont& f) { f.SetName("System"); }, 0, "font name unchanged");
    // The default size is 10, so 8 is a change. Setting the size also alters the height, yet only
    // one notification may come out.
    ExpectChange<TFont>([](TFont& f) { f.SetSize(8); }, 1, "font size");
}

TEST(GraphicsObjects, DefaultsAndCopies) {
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    TFont font;
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Height(), -13);
    // Size and height are one value in two units, at 96 pixels and 72 points to the inch: 10 * 96
    // / 72 is 13.3, rounded to 13, and 8 gives 10.7, rounded to 11. The height is negative, as is
    // usual for a character height.
    EXPECT_EQ(font.Size(), 10);
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -11);

    TPen edge;
    edge.SetColor(clPurple);
    edge.SetWidth(3);
    pen.Assign(&edge);
    EXPECT_EQ(pen.Desc(), (TPenDesc{0x800080, 3, psSolid}));
    // A brush is no source for a pen, and the mismatch throws instead of being ignored.
    EXPECT_THROW(pen.Assign(&brush), EConvertError);
}

TEST(Colors, SystemColoursResolveAndNamesMapBothWays) {
    // Red is in the lowest byte, so yellow is 0x00FFFF and not 0xFFFF00.
    EXPECT_EQ(ColorToRGB(clYellow), 0x00FFFFu);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    EXPECT_EQ(ColorToRGB(clWindowText), 0x000000u);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);

    std::string ident;
    // 8388736 is 0x800080, the number clPurple stands for.
    EXPECT_TRUE(ColorToIdent(8388736, ident));
    EXPECT_EQ(ident, "clPurple");
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    TColor color = 0;
    // Names are found whatever their case.
    EXPECT_TRUE(IdentToColor("clwindowtext", color));
    EXPECT_EQ(color, clWindowText);
    EXPECT_FALSE(IdentToColor("clPlaid", color));

    EXPECT_EQ(ColorToString(clTeal), "clTeal");
    // A colour without a name is written as a dollar sign and eight hex digits, a form that
    // StringToColor reads back.
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(StringToColor("$00123456"), 0x123456);
    // Plain decimal works too: 255 is 0x0000FF, red alone.
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_THROW(StringToColor("clPlaid"), EConvertError);

    // The form reader and writer use the same names.
    long long value = 0;
    EXPECT_TRUE(IdentToColorValue("clBtnFace", value));
    EXPECT_EQ(TColor(value), clBtnFace);
    EXPECT_TRUE(ColorValueToIdent(clAqua, ident));
    EXPECT_EQ(ident, "clAqua");
}

} // namespace
} // namespace vcl
