// Conversion between the readable text form of a form description, kept in the source tree,
// and the binary form stream that the form reader loads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

/// Where the parts of a stream converted from text were written in the text, so that the
/// form reader can name the line and column of a value it refuses rather than an offset
/// into a stream nobody sees.
class TTextPlaces {
public:
    /// The part of the stream from offset on starts at that line and column.
    void Add(std::size_t offset, int line, int column);
    /// "line L, column C" of the part holding the byte at offset.
    std::string Name(long offset) const;

private:
    struct TPlace {
        std::size_t Offset;
        int Line;
        int Column;
    };
    std::vector<TPlace> FPlaces; ///< by offset
};

/// Both raise EReadError on malformed input or on what the other form cannot hold, with the
/// place of the fault ("line 3, column 7: ..." or "offset 17: ..."). The text written is
/// canonical: converting it back and forth reproduces it byte for byte. Given places, the
/// conversion to binary records where each name and value of the stream came from.
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text, TTextPlaces* places = nullptr);
std::string ObjectBinaryToText(std::span<const std::uint8_t> data);

} // namespace vcl
