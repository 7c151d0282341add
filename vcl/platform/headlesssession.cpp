/*
 * Wraps the global application in an object's lifetime and drives it with simulated input. Each
 * input method queues events on the headless back end and then calls Process, so their effects can
 * be checked as soon as it returns.
 */
#include "vcl/platform/headlesssession.h"

namespace vcl {

TApplicationSession::TApplicationSession(std::unique_ptr<TBackend> backend) {
    // The old application goes while its back end is still installed, and the new one starts only
    // once its own is in place; the destructor keeps the same order.
    DoneApplication();
    SetBackend(std::move(backend));
    InitApplication();
}

TApplicationSession::~TApplicationSession() {
    DoneApplication();
    SetBackend(nullptr);
    InitApplication();
}

void TApplicationSession::Process() {
    Application->ProcessMessages();
    // A back end shows what was painted when the loop waits; the deadline is now, so
    // nothing waits.
    Backend().WaitInput(Backend().TickCount());
}

THeadlessSession::THeadlessSession(Integer width, Integer height)
    : THeadlessSession(new THeadlessBackend(width, height)) {}

// The base takes ownership; FHost is a plain pointer to the same object and must not be deleted
// here.
THeadlessSession::THeadlessSession(THeadlessBackend* host)
    : TApplicationSession(std::unique_ptr<TBackend>(host)), FHost(host) {}

void THeadlessSession::Move(TPoint pos, TShiftState shift) {
    FHost->MouseMove(pos, shift);
    Process();
}

void THeadlessSession::Press(TPoint pos, TMouseButton button, TShiftState shift) {
    FHost->MouseDown(pos, button, shift);
    Process();
}

void THeadlessSession::Release(TPoint pos, TMouseButton button, TShiftState shift) {
    FHost->MouseUp(pos, button, shift);
    Process();
}

void THeadlessSession::Click(TPoint pos, TMouseButton button) {
    FHost->MouseDown(pos, button);
    FHost->MouseUp(pos, button);
    Process();
}

void THeadlessSession::Key(Word key, TShiftState shift, char typed) {
    FHost->Keystroke(key, shift, typed);
    Process();
}

void THeadlessSession::Type(std::string_view text) {
    FHost->Text(text);
    Process();
}

void THeadlessSession::LoseFocus() {
    FHost->Deactivate();
    Process();
}

void THeadlessSession::Advance(Cardinal ms) {
    // The clock moves first, so that Process finds the timers already due.
    FHost->Advance(ms);
    Process();
}

TColorRef THeadlessSession::Pixel(TWinControl* window, int x, int y) {
    // Paints what is pending first, or the surface could still hold the old picture.
    Process();
    if (window->Surface() == nullptr)
        throw EInvalidOperation(window->Name() + " is no top-level window: it has no pixels");
    return window->Surface()->Pixels().Pixel(x, y);
}

} // namespace vcl
