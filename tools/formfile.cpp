/*
 * Brings a form file, binary or text, to the one binary stream the form reader takes, and turns
 * failures to read or convert it into EFormFile.
 */
#include "tools/formfile.h"

#include "tools/formfiles.h"

#include "vcl/core/system.h"

#include <cstring>
#include <iostream>

namespace formview {

namespace {

[[noreturn]] void Refuse(const std::string& reason) {
    throw EFormFile(reason);
}

bool IsBinaryStream(const std::vector<char>& bytes) {
    // The size test keeps memcmp inside a shorter or empty file, which then counts as text.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "TPF0", 4) == 0;
}

} // namespace

void Report(const std::string& path, const std::string& text) {
    std::cerr << "formview: " << path << ": " << text << '\n';
}

TFormFile ReadFormFile(const std::string& path) {
    TFormFile file;
    try {
        file.Bytes = formconv::ReadInput(path);
    } catch (const formconv::TFileError& e) {
        Refuse(e.Reason);
    }
    if (IsBinaryStream(file.Bytes)) {
        file.Stream.assign(file.Bytes.begin(), file.Bytes.end());
        return file;
    }
    file.FromText = true;
    try {
        // Places is filled along with the stream; the form loader passes it to its reader when
        // FromText is set.
        file.Stream = vcl::ObjectTextToBinary({file.Bytes.data(), file.Bytes.size()}, &file.Places);
    } catch (const vcl::EReadError& e) {
        Refuse(e.Message());
    }
    return file;
}

} // namespace formview
