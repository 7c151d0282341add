// A fresh application for a test, a fuzz target, a benchmark or a program that draws a
// picture without a display, with the user's input driven through the path real input
// takes: the host's queue, then the application's loop.
//
//     vcl::THeadlessSession session(800, 600);
//     auto* form = new vcl::TForm(vcl::Application);
//     form->Show();
//     session.Process();
//     session.Click(session.At(form, 10, 10));
//     session.Host().SaveDesktopPng("form.png");
#pragma once

#include "vcl/platform/headless.h"
#include "vcl/ui/forms.h"

#include <memory>
#include <string_view>

namespace vcl {

/// Application and Screen made afresh on a back end of the session's own, for as long as the
/// session lives; the forms of the application before are gone. When it ends, its forms go
/// and a fresh application stands on the default back end again.
class TApplicationSession {
public:
    /// A session on the back end, which it owns for its life.
    explicit TApplicationSession(std::unique_ptr<TBackend> backend);
    ~TApplicationSession();
    TApplicationSession(const TApplicationSession&) = delete;
    TApplicationSession& operator=(const TApplicationSession&) = delete;

    /// What the loop does before it waits: the posted messages and the queued input are
    /// handled, what is dirty is painted and the back end shows it.
    void Process();
};

/// A session on a headless back end of the given desktop size. Each call below queues its
/// input and handles it, with what it leads to, before it returns; Host() queues input
/// without handling it, for a caller that batches events the way a host delivers them.
class THeadlessSession : public TApplicationSession {
public:
    /// A session on a new headless back end with a desktop of that size.
    explicit THeadlessSession(Integer width = 640, Integer height = 480);

    /// The session's back end.
    THeadlessBackend& Host() const { return *FHost; }

    /// A point of a control's client area on the desktop.
    static TPoint At(const TControl* control, int x, int y) {
        return control->ClientToScreen(Point(x, y));
    }

    /// Moves the mouse to pos.
    void Move(TPoint pos, TShiftState shift = 0);
    /// Presses the button at pos.
    void Press(TPoint pos, TMouseButton button = mbLeft, TShiftState shift = 0);
    /// Releases the button at pos.
    void Release(TPoint pos, TMouseButton button = mbLeft, TShiftState shift = 0);
    /// A press and a release at one place, handled together.
    void Click(TPoint pos, TMouseButton button = mbLeft);
    /// See THeadlessBackend::Keystroke.
    void Key(Word key, TShiftState shift = 0, char typed = 0);
    /// Types the characters, as an input method delivers them, and handles them.
    void Type(std::string_view text);
    /// Another program takes the focus.
    void LoseFocus();
    /// The clock runs on, and the timers due fire.
    void Advance(Cardinal ms);

    /// A pixel of a top-level window's client area once what is pending has been painted;
    /// CLR_INVALID outside it, EInvalidOperation for a window that is not top-level.
    TColorRef Pixel(TWinControl* window, int x, int y);

private:
    explicit THeadlessSession(THeadlessBackend* host);

    THeadlessBackend* FHost;
};

} // namespace vcl
