// The inside of a surface, for the device context and the pixel writers of this folder: the
// cairo image, and at a scale above 1 the image as shown, which every drawing call keeps up
// to date with the surface.
#pragma once

#include "vcl/draw/devicecontext.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

struct TSurface::TImpl {
    cairo_surface_t* Surface = nullptr;
    int Scale = 1;
    // At a scale above 1: Scale times the size, each pixel of the surface a block of Scale x
    // Scale pixels there, but for text, drawn there at Scale times the resolution.
    std::unique_ptr<TSurface> Shown;

    explicit TImpl(cairo_surface_t* surface) : Surface(surface) {}
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;
    ~TImpl() { cairo_surface_destroy(Surface); }

    cairo_surface_t* ShownSurface() const { return Shown ? Shown->FImpl->Surface : nullptr; }
};

// An image of that size; EInvalidOperation for a size beyond MaxSurfaceSize, EOutOfMemory
// when there is no memory for it.
cairo_surface_t* CreateImage(int width, int height);

void SetColor(cairo_t* cr, TColorRef c);
// The colour as the image's native 0xAARRGGBB word.
std::uint32_t ToArgb(TColorRef c);

// The pixels of a cairo image, written straight into it: for small areas setting cairo up
// costs many times the writes. Made after cairo is done drawing on the image; the writer tells
// cairo which pixels changed.
class TImagePixels {
public:
    explicit TImagePixels(cairo_surface_t* image);

    std::uint32_t* Row(long long y) const {
        return reinterpret_cast<std::uint32_t*>(FData + y * FStride);
    }
    // How many pixels one row is from the next.
    std::ptrdiff_t RowPixels() const { return FStride / 4; }
    // The row's pixels [from, to) in one colour.
    void Fill(long long y, long long from, long long to, std::uint32_t argb) const;
    // The block of size x size pixels whose top-left corner is (x, y).
    void Block(long long x, long long y, int size, std::uint32_t argb) const;

private:
    std::uint8_t* FData;
    long long FStride;
};

// Copies a box of the surface (in its coordinates, within its bounds) to the image shown, each
// pixel as a block.
void EnlargeBox(const TSurface::TImpl& image, const TRect& box);

// For drawing that cairo does on the surface alone: what it changed inside a box, from this
// object's making to its end, is copied to the image shown, each changed pixel as a block, so
// text shown there at the finer resolution stays where nothing was drawn over it.
class TShownUpdate {
public:
    // The box is in surface coordinates, within the surface.
    TShownUpdate(const TSurface::TImpl& image, const TRect& box);
    TShownUpdate(const TShownUpdate&) = delete;
    TShownUpdate& operator=(const TShownUpdate&) = delete;
    ~TShownUpdate();

private:
    const TSurface::TImpl& FImage;
    TRect FBox;
    std::vector<std::uint32_t> FBefore;
};

} // namespace vcl
