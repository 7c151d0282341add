// UTF-8 and UTF-16, the encodings of the form stream's wide strings and of the framework's
// own strings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vcl {

/// Starts a text file that is UTF-8.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

void AppendUtf8(std::string& out, char32_t c);
/// A code above U+FFFF as a surrogate pair; any other code, a lone surrogate included, as
/// one unit.
void AppendUtf16(std::u16string& out, char32_t c);

/// The character starting at s[pos], moving pos past it; nothing, with pos unchanged, for a
/// malformed, overlong or surrogate sequence.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos);
/// The bytes of the malformed sequence at s[pos], where DecodeUtf8 found no character: the
/// byte there and the continuation bytes after it, as many as its first byte announces (up
/// to four after a byte that starts no sequence).
std::size_t MalformedUtf8Length(std::string_view s, std::size_t pos);
/// Text as UTF-8: well-formed sequences are kept, any other byte is taken as Latin-1, as text
/// from old form files often is; the text ends at a NUL.
std::string ToUtf8(std::string_view text);
/// The code starting at bytes[pos] of UTF-16 stored little endian, two bytes a unit, moving
/// pos past it: a pair becomes one character; a surrogate without its partner comes back as
/// itself. bytes holds whole units.
char32_t DecodeUtf16LE(std::span<const std::uint8_t> bytes, std::size_t& pos);

bool IsSurrogate(char32_t c);

} // namespace vcl
