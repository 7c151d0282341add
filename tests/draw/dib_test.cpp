/*
 * Checks the bitmap decoder behind TDib::FromBmp against BMP bytes assembled by hand, and ToBmp by
 * a round trip. BuildBmp turns a Sample image into a file and ExpectPixels compares the decoded
 * result with that same image, so the description serves as both input and expected answer.
 * BuildRow covers the headers and depths BuildBmp leaves out, with the expected colours written
 * out in its cases. The damage tests start from a good file, break it, and expect EInvalidGraphic.
 * The last tests use TDib directly for encoding, bounds and sizes.
 */
#include "vcl/draw/dib.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vcl {
namespace {

// Builds an uncompressed BMP file (file header and 40-byte info header) pixel by pixel, so
// the decoder is checked against the format rather than against our own encoder.
struct TBmpImage {
    int Bits = 24;
    int Width = 0;
    int Height = 0; // negative: rows stored from the top
    std::vector<TColorRef> Palette;
    // One value a pixel, rows from the top: a palette index, or the colour for 24 bits.
    std::vector<std::uint32_t> Values;
    // 40 for the plain info header; 108 and 124 are its later, longer versions.
    std::uint32_t HeaderSize = 40;
};

// Appends the low bytes of v, lowest first, as BMP fields are stored: 2835 is 0x0B13, so four
// bytes come out as 13 0B 00 00.
void Put(std::vector<Byte>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(Byte(v >> (8 * i)));
}

// Overwrites a little-endian field in place, leaving the file's length alone. There is no bounds
// check, so at + size must lie within the vector.
void Patch(std::vector<Byte>& bytes, std::size_t at, std::uint32_t v, int size = 4) {
    for (int i = 0; i < size; ++i) bytes[at + i] = Byte(v >> (8 * i));
}

std::vector<Byte> BuildBmp(const TBmpImage& img) {
    const int rows = std::abs(img.Height);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes of which 9 carry pixels.
    const std::uint32_t stride = (img.Width * img.Bits + 31) / 32 * 4;
    const std::uint32_t offset = 14 + img.HeaderSize + 4 * std::uint32_t(img.Palette.size());
    std::vector<Byte> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, offset + stride * rows, 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, img.HeaderSize, 4);
    Put(out, std::uint32_t(img.Width), 4);
    Put(out, std::uint32_t(img.Height), 4);
    Put(out, 1, 2);
    Put(out, img.Bits, 2);
    Put(out, 0, 4); // uncompressed
    Put(out, stride * rows, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, std::uint32_t(img.Palette.size()), 4);
    Put(out, 0, 4);
    // The fields written so far end at byte 54, so this changes nothing for a 40-byte header; for
    // 108 it adds zeros up to byte 122, where the palette then starts.
    out.resize(14 + img.HeaderSize, 0);
    // Palette entries are stored blue, green, red, zero, while a TColorRef has red in its low
    // byte, so red and blue change places before the little-endian write.
    for (TColorRef c : img.Palette) Put(out, (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16), 4);
    for (int r = 0; r < rows; ++r) {
        // With a positive height the bottom row is stored first: for 3 rows, r = 0 takes y = 2.
        // Values stays top first either way.
        const int y = img.Height < 0 ? r : rows - 1 - r;
        std::vector<Byte> line(stride, 0);
        for (int x = 0; x < img.Width; ++x) {
            const std::uint32_t v = img.Values[std::size_t(y) * img.Width + x];
            if (img.Bits == 24) {
                line[3 * x] = Byte(v >> 16);
                line[3 * x + 1] = Byte(v >> 8);
                line[3 * x + 2] = Byte(v);
            } else {
                const int bit = x * img.Bits;
                // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 0 shifts by
                // 4 into the high half and x = 1 shifts by 0 into the low half.
                line[bit / 8] |= Byte(v << (8 - img.Bits - bit % 8));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

void ExpectPixels(const TDib& dib, const TBmpImage& img) {
    // The size checks come first because they return from this helper on failure, which keeps the
    // loops below from indexing Values with a wrong size.
    ASSERT_EQ(dib.Width(), img.Width);
    ASSERT_EQ(dib.Height(), std::abs(img.Height));
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) {
            const std::uint32_t v = img.Values[std::size_t(y) * img.Width + x];
            EXPECT_EQ(dib.Pixel(x, y), img.Bits == 24 ? v : img.Palette[v])
                << "pixel " << x << ", " << y;
        }
}

// Sizes that cross byte and padding boundaries at every depth.
TBmpImage Sample(int bits) {
    TBmpImage img;
    img.Bits = bits;
    img.Width = bits == 1 ? 11 : bits == 4 ? 5 : 3;
    img.Height = 3;
    if (bits <= 8) {
        // Eight bits get only 7 colours, so the decoder has to honour the count in the header
        // instead of assuming 256 entries.
        const int colors = bits == 8 ? 7 : 1 << bits;
        // The mask matters for the sixteenth colour: 0x102030 * 16 is 0x1020300, which would spill
        // into the high byte, and becomes 0x020300.
        for (int i = 0; i < colors; ++i) img.Palette.push_back(0x102030u * (i + 1) & 0xFFFFFF);
    }
    for (int i = 0; i < img.Width * img.Height; ++i) {
        // The factor stays below 85, so the largest channel is 3 * 84 = 252 and none carries into
        // its neighbour.
        if (bits == 24)
            img.Values.push_back(0x010203u * (i * 37 % 85));
        else
            img.Values.push_back((i * 5 + i / img.Width) % img.Palette.size());
    }
    return img;
}

class DibDecodeTest : public ::testing::TestWithParam<int> {};

TEST_P(DibDecodeTest, DecodesEveryPixel) {
    TBmpImage img = Sample(GetParam());
    ExpectPixels(TDib::FromBmp(BuildBmp(img)), img);
    // Only the storage order flips; the same Values must come back, as ExpectPixels takes the
    // absolute height.
    img.Height = -img.Height;
    ExpectPixels(TDib::FromBmp(BuildBmp(img)), img);
}

TEST_P(DibDecodeTest, TheLongerHeadersPutThePaletteAfterThem) {
    TBmpImage img = Sample(GetParam());
    for (std::uint32_t size : {108u, 124u}) {
        img.HeaderSize = size;
        ExpectPixels(TDib::FromBmp(BuildBmp(img)), img);
    }
}

TEST_P(DibDecodeTest, EveryTruncationIsRejected) {
    const std::vector<Byte> bytes = BuildBmp(Sample(GetParam()));
    // The cuts include those that lose only padding of the last row, so a file must hold its final
    // row at full stride.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(TDib::FromBmp(std::span(bytes).first(n)), EInvalidGraphic)
            << "cut at " << n << " of " << bytes.size();
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDecodeTest, ::testing::Values(1, 4, 8, 24),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

// A one-row file of the depths and headers that BuildBmp does not make: the tables (masks or
// palette) and the row's bytes as given.
std::vector<Byte> BuildRow(bool core, int bits, std::uint32_t compression, int width,
                           const std::vector<Byte>& tables, std::vector<Byte> row) {
    const std::uint32_t header = core ? 12 : 40;
    // Callers list only the bytes that matter; zeros fill the row up to its 32-bit boundary.
    row.resize((width * bits + 31) / 32 * 4, 0);
    const std::uint32_t offset = 14 + header + std::uint32_t(tables.size());
    std::vector<Byte> out{'B', 'M'};
    Put(out, offset + std::uint32_t(row.size()), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, header, 4);
    // The 12-byte core header has 16-bit width and height and ends after the depth, so compression
    // is ignored for it.
    Put(out, std::uint32_t(width), core ? 2 : 4);
    Put(out, 1, core ? 2 : 4);
    Put(out, 1, 2);
    Put(out, std::uint32_t(bits), 2);
    if (!core) {
        Put(out, compression, 4);
        out.resize(14 + header, 0);
    }
    out.insert(out.end(), tables.begin(), tables.end());
    out.insert(out.end(), row.begin(), row.end());
    return out;
}

struct RowCase {
    const char* Name;
    std::vector<Byte> File;
    std::vector<TColorRef> Pixels;
    // GoogleTest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.Name; }
};

class DibRowTest : public ::testing::TestWithParam<RowCase> {};

// Channels of fewer than 8 bits are stretched to 0..255 with rounding. In the 565 case the pixel
// 0x0400 has green 32 of 63: 32 * 255 / 63 = 129.5, giving 130, or 0x82.
TEST_P(DibRowTest, DecodesEachChannelScaledToEightBits) {
    const TDib dib = TDib::FromBmp(GetParam().File);
    ASSERT_EQ(dib.Width(), int(GetParam().Pixels.size()));
    for (int x = 0; x < dib.Width(); ++x)
        EXPECT_EQ(dib.Pixel(x, 0), GetParam().Pixels[x]) << "pixel " << x;
}

// Colours are 0x00BBGGRR; five bits of 16 are 16 * 255 / 31, rounded.
INSTANTIATE_TEST_SUITE_P(
    Depths, DibRowTest,
    ::testing::Values(
        RowCase{"Sixteen555",
                BuildRow(false, 16, 0, 4, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}),
                {0x0000FF, 0x00FF00, 0xFF0000, 0x848484}},
        RowCase{"Sixteen565Bitfields",
                BuildRow(false, 16, 3, 2, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
                         {0xE0, 0x07, 0x00, 0x04}),
                {0x00FF00, 0x008200}},
        RowCase{"ThirtyTwo",
                BuildRow(false, 32, 0, 2, {}, {0x56, 0x34, 0x12, 0xFF, 0, 0, 0xFF, 0}),
                {0x563412, 0x0000FF}},
        RowCase{"ThirtyTwoBitfields",
                BuildRow(false, 32, 3, 1, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0},
                         {0x11, 0x22, 0x33, 0x00}),
                {0x332211}},
        RowCase{"CoreHeaderPalette",
                BuildRow(true, 8, 0, 2, std::vector<Byte>(3 * 256, 0x40), {0x01, 0x00}),
                {0x404040, 0x404040}},
        RowCase{"CoreHeader24", BuildRow(true, 24, 0, 1, {}, {0x03, 0x02, 0x01}), {0x030201}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Damage edits a good file in place; Message is a fragment that must occur in the exception's
// text, so rewording the decoder's messages can fail these cases.
struct CorruptCase {
    const char* Name;
    std::function<void(std::vector<Byte>&)> Damage;
    const char* Message;
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.Name; }
};

class DibCorruptTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(DibCorruptTest, ThrowsInvalidGraphicWithAClearMessage) {
    // This file has 14 + 40 + 7 * 4 = 82 bytes before the pixels, then 3 rows of 4 bytes, 94 in
    // all.
    std::vector<Byte> bytes = BuildBmp(Sample(8));
    GetParam().Damage(bytes);
    try {
        TDib::FromBmp(bytes);
        FAIL() << "decoded a damaged bitmap";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find(GetParam().Message), std::string::npos) << e.Message();
    }
}

// Patched offsets count from the file's start: 10 pixel offset, 14 header size, 18 width, 22
// height, 26 planes, 28 depth, 30 compression, 46 palette count. A count of 200 is legal for 8
// bits but needs 800 bytes. The byte at size - 4 begins the last stored row, the image's top one,
// and index 255 is beyond its 7 colours.
INSTANTIATE_TEST_SUITE_P(
    Damages, DibCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", [](auto& b) { b.clear(); }, "empty"},
        CorruptCase{"BadMagic", [](auto& b) { b[0] = 'X'; }, "signature"},
        CorruptCase{"HeaderCutShort", [](auto& b) { b.resize(30); }, "header is cut short"},
        CorruptCase{"PixelsCutShort", [](auto& b) { b.pop_back(); }, "pixel data is cut short"},
        CorruptCase{"ZeroWidth", [](auto& b) { Patch(b, 18, 0); }, "width"},
        CorruptCase{"ZeroHeight", [](auto& b) { Patch(b, 22, 0); }, "height"},
        CorruptCase{"NegativeWidth", [](auto& b) { Patch(b, 18, std::uint32_t(-3)); }, "width"},
        CorruptCase{"HugeWidth", [](auto& b) { Patch(b, 18, 0x7FFFFFFF); }, "width"},
        CorruptCase{"HugeHeight", [](auto& b) { Patch(b, 22, 0x80000000); }, "height"},
        // Within the size limits, but far more pixels than the file holds.
        CorruptCase{"LargeDimensions",
                    [](auto& b) {
                        // At 8 bits this asks for 30000 * 30000 = 900,000,000 bytes of pixels from
                        // a 94-byte file.
                        Patch(b, 18, 30000);
                        Patch(b, 22, 30000);
                    },
                    "pixel data is cut short"},
        CorruptCase{"OddHeaderSize", [](auto& b) { Patch(b, 14, 20); }, "header size"},
        CorruptCase{"HugeHeaderSize", [](auto& b) { Patch(b, 14, 0xFFFFFFF0); }, "header size"},
        CorruptCase{"TwoPlanes", [](auto& b) { Patch(b, 26, 2, 2); }, "plane"},
        CorruptCase{"SevenBits", [](auto& b) { Patch(b, 28, 7, 2); }, "colour depth"},
        CorruptCase{"Compressed", [](auto& b) { Patch(b, 30, 1); }, "compressed"},
        CorruptCase{"PaletteTooLarge", [](auto& b) { Patch(b, 46, 257); }, "colour table"},
        CorruptCase{"PaletteCutShort", [](auto& b) { Patch(b, 46, 200); }, "colour table"},
        CorruptCase{"OffsetBeyondFile", [](auto& b) { Patch(b, 10, 0xFFFFFF00); }, "offset"},
        CorruptCase{"OffsetInsideHeader", [](auto& b) { Patch(b, 10, 20); }, "offset"},
        CorruptCase{"IndexOutsidePalette", [](auto& b) { b[b.size() - 4] = 0xFF; }, "palette"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DibTest, EncodesA24BitFileThatDecodesToTheSamePixels) {
    TDib dib(5, 3, 0x123456);
    dib.SetPixel(0, 0, 0xFF0000);
    dib.SetPixel(4, 2, 0x0000FF);
    dib.SetPixel(2, 1, 0xFF0000FF); // the high byte is not part of the colour
    const std::vector<Byte> bytes = dib.ToBmp();
    // Five pixels take 15 bytes, padded to 16 a row.
    ASSERT_EQ(bytes.size(), 14u + 40 + 3 * 16);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28], 24) << "bits a pixel";
    const TDib back = TDib::FromBmp(bytes);
    EXPECT_EQ(back, dib);
    EXPECT_EQ(back.Pixel(2, 1), 0x0000FFu);
}

// Valid coordinates run from 0 to size - 1, so 2 is already outside; the final comparison shows
// the stray writes changed no pixel.
TEST(DibTest, PixelsOutsideTheImageReadInvalidAndIgnoreWrites) {
    TDib dib(2, 2, 0x00FF00);
    EXPECT_EQ(dib.Pixel(2, 0), CLR_INVALID);
    EXPECT_EQ(dib.Pixel(0, -1), CLR_INVALID);
    dib.SetPixel(-1, 0, 0);
    dib.SetPixel(0, 2, 0);
    EXPECT_EQ(dib, TDib(2, 2, 0x00FF00));
}

// A zero side is accepted and makes an empty image, while a negative or too large one throws;
// encoding an image without pixels throws too.
TEST(DibTest, RejectsImpossibleSizesAndEmptyEncodes) {
    EXPECT_THROW(TDib(-1, 4), EInvalidGraphic);
    EXPECT_THROW(TDib(4, 40000), EInvalidGraphic);
    EXPECT_TRUE(TDib(0, 5).Empty());
    EXPECT_THROW(TDib().ToBmp(), EInvalidGraphic);
}

} // namespace
} // namespace vcl
