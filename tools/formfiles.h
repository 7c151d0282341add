// How formconv reads its input and writes its output: an input of bounded size, and an
// output that replaces a file only as a whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace formconv {

// A file that could not be read or written, and why: one line "PATH: REASON".
struct TFileError {
    std::string Path;
    std::string Reason;
};

// No form comes near this; a larger input is refused before it is read whole.
inline constexpr std::size_t InputLimit = std::size_t(256) << 20;

// The whole of path ("-" is standard input), which may be a pipe or a device without end.
std::vector<char> ReadInput(const std::string& path);

// Writes data to path ("-" is standard output). A regular file, or a path that does not
// exist yet, is replaced at once and only once all of data is safely on disk: a new file
// beside it is written, synced and renamed over it, so that on any failure the old file is
// as it was. A symbolic link is followed to the file it names and stays a link. A terminal,
// a pipe, another device, or an open file named through /proc (/dev/stdout) is written
// straight through.
void WriteOutput(const std::string& path, std::string_view data);

} // namespace formconv
