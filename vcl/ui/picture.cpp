/*
 * Keeps an image as decoded pixels beside the BMP bytes it came from, and lets a picture own one
 * such graphic at a time. Loading from a stream, a resource or a form description decodes first
 * and then swaps the image in through TakeImage, which frees the old one and raises OnChange. A
 * picture hooks the OnChange of the graphic it holds, so a change of the bitmap travels on to the
 * picture's own OnChange. Graphics given to a picture are cloned, so it shares none with the
 * giver.
 */
#include "vcl/ui/picture.h"

#include "vcl/core/filer.h"
#include "vcl/core/resources.h"
#include "vcl/core/streams.h"

#include <map>
#include <memory>
#include <string>

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphic);
VCL_IMPLEMENT_CLASS(TBitmap);
VCL_IMPLEMENT_CLASS(TPicture);

namespace {

// A position at or past the end gives an empty vector, not a huge size made from a negative
// number.
std::vector<Byte> ReadRest(TStream& stream) {
    const long rest = stream.Size() - stream.Position();
    std::vector<Byte> bytes(std::size_t(rest > 0 ? rest : 0));
    stream.ReadBuffer(bytes.data(), long(bytes.size()));
    return bytes;
}

// Writes the lowest byte first by shifting, so the layout does not depend on the machine's byte
// order.
void WriteLE32(TStream& stream, std::uint32_t v) {
    const Byte b[4] = {Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)};
    stream.WriteBuffer(b, 4);
}

} // namespace

// ---- TGraphic -------------------------------------------------------------------------------

void TGraphic::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); },
        !Empty());
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::Draw(int X, int Y, TGraphic* graphic) {
    // The check for an empty graphic belongs here, because TBitmap::Draw dereferences its handle
    // without one.
    if (graphic != nullptr && !graphic->Empty()) graphic->Draw(*this, X, Y);
}

// ---- TBitmap --------------------------------------------------------------------------------

TBitmap::~TBitmap() {
    delete FHandle;
}

TColor TBitmap::TransparentColor() const {
    // Rows count from the top, so the bottom-left pixel of a 16 by 16 image is (0, 15).
    return Empty() ? clBlack : TColor(FHandle->Pixel(0, FHandle->Height() - 1));
}

void TBitmap::LoadFromStream(TStream& stream) {
    LoadFile(ReadRest(stream));
}

void TBitmap::SaveToStream(TStream& stream) const {
    if (Empty()) return;
    const std::vector<Byte> file = FFile.empty() ? FHandle->ToBmp() : FFile;
    stream.WriteBuffer(file.data(), long(file.size()));
}

void TBitmap::LoadFromResourceName(HINSTANCE, const std::string& name) {
    const std::span<const Byte> data = LoadResource(name, RT_BITMAP);
    LoadFile({data.begin(), data.end()});
}

void TBitmap::SetHandle(HBITMAP value) {
    // TakeImage deletes the old image first, so passing it the current handle would leave the
    // bitmap with a freed one.
    if (value != FHandle) TakeImage(value, {});
}

HBITMAP TBitmap::ReleaseHandle() {
    HBITMAP handle = FHandle;
    // The handle is dropped before Changed runs, so handlers already see an empty bitmap and the
    // destructor cannot free the caller's image.
    FHandle = nullptr;
    FFile.clear();
    if (handle != nullptr) Changed();
    return handle;
}

void TBitmap::Assign(TPersistent* source) {
    if (source == this) return;
    if (source == nullptr) {
        TakeImage(nullptr, {});
    } else if (auto* other = Cast<TBitmap>(source)) {
        TakeImage(other->FHandle ? new TDib(*other->FHandle) : nullptr, other->FFile);
    } else {
        inherited::Assign(source);
    }
}

TGraphic* TBitmap::Clone() const {
    // The fields are set directly, so no change is raised, and OnChange is not copied: the clone
    // starts without a listener until Hold gives it one.
    auto* copy = new TBitmap;
    copy->FHandle = FHandle ? new TDib(*FHandle) : nullptr;
    copy->FFile = FFile;
    return copy;
}

void TBitmap::Draw(TCanvas& canvas, int x, int y) const {
    canvas.Handle()->DrawBitmap(x, y, *FHandle);
}

void TBitmap::ReadData(TStream& stream) {
    const long rest = stream.Size() - stream.Position();
    Byte size[4];
    if (rest < 4 || stream.Read(size, 4) != 4)
        throw EInvalidGraphic("Invalid bitmap: the stored data is cut short");
    // Little-endian: the bytes 46 01 00 00 in hex give 0x146, or 326. The top byte is widened to
    // unsigned first, since shifting it as an int could reach the sign bit.
    const std::uint32_t stored =
        size[0] | size[1] << 8 | size[2] << 16 | std::uint32_t(size[3]) << 24;
    if (stored != std::uint32_t(rest - 4))
        throw EInvalidGraphic("Invalid bitmap: the stored size " + std::to_string(stored) +
                              " does not match the " + std::to_string(rest - 4) + " bytes stored");
    if (stored == 0)
        TakeImage(nullptr, {});
    else
        LoadFile(ReadRest(stream));
}

// The file goes to memory first because its size has to precede it. An empty bitmap writes a size
// of 0 and nothing more, which ReadData turns back into an empty bitmap.
void TBitmap::WriteData(TStream& stream) const {
    TMemoryStream file;
    SaveToStream(file);
    WriteLE32(stream, std::uint32_t(file.Bytes().size()));
    stream.WriteBuffer(file.Bytes().data(), long(file.Bytes().size()));
}

void TBitmap::LoadFile(std::vector<Byte> file) {
    // Decoding comes first, so a file that fails leaves the bitmap as it was.
    auto image = std::make_unique<TDib>(TDib::FromBmp(file));
    TakeImage(image.release(), std::move(file));
}

// Becomes the owner of image, which must not be the one already held. Changed comes last, when the
// pixels and the file bytes match again.
void TBitmap::TakeImage(HBITMAP image, std::vector<Byte> file) {
    delete FHandle;
    FHandle = image;
    FFile = std::move(file);
    Changed();
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const TResource* resource = name ? FindResource(name, RT_BITMAP) : nullptr;
    if (resource == nullptr) return nullptr;
    // Embedded resources never change, and a control that loads its glyph as it is made
    // would decode the same bytes again for every instance.
    static std::map<const TResource*, TDib> decoded;
    auto found = decoded.find(resource);
    if (found == decoded.end())
        found = decoded.emplace(resource, TDib::FromBmp(resource->Data)).first;
    // The caller owns this copy and must free it; the decoded original stays in the map.
    return new TDib(found->second);
}

// ---- TPicture -------------------------------------------------------------------------------

TPicture::~TPicture() {
    delete FGraphic;
}

void TPicture::SetGraphic(TGraphic* value) {
    // The clone is made before Hold deletes the old graphic, so assigning a picture its own
    // graphic works.
    Hold(value ? value->Clone() : nullptr);
}

TBitmap* TPicture::Bitmap() {
    TBitmap* bitmap = Cast<TBitmap>(FGraphic);
    // Creating the bitmap goes through Hold, so merely asking for it can raise OnChange.
    if (bitmap == nullptr) Hold(bitmap = new TBitmap);
    return bitmap;
}

void TPicture::Assign(TPersistent* source) {
    if (source == nullptr)
        SetGraphic(nullptr);
    else if (auto* picture = Cast<TPicture>(source))
        SetGraphic(picture->FGraphic);
    else if (auto* graphic = Cast<TGraphic>(source))
        SetGraphic(graphic);
    else
        inherited::Assign(source);
}

void TPicture::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); },
        FGraphic != nullptr);
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

void TPicture::ReadData(TStream& stream) {
    Byte length = 0;
    if (stream.Read(&length, 1) != 1)
        throw EInvalidGraphic("Invalid picture: the stored data is empty");
    std::string className(length, '\0');
    if (stream.Read(className.data(), length) != length)
        throw EInvalidGraphic("Invalid picture: the graphic's class name is cut short");
    if (className.empty()) {
        Hold(nullptr);
        return;
    }
    // Bitmaps are the only kind of graphic the framework has.
    if (!SameText(className, TBitmap::StaticClass()->Name))
        throw EInvalidGraphic("Invalid picture: unknown graphic class " + className);
    // The new graphic has no listener while it reads, so only Hold reports the change. If ReadData
    // throws, the pointer frees it and the picture keeps its old graphic.
    std::unique_ptr<TGraphic> graphic = std::make_unique<TBitmap>();
    graphic->ReadData(stream);
    Hold(graphic.release());
}

// Needs a graphic, which is why DefineProperties passes whether there is one. A class name of
// seven letters is written as the byte 7 and then the letters.
void TPicture::WriteData(TStream& stream) const {
    const std::string className = FGraphic->ClassName();
    const Byte length = Byte(className.size());
    stream.WriteBuffer(&length, 1);
    stream.WriteBuffer(className.data(), length);
    FGraphic->WriteData(stream);
}

// Takes ownership of graphic, which must not be the one already held. The new one is in place
// before the old is deleted, so handlers of Changed never meet a freed graphic.
void TPicture::Hold(TGraphic* graphic) {
    TGraphic* old = FGraphic;
    FGraphic = graphic;
    if (graphic != nullptr) graphic->OnChange = MakeEvent<&TPicture::GraphicChanged>(this);
    delete old;
    Changed();
}

void TPicture::GraphicChanged(TObject*) {
    Changed();
}

} // namespace vcl
