// What the framework needs of the host it runs on: a desktop size, a clock, raw input, and
// a place to show top-level windows and message boxes. The framework turns the raw input
// into messages itself; a back end only reports what the user did, in desktop coordinates.
#pragma once

#include "vcl/ui/controls.h"

#include <memory>
#include <optional>
#include <string>

namespace vcl {

enum TInputKind {
    ikMouseMove,
    ikMouseDown,
    ikMouseUp,
    ikKeyDown,
    ikKeyUp,
    ikChar,
    /// The program lost the host's focus (the user switched to another program).
    ikDeactivate,
    /// The host gave the focus back to the window of a form.
    ikActivate,
    /// The user asked to close a form's window.
    ikClose,
};

/// One thing the user did, as a back end reports it.
struct TInputEvent {
    /// What it was.
    TInputKind Kind = ikMouseMove;
    TPoint Pos; ///< mouse events: desktop coordinates
    /// Mouse presses and releases: which button.
    TMouseButton Button = mbLeft;
    TShiftState Shift = 0; ///< keys held: ssShift, ssAlt, ssCtrl
    Word Key = 0;          ///< ikKeyDown, ikKeyUp: virtual key code
    char Char = 0;         ///< ikChar
    HWND Window = 0;       ///< ikActivate, ikClose: the form's window
};

/// The character a host adds to a key press that types no text: Backspace, Tab, Return and
/// Escape give theirs, Ctrl (without Alt) with a letter gives its control code; nothing for
/// the other keys, whose text, if any, comes as characters of its own.
std::optional<char> ControlCharOf(Word key, TShiftState shift);

/// What the framework needs of the host it runs on: a desktop size, a clock, raw input, and a
/// place to show top-level windows and message boxes.
class TBackend {
public:
    /// A back end.
    TBackend() = default;
    TBackend(const TBackend&) = delete;
    TBackend& operator=(const TBackend&) = delete;
    /// Closes what the back end opened.
    virtual ~TBackend() = default;

    /// The desktop's width, in pixels.
    virtual Integer DesktopWidth() const = 0;
    /// The desktop's height, in pixels.
    virtual Integer DesktopHeight() const = 0;
    /// How many device pixels of the host's screen show one pixel of the desktop, along each
    /// axis (1 to MaxScale). Programs see the desktop at its own size; windows shown from now
    /// on are drawn at this scale, text at its resolution.
    virtual int DesktopScale() const { return 1; }
    /// Milliseconds on the back end's clock; timers and double clicks run on it.
    virtual Cardinal TickCount() const = 0;

    /// The next input event, if one is waiting.
    virtual std::optional<TInputEvent> PollInput() = 0;
    /// Waits until input may be waiting, or until the clock reaches deadline when there is
    /// one. False when no input can ever come, which ends the application's loop.
    virtual bool WaitInput(std::optional<Cardinal> deadline) = 0;

    /// A top-level window appeared.
    /// A top-level window (a form or a hint window) appeared, changed its bounds, caption or
    /// z-order, was painted (rect in its client coordinates), was hidden or is going away.
    virtual void WindowShown(TWinControl* window) = 0;
    /// A top-level window changed its bounds, caption or z-order.
    virtual void WindowChanged(TWinControl* window) = 0;
    /// A top-level window was painted; rect is in its client coordinates.
    virtual void WindowPainted(TWinControl* window, const TRect& rect) = 0;
    /// A top-level window was hidden.
    virtual void WindowHidden(TWinControl* window) = 0;
    /// A top-level window is going away.
    virtual void WindowDestroyed(TWinControl* window) = 0;

    /// A modal box with the text and one OK button; returns when it is closed.
    virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
};

/// The back end a program gets when it installs none. The kernel only declares it: the
/// platform layer defines it, as the headless back end, so a program without a display (a
/// test, a picture drawn for the documentation) runs without choosing one.
std::unique_ptr<TBackend> CreateDefaultBackend();

/// The back end in use. Without one set, the framework makes the default one.
TBackend& Backend();
/// Installs a back end (null: the default one next time one is needed). Returns the
/// one it replaces.
std::unique_ptr<TBackend> SetBackend(std::unique_ptr<TBackend> backend);

} // namespace vcl
