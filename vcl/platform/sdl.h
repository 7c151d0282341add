// A real display for the program, through SDL2. A program that wants one calls
// UseSdlBackend first thing in main():
//
//     if (!vcl::UseSdlBackend(argv[0])) return 1;
//
// and runs its application as usual; every form that can be seen then has a window of its
// own on the user's desktop, drawn at the desktop's scale (VCL_SCALE, else GDK_SCALE, else
// the X resource Xft.dpi, else SDL's drawable ratio, rounded to 1, 2 or 3).
#pragma once

namespace vcl {

/// Opens the display and installs the SDL2 back end, when a display is there: DISPLAY or
/// WAYLAND_DISPLAY is set (or SDL_VIDEODRIVER names a driver) and SDL can open it. Otherwise
/// writes one line to standard error that says what is missing and how to run the program
/// under a virtual display, and returns false. program is the command that started the
/// program (argv[0]); the line names it. The display stays open until the program exits,
/// or until another back end (or none) is installed.
bool UseSdlBackend(const char* program);

} // namespace vcl
