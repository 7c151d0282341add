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

// 0x00BBGGRR: the low byte is red.
using TColorRef = std::uint32_t;
// What reading a pixel outside a surface or bitmap gives.
inline constexpr TColorRef CLR_INVALID = 0xFFFFFFFF;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
enum TBkMode { bkTransparent, bkOpaque };

struct TPenDesc {
    TColorRef Color = 0;
    // 0 and 1 both mean the one-pixel pen, as on the platform.
    int Width = 1;
    TPenStyle Style = psSolid;
    friend bool operator==(const TPenDesc&, const TPenDesc&) = default;
};

struct TBrushDesc {
    TColorRef Color = 0xFFFFFF;
    TBrushStyle Style = bsSolid;
    friend bool operator==(const TBrushDesc&, const TBrushDesc&) = default;
};

struct TFontDesc {
    // The faces of the platform forms were designed on ("MS Sans Serif", "Arial", "Times New
    // Roman", "Courier New", "System", ...) are drawn in installed faces of the same widths
    // when they are not installed themselves; any other name that is not installed falls
    // back to the installed sans-serif face.
    std::string Name = "MS Sans Serif";
    // Negative: character height in pixels; positive: cell height in pixels; 0: default.
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // The text colour.
    TColorRef Color = 0;
    friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

struct TTextExtent {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TTextExtent&, const TTextExtent&) = default;
};

// An opaque ARGB32 image in memory. New and resized areas are black.
class TSurface {
public:
    TSurface(int width, int height);
    TSurface(TSurface&&) noexcept;
    TSurface& operator=(TSurface&&) noexcept;
    ~TSurface();

    int Width() const;
    int Height() const;
    // CLR_INVALID outside the surface.
    TColorRef Pixel(int x, int y) const;
    void Fill(TColorRef color);
    // Keeps the pixels that are inside both the old and the new size.
    void Resize(int width, int height);
    // Copies src onto this surface with its top-left corner at (x, y).
    void Draw(const TSurface& src, int x, int y);
    // Throws EWriteError when the file cannot be written.
    void SavePng(const std::string& path) const;

    // For a back end to blit: rows of Width() 32-bit pixels, Stride() bytes apart, each
    // pixel a native-endian 0xAARRGGBB word (cairo's premultiplied ARGB32; the surface is
    // always opaque, so premultiplied equals straight).
    const std::uint8_t* Data() const;
    int Stride() const;

private:
    friend class TDeviceContext;
    struct TImpl;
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

// One drawing call as the caller made it, in the caller's (client) coordinates.
// Points: MoveTo the target; LineTo the pen position and the target; Polyline and Polygon
// their points; Rectangle, Ellipse, RoundRect, FillRect and DrawBitmap the top-left and the
// (excluded) bottom-right corner; TextOut the text's top-left corner.
struct TDrawRecord {
    TDrawKind Kind = dkMoveTo;
    std::vector<TPoint> Points;
    TPenDesc Pen;
    // FillRect records its colour as a solid brush.
    TBrushDesc Brush;
    TFontDesc Font;
    std::string Text;
};

// A device context on a surface. Drawing coordinates are client coordinates: client (0, 0)
// is surface (Origin().X, Origin().Y). The clip rectangle is in surface coordinates.
class TDeviceContext {
public:
    explicit TDeviceContext(TSurface& surface);

    TSurface& Surface() const { return FSurface; }

    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }
    // The clip rectangle, within the surface's bounds.
    TRect ClipRect() const;
    void SetClip(const TRect& surfaceRect) { FClip = surfaceRect; }
    void IntersectClip(const TRect& surfaceRect);
    // Save pushes the origin and the clip rectangle; Restore pops them. Restore without a
    // matching Save throws EInvalidOperation.
    void Save();
    void Restore();

    const TPenDesc& Pen() const { return FPen; }
    void SetPen(const TPenDesc& pen) { FPen = pen; }
    const TBrushDesc& Brush() const { return FBrush; }
    void SetBrush(const TBrushDesc& brush) { FBrush = brush; }
    const TFontDesc& Font() const { return FFont; }
    void SetFont(const TFontDesc& font) { FFont = font; }
    // The background mode and colour fill the gaps of dashed pens and the cell behind text.
    TBkMode BkMode() const { return FBkMode; }
    void SetBkMode(TBkMode mode) { FBkMode = mode; }
    TColorRef BkColor() const { return FBkColor; }
    void SetBkColor(TColorRef color) { FBkColor = color; }
    TPoint PenPos() const { return FPenPos; }

    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), leaving out the pixel at (x, y).
    void LineTo(int x, int y);
    // Connected segments, the last pixel left out; the pen position is neither used nor moved.
    void Polyline(const TPoint* points, int count);
    // Closed, filled with the brush (alternate rule) and outlined with the pen.
    void Polygon(const TPoint* points, int count);
    // The shapes cover [left, right) x [top, bottom), outline included.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // Corners rounded by an ellipse of cornerWidth x cornerHeight.
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void FillRect(const TRect& rect, TColorRef color);
    // (x, y) is the top-left corner of the text cell. Bytes that are not UTF-8 are taken
    // as Latin-1 characters.
    void TextOut(int x, int y, std::string_view text);
    TTextExtent TextExtent(std::string_view text) const;
    // Pixels of the transparent colour are not drawn.
    void DrawBitmap(int x, int y, const TDib& dib,
                    std::optional<TColorRef> transparent = std::nullopt);

    // The log of drawing calls; it records calls that the clip rectangle hides, too.
    void EnableLog(bool enabled) { FLogEnabled = enabled; }
    bool LogEnabled() const { return FLogEnabled; }
    const std::vector<TDrawRecord>& Log() const { return FLog; }
    void ClearLog() { FLog.clear(); }

private:
    struct TState {
        TPoint Origin;
        TRect Clip;
    };

    // Copies what it records only while the log is on: painting without it is the usual case.
    void Record(TDrawKind kind, std::span<const TPoint> points, std::string_view text = {});
    void Record(TDrawKind kind, std::initializer_list<TPoint> points, std::string_view text = {}) {
        Record(kind, std::span(points.begin(), points.size()), text);
    }
    // Whether what the points span, widened by the pen, can reach the clip: a repaint of a
    // small area skips the shapes beside it without setting up cairo for each.
    bool Reaches(const TPoint* points, int count) const;
    // Whether every point's pixel is inside the clip.
    bool Inside(const TPoint* points, int count) const;
    void StrokePoints(const TPoint* points, int count, bool closed);
    void DrawShape(int left, int top, int right, int bottom, double rx, double ry);
    // The one-pixel outline of [left, right) x [top, bottom).
    void OutlineBox(int left, int top, int right, int bottom);
    std::optional<TColorRef> GapColor() const;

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
