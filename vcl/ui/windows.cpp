/*
 * Passes window calls on to the window system, which finds windows by handle, and line drawing to
 * the device context. Posting queues a message, while sending runs the handler before returning.
 */
#include "vcl/ui/windows.h"

#include "vcl/ui/windowsystem.h"

namespace vcl {

bool PostMessage(HWND hWnd, Cardinal Msg, Word WParam, LongInt LParam) {
    return WindowSystem().Post(hWnd, {Msg, WParam, LParam, 0});
}

LongInt SendMessage(HWND hWnd, Cardinal Msg, Word WParam, LongInt LParam) {
    TWinControl* window = WindowSystem().Find(hWnd);
    return window ? window->Perform(Msg, WParam, LParam) : 0;
}

HWND GetFocus() {
    TWinControl* focus = WindowSystem().Focus();
    return focus ? focus->Handle() : 0;
}

bool Polyline(HDC DC, const TPoint* points, int count) {
    // Zero points are accepted, even with a null pointer.
    if (DC == nullptr || (points == nullptr && count > 0) || count < 0) return false;
    DC->Polyline(points, count);
    return true;
}

} // namespace vcl
