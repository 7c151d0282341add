// The device context every canvas draws through, and the pixel surface it draws on.
// Drawing follows the pixel rules of the platform the framework stands in for, so code
// written against those rules (a polyline leaves out its last pixel, rectangles exclude
// their right and bottom edge) paints the pixels its author expected.
#pragma once

#include "vcl/core/system.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TDib;

/// 0x00BBGGRR: the low byte is red.
using TColorRef = std::uint32_t;
/// What reading a pixel outside a surface or bitmap gives.
inline constexpr TColorRef CLR_INVALID = 0xFFFFFFFF;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
enum TBkMode { bkTransparent, bkOpaque };

/// What a pen draws with.
struct TPenDesc {
    /// The colour.
    TColorRef Color = 0;
    /// 0 and 1 both mean the one-pixel pen, as on the platform.
    int Width = 1;
    /// Solid, dashed, dotted, or clear (nothing drawn).
    TPenStyle Style = psSolid;
    /// Equal when every setting is.
    friend bool operator==(const TPenDesc&, const TPenDesc&) = default;
};

/// What a brush fills with.
struct TBrushDesc {
    /// The colour.
    TColorRef Color = 0xFFFFFF;
    /// Solid, or clear (nothing filled).
    TBrushStyle Style = bsSolid;
    /// Equal when every setting is.
    friend bool operator==(const TBrushDesc&, const TBrushDesc&) = default;
};

/// What text is drawn in.
struct TFontDesc {
    /// The face's name.
    /// The faces of the platform forms were designed on ("MS Sans Serif", "Arial", "Times New
    /// Roman", "Courier New", "System", ...) are drawn in installed faces of the same widths
    /// when they are not installed themselves; any other name that is not installed falls
    /// back to the installed sans-serif face.
    std::string Name = "MS Sans Serif";
    /// Negative: character height in pixels; positive: cell height in pixels; 0: default.
    int Height = -11;
    /// Bold.
    bool Bold = false;
    /// Italic.
    bool Italic = false;
    /// Underlined.
    bool Underline = false;
    /// The text colour.
    TColorRef Color = 0;
    /// Equal when every setting is.
    friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

/// The size of a text drawn in a font.
struct TTextExtent {
    /// In pixels.
    int Width = 0;
    /// In pixels: the font's cell height.
    int Height = 0;
    /// Equal when both sizes are.
    friend bool operator==(const TTextExtent&, const TTextExtent&) = default;
};

/// The most device pixels a surface shows one of its pixels on, along each axis.
inline constexpr int MaxScale = 3;
/// The widest and highest a surface can be, its image shown included.
inline constexpr int MaxSurfaceSize = 32767;
/// Throws EInvalidOperation for a scale outside 1 to MaxScale.
void CheckScale(int scale);

/// An opaque ARGB32 image in memory. New and resized areas are black.
///
/// A surface of a scale s above 1 is shown on a screen of s device pixels a pixel: it keeps
/// the image shown as well, s times its size. There every pixel the device context draws is
/// a block of s x s, so lines and shapes stay crisp and the image is the surface enlarged,
/// but for text, which is drawn there at s times the resolution.
class TSurface {
public:
    /// A black image of that size, shown at the scale; EInvalidOperation for a scale outside
    /// 1 to MaxScale.
    TSurface(int width, int height, int scale = 1);
    /// Takes other's pixels.
    TSurface(TSurface&&) noexcept;
    /// Takes other's pixels.
    TSurface& operator=(TSurface&&) noexcept;
    ~TSurface();

    /// In pixels.
    int Width() const;
    /// In pixels.
    int Height() const;
    /// The pixel at (x, y).
    /// CLR_INVALID outside the surface.
    TColorRef Pixel(int x, int y) const;
    /// Paints every pixel that colour.
    void Fill(TColorRef color);
    /// Changes the size.
    /// Keeps the pixels that are inside both the old and the new size.
    void Resize(int width, int height);
    /// Copies src onto this surface with its top-left corner at (x, y); its image shown too,
    /// when the two have the same scale.
    void Draw(const TSurface& src, int x, int y);
    /// Throws EWriteError when the file cannot be written.
    void SavePng(const std::string& path) const;

    /// How many device pixels show one of the surface's, along each axis.
    int Scale() const;
    /// Changes the scale; the image shown starts as the surface enlarged. EInvalidOperation
    /// for a scale outside 1 to MaxScale.
    void SetScale(int scale);
    /// The image shown: Scale() times the size; the surface itself at scale 1.
    const TSurface& Shown() const;

    /// For a back end to blit: rows of Width() 32-bit pixels, Stride() bytes apart, each
    /// pixel a native-endian 0xAARRGGBB word (cairo's premultiplied ARGB32; the surface is
    /// always opaque, so premultiplied equals straight).
    const std::uint8_t* Data() const;
    /// The bytes from one row of Data to the next.
    int Stride() const;

    /// What the device context draws on; only the drawing code sees inside.
    struct TImpl;

private:
    friend class TDeviceContext;
    std::unique_ptr<TImpl> FImpl;
};

enum TDrawKind {
    dkMoveTo,
    dkLineTo,
    dkPolyline,
    dkPolygon,
    dkRectangle,
    dkEllipse,
    dkRoundRect,
    dkFillRect,
    dkTextOut,
    dkDrawBitmap
};

/// One drawing call as the caller made it, in the caller's (client) coordinates.
/// Points: MoveTo the target; LineTo the pen position and the target; Polyline and Polygon
/// their points; Rectangle, Ellipse, RoundRect, FillRect and DrawBitmap the top-left and the
/// (excluded) bottom-right corner; TextOut the text's top-left corner.
struct TDrawRecord {
    /// Which call it was.
    TDrawKind Kind = dkMoveTo;
    /// Its points, as the record's brief tells for each call.
    std::vector<TPoint> Points;
    /// The pen it drew with.
    TPenDesc Pen;
    /// FillRect records its colour as a solid brush.
    TBrushDesc Brush;
    /// The font it drew text in.
    TFontDesc Font;
    /// The text it drew.
    std::string Text;
    /// Where client (0, 0) was on the surface.
    TPoint Origin;
    /// The clip rectangle, in surface coordinates.
    TRect Clip;
};

/// A device context on a surface. Drawing coordinates are client coordinates: client (0, 0)
/// is surface (Origin().X, Origin().Y). The clip rectangle is in surface coordinates.
class TDeviceContext {
public:
    /// A context drawing on the surface, which must outlive it: origin (0, 0), the whole
    /// surface as clip.
    explicit TDeviceContext(TSurface& surface);

    /// The surface drawn on.
    TSurface& Surface() const { return FSurface; }

    /// Where client (0, 0) lies on the surface.
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }
    /// The clip rectangle, within the surface's bounds.
    TRect ClipRect() const;
    /// Sets the clip rectangle, in surface coordinates.
    void SetClip(const TRect& surfaceRect) { FClip = surfaceRect; }
    /// Narrows the clip rectangle to its overlap with surfaceRect.
    void IntersectClip(const TRect& surfaceRect);
    /// Save pushes the origin and the clip rectangle; Restore pops them. Restore without a
    /// matching Save throws EInvalidOperation.
    void Save();
    /// Pops the origin and the clip rectangle that Save pushed.
    void Restore();

    /// The pen lines and outlines are drawn with.
    const TPenDesc& Pen() const { return FPen; }
    void SetPen(const TPenDesc& pen) { FPen = pen; }
    /// The brush shapes are filled with.
    const TBrushDesc& Brush() const { return FBrush; }
    void SetBrush(const TBrushDesc& brush) { FBrush = brush; }
    /// The font text is drawn in.
    const TFontDesc& Font() const { return FFont; }
    void SetFont(const TFontDesc& font) { FFont = font; }
    /// The background mode and colour fill the gaps of dashed pens and the cell behind text.
    TBkMode BkMode() const { return FBkMode; }
    void SetBkMode(TBkMode mode) { FBkMode = mode; }
    /// The background colour.
    TColorRef BkColor() const { return FBkColor; }
    void SetBkColor(TColorRef color) { FBkColor = color; }
    /// Where LineTo starts from.
    TPoint PenPos() const { return FPenPos; }

    /// Moves the pen position to (x, y), drawing nothing.
    void MoveTo(int x, int y);
    /// Draws from the pen position to (x, y), leaving out the pixel at (x, y).
    void LineTo(int x, int y);
    /// Connected segments, the last pixel left out; the pen position is neither used nor moved.
    void Polyline(const TPoint* points, int count);
    /// Closed, filled with the brush (alternate rule) and outlined with the pen.
    void Polygon(const TPoint* points, int count);
    /// A rectangle, filled with the brush and outlined with the pen.
    /// The shapes cover [left, right) x [top, bottom), outline included.
    void Rectangle(int left, int top, int right, int bottom);
    /// An ellipse inside [left, right) x [top, bottom), filled with the brush and outlined with
    /// the pen.
    void Ellipse(int left, int top, int right, int bottom);
    /// A rectangle with rounded corners, filled and outlined.
    /// Corners rounded by an ellipse of cornerWidth x cornerHeight.
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    /// Fills the rectangle with the colour, without the pen.
    void FillRect(const TRect& rect, TColorRef color);
    /// Draws the text in the font.
    /// (x, y) is the top-left corner of the text cell. Bytes that are not UTF-8 are taken
    /// as Latin-1 characters.
    void TextOut(int x, int y, std::string_view text);
    /// The size the text would take in the font.
    TTextExtent TextExtent(std::string_view text) const;
    /// Draws the bitmap with its top-left corner at (x, y). Pixels of the transparent colour
    /// are not drawn.
    void DrawBitmap(int x, int y, const TDib& dib,
                    std::optional<TColorRef> transparent = std::nullopt);

    /// The log of drawing calls; it records calls that the clip rectangle hides, too.
    void EnableLog(bool enabled) { FLogEnabled = enabled; }
    /// Whether drawing calls are logged.
    bool LogEnabled() const { return FLogEnabled; }
    /// The drawing calls logged, in order.
    const std::vector<TDrawRecord>& Log() const { return FLog; }
    /// Forgets the calls logged.
    void ClearLog() { FLog.clear(); }

private:
    struct TState {
        TPoint Origin;
        TRect Clip;
    };

    /// Copies what it records only while the log is on: painting without it is the usual case.
    void Record(TDrawKind kind, std::span<const TPoint> points, std::string_view text = {});
    void Record(TDrawKind kind, std::initializer_list<TPoint> points, std::string_view text = {}) {
        Record(kind, std::span(points.begin(), points.size()), text);
    }
    /// Whether what the points span, widened by the pen, can reach the clip: a repaint of a
    /// small area skips the shapes beside it without setting up cairo for each.
    bool Reaches(const TPoint* points, int count) const;
    void StrokePoints(const TPoint* points, int count, bool closed);
    void DrawShape(int left, int top, int right, int bottom, double rx, double ry);
    /// The one-pixel outline of [left, right) x [top, bottom).
    void OutlineBox(int left, int top, int right, int bottom);
    std::optional<TColorRef> GapColor() const;
    TSurface::TImpl& Image() const;
    TRect Covered(const TPoint* points, int count, int margin) const;

    TSurface& FSurface;
    TPoint FOrigin;
    TRect FClip;
    std::vector<TState> FSaved;
    TPenDesc FPen;
    TBrushDesc FBrush;
    TFontDesc FFont;
    TBkMode FBkMode = bkOpaque;
    TColorRef FBkColor = 0xFFFFFF;
    TPoint FPenPos;
    bool FLogEnabled = false;
    std::vector<TDrawRecord> FLog;
};

using HDC = TDeviceContext*;

} // namespace vcl
