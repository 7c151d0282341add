#include "vcl/core/formtext.h"

#include "vcl/core/filer.h"
#include "vcl/core/system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vcl {

namespace {

const char Signature[4] = {'T', 'P', 'F', '0'};
// Indentation levels, so that nothing either converter writes is too deep for the other to
// read, and hostile input cannot exhaust the stack.
constexpr int MaxLevel = 256;
// Characters of a string chunk per line, and bytes of binary data per line (64 hex digits).
constexpr std::size_t StringChunk = 64;
constexpr std::size_t BinaryChunk = 32;
const std::string DepthMessage = "nesting deeper than " + std::to_string(MaxLevel) + " levels";

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}

// A name, possibly dotted as in "Font.Color" or "Form2.Button1".
bool IsIdent(std::string_view s) {
    bool atStart = true;
    for (char c : s) {
        if (atStart) {
            if (!IsIdentStart(c)) return false;
            atStart = false;
        } else if (c == '.') {
            atStart = true;
        } else if (!IsIdentChar(c)) {
            return false;
        }
    }
    return !atStart;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::uint8_t Code(TValueType v) {
    return static_cast<std::uint8_t>(v);
}

// ---- Text to binary ---------------------------------------------------------------------

enum class TokenKind { End, Symbol, Ident, String, Integer, Float };

struct Token {
    TokenKind Kind = TokenKind::End;
    std::string Text; // the symbol, the name, the decoded string or the number as written
    int Line = 1;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : FText(text) { Next(); }

    const Token& Tok() const { return FTok; }
    bool IsSymbol(char c) const { return FTok.Kind == TokenKind::Symbol && FTok.Text[0] == c; }
    bool IsWord(std::string_view w) const {
        return FTok.Kind == TokenKind::Ident && SameWord(FTok.Text, w);
    }

    void Next() {
        SkipBlanks();
        FTok.Line = FLine;
        FTok.Text.clear();
        if (FPos == FText.size()) {
            FTok.Kind = TokenKind::End;
            return;
        }
        char c = FText[FPos];
        if (IsIdentStart(c)) {
            LexIdent();
        } else if (IsDigit(c) ||
                   (c == '-' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) {
            LexNumber();
        } else if (c == '\'' || c == '#') {
            LexString();
        } else if (std::strchr("=:()[]{}<>,+", c) != nullptr) {
            FTok.Kind = TokenKind::Symbol;
            FTok.Text = c;
            ++FPos;
        } else {
            auto uc = static_cast<unsigned char>(c);
            Fail(uc > 32 && uc < 127 ? std::string("unexpected character '") + c + "'"
                                     : "unexpected character #" + std::to_string(uc));
        }
    }

    // The current token is '{': reads the hex digits up to '}' and moves past it.
    std::vector<std::uint8_t> ReadHex() {
        std::vector<std::uint8_t> bytes;
        int nibbles = 0;
        int value = 0;
        for (;; ++FPos) {
            if (FPos == FText.size()) FailAt(FLine, "expected '}' to end the binary data");
            char c = FText[FPos];
            if (c == '}') break;
            if (c == '\n') ++FLine;
            if (static_cast<unsigned char>(c) <= ' ') continue;
            int digit = HexDigit(c);
            if (digit < 0) FailAt(FLine, "invalid character in binary data");
            value = value * 16 + digit;
            if (++nibbles % 2 == 0) {
                bytes.push_back(std::uint8_t(value));
                value = 0;
            }
        }
        if (nibbles % 2 != 0) FailAt(FLine, "odd number of hex digits in binary data");
        ++FPos;
        Next();
        return bytes;
    }

    [[noreturn]] void Fail(const std::string& what) const { FailAt(FTok.Line, what); }

private:
    [[noreturn]] static void FailAt(int line, const std::string& what) {
        throw EReadError("line " + std::to_string(line) + ": " + what);
    }

    static int HexDigit(char c) {
        if (IsDigit(c)) return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }

    void SkipBlanks() {
        for (; FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' '; ++FPos)
            if (FText[FPos] == '\n') ++FLine;
    }

    void LexIdent() {
        FTok.Kind = TokenKind::Ident;
        std::size_t start = FPos;
        for (;;) {
            while (FPos < FText.size() && IsIdentChar(FText[FPos])) ++FPos;
            if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsIdentStart(FText[FPos + 1]))
                ++FPos;
            else
                break;
        }
        FTok.Text = FText.substr(start, FPos - start);
    }

    void LexNumber() {
        std::size_t start = FPos;
        auto digits = [&] {
            while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        };
        auto at = [&](std::size_t i) { return i < FText.size() ? FText[i] : '\0'; };
        FTok.Kind = TokenKind::Integer;
        if (FText[FPos] == '-') ++FPos;
        digits();
        if (at(FPos) == '.' && IsDigit(at(FPos + 1))) {
            FTok.Kind = TokenKind::Float;
            ++FPos;
            digits();
        }
        if (at(FPos) == 'e' || at(FPos) == 'E') {
            std::size_t mark = FPos + ((at(FPos + 1) == '+' || at(FPos + 1) == '-') ? 2 : 1);
            if (IsDigit(at(mark))) {
                FTok.Kind = TokenKind::Float;
                FPos = mark;
                digits();
            }
        }
        if (IsIdentChar(at(FPos)) || at(FPos) == '.') Fail("invalid number");
        FTok.Text = FText.substr(start, FPos - start);
    }

    // Quoted parts and #nnn character codes, written without blanks between them.
    void LexString() {
        FTok.Kind = TokenKind::String;
        while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            if (FText[FPos++] == '#') {
                if (FPos == FText.size() || !IsDigit(FText[FPos]))
                    Fail("expected a character code after '#'");
                int code = 0;
                for (; FPos < FText.size() && IsDigit(FText[FPos]); ++FPos)
                    if (code <= 255) code = code * 10 + (FText[FPos] - '0');
                if (code > 255) Fail("character code out of range");
                FTok.Text += char(code);
                continue;
            }
            for (;; ++FPos) {
                if (FPos == FText.size() || FText[FPos] == '\n') Fail("unterminated string");
                if (FText[FPos] == '\'') {
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                        ++FPos;
                    } else {
                        ++FPos;
                        break;
                    }
                }
                FTok.Text += FText[FPos];
            }
        }
    }

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
    Token FTok;
};

class TextToBinary {
public:
    explicit TextToBinary(std::string_view text) : FLex(text) {}

    std::vector<std::uint8_t> Run() {
        FOut.assign(std::begin(Signature), std::end(Signature));
        if (!FLex.IsWord("object")) FLex.Fail("expected 'object'");
        ParseObject(0);
        if (FLex.Tok().Kind != TokenKind::End) FLex.Fail("unexpected text after the final 'end'");
        return std::move(FOut);
    }

private:
    void CheckLevel(int level) const {
        if (level > MaxLevel) FLex.Fail(DepthMessage);
    }

    // The current token is 'object'.
    void ParseObject(int level) {
        CheckLevel(level);
        FLex.Next();
        std::string className = TakeName("expected a name or class name after 'object'");
        std::string name;
        if (FLex.IsSymbol(':')) {
            FLex.Next();
            name = std::move(className);
            className = TakeName("expected a class name after ':'");
        }
        PutShortString(className);
        PutShortString(name);
        while (FLex.Tok().Kind == TokenKind::Ident && !FLex.IsWord("object") && !FLex.IsWord("end"))
            ParseProperty(level + 1);
        FOut.push_back(0);
        bool hasChildren = FLex.IsWord("object");
        while (FLex.IsWord("object")) ParseObject(level + 1);
        if (!FLex.IsWord("end"))
            FLex.Fail(hasChildren ? "expected 'object' or 'end'"
                                  : "expected a property name, 'object' or 'end'");
        FLex.Next();
        FOut.push_back(0);
    }

    void ParseProperty(int level) {
        CheckLevel(level);
        PutShortString(FLex.Tok().Text);
        FLex.Next();
        if (!FLex.IsSymbol('=')) FLex.Fail("expected '=' after property name");
        FLex.Next();
        ParseValue(level);
    }

    // level is the one of the line the value starts on.
    void ParseValue(int level) {
        const Token& tok = FLex.Tok();
        switch (tok.Kind) {
        case TokenKind::Integer:
            PutInteger();
            return;
        case TokenKind::Float:
            PutFloat();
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
                FOut.push_back(Code(TValueType::vaIdent));
                PutShortString(tok.Text);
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
        FLex.Fail("expected a value");
    }

    void ParseList(int level) {
        CheckLevel(level + 1);
        FOut.push_back(Code(TValueType::vaList));
        FLex.Next();
        while (!FLex.IsSymbol(')')) {
            if (FLex.Tok().Kind == TokenKind::End) FLex.Fail("expected ')' to end the list");
            ParseValue(level + 1);
        }
        FLex.Next();
        FOut.push_back(0);
    }

    void ParseSet() {
        FOut.push_back(Code(TValueType::vaSet));
        FLex.Next();
        if (!FLex.IsSymbol(']')) {
            for (;;) {
                PutShortString(TakeName("expected a set element name"));
                if (FLex.IsSymbol(']')) break;
                if (!FLex.IsSymbol(',')) FLex.Fail("expected ',' or ']' in set");
                FLex.Next();
            }
        }
        FLex.Next();
        FOut.push_back(0);
    }

    void ParseCollection(int level) {
        CheckLevel(level + 2);
        FOut.push_back(Code(TValueType::vaCollection));
        FLex.Next();
        while (!FLex.IsSymbol('>')) {
            if (!FLex.IsWord("item")) FLex.Fail("expected 'item' or '>'");
            FLex.Next();
            if (FLex.IsSymbol('[')) {
                FLex.Next();
                if (FLex.Tok().Kind != TokenKind::Integer) FLex.Fail("expected an item index");
                PutInteger();
                if (!FLex.IsSymbol(']')) FLex.Fail("expected ']' after the item index");
                FLex.Next();
            }
            FOut.push_back(Code(TValueType::vaList));
            while (FLex.Tok().Kind == TokenKind::Ident && !FLex.IsWord("end"))
                ParseProperty(level + 2);
            if (!FLex.IsWord("end")) FLex.Fail("expected a property name or 'end'");
            FLex.Next();
            FOut.push_back(0);
        }
        FLex.Next();
        FOut.push_back(0);
    }

    std::string TakeName(const char* expected) {
        if (FLex.Tok().Kind != TokenKind::Ident) FLex.Fail(expected);
        std::string name = FLex.Tok().Text;
        FLex.Next();
        return name;
    }

    void PutShortString(const std::string& s) {
        if (s.size() > 255) FLex.Fail("name longer than 255 characters");
        FOut.push_back(std::uint8_t(s.size()));
        FOut.insert(FOut.end(), s.begin(), s.end());
    }

    void PutLE(std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) FOut.push_back(std::uint8_t(v >> (8 * i)));
    }

    // The smallest of the three integer encodings that holds the value.
    void PutInteger() {
        const std::string& s = FLex.Tok().Text;
        std::int32_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) FLex.Fail("integer out of range");
        if (v >= -128 && v <= 127) {
            FOut.push_back(Code(TValueType::vaInt8));
            PutLE(std::uint32_t(v), 1);
        } else if (v >= -32768 && v <= 32767) {
            FOut.push_back(Code(TValueType::vaInt16));
            PutLE(std::uint32_t(v), 2);
        } else {
            FOut.push_back(Code(TValueType::vaInt32));
            PutLE(std::uint32_t(v), 4);
        }
        FLex.Next();
    }

    void PutFloat() {
        const std::string& s = FLex.Tok().Text;
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
            FLex.Fail("number out of range");
        FOut.push_back(Code(TValueType::vaExtended));
        auto bytes = DoubleToExtended(v);
        FOut.insert(FOut.end(), bytes.begin(), bytes.end());
        FLex.Next();
    }

    // Adjacent string tokens joined by '+' make one value.
    void PutString() {
        std::string s = FLex.Tok().Text;
        FLex.Next();
        while (FLex.IsSymbol('+')) {
            FLex.Next();
            if (FLex.Tok().Kind != TokenKind::String) FLex.Fail("expected a string after '+'");
            s += FLex.Tok().Text;
            FLex.Next();
        }
        if (s.size() <= 255) {
            FOut.push_back(Code(TValueType::vaString));
            PutLE(std::uint32_t(s.size()), 1);
        } else {
            FOut.push_back(Code(TValueType::vaLString));
            PutLE(std::uint32_t(s.size()), 4);
        }
        FOut.insert(FOut.end(), s.begin(), s.end());
    }

    void PutBinary(const std::vector<std::uint8_t>& bytes) {
        FOut.push_back(Code(TValueType::vaBinary));
        PutLE(std::uint32_t(bytes.size()), 4);
        FOut.insert(FOut.end(), bytes.begin(), bytes.end());
    }

    Lexer FLex;
    std::vector<std::uint8_t> FOut;
};

// ---- Binary to text ---------------------------------------------------------------------

class BinaryToText {
public:
    explicit BinaryToText(std::span<const std::uint8_t> data) : FData(data) {}

    std::string Run() {
        if (FData.size() < 4 || std::memcmp(FData.data(), Signature, 4) != 0)
            Fail(0, "not a binary form stream (no TPF0 signature)");
        FPos = 4;
        ConvertObject(0);
        if (FPos != FData.size()) Fail(FPos, "unexpected data after the end of the form");
        return std::move(FOut);
    }

private:
    [[noreturn]] static void Fail(std::size_t offset, const std::string& what) {
        throw EReadError("offset " + std::to_string(offset) + ": " + what);
    }

    void CheckLevel(int level) const {
        if (level > MaxLevel) Fail(FPos, DepthMessage);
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
        if (n > FData.size() - FPos) Fail(FPos, "unexpected end of stream");
        auto bytes = FData.subspan(FPos, n);
        FPos += n;
        return bytes;
    }
    std::uint32_t TakeLE(int n) {
        auto bytes = TakeBytes(std::size_t(n));
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | bytes[std::size_t(i)];
        return v;
    }
    std::string TakeString(std::size_t length) {
        auto bytes = TakeBytes(length);
        return std::string(bytes.begin(), bytes.end());
    }
    std::string TakeShortString() { return TakeString(TakeByte()); }
    // A length-prefixed name that the text form can hold; empty only when allowed.
    std::string TakeName(const char* what, bool mayBeEmpty = false) {
        std::size_t at = FPos;
        std::string s = TakeShortString();
        if (!(mayBeEmpty && s.empty()) && !IsIdent(s)) Fail(at, std::string("invalid ") + what);
        return s;
    }

    void Indent(int level) { FOut.append(std::size_t(2 * level), ' '); }

    void ConvertObject(int level) {
        CheckLevel(level);
        std::string className = TakeName("class name");
        std::string name = TakeName("component name", true);
        Indent(level);
        FOut += "object ";
        if (!name.empty()) FOut += name + ": ";
        FOut += className + '\n';
        while (Peek() != 0) ConvertProperty(level + 1);
        ++FPos;
        while (Peek() != 0) ConvertObject(level + 1);
        ++FPos;
        Indent(level);
        FOut += "end\n";
    }

    void ConvertProperty(int level) {
        CheckLevel(level);
        std::string name = TakeName("property name");
        Indent(level);
        FOut += name + " = ";
        ConvertValue(level);
        FOut += '\n';
    }

    void ConvertValue(int level) {
        std::size_t at = FPos;
        switch (auto type = TValueType(TakeByte())) {
        case TValueType::vaNull:
            Fail(at, "missing value");
        case TValueType::vaList:
            return ConvertList(level);
        case TValueType::vaInt8:
            FOut += std::to_string(std::int8_t(TakeLE(1)));
            return;
        case TValueType::vaInt16:
            FOut += std::to_string(std::int16_t(TakeLE(2)));
            return;
        case TValueType::vaInt32:
            FOut += std::to_string(std::int32_t(TakeLE(4)));
            return;
        case TValueType::vaExtended:
            return ConvertFloat(at);
        case TValueType::vaString:
            return WriteString(TakeString(TakeByte()), level);
        case TValueType::vaLString:
            return WriteString(TakeString(TakeLE(4)), level);
        case TValueType::vaIdent:
            FOut += TakeName("identifier");
            return;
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
            Fail(at, "unknown value type " + std::to_string(int(type)));
        }
    }

    void ConvertList(int level) {
        CheckLevel(level + 1);
        FOut += '(';
        while (Peek() != 0) {
            FOut += '\n';
            Indent(level + 1);
            ConvertValue(level + 1);
        }
        ++FPos;
        FOut += ')';
    }

    void ConvertFloat(std::size_t at) {
        double v = ExtendedToDouble(TakeBytes(10).first<10>());
        if (!std::isfinite(v)) Fail(at, "extended value is not a number or out of range");
        char buf[32];
        auto result = std::to_chars(buf, buf + sizeof buf, v);
        std::string s(buf, result.ptr);
        // Without a point or an exponent it would read back as an integer.
        if (s.find_first_of(".e") == std::string::npos) s += ".0";
        FOut += s;
    }

    void ConvertSet() {
        FOut += '[';
        for (bool first = true;; first = false) {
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
            auto next = TValueType(Peek());
            if (next == TValueType::vaInt8 || next == TValueType::vaInt16 ||
                next == TValueType::vaInt32) {
                FOut += " [";
                ConvertValue(level + 1);
                FOut += ']';
            }
            if (TakeByte() != Code(TValueType::vaList))
                Fail(FPos - 1, "expected a collection item");
            FOut += '\n';
            while (Peek() != 0) ConvertProperty(level + 2);
            ++FPos;
            Indent(level + 1);
            FOut += "end";
        }
        ++FPos;
        FOut += '>';
    }

    // Printable characters in quotes, others as #nnn; long strings in chunks joined by '+'.
    void WriteString(std::string_view s, int level) {
        if (s.empty()) FOut += "''";
        for (std::size_t i = 0; i < s.size(); i += StringChunk) {
            if (i > 0) {
                FOut += " +\n";
                Indent(level + 1);
            }
            bool quoted = false;
            for (char c : s.substr(i, StringChunk)) {
                auto uc = static_cast<unsigned char>(c);
                bool printable = uc >= 32 && uc <= 126;
                if (printable != quoted) {
                    if (quoted) FOut += '\'';
                    quoted = printable;
                    if (quoted) FOut += '\'';
                }
                if (!printable)
                    FOut += '#' + std::to_string(uc);
                else
                    FOut += c == '\'' ? std::string("''") : std::string(1, c);
            }
            if (quoted) FOut += '\'';
        }
    }

    void WriteBinary(std::span<const std::uint8_t> bytes, int level) {
        static const char Hex[] = "0123456789ABCDEF";
        FOut += '{';
        for (std::size_t i = 0; i < bytes.size(); ++i) {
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
};

} // namespace

std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text) {
    return TextToBinary(text).Run();
}

std::string ObjectBinaryToText(std::span<const std::uint8_t> data) {
    return BinaryToText(data).Run();
}

std::array<std::uint8_t, 10> DoubleToExtended(double value) {
    std::uint16_t signExponent = std::signbit(value) ? 0x8000 : 0;
    std::uint64_t mantissa = 0;
    if (std::isinf(value)) {
        signExponent |= 0x7FFF;
        mantissa = std::uint64_t(1) << 63;
    } else if (std::isnan(value)) {
        signExponent |= 0x7FFF;
        mantissa = std::uint64_t(3) << 62;
    } else if (value != 0) {
        // The extended keeps its leading one explicitly: value = 1.m * 2^(e - 1).
        int e = 0;
        double m = std::frexp(std::fabs(value), &e);
        mantissa = std::uint64_t(std::ldexp(m, 64));
        signExponent |= std::uint16_t(e - 1 + 16383);
    }
    std::array<std::uint8_t, 10> bytes{};
    for (int i = 0; i < 8; ++i) bytes[std::size_t(i)] = std::uint8_t(mantissa >> (8 * i));
    bytes[8] = std::uint8_t(signExponent);
    bytes[9] = std::uint8_t(signExponent >> 8);
    return bytes;
}

double ExtendedToDouble(std::span<const std::uint8_t, 10> bytes) {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) mantissa = mantissa << 8 | bytes[std::size_t(i)];
    int exponent = (bytes[8] | bytes[9] << 8) & 0x7FFF;
    bool negative = (bytes[9] & 0x80) != 0;
    double v;
    if (exponent == 0x7FFF)
        v = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    else
        // Denormals have the exponent of the smallest normal, without the leading one.
        v = std::ldexp(double(mantissa), std::max(exponent, 1) - 16383 - 63);
    return negative ? -v : v;
}

} // namespace vcl
