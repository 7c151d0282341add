// formconv: converts form descriptions between the text form kept in the source tree and the
// binary form stream embedded in programs.
//
//   formconv to-binary IN OUT
//   formconv to-text IN OUT
//   formconv --help
//
// IN or OUT "-" is standard input or output. Exit status 0 on success, 1 on bad input or a
// failure to read or write (one line "formconv: FILE: reason" on standard error, and OUT is
// left as it was), 2 on wrong usage. See formfiles.h for how OUT is written and how large
// an input may be.

#include "tools/formfiles.h"
#include "vcl/core/formtext.h"
#include "vcl/core/system.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

using formconv::TFileError;

// The input is freed before the output is written.
std::vector<std::uint8_t> ToBinary(const std::string& in) {
    std::vector<char> text = formconv::ReadInput(in);
    try {
        return vcl::ObjectTextToBinary({text.data(), text.size()});
    } catch (const vcl::EReadError& e) {
        throw TFileError{in, e.what()};
    }
}

std::string ToText(const std::string& in) {
    std::vector<char> stream = formconv::ReadInput(in);
    try {
        return vcl::ObjectBinaryToText(
            {reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()});
    } catch (const vcl::EReadError& e) {
        throw TFileError{in, e.what()};
    }
}

void Convert(const std::string& mode, const std::string& in, const std::string& out) {
    if (mode == "to-binary") {
        std::vector<std::uint8_t> bytes = ToBinary(in);
        formconv::WriteOutput(out, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } else {
        formconv::WriteOutput(out, ToText(in));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << "usage: formconv to-binary|to-text IN OUT\n"
                     "Converts the form description IN from the text form to the binary form\n"
                     "stream, or back, and writes it to OUT.\n";
        return 0;
    }
    std::string mode = argc == 4 ? argv[1] : "";
    if (mode != "to-binary" && mode != "to-text") {
        std::cerr << "usage: formconv to-binary|to-text IN OUT\n";
        return 2;
    }
    // Beyond the file-size limit a write fails with an error, which leaves OUT as it was,
    // instead of ending the program halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Convert(mode, argv[2], argv[3]);
    } catch (const TFileError& e) {
        std::fprintf(stderr, "formconv: %s: %s\n", e.Path.c_str(), e.Reason.c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        // Said without allocating: there may be no memory left to build a message in.
        std::fprintf(stderr, "formconv: %s: not enough memory to convert it\n", argv[2]);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formconv: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
