/*
 * Converts between character codes and their UTF-8 or UTF-16 units, one character a call. The
 * decoders read at a position the caller holds and move it past what they took, so a caller can
 * loop until the end; that position must lie inside the text on entry, because the first unit is
 * read unchecked. ToUtf8 uses both directions, decoding to test each sequence and encoding the
 * bytes that fail.
 */
#include "vcl/core/unicode.h"

#include <algorithm>

namespace vcl {

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t c) {
    auto put = [&](char32_t bits) { out += char(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC takes this branch and gives E2 82 AC.
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
        return;
    }
    // The remaining 20 bits split ten and ten: U+1F600 leaves 0xF600, which gives D83D DE00.
    c -= 0x10000;
    out += char16_t(0xD800 | c >> 10);
    out += char16_t(0xDC00 | (c & 0x3FF));
}

namespace {

unsigned char ByteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The bytes of a sequence that starts with lead; 0 when no sequence starts with it.
int SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
}

} // namespace

std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
    unsigned char lead = ByteAt(s, pos);
    if (lead < 0x80) return char32_t(s[pos++]);
    int length = SequenceLength(lead);
    // Checking the length here keeps the loop below inside s. A lead above 0xF4 could only give
    // codes beyond 0x10FFFF.
    if (length == 0 || lead > 0xF4 || s.size() - pos < std::size_t(length)) return std::nullopt;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = ByteAt(s, pos + std::size_t(i));
        if (!IsContinuation(next)) return std::nullopt;
        c = c << 6 | (next & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is
    // refused as overlong.
    static const char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
    pos += std::size_t(length);
    return c;
}

std::size_t MalformedUtf8Length(std::string_view s, std::size_t pos) {
    const int announced = SequenceLength(ByteAt(s, pos));
    const std::size_t length = announced == 0 ? 4 : std::size_t(announced);
    // Starting at one guarantees that a caller skipping this many bytes advances.
    std::size_t n = 1;
    while (n < length && pos + n < s.size() && IsContinuation(ByteAt(s, pos + n))) ++n;
    return n;
}

std::string ToUtf8(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // Most texts, every caption measured and drawn at each paint among them, are plain ASCII,
    // which is UTF-8 as it stands.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (DecodeUtf8(text, i))
            out.append(text.substr(start, i - start));
        else
            AppendUtf8(out, ByteAt(text, i++));
    }
    return out;
}

char32_t DecodeUtf16LE(std::span<const std::uint8_t> bytes, std::size_t& pos) {
    auto unit = [&] {
        char32_t u = bytes[pos] | bytes[pos + 1] << 8;
        pos += 2;
        return u;
    };
    char32_t first = unit();
    if (first < 0xD800 || first > 0xDBFF || pos == bytes.size()) return first;
    std::size_t second = pos;
    char32_t next = unit();
    if (next >= 0xDC00 && next <= 0xDFFF)
        return 0x10000 + ((first - 0xD800) << 10 | (next - 0xDC00));
    // Steps back so that the next call decodes this unit on its own.
    pos = second;
    return first;
}

} // namespace vcl
