// The bitmap decoder on any bytes. A bitmap it decodes must encode and decode to the same
// image. A refusal is EInvalidGraphic; anything else escaping, and every sanitizer report, is
// a finding.
#include "fuzz/finding.h"
#include "vcl/draw/dib.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TDib dib;
    try {
        dib = vcl::TDib::FromBmp({data, size});
    } catch (const vcl::EInvalidGraphic&) {
        return 0;
    }
    if (dib.Empty()) return 0;
    if (vcl::TDib::FromBmp(dib.ToBmp()) != dib)
        Finding("a decoded bitmap encodes to a different image");
    return 0;
}
