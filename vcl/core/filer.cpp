/*
 * Keeps the pair of colour-name converters that another unit registers, and wraps TReader and
 * TWriter in single calls for streams, resources and text. Text always passes through the binary
 * form: it is converted to binary before reading, and a component is written as binary before it
 * becomes text.
 */
#include "vcl/core/filer.h"

#include "vcl/core/formtext.h"
#include "vcl/core/resources.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TFiler);

namespace {
struct TColorIdents {
    TIdentToInt IdentToInt;
    TIntToIdent IntToIdent;
};
// Reached through a function so that a registrar running during static initialisation in
// another unit finds it constructed.
TColorIdents& ColorIdents() {
    static TColorIdents idents;
    return idents;
}
} // namespace

void RegisterColorIdents(TIdentToInt identToInt, TIntToIdent intToIdent) {
    ColorIdents() = {std::move(identToInt), std::move(intToIdent)};
}

bool IdentToColorValue(const std::string& ident, long long& value) {
    const auto& map = ColorIdents().IdentToInt;
    // An empty std::function tests false, so with nothing registered this returns false and leaves
    // value alone, where calling it would throw std::bad_function_call.
    return map && map(ident, value);
}

bool ColorValueToIdent(long long value, std::string& ident) {
    const auto& map = ColorIdents().IntToIdent;
    return map && map(value, ident);
}

TComponent* ReadComponentFromStream(TStream& stream, TComponent* root, TComponent* owner) {
    TReader reader(stream);
    return reader.ReadRootComponent(root, owner);
}

void WriteComponentToStream(TStream& stream, TComponent* root) {
    TWriter writer(stream);
    writer.WriteRootComponent(root);
}

void ReadComponentRes(const std::string& resName, TComponent* root) {
    TResourceStream stream(resName, RT_RCDATA);
    ReadComponentFromStream(stream, root);
}

TComponent* ReadComponentFromText(const std::string& text, TComponent* root, TComponent* owner) {
    // Declared ahead of the reader, which keeps only a pointer to it, so it is destroyed after the
    // reader.
    TTextPlaces places;
    TMemoryStream stream(ObjectTextToBinary(text, &places));
    TReader reader(stream);
    reader.SetTextPlaces(&places);
    return reader.ReadRootComponent(root, owner);
}

std::string WriteComponentToText(TComponent* root) {
    TMemoryStream stream;
    WriteComponentToStream(stream, root);
    return ObjectBinaryToText(stream.Memory());
}

} // namespace vcl
