/*
 * Converts a form description between its text and the binary TPF0 stream. TextToBinary is a
 * recursive descent parser: its Parse methods look at the lexer's current token, append bytes to
 * FOut and leave the token after their construct current. BinaryToText walks the stream with Take
 * methods, which move FPos, while its Convert methods append indented text. The two mirror each
 * other: a zero byte closes lists, and property names and identifiers that match keywords get an
 * '&' so that they read back as names. Malformed input raises EReadError, by line and column for
 * text and by offset for a stream.
 */
#include "vcl/core/formtext.h"

#include "vcl/core/filer.h"
#include "vcl/core/formlexer.h"
#include "vcl/core/formnumbers.h"
#include "vcl/core/system.h"
#include "vcl/core/unicode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace vcl {

namespace {

const char Signature[4] = {'T', 'P', 'F', '0'};
// Characters of a string chunk per line, and bytes of binary data per line (64 hex digits).
constexpr std::size_t StringChunk = 64;
constexpr std::size_t BinaryChunk = 32;
constexpr std::size_t MaxName = 255;
// A longer class name would start with a byte taken for the object prefix.
constexpr std::size_t MaxClassName = ObjectPrefix - 1;
// Both converters raise these texts under the same limit, so neither writes nesting that the other
// would refuse.
const std::string ComponentsTooDeep =
    "components nested deeper than " + std::to_string(MaxNesting) + " levels";
const std::string ValuesTooDeep =
    "values nested deeper than " + std::to_string(MaxNesting) + " levels";

// Names that the text reader takes for its keywords where a property name or an
// identifier value stands; written with '&' in front, they read back as names.
const char* const PropertyKeywords[] = {"object", "inherited", "inline", "end"};
const char* const ValueKeywords[] = {"True", "False", "nil"};

// Compares without regard to case, as IsWord does in the lexer; a stored END would otherwise read
// back as the keyword.
template <std::size_t N> bool IsKeyword(std::string_view name, const char* const (&keywords)[N]) {
    for (const char* k : keywords)
        if (SameText(name, k)) return true;
    return false;
}

std::uint8_t Code(TValueType v) {
    return static_cast<std::uint8_t>(v);
}

// Room for n more bytes where a long value is about to be written, with some to spare for
// what follows: grown a byte at a time, the buffer would double past the value and hold it
// three times over while it moves.
template <class Buffer> void MakeRoom(Buffer& out, std::size_t n) {
    // With 1000 bytes held and 7000 to come, needed is 8000 and 9000 are reserved.
    if (out.capacity() - out.size() >= n) return;
    std::size_t needed = out.size() + n;
    out.reserve(needed + needed / 8);
}

bool IsIntegerType(TValueType v) {
    return v == TValueType::vaInt8 || v == TValueType::vaInt16 || v == TValueType::vaInt32 ||
           v == TValueType::vaInt64;
}

// ---- Text to binary ---------------------------------------------------------------------

class TextToBinary {
public:
    TextToBinary(std::string_view text, TTextPlaces* places) : FLex(text), FPlaces(places) {}

    // Writes the signature, then exactly one component with what it contains. FOut is moved out at
    // the end, so an object serves one call.
    std::vector<std::uint8_t> Run() {
        FOut.assign(std::begin(Signature), std::end(Signature));
        if (!IsObjectStart()) FLex.Expected("'object', 'inherited' or 'inline'");
        ParseObject(0);
        if (FLex.Tok().Kind != TokenKind::End)
            FLex.Expected("the end of the text after the final 'end'");
        return std::move(FOut);
    }

private:
    // What is written next comes from the current token.
    void Mark() {
        // Called before the bytes it describes are written. FOut only grows, so the offsets reach
        // TTextPlaces in rising order, as its search needs. The column is worked out only when
        // places are wanted.
        if (FPlaces != nullptr) FPlaces->Add(FOut.size(), FLex.Tok().Line, FLex.Column());
    }

    bool IsObjectStart() const {
        return FLex.IsWord("object") || FLex.IsWord("inherited") || FLex.IsWord("inline");
    }

    // The current token is 'object', 'inherited' or 'inline'; depth counts the components
    // around it.
    void ParseObject(int depth) {
        // The outermost component has depth 0. The check comes before anything else, so deeply
        // nested text ends in an error instead of exhausting the stack by recursion.
        if (depth > MaxNesting) FLex.Fail(ComponentsTooDeep);
        Mark();
        std::uint8_t flags = FLex.IsWord("inherited") ? ffInherited
                             : FLex.IsWord("inline")  ? ffInline
                                                      : 0;
        const std::string keyword = FLex.Tok().Text;
        FLex.Next();
        // Whether this is the name or the class is known only once a ':' follows or not, so both
        // are held to the class name limit. With no ':' the component name stays empty.
        std::string className =
            TakeName("a name or class name after '" + keyword + "'", MaxClassName);
        std::string name;
        if (FLex.IsSymbol(':')) {
            FLex.Next();
            name = std::move(className);
            className = TakeName("a class name after ':'", MaxClassName);
        }
        if (FLex.IsSymbol('[')) flags |= ffChildPos;
        // The stream's order differs from the text's: prefix byte, child position, class, name.
        // For inherited Button1: TButton [2] the flags come first, then the integer 2, then
        // TButton, then Button1. Without flags there is no prefix byte at all.
        if (flags != 0) FOut.push_back(ObjectPrefix | flags);
        if (flags & ffChildPos) ParseIndex("a child position");
        PutShortString(className);
        PutShortString(name);
        while (FLex.Tok().Kind == TokenKind::Ident && !IsObjectStart() && !FLex.IsWord("end"))
            ParseProperty(0);
        Mark();
        // Ends the properties. It cannot be taken for one, because a property name has a length
        // byte of at least 1.
        FOut.push_back(0);
        bool hasChildren = IsObjectStart();
        while (IsObjectStart()) ParseObject(depth + 1);
        // Once a child has been read, properties are no longer accepted, so the message leaves
        // them out.
        if (!FLex.IsWord("end"))
            FLex.Expected(hasChildren ? "'object', 'inherited', 'inline' or 'end'"
                                      : "a property name, 'object' or 'end'");
        Mark();
        FLex.Next();
        // Ends the children: a component starts with a prefix or a non-empty class name, never
        // with 0.
        FOut.push_back(0);
    }

    // The current token is '[': a child position or a collection item index.
    void ParseIndex(const char* what) {
        FLex.Next();
        if (FLex.Tok().Kind != TokenKind::Integer) FLex.Expected(what);
        PutInteger(FLex.Tok().Value);
        FLex.Next();
        if (!FLex.IsSymbol(']')) FLex.Expected(std::string("']' after ") + what);
        FLex.Next();
    }

    // depth counts the lists and collections around the property.
    void ParseProperty(int depth) {
        Mark();
        PutShortString(TakeName("a property name"));
        if (!FLex.IsSymbol('=')) FLex.Expected("'=' after the property name");
        FLex.Next();
        ParseValue(depth);
    }

    // Called while the opening bracket is current, so the message points at it.
    void EnterValue(int depth) const {
        if (depth > MaxNesting) FLex.Fail(ValuesTooDeep);
    }

    // depth counts the lists and collections around the value.
    void ParseValue(int depth) {
        Mark();
        // A reference to the lexer's own token, which Next overwrites, so a value is written out
        // before moving on.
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
            // PutString has to look past the string for '+', so it moves on by itself; TakeName
            // below does too.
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
                FOut.push_back(Code(TValueType::vaIdent));
                PutShortString(TakeName("an identifier"));
                return;
            }
            FLex.Next();
            return;
        case TokenKind::Symbol:
            if (FLex.IsSymbol('(')) return ParseList(depth + 1);
            if (FLex.IsSymbol('[')) return ParseSet();
            // ReadHex reads from behind the '{' and also steps past the '}', so no Next belongs
            // here.
            if (FLex.IsSymbol('{')) return PutBinary(FLex.ReadHex());
            if (FLex.IsSymbol('<')) return ParseCollection(depth + 1);
            break;
        case TokenKind::End:
            break;
        }
        FLex.Expected("a value");
    }

    // depth is the list's own, counted as one more than the value that holds it.
    void ParseList(int depth) {
        EnterValue(depth);
        // Values follow one another without separators: (1 2) becomes vaList, the two integers as
        // vaInt8 and a closing 0.
        FOut.push_back(Code(TValueType::vaList));
        FLex.Next();
        while (!FLex.IsSymbol(')')) {
            if (FLex.Tok().Kind == TokenKind::End) FLex.Expected("')' to end the list");
            ParseValue(depth);
        }
        FLex.Next();
        FOut.push_back(0);
    }

    // Elements are short strings and an empty one ends the set, so [] is just the type and a 0.
    // After a comma a name must follow, which makes [a,] an error.
    void ParseSet() {
        FOut.push_back(Code(TValueType::vaSet));
        FLex.Next();
        if (!FLex.IsSymbol(']')) {
            for (;;) {
                PutShortString(TakeName("a set element name"));
                if (FLex.IsSymbol(']')) break;
                if (!FLex.IsSymbol(',')) FLex.Expected("',' or ']' in the set");
                FLex.Next();
            }
        }
        FLex.Next();
        FOut.push_back(0);
    }

    void ParseCollection(int depth) {
        EnterValue(depth);
        FOut.push_back(Code(TValueType::vaCollection));
        FLex.Next();
        while (!FLex.IsSymbol('>')) {
            if (!FLex.IsWord("item")) FLex.Expected("'item' or '>'");
            FLex.Next();
            // The index is optional and stands before the item's own list, so a reader tells it by
            // its integer type byte.
            if (FLex.IsSymbol('[')) ParseIndex("an item index");
            FOut.push_back(Code(TValueType::vaList));
            while (FLex.Tok().Kind == TokenKind::Ident && !FLex.IsWord("end")) ParseProperty(depth);
            if (!FLex.IsWord("end")) FLex.Expected("a property name or 'end'");
            FLex.Next();
            // This 0 ends the item's properties; the one after the loop ends the collection.
            FOut.push_back(0);
        }
        FLex.Next();
        FOut.push_back(0);
    }

    // Copies the name before Next replaces the token. The limit keeps the size within the one
    // length byte that PutShortString writes.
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
        FOut.push_back(std::uint8_t(s.size()));
        FOut.insert(FOut.end(), s.begin(), s.end());
    }

    // Low byte first: 0x1234 in two bytes goes out as 34 12.
    void PutLE(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) FOut.push_back(std::uint8_t(v >> (8 * i)));
    }

    void PutTyped(TValueType type, std::uint64_t v, int bytes) {
        FOut.push_back(Code(type));
        PutLE(v, bytes);
    }

    // The smallest of the integer encodings that holds the value.
    void PutInteger(std::int64_t v) {
        // The cast keeps the two's complement pattern, whose low bytes are what the narrower types
        // need: -1 is stored as the single byte FF, while 128 no longer fits vaInt8 and takes
        // vaInt16 as 80 00.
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
        // Fail throws, so the lines that follow a check may read the optional.
        auto beyond = [&](const char* type) {
            FLex.Fail("number " + text + " is beyond the range of " + type);
        };
        switch (FLex.Tok().Suffix) {
        case 's': {
            // 1.5s is the bit pattern 3FC00000, written as 00 00 C0 3F.
            std::optional<float> v = ParseSingle(text);
            if (!v) beyond("a single");
            return PutTyped(TValueType::vaSingle, std::bit_cast<std::uint32_t>(*v), 4);
        }
        case 'c': {
            // Fixed point in units of 1/10,000: 1.5c is stored as 15000.
            std::optional<std::int64_t> v = ParseCurrency(text);
            if (!v) beyond("a currency");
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
        // The tokens are copied with their positions but not their characters, which are read from
        // the text again once the total size and the width are known, as the stream puts both in
        // front of the data.
        std::vector<TToken> parts{FLex.Tok()};
        FLex.Next();
        while (FLex.IsSymbol('+')) {
            FLex.Next();
            if (FLex.Tok().Kind != TokenKind::String) FLex.Expected("a string after '+'");
            parts.push_back(FLex.Tok());
            FLex.Next();
        }
        // A single wide part widens the whole value: 'abc' + #960 has 3 + 1 = 4 UTF-16 units, so
        // the count 4 is followed by 8 bytes. The count is in units for a wide string and in bytes
        // otherwise.
        bool wide = false;
        std::size_t length = 0;
        for (const TToken& part : parts) wide = wide || part.Wide;
        for (const TToken& part : parts) length += wide ? part.Units : part.Length;
        // The string's tokens have been passed, so Fail reports the token after them; hence the
        // wording.
        if (length > UINT32_MAX)
            FLex.Fail("the string before this is longer than a form stream holds");
        if (wide)
            PutTyped(TValueType::vaWString, length, 4);
        else if (length <= 255)
            PutTyped(TValueType::vaString, length, 1);
        else
            PutTyped(TValueType::vaLString, length, 4);
        MakeRoom(FOut, wide ? 2 * length : length);
        for (const TToken& part : parts) FLex.AppendChars(part, wide, FOut);
    }

    void PutBinary(const std::vector<std::uint8_t>& bytes) {
        PutTyped(TValueType::vaBinary, bytes.size(), 4);
        MakeRoom(FOut, bytes.size());
        FOut.insert(FOut.end(), bytes.begin(), bytes.end());
    }

    TFormLexer FLex;
    // Not owned; null when the caller wants no places.
    TTextPlaces* FPlaces;
    std::vector<std::uint8_t> FOut;
};

// ---- Binary to text ---------------------------------------------------------------------

// A stored name or string shown in a message: printable ASCII as it is, the rest as codes.
std::string Shown(std::string_view s) {
    std::string out = "'";
    for (char c : s.substr(0, QuoteLimit)) {
        auto uc = static_cast<unsigned char>(c);
        out += uc >= 32 && uc < 127 ? std::string(1, c) : "#" + std::to_string(uc);
    }
    return out + (s.size() > QuoteLimit ? "...'" : "'");
}

// The characters of a string of the stream, decoded a line's worth at a time: a long string
// is never held again, at four bytes a character.
class TStoredChars {
public:
    enum TCoding { scBytes, scUtf16, scUtf8 };

    // offset is where the string's data starts in the stream, for messages.
    TStoredChars(std::span<const std::uint8_t> data, TCoding coding, std::size_t offset)
        : FData(data), FCoding(coding), FOffset(offset) {}

    bool AtEnd() const { return FPos == FData.size(); }

    // Up to count characters; EReadError where a UTF-8 string is not UTF-8.
    void Take(std::size_t count, std::u32string& chars) {
        chars.clear();
        while (chars.size() < count && !AtEnd()) chars += Next();
    }

private:
    char32_t Next() {
        switch (FCoding) {
        case scBytes:
            return FData[FPos++];
        case scUtf16:
            return DecodeUtf16LE(FData, FPos);
        case scUtf8:
            break;
        }
        std::string_view bytes(reinterpret_cast<const char*>(FData.data()), FData.size());
        std::optional<char32_t> c = DecodeUtf8(bytes, FPos);
        if (!c)
            throw EReadError("offset " + std::to_string(FOffset + FPos) +
                             ": expected UTF-8 in a UTF-8 string, found the byte #" +
                             std::to_string(FData[FPos]));
        return *c;
    }

    std::span<const std::uint8_t> FData;
    TCoding FCoding;
    std::size_t FOffset;
    std::size_t FPos = 0;
};

class BinaryToText {
public:
    explicit BinaryToText(std::span<const std::uint8_t> data) : FData(data) {}

    std::string Run() {
        // The size is tested first, so memcmp never reads past short data.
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
    [[noreturn]] static void Fail(std::size_t offset, const std::string& what) {
        throw EReadError("offset " + std::to_string(offset) + ": " + what);
    }
    [[noreturn]] static void CannotHold(std::size_t offset, const std::string& what) {
        Fail(offset, what + ", which the text form cannot hold");
    }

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
        // FPos never passes the end, so the subtraction cannot wrap, whereas FPos + n could for a
        // huge n.
        if (n > FData.size() - FPos) Fail(FPos, "unexpected end of stream");
        auto bytes = FData.subspan(FPos, n);
        FPos += n;
        return bytes;
    }
    std::uint64_t TakeLE(int n) {
        auto bytes = TakeBytes(std::size_t(n));
        std::uint64_t v = 0;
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
        // Without this check a name with a blank in it would be written and then fail to read
        // back, or read as something else.
        if (!s.empty() && !IsIdent(s))
            Fail(at, std::string(what) + " " + Shown(s) + " is not an identifier");
        return s;
    }

    void Indent(int level) { FOut.append(std::size_t(2 * level), ' '); }

    // level counts the components around this one.
    void ConvertObject(int level) {
        if (level > MaxNesting) Fail(FPos, ComponentsTooDeep);
        std::string keyword = "object";
        std::string position;
        // A prefix byte and a class name's length share this place; lengths stay below
        // ObjectPrefix, so its bits tell them apart.
        if ((Peek() & ObjectPrefix) == ObjectPrefix) {
            std::size_t at = FPos;
            int flags = TakeByte() & ~ObjectPrefix;
            // The text has one keyword for each component, so inherited and inline together cannot
            // be written; a prefix with no flags would be lost on the way back.
            if (flags == 0 || (flags & ~(ffInherited | ffChildPos | ffInline)) != 0 ||
                (flags & ffInherited && flags & ffInline))
                CannotHold(at, "object flags " + std::to_string(flags) +
                                   " (expected inherited, inline or a child position)");
            if (flags & ffInherited) keyword = "inherited";
            if (flags & ffInline) keyword = "inline";
            // Read now because it stands before the names in the stream, kept back because the
            // text shows it after the class.
            if (flags & ffChildPos) position = " [" + TakeInteger("a child position") + "]";
        }
        std::string className = TakeName("class name");
        std::string name = TakeName("component name", true);
        Indent(level);
        FOut += keyword + " ";
        if (!name.empty()) FOut += name + ": ";
        FOut += className + position + '\n';
        while (Peek() != 0) ConvertProperty(level + 1);
        // Steps over the 0 that ended the loop; the children follow, with a 0 of their own.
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
            // Narrowing to the signed type restores the sign: FF becomes -1.
            return std::to_string(std::int8_t(TakeLE(1)));
        case TValueType::vaInt16:
            return std::to_string(std::int16_t(TakeLE(2)));
        case TValueType::vaInt32:
            return std::to_string(std::int32_t(TakeLE(4)));
        default:
            return std::to_string(std::int64_t(TakeLE(8)));
        }
    }

    void ConvertProperty(int level) {
        std::string name = TakeName("property name");
        Indent(level);
        // A property called End is written as &End, or the reader would close the component there.
        if (IsKeyword(name, PropertyKeywords)) FOut += '&';
        FOut += name + " = ";
        ConvertValue(level);
        FOut += '\n';
    }

    void ConvertValue(int level) {
        std::size_t at = FPos;
        switch (auto type = TValueType(TakeByte())) {
        case TValueType::vaNull:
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
            FOut += FormatSingle(TakeFinite<float>(at, "single")) + 's';
            return;
        case TValueType::vaDate:
            FOut += FormatDouble(TakeFinite<double>(at, "date")) + 'd';
            return;
        case TValueType::vaCurrency:
            FOut += FormatCurrency(std::int64_t(TakeLE(8))) + 'c';
            return;
        case TValueType::vaString:
            return ConvertString(TakeByte(), TStoredChars::scBytes, level);
        case TValueType::vaLString:
            return ConvertString(TakeLE(4), TStoredChars::scBytes, level);
        case TValueType::vaWString:
            // The stored count is in units of two bytes. TakeLE gives 64 bits, so doubling cannot
            // overflow.
            return ConvertString(TakeLE(4) * 2, TStoredChars::scUtf16, level);
        case TValueType::vaUTF8String:
            return ConvertString(TakeLE(4), TStoredChars::scUtf8, level);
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
            // The inner call takes the length and the outer one that many bytes; a length beyond
            // the data fails in TakeBytes before WriteBinary starts.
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

    // Lists and collections within each other are counted apart from the lines they take.
    void EnterValue() {
        // Counted up here and down at the closing bracket; after an exception the count no longer
        // matters, since the conversion is given up.
        if (++FValueDepth > MaxNesting) Fail(FPos, ValuesTooDeep);
    }

    void ConvertList(int level) {
        EnterValue();
        FOut += '(';
        // A 0 where a type byte is due ends the list, so an empty one is written as ().
        while (Peek() != 0) {
            FOut += '\n';
            Indent(level + 1);
            ConvertValue(level + 1);
        }
        ++FPos;
        FOut += ')';
        --FValueDepth;
    }

    void ConvertExtended(std::size_t at) {
        auto bytes = TakeBytes(10).first<10>();
        if (!IsFiniteExtended(bytes))
            CannotHold(at, "extended value that is an infinity, a NaN or not a canonical number");
        FOut += FormatExtended(bytes);
    }

    // A single or a double of the stream; an infinity or a NaN the text cannot write.
    template <class T> T TakeFinite(std::size_t at, const char* type) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        // TakeLE builds the number from bytes, so the result does not depend on the byte order of
        // the machine.
        auto value = std::bit_cast<T>(Bits(TakeLE(int(sizeof(T)))));
        if (!std::isfinite(value))
            CannotHold(at, std::string(type) + " value that is an infinity or a NaN");
        return value;
    }

    void ConvertSet() {
        FOut += '[';
        for (bool first = true;; first = false) {
            // The empty name ends the set. Elements need no '&', since ParseSet takes any name
            // without looking for keywords.
            std::string element = TakeName("set element", true);
            if (element.empty()) break;
            if (!first) FOut += ", ";
            FOut += element;
        }
        FOut += ']';
    }

    void ConvertCollection(int level) {
        EnterValue();
        FOut += '<';
        while (Peek() != 0) {
            FOut += '\n';
            Indent(level + 1);
            FOut += "item";
            // An item may start with its index; an integer type byte here can mean nothing else,
            // as the item's properties start with vaList.
            if (IsIntegerType(TValueType(Peek())))
                FOut += " [" + TakeInteger("an item index") + "]";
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
        --FValueDepth;
    }

    // size is that of the string's data, in bytes.
    void ConvertString(std::uint64_t size, TStoredChars::TCoding coding, int level) {
        std::size_t at = FPos;
        TStoredChars chars(TakeBytes(size), coding, at);
        // An empty string of any coding becomes '', which reads back as a byte string of length 0.
        if (chars.AtEnd()) {
            FOut += "''";
            return;
        }
        // Measured a line at a time first, so that the output makes room for it at once.
        std::u32string line;
        std::string text;
        std::size_t length = 0;
        // A copy with its own position, so chars is still at the start for the second pass.
        // Invalid UTF-8 is met in this pass, before any of the string is written.
        TStoredChars measured = chars;
        for (bool first = true; !measured.AtEnd(); first = false) {
            // With 150 characters the lines take 64, 64 and 22.
            measured.Take(StringChunk, line);
            text.clear();
            WriteLine(text, line, coding != TStoredChars::scBytes, first, level);
            length += text.size();
        }
        MakeRoom(FOut, length);
        for (bool first = true; !chars.AtEnd(); first = false) {
            chars.Take(StringChunk, line);
            WriteLine(FOut, line, coding != TStoredChars::scBytes, first, level);
        }
    }

    // Printable characters in quotes, others as #nnn; a long string takes several lines,
    // joined by '+'. In a wide string a non-ASCII character is written as it is, which alone
    // makes the string read back as a wide one.
    void WriteLine(std::string& out, std::u32string_view chars, bool wide, bool first, int level) {
        // The '+' ends the previous line, so the parts are joined again by PutString.
        if (!first) out.append(" +\n").append(std::size_t(2 * (level + 1)), ' ');
        bool quoted = false;
        for (char32_t c : chars) {
            // A surrogate is no character that UTF-8 can hold, so it is written as #nnn.
            bool literal = wide && c >= 0x80 && !IsSurrogate(c);
            bool printable = (c >= 32 && c <= 126) || literal;
            // Quotes open and close where the kind changes: a, tab, b comes out as 'a'#9'b', with
            // the last quote closed after the loop.
            if (printable != quoted) {
                out += '\'';
                quoted = printable;
            }
            if (!printable) {
                out += '#' + std::to_string(c);
            } else if (literal) {
                AppendUtf8(out, c);
                // Tells Run to put the byte-order mark in front, without which the lexer would
                // take these bytes as separate characters.
                FUtf8 = true;
            } else {
                // A quote inside quotes is doubled, which LexQuoted turns back into one.
                out += c == '\'' ? "''" : std::string(1, char(c));
            }
        }
        if (quoted) out += '\'';
    }

    void WriteBinary(std::span<const std::uint8_t> bytes, int level) {
        static const char Hex[] = "0123456789ABCDEF";
        FOut += '{';
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // A new line starts before bytes 0, 32, 64 and so on; no bytes at all give {}.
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
    std::size_t FPos = 0;
    std::string FOut;
    bool FUtf8 = false;
    int FValueDepth = 0;
};

} // namespace

// Offsets must come in rising order, or the binary search in Name goes wrong.
void TTextPlaces::Add(std::size_t offset, int line, int column) {
    FPlaces.push_back({offset, line, column});
}

std::string TTextPlaces::Name(long offset) const {
    // Finds the last place at or before offset. With places at 4, 20 and 31, offset 25 stops at 31
    // and steps back to 20. An offset before the first place, or an empty list, is reported as a
    // plain offset.
    auto after = std::upper_bound(FPlaces.begin(), FPlaces.end(), offset,
                                  [](long o, const TPlace& p) { return o < long(p.Offset); });
    if (after == FPlaces.begin()) return "offset " + std::to_string(offset);
    --after;
    return "line " + std::to_string(after->Line) + ", column " + std::to_string(after->Column);
}

// places is filled while parsing, so after an error it holds what was read up to there.
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text, TTextPlaces* places) {
    return TextToBinary(text, places).Run();
}

std::string ObjectBinaryToText(std::span<const std::uint8_t> data) {
    return BinaryToText(data).Run();
}

} // namespace vcl
