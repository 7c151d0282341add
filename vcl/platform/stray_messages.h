// X errors that are no fault of the program.
#pragma once

namespace vcl {

// From now on, the X server's BadWindow answer to a message sent to a window that no
// longer exists is ignored; every other X error goes to the handler there was before.
// SDL wakes its own wait for events with a message, sent on a connection of its own, to its
// newest window, which is often a hint window; when that window closes at once, the server
// may see the message only after the window is gone, and Xlib's default handler would end
// the program for it.
void IgnoreMessagesToClosedWindows();

} // namespace vcl
