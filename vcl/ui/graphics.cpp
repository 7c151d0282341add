/*
 * Resolves colours to RGB and back to names, keeps the state of pens, brushes and fonts, and
 * carries that state to a device context when a canvas draws. A tool's setters store a value and
 * report it through Changed; nothing reaches the context at that point. Each drawing or measuring
 * call of the canvas goes through Handle, which fetches the context, passes it the tools as plain
 * descriptions with system colours already resolved, and only then lets the operation run. The
 * colour name table also serves the description reader and writer, through a registration made
 * during static initialisation.
 */
#include "vcl/ui/graphics.h"

#include "vcl/core/filer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphicsObject);
VCL_IMPLEMENT_CLASS(TPen);
VCL_IMPLEMENT_CLASS(TBrush);
VCL_IMPLEMENT_CLASS(TFont);
VCL_IMPLEMENT_CLASS(TCanvas);

// ---- Colours --------------------------------------------------------------------------------

namespace {

struct TColorName {
    TColor Color;
    const char* Name;
};

// Searched from the top in both directions, so if two entries had the same value, ColorToIdent
// would give the name of the earlier one, while IdentToColor would accept both.
constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

// The desktop's colour scheme, the platform's standard one.
constexpr std::array<TColorRef, 25> SystemColors = {
    0xC0C0C0, // scroll bar
    0x808000, // desktop background
    0x800000, // active caption
    0xFFFFFF, // inactive caption
    0xFFFFFF, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC0C0C0, // active border
    0xC0C0C0, // inactive border
    0xC0C0C0, // application workspace
    0x800000, // highlight
    0xFFFFFF, // highlighted text
    0xC0C0C0, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x000000, // 3-D dark shadow
    0xC0C0C0, // 3-D light
    0x000000, // hint text
    0xE1FFFF, // hint background
};

// The constant exists for its initialiser, which hands the two conversions to the filer code
// before main starts; the returned true merely gives it a value.
[[maybe_unused]] const bool ColorIdentsRegistered = [] {
    RegisterColorIdents(
        [](const std::string& ident, long long& value) {
            TColor c;
            // An unknown name leaves value as the caller had it.
            if (!IdentToColor(ident, c)) return false;
            value = c;
            return true;
        },
        [](long long value, std::string& ident) { return ColorToIdent(TColor(value), ident); });
    return true;
}();

} // namespace

// A non-negative colour is already RGB and only loses its top byte. A negative one, with the top
// bit set, names a system colour: its low byte is the index into SystemColors, so the order of
// that table must not change. For example, 0x8000000F gives index 15, the button face, 0xC0C0C0.
// An index past the table's end, 25 or more, gives black.
TColorRef ColorToRGB(TColor color) {
    if (color >= 0) return TColorRef(color) & 0xFFFFFF;
    std::size_t index = std::size_t(color & 0xFF);
    return index < SystemColors.size() ? SystemColors[index] : 0;
}

// Matches the exact value, without resolving system colours first: a system colour and a plain
// colour that look the same keep separate names. ident is untouched when the result is false.
bool ColorToIdent(TColor color, std::string& ident) {
    for (const TColorName& n : ColorNames)
        if (n.Color == color) {
            ident = n.Name;
            return true;
        }
    return false;
}

// SameText makes the match ignore case, so "CLRED" finds clRed. color is written only on success.
bool IdentToColor(const std::string& ident, TColor& color) {
    for (const TColorName& n : ColorNames)
        if (SameText(n.Name, ident)) {
            color = n.Color;
            return true;
        }
    return false;
}

// Colours without a name become a dollar sign and eight hex digits, a form StringToColor reads
// back: 0x123456 gives "$00123456". That is nine characters and the terminator, well within the
// buffer.
std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident)) return ident;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%08X", unsigned(color));
    return buffer;
}

// Accepts a colour name, a decimal number, or hex digits after a dollar sign; raises EConvertError
// for anything else.
TColor StringToColor(const std::string& s) {
    TColor color;
    if (IdentToColor(s, color)) return color;
    const char* text = s.c_str();
    int base = 10;
    if (!s.empty() && s[0] == '$') {
        ++text;
        base = 16;
    }
    char* end = nullptr;
    long long value = std::strtoll(text, &end, base);
    // The first test catches an empty string and a lone "$", the second any characters left after
    // the number. The range spans both signed and unsigned 32-bit values, because a system colour
    // may be written either way; strtoll clamps larger numbers to limits that also fall outside
    // it.
    if (*text == '\0' || *end != '\0' || value < INT32_MIN || value > UINT32_MAX)
        throw EConvertError("'" + s + "' is not a valid colour");
    // Going through 32 unsigned bits folds both spellings into one value: "$FFFFFFFF" and "-1"
    // both give -1.
    return TColor(std::uint32_t(value));
}

// ---- Drawing tools --------------------------------------------------------------------------

void TGraphicsObject::Changed() {
    // The setters call this only after a real change, so assigning a value that is already there
    // raises no event.
    if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TPen::SetWidth(Integer value) {
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

// Every piece of a drop assigns its tools a few times as it paints; the class test costs a
// fraction of a dynamic_cast.
void TPen::Assign(TPersistent* source) {
    // The fields are copied directly rather than through the setters, so OnChange comes once, when
    // all of them are in place, and comes even if nothing differed. OnChange itself is not copied.
    // Sources of another class are left to the inherited Assign.
    if (const auto* pen = Cast<TPen>(source)) {
        FColor = pen->FColor;
        FWidth = pen->FWidth;
        FStyle = pen->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

TPenDesc TPen::Desc() const {
    // The system colour is resolved here, on each call, so the context receives plain RGB while
    // the pen keeps the symbolic colour for storing.
    return {ColorToRGB(FColor), FWidth, FStyle};
}

std::span<const TPropInfo> TPen::PublishedProperties() {
    // Built on the first call and kept for the rest of the program, which is what lets the
    // returned span outlive the call.
    static const TPropInfo props[] = {
        ColorProp("Color", &TPen::Color, &TPen::SetColor).WithDefault(clBlack),
        EnumProp("Style", &TPen::Style, &TPen::SetStyle,
                 {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear"})
            .WithDefault(psSolid),
        IntProp("Width", &TPen::Width, &TPen::SetWidth).WithDefault(1),
    };
    return props;
}

void TBrush::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TBrush::Assign(TPersistent* source) {
    if (const auto* brush = Cast<TBrush>(source)) {
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

TBrushDesc TBrush::Desc() const {
    return {ColorToRGB(FColor), FStyle};
}

std::span<const TPropInfo> TBrush::PublishedProperties() {
    static const TPropInfo props[] = {
        ColorProp("Color", &TBrush::Color, &TBrush::SetColor).WithDefault(clWhite),
        EnumProp("Style", &TBrush::Style, &TBrush::SetStyle, {"bsSolid", "bsClear"})
            .WithDefault(bsSolid),
    };
    return props;
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TFont::SetHeight(Integer value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

// Points at 96 pixels per inch: 72 points make an inch.
Integer TFont::Size() const {
    // A negative height gives a positive size: -13 gives 13 * 72 / 96 = 9.75, rounded to 10. A
    // positive height gives a negative size.
    return Integer(std::lround(-FHeight * 72.0 / 96.0));
}

void TFont::SetSize(Integer value) {
    // Only the height is stored, so a size is rounded to whole pixels: 8 points are 10.67 pixels,
    // stored as -11, and Size reads that back as 8.25, rounded to 8. SetHeight raises the change
    // event.
    SetHeight(-Integer(std::lround(value * 96.0 / 72.0)));
}

void TFont::SetName(const std::string& value) {
    // An empty name is ignored, so the font keeps the name it had.
    if (value == FName || value.empty()) return;
    FName = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::Assign(TPersistent* source) {
    if (const auto* font = Cast<TFont>(source)) {
        FColor = font->FColor;
        FHeight = font->FHeight;
        FName = font->FName;
        FStyle = font->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// Compares field by field what Desc would produce, without building the description. A field added
// to Desc must be tested here too, or Handle would keep an outdated font in the context.
bool TFont::DrawsAs(const TFontDesc& d) const {
    return d.Name == FName && d.Height == FHeight && d.Bold == ((FStyle & fsBold) != 0) &&
           d.Italic == ((FStyle & fsItalic) != 0) && d.Underline == ((FStyle & fsUnderline) != 0) &&
           d.Color == ColorToRGB(FColor);
}

TFontDesc TFont::Desc() const {
    TFontDesc d;
    d.Name = FName;
    d.Height = FHeight;
    d.Bold = (FStyle & fsBold) != 0;
    d.Italic = (FStyle & fsItalic) != 0;
    d.Underline = (FStyle & fsUnderline) != 0;
    d.Color = ColorToRGB(FColor);
    return d;
}

std::span<const TPropInfo> TFont::PublishedProperties() {
    static const TPropInfo props[] = {
        ColorProp("Color", &TFont::Color, &TFont::SetColor).WithDefault(clWindowText),
        IntProp("Height", &TFont::Height, &TFont::SetHeight),
        StrProp("Name", &TFont::Name, &TFont::SetName),
        // Height says the same in pixels and is what is stored.
        IntProp("Size", &TFont::Size, &TFont::SetSize).StoredIf([](const TObject*) {
            return false;
        }),
        SetProp("Style", &TFont::Style, &TFont::SetStyle,
                {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
            .WithDefault(0),
    };
    return props;
}

// ---- Canvas ---------------------------------------------------------------------------------

TCanvas::TCanvas() : FPen(new TPen), FBrush(new TBrush), FFont(new TFont) {}

TCanvas::~TCanvas() {
    FFont->Free();
    FBrush->Free();
    FPen->Free();
}

// Copies the state of freshly made tools into the canvas's own, so pointers to the pen, brush and
// font stay valid and their OnChange handlers stay attached. Each Assign reports a change.
void TCanvas::ResetTools() {
    TPen pen;
    TBrush brush;
    TFont font;
    FPen->Assign(&pen);
    FBrush->Assign(&brush);
    FFont->Assign(&font);
}

// Called anew for each operation, so a tool changed between two calls takes effect at the second.
// Pen, brush or background settings made directly on the context last only until the next call
// here.
HDC TCanvas::Handle() {
    HDC dc = GetDeviceContext();
    if (dc == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
    dc->SetPen(FPen->Desc());
    dc->SetBrush(FBrush->Desc());
    // Most canvases draw in the font the context has already: no copy of its name then.
    if (!FFont->DrawsAs(dc->Font())) dc->SetFont(FFont->Desc());
    // The brush also decides what lies behind text: a clear brush leaves the background showing,
    // any other fills it with the brush colour.
    dc->SetBkMode(FBrush->Style() == bsClear ? bkTransparent : bkOpaque);
    dc->SetBkColor(ColorToRGB(FBrush->Color()));
    return dc;
}

void TCanvas::MoveTo(int X, int Y) {
    Handle()->MoveTo(X, Y);
}
void TCanvas::LineTo(int X, int Y) {
    Handle()->LineTo(X, Y);
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    Handle()->Polyline(points.data(), int(points.size()));
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    Handle()->Polygon(points.data(), int(points.size()));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Handle()->Rectangle(X1, Y1, X2, Y2);
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    Handle()->RoundRect(X1, Y1, X2, Y2, X3, Y3);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Handle()->Ellipse(X1, Y1, X2, Y2);
}

void TCanvas::FillRect(const TRect& rect) {
    // Fetched before the style is tested, so a canvas without a context raises EInvalidOperation
    // even when a clear brush leaves nothing to fill.
    HDC dc = Handle();
    if (FBrush->Style() != bsClear) dc->FillRect(rect, ColorToRGB(FBrush->Color()));
}

void TCanvas::TextOut(int X, int Y, const std::string& text) {
    HDC dc = Handle();
    dc->TextOut(X, Y, text);
    // The pen moves to the end of the text, as on the platform.
    dc->MoveTo(X + dc->TextExtent(text).Width, Y);
}

int TCanvas::TextWidth(const std::string& text) {
    // Measuring needs a context as much as drawing does: Handle puts the canvas's font in place
    // first, and raises when there is no context.
    return Handle()->TextExtent(text).Width;
}
TTextExtent TCanvas::TextExtent(const std::string& text) {
    return Handle()->TextExtent(text);
}
int TCanvas::TextHeight(const std::string& text) {
    return Handle()->TextExtent(text).Height;
}

TPoint TCanvas::PenPos() {
    // The position belongs to the context, not to TPen or the canvas, so it does not carry over to
    // a different context.
    return Handle()->PenPos();
}
void TCanvas::SetPenPos(TPoint p) {
    Handle()->MoveTo(p.X, p.Y);
}

TRect TCanvas::ClipRect() {
    HDC dc = Handle();
    TRect clip = dc->ClipRect();
    TPoint o = dc->Origin();
    // The context gives the clip in its own coordinates, and subtracting the origin turns it into
    // the canvas's: a clip from 110 to 200 with the origin at 100 becomes 10 to 100.
    return Rect(clip.Left - o.X, clip.Top - o.Y, clip.Right - o.X, clip.Bottom - o.Y);
}

} // namespace vcl
