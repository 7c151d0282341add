// What the program does about the X server's errors, which SDL leaves to Xlib's defaults.
#pragma once

#include <string>

namespace vcl {

// From now on:
// - losing the connection to the X display ends the process at once with status 1 and one
//   line on standard error that names the program and the display; processes forked from
//   this one (SDL shows its message boxes in one) end silently, so the line is written once;
// - the server's BadWindow answer to a message sent to a window that no longer exists is
//   ignored, and every other X error goes to the handler there was before. SDL wakes its own
//   wait for events with a message, sent on a connection of its own, to its newest window,
//   which is often a hint window; when that window closes at once, the server may see the
//   message only after the window is gone, and Xlib's default handler would end the program.
void HandleX11Errors(const std::string& programName);

} // namespace vcl
