/*
 * Puts a handler in front of Xlib's current error handler that swallows BadWindow errors from
 * X_SendEvent.
 */
#include "vcl/platform/stray_messages.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace vcl {

namespace {

XErrorHandler PreviousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return PreviousHandler ? PreviousHandler(display, error) : 0;
}

} // namespace

void IgnoreMessagesToClosedWindows() {
    XErrorHandler previous = XSetErrorHandler(OnXError);
    // On a repeated call, storing OnXError as its own predecessor would make it recurse endlessly.
    if (previous != OnXError) PreviousHandler = previous;
}

} // namespace vcl
