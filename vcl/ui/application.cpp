/*
 * Creates and frees the global Application and Screen and runs the message loop. Run repeats
 * ProcessMessage, which does one piece of work through HandleOne and reports whether there was
 * any; when there was none, Idle waits for input or the next timer. Exceptions that escape a
 * handler are caught around each piece of work and shown, so the loop goes on.
 */
#include "vcl/ui/forms.h"

#include "vcl/ui/dialogs.h"
#include "vcl/ui/windowsystem.h"

#include <algorithm>
#include <exception>

namespace vcl {

VCL_IMPLEMENT_CLASS(TApplication);

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

void InitApplication() {
    // The null tests let this be called again without replacing objects that exist. Screen is made
    // first and freed last, so it is there for the whole life of Application.
    if (Screen == nullptr) Screen = new TScreen(nullptr);
    if (Application == nullptr) Application = new TApplication(nullptr);
}

// The forms call on Application and Screen while they go, so both stay set meanwhile.
void DoneApplication() {
    if (Application != nullptr) Application->Free();
    Application = nullptr;
    if (Screen != nullptr) Screen->Free();
    Screen = nullptr;
}

namespace {
// The program's own Application and Screen, for as long as it runs.
struct TApplicationLifetime {
    // C++ fixes no order between this object and statics of other source files, so their
    // constructors and destructors cannot count on Application or Screen being set.
    TApplicationLifetime() { InitApplication(); }
    ~TApplicationLifetime() { DoneApplication(); }
    TApplicationLifetime(const TApplicationLifetime&) = delete;
    TApplicationLifetime& operator=(const TApplicationLifetime&) = delete;
} lifetime;
} // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    // The forms go while the application they call on is still whole.
    DestroyComponents();
}

// ---- The loop ---------------------------------------------------------------------------------

void TApplication::Run() {
    if (FMainForm == nullptr) return;
    try {
        FMainForm->Show();
    } catch (...) {
        // A main form that fails to show is reported, and the loop still starts.
        HandleException(this);
    }
    while (!FTerminated)
        if (!ProcessMessage()) Idle();
}

void TApplication::ProcessMessages() {
    // Works off what is ready and returns without waiting.
    while (ProcessMessage()) {
    }
}

bool TApplication::ProcessMessage() {
    try {
        return HandleOne();
    } catch (...) {
        HandleException(this);
        // The failed message counts as work done, so the caller looks for the next one before it
        // idles.
        return true;
    }
}

// Posted messages come before new input; what is still dirty is painted before the loop
// waits, and timers come last, as on the platform.
bool TApplication::HandleOne() {
    // Each call does one thing and returns, so messages posted by an input handler go out before
    // the next input is read.
    if (DispatchPosted()) return true;
    if (std::optional<TInputEvent> input = Backend().PollInput()) {
        HandleInput(*input);
        return true;
    }
    if (PaintWindows()) return true;
    return FireTimer();
}

bool TApplication::DispatchPosted() {
    TPostedMessage posted;
    if (!WindowSystem().TakePosted(posted)) return false;
    // The window may have gone since the message was posted; the message is then dropped but still
    // counts as handled.
    if (TWinControl* window = WindowSystem().Find(posted.Window))
        window->Perform(posted.Message.Msg, posted.Message.WParam, posted.Message.LParam);
    return true;
}

bool TApplication::PaintWindows() {
    // Painting can run code that destroys windows, so the dirty ones are collected as references
    // first and tested again before each is painted.
    std::vector<TControlRef<TWinControl>> windows;
    for (TWinControl* w : Screen->Windows())
        if (w->Surface() && w->Surface()->Dirty() && !w->Surface()->PaintHeld() && w->Showing())
            windows.emplace_back(w);
    for (auto& w : windows)
        if (w) w->PaintDirty();
    return !windows.empty();
}

void TApplication::Idle() {
    // Stays empty without timers, and the wait then has no time limit.
    std::optional<Cardinal> deadline;
    for (const TTimer& t : FTimers)
        if (!deadline || t.Due < *deadline) deadline = t.Due;
    if (!Backend().WaitInput(deadline)) Terminate();
}

// ---- Timers -----------------------------------------------------------------------------------

int TApplication::SetTimer(Cardinal interval, std::function<void()> onTimer) {
    // An interval of 0 would leave the timer due on every pass, and the loop would never get to
    // wait.
    interval = std::max<Cardinal>(interval, 1);
    int id = FNextTimerId++;
    FTimers.push_back({id, Backend().TickCount() + interval, interval, std::move(onTimer)});
    return id;
}

void TApplication::KillTimer(int id) {
    std::erase_if(FTimers, [id](const TTimer& t) { return t.Id == id; });
}

bool TApplication::FireTimer() {
    Cardinal now = Backend().TickCount();
    auto due = std::min_element(FTimers.begin(), FTimers.end(),
                                [](const TTimer& a, const TTimer& b) { return a.Due < b.Due; });
    if (due == FTimers.end() || due->Due > now) return false;
    // Set before the handler runs, because a handler that changes FTimers can invalidate due.
    // Counting from now drops missed ticks: a timer of 100 due at 1000 but fired at 1250 is next
    // due at 1350.
    due->Due = now + due->Interval;
    // The handler may kill this timer or start others.
    std::function<void()> onTimer = due->OnTimer;
    onTimer();
    return true;
}

// ---- Exceptions ---------------------------------------------------------------------------

void TApplication::HandleException(TObject*) {
    // Meant to be called from a catch block; with no exception in flight, the bare throw below
    // would end the program.
    if (!std::current_exception()) return;
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    } catch (...) {
        ShowMessage("Unknown exception");
    }
}

void TApplication::ControlDestroying(TControl* control) {
    // The hint must not outlive the control it belongs to.
    if (FHintControl.Get() == control) CancelHint();
}

} // namespace vcl
