// How SDL's keyboard and mouse events become the framework's input. Inside the SDL back end
// only: nothing outside vcl/platform sees SDL's types.
#pragma once

#include "vcl/ui/backend.h"

#include <SDL.h>

#include <string_view>
#include <vector>

namespace vcl {

// The platform's virtual key code of a key; 0 for keys it has no code for.
Word VirtualKeyOf(SDL_Keycode key);
// Shift, Alt and Ctrl of SDL's modifier state.
TShiftState ShiftOf(Uint16 modifiers);
// Typed text as the platform's characters, one byte each (Latin-1); a character beyond it
// becomes '?', as in the platform's own conversion from wider text, and so does each
// malformed sequence.
std::vector<char> CharsOfText(std::string_view utf8);

// The input of a mouse, key or text event of a window whose client area has its top-left
// corner at clientOrigin on the desktop, a pixel of which spans unit of the window's
// coordinates. modifiers are the keys held, which SDL's mouse events do not carry. Pressing
// Backspace, Tab, Return, Escape or Ctrl with a letter also gives the control character the
// platform gives for them. Other events give nothing.
std::vector<TInputEvent> TranslateInput(const SDL_Event& event, TPoint clientOrigin,
                                        Uint16 modifiers, double unit = 1);

} // namespace vcl
