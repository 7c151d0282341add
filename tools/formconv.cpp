// formconv: converts form descriptions between the text form kept in the source tree and the
// binary form stream embedded in programs.
//
//   formconv to-binary IN OUT
//   formconv to-text IN OUT
//
// Exit status 0 on success, 1 on bad input (one line "formconv: FILE: reason" on standard
// error, and OUT is left alone), 2 on wrong usage.

#include "vcl/core/formtext.h"
#include "vcl/core/system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct FileError {
    std::string Path;
    std::string Reason;
};

std::string ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) throw FileError{path, std::strerror(errno)};
    std::string data;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    int error = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (error != 0) throw FileError{path, std::strerror(error)};
    return data;
}

void WriteFile(const std::string& path, const std::string& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw FileError{path, std::strerror(errno)};
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    int error = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // A half-written form must not pass for a good one in the next build.
        std::remove(path.c_str());
        throw FileError{path, std::strerror(error)};
    }
}

std::string Convert(const std::string& mode, const std::string& input) {
    if (mode == "to-binary") {
        auto bytes = vcl::ObjectTextToBinary(input);
        return std::string(bytes.begin(), bytes.end());
    }
    auto bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    return vcl::ObjectBinaryToText({bytes, input.size()});
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc == 4 ? argv[1] : "";
    if (mode != "to-binary" && mode != "to-text") {
        std::cerr << "usage: formconv to-binary|to-text IN OUT\n";
        return 2;
    }
    try {
        std::string input = ReadFile(argv[2]);
        std::string output;
        try {
            output = Convert(mode, input);
        } catch (const vcl::EReadError& e) {
            throw FileError{argv[2], e.what()};
        }
        WriteFile(argv[3], output);
    } catch (const FileError& e) {
        std::cerr << "formconv: " << e.Path << ": " << e.Reason << '\n';
        return 1;
    }
    return 0;
}
