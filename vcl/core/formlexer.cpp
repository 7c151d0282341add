/*
 * Turns the text of a form description into tokens, one at a time: Next skips blanks, picks a Lex
 * method by the first character and leaves the result in FTok. The constructor already reads the
 * first token, so malformed text can raise there. The scanning methods share FPos, FLine and
 * FLineStart. Characters of strings are not stored but counted by Put, and AppendChars runs the
 * same scan again on a copy of the lexer to write them out. ReadHex takes binary data straight
 * from the text, where a run such as 0A1F would fail as a number.
 */
#include "vcl/core/formlexer.h"

#include "vcl/core/system.h"
#include "vcl/core/unicode.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vcl {

namespace {

constexpr char32_t LastCharacter = 0x10FFFF;

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Quoted(std::string_view s) {
    if (s.size() > QuoteLimit) return "'" + std::string(s.substr(0, QuoteLimit)) + "...'";
    return "'" + std::string(s) + "'";
}

// A character as messages show it: printable ASCII in quotes, anything else as its code.
std::string CharName(char32_t c) {
    if (c > ' ' && c < 127) return Quoted(std::string(1, char(c)));
    return "#" + std::to_string(c);
}

} // namespace

// atStart means that a name part must begin here. It holds at first and after a point, so an empty
// string and "Font." fail by ending with it still true, and "A..B" fails at its second point.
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

// Keeps a view, so the text must outlive the lexer. FLineStart moves past the byte-order mark
// together with FPos; otherwise columns on the first line would count the mark.
TFormLexer::TFormLexer(std::string_view text) : FText(text) {
    if (FText.starts_with(Utf8ByteOrderMark)) {
        FUtf8 = true;
        FPos = FLineStart = Utf8ByteOrderMark.size();
    }
    Next();
}

// ---- Errors ---------------------------------------------------------------------------------

// Columns are counted only when asked for, never from the start of the line for every
// token: that would make a long line cost time quadratic in its length.
int TFormLexer::ColumnFrom(std::size_t start, int column, std::size_t pos) const {
    const std::size_t end = std::min(pos, FText.size());
    for (std::size_t i = start; i < end; ++column)
        if (!FUtf8 || !DecodeUtf8(FText, i)) ++i;
    return column;
}

void TFormLexer::FailAt(int line, std::size_t lineStart, std::size_t pos,
                        const std::string& what) const {
    throw EReadError("line " + std::to_string(line) + ", column " +
                     std::to_string(ColumnFrom(lineStart, 1, pos)) + ": " + what);
}

// Goes on from the last counted position if that is on the same line and not past the token;
// otherwise the count restarts at column 1 of the token's line. After a token in column 5, one in
// column 12 costs the seven characters between them.
int TFormLexer::Column() const {
    if (FCountedLine != FTok.LineStart || FCountedPos > FTok.Pos) {
        FCountedLine = FTok.LineStart;
        FCountedPos = FTok.LineStart;
        FCountedColumn = 1;
    }
    FCountedColumn = ColumnFrom(FCountedPos, FCountedColumn, FTok.Pos);
    FCountedPos = FTok.Pos;
    return FCountedColumn;
}

// On the line being read.
void TFormLexer::FailHere(std::size_t pos, const std::string& what) const {
    FailAt(FLine, FLineStart, pos, what);
}

void TFormLexer::Fail(const std::string& what) const {
    FailAt(FTok.Line, FTok.LineStart, FTok.Pos, what);
}

std::string TFormLexer::Found() const {
    switch (FTok.Kind) {
    case TokenKind::End:
        return "the end of the text";
    case TokenKind::String:
        return "a string";
    default:
        return Quoted(FTok.Source);
    }
}

void TFormLexer::Expected(const std::string& what) const {
    Fail("expected " + what + ", found " + Found());
}

// ---- Tokens ---------------------------------------------------------------------------------

void TFormLexer::NewLineAt(std::size_t pos) {
    ++FLine;
    FLineStart = pos + 1;
}

// Every byte up to ' ' is blank, NUL and carriage return included, but '\n' alone starts a new
// line. The cast keeps bytes from 0x80 on from comparing as negative where char is signed.
void TFormLexer::SkipBlanks() {
    for (; FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' '; ++FPos)
        if (FText[FPos] == '\n') NewLineAt(FPos);
}

void TFormLexer::Next() {
    SkipBlanks();
    FTok = TToken{};
    FTok.Line = FLine;
    FTok.Pos = FPos;
    FTok.LineStart = FLineStart;
    const std::size_t start = FPos;
    char c = At(FPos);
    // The end has to be tested first: At gives '\0' there, and strchr below would match that with
    // the terminator of its symbol list. A NUL inside the text never gets here, as SkipBlanks has
    // passed it.
    if (FPos == FText.size()) {
        FTok.Kind = TokenKind::End;
    } else if (IsIdentStart(c)) {
        LexIdent();
    } else if (c == '&' && IsIdentStart(At(FPos + 1))) {
        ++FPos;
        LexIdent();
        FTok.Escaped = true;
    } else if (IsDigit(c) || (c == '-' && IsDigit(At(FPos + 1)))) {
        LexNumber();
    } else if (c == '$') {
        LexHexInteger();
    } else if (c == '\'' || c == '#') {
        LexString();
    } else if (std::strchr("=:()[]{}<>,+", c) != nullptr) {
        FTok.Kind = TokenKind::Symbol;
        FTok.Text = c;
        ++FPos;
    } else {
        std::size_t pos = FPos;
        std::optional<char32_t> decoded = FUtf8 ? DecodeUtf8(FText, pos) : std::nullopt;
        Fail("expected a name, a number, a string or a symbol, found the character " +
             CharName(decoded ? *decoded : static_cast<unsigned char>(c)));
    }
    FTok.Source = FText.substr(start, FPos - start);
}

void TFormLexer::LexIdent() {
    FTok.Kind = TokenKind::Ident;
    std::size_t start = FPos;
    for (;;) {
        while (IsIdentChar(At(FPos))) ++FPos;
        if (At(FPos) == '.' && IsIdentStart(At(FPos + 1)))
            ++FPos;
        else
            break;
    }
    FTok.Text = FText.substr(start, FPos - start);
}

void TFormLexer::LexNumber() {
    const std::size_t start = FPos;
    auto digits = [&] {
        while (IsDigit(At(FPos))) ++FPos;
    };
    FTok.Kind = TokenKind::Integer;
    if (At(FPos) == '-') ++FPos;
    digits();
    if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
        FTok.Kind = TokenKind::Float;
        ++FPos;
        digits();
    }
    if (At(FPos) == 'e' || At(FPos) == 'E') {
        // mark is where the exponent's digits should start: two past FPos with a sign, one
        // without. In 1e the check finds no digit, the e stays unread and EndNumber rejects the
        // number.
        std::size_t mark = FPos + ((At(FPos + 1) == '+' || At(FPos + 1) == '-') ? 2 : 1);
        if (IsDigit(At(mark))) {
            FTok.Kind = TokenKind::Float;
            FPos = mark;
            digits();
        }
    }
    FTok.Text = FText.substr(start, FPos - start);
    // Setting bit 0x20 turns an ASCII capital into its small letter. Text was cut just before, so
    // 1.5S gives Text 1.5 and Suffix s. In 12cm the c is no suffix, because a name character
    // follows it.
    char suffix = char(At(FPos) | 0x20);
    if ((suffix == 's' || suffix == 'c' || suffix == 'd') && !IsIdentChar(At(FPos + 1))) {
        FTok.Kind = TokenKind::Float;
        FTok.Suffix = suffix;
        ++FPos;
    }
    EndNumber(start);
    if (FTok.Kind != TokenKind::Integer) return;
    auto [end, ec] =
        std::from_chars(FTok.Text.data(), FTok.Text.data() + FTok.Text.size(), FTok.Value);
    if (ec != std::errc()) Fail("integer " + FTok.Text + " is beyond the 64-bit range");
}

// $00FF00: up to 16 digits, the top one the sign of a 64-bit integer.
void TFormLexer::LexHexInteger() {
    const std::size_t start = FPos++;
    FTok.Kind = TokenKind::Integer;
    std::uint64_t value = 0;
    int significant = 0;
    for (int digit; (digit = HexDigit(At(FPos))) >= 0; ++FPos) {
        // Leading zeros are not counted, so a long run of them is no overflow. Bits shifted out at
        // the top are noticed by this count, not by the value.
        if (value != 0 || digit != 0) ++significant;
        value = value << 4 | std::uint64_t(digit);
    }
    if (FPos == start + 1) Fail("expected hexadecimal digits after '$'");
    EndNumber(start);
    if (significant > 16)
        Fail("hexadecimal integer " + Quoted(FText.substr(start, FPos - start)) +
             " is beyond 64 bits");
    FTok.Value = std::int64_t(value);
}

// A number runs into no name and no further point.
void TFormLexer::EndNumber(std::size_t start) {
    auto runsOn = [&] { return IsIdentChar(At(FPos)) || At(FPos) == '.'; };
    if (!runsOn()) return;
    while (runsOn()) ++FPos;
    Fail("expected a number, found " + Quoted(FText.substr(start, FPos - start)));
}

// Quoted parts and #nnn character codes, written without blanks between them.
void TFormLexer::LexString() {
    FTok.Kind = TokenKind::String;
    while (At(FPos) == '\'' || At(FPos) == '#') {
        if (At(FPos) == '#')
            LexCharacterCode();
        else
            LexQuoted();
    }
}

void TFormLexer::LexCharacterCode() {
    const std::size_t start = FPos++;
    if (!IsDigit(At(FPos))) FailHere(start, "expected a character code after '#'");
    char32_t code = 0;
    // Adding stops once the code is past the limit, so no number of digits can overflow it:
    // 99999999999 sticks at 9999999, which the check below refuses.
    for (; IsDigit(At(FPos)); ++FPos)
        if (code <= LastCharacter) code = code * 10 + char32_t(FText[FPos] - '0');
    if (code > LastCharacter)
        FailHere(start, "character code " + Quoted(FText.substr(start, FPos - start)) +
                            " is beyond the last Unicode character, #" +
                            std::to_string(LastCharacter));
    if (code > 255) FTok.Wide = true;
    Put(code);
}

void TFormLexer::LexQuoted() {
    const std::size_t start = FPos++;
    for (;;) {
        if (FPos == FText.size() || FText[FPos] == '\n')
            FailHere(start,
                     "unterminated string: expected a closing quote before the end of the line");
        char c = FText[FPos];
        if (c == '\'') {
            // A quote is either the end or the first half of a doubled one. For a doubled quote
            // FPos now stands on the second, and the code below puts one quote and steps past it.
            ++FPos;
            if (At(FPos) != '\'') return;
        }
        auto uc = static_cast<unsigned char>(c);
        if (FUtf8 && uc >= 0x80) {
            std::size_t at = FPos;
            std::optional<char32_t> decoded = DecodeUtf8(FText, FPos);
            if (!decoded)
                FailHere(at, "expected UTF-8 text, found the byte #" + std::to_string(uc));
            FTok.Wide = true;
            Put(*decoded);
            continue;
        }
        Put(char32_t(uc));
        ++FPos;
    }
}

// A string is read twice: once as a token, where only its size is kept, and once more where
// its characters go straight to the output, so that a long one is not held twice over.
void TFormLexer::Put(char32_t c) {
    if (FSink == nullptr) {
        ++FTok.Length;
        FTok.Units += c > 0xFFFF ? 2 : 1;
        return;
    }
    if (!FSinkWide) {
        // Here c must fit in a byte, which holds as long as the caller asks for wide output
        // whenever the token has Wide set.
        FSink->push_back(std::uint8_t(c));
        return;
    }
    std::u16string units;
    AppendUtf16(units, c);
    for (char16_t unit : units) {
        FSink->push_back(std::uint8_t(unit));
        FSink->push_back(std::uint8_t(unit >> 8));
    }
}

void TFormLexer::AppendChars(const TToken& string, bool wide,
                             std::vector<std::uint8_t>& out) const {
    // Working on a copy leaves this lexer's position and current token alone. The token must come
    // from this same text, since it brings just its offset.
    TFormLexer again(*this);
    again.FPos = string.Pos;
    again.FSink = &out;
    again.FSinkWide = wide;
    again.LexString();
}

// Next has left FPos just behind '{', so the digits are read from there without tokens. The two
// digits of a byte may be split by blanks or a line end: 4 and F give 4 * 16 + 15 = 79. An empty
// {} gives no bytes.
std::vector<std::uint8_t> TFormLexer::ReadHex() {
    std::vector<std::uint8_t> bytes;
    std::size_t nibbles = 0;
    int value = 0;
    for (;; ++FPos) {
        if (FPos == FText.size()) FailHere(FPos, "expected '}' to end the binary data");
        char c = FText[FPos];
        if (c == '}') break;
        if (c == '\n') NewLineAt(FPos);
        if (static_cast<unsigned char>(c) <= ' ') continue;
        int digit = HexDigit(c);
        if (digit < 0)
            FailHere(FPos, "expected hexadecimal digits in binary data, found the character " +
                               CharName(static_cast<unsigned char>(c)));
        value = value * 16 + digit;
        if (++nibbles % 2 == 0) {
            bytes.push_back(std::uint8_t(value));
            value = 0;
        }
    }
    if (nibbles % 2 != 0)
        FailHere(FPos, "expected pairs of hexadecimal digits in binary data, found " +
                           std::to_string(nibbles) + " digits");
    ++FPos;
    Next();
    return bytes;
}

} // namespace vcl
