// Pictures: the graphic base class, the bitmap, and the picture that holds a graphic of any
// kind for an image control. All three stream their pixels in form descriptions as the
// binary pseudo-property "Data", in the platform's layout.
#pragma once

#include "vcl/draw/dib.h"
#include "vcl/ui/graphics.h"
#include "vcl/ui/windows.h"

#include <string>
#include <vector>

namespace vcl {

class TStream;

/// An image that a picture holds, streamed in a form description.
class TGraphic : public TPersistent {
    VCL_DECLARE_CLASS(TGraphic, TPersistent)
public:
    /// Whether there is no image.
    virtual bool Empty() const = 0;
    /// In pixels; 0 when empty.
    virtual Integer Width() const = 0;
    /// In pixels; 0 when empty.
    virtual Integer Height() const = 0;

    /// The graphic's file format. A failed load raises EInvalidGraphic and leaves the graphic
    /// as it was.
    virtual void LoadFromStream(TStream& stream) = 0;
    /// Writes the graphic in its file format.
    virtual void SaveToStream(TStream& stream) const = 0;

    /// Raised by every change of the image.
    TNotifyEvent OnChange;

    void DefineProperties(TFiler& filer) override;

protected:
    friend class TCanvas;
    friend class TPicture;

    /// Draws at (x, y) on the canvas; only called when the graphic is not empty.
    virtual void Draw(TCanvas& canvas, int x, int y) const = 0;
    /// The form description's stored data, which runs to the end of the stream.
    virtual void ReadData(TStream& stream) = 0;
    /// Writes what ReadData reads.
    virtual void WriteData(TStream& stream) const = 0;
    /// A new graphic of the same class holding the same image.
    virtual TGraphic* Clone() const = 0;
    /// Raises OnChange.
    virtual void Changed();
};

/// A device-independent bitmap. Its handle is the decoded image, which the bitmap owns.
class TBitmap : public TGraphic {
    VCL_DECLARE_CLASS(TBitmap, TGraphic)
public:
    /// An empty bitmap.
    TBitmap() = default;
    /// Frees the image it owns.
    ~TBitmap() override;

    bool Empty() const override { return FHandle == nullptr || FHandle->Empty(); }
    Integer Width() const override { return FHandle ? FHandle->Width() : 0; }
    Integer Height() const override { return FHandle ? FHandle->Height() : 0; }
    /// The colour that glyphs leave out: that of the bottom-left pixel; clBlack when empty.
    TColor TransparentColor() const;

    /// A BMP file, read up to the end of the stream.
    void LoadFromStream(TStream& stream) override;
    /// A BMP file: the one loaded, byte for byte, or a 24-bit one for an image given as a
    /// handle. Nothing for an empty bitmap.
    void SaveToStream(TStream& stream) const override;
    /// The BITMAP resource of that name: EResNotFound when there is none.
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);

    /// Null when empty. Taking a handle (from LoadBitmap, say) makes the bitmap its owner,
    /// which frees it once, with the bitmap or when another image replaces it.
    HBITMAP Handle() const { return FHandle; }
    void SetHandle(HBITMAP value);
    /// Gives the handle up to the caller, who must free it; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();

    /// Copies another bitmap's image; null empties the bitmap.
    void Assign(TPersistent* source) override;

protected:
    void Draw(TCanvas& canvas, int x, int y) const override;
    /// The image's size in bytes, then its BMP file.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) const override;
    TGraphic* Clone() const override;

private:
    void LoadFile(std::vector<Byte> file);
    void TakeImage(HBITMAP image, std::vector<Byte> file);

    HBITMAP FHandle = nullptr;
    /// The file the image was decoded from, kept so saving gives back the same bytes.
    std::vector<Byte> FFile;
};

/// Holds one graphic, or none, and reports its changes.
class TPicture : public TPersistent {
    VCL_DECLARE_CLASS(TPicture, TPersistent)
public:
    /// An empty picture.
    TPicture() = default;
    /// Frees the graphic it holds.
    ~TPicture() override;

    /// Null when the picture holds nothing.
    TGraphic* Graphic() const { return FGraphic; }
    /// Holds a copy of value (nothing for null).
    void SetGraphic(TGraphic* value);
    /// The graphic as a bitmap; an empty bitmap replaces a graphic of another kind or none.
    TBitmap* Bitmap();
    /// Holds a copy of the bitmap (nothing for null).
    void SetBitmap(TBitmap* value) { SetGraphic(value); }

    /// The graphic's width; 0 for none.
    Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
    /// The graphic's height; 0 for none.
    Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }

    /// From another picture, from a graphic, or null to hold nothing.
    void Assign(TPersistent* source) override;
    /// "Data": the graphic's class name as a short string, then the graphic's own data.
    void DefineProperties(TFiler& filer) override;

    /// The picture or its graphic changed.
    TNotifyEvent OnChange;

protected:
    /// Raises OnChange.
    virtual void Changed();

private:
    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;
    void Hold(TGraphic* graphic);
    void GraphicChanged(TObject* Sender);

    TGraphic* FGraphic = nullptr;
};

} // namespace vcl
