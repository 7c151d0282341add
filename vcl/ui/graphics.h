// Colours, the drawing tools (pen, brush, font) and the canvas that draws with them through
// a device context.
#pragma once

#include "vcl/core/classes.h"
#include "vcl/draw/devicecontext.h"

#include <span>
#include <string>

namespace vcl {

class TGraphic;

/// 0x00BBGGRR, low byte red. Negative values name system colours: 0x80000000 | index.
using TColor = LongInt;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor SystemColor(int index) {
    return TColor(0x80000000u | unsigned(index));
}
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

/// The RGB value of a colour; system colours resolve to the desktop's scheme.
TColorRef ColorToRGB(TColor color);
/// The streaming names ("clPurple"). Both return false for values and names without one.
bool ColorToIdent(TColor color, std::string& ident);
bool IdentToColor(const std::string& ident, TColor& color);
/// The name when there is one, else the number in hex ("$00123456").
std::string ColorToString(TColor color);
/// A name or a number; EConvertError otherwise.
TColor StringToColor(const std::string& s);

// ---- Drawing tools ------------------------------------------------------------------------

/// A pen, brush or font: a value with an OnChange that every change raises, Assign included.
class TGraphicsObject : public TPersistent {
    VCL_DECLARE_CLASS(TGraphicsObject, TPersistent)
public:
    /// Raised by every change.
    TNotifyEvent OnChange;

protected:
    /// Raises OnChange.
    virtual void Changed();
};

/// What lines and outlines are drawn with: a colour, a width and a style.
class TPen : public TGraphicsObject {
    VCL_DECLARE_CLASS(TPen, TGraphicsObject)
public:
    /// A black pen one pixel wide.
    TPen() = default;

    /// The colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    /// The width in pixels; 0 and 1 both draw one pixel wide.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    /// Solid, dashed, dotted, or clear.
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);

    /// Copies another pen's settings.
    void Assign(TPersistent* source) override;
    /// The settings, as a device context takes them.
    TPenDesc Desc() const;

    static std::span<const TPropInfo> PublishedProperties();

private:
    TColor FColor = clBlack;
    Integer FWidth = 1;
    TPenStyle FStyle = psSolid;
};

/// What shapes are filled with: a colour and a style.
class TBrush : public TGraphicsObject {
    VCL_DECLARE_CLASS(TBrush, TGraphicsObject)
public:
    /// A white solid brush.
    TBrush() = default;

    /// The colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    /// Solid, or clear.
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);

    /// Copies another brush's settings.
    void Assign(TPersistent* source) override;
    /// The settings, as a device context takes them.
    TBrushDesc Desc() const;

    static std::span<const TPropInfo> PublishedProperties();

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

/// Bit i is element i of the set, as the form stream stores sets.
enum TFontStyle : Byte { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = Byte;

/// What text is drawn in: a face, a height, a style and a colour.
class TFont : public TGraphicsObject {
    VCL_DECLARE_CLASS(TFont, TGraphicsObject)
public:
    /// The system font.
    TFont() = default;

    /// The text colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    /// Negative: the character height in pixels; positive: the cell height.
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    /// In points at the screen's 96 pixels per inch.
    Integer Size() const;
    void SetSize(Integer value);
    /// The face's name ("MS Sans Serif").
    std::string Name() const { return FName; }
    void SetName(const std::string& value);
    /// Bold, italic, underlined, struck out (TFontStyle bits).
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);

    /// Copies another font's settings.
    void Assign(TPersistent* source) override;
    /// The settings, as a device context takes them.
    TFontDesc Desc() const;
    /// Whether a device context with that font draws as this one would.
    bool DrawsAs(const TFontDesc& desc) const;

    static std::span<const TPropInfo> PublishedProperties();

private:
    TColor FColor = clWindowText;
    Integer FHeight = -13;
    std::string FName = "System";
    TFontStyles FStyle = 0;
};

// ---- Canvas ---------------------------------------------------------------------------------

/// Draws with its own pen, brush and font through a device context. Every drawing call, and
/// every request for Handle, first selects the canvas's current tools into the context, so
/// a plain GDI call on Handle() draws with the pen the canvas holds at that moment.
class TCanvas : public TPersistent {
    VCL_DECLARE_CLASS(TCanvas, TPersistent)
public:
    /// A canvas with a new pen, brush and font, and nowhere to draw yet.
    TCanvas();
    /// Frees its pen, brush and font.
    ~TCanvas() override;

    /// The pen lines and outlines are drawn with.
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* value) { FPen->Assign(value); }
    /// The brush shapes are filled with.
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }
    /// The font text is drawn in.
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value) { FFont->Assign(value); }
    /// Back to the pen, brush and font of a new canvas.
    void ResetTools();

    /// The device context, with the canvas's tools selected. EInvalidOperation when the
    /// canvas has nowhere to draw.
    HDC Handle();
    /// Makes the canvas draw through dc.
    void SetHandle(HDC dc) { FHandle = dc; }

    /// Moves the pen position, drawing nothing.
    void MoveTo(int X, int Y);
    /// Draws a line from the pen position to (X, Y), leaving out its last pixel.
    void LineTo(int X, int Y);
    /// Draws connected segments, leaving out the last pixel.
    void Polyline(std::span<const TPoint> points);
    /// Draws a closed shape through the points, filled and outlined.
    void Polygon(std::span<const TPoint> points);
    /// Draws the rectangle [X1, X2) x [Y1, Y2), filled and outlined.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    /// Draws a rectangle with corners rounded by an ellipse of X3 x Y3, filled and outlined.
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    /// Draws the ellipse inside [X1, X2) x [Y1, Y2), filled and outlined.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    /// With the brush's colour; the pen is not used.
    void FillRect(const TRect& rect);
    /// Draws the text with the top-left corner of its cell at (X, Y).
    void TextOut(int X, int Y, const std::string& text);
    /// The width the text takes in the font, in pixels.
    int TextWidth(const std::string& text);
    /// The height the text takes in the font, in pixels.
    int TextHeight(const std::string& text);
    /// Both at once.
    TTextExtent TextExtent(const std::string& text);
    /// Draws the graphic with its top-left corner at (X, Y).
    /// Defined with the bitmap classes, which know how to draw themselves.
    void Draw(int X, int Y, TGraphic* graphic);

    /// Where the next LineTo starts.
    TPoint PenPos();
    /// Moves the pen position.
    void SetPenPos(TPoint p);
    /// The clip rectangle in the canvas's coordinates.
    TRect ClipRect();

protected:
    /// Where the canvas draws right now; null when it cannot draw. A canvas that follows a
    /// control places the context's origin and clip here.
    virtual HDC GetDeviceContext() { return FHandle; }

private:
    TPen* FPen;
    TBrush* FBrush;
    TFont* FFont;
    HDC FHandle = nullptr;
};

} // namespace vcl
