/*
 * Converts a form description between its text and its binary stream, in both directions.
 * ObjectTextToBinary parses recursively over the tokens of a TFormLexer and appends bytes as it
 * goes; ObjectBinaryToText walks the bytes with an offset and appends indented text. The two
 * halves mirror each other: an object is an optional prefix byte, class name, name, properties and
 * child objects, and a zero byte closes each open-ended sequence. A change to the layout, the
 * keywords or the depth checks in one half therefore needs its counterpart in the other. Malformed
 * input is reported by an exception, with a line and column for text and a byte offset for binary.
 */
#include "vcl/core/formtext.h"

#include "vcl/core/filer.h"
#include "vcl/core/formlexer.h"
#include "vcl/core/formnumbers.h"
#include "vcl/core/system.h"
#include "vcl/core/unicode.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace vcl {

namespace {

// Sized to four characters, so no terminating zero is stored, written or compared.
const char Signature[4] = {'T', 'P', 'F', '0'};
// Indentation levels, so that nothing either converter writes is too deep for the other to
// read, and hostile input cannot exhaust the stack.
constexpr int MaxLevel = 256;
// Characters of a string chunk per line, and bytes of binary data per line (64 hex digits).
constexpr std::size_t StringChunk = 64;
constexpr std::size_t BinaryChunk = 32;
// The length of a name is stored in a single byte.
constexpr std::size_t MaxName = 255;
// A longer class name would start with a byte taken for the object prefix.
constexpr std::size_t MaxClassName = ObjectPrefix - 1;
const std::string DepthMessage = "nesting deeper than " + std::to_string(MaxLevel) + " levels";

// Names that the text reader takes for its keywords where a property name or an
// identifier value stands; written with '&' in front, they read back as names.
const char* const PropertyKeywords[] = {"object", "inherited", "inline", "end"};
// Keep in step with the IsWord tests in ParseValue: a word tested there but missing here would be
// written bare and read back as the constant instead of an identifier.
const char* const ValueKeywords[] = {"True", "False", "nil"};

// Compares through SameText, as the lexer's IsWord does, so both sides agree on what counts as a
// keyword whatever its case.
template <std::size_t N> bool IsKeyword(std::string_view name, const char* const (&keywords)[N]) {
    for (const char* k : keywords)
        if (SameText(name, k)) return true;
    return false;
}

std::uint8_t Code(TValueType v) {
    return static_cast<std::uint8_t>(v);
}

// Besides validating indexes, this tells whether a collection item in the stream starts with an
// index or directly with its vaList byte.
bool IsIntegerType(TValueType v) {
    return v == TValueType::vaInt8 || v == TValueType::vaInt16 || v == TValueType::vaInt32 ||
           v == TValueType::vaInt64;
}

// ---- Text to binary ---------------------------------------------------------------------

class TextToBinary {
public:
    explicit TextToBinary(std::string_view text) : FLex(text) {}

    // Relies on the lexer already standing on the first token, since nothing here calls Next
    // before the first test. The result is moved out of the member, so an object is good for one
    // run.
    std::vector<std::uint8_t> Run() {
        FOut.assign(std::begin(Signature), std::end(Signature));
        if (!IsObjectStart()) FLex.Expected("'object', 'inherited' or 'inline'");
        ParseObject(0);
        if (FLex.Tok().Kind != TokenKind::End)
            FLex.Expected("the end of the text after the final 'end'");
        return std::move(FOut);
    }

private:
    void CheckLevel(int level) const {
        // Level 256 itself is still accepted; 257 fails. Each recursive step calls this before it
        // goes deeper.
        if (level > MaxLevel) FLex.Fail(DepthMessage);
    }

    // An escaped name such as &object is not a start, because IsWord refuses names written with
    // '&'.
    bool IsObjectStart() const {
        return FLex.IsWord("object") || FLex.IsWord("inherited") || FLex.IsWord("inline");
    }

    // The current token is 'object', 'inherited' or 'inline'.
    void ParseObject(int level) {
        CheckLevel(level);
        std::uint8_t flags = FLex.IsWord("inherited") ? ffInherited
                             : FLex.IsWord("inline")  ? ffInline
                                                      : 0;
        // Copied for the message below, because Next replaces the token.
        const std::string keyword = FLex.Tok().Text;
        FLex.Next();
        std::string className =
            TakeName("a name or class name after '" + keyword + "'", MaxClassName);
        std::string name;
        // Which name was read is known only now: in "object B1: TButton" the first is the
        // component's name, in "object TButton" it is the class and the name stays empty.
        if (FLex.IsSymbol(':')) {
            FLex.Next();
            name = std::move(className);
            className = TakeName("a class name after ':'", MaxClassName);
        }
        // The prefix byte precedes everything else in the stream but depends on the bracket that
        // follows the names in the text. That is why both names wait in locals until the flags are
        // complete.
        if (FLex.IsSymbol('[')) flags |= ffChildPos;
        // Without flags there is no prefix, and the object starts with the length byte of its
        // class name.
        if (flags != 0) FOut.push_back(ObjectPrefix | flags);
        if (flags & ffChildPos) ParseIndex("a child position");
        // The stream has the class name first, the reverse of the text. "object B1: TButton"
        // followed by "end" gives 7, "TButton", 2, "B1", 0, 0, the two zeros closing the empty
        // property and child lists.
        PutShortString(className);
        PutShortString(name);
        while (FLex.Tok().Kind == TokenKind::Ident && !IsObjectStart() && !FLex.IsWord("end"))
            ParseProperty(level + 1);
        // Property names are never empty, so a zero where a name's length would stand can only end
        // the list.
        FOut.push_back(0);
        bool hasChildren = IsObjectStart();
        while (IsObjectStart()) ParseObject(level + 1);
        if (!FLex.IsWord("end"))
            FLex.Expected(hasChildren ? "'object', 'inherited', 'inline' or 'end'"
                                      : "a property name, 'object' or 'end'");
        FLex.Next();
        // Likewise a zero in place of a child's first byte ends the children.
        FOut.push_back(0);
    }

    // The current token is '[': a child position or a collection item index.
    void ParseIndex(const char* what) {
        FLex.Next();
        if (FLex.Tok().Kind != TokenKind::Integer) FLex.Expected(what);
        // The value must be written before Next, which overwrites the token it is read from.
        PutInteger(FLex.Tok().Value);
        FLex.Next();
        if (!FLex.IsSymbol(']')) FLex.Expected(std::string("']' after ") + what);
        FLex.Next();
    }

    void ParseProperty(int level) {
        CheckLevel(level);
        // The name goes out before the '=' is checked; a failure there throws, and the partial
        // output is lost with the converter.
        PutShortString(TakeName("a property name"));
        if (!FLex.IsSymbol('=')) FLex.Expected("'=' after the property name");
        FLex.Next();
        ParseValue(level);
    }

    // level is the one of the line the value starts on.
    void ParseValue(int level) {
        // A reference to the lexer's current token, so its fields are used before Next is called.
        // Each branch leaves the lexer on the token after the value: some call Next here, while
        // PutString, TakeName, ReadHex and the nested parsers advance by themselves.
        const TToken& tok = FLex.Tok();
        switch (tok.Kind) {
        case TokenKind::Integer:
            PutInteger(tok.Value);
            FLex.Next();
            return;
        case TokenKind::Float:
            PutFloat();
            FLex.Next();
            return;
        case TokenKind::String:
            PutString();
            return;
        case TokenKind::Ident:
            if (FLex.IsWord("True")) {
                FOut.push_back(Code(TValueType::vaTrue));
            } else if (FLex.IsWord("False")) {
                FOut.push_back(Code(TValueType::vaFalse));
            } else if (FLex.IsWord("nil")) {
                FOut.push_back(Code(TValueType::vaNil));
            } else {
                // An escaped keyword also lands here: &nil fails the IsWord test above and is
                // stored as the identifier nil.
                FOut.push_back(Code(TValueType::vaIdent));
                PutShortString(TakeName("an identifier"));
                return;
            }
            FLex.Next();
            return;
        case TokenKind::Symbol:
            if (FLex.IsSymbol('(')) return ParseList(level);
            if (FLex.IsSymbol('[')) return ParseSet();
            if (FLex.IsSymbol('{')) return PutBinary(FLex.ReadHex());
            if (FLex.IsSymbol('<')) return ParseCollection(level);
            break;
        case TokenKind::End:
            break;
        }
        // Reached at the end of the text and for a symbol that cannot start a value.
        FLex.Expected("a value");
    }

    void ParseList(int level) {
        // Checked even for an empty list, exactly as ConvertList does, so both directions accept
        // the same depth.
        CheckLevel(level + 1);
        FOut.push_back(Code(TValueType::vaList));
        FLex.Next();
        while (!FLex.IsSymbol(')')) {
            // ParseValue would fail at the end of the text too, but this message names the missing
            // parenthesis.
            if (FLex.Tok().Kind == TokenKind::End) FLex.Expected("')' to end the list");
            ParseValue(level + 1);
        }
        FLex.Next();
        FOut.push_back(0);
    }

    void ParseSet() {
        FOut.push_back(Code(TValueType::vaSet));
        FLex.Next();
        // An empty set is allowed, but after a comma another name must follow, so "[a,]" is
        // rejected.
        if (!FLex.IsSymbol(']')) {
            for (;;) {
                PutShortString(TakeName("a set element name"));
                if (FLex.IsSymbol(']')) break;
                if (!FLex.IsSymbol(',')) FLex.Expected("',' or ']' in the set");
                FLex.Next();
            }
        }
        FLex.Next();
        // The terminator has the form of an empty name, which is how ConvertSet recognises it.
        FOut.push_back(0);
    }

    void ParseCollection(int level) {
        // Items sit one level below the line the collection starts on, and their properties two.
        CheckLevel(level + 2);
        FOut.push_back(Code(TValueType::vaCollection));
        FLex.Next();
        while (!FLex.IsSymbol('>')) {
            if (!FLex.IsWord("item")) FLex.Expected("'item' or '>'");
            FLex.Next();
            // The index is optional and comes before the vaList byte that opens the item.
            if (FLex.IsSymbol('[')) ParseIndex("an item index");
            FOut.push_back(Code(TValueType::vaList));
            // Items contain no child objects, so only 'end' stops the properties; a bare 'object'
            // is an ordinary property name here.
            while (FLex.Tok().Kind == TokenKind::Ident && !FLex.IsWord("end"))
                ParseProperty(level + 2);
            if (!FLex.IsWord("end")) FLex.Expected("a property name or 'end'");
            FLex.Next();
            FOut.push_back(0);
        }
        FLex.Next();
        FOut.push_back(0);
    }

    // Returns a copy and advances, in that order, because the token's text is gone after Next. The
    // length limit must hold before PutShortString gets the name.
    std::string TakeName(const std::string& expected, std::size_t maxLength = MaxName) {
        if (FLex.Tok().Kind != TokenKind::Ident) FLex.Expected(expected);
        std::string name = FLex.Tok().Text;
        if (name.size() > maxLength)
            FLex.Fail("expected a name of at most " + std::to_string(maxLength) +
                      " characters, found one of " + std::to_string(name.size()));
        FLex.Next();
        return name;
    }

    void PutShortString(const std::string& s) {
        // The cast keeps only the low byte of the length, so callers must pass at most 255
        // characters; TakeName sees to that.
        FOut.push_back(std::uint8_t(s.size()));
        FOut.insert(FOut.end(), s.begin(), s.end());
    }

    void PutLE(std::uint64_t v, int bytes) {
        // Lowest byte first: 300, or 0x012C, in two bytes becomes 2C 01.
        for (int i = 0; i < bytes; ++i) FOut.push_back(std::uint8_t(v >> (8 * i)));
    }

    void PutTyped(TValueType type, std::uint64_t v, int bytes) {
        FOut.push_back(Code(type));
        PutLE(v, bytes);
    }

    // The smallest of the integer encodings that holds the value.
    void PutInteger(std::int64_t v) {
        // The unsigned copy keeps the two's complement bits, and PutLE drops the high bytes. So -1
        // becomes the single byte FF, while 200, too large for a signed byte, is stored as vaInt16
        // with C8 00.
        auto bits = std::uint64_t(v);
        if (v >= INT8_MIN && v <= INT8_MAX)
            PutTyped(TValueType::vaInt8, bits, 1);
        else if (v >= INT16_MIN && v <= INT16_MAX)
            PutTyped(TValueType::vaInt16, bits, 2);
        else if (v >= INT32_MIN && v <= INT32_MAX)
            PutTyped(TValueType::vaInt32, bits, 4);
        else
            PutTyped(TValueType::vaInt64, bits, 8);
    }

    // The suffix picks the type: none an extended, s a single, c a currency, d a date.
    void PutFloat() {
        const std::string& text = FLex.Tok().Text;
        // Fail does not return, so the dereferences after each call are reached only when there is
        // a value.
        auto beyond = [&](const char* type) {
            FLex.Fail("number " + text + " is beyond the range of " + type);
        };
        switch (FLex.Tok().Suffix) {
        case 's': {
            std::optional<float> v = ParseSingle(text);
            if (!v) beyond("a single");
            return PutTyped(TValueType::vaSingle, std::bit_cast<std::uint32_t>(*v), 4);
        }
        case 'c': {
            std::optional<std::int64_t> v = ParseCurrency(text);
            if (!v) beyond("a currency");
            // Stored as a count of 1/10,000: 1.5c becomes 15000, with 98 3A as its first two
            // bytes.
            return PutTyped(TValueType::vaCurrency, std::uint64_t(*v), 8);
        }
        case 'd': {
            std::optional<double> v = ParseDouble(text);
            if (!v) beyond("a date");
            return PutTyped(TValueType::vaDate, std::bit_cast<std::uint64_t>(*v), 8);
        }
        default: {
            std::optional<TExtendedBytes> v = ParseExtended(text);
            if (!v) beyond("an extended");
            FOut.push_back(Code(TValueType::vaExtended));
            FOut.insert(FOut.end(), v->begin(), v->end());
        }
        }
    }

    // Adjacent string tokens joined by '+' make one value.
    void PutString() {
        // Copied because the loop moves on to further tokens while still adding to this value.
        std::u32string chars = FLex.Tok().Chars;
        bool wide = FLex.Tok().Wide;
        FLex.Next();
        while (FLex.IsSymbol('+')) {
            FLex.Next();
            if (FLex.Tok().Kind != TokenKind::String) FLex.Expected("a string after '+'");
            chars += FLex.Tok().Chars;
            // One wide piece makes the whole value wide, including the pieces read before it;
            // hence the encoding is chosen only after the last one.
            wide = wide || FLex.Tok().Wide;
            FLex.Next();
        }
        if (wide) return PutWideString(chars);
        std::string bytes(chars.begin(), chars.end()); // every code is below 256
        // A length of 255 is the most that fits the one-byte form; 256 bytes already need
        // vaLString with its four-byte length.
        if (bytes.size() <= 255)
            PutTyped(TValueType::vaString, bytes.size(), 1);
        else
            PutTyped(TValueType::vaLString, bytes.size(), 4);
        FOut.insert(FOut.end(), bytes.begin(), bytes.end());
    }

    void PutWideString(const std::u32string& chars) {
        // The stored length counts UTF-16 units, not characters. A character above U+FFFF takes
        // two, so the units are built before the length is written.
        std::u16string units;
        for (char32_t c : chars) AppendUtf16(units, c);
        PutTyped(TValueType::vaWString, units.size(), 4);
        for (char16_t unit : units) PutLE(unit, 2);
    }

    void PutBinary(const std::vector<std::uint8_t>& bytes) {
        PutTyped(TValueType::vaBinary, bytes.size(), 4);
        FOut.insert(FOut.end(), bytes.begin(), bytes.end());
    }

    TFormLexer FLex;
    std::vector<std::uint8_t> FOut;
};

// ---- Binary to text ---------------------------------------------------------------------

// A stored name or string shown in a message: printable ASCII as it is, the rest as codes.
std::string Shown(std::string_view s) {
    std::string out = "'";
    for (char c : s.substr(0, QuoteLimit)) {
        // Where char is signed, a byte such as 200 would otherwise show as a negative number
        // instead of #200.
        auto uc = static_cast<unsigned char>(c);
        out += uc >= 32 && uc < 127 ? std::string(1, c) : "#" + std::to_string(uc);
    }
    return out + (s.size() > QuoteLimit ? "...'" : "'");
}

// Reads forward only and writes each piece of text as soon as its bytes are decoded. The level
// passed down is that of the line being written, at two spaces each.
class BinaryToText {
public:
    // Keeps a view, so the data must outlive the converter.
    explicit BinaryToText(std::span<const std::uint8_t> data) : FData(data) {}

    std::string Run() {
        // The size test comes first so that the comparison never reads past a short input.
        if (FData.size() < 4 || std::memcmp(FData.data(), Signature, 4) != 0)
            Fail(0, "not a binary form stream (no TPF0 signature)");
        FPos = 4;
        ConvertObject(0);
        if (FPos != FData.size()) Fail(FPos, "unexpected data after the end of the form");
        // Non-ASCII characters of wide strings are written as they are, in UTF-8.
        if (FUtf8) FOut.insert(0, Utf8ByteOrderMark);
        return std::move(FOut);
    }

private:
    // Takes the offset as an argument because FPos has usually moved past the faulty item by then;
    // callers save it in a local before reading.
    [[noreturn]] static void Fail(std::size_t offset, const std::string& what) {
        throw EReadError("offset " + std::to_string(offset) + ": " + what);
    }
    [[noreturn]] static void CannotHold(std::size_t offset, const std::string& what) {
        Fail(offset, what + ", which the text form cannot hold");
    }

    void CheckLevel(int level) const {
        if (level > MaxLevel) Fail(FPos, DepthMessage);
    }

    // Failing at the end of the data is also what stops the "while (Peek() != 0)" loops when a
    // stream is cut off before its terminator.
    std::uint8_t Peek() const {
        if (FPos >= FData.size()) Fail(FPos, "unexpected end of stream");
        return FData[FPos];
    }
    std::uint8_t TakeByte() {
        std::uint8_t b = Peek();
        ++FPos;
        return b;
    }
    std::span<const std::uint8_t> TakeBytes(std::size_t n) {
        // Compares with what is left instead of adding to FPos, since a sum could wrap for a huge
        // length; the subtraction cannot, because FPos never passes the end.
        if (n > FData.size() - FPos) Fail(FPos, "unexpected end of stream");
        auto bytes = FData.subspan(FPos, n);
        FPos += n;
        return bytes;
    }
    std::uint64_t TakeLE(int n) {
        auto bytes = TakeBytes(std::size_t(n));
        std::uint64_t v = 0;
        // Goes from the last byte to the first: 2C 01 gives 1, then 1 * 256 + 0x2C = 300.
        for (int i = n - 1; i >= 0; --i) v = v << 8 | bytes[std::size_t(i)];
        return v;
    }
    std::string TakeString(std::size_t length) {
        auto bytes = TakeBytes(length);
        return std::string(bytes.begin(), bytes.end());
    }
    // A length-prefixed name that the text form can hold; empty only when allowed.
    std::string TakeName(const char* what, bool mayBeEmpty = false) {
        std::size_t at = FPos;
        std::string s = TakeString(TakeByte());
        if (s.empty() && !mayBeEmpty) CannotHold(at, std::string("empty ") + what);
        // An empty name that the caller allows skips this test.
        if (!s.empty() && !IsIdent(s))
            Fail(at, std::string(what) + " " + Shown(s) + " is not an identifier");
        return s;
    }

    void Indent(int level) { FOut.append(std::size_t(2 * level), ' '); }

    void ConvertObject(int level) {
        CheckLevel(level);
        std::string keyword = "object";
        std::string position;
        // A plain object starts with the length of its class name, so a byte with all the prefix
        // bits set is read as flags instead.
        if ((Peek() & ObjectPrefix) == ObjectPrefix) {
            std::size_t at = FPos;
            int flags = TakeByte() & ~ObjectPrefix;
            // Rejects what the text has no words for: a prefix without flags, unknown flags, and
            // inherited together with inline, as there is room for only one keyword.
            if (flags == 0 || (flags & ~(ffInherited | ffChildPos | ffInline)) != 0 ||
                (flags & ffInherited && flags & ffInline))
                CannotHold(at, "object flags " + std::to_string(flags) +
                                   " (expected inherited, inline or a child position)");
            if (flags & ffInherited) keyword = "inherited";
            if (flags & ffInline) keyword = "inline";
            // Read here because it directly follows the prefix, but written last on the line.
            if (flags & ffChildPos) position = " [" + TakeInteger("a child position") + "]";
        }
        std::string className = TakeName("class name");
        std::string name = TakeName("component name", true);
        Indent(level);
        FOut += keyword + " ";
        if (!name.empty()) FOut += name + ": ";
        FOut += className + position + '\n';
        while (Peek() != 0) ConvertProperty(level + 1);
        // Steps over the zero that Peek has just seen; the same holds after the other loops of
        // this kind.
        ++FPos;
        while (Peek() != 0) ConvertObject(level + 1);
        ++FPos;
        Indent(level);
        FOut += "end\n";
    }

    std::string TakeInteger(const char* what) {
        std::size_t at = FPos;
        auto type = TValueType(TakeByte());
        if (!IsIntegerType(type))
            Fail(at, std::string("expected an integer for ") + what + ", found value type " +
                         std::to_string(int(type)));
        return IntegerText(type);
    }

    // The value after the type byte.
    std::string IntegerText(TValueType type) {
        switch (type) {
        case TValueType::vaInt8:
            // TakeLE yields an unsigned value; the cast to the stored width restores the sign, so
            // FF gives -1 and not 255.
            return std::to_string(std::int8_t(TakeLE(1)));
        case TValueType::vaInt16:
            return std::to_string(std::int16_t(TakeLE(2)));
        case TValueType::vaInt32:
            return std::to_string(std::int32_t(TakeLE(4)));
        // Callers pass integer types only, which leaves vaInt64.
        default:
            return std::to_string(std::int64_t(TakeLE(8)));
        }
    }

    void ConvertProperty(int level) {
        CheckLevel(level);
        std::string name = TakeName("property name");
        Indent(level);
        if (IsKeyword(name, PropertyKeywords)) FOut += '&';
        FOut += name + " = ";
        ConvertValue(level);
        FOut += '\n';
    }

    void ConvertValue(int level) {
        std::size_t at = FPos;
        switch (auto type = TValueType(TakeByte())) {
        case TValueType::vaNull:
            // Lists look for their terminator before asking for a value, so a zero here means that
            // a property lacks one.
            Fail(at, "expected a value, found the end of a list (0)");
        case TValueType::vaList:
            return ConvertList(level);
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64:
            FOut += IntegerText(type);
            return;
        case TValueType::vaExtended:
            return ConvertExtended(at);
        case TValueType::vaDouble:
            // The text has no double of its own: the exact value, read back as an extended.
            FOut += FormatExtended(DoubleToExtended(TakeFinite<double>(at, "double")));
            return;
        case TValueType::vaSingle:
            // The suffix makes PutFloat choose the same type when the text is read back; a number
            // without one becomes an extended.
            FOut += FormatSingle(TakeFinite<float>(at, "single")) + 's';
            return;
        case TValueType::vaDate:
            FOut += FormatDouble(TakeFinite<double>(at, "date")) + 'd';
            return;
        case TValueType::vaCurrency:
            FOut += FormatCurrency(std::int64_t(TakeLE(8))) + 'c';
            return;
        case TValueType::vaString:
            return WriteBytes(TakeString(TakeByte()), level);
        case TValueType::vaLString:
            return WriteBytes(TakeString(TakeLE(4)), level);
        case TValueType::vaWString:
            return ConvertWideString(level);
        case TValueType::vaUTF8String:
            return ConvertUtf8String(level);
        case TValueType::vaIdent: {
            std::string ident = TakeName("identifier");
            if (IsKeyword(ident, ValueKeywords)) FOut += '&';
            FOut += ident;
            return;
        }
        case TValueType::vaFalse:
            FOut += "False";
            return;
        case TValueType::vaTrue:
            FOut += "True";
            return;
        case TValueType::vaNil:
            FOut += "nil";
            return;
        case TValueType::vaBinary:
            return WriteBinary(TakeBytes(TakeLE(4)), level);
        case TValueType::vaSet:
            return ConvertSet();
        case TValueType::vaCollection:
            return ConvertCollection(level);
        default:
            Fail(at, "unknown value type " + std::to_string(int(type)) + " (expected 0 to " +
                         std::to_string(Code(TValueType::vaDouble)) + ")");
        }
    }

    void ConvertList(int level) {
        CheckLevel(level + 1);
        FOut += '(';
        while (Peek() != 0) {
            // Each element gets its own line and the parenthesis follows the last one directly. In
            // a property at level 1 the elements are indented by four spaces; an empty list is
            // just "()".
            FOut += '\n';
            Indent(level + 1);
            ConvertValue(level + 1);
        }
        ++FPos;
        FOut += ')';
    }

    void ConvertExtended(std::size_t at) {
        // TakeBytes has checked the length, so narrowing to a fixed span of ten is valid.
        auto bytes = TakeBytes(10).first<10>();
        if (!IsFiniteExtended(bytes))
            CannotHold(at, "extended value that is an infinity, a NaN or not a canonical number");
        FOut += FormatExtended(bytes);
    }

    // A single or a double of the stream; an infinity or a NaN the text cannot write.
    template <class T> T TakeFinite(std::size_t at, const char* type) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        // The bits are assembled as an integer of the same size and then reinterpreted, which
        // keeps the value exact.
        auto value = std::bit_cast<T>(Bits(TakeLE(int(sizeof(T)))));
        if (!std::isfinite(value))
            CannotHold(at, std::string(type) + " value that is an infinity or a NaN");
        return value;
    }

    void ConvertSet() {
        FOut += '[';
        for (bool first = true;; first = false) {
            // The empty name that ends the set is allowed here, so the loop and not TakeName
            // decides what it means.
            std::string element = TakeName("set element", true);
            if (element.empty()) break;
            if (!first) FOut += ", ";
            FOut += element;
        }
        FOut += ']';
    }

    void ConvertCollection(int level) {
        CheckLevel(level + 2);
        FOut += '<';
        while (Peek() != 0) {
            FOut += '\n';
            Indent(level + 1);
            FOut += "item";
            if (IsIntegerType(TValueType(Peek())))
                FOut += " [" + TakeInteger("an item index") + "]";
            // The type byte is already consumed when the message is built, hence FPos - 1.
            if (std::uint8_t type = TakeByte(); type != Code(TValueType::vaList))
                Fail(FPos - 1,
                     "expected a collection item, found value type " + std::to_string(type));
            FOut += '\n';
            while (Peek() != 0) ConvertProperty(level + 2);
            ++FPos;
            Indent(level + 1);
            FOut += "end";
        }
        ++FPos;
        FOut += '>';
    }

    void ConvertWideString(int level) {
        // The stored length is in units of two bytes each.
        std::u16string units = Utf16FromLittleEndian(TakeBytes(std::size_t(TakeLE(4)) * 2));
        std::u32string chars;
        // The loop has no step of its own: DecodeUtf16 moves i past what it decoded.
        for (std::size_t i = 0; i < units.size();) chars += DecodeUtf16(units, i);
        WriteChars(chars, true, level);
    }

    void ConvertUtf8String(int level) {
        // Taken before the read moves FPos: the text begins after the four length bytes, and
        // adding i to it gives the offset of a bad byte in the stream.
        std::size_t start = FPos + 4;
        std::string bytes = TakeString(TakeLE(4));
        std::u32string chars;
        for (std::size_t i = 0; i < bytes.size();) {
            std::optional<char32_t> c = DecodeUtf8(bytes, i);
            if (!c)
                Fail(start + i, "expected UTF-8 in a UTF-8 string, found the byte #" +
                                    std::to_string(static_cast<unsigned char>(bytes[i])));
            chars += *c;
        }
        WriteChars(chars, true, level);
    }

    void WriteBytes(std::string_view bytes, int level) {
        std::u32string chars;
        // Without the cast a byte such as 233 could be sign-extended to a huge character code
        // where char is signed.
        for (char c : bytes) chars += static_cast<unsigned char>(c);
        WriteChars(chars, false, level);
    }

    // Printable characters in quotes, others as #nnn; long strings in chunks joined by '+'.
    // In a wide string a non-ASCII character is written as it is, which alone makes the
    // string read back as a wide one.
    void WriteChars(std::u32string_view chars, bool wide, int level) {
        // The loop below writes nothing for an empty string, but the property still needs a value.
        if (chars.empty()) FOut += "''";
        // Chunks count characters before escaping, so a line with many #nnn codes or doubled
        // quotes grows longer than 64 columns.
        for (std::size_t i = 0; i < chars.size(); i += StringChunk) {
            if (i > 0) {
                FOut += " +\n";
                Indent(level + 1);
            }
            // Starts afresh for each chunk and is closed at its end, so every chunk is a complete
            // string token that '+' can join.
            bool quoted = false;
            for (char32_t c : chars.substr(i, StringChunk)) {
                // A lone surrogate has no UTF-8 form, so 0xD800 is written as #55296; being above
                // 255, that code still makes the string wide when read.
                bool literal = wide && c >= 0x80 && !IsSurrogate(c);
                bool printable = (c >= 32 && c <= 126) || literal;
                // A quote is written only where the kind of character changes: A, code 10, B gives
                // 'A'#10'B'.
                if (printable != quoted) {
                    FOut += '\'';
                    quoted = printable;
                }
                if (!printable) {
                    FOut += '#' + std::to_string(c);
                } else if (literal) {
                    AppendUtf8(FOut, c);
                    // Makes Run put the byte-order mark in front; without it the lexer would take
                    // each UTF-8 byte for a character.
                    FUtf8 = true;
                } else {
                    // An apostrophe inside quotes is doubled, or it would end the string.
                    FOut += c == '\'' ? "''" : std::string(1, char(c));
                }
            }
            if (quoted) FOut += '\'';
        }
    }

    void WriteBinary(std::span<const std::uint8_t> bytes, int level) {
        static const char Hex[] = "0123456789ABCDEF";
        FOut += '{';
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The line break comes before each group of 32 bytes, so the closing brace follows the
            // last digit and empty data gives "{}".
            if (i % BinaryChunk == 0) {
                FOut += '\n';
                Indent(level + 1);
            }
            FOut += Hex[bytes[i] >> 4];
            FOut += Hex[bytes[i] & 15];
        }
        FOut += '}';
    }

    std::span<const std::uint8_t> FData;
    // Offset of the next unread byte, at most the size of the data.
    std::size_t FPos = 0;
    std::string FOut;
    bool FUtf8 = false;
};

} // namespace

std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text) {
    return TextToBinary(text).Run();
}

std::string ObjectBinaryToText(std::span<const std::uint8_t> data) {
    return BinaryToText(data).Run();
}

} // namespace vcl
