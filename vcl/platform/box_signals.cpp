#include "vcl/platform/box_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vcl {

namespace {

// Kept in memory the box's process shares, so that it can say who it is as it starts. Either
// the signal's handler finds the process, or the process finds the signal: each writes
// before it reads what the other wrote.
struct TShared {
    std::atomic<pid_t> Box{0};
    std::atomic<int> Signal{0};
};

TShared* Shared = nullptr;
// Whether a process forked now is the box's; the process gets its own copy.
bool Armed = false;

const int Signals[] = {SIGTERM, SIGINT};
struct sigaction Previous[std::size(Signals)];

// In the box's process, the signals end it as they would any program.
void BoxProcessStarts() {
    if (!Armed) return;
    Armed = false;
    for (int s : Signals) std::signal(s, SIG_DFL);
    Shared->Box.store(getpid());
    if (Shared->Signal.load() != 0) _exit(0);
}

void OnSignal(int signal) {
    Shared->Signal.store(signal);
    pid_t box = Shared->Box.load();
    // Only while it is still the box's process: not one that took its number once SDL
    // collected it.
    siginfo_t info{};
    if (box > 0 && waitid(P_PID, id_t(box), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
        kill(box, SIGTERM);
}

bool Prepared() {
    static const bool prepared = [] {
        void* memory = mmap(nullptr, sizeof(TShared), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return false;
        Shared = new (memory) TShared;
        return pthread_atfork(nullptr, nullptr, BoxProcessStarts) == 0;
    }();
    return prepared;
}

} // namespace

TBoxSignals::TBoxSignals() {
    if (!Prepared()) return;
    Shared->Box.store(0);
    Shared->Signal.store(0);
    Armed = true;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &action, &Previous[i]);
}

TBoxSignals::~TBoxSignals() {
    if (!Prepared()) return;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &Previous[i], nullptr);
    Armed = false;
    Shared->Box.store(0);
}

bool TBoxSignals::Interrupted() const {
    return Prepared() && Shared->Signal.load() != 0;
}

} // namespace vcl
