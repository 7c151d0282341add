#include "vcl/platform/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <unistd.h>

namespace vcl {

namespace {

// Set once before any window exists; a handler may use nothing that allocates.
char ProgramName[256] = "program";
pid_t ProgramPid = 0;
XErrorHandler PreviousHandler = nullptr;

// Xlib's own handler only prints, and SDL lets the program go on with a dead connection,
// where the next call that waits for the server waits for ever. Unwinding or running the
// exit handlers would make such calls too, so the process ends here.
int DisplayLost(Display* display) {
    if (getpid() == ProgramPid)
        std::fprintf(stderr, "%s: the connection to the display %s was lost; ending\n", ProgramName,
                     DisplayString(display));
    _exit(1);
}

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return PreviousHandler ? PreviousHandler(display, error) : 0;
}

} // namespace

void HandleX11Errors(const std::string& programName) {
    std::snprintf(ProgramName, sizeof ProgramName, "%s", programName.c_str());
    ProgramPid = getpid();
    XSetIOErrorHandler(DisplayLost);
    XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) PreviousHandler = previous;
}

} // namespace vcl
