// The tokens of the text form of a form description.
#pragma once

#include "vcl/core/typinfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The form converters' messages quote at most this many bytes of what they found.
inline constexpr std::size_t QuoteLimit = 32;

enum class TokenKind { End, Symbol, Ident, String, Integer, Float };

struct TToken {
    TokenKind Kind = TokenKind::End;
    std::string Text;     // the symbol, the name, or a float as written without its suffix
    bool Escaped = false; // a name written with '&' in front, never taken for a keyword
    std::int64_t Value{}; // of an integer
    char Suffix = 0;      // of a float: 's' single, 'c' currency, 'd' date, or none
    // Of a string: how many characters it holds, and how many UTF-16 units they take. Its
    // characters themselves are kept only in the text, as AppendChars reads them.
    std::size_t Length = 0;
    std::size_t Units = 0;
    // A string holding a code above 255, or a non-ASCII character written as it is in a
    // UTF-8 text, is stored as a wide string; any other holds bytes.
    bool Wide = false;
    // Where it starts: its line, and its offset and that of its line in the text.
    int Line = 1;
    std::size_t Pos = 0;
    std::size_t LineStart = 0;
    std::string_view Source; // as written, for messages
};

// A name, possibly dotted as in "Font.Color" or "Form2.Button1".
bool IsIdent(std::string_view s);

// Raises EReadError "line L, column C: ..." for malformed text. A text starting with the
// UTF-8 byte-order mark is UTF-8; without it, characters in strings stand for bytes.
class TFormLexer {
public:
    explicit TFormLexer(std::string_view text);

    const TToken& Tok() const { return FTok; }
    bool IsSymbol(char c) const { return FTok.Kind == TokenKind::Symbol && FTok.Text[0] == c; }
    // The keyword in any case, unless written with '&'.
    bool IsWord(std::string_view word) const {
        return FTok.Kind == TokenKind::Ident && !FTok.Escaped && SameText(FTok.Text, word);
    }

    void Next();
    // The current token is '{': reads the hex digits up to '}' and moves past it.
    std::vector<std::uint8_t> ReadHex();
    // Appends the characters of a string token read before: as bytes, or, when wide, as
    // UTF-16 units stored little endian.
    void AppendChars(const TToken& string, bool wide, std::vector<std::uint8_t>& out) const;

    [[noreturn]] void Fail(const std::string& what) const; // at the current token
    [[noreturn]] void Expected(const std::string& what) const;
    // The current token's column, as messages count them. Asked for token after token, it
    // counts on from the one before, so a long line costs time linear in its length.
    int Column() const;

private:
    [[noreturn]] void FailAt(int line, std::size_t lineStart, std::size_t pos,
                             const std::string& what) const;
    [[noreturn]] void FailHere(std::size_t pos, const std::string& what) const;
    // Counts the characters of the line from start (at column) to pos.
    int ColumnFrom(std::size_t start, int column, std::size_t pos) const;
    std::string Found() const;
    // Past the end, '\0': no character a token may take.
    char At(std::size_t i) const { return i < FText.size() ? FText[i] : '\0'; }
    void SkipBlanks();
    void NewLineAt(std::size_t pos);
    void LexIdent();
    void LexNumber();
    void LexHexInteger();
    void EndNumber(std::size_t start);
    void LexString();
    void LexCharacterCode();
    void LexQuoted();
    void Put(char32_t c);

    std::string_view FText;
    bool FUtf8 = false;
    std::size_t FPos = 0;
    int FLine = 1;
    std::size_t FLineStart = 0;
    TToken FTok;
    // Where AppendChars keeps the characters of the string it reads again.
    std::vector<std::uint8_t>* FSink = nullptr;
    bool FSinkWide = false;
    // The last column Column counted: where, and on which line.
    mutable std::size_t FCountedLine = 0;
    mutable std::size_t FCountedPos = 0;
    mutable int FCountedColumn = 1;
};

} // namespace vcl
