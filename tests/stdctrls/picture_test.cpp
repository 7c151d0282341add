/*
 * Tests how bitmaps and pictures load, save, copy and own their images, and that a failed load
 * leaves them as they were. The small sample image serves most tests: its BMP bytes are loaded,
 * spoilt, wrapped as stored form data or registered as a resource, and the outcome is compared by
 * handle, by pixels or by the bytes saved again. A counter connected to OnChange tells how often a
 * change was reported. A handle passed to SetHandle belongs to the bitmap from then on, until
 * ReleaseHandle gives it back.
 */
#include "tests/stdctrls/helpers.h"
#include "vcl/core/filer.h"
#include "vcl/core/resources.h"
#include "vcl/core/streams.h"
#include "vcl/stdctrls/buttons.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/ui/picture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vcltest {
namespace {

// Overwrites size bytes in place, lowest byte first, without growing the vector, so at + size must
// not pass its end. Patch(b, 28, 7, 2) writes 07 00.
void Patch(std::vector<Byte>& bytes, std::size_t at, std::uint32_t v, int size = 4) {
    for (int i = 0; i < size; ++i) bytes[at + i] = Byte(v >> (8 * i));
}

void Load(TBitmap& bitmap, const std::vector<Byte>& file) {
    TMemoryStream stream(file);
    bitmap.LoadFromStream(stream);
}

std::vector<Byte> Saved(const TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

// A short string, as the stored data of a picture starts with its graphic's class name.
std::vector<Byte> ShortString(const std::string& s) {
    // The whole vector is first filled with the length, then all but the first byte is
    // overwritten: "TBitmap" gives 7, 'T', 'B' and so on. The length has one byte, so s may have
    // at most 255 characters.
    std::vector<Byte> out(1 + s.size(), Byte(s.size()));
    std::copy(s.begin(), s.end(), out.begin() + 1);
    return out;
}

std::vector<Byte> operator+(std::vector<Byte> a, const std::vector<Byte>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Byte> LE32(std::size_t v) {
    std::vector<Byte> out;
    PutLE(out, std::uint32_t(v), 4);
    return out;
}

struct TCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
    TNotifyEvent Event() { return MakeEvent<&TCounter::Changed>(this); }
};

TEST(BitmapTest, LoadsAndSavesTheFileItWasGiven) {
    TBitmap bitmap;
    TCounter changes;
    bitmap.OnChange = changes.Event();
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);

    const std::vector<Byte> paletted = PalettedBmp();
    Load(bitmap, paletted);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Handle()->Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(bitmap.Handle()->Pixel(1, 1), 0x00FF00u);
    // An 8-bit file comes back as it was, not as the 24-bit file the image would make.
    EXPECT_EQ(Saved(bitmap), paletted);

    // A new handle replaces the loaded file as what gets saved, so the saved bytes now decode to
    // the sample image and not to the paletted one.
    bitmap.SetHandle(new TDib(SampleImage()));
    EXPECT_EQ(changes.Count, 2);
    EXPECT_EQ(TDib::FromBmp(Saved(bitmap)), SampleImage());
}

TEST(BitmapTest, CorruptFilesRaiseAndLeaveTheBitmapAsItWas) {
    const std::vector<Byte> good = SampleImage().ToBmp();
    // Each case spoils a copy of a good file in one way. A BMP file has the pixel offset at byte
    // 10, the width at 18, the height at 22, the depth at 28 and the compression at 30. The file
    // header takes 14 bytes and the bitmap header the next 40, so cutting at 10 and at 30 ends
    // inside the first and the second.
    const struct {
        const char* Name;
        std::function<void(std::vector<Byte>&)> Spoil;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"bad signature", [](auto& b) { b[0] = 'X'; }},
        {"file header cut short", [](auto& b) { b.resize(10); }},
        {"bitmap header cut short", [](auto& b) { b.resize(30); }},
        {"pixel data cut short", [](auto& b) { b.resize(b.size() - 5); }},
        {"zero width", [](auto& b) { Patch(b, 18, 0); }},
        {"absurd height", [](auto& b) { Patch(b, 22, 0x7FFFFFFF); }},
        {"unsupported depth", [](auto& b) { Patch(b, 28, 7, 2); }},
        {"compressed", [](auto& b) { Patch(b, 30, 1); }},
        {"pixel offset past the end", [](auto& b) { Patch(b, 10, 0xFFFF); }},
    };
    TBitmap bitmap;
    Load(bitmap, good);
    // Kept to show that a failed load neither frees nor replaces the image: the same handle, with
    // the same pixels, must still be there after every case.
    const HBITMAP before = bitmap.Handle();
    TCounter changes;
    bitmap.OnChange = changes.Event();
    for (const auto& c : cases) {
        std::vector<Byte> bytes = good;
        c.Spoil(bytes);
        try {
            Load(bitmap, bytes);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Invalid bitmap: ", 0), 0u) << e.what();
        }
        EXPECT_EQ(bitmap.Handle(), before) << c.Name;
        EXPECT_EQ(*bitmap.Handle(), SampleImage()) << c.Name;
        EXPECT_EQ(Saved(bitmap), good) << c.Name;
    }
    EXPECT_EQ(changes.Count, 0);
}

// Stored data reaches the picture and the glyph through the form reader.
TEST(BitmapTest, CorruptStoredDataRaisesAndLeavesThePictureAsItWas) {
    const std::vector<Byte> good = SampleImage().ToBmp();
    std::vector<Byte> badFile = good;
    badFile[1] = 'X';
    const std::vector<Byte> bitmapClass = ShortString("TBitmap");
    // Stored picture data is the class name as a short string, a four-byte size and then that many
    // bytes of BMP file. The size must match exactly: one byte too few is refused just as ten too
    // many. The TIcon case is whole except for its class name, so the name alone must make it
    // fail.
    const struct {
        const char* Name;
        std::vector<Byte> Data;
    } cases[] = {
        {"empty", {}},
        {"class name cut short", {7, 'T', 'B', 'i'}},
        {"unknown graphic class", ShortString("TIcon") + LE32(good.size()) + good},
        {"size cut short", bitmapClass + std::vector<Byte>{1, 0}},
        {"size past the data", bitmapClass + LE32(good.size() + 10) + good},
        {"size short of the data", bitmapClass + LE32(good.size() - 1) + good},
        {"corrupt file", bitmapClass + LE32(badFile.size()) + badFile},
    };
    TImage image(nullptr);
    image.Picture()->Bitmap()->SetHandle(new TDib(SampleImage()));
    const TGraphic* before = image.Picture()->Graphic();
    for (const auto& c : cases) {
        const std::string text =
            "object Image1: TImage\n  Picture.Data = {" + Hex(c.Data) + "}\nend\n";
        EXPECT_THROW(ReadComponentFromText(text, &image), EInvalidGraphic) << c.Name;
        EXPECT_EQ(image.Picture()->Graphic(), before) << c.Name;
        EXPECT_EQ(*image.Picture()->Bitmap()->Handle(), SampleImage()) << c.Name;
    }

    // A glyph stores the bitmap's data without a class name.
    TSpeedButton button(nullptr);
    button.Glyph()->SetHandle(new TDib(SampleImage()));
    for (const std::vector<Byte>& data :
         {std::vector<Byte>{}, LE32(good.size() + 1) + good, LE32(badFile.size()) + badFile}) {
        const std::string text =
            "object SpeedButton1: TSpeedButton\n  Glyph.Data = {" + Hex(data) + "}\nend\n";
        EXPECT_THROW(ReadComponentFromText(text, &button), EInvalidGraphic) << Hex(data);
        EXPECT_EQ(*button.Glyph()->Handle(), SampleImage());
    }
}

const std::vector<Byte>& GlyphFile() {
    // Static, so the bytes registered as a resource keep their address until the program ends.
    static const std::vector<Byte> file = SampleImage().ToBmp();
    return file;
}

void RegisterTestBitmaps() {
    // Starts with the right signature but is shorter than a BMP file header, so the resource is
    // found and only decoding it fails.
    static const std::vector<Byte> broken = {'B', 'M', 1, 2, 3};
    RegisterResource("TEST_GLYPH", RT_BITMAP, GlyphFile().data(), GlyphFile().size());
    RegisterResource("TEST_BROKEN", RT_BITMAP, broken.data(), broken.size());
}

// Ownership of the handles shows under the sanitizers: a handle freed twice or never
// fails the run.
TEST(BitmapTest, TakesOverTheHandleOfALoadedBitmapResource) {
    RegisterTestBitmaps();
    // A missing resource gives null here, while a corrupt one raises; LoadFromResourceName below
    // raises for both, with different exceptions.
    EXPECT_EQ(LoadBitmap(HInstance, "NO_SUCH_BITMAP"), nullptr);
    EXPECT_THROW(LoadBitmap(HInstance, "TEST_BROKEN"), EInvalidGraphic);

    HBITMAP first = LoadBitmap(HInstance, "TEST_GLYPH");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, SampleImage());
    {
        TBitmap glyph;
        glyph.SetHandle(first);
        EXPECT_EQ(glyph.Handle(), first);
        glyph.SetHandle(first); // the same handle again changes nothing
        EXPECT_EQ(glyph.Handle(), first);

        HBITMAP second = LoadBitmap(HInstance, "TEST_GLYPH");
        glyph.SetHandle(second); // frees the first
        // ReleaseHandle hands ownership back and leaves the bitmap empty, so the test has to
        // delete the handle itself.
        EXPECT_EQ(glyph.ReleaseHandle(), second);
        EXPECT_TRUE(glyph.Empty());
        EXPECT_EQ(glyph.Handle(), nullptr);
        delete second;

        glyph.SetHandle(LoadBitmap(HInstance, "TEST_GLYPH")); // freed with the bitmap
    }

    TBitmap bitmap;
    bitmap.LoadFromResourceName(HInstance, "TEST_GLYPH");
    EXPECT_EQ(*bitmap.Handle(), SampleImage());
    EXPECT_EQ(Saved(bitmap), GlyphFile());
    EXPECT_THROW(bitmap.LoadFromResourceName(HInstance, "NO_SUCH_BITMAP"), EResNotFound);
    EXPECT_THROW(bitmap.LoadFromResourceName(HInstance, "TEST_BROKEN"), EInvalidGraphic);
    EXPECT_EQ(*bitmap.Handle(), SampleImage());
}

TEST(BitmapTest, AssignCopiesTheImage) {
    TBitmap a, b;
    a.SetHandle(new TDib(SampleImage()));
    b.Assign(&a);
    ASSERT_NE(b.Handle(), nullptr);
    EXPECT_NE(b.Handle(), a.Handle());
    EXPECT_EQ(*b.Handle(), SampleImage());
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty());
    EXPECT_FALSE(a.Empty());
}

TEST(BitmapTest, TheTransparentColourIsThatOfTheBottomLeftPixel) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.TransparentColor(), clBlack);
    TDib image = SampleImage();
    bitmap.SetHandle(new TDib(image));
    EXPECT_EQ(bitmap.TransparentColor(), clRed);
    // This changes the test's own copy; the bitmap holds another and gets the new colour only
    // through the next SetHandle. With a height of 3 the bottom-left pixel is (0, 2).
    image.SetPixel(0, 2, 0x123456);
    bitmap.SetHandle(new TDib(image));
    EXPECT_EQ(bitmap.TransparentColor(), 0x123456);
}

TEST(PictureTest, HoldsACopyOfItsGraphicAndReportsItsChanges) {
    TPicture picture;
    TCounter changes;
    picture.OnChange = changes.Event();
    EXPECT_EQ(picture.Graphic(), nullptr);

    // Asking an empty picture for its bitmap creates one, and that already counts as a change.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(picture.Graphic(), bitmap);
    bitmap->SetHandle(new TDib(SampleImage()));
    EXPECT_EQ(changes.Count, 2);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);

    TPicture copy;
    copy.Assign(&picture);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Graphic(), picture.Graphic());
    EXPECT_EQ(*copy.Bitmap()->Handle(), SampleImage());
    // Emptying the copy must neither empty the original nor reach its OnChange, so the count stays
    // at 2.
    copy.Bitmap()->Assign(nullptr);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(changes.Count, 2);

    TBitmap other;
    other.SetHandle(new TDib(7, 5));
    // The picture takes a copy, so other remains the test's own.
    picture.SetGraphic(&other);
    EXPECT_EQ(changes.Count, 3);
    EXPECT_NE(picture.Graphic(), &other);
    EXPECT_EQ(picture.Width(), 7);

    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(changes.Count, 4);
}

} // namespace
} // namespace vcltest
