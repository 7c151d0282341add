// Tells when a file was written or replaced, without waiting for it.
#pragma once

#include <string>

namespace formview {

// Watches the file's folder rather than the file: an editor that saves by writing a new
// file and renaming it over the old one never touches the old one again, and a watch on it
// would go quiet after the first save.
class TFileWatch {
public:
    // Throws EFormFile when the folder cannot be watched.
    explicit TFileWatch(const std::string& path);
    ~TFileWatch();
    TFileWatch(const TFileWatch&) = delete;
    TFileWatch& operator=(const TFileWatch&) = delete;

    // Whether the file was written and closed, or another file was moved to its name, since
    // the last call.
    bool Changed();

private:
    int FFd = -1;
    std::string FName;
};

} // namespace formview
