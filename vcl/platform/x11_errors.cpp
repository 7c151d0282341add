#include "vcl/platform/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unistd.h>

namespace vcl {

namespace {

// Set once before any window exists; the handlers may use nothing that allocates.
char ProgramName[256] = "program";
pid_t ProgramPid = 0;

// The program's own X windows, the newest last: enough of them that an error about one
// dropped a moment ago still finds it.
Window OwnWindows[64];
std::size_t OwnCount = 0;

bool IsOwnWindow(XID id) {
    const std::size_t known = std::min(OwnCount, std::size(OwnWindows));
    return std::find(OwnWindows, OwnWindows + known, id) != OwnWindows + known;
}

[[noreturn]] void EndWithLine(const char* what) {
    if (getpid() == ProgramPid) std::fprintf(stderr, "%s: %s; ending\n", ProgramName, what);
    _exit(1);
}

// Xlib's own handler only prints, and SDL lets the program go on with a dead connection,
// where the next call that waits for the server waits for ever.
int DisplayLost(Display* display) {
    char what[320];
    std::snprintf(what, sizeof what, "the connection to the display %s was lost",
                  DisplayString(display));
    EndWithLine(what);
}

// What follows from a window of the program's own being gone: the requests SDL still makes
// for it, and freeing the graphics context it made for it, which the server never made.
bool IsLoss(const XErrorEvent& error) {
    if (error.error_code == BadWindow && error.request_code == X_SendEvent) return true;
    if (error.error_code == BadGC && error.request_code == X_FreeGC) return true;
    return (error.error_code == BadWindow || error.error_code == BadDrawable) &&
           IsOwnWindow(error.resourceid);
}

int OnXError(Display* display, XErrorEvent* error) {
    if (IsLoss(*error)) return 0;
    char text[160];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char number[16];
    std::snprintf(number, sizeof number, "%d", error->request_code);
    char request[80];
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    char what[320];
    std::snprintf(what, sizeof what, "X error %s in request %s", text, request);
    EndWithLine(what);
}

// The X window of an SDL window; 0 for a window on another window system.
Window XWindowOf(SDL_Window* window, Display** display = nullptr) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    if (display != nullptr) *display = info.info.x11.display;
    return info.info.x11.window;
}

} // namespace

void HandleX11Errors(const std::string& programName) {
    std::snprintf(ProgramName, sizeof ProgramName, "%s", programName.c_str());
    ProgramPid = getpid();
    XSetIOErrorHandler(DisplayLost);
    XSetErrorHandler(OnXError);
}

void WatchHostWindow(SDL_Window* window) {
    if (Window id = XWindowOf(window)) OwnWindows[OwnCount++ % std::size(OwnWindows)] = id;
}

bool ReportsDestroyed(const SDL_SysWMmsg& message, SDL_Window* window) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify)
        return false;
    return message.msg.x11.event.xdestroywindow.window == XWindowOf(window);
}

// SDL hides a window before it destroys it and waits for the server's word that it is
// unmapped, which for a window already gone never comes: the word is given beforehand, at
// the head of the queue. Where SDL does not wait, it later finds the word for a window it no
// longer has and passes it by.
void PrepareToDestroy(SDL_Window* window) {
    Display* display = nullptr;
    Window id = XWindowOf(window, &display);
    if (id == 0) return;
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = display;
    unmapped.xunmap.event = id;
    unmapped.xunmap.window = id;
    XPutBackEvent(display, &unmapped);
}

void EndProgram(const std::string& what) {
    std::fflush(nullptr);
    EndWithLine(what.c_str());
}

} // namespace vcl
