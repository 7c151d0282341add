// A decoded bitmap image, and the Windows BMP file format it is read from and written to.
#pragma once

#include "vcl/core/system.h"
#include "vcl/draw/devicecontext.h"

#include <span>
#include <vector>

namespace vcl {

/// A bitmap image that is not valid: malformed, truncated or too big.
VCL_EXCEPTION(EInvalidGraphic, Exception);

/// A decoded bitmap image: rows of colours, and the BMP file format it is read from and written
/// to.
class TDib {
public:
    TDib() = default;
    /// Throws EInvalidGraphic for a negative size or one beyond 32767.
    TDib(int width, int height, TColorRef fill = 0xFFFFFF);

    /// Decodes a BMP file (file header included) of 1, 4, 8, 16, 24 or 32 bits a pixel,
    /// uncompressed. Malformed, truncated or absurdly large data throws EInvalidGraphic.
    static TDib FromBmp(std::span<const Byte> bytes);
    /// A 24-bit BMP file. Throws EInvalidGraphic for an empty image.
    std::vector<Byte> ToBmp() const;

    /// In pixels.
    int Width() const { return FWidth; }
    /// In pixels.
    int Height() const { return FHeight; }
    /// Whether the image has no pixels.
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    /// CLR_INVALID outside the image; writes outside it are ignored.
    TColorRef Pixel(int x, int y) const;
    /// Sets a pixel; nothing outside the image.
    void SetPixel(int x, int y, TColorRef color);
    /// Rows from the top, Width() pixels each.
    const std::vector<TColorRef>& Pixels() const { return FPixels; }

    /// Equal when sizes and pixels are.
    friend bool operator==(const TDib&, const TDib&) = default;

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColorRef> FPixels;
};

} // namespace vcl
