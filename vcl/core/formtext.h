// Conversion between the readable text form of a form description, kept in the source tree,
// and the binary form stream that the form reader loads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// Both raise EReadError on malformed input or on what the other form cannot hold, with the
// place of the fault ("line 3, column 7: ..." or "offset 17: ..."). The text written is
// canonical: converting it back and forth reproduces it byte for byte.
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text);
std::string ObjectBinaryToText(std::span<const std::uint8_t> data);

} // namespace vcl
