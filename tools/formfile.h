// A form description read from a file, in the text form or as a binary form stream, ready
// for the form reader.
#pragma once

#include "vcl/core/formtext.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace formview {

// A file that cannot be read, or does not hold a form description: what() says why, as
// one line.
struct EFormFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The tool's one line about the file on standard error: "formview: PATH: TEXT".
void Report(const std::string& path, const std::string& text);

struct TFormFile {
    std::vector<char> Bytes;          // as read
    std::vector<std::uint8_t> Stream; // the binary form stream
    bool FromText = false;
    // Where the parts of the stream stand in the text, when it was text.
    vcl::TTextPlaces Places;
};

// A file that starts with the stream's signature is a binary form stream; any other is
// taken for text and converted. A malformed text is refused with its line and column, a
// file too big for a form as formconv refuses it.
TFormFile ReadFormFile(const std::string& path);

} // namespace formview
