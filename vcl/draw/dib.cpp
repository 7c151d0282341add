/*
 * Converts between the bytes of a BMP file and a top-down array of colours. Reading takes two
 * steps: the headers are checked and reduced to a layout, then the decoder walks the pixels
 * trusting that layout, so the check has to come first. Writing produces one form, a 40-byte
 * header and 24-bit rows stored bottom-up. Files store blue first while a TColorRef holds red in
 * its lowest byte, so both directions reorder the channels.
 */
#include "vcl/draw/dib.h"

#include <array>
#include <climits>
#include <cstdint>
#include <new>
#include <string>

namespace vcl {

namespace {

constexpr int MaxDimension = 32767;
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t LargestHeaderSize = 124;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;

[[noreturn]] void Invalid(const std::string& why) {
    throw EInvalidGraphic("Invalid bitmap: " + why);
}

// Little-endian read with no bounds check of its own: the caller must know that at + 1 lies inside
// the span.
std::uint32_t U16(std::span<const Byte> b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}
std::uint32_t U32(std::span<const Byte> b, std::size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}
std::int32_t I32(std::span<const Byte> b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// What the headers say about the pixels, once they are checked.
struct TBmpLayout {
    bool Core;
    // Colors stays 0 above 8 bits a pixel, where no palette is read.
    std::uint32_t HeaderSize, Bits, Compression, Colors, PixelOffset;
    std::int64_t Width, Height; // a negative height: rows from the top
    // Rows is the height without its sign; Stride is the bytes from one row to the next, padding
    // included.
    std::uint64_t Rows, Stride;
};

// Everything that decides how much data the file must hold is checked before a pixel is
// read, so the decoder never reads past the buffer.
TBmpLayout ValidateBmp(std::span<const Byte> b) {
    if (b.empty()) Invalid("the data is empty");
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') Invalid("not a BMP file (bad signature)");
    // The 4 extra bytes hold the header size, which is read before the rest of the header is known
    // to be there.
    if (b.size() < FileHeaderSize + 4) Invalid("the file header is cut short");
    if (b.size() > std::size_t(INT_MAX)) Invalid("the file is too large");
    const std::uint32_t pixelOffset = U32(b, 10);
    const std::uint32_t headerSize = U32(b, 14);
    const bool core = headerSize == CoreHeaderSize;
    if (!core && (headerSize < InfoHeaderSize || headerSize > LargestHeaderSize))
        Invalid("unsupported header size " + std::to_string(headerSize));
    if (b.size() < FileHeaderSize + headerSize) Invalid("the bitmap header is cut short");

    // The 12-byte header stores its sizes as unsigned 16-bit values, so such an image cannot be
    // top-down; the longer ones use signed 32-bit values, which moves every later field.
    const std::int64_t width = core ? std::int64_t(U16(b, 18)) : I32(b, 18);
    const std::int64_t height = core ? std::int64_t(U16(b, 20)) : I32(b, 22);
    const std::uint32_t planes = core ? U16(b, 22) : U16(b, 26);
    const std::uint32_t bits = core ? U16(b, 24) : U16(b, 28);
    const std::uint32_t compression = core ? BI_RGB : U32(b, 30);
    const std::uint32_t colorsUsed = core ? 0 : U32(b, 46);

    if (planes != 1) Invalid("the plane count is " + std::to_string(planes) + ", not 1");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        Invalid("unsupported colour depth of " + std::to_string(bits) + " bits");
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        Invalid("compressed bitmaps are not supported");
    // These limits also let the decoder narrow both sizes to int and keep the products below far
    // from 64-bit overflow.
    if (width <= 0 || width > MaxDimension) Invalid("invalid width " + std::to_string(width));
    if (height == 0 || height < -MaxDimension || height > MaxDimension)
        Invalid("invalid height " + std::to_string(height));

    std::uint64_t tablesEnd = FileHeaderSize + headerSize;
    // A header of 52 bytes or more already contains the masks; after a shorter one they take 12
    // bytes of their own.
    if (compression == BI_BITFIELDS && headerSize < 52) tablesEnd += 12; // colour masks
    std::uint32_t colors = 0;
    if (bits <= 8) {
        const std::uint32_t maxColors = 1u << bits;
        // A count of 0 means the full table: 2, 16 or 256 entries.
        colors = colorsUsed == 0 ? maxColors : colorsUsed;
        if (colors > maxColors)
            Invalid("a colour table of " + std::to_string(colors) + " entries for " +
                    std::to_string(bits) + " bits a pixel");
        tablesEnd += std::uint64_t(colors) * (core ? 3 : 4);
    }
    if (tablesEnd > b.size()) Invalid("the colour table is cut short");
    // Besides keeping pixels clear of the tables, this stops the subtraction in the size check
    // below from wrapping around.
    if (pixelOffset < tablesEnd || pixelOffset > b.size())
        Invalid("the pixel data offset " + std::to_string(pixelOffset) + " is out of place");

    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits make 120 bits, (120 + 31) / 32 =
    // 4 units, so 16 bytes.
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t rows = height < 0 ? -height : height;
    if (stride * rows > b.size() - pixelOffset) Invalid("the pixel data is cut short");
    return {core, headerSize, bits, compression, colors, pixelOffset, width, height, rows, stride};
}

// Each colour of a palette or a 24-bit pixel is its blue, green and red bytes.
TColorRef ColorAt(const Byte* bgr) {
    return TColorRef(bgr[2]) | TColorRef(bgr[1]) << 8 | TColorRef(bgr[0]) << 16;
}

// One colour channel of a 16- or 32-bit pixel: the bits of its mask, scaled to 0..255.
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Max = 0;

    explicit TChannel(std::uint32_t mask) : Mask(mask) {
        // The loop below would never end on a zero mask; Max stays 0 and the channel reads as 0.
        if (mask == 0) return;
        while (!(mask & 1)) mask >>= 1, ++Shift;
        Max = mask;
    }
    TColorRef operator()(std::uint32_t pixel) const {
        if (Max == 0) return 0;
        const std::uint64_t v = (pixel & Mask) >> Shift;
        // Rounds to nearest. Mask 0x03E0 gives Shift 5 and Max 31, so a field of 16 becomes (4080
        // + 15) / 31 = 132. The 64-bit product matters for wide masks, where v * 255 would
        // overflow 32 bits.
        return TColorRef((v * 255 + Max / 2) / Max);
    }
};

// The red, green and blue masks of 16- and 32-bit pixels: stored after the 40-byte header
// (inside the longer ones) for BI_BITFIELDS, 5-5-5 and 8-8-8 otherwise.
std::array<TChannel, 3> Channels(std::span<const Byte> b, const TBmpLayout& l) {
    if (l.Compression == BI_BITFIELDS) {
        const std::size_t at = FileHeaderSize + InfoHeaderSize;
        return {TChannel(U32(b, at)), TChannel(U32(b, at + 4)), TChannel(U32(b, at + 8))};
    }
    if (l.Bits == 16) return {TChannel(0x7C00), TChannel(0x03E0), TChannel(0x001F)};
    return {TChannel(0xFF0000), TChannel(0xFF00), TChannel(0xFF)};
}

// Expects a layout from ValidateBmp for these same bytes, and out already sized to width times
// rows.
void Decode(std::span<const Byte> b, const TBmpLayout& l, std::vector<TColorRef>& out) {
    // The palette directly follows the header: masks can come between them only at 16 and 32 bits,
    // where the table is not used.
    const Byte* table = b.data() + FileHeaderSize + l.HeaderSize;
    const std::size_t entry = l.Core ? 3 : 4;
    const auto [red, green, blue] = Channels(b, l);
    const int width = int(l.Width), rows = int(l.Rows);
    const unsigned mask = (1u << (l.Bits < 16 ? l.Bits : 1)) - 1;
    for (int r = 0; r < rows; ++r) {
        const Byte* row = b.data() + l.PixelOffset + std::size_t(r) * l.Stride;
        TColorRef* line = out.data() + std::size_t(l.Height < 0 ? r : rows - 1 - r) * width;
        for (int x = 0; x < width; ++x) {
            if (l.Bits == 24) {
                line[x] = ColorAt(row + 3 * x);
            } else if (l.Bits >= 16) {
                const Byte* p = row + x * (l.Bits / 8);
                const std::uint32_t v = l.Bits == 16 ? U16({p, 2}, 0) : U32({p, 4}, 0);
                line[x] = red(v) | green(v) << 8 | blue(v) << 16;
            } else {
                const unsigned bit = unsigned(x) * l.Bits;
                // The leftmost pixel sits in a byte's highest bits. At 4 bits, x = 0 shifts by 4
                // and x = 1 by 0.
                const unsigned index = (row[bit / 8] >> (8 - l.Bits - bit % 8)) & mask;
                // The table may hold fewer colours than the depth can index, and only the pixels
                // themselves show whether one points beyond it.
                if (index >= l.Colors) Invalid("a pixel's colour lies outside the palette");
                line[x] = ColorAt(table + entry * index);
            }
        }
    }
}

void PutU16(std::vector<Byte>& out, std::uint32_t v) {
    out.push_back(Byte(v));
    out.push_back(Byte(v >> 8));
}
void PutU32(std::vector<Byte>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

TDib::TDib(int width, int height, TColorRef fill) : FWidth(width), FHeight(height) {
    if (width < 0 || height < 0 || width > MaxDimension || height > MaxDimension)
        throw EInvalidGraphic("Invalid bitmap size " + std::to_string(width) + " x " +
                              std::to_string(height));
    try {
        // Clearing the top byte here and in SetPixel keeps it out of the default comparison, which
        // compares whole values.
        FPixels.assign(std::size_t(width) * height, fill & 0xFFFFFF);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
}

TDib TDib::FromBmp(std::span<const Byte> bytes) {
    // Checking before allocating makes a short file that claims a huge image fail without
    // reserving its pixels.
    const TBmpLayout layout = ValidateBmp(bytes);
    TDib dib(int(layout.Width), int(layout.Rows));
    Decode(bytes, layout, dib.FPixels);
    return dib;
}

std::vector<Byte> TDib::ToBmp() const {
    // A zero width or height would also be refused by FromBmp, so such a file could not be read
    // back.
    if (Empty()) throw EInvalidGraphic("Cannot write an empty bitmap");
    const std::uint32_t stride = (std::uint32_t(FWidth) * 3 + 3) & ~3u;
    // Fits 32 bits even at the largest size: 98304 * 32767 is about 3.2 billion, below 4.29
    // billion.
    const std::uint32_t imageSize = stride * std::uint32_t(FHeight);
    const std::uint32_t dataOffset = FileHeaderSize + InfoHeaderSize;
    std::vector<Byte> out;
    out.reserve(dataOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, dataOffset + imageSize);
    PutU32(out, 0); // reserved
    PutU32(out, dataOffset);
    PutU32(out, InfoHeaderSize);
    PutU32(out, std::uint32_t(FWidth));
    PutU32(out, std::uint32_t(FHeight)); // positive: rows run bottom-up
    PutU16(out, 1);                      // planes
    PutU16(out, 24);                     // bits a pixel
    PutU32(out, BI_RGB);
    PutU32(out, imageSize);
    PutU32(out, 2835); // 72 dots an inch, in dots a metre
    PutU32(out, 2835);
    PutU32(out, 0); // colours used
    PutU32(out, 0); // important colours
    for (int y = FHeight - 1; y >= 0; --y) {
        for (int x = 0; x < FWidth; ++x) {
            const TColorRef c = Pixel(x, y);
            out.push_back(Byte(c >> 16));
            out.push_back(Byte(c >> 8));
            out.push_back(Byte(c));
        }
        // Adds 0 to 3 zero bytes to reach the stride: a width of 5 has 15 bytes of colour and gets
        // 1.
        out.resize(out.size() + (stride - std::uint32_t(FWidth) * 3), 0);
    }
    return out;
}

TColorRef TDib::Pixel(int x, int y) const {
    // The check must precede the indexing, since an x past the right edge would otherwise land in
    // the next row.
    return Contains(x, y) ? FPixels[std::size_t(y) * FWidth + x] : CLR_INVALID;
}

void TDib::SetPixel(int x, int y, TColorRef color) {
    if (Contains(x, y)) FPixels[std::size_t(y) * FWidth + x] = color & 0xFFFFFF;
}

} // namespace vcl
