// Binary form stream to text on any bytes. Whatever the text writer accepts must convert back:
// its text reads back into a stream that writes the very same text, so nothing the binary
// stream said is changed on the way. A refusal is EReadError; anything else escaping, and
// every sanitizer report, is a finding.
#include "fuzz/finding.h"
#include "vcl/core/formtext.h"
#include "vcl/core/system.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    try {
        text = vcl::ObjectBinaryToText({data, size});
    } catch (const vcl::EReadError&) {
        return 0;
    }
    std::vector<std::uint8_t> binary;
    try {
        binary = vcl::ObjectTextToBinary(text);
    } catch (const vcl::EReadError& e) {
        Finding(std::string("the text written does not read back: ") + e.what(),
                "--- text:\n" + text);
    }
    if (vcl::ObjectBinaryToText(binary) != text)
        Finding("the text written reads back as a different stream", "--- text:\n" + text);
    return 0;
}
