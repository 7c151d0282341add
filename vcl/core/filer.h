// Reading and writing components in the binary form stream.
#pragma once

#include "vcl/core/classes.h"
#include "vcl/core/streams.h"

#include <array>
#include <cstdint>
#include <functional>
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
    vaSingle = 15,   ///< 4-byte float
    vaCurrency = 16, ///< 8-byte integer in units of 1/10,000
    vaDate = 17,     ///< 8-byte double, days since 30 December 1899
    vaWString = 18,  ///< 32-bit count of UTF-16 units, then the units
    vaInt64 = 19,
    vaUTF8String = 20, ///< 32-bit count of bytes, then the bytes
    vaDouble = 21,
};

/// How deeply a form stream nests: components within components below the root, and lists
/// and collections within each other in a property's value, each at most this many levels.
/// The reader, the writer and both text converters keep to it alike, so whatever one of them
/// makes the others take, and hostile input cannot exhaust the stack.
inline constexpr int MaxNesting = 256;

/// Marks an object as inherited from an ancestor form, at a given place among its siblings
/// (an integer value follows), or an inline frame: this prefix with the flags, written
/// before the class name. Class names therefore stay shorter than the prefix.
constexpr Byte ObjectPrefix = 0xF0;
enum TFilerFlag : Byte { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

class TTextPlaces;

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

/// What reads and writes components in the form stream share: the stream and the root.
class TFiler : public TObject {
    VCL_DECLARE_CLASS(TFiler, TObject)
public:
    /// A filer on the stream, which must outlive it.
    explicit TFiler(TStream& stream) : FStream(stream) {}

    /// Gives the class being filed a pseudo-property: while reading, readData runs when the
    /// stream holds an entry of that name; while writing, writeData runs and the entry is
    /// written only when hasData is true.
    virtual void DefineProperty(const std::string& name, TReaderProc readData,
                                TWriterProc writeData, bool hasData) = 0;
    /// The same for raw bytes, stored as a binary value.
    virtual void DefineBinaryProperty(const std::string& name, TStreamProc readData,
                                      TStreamProc writeData, bool hasData) = 0;

    /// The component at the top of the form being read or written.
    TComponent* Root() const { return FRoot; }

protected:
    /// The stream read or written.
    TStream& FStream;
    /// The root of the form being read or written.
    TComponent* FRoot = nullptr;
};

/// Asked for an event handler that the root does not publish with the event's parameters.
/// Left true, Error refuses the form; set to false, the event is left unbound, as a
/// previewer showing a form without its program's code wants.
using TMethodNotFoundEvent =
    TMethodPtr<TReader* /*Reader*/, const std::string& /*MethodName*/, bool& /*Error*/>;

/// Reads components from a binary form stream.
/// Reads the stream ahead a block at a time, as a form is read a byte or two per value; when
/// the reader goes, the stream is set back to just after the last value read.
class TReader : public TFiler {
    VCL_DECLARE_CLASS(TReader, TFiler)
public:
    /// A reader from the stream's present position.
    explicit TReader(TStream& stream) : TFiler(stream), FBufferStart(stream.Position()) {}
    /// Sets the stream back to just after the last value read.
    ~TReader() override;

    void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc writeData,
                              bool hasData) override;

    /// Reads a whole form into root (or, with root null, creates the root from its class
    /// name with the given owner) and returns it. On failure every component created so far
    /// is freed and EReadError (or EClassNotFound) is raised; an exception raised by a
    /// component's own code passes through unchanged after the same clean-up.
    TComponent* ReadRootComponent(TComponent* root, TComponent* owner = nullptr);

    TValueType NextValue(); ///< the type of the next value, which stays unread
    /// Reads the type of the next value.
    TValueType ReadValue();
    /// Whether the next byte ends a list (of values, properties or components), without reading
    /// it.
    bool EndOfList();
    /// Reads the start of a list; EReadError for any other value.
    void ReadListBegin();
    /// Reads the end of a list; EReadError for anything else.
    void ReadListEnd();
    /// Reads an integer of any width.
    long ReadInteger();
    std::string ReadString(); ///< any of the string types, as UTF-8 where they are wide
    /// An identifier; the values True, False and nil read as those words.
    std::string ReadIdent();
    /// Reads True or False.
    bool ReadBoolean();
    double ReadFloat();    ///< any number
    std::string ReadStr(); ///< a length-prefixed string without a value-type byte

    /// The components read are owned by Owner (the root); Parent is the component whose
    /// children are being read.
    TComponent* Owner() const { return FOwner; }
    /// The component whose children are being read.
    TComponent* Parent() const { return FParent; }

    /// The stream was converted from text: messages name the line and column a value was
    /// written at instead of its offset. The places must outlive the reading.
    void SetTextPlaces(const TTextPlaces* places) { FTextPlaces = places; }

    /// Asked for each handler the root lacks; unassigned, such a handler refuses the form.
    TMethodNotFoundEvent OnMethodNotFound;

private:
    /// A component reference or an event read by name, resolved once the whole form is in.
    struct TFixup {
        TObject* Instance;
        const TPropInfo* Prop;
        std::string Name;
        std::string Where;
    };

    void ReadSignature();
    TComponent* CreateRoot(const std::string& className, TComponent* owner);
    TClass FindComponentClass(const std::string& className);
    void ReadComponent(int depth);
    void TakeParent(TComponent* c, long start);
    void SetComponentName(TComponent* c, const std::string& name);
    void AssignField(TComponent* c);
    void ReadChildren(TComponent* parent, int depth);
    void ReadProperties(TComponent* c);
    void ReadProperty(TComponent* c);
    void ReadPropValue(TObject* instance, const TPropInfo& prop);
    long long NameIndex(const TPropInfo& prop, const std::string& name);
    long long ReadSet(const TPropInfo& prop);
    long long ReadColor();
    void ResolveFixups();
    bool MethodMayStayUnbound(const TFixup& f);
    void CallLoaded();
    void FreeCreated(bool rootCreated);

    long ReadOrdinal();
    double ReadExtended();
    std::string ReadWideString();
    void RefuseObjectFlags();

    long Position() const { return FBufferStart + long(FNext); }
    bool FillBuffer(); ///< false at the end of the stream
    long ReadAtMost(void* buffer, long count);
    void ReadBytes(void* buffer, long count);
    std::uint8_t ReadByte() { return FNext < FEnd ? FBuffer[FNext++] : ReadByteSlowly(); }
    std::uint8_t ReadByteSlowly();
    std::uint8_t PeekByte();
    std::uint64_t ReadLE(int bytes);
    void ReadChars(long count, std::string& text);
    std::string ReadChars(long count);
    std::string UniqueRootName(const std::string& name) const;
    std::string Location() const;
    std::string Where(const std::string& what) const;
    [[noreturn]] void Error(const std::string& what) const;
    [[noreturn]] void Expected(const char* what, TValueType found) const;

    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    const TTextPlaces* FTextPlaces = nullptr;
    std::vector<TComponent*> FLoaded;        ///< components read, in reading order
    std::vector<const TFieldEntry*> FFields; ///< fields of the root that were assigned
    std::vector<TFixup> FFixups;
    std::string FRootName;      ///< as stored, which references to the root use
    std::string FComponentPath; ///< for messages: "Form1.Button1"
    std::string FPropName;      ///< the property being read, as named in the stream
    std::string FDefinedName;   ///< its last part, for DefineProperty to match
    bool FDefinedFound = false;
    long FOffset = 0; ///< where the element being read starts

    std::array<std::uint8_t, 4096> FBuffer;
    long FBufferStart = 0; ///< the stream position of FBuffer[0]
    std::size_t FNext = 0; ///< the next byte to read
    std::size_t FEnd = 0;  ///< the end of what was read into FBuffer
};

/// Writes components to the binary form stream, with the properties that differ from their
/// defaults.
class TWriter : public TFiler {
    VCL_DECLARE_CLASS(TWriter, TFiler)
public:
    /// A writer to the stream, which must outlive it.
    using TFiler::TFiler;

    void DefineProperty(const std::string& name, TReaderProc readData, TWriterProc writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc writeData,
                              bool hasData) override;

    /// Writes root with its stored properties and, recursively, its children. A value that
    /// could not be read back (a handler that is not a published method of the root, a
    /// reference to a component the root does not own) raises EWriteError.
    void WriteRootComponent(TComponent* root);

    /// Writes a value-type byte.
    void WriteValue(TValueType v);
    /// Writes the start of a list.
    void WriteListBegin();
    /// Writes the end of a list.
    void WriteListEnd();
    void WriteInteger(long value); ///< the smallest of the three integer encodings
    /// Writes a string in the shortest of its encodings.
    void WriteString(const std::string& value);
    /// An identifier; True, False and nil are written as those values.
    void WriteIdent(const std::string& ident);
    /// Writes True or False.
    void WriteBoolean(bool value);
    /// Writes a number as an extended.
    void WriteFloat(double value);
    void WriteStr(const std::string& s); ///< a length-prefixed string without a type byte

private:
    void WriteComponent(TComponent* c, int depth);
    void WriteProperties(TObject* instance, const std::string& prefix);
    void WriteProperty(TObject* instance, const TPropInfo& prop, const std::string& prefix);
    void WriteOrdinal(const TPropInfo& prop, long long value);
    std::string ReferenceName(TObject* value) const;
    std::string MethodName(const TMethod& m) const;
    void WriteLE(std::uint32_t value, int bytes);
    [[noreturn]] void Error(const std::string& what) const;

    std::string FPrefix;              ///< of the defined properties being written: "Targets."
    TComponent* FComponent = nullptr; ///< the component being written
    std::string FComponentPath;       ///< for messages: "Form1.Button1"
    std::string FPropName;            ///< the property being written, with its prefix
};

/// The colour names of the graphics unit ("clPurple"). Without them, colour properties are
/// read and written as plain integers.
using TIdentToInt = std::function<bool(const std::string& ident, long long& value)>;
using TIntToIdent = std::function<bool(long long value, std::string& ident)>;
void RegisterColorIdents(TIdentToInt identToInt, TIntToIdent intToIdent);
bool IdentToColorValue(const std::string& ident, long long& value);
bool ColorValueToIdent(long long value, std::string& ident);

/// Conveniences over TReader and TWriter.
TComponent* ReadComponentFromStream(TStream& stream, TComponent* root, TComponent* owner = nullptr);
void WriteComponentToStream(TStream& stream, TComponent* root);
/// Reads the form resource of that name ("TFORM1", type RCDATA) into root.
void ReadComponentRes(const std::string& resName, TComponent* root);
/// Text form conveniences used by tests and tools; a text the reader refuses is refused at
/// the line and column of the value.
TComponent* ReadComponentFromText(const std::string& text, TComponent* root,
                                  TComponent* owner = nullptr);
std::string WriteComponentToText(TComponent* root);

} // namespace vcl
