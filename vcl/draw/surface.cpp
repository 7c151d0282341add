/*
 * Keeps a drawing surface as a 32-bit cairo image and, at a scale above 1, a second, larger
 * surface that shows it enlarged. Drawing goes to the first image, and the second then follows:
 * the same call is repeated there, a box is copied with each pixel as a block, or the pixels
 * before and after are compared. Cairo and the direct pixel code work on the same memory, so cairo
 * is flushed before its pixels are touched and told of the changes afterwards.
 */
#include "vcl/draw/surfaceimpl.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

void PaintSolid(cairo_surface_t* s, TColorRef color) {
    cairo_t* cr = cairo_create(s);
    // SOURCE replaces the old pixels, alpha included, so nothing of the earlier content shows
    // through.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, color);
    cairo_paint(cr);
    cairo_destroy(cr);
}

} // namespace

void CheckScale(int scale) {
    if (scale < 1 || scale > MaxScale)
        throw EInvalidOperation("Invalid scale " + std::to_string(scale) + ": the scale is 1 to " +
                                std::to_string(MaxScale) + " device pixels a pixel");
}

cairo_surface_t* CreateImage(int width, int height) {
    if (width < 0 || height < 0 || width > MaxSurfaceSize || height > MaxSurfaceSize)
        throw EInvalidOperation("Invalid surface size " + std::to_string(width) + " x " +
                                std::to_string(height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure in the status of the surface it returns, not with a null pointer; the
    // failed surface is released too.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EOutOfMemory("Out of memory");
    }
    return s;
}

void SetColor(cairo_t* cr, TColorRef c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
}

// Swaps red and blue and makes the colour opaque: 0x00112233 (red 0x33, green 0x22, blue 0x11)
// becomes 0xFF332211.
std::uint32_t ToArgb(TColorRef c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// ---- Writing pixels -----------------------------------------------------------------------

TImagePixels::TImagePixels(cairo_surface_t* image) {
    // The flush completes cairo's pending drawing, so the memory read or written next is current.
    cairo_surface_flush(image);
    FData = cairo_image_surface_get_data(image);
    FStride = cairo_image_surface_get_stride(image);
}

// Nothing is checked against the image's size: the caller clips first.
void TImagePixels::Fill(long long y, long long from, long long to, std::uint32_t argb) const {
    std::fill(Row(y) + from, Row(y) + to, argb);
}

void TImagePixels::Block(long long x, long long y, int size, std::uint32_t argb) const {
    for (long long row = y; row < y + size; ++row) Fill(row, x, x + size, argb);
}

// At scale 2 the pixel (3, 1) fills columns 6 and 7 of rows 2 and 3. The first enlarged row is
// built pixel by pixel and then copied to the other s - 1 rows of the block.
void EnlargeBox(const TSurface::TImpl& image, const TRect& box) {
    cairo_surface_t* shown = image.ShownSurface();
    if (shown == nullptr || IsRectEmpty(box)) return;
    const TImagePixels from(image.Surface), to(shown);
    const int s = image.Scale;
    for (long long y = box.Top; y < box.Bottom; ++y) {
        const std::uint32_t* pixel = from.Row(y) + box.Left;
        std::uint32_t* first = to.Row(y * s) + std::ptrdiff_t(box.Left) * s;
        std::uint32_t* out = first;
        for (long long x = box.Left; x < box.Right; ++x, ++pixel) out = std::fill_n(out, s, *pixel);
        for (int k = 1; k < s; ++k) std::copy(first, out, to.Row(y * s + k) + box.Left * s);
    }
    cairo_surface_mark_dirty_rectangle(shown, box.Left * s, box.Top * s, box.Width() * s,
                                       box.Height() * s);
}

// The surface must not be resized before this object ends, since Resize replaces the TImpl
// referred to here.
TShownUpdate::TShownUpdate(const TSurface::TImpl& image, const TRect& box)
    : FImage(image), FBox(box) {
    // FBefore then stays empty, which tells the destructor that there is nothing to copy.
    if (image.ShownSurface() == nullptr || IsRectEmpty(box)) return;
    const TImagePixels pixels(image.Surface);
    FBefore.reserve(std::size_t(box.Width()) * std::size_t(box.Height()));
    for (long long y = box.Top; y < box.Bottom; ++y)
        FBefore.insert(FBefore.end(), pixels.Row(y) + box.Left, pixels.Row(y) + box.Right);
}

TShownUpdate::~TShownUpdate() {
    if (FBefore.empty()) return;
    // Making these flushes both images, so what cairo drew on the surface is in memory before the
    // comparison.
    const TImagePixels now(FImage.Surface), shown(FImage.ShownSurface());
    const int s = FImage.Scale;
    const std::uint32_t* before = FBefore.data();
    for (long long y = FBox.Top; y < FBox.Bottom; ++y, before += FBox.Width()) {
        const std::uint32_t* row = now.Row(y) + FBox.Left;
        if (std::equal(row, row + FBox.Width(), before)) continue;
        for (int x = 0; x < FBox.Width(); ++x)
            if (row[x] != before[x]) shown.Block((FBox.Left + x) * s, y * s, s, row[x]);
    }
    cairo_surface_mark_dirty(FImage.ShownSurface());
}

// ---- TSurface -----------------------------------------------------------------------------

TSurface::TSurface(int width, int height, int scale)
    : FImpl(std::make_unique<TImpl>(CreateImage(width, height))) {
    // The fill comes before SetScale, which builds the enlarged image from the pixels it finds.
    Fill(0);
    SetScale(scale);
}

// These are defined here because destroying the implementation needs its full type.
TSurface::TSurface(TSurface&&) noexcept = default;
TSurface& TSurface::operator=(TSurface&&) noexcept = default;
TSurface::~TSurface() = default;

int TSurface::Width() const {
    return cairo_image_surface_get_width(FImpl->Surface);
}
int TSurface::Height() const {
    return cairo_image_surface_get_height(FImpl->Surface);
}

int TSurface::Scale() const {
    return FImpl->Scale;
}

void TSurface::SetScale(int scale) {
    CheckScale(scale);
    if (scale == FImpl->Scale) return;
    // The new image is assigned before Scale changes: if it cannot be made, the old image and the
    // old scale both stay.
    FImpl->Shown =
        scale == 1 ? nullptr : std::make_unique<TSurface>(Width() * scale, Height() * scale);
    FImpl->Scale = scale;
    // The new image is rebuilt from the surface's own pixels, so text drawn finer in the old one
    // becomes plain blocks. At scale 1 this returns at once.
    EnlargeBox(*FImpl, Rect(0, 0, Width(), Height()));
}

const TSurface& TSurface::Shown() const {
    return FImpl->Shown ? *FImpl->Shown : *this;
}

TColorRef TSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
    std::uint32_t argb;
    std::memcpy(&argb, Data() + std::size_t(y) * Stride() + std::size_t(x) * 4, 4);
    // The reverse of ToArgb, with the alpha dropped.
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

void TSurface::Fill(TColorRef color) {
    PaintSolid(FImpl->Surface, color);
    if (FImpl->Shown) FImpl->Shown->Fill(color);
}

void TSurface::Resize(int width, int height) {
    if (width == Width() && height == Height()) return;
    const int scale = FImpl->Scale;
    // The larger image first: when it cannot be had, the surface stays as it was.
    std::unique_ptr<TSurface> shown;
    if (FImpl->Shown) {
        shown = std::make_unique<TSurface>(width * scale, height * scale);
        // Copying the old enlarged image, rather than enlarging the surface again, keeps the finer
        // text.
        shown->Draw(*FImpl->Shown, 0, 0);
    }
    auto resized = std::make_unique<TImpl>(CreateImage(width, height));
    // Black first: the old image covers only its own area, and the rest of a larger surface keeps
    // this colour.
    PaintSolid(resized->Surface, 0);
    cairo_t* cr = cairo_create(resized->Surface);
    cairo_set_source_surface(cr, FImpl->Surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    resized->Scale = scale;
    resized->Shown = std::move(shown);
    // The swap comes last, when everything that can fail for want of memory has been made.
    FImpl = std::move(resized);
}

void TSurface::Draw(const TSurface& src, int x, int y) {
    cairo_t* cr = cairo_create(FImpl->Surface);
    cairo_set_source_surface(cr, src.FImpl->Surface, x, y);
    cairo_rectangle(cr, x, y, src.Width(), src.Height());
    cairo_fill(cr);
    cairo_destroy(cr);
    if (!FImpl->Shown) return;
    const int s = FImpl->Scale;
    // With equal scales the enlarged images are drawn onto each other, which carries finer text
    // along: at scale 2, a source at (5, 3) goes to (10, 6) there.
    if (src.Scale() == s) {
        FImpl->Shown->Draw(src.Shown(), x * s, y * s);
        return;
    }
    TRect box;
    // The source may lie partly outside, for example at a negative x, and EnlargeBox needs a box
    // within the surface.
    IntersectRect(box, Rect(x, y, x + src.Width(), y + src.Height()),
                  Rect(0, 0, Width(), Height()));
    EnlargeBox(*FImpl, box);
}

void TSurface::SavePng(const std::string& path) const {
    if (Width() == 0 || Height() == 0)
        throw EWriteError("Cannot write the PNG file \"" + path + "\": the image is empty");
    // The file gets the surface at its own size, not the enlarged image.
    cairo_surface_flush(FImpl->Surface);
    const cairo_status_t status = cairo_surface_write_to_png(FImpl->Surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw EWriteError("Cannot write the PNG file \"" + path +
                          "\": " + cairo_status_to_string(status));
}

const std::uint8_t* TSurface::Data() const {
    cairo_surface_flush(FImpl->Surface);
    return cairo_image_surface_get_data(FImpl->Surface);
}

int TSurface::Stride() const {
    return cairo_image_surface_get_stride(FImpl->Surface);
}

} // namespace vcl
