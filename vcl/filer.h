// Reading and writing components in the binary form stream.
#pragma once

#include "vcl/classes.h"
#include "vcl/streams.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

enum class TValueType : Byte {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
};

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

class TFiler : public TObject {
    VCL_DECLARE_CLASS(TFiler, TObject)
public:
    explicit TFiler(TStream& stream) : FStream(stream) {}

    // Gives the class being filed a pseudo-property: while reading, readData runs when the
    // stream holds an entry of that name; while writing, writeData runs and the entry is
    // written only when hasData is true.
    virtual void DefineProperty(const std::string& name, TReaderProc readData,
                                TWriterProc writeData, bool hasData) = 0;
    // The same for raw bytes, stored as a binary value.
    virtual void DefineBinaryProperty(const std::string& name, TStreamProc readData,
                                      TStreamProc writeData, bool hasData) = 0;

    TComponent* Root() const { return FRoot; }
    TStream& Stream() const { return FStream; }

protected:
    TStream& FStream;
    TComponent* FRoot = nullptr;
};

class TReader : public TFiler {
    VCL_DECLARE_CLASS(TReader, TFiler)
public:
    explicit TReader(TStream& stream);
    ~TReader() override;

    void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, TStreamProc readData,
                              TStreamProc writeData, bool hasData) override;

    // Reads a whole form into root (or, with root null, creates the root from its class
    // name with the given owner) and returns it. On failure every component created so far
    // is freed and EReadError (or EClassNotFound) is raised.
    TComponent* ReadRootComponent(TComponent* root, TComponent* owner = nullptr);

    TValueType NextValue();
    TValueType ReadValue();
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    long ReadInteger();
    std::string ReadString();
    std::string ReadIdent();
    bool ReadBoolean();
    double ReadFloat();
    std::vector<std::uint8_t> ReadBinary();
    std::string ReadStr(); // a length-prefixed string without a value-type byte
    void SkipValue();

    TComponent* Owner() const { return FOwner; }
    TComponent* Parent() const { return FParent; }
    // Where in the stream we are, for error messages.
    std::string Location() const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    friend struct ReaderAccess;
};

class TWriter : public TFiler {
    VCL_DECLARE_CLASS(TWriter, TFiler)
public:
    explicit TWriter(TStream& stream);
    ~TWriter() override;

    void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, TStreamProc readData,
                              TStreamProc writeData, bool hasData) override;

    // Writes root with its published properties and, recursively, its children.
    void WriteRootComponent(TComponent* root);

    void WriteValue(TValueType v);
    void WriteListBegin();
    void WriteListEnd();
    void WriteInteger(long value); // the smallest of the three integer encodings
    void WriteString(const std::string& value);
    void WriteIdent(const std::string& ident);
    void WriteBoolean(bool value);
    void WriteFloat(double value);
    void WriteBinary(std::span<const std::uint8_t> data);
    void WriteStr(const std::string& s); // a length-prefixed string without a type byte

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
    friend struct WriterAccess;
};

// Conveniences over TReader and TWriter.
TComponent* ReadComponentFromStream(TStream& stream, TComponent* root, TComponent* owner = nullptr);
void WriteComponentToStream(TStream& stream, TComponent* root);
// Reads the form resource named after root's class ("TFORM1") into root.
void ReadComponentRes(const std::string& resName, TComponent* root);
// Text form conveniences used by tests and tools.
TComponent* ReadComponentFromText(const std::string& text, TComponent* root,
                                  TComponent* owner = nullptr);
std::string WriteComponentToText(TComponent* root);

} // namespace vcl
