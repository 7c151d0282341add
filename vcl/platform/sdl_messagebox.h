// The framework's message box on a real display: a host window of its own, drawn by the
// device context at the desktop's scale, as the forms are, with the text and one OK button.
// Inside the SDL back end only.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace vcl {

struct TMessageBoxSpec {
    std::string Caption;
    std::string Text;
    // The window the box stands over and keeps from input; null for none.
    SDL_Window* Owner = nullptr;
    // The desktop's scale, and the host's coordinates a pixel of the desktop spans.
    int Scale = 1;
    double Unit = 1;
};

// Shows the box and returns when the user closes it: a click on OK, Return, Escape or Space,
// or closing its window. Meanwhile the other windows take no input: their window events and
// the window system's own go to beside, the rest is dropped. An SDL_QUIT (the program was
// interrupted) closes the box and stays queued. False when the box could not be shown, could
// reach no one (on SDL's drivers without a screen), or another program destroyed it.
bool ShowMessageBox(const TMessageBoxSpec& spec,
                    const std::function<void(const SDL_Event&)>& beside);

} // namespace vcl
