#include "vcl/stdctrls/presstracker.h"

namespace vcl {

void TPressTracker::Press() {
    FTracking = true;
    SetPressed(true);
}

void TPressTracker::Move(TShiftState shift, TPoint at) {
    // The release may have gone elsewhere, when another program took the mouse.
    if (!(shift & ssLeft)) FTracking = false;
    SetPressed(FTracking && PtInRect(FButton.ClientRect(), at));
}

void TPressTracker::Release() {
    FTracking = false;
    SetPressed(false);
}

void TPressTracker::SetPressed(bool value) {
    if (FPressed == value) return;
    FPressed = value;
    FButton.Invalidate();
}

} // namespace vcl
