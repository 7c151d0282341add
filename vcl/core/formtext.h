// Conversion between the readable text form of a form description, kept in the source tree,
// and the binary form stream that the form reader loads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// Both raise EReadError on malformed input, with the line ("line 3: ...") or the byte offset
// ("offset 17: ...") of the fault. The text written is canonical: converting it back and
// forth reproduces it byte for byte.
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text);
std::string ObjectBinaryToText(std::span<const std::uint8_t> data);

// The 10-byte extended floating-point value of the stream (x87 layout, little endian).
// A double converts exactly; an extended beyond the range of a double becomes an infinity.
std::array<std::uint8_t, 10> DoubleToExtended(double value);
double ExtendedToDouble(std::span<const std::uint8_t, 10> bytes);

} // namespace vcl
