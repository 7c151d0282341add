// Sends a message to a window that is already gone, on a connection of its own, as SDL
// wakes its event wait: a program on the SDL back end must live on. With "map" it maps
// that window instead, a fault of the program's own, which must still end it.
#include "vcl/platform/sdl.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (!vcl::UseSdlBackend(argv[0])) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
    if (argc > 1 && std::strcmp(argv[1], "map") == 0) {
        XMapWindow(display, gone);
    } else {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = gone;
        event.xclient.format = 32;
        XSendEvent(display, gone, False, NoEventMask, &event);
    }
    XSync(display, False);
    std::puts("still running");
    XCloseDisplay(display);
    return 0;
}
