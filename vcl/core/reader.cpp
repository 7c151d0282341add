/*
 * Loads a component tree from a binary form stream into live objects. ReadRootComponent drives it:
 * signature, root class and name, the root's properties, then its children recursively. Input goes
 * through one buffer, and FOffset marks the item being read, so that Error can tell where it went
 * wrong. References to components and methods are collected in FFixups and resolved after the
 * whole tree exists, since a name may refer to something stored further on. Loaded is called last,
 * and if anything throws on the way, FreeCreated undoes what was built before the exception goes
 * on.
 */
#include "vcl/core/filer.h"

#include "vcl/core/formnumbers.h"
#include "vcl/core/formtext.h"
#include "vcl/core/unicode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vcl {

VCL_IMPLEMENT_CLASS(TReader);

namespace {

const char* TypeName(TValueType v) {
    switch (v) {
    case TValueType::vaNull:
        return "end of list";
    case TValueType::vaList:
        return "list";
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
        return "integer";
    case TValueType::vaExtended:
        return "float";
    case TValueType::vaString:
    case TValueType::vaLString:
        return "string";
    case TValueType::vaIdent:
        return "identifier";
    case TValueType::vaFalse:
    case TValueType::vaTrue:
        return "boolean";
    case TValueType::vaBinary:
        return "binary data";
    case TValueType::vaSet:
        return "set";
    case TValueType::vaNil:
        return "nil";
    case TValueType::vaCollection:
        return "collection";
    case TValueType::vaSingle:
        return "single";
    case TValueType::vaCurrency:
        return "currency";
    case TValueType::vaDate:
        return "date";
    case TValueType::vaWString:
        return "wide string";
    case TValueType::vaInt64:
        return "64-bit integer";
    case TValueType::vaUTF8String:
        return "UTF-8 string";
    case TValueType::vaDouble:
        return "double";
    }
    return "unknown value";
}

// Compares pointers only, so it is safe to ask about a component that may be gone.
bool Owns(const TComponent* owner, const TComponent* c) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i) == c) return true;
    return false;
}

} // namespace

// ---- Bytes ----------------------------------------------------------------------------------

TReader::~TReader() {
    // The buffer usually runs ahead of what was consumed. Seeking back leaves the stream right
    // after the last byte used, so whoever reads it next starts at the correct place.
    if (FNext < FEnd) FStream.Seek(Position(), soFromBeginning);
}

// Must be called only when the buffer is used up, because it overwrites what is there. A failed or
// empty read both give FEnd 0, which callers see as the end of the stream.
bool TReader::FillBuffer() {
    FBufferStart = FStream.Position();
    FEnd = std::size_t(std::max(0L, FStream.Read(FBuffer.data(), long(FBuffer.size()))));
    FNext = 0;
    return FEnd > 0;
}

// Drains the buffer and refills it as often as needed, so a request may be larger than the buffer.
// A result below count means the stream ended; the bytes before that are already in the caller's
// memory and consumed.
long TReader::ReadAtMost(void* buffer, long count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    long done = 0;
    while (done < count && (FNext < FEnd || FillBuffer())) {
        std::size_t n = std::min(std::size_t(count - done), FEnd - FNext);
        std::memcpy(out + done, FBuffer.data() + FNext, n);
        FNext += n;
        done += long(n);
    }
    return done;
}

void TReader::ReadBytes(void* buffer, long count) {
    if (ReadAtMost(buffer, count) != count) {
        // The error is reported at the point where the data ran out, not at the start of the item.
        FOffset = Position();
        Error("Unexpected end of stream");
    }
}

std::uint8_t TReader::ReadByteSlowly() {
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    return b;
}

// Stepping back is valid even when the read had to refill the buffer: FNext is then 1, so the byte
// is still there. Raises at the end of the stream.
std::uint8_t TReader::PeekByte() {
    std::uint8_t b = ReadByte();
    --FNext;
    return b;
}

// Assembles a little-endian number of up to 8 bytes, the size of copy, whatever the byte order of
// the machine. Going from the last byte down, 34 12 gives 0x12, then 0x12 << 8 | 0x34 = 0x1234.
// The result is not sign-extended; callers cast it to the width they read.
std::uint64_t TReader::ReadLE(int bytes) {
    std::uint8_t copy[8] = {};
    const std::uint8_t* b = FBuffer.data() + FNext;
    // When the number lies wholly in the buffer it is decoded in place; one that straddles the end
    // is first gathered in copy, across the refill.
    if (std::size_t(bytes) <= FEnd - FNext) {
        FNext += std::size_t(bytes);
    } else {
        ReadBytes(copy, bytes);
        b = copy;
    }
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
    return v;
}

// A stream too short for the text raises before text is touched.
void TReader::ReadChars(long count, std::string& text) {
    // Text already in the buffer is copied without asking the stream for its size.
    if (count <= long(FEnd - FNext)) {
        text.assign(reinterpret_cast<const char*>(FBuffer.data() + FNext), std::size_t(count));
        FNext += std::size_t(count);
        return;
    }
    // A corrupt length must not make us allocate gigabytes before finding out.
    long size = FStream.Size();
    if (count > size - Position()) {
        FOffset = size;
        Error("Unexpected end of stream");
    }
    text.resize(std::size_t(count));
    ReadBytes(text.data(), count);
}

std::string TReader::ReadChars(long count) {
    std::string text;
    ReadChars(count, text);
    return text;
}

// A name has a single length byte, so it holds at most 255 bytes; length 0 gives an empty string,
// which ends a set and stands for an unnamed component.
std::string TReader::ReadStr() {
    return ReadChars(ReadByte());
}

// ---- Values ---------------------------------------------------------------------------------

TValueType TReader::ReadValue() {
    // Recorded before the type byte is consumed, so a later complaint about this value points at
    // its start.
    FOffset = Position();
    Byte type = ReadByte();
    if (type > Byte(TValueType::vaDouble)) Error("Unknown value type " + std::to_string(type));
    return TValueType(type);
}

// Leaves the type byte unread, so the caller can pick a method that reads the value from its
// beginning. ReadValue has just consumed one byte, which makes the step back valid.
TValueType TReader::NextValue() {
    TValueType v = ReadValue();
    --FNext;
    return v;
}

// Ends of lists are also the ends of property and component lists, where the next byte is
// the length of a name rather than a value type.
bool TReader::EndOfList() {
    return PeekByte() == 0;
}

void TReader::ReadListBegin() {
    TValueType v = ReadValue();
    if (v != TValueType::vaList) Expected("List", v);
}

// Consumes the zero byte that EndOfList only looks at, so loops over a list end with a call to
// this.
void TReader::ReadListEnd() {
    FOffset = Position();
    if (ReadByte() != 0) Error("End of list expected");
}

// The casts to signed types restore the sign that ReadLE drops: a vaInt8 byte FF becomes -1, not
// 255.
long TReader::ReadInteger() {
    switch (TValueType v = ReadValue()) {
    case TValueType::vaInt8:
        return std::int8_t(ReadLE(1));
    case TValueType::vaInt16:
        return std::int16_t(ReadLE(2));
    case TValueType::vaInt32:
        return std::int32_t(ReadLE(4));
    case TValueType::vaInt64:
        return long(ReadLE(8));
    default:
        Expected("Integer", v);
    }
}

// Ordinal properties hold 32 bits: a wider integer is taken when they hold it, signed or
// unsigned, the way the writer stores an unsigned 32-bit value.
long TReader::ReadOrdinal() {
    long value = ReadInteger();
    // Accepts -2147483648 to 4294967295, the signed and unsigned 32-bit ranges together.
    if (value < INT32_MIN || value > long(UINT32_MAX))
        Error("Integer " + std::to_string(value) + " does not fit the 32 bits of the property");
    return value;
}

std::string TReader::ReadString() {
    switch (TValueType v = ReadValue()) {
    case TValueType::vaString:
        return ReadChars(ReadByte());
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        return ReadChars(long(ReadLE(4)));
    case TValueType::vaWString:
        return ReadWideString();
    default:
        Expected("String", v);
    }
}

// Kept as UTF-8, the framework's text encoding.
std::string TReader::ReadWideString() {
    // The stored length counts 16-bit units, hence the doubling to get bytes.
    std::string stored = ReadChars(long(ReadLE(4)) * 2);
    std::span bytes(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size());
    std::string text;
    text.reserve(stored.size() / 2);
    // There is no increment here because DecodeUtf16LE moves i past the one or two units it used.
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = DecodeUtf16LE(bytes, i);
        if (IsSurrogate(c)) Error("Wide string with an unpaired surrogate");
        AppendUtf8(text, c);
    }
    return text;
}

// Booleans and nil have value types of their own with no text behind them. Returning their names
// lets NameIndex match them like any other identifier.
std::string TReader::ReadIdent() {
    switch (TValueType v = ReadValue()) {
    case TValueType::vaIdent:
        return ReadStr();
    case TValueType::vaFalse:
        return "False";
    case TValueType::vaTrue:
        return "True";
    case TValueType::vaNil:
        return "nil";
    default:
        Expected("Identifier", v);
    }
}

bool TReader::ReadBoolean() {
    TValueType v = ReadValue();
    if (v != TValueType::vaTrue && v != TValueType::vaFalse) Expected("Boolean", v);
    return v == TValueType::vaTrue;
}

// Any number, to the nearest double.
double TReader::ReadFloat() {
    // Only peeks, since ReadInteger and ReadExtended read the type byte themselves; the other
    // cases call ReadValue first to get past it.
    switch (NextValue()) {
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
        return double(ReadInteger());
    case TValueType::vaExtended:
        return ReadExtended();
    case TValueType::vaSingle:
        ReadValue();
        return std::bit_cast<float>(std::uint32_t(ReadLE(4)));
    case TValueType::vaDouble:
    case TValueType::vaDate:
        ReadValue();
        return std::bit_cast<double>(ReadLE(8));
    case TValueType::vaCurrency:
        ReadValue();
        // Currency is a 64-bit integer counting ten-thousandths: 15000 stands for 1.5.
        return double(std::int64_t(ReadLE(8))) / 10000;
    default:
        Expected("Float", ReadValue());
    }
}

double TReader::ReadExtended() {
    ReadValue();
    std::uint8_t bytes[10];
    ReadBytes(bytes, 10);
    double value = ExtendedToDouble(bytes);
    // An infinity that was stored as such is passed on. Only a finite number that became infinite
    // in the conversion is refused.
    if (std::isinf(value) && IsFiniteExtended(bytes))
        Error("Extended value beyond the range of a double");
    return value;
}

// ---- Defined properties ---------------------------------------------------------------------

void TReader::DefineProperty(const std::string& name, TReaderProc readData, TWriterProc, bool) {
    // ReadProperty sets FDefinedName and calls the object's DefineProperties, which offers its
    // names here one by one. Only the first match, ignoring case, is read; later offers do
    // nothing, as the value has already been consumed.
    if (FDefinedFound || !readData || FDefinedName.empty() || !SameText(name, FDefinedName)) return;
    FDefinedFound = true;
    readData(*this);
}

void TReader::DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc,
                                   bool) {
    if (FDefinedFound || !readData || FDefinedName.empty() || !SameText(name, FDefinedName)) return;
    FDefinedFound = true;
    TValueType v = ReadValue();
    if (v != TValueType::vaBinary) Expected("Binary data", v);
    // The block is read completely before readData runs, so a callback that uses less than the
    // whole block cannot put the reader out of step with the stream.
    std::string bytes = ReadChars(long(ReadLE(4)));
    TMemoryStream data({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    readData(data);
}

// ---- Components -----------------------------------------------------------------------------

TComponent* TReader::ReadRootComponent(TComponent* root, TComponent* owner) {
    // State of an earlier read is dropped first, so that old fixups or fields cannot mix with this
    // form. A null root means one is created from the class name in the stream.
    FRoot = FOwner = root;
    FParent = nullptr;
    FLoaded.clear();
    FFields.clear();
    FFixups.clear();
    FComponentPath.clear();
    FPropName.clear();
    bool rootCreated = false;
    try {
        ReadSignature();
        FOffset = Position();
        RefuseObjectFlags();
        std::string className = ReadStr();
        std::string name = ReadStr();
        FComponentPath = name.empty() ? className : name;
        // A form reading its own description already knows its class; only a root made
        // here is looked up by name.
        if (FRoot == nullptr) {
            FRoot = FOwner = CreateRoot(className, owner);
            rootCreated = true;
        }
        FRoot->Include(csLoading);
        FRoot->Include(csReading);
        // The stored name is kept separately because the root may be renamed on the next line.
        // References in the stream still use the stored one, and ResolveFixups compares against
        // it.
        FRootName = name;
        SetComponentName(FRoot, UniqueRootName(name));
        ReadProperties(FRoot);
        // csReading covers just the component's own properties, while csLoading stays set through
        // the children and the fixups.
        FRoot->Exclude(csReading);
        ReadChildren(FRoot, 1);
        // References must be in place before any Loaded runs, so that a Loaded can rely on them.
        ResolveFixups();
        CallLoaded();
    } catch (...) {
        FreeCreated(rootCreated);
        throw;
    }
    return FRoot;
}

void TReader::ReadSignature() {
    FOffset = Position();
    char signature[4] = {};
    // Uses ReadAtMost so that a stream shorter than four bytes gets the signature message rather
    // than one about an unexpected end.
    if (ReadAtMost(signature, 4) != 4 || std::memcmp(signature, "TPF0", 4) != 0)
        Error("Invalid stream format: no TPF0 signature");
}

// Components are created from their classes here, never taken from an ancestor form or a
// frame, and read in the order they are stored.
void TReader::RefuseObjectFlags() {
    // Peeks because without flags this byte is the length of the class name, which ReadStr reads
    // next.
    Byte prefix = PeekByte();
    if ((prefix & ObjectPrefix) == ObjectPrefix)
        Error("Inherited, inline and positioned objects are not supported (object flags " +
              std::to_string(prefix & ~ObjectPrefix) + " found)");
}

// A second form made from the same description while the first still lives under the
// same owner (a box shown again before the old one is gone) takes the first free name of
// Name_1, Name_2, ..., as its own components' names are its own business.
std::string TReader::UniqueRootName(const std::string& name) const {
    const TComponent* owner = FRoot->Owner();
    if (owner == nullptr || name.empty()) return name;
    std::string unique = name;
    for (int i = 1;; ++i) {
        const TComponent* existing = owner->FindComponent(unique);
        // Finding the root itself under the name is no conflict. With Box and Box_1 taken by
        // others, the loop tries both and returns Box_2.
        if (existing == nullptr || existing == FRoot) return unique;
        unique = name + "_" + std::to_string(i);
    }
}

TComponent* TReader::CreateRoot(const std::string& className, TComponent* owner) {
    TClass cls = GetClass(className);
    if (cls == nullptr || cls->Factory == nullptr)
        throw EClassNotFound(Where("Class " + className + " not found"));
    return cls->Factory(owner);
}

// The classes of the root's fields take precedence over GetClass, so a form can name the classes
// it declares as fields without a lookup there.
TClass TReader::FindComponentClass(const std::string& className) {
    TClass cls = FindFieldClass(FRoot->ClassType(), className);
    if (cls == nullptr) cls = GetClass(className);
    if (cls == nullptr) throw EClassNotFound(Where("Class " + className + " not found"));
    if (cls->Factory == nullptr)
        throw EClassNotFound(Where("Class " + className + " cannot be created by name"));
    return cls;
}

void TReader::ReadComponent(int depth) {
    // Reads one component: class name, name, properties, then children. It is owned by the root
    // whatever its depth, while its parent is the component it is nested in. The start is kept
    // because FOffset moves on while the properties are read.
    const long start = FOffset = Position();
    if (depth > MaxNesting)
        Error("Components nested deeper than " + std::to_string(MaxNesting) + " levels");
    // Error paths consist of the root and the current component, as in Form1.Button1, without the
    // levels between. The path is rebuilt each time, since the previous component left its own
    // name in it.
    if (FRoot->Name().empty())
        FComponentPath = FRoot->ClassType()->Name;
    else
        FComponentPath = FRoot->Name();
    RefuseObjectFlags();
    std::string className = ReadStr();
    std::string name = ReadStr();
    FComponentPath.append(".").append(name.empty() ? className : name);
    TComponent* c = FindComponentClass(className)->Factory(FOwner);
    // Recorded straight after creation, so that FreeCreated finds the component if any later step
    // throws.
    FLoaded.push_back(c);
    c->Include(csLoading);
    c->Include(csReading);
    SetComponentName(c, name);
    AssignField(c);
    ReadProperties(c);
    c->Exclude(csReading);
    // Has to come before ReadChildren, which changes FParent to this component.
    if (c->HasParent()) TakeParent(c, start);
    ReadChildren(c, depth + 1);
}

// A component the parent it is read in does not take (a control inside one that holds no
// controls) would be left out when the form is written again, and a reference to it would
// no longer resolve. Right under the root a component may stay without a parent: the root
// writes those itself. start is where the component starts in the stream.
void TReader::TakeParent(TComponent* c, long start) {
    c->SetParentComponent(FParent);
    TComponent* parent = c->GetParentComponent();
    if (parent == FParent || (parent == nullptr && FParent == FRoot)) return;
    FOffset = start;
    Error("A " + c->ClassName() + " cannot be a child of " +
          (FParent->Name().empty() ? FParent->ClassName() : FParent->Name()));
}

// A name the component refuses raises EComponentError, which knows nothing of the stream; it is
// turned into an EReadError with the place.
void TReader::SetComponentName(TComponent* c, const std::string& name) {
    try {
        c->SetName(name);
    } catch (const EComponentError& e) {
        Error(e.Message());
    }
}

// Connects the component to the root's field of the same name, if there is one. The class is
// checked before Set, so a field never receives an object of an unrelated type.
void TReader::AssignField(TComponent* c) {
    const TFieldEntry* field =
        c->Name().empty() ? nullptr : FindField(FRoot->ClassType(), c->Name());
    if (field == nullptr) return;
    if (!c->InheritsFrom(field->ClassType))
        Error("Field " + c->Name() + " of " + FRoot->ClassName() + " holds a " +
              field->ClassType->Name + ", not a " + c->ClassName());
    field->Set(FRoot, c);
    // Remembered so that FreeCreated can reset the field before the component it points to is
    // freed.
    FFields.push_back(field);
}

void TReader::ReadChildren(TComponent* parent, int depth) {
    FParent = parent;
    while (!EndOfList()) {
        ReadComponent(depth);
        // Reading a child leaves FParent at that child or deeper, so it is restored for the next
        // sibling.
        FParent = parent;
    }
    ReadListEnd();
}

// ---- Properties -----------------------------------------------------------------------------

void TReader::ReadProperties(TComponent* c) {
    while (!EndOfList()) ReadProperty(c);
    // Errors from here on concern the component, not its last property.
    FPropName.clear();
    ReadListEnd();
}

void TReader::ReadProperty(TComponent* c) {
    FPropName.clear();
    FOffset = Position();
    ReadChars(ReadByte(), FPropName);
    const std::string_view fullName = FPropName;
    // Empties FPropName before raising, so that the place given in the message does not repeat the
    // property name.
    auto unknown = [&] {
        std::string name = std::move(FPropName);
        FPropName.clear();
        Error("Property " + name + " does not exist");
    };
    // "Font.Name": the prefix walks through owned sub-objects.
    TObject* instance = c;
    std::string_view name = fullName;
    // For Font.Name the first pass looks up Font, moves instance to that object and leaves Name
    // for the lookup below. A prefix that is missing, not an object or currently null is reported
    // as unknown.
    for (std::size_t dot; (dot = name.find('.')) != std::string_view::npos;
         name.remove_prefix(dot + 1)) {
        const TPropInfo* p = GetPropInfo(instance->ClassType(), name.substr(0, dot));
        instance = p != nullptr && p->Kind == TPropKind::Object ? p->GetObj(instance) : nullptr;
        if (instance == nullptr) unknown();
    }
    if (const TPropInfo* p = GetPropInfo(instance->ClassType(), name)) {
        ReadPropValue(instance, *p);
        return;
    }
    // Names that are not declared properties may still be ones the object reads itself.
    // DefineProperties calls back into this reader, and FDefinedFound tells whether the name was
    // taken.
    if (auto* persistent = Cast<TPersistent>(instance)) {
        FDefinedName = name;
        FDefinedFound = false;
        persistent->DefineProperties(*this);
        FDefinedName.clear();
        if (FDefinedFound) return;
    }
    unknown();
}

void TReader::ReadPropValue(TObject* instance, const TPropInfo& prop) {
    switch (prop.Kind) {
    case TPropKind::Integer:
        prop.SetOrd(instance, ReadOrdinal());
        return;
    case TPropKind::Boolean:
        prop.SetOrd(instance, ReadBoolean());
        return;
    case TPropKind::Enumeration:
        prop.SetOrd(instance, NameIndex(prop, ReadIdent()));
        return;
    case TPropKind::Set:
        prop.SetOrd(instance, ReadSet(prop));
        return;
    case TPropKind::Color:
        prop.SetOrd(instance, ReadColor());
        return;
    case TPropKind::String:
        prop.SetStr(instance, ReadString());
        return;
    case TPropKind::Float:
        prop.SetFloat(instance, ReadFloat());
        return;
    case TPropKind::Component:
    case TPropKind::Event: {
        TValueType v = ReadValue();
        if (v == TValueType::vaNil) {
            if (prop.Kind == TPropKind::Component)
                prop.SetObj(instance, nullptr);
            else
                prop.SetMethod(instance, TMethod{});
            return;
        }
        if (v != TValueType::vaIdent) Expected("Identifier", v);
        std::string name = ReadStr();
        // The target may not have been read yet, so only the name is kept. The place is turned
        // into text now, because FOffset and the path will have moved on by the time the reference
        // is resolved.
        FFixups.push_back({instance, &prop, name, Location()});
        return;
    }
    case TPropKind::Object:
        // Read only to move FOffset to the value, so that the error below points there.
        ReadValue();
        break;
    }
    Error("A value for the whole object is not allowed; only its properties are stored");
}

long long TReader::NameIndex(const TPropInfo& prop, const std::string& name) {
    for (std::size_t i = 0; i < prop.Names.size(); ++i)
        if (SameText(prop.Names[i], name)) return (long long)i;
    Error("Invalid property value " + name);
}

// Element names follow one another until an empty one. Each sets the bit of its index in
// prop.Names: the elements at 0 and 2 give 1 | 4 = 5. Naming an element twice changes nothing.
long long TReader::ReadSet(const TPropInfo& prop) {
    TValueType v = ReadValue();
    if (v != TValueType::vaSet) Expected("Set", v);
    long long bits = 0;
    for (std::string element = ReadStr(); !element.empty(); element = ReadStr())
        bits |= 1LL << NameIndex(prop, element);
    return bits;
}

// A colour is either an identifier or a plain number. Other value types also go to ReadOrdinal,
// which raises for them.
long long TReader::ReadColor() {
    if (NextValue() != TValueType::vaIdent) return ReadOrdinal();
    std::string ident = ReadIdent();
    long long value = 0;
    if (!IdentToColorValue(ident, value)) Error("Invalid colour " + ident);
    return value;
}

// ---- After the whole form is read -----------------------------------------------------------

void TReader::ResolveFixups() {
    for (const TFixup& f : FFixups) {
        if (f.Prop->Kind == TPropKind::Component) {
            TComponent* target = nullptr;
            // The root does not own itself, so FindComponent would not find it and its name is
            // compared first.
            if (!f.Name.empty())
                target = SameText(f.Name, FRootName) ? FRoot : FRoot->FindComponent(f.Name);
            if (target == nullptr)
                throw EReadError("Unresolved component reference '" + f.Name + "' (" + f.Where +
                                 ")");
            if (!target->InheritsFrom(f.Prop->ClassType))
                throw EReadError("Component '" + f.Name + "' is a " + target->ClassName() +
                                 ", not a " + f.Prop->ClassType->Name + " (" + f.Where + ")");
            f.Prop->SetObj(f.Instance, target);
        } else {
            const TMethodEntry* m = FindMethod(FRoot->ClassType(), f.Name);
            // A method that is missing and one with the wrong signature are both offered to the
            // handler. If it lets the event go unbound, the property is left as it was; otherwise
            // the checks below raise with the exact reason.
            if ((m == nullptr || m->Signature != f.Prop->Signature) && MethodMayStayUnbound(f))
                continue;
            if (m == nullptr)
                throw EReadError("Method '" + f.Name + "' not found in " + FRoot->ClassName() +
                                 " (" + f.Where + ")");
            if (m->Signature != f.Prop->Signature)
                throw EReadError("Method '" + f.Name + "' does not have the parameters of " +
                                 "the event (" + f.Where + ")");
            // Handlers are methods of the root, so the event is bound to the root object even when
            // it belongs to a nested component.
            f.Prop->SetMethod(f.Instance, TMethod{FRoot, m->Code, m->Signature});
        }
    }
}

// error starts as true, so the form fails to load unless a handler is set and clears it.
bool TReader::MethodMayStayUnbound(const TFixup& f) {
    bool error = true;
    if (OnMethodNotFound) OnMethodNotFound(this, f.Name, error);
    return !error;
}

// The root comes first, then the components in stream order, parents before their children.
// FLoaded may hold pointers to freed objects by then, so ownership is checked before each one is
// used.
void TReader::CallLoaded() {
    FRoot->Loaded();
    // A Loaded may free another component of the form.
    for (TComponent* c : FLoaded)
        if (Owns(FRoot, c)) c->Loaded();
}

// Takes back a partly read form. The root is null if the failure came before it was created, and
// then there is nothing to undo.
void TReader::FreeCreated(bool rootCreated) {
    if (FRoot == nullptr) return;
    for (const TFieldEntry* field : FFields) field->Set(FRoot, nullptr);
    // Goes backwards so that children are freed before their parents. Freeing one component may
    // take others with it, hence the ownership check before each pointer is used.
    for (auto c = FLoaded.rbegin(); c != FLoaded.rend(); ++c)
        if (Owns(FRoot, *c)) (*c)->Free();
    // A root passed in by the caller stays alive and only loses its loading flags; one created
    // here is freed, and the pointers to it are cleared.
    if (rootCreated) {
        FRoot->Free();
        FRoot = FOwner = nullptr;
    } else {
        FRoot->Exclude(csLoading);
        FRoot->Exclude(csReading);
    }
    FParent = nullptr;
    FLoaded.clear();
    FFields.clear();
    FFixups.clear();
}

// ---- Errors ---------------------------------------------------------------------------------

// Also kept with every reference read, to be reported if it does not resolve.
std::string TReader::Location() const {
    std::string where;
    where.reserve(FComponentPath.size() + FPropName.size() + 32);
    where += FComponentPath;
    if (!FPropName.empty()) where.append(".").append(FPropName);
    if (!where.empty()) where += " at ";
    if (FTextPlaces != nullptr) return where.append(FTextPlaces->Name(FOffset));
    return where.append("offset ").append(std::to_string(FOffset));
}

std::string TReader::Where(const std::string& what) const {
    return what + " (" + Location() + ")";
}

// Always throws, so callers can end a branch with this or Expected and need no return value after
// it.
void TReader::Error(const std::string& what) const {
    throw EReadError(Where(what));
}

void TReader::Expected(const char* what, TValueType found) const {
    Error(std::string(what) + " expected but " + TypeName(found) + " found");
}

} // namespace vcl
