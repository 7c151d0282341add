#include "tools/formfiles.h"

#include <linux/magic.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace formconv {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw TFileError{path, std::strerror(error)};
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() {
        if (FFd >= 0) close(FFd);
    }
    int Get() const { return FFd; }
    // Closes it now, where an error still counts: a file system may report a failed write
    // only here.
    int Close() {
        int result = close(FFd);
        FFd = -1;
        return result;
    }

private:
    int FFd;
};

// ---- Reading ------------------------------------------------------------------------------

std::size_t ReadSome(int fd, const std::string& path, char* buffer, std::size_t count) {
    for (;;) {
        ssize_t n = read(fd, buffer, count);
        if (n >= 0) return std::size_t(n);
        if (errno != EINTR) Fail(path, errno);
    }
}

[[noreturn]] void TooLarge(const std::string& path) {
    throw TFileError{path, "larger than " + std::to_string(InputLimit >> 20) +
                               " MB, the most a form may take"};
}

// Reads to the end, holding at most InputLimit bytes, also of an input without end. A
// regular file's size is known, so its buffer is made once, of that size.
std::vector<char> ReadUpToLimit(int fd, const std::string& path, std::size_t expected) {
    std::vector<char> data;
    data.reserve(expected);
    for (;;) {
        if (data.size() == data.capacity()) {
            char probe;
            if (ReadSome(fd, path, &probe, 1) == 0) return data;
            if (data.size() == InputLimit) TooLarge(path);
            data.reserve(std::min(std::max(2 * data.capacity(), std::size_t(1) << 16), InputLimit));
            data.push_back(probe);
        }
        std::size_t used = data.size();
        data.resize(data.capacity());
        std::size_t n = ReadSome(fd, path, data.data() + used, data.size() - used);
        data.resize(used + n);
        if (n == 0) return data;
    }
}

// ---- Writing ------------------------------------------------------------------------------

void WriteAll(int fd, const std::string& path, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(path, errno);
        data.remove_prefix(std::size_t(n));
    }
}

std::string DirName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool OnProc(const std::string& path) {
    struct statfs fs {};
    return statfs(DirName(path).c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// Where path leads: the end of its chain of symbolic links, or the link of /proc to an
// open file that the chain reaches (/dev/stdout leads to /proc/self/fd/1).
struct TTarget {
    std::string Path;
    bool OpenFile = false;
};

TTarget Follow(const std::string& path) {
    std::string at = path;
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {at};
        if (OnProc(at)) return {at, true};
        char target[PATH_MAX];
        ssize_t n = readlink(at.c_str(), target, sizeof target);
        if (n < 0) Fail(path, errno);
        if (std::size_t(n) == sizeof target) Fail(path, ENAMETOOLONG);
        std::string next(target, std::size_t(n));
        at = next.starts_with('/') ? next : DirName(at) + next;
    }
    Fail(path, ELOOP);
}

// The descriptor of this process that a link of /proc names, or -1.
int OwnDescriptor(const std::string& link) {
    char dir[PATH_MAX];
    if (realpath(DirName(link).c_str(), dir) == nullptr) return -1;
    if (std::string(dir) != "/proc/" + std::to_string(getpid()) + "/fd") return -1;
    std::string name = link.substr(link.rfind('/') + 1);
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::atoi(name.c_str());
}

// Writes data into what path opens as it is, without replacing it.
void WriteStraight(const std::string& path, const std::string& opened, int flags,
                   std::string_view data) {
    TDescriptor out(open(opened.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags));
    if (out.Get() < 0) Fail(path, errno);
    WriteAll(out.Get(), path, data);
    if (out.Close() != 0) Fail(path, errno);
}

// An open file of this process is written where it stands, so that standard output sent to
// a file to be added to stays so.
void WriteOpenFile(const std::string& path, const std::string& link, std::string_view data) {
    if (int fd = OwnDescriptor(link); fd >= 0) return WriteAll(fd, path, data);
    WriteStraight(path, link, O_TRUNC, data);
}

// The new file while it is written; a signal that ends the program takes it away.
char PendingPath[PATH_MAX + 16];
const int CleanedSignals[] = {SIGHUP, SIGINT, SIGTERM};

void RemovePending(int signal) {
    unlink(PendingPath);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

class TPendingFile {
public:
    // name ends in XXXXXX, which becomes a name no file has.
    TPendingFile(std::string name, const std::string& path)
        : FPath(std::move(name)), FFile(mkstemp(FPath.data())) {
        if (FFile.Get() < 0) Fail(path, errno);
        std::snprintf(PendingPath, sizeof PendingPath, "%s", FPath.c_str());
        for (int s : CleanedSignals) std::signal(s, RemovePending);
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;
    ~TPendingFile() {
        if (!FKept) unlink(FPath.c_str());
        for (int s : CleanedSignals) std::signal(s, SIG_DFL);
    }
    TDescriptor& File() { return FFile; }
    const std::string& Path() const { return FPath; }
    void Keep() { FKept = true; }

private:
    std::string FPath;
    TDescriptor FFile;
    bool FKept = false;
};

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// target is a regular file (st its status) or does not exist (st null).
void ReplaceFile(const std::string& path, const std::string& target, const struct stat* st,
                 std::string_view data) {
    std::string dir = DirName(target);
    TPendingFile pending(dir + "." + target.substr(dir.size()) + ".XXXXXX", path);
    int fd = pending.File().Get();
    // An ordinary user can keep the owner and group only where they are already theirs.
    if (st != nullptr) {
        [[maybe_unused]] int kept = fchown(fd, st->st_uid, st->st_gid);
    }
    if (fchmod(fd, st != nullptr ? st->st_mode & 07777 : NewFileMode()) != 0) Fail(path, errno);
    WriteAll(fd, path, data);
    if (fsync(fd) != 0 || pending.File().Close() != 0) Fail(path, errno);
    if (rename(pending.Path().c_str(), target.c_str()) != 0) Fail(path, errno);
    pending.Keep();
    // The rename itself lasts once the folder is synced too.
    TDescriptor folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) fsync(folder.Get());
}

} // namespace

std::vector<char> ReadInput(const std::string& path) {
    bool standard = path == "-";
    TDescriptor in(standard ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) Fail(path, errno);
    struct stat st {};
    if (fstat(in.Get(), &st) != 0) Fail(path, errno);
    if (S_ISDIR(st.st_mode)) Fail(path, EISDIR);
    std::size_t expected = S_ISREG(st.st_mode) ? std::size_t(st.st_size) : 0;
    if (expected > InputLimit) TooLarge(path);
    return ReadUpToLimit(in.Get(), path, expected);
}

void WriteOutput(const std::string& path, std::string_view data) {
    if (path == "-") return WriteAll(STDOUT_FILENO, path, data);
    TTarget target = Follow(path);
    if (target.OpenFile) return WriteOpenFile(path, target.Path, data);
    struct stat st {};
    if (stat(target.Path.c_str(), &st) != 0) {
        if (errno != ENOENT) Fail(path, errno);
        return ReplaceFile(path, target.Path, nullptr, data);
    }
    if (S_ISREG(st.st_mode)) return ReplaceFile(path, target.Path, &st, data);
    if (S_ISDIR(st.st_mode)) Fail(path, EISDIR);
    // A terminal, a pipe or another device is no file to replace.
    WriteStraight(path, target.Path, 0, data);
}

} // namespace formconv
