// The back end without a display: a desktop of a fixed size, input that tests inject, a
// clock that only tests move, and message boxes that are recorded and close at once.
#pragma once

#include "vcl/ui/backend.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

/// The back end without a display: a desktop of a fixed size, input that tests inject, a clock
/// that only tests move, and message boxes recorded rather than shown.
class THeadlessBackend : public TBackend {
public:
    /// A desktop of that size, its clock at 0.
    explicit THeadlessBackend(Integer width = 640, Integer height = 480);

    Integer DesktopWidth() const override { return FWidth; }
    Integer DesktopHeight() const override { return FHeight; }
    int DesktopScale() const override { return FScale; }
    /// The scale a screen of high density would have: windows shown from now on are drawn at
    /// it, their pictures (Surface()->Pixels().Shown()) that many times their size.
    /// EInvalidOperation for a scale outside 1 to MaxScale.
    void SetDesktopScale(int scale);
    Cardinal TickCount() const override { return FTicks; }
    std::optional<TInputEvent> PollInput() override;
    /// Nothing waits in real time: the clock jumps to the deadline, and without a deadline
    /// and without queued input nothing can ever happen.
    bool WaitInput(std::optional<Cardinal> deadline) override;

    void WindowShown(TWinControl*) override {}
    void WindowChanged(TWinControl*) override {}
    void WindowPainted(TWinControl*, const TRect&) override {}
    void WindowHidden(TWinControl*) override {}
    void WindowDestroyed(TWinControl*) override {}
    void MessageBox(const std::string& caption, const std::string& text) override;

    /// Input, queued as a host would queue it; the application handles it in its loop.
    void Inject(const TInputEvent& event) { FInput.push_back(event); }
    /// Queues a mouse move to pos, in desktop coordinates.
    void MouseMove(TPoint pos, TShiftState shift = 0);
    /// Queues a press of the button at pos.
    void MouseDown(TPoint pos, TMouseButton button = mbLeft, TShiftState shift = 0);
    /// Queues a release of the button at pos.
    void MouseUp(TPoint pos, TMouseButton button = mbLeft, TShiftState shift = 0);
    /// A key pressed and released: the key going down, the character it types (typed, or the
    /// control character a host gives Backspace, Tab, Return, Escape and Ctrl with a letter),
    /// the key coming up.
    void Keystroke(Word key, TShiftState shift = 0, char typed = 0);
    /// Characters without their keys, as an input method delivers them.
    void Text(std::string_view chars, TShiftState shift = 0);
    /// Queues the program's losing the host's focus.
    void Deactivate();
    /// The host gives the focus back to the window of a form.
    void Activate(HWND window);
    /// Whether queued input waits to be handled.
    bool InputPending() const { return !FInput.empty(); }

    /// Moves the clock on by ms.
    void Advance(Cardinal ms) { FTicks += ms; }

    /// The message boxes shown so far, as their text.
    const std::vector<std::string>& MessageBoxes() const { return FMessageBoxes; }

    /// The desktop as the user would see it: the visible top-level windows back to front,
    /// framed forms with a plain frame and caption bar; a surface of the desktop's scale.
    TSurface Desktop() const;
    /// Saves Desktop as a PNG file at the desktop's scale; EWriteError when it cannot be
    /// written.
    void SaveDesktopPng(const std::string& path) const { Desktop().Shown().SavePng(path); }

private:
    Integer FWidth;
    Integer FHeight;
    int FScale = 1;
    Cardinal FTicks = 0;
    std::deque<TInputEvent> FInput;
    std::vector<std::string> FMessageBoxes;
};

} // namespace vcl
