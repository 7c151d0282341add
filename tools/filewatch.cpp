/*
 * Narrows a folder's inotify events down to one file name: the constructor starts the watch, and
 * each poll drains the queue without blocking.
 */
#include "tools/filewatch.h"

#include "tools/formfile.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace formview {

TFileWatch::TFileWatch(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // "a/b" gives folder "a/" and name "b"; keeping the slash makes "/b" watch "/" rather than an
    // empty path.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    FName = slash == std::string::npos ? path : path.substr(slash + 1);
    FFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FFd < 0 || inotify_add_watch(FFd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        std::string reason = std::string("cannot watch its folder: ") + std::strerror(errno);
        // No destructor runs after a throw here. The reason is built first because close() may
        // change errno.
        if (FFd >= 0) close(FFd);
        throw EFormFile(reason);
    }
}

TFileWatch::~TFileWatch() {
    close(FFd);
}

bool TFileWatch::Changed() {
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    for (;;) {
        ssize_t n = read(FFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // An empty queue fails with EAGAIN, which ends the drain.
        if (n <= 0) return changed;
        for (ssize_t at = 0; at < n;) {
            auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events lost to a full queue may have been the file's.
            if ((event->mask & IN_Q_OVERFLOW) || (event->len > 0 && FName == event->name))
                changed = true;
            // len counts the padding after the name too.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace formview
