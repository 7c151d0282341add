// How a button follows the press the user makes on it with the left mouse button: pushed in
// while the button is held down with the pointer inside, out again when the pointer leaves,
// and up for good with the release, wherever it happens.
#pragma once

#include "vcl/ui/controls.h"

namespace vcl {

/// How a button follows a press of the left mouse button on it: pushed in while the pointer is
/// inside, out when it leaves, up for good with the release.
class TPressTracker {
public:
    /// The button repaints itself whenever its look changes.
    explicit TPressTracker(TControl& button) : FButton(button) {}
    TPressTracker(const TPressTracker&) = delete;
    TPressTracker& operator=(const TPressTracker&) = delete;

    /// Drawn pushed in.
    bool Pressed() const { return FPressed; }

    /// The left button went down on the button.
    void Press();
    /// The pointer moved to at, in the button's client coordinates.
    void Move(TShiftState shift, TPoint at);
    /// The left button came up. The button comes up before its click, so a handler sees it
    /// drawn as released.
    void Release();

private:
    void SetPressed(bool value);

    TControl& FButton;
    bool FTracking = false; ///< the left button went down on the button and is still down
    bool FPressed = false;
};

} // namespace vcl
