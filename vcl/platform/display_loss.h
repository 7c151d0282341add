// What the program does when the X server it shows its windows on goes away: it cannot
// go on, and nothing it could still do may wait on the lost connection.
#pragma once

#include <string>

namespace vcl {

// From now on, losing the connection to the X display ends the process at once with status
// 1 and one line on standard error that names the program and the display. Processes forked
// from this one (SDL shows its message boxes in one) end silently, so the line is written
// once.
void EndProgramWhenDisplayIsLost(const std::string& programName);

} // namespace vcl
