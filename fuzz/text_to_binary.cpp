// Text form to binary form stream on any text. What the text reader accepts must convert to
// text and back to the very same bytes. A refusal is EReadError; anything else escaping, and
// every sanitizer report, is a finding.
#include "fuzz/finding.h"
#include "vcl/core/formtext.h"
#include "vcl/core/system.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> binary;
    try {
        binary = vcl::ObjectTextToBinary({reinterpret_cast<const char*>(data), size});
    } catch (const vcl::EReadError&) {
        return 0;
    }
    std::string text;
    try {
        text = vcl::ObjectBinaryToText(binary);
    } catch (const vcl::EReadError& e) {
        Finding(std::string("the stream read from text cannot be written as text: ") + e.what());
    }
    try {
        if (vcl::ObjectTextToBinary(text) != binary)
            Finding("the text written reads back as a different stream", "--- text:\n" + text);
    } catch (const vcl::EReadError& e) {
        Finding(std::string("the text written does not read back: ") + e.what(),
                "--- text:\n" + text);
    }
    return 0;
}
