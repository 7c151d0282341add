/*
 * Writes a tree of components to a binary stream in one forward pass. WriteRootComponent sets the
 * root and the signature, WriteComponent recurses through the children, and WriteProperties takes
 * each object's property table and passes the values to the typed writers. FRoot decides which
 * references and handlers can be stored, while FComponentPath and FPropName follow the current
 * position so that Error can report it. An error throws midway, and nothing here takes back what
 * was already written.
 */
#include "vcl/core/filer.h"

#include "vcl/core/formnumbers.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TWriter);

// ---- Values ---------------------------------------------------------------------------------

void TWriter::WriteLE(std::uint32_t value, int bytes) {
    // Low byte first, whatever the machine's own order: 0x1234 in two bytes is 34 12. The buffer
    // limits bytes to 4.
    std::uint8_t b[4];
    for (int i = 0; i < bytes; ++i) b[i] = std::uint8_t(value >> (8 * i));
    FStream.WriteBuffer(b, bytes);
}

void TWriter::WriteValue(TValueType v) {
    WriteLE(Byte(v), 1);
}
void TWriter::WriteListBegin() {
    WriteValue(TValueType::vaList);
}
void TWriter::WriteListEnd() {
    WriteValue(TValueType::vaNull);
}

void TWriter::WriteInteger(long value) {
    // The smallest signed form that holds the value is chosen: 200 is too big for one byte and
    // goes out as vaInt16 with C8 00.
    if (value >= -128 && value <= 127) {
        WriteValue(TValueType::vaInt8);
        WriteLE(std::uint32_t(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(TValueType::vaInt16);
        WriteLE(std::uint32_t(value), 2);
    } else {
        // Wider values keep their low 32 bits, so an unsigned 32-bit property reads back
        // with the same bits.
        WriteValue(TValueType::vaInt32);
        WriteLE(std::uint32_t(value), 4);
    }
}

void TWriter::WriteStr(const std::string& s) {
    // The length has a single byte and no type tag before it, so a longer name cannot be
    // represented; an empty one is just a zero byte.
    if (s.size() > 255) Error("Name longer than 255 characters: " + s.substr(0, 32) + "...");
    WriteLE(std::uint32_t(s.size()), 1);
    FStream.WriteBuffer(s.data(), long(s.size()));
}

void TWriter::WriteString(const std::string& value) {
    // The length counts bytes, not characters; 255 still fits the short form, 256 needs the
    // four-byte length.
    if (value.size() <= 255) {
        WriteValue(TValueType::vaString);
        WriteLE(std::uint32_t(value.size()), 1);
    } else {
        WriteValue(TValueType::vaLString);
        WriteLE(std::uint32_t(value.size()), 4);
    }
    FStream.WriteBuffer(value.data(), long(value.size()));
}

void TWriter::WriteIdent(const std::string& ident) {
    // These three words have value types of their own and carry no text, in whatever case they are
    // spelled.
    if (SameText(ident, "False")) {
        WriteValue(TValueType::vaFalse);
    } else if (SameText(ident, "True")) {
        WriteValue(TValueType::vaTrue);
    } else if (SameText(ident, "nil")) {
        WriteValue(TValueType::vaNil);
    } else {
        WriteValue(TValueType::vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteBoolean(bool value) {
    WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteFloat(double value) {
    WriteValue(TValueType::vaExtended);
    auto bytes = DoubleToExtended(value);
    FStream.WriteBuffer(bytes.data(), long(bytes.size()));
}

// ---- Defined properties ---------------------------------------------------------------------

void TWriter::DefineProperty(const std::string& name, TReaderProc, TWriterProc writeData,
                             bool hasData) {
    if (!hasData || !writeData) return;
    // Set before the callback runs, so that an error raised while it writes names this property.
    FPropName = FPrefix + name;
    WriteStr(FPropName);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, TStreamProc, TStreamProc writeData,
                                   bool hasData) {
    if (!hasData || !writeData) return;
    FPropName = FPrefix + name;
    // Collected in memory first because the length precedes the bytes in the stream. The name is
    // written only after the callback returns, so a callback that throws leaves no partial entry.
    TMemoryStream data;
    writeData(data);
    WriteStr(FPropName);
    WriteValue(TValueType::vaBinary);
    WriteLE(std::uint32_t(data.Bytes().size()), 4);
    FStream.WriteBuffer(data.Bytes().data(), long(data.Bytes().size()));
}

// ---- Components -----------------------------------------------------------------------------

void TWriter::WriteRootComponent(TComponent* root) {
    // Must be set before WriteComponent, which compares against it for the path and passes it to
    // GetChildren.
    FRoot = root;
    FStream.WriteBuffer("TPF0", 4);
    WriteComponent(root, 0);
}

// depth counts the components around c.
void TWriter::WriteComponent(TComponent* c, int depth) {
    auto named = [](TComponent* x) { return x->Name().empty() ? x->ClassName() : x->Name(); };
    // Names only the root and the component itself, without the levels between, as in
    // "Form1.Button1".
    FComponentPath = c == FRoot ? named(c) : named(FRoot) + "." + named(c);
    FComponent = c;
    // Otherwise the nesting error below would report the last property of the component written
    // before.
    FPropName.clear();
    if (depth > MaxNesting)
        Error("Components nested deeper than " + std::to_string(MaxNesting) + " levels");
    WriteStr(c->ClassName());
    WriteStr(c->Name());
    WriteProperties(c, "");
    // Two lists follow the names, properties and then children, and each gets its end mark even
    // when empty. The position fields are left at the last child, which does no harm as only an
    // end mark follows.
    WriteListEnd();
    c->GetChildren([&](TComponent* child) { WriteComponent(child, depth + 1); }, FRoot);
    WriteListEnd();
}

// Published properties in table order, then the pseudo-properties the class defines.
void TWriter::WriteProperties(TObject* instance, const std::string& prefix) {
    for (const TPropInfo* prop : GetPropList(instance->ClassType()))
        if (!prop->Stored || prop->Stored(instance)) WriteProperty(instance, *prop, prefix);
    auto* persistent = Cast<TPersistent>(instance);
    if (persistent == nullptr) return;
    std::string outer = FPrefix;
    // In force only while the object defines its pseudo-properties: a sub-object reached with
    // "Font." gets names such as "Font.X" from DefineProperty.
    FPrefix = prefix;
    persistent->DefineProperties(*this);
    FPrefix = outer;
}

void TWriter::WriteProperty(TObject* instance, const TPropInfo& prop, const std::string& prefix) {
    FPropName = prefix + prop.Name;
    switch (prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Set:
    case TPropKind::Color: {
        long long value = prop.GetOrd(instance);
        // Compared before the name is written, since a name in the stream must be followed by a
        // value.
        if (prop.Default && *prop.Default == value) return;
        WriteStr(FPropName);
        WriteOrdinal(prop, value);
        return;
    }
    case TPropKind::String: {
        std::string value = prop.GetStr(instance);
        if (value.empty()) return;
        WriteStr(FPropName);
        WriteString(value);
        return;
    }
    case TPropKind::Float:
        WriteStr(FPropName);
        WriteFloat(prop.GetFloat(instance));
        return;
    case TPropKind::Component: {
        TObject* value = prop.GetObj(instance);
        if (value == nullptr) return;
        // Resolved before the name goes out, so that a reference that cannot be stored throws
        // without leaving a name that has no value.
        std::string name = ReferenceName(value);
        WriteStr(FPropName);
        WriteIdent(name);
        return;
    }
    case TPropKind::Event: {
        TMethod m = prop.GetMethod(instance);
        if (!m.Assigned()) return;
        // A component that binds its own sub-objects' events to itself rebuilds that wiring
        // when it is made; it is not the form's to store.
        if (m.Data == FComponent && FComponent != FRoot) return;
        std::string name = MethodName(m);
        WriteStr(FPropName);
        WriteIdent(name);
        return;
    }
    case TPropKind::Object:
        // A sub-object has no entry of its own: its properties are written under dotted names, as
        // "Font." and "Size" make "Font.Size", and deeper ones extend the prefix. Null writes
        // nothing.
        if (TObject* value = prop.GetObj(instance)) WriteProperties(value, FPropName + ".");
        return;
    }
}

void TWriter::WriteOrdinal(const TPropInfo& prop, long long value) {
    switch (prop.Kind) {
    case TPropKind::Boolean:
        WriteBoolean(value != 0);
        return;
    case TPropKind::Enumeration:
        // Keeps the index below within Names.
        if (value < 0 || value >= (long long)prop.Names.size())
            Error("Value " + std::to_string(value) + " is not one of the enumeration's");
        WriteIdent(prop.Names[std::size_t(value)]);
        return;
    case TPropKind::Set: {
        std::size_t count = prop.Names.size();
        // With three names, 9 is refused because 9 >> 3 leaves 1, while 5 writes the first and
        // third. The count is tested first since shifting a 64-bit value by 64 or more is
        // undefined.
        if (count < 64 && (value >> count) != 0)
            Error("Set value " + std::to_string(value) + " has elements without a name");
        WriteValue(TValueType::vaSet);
        for (std::size_t i = 0; i < count; ++i)
            if (value & (1LL << i)) WriteStr(prop.Names[i]);
        // An empty name ends the set, so an empty set is the type and this alone.
        WriteStr("");
        return;
    }
    case TPropKind::Color: {
        std::string ident;
        if (ColorValueToIdent(value, ident))
            WriteIdent(ident);
        else
            WriteInteger(long(value));
        return;
    }
    default:
        WriteInteger(long(value));
        return;
    }
}

// The reader resolves plain names among the root's components, and the root's own name.
std::string TWriter::ReferenceName(TObject* value) const {
    auto* c = As<TComponent>(value);
    // The component must belong directly to the root; one owned by another component inside it is
    // refused even when it has a name.
    if (c->Name().empty() || (c != FRoot && c->Owner() != FRoot))
        Error("Cannot store a reference to " + (c->Name().empty() ? c->ClassName() : c->Name()) +
              ": it is not a named component of " + FRoot->ClassName());
    return c->Name();
}

// Handlers are stored by name, so only a published method of the root can be stored.
std::string TWriter::MethodName(const TMethod& m) const {
    // FindMethodName compares only the code, so the object is checked first: the same method bound
    // to another instance would otherwise match.
    const TMethodEntry* entry = m.Data == FRoot ? FindMethodName(FRoot->ClassType(), m) : nullptr;
    if (entry == nullptr) Error("The handler is not a published method of " + FRoot->ClassName());
    return entry->Name;
}

void TWriter::Error(const std::string& what) const {
    // Gives a place such as "Form1.Button1.OnClick", or just the component when no property has
    // been started.
    std::string where = FComponentPath;
    if (!FPropName.empty()) where += "." + FPropName;
    throw EWriteError(what + " (" + where + ")");
}

} // namespace vcl
