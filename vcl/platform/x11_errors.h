// What the program does about the X server's errors, which SDL leaves to Xlib's defaults, and
// about its windows when another program destroys them.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace vcl {

// From now on:
// - losing the connection to the X display ends the process at once with status 1 and one
//   line on standard error that names the program and the display;
// - an error about a window of the program's own that is gone (another program destroyed
//   it, or SDL's wake-up message reached one just closed, see below) is no fault: the window
//   is dropped where the program learns of its end;
// - any other X error is a fault of the program: it ends at once, with one line that names
//   the error and the request, and status 1;
// - processes forked from this one end silently on either, so the line is written once.
// Nothing here returns to SDL after a fault, nor runs the exit handlers: those would call
// the server again, and Xlib's own handler ends the program from where SDL then waits for
// ever. SDL wakes its own wait for events with a message, sent on a connection of its own, to
// its newest window, which is often a hint window; when that window closes at once, the
// server may see the message only after the window is gone.
void HandleX11Errors(const std::string& programName);

// The window, if it is an X window, counts as the program's own from now on.
void WatchHostWindow(SDL_Window* window);
// Whether a raw event of the window system says that another program destroyed the window.
bool ReportsDestroyed(const SDL_SysWMmsg& message, SDL_Window* window);
// Makes way for SDL_DestroyWindow on a window another program may have destroyed already:
// SDL would wait for ever for the server to report it unmapped.
void PrepareToDestroy(SDL_Window* window);

// Ends the program at once with status 1 and the line "PROGRAM: what; ending".
[[noreturn]] void EndProgram(const std::string& what);

} // namespace vcl
