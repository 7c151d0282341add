// The few calls of the platform's window and drawing interface that components make
// directly.
#pragma once

#include "vcl/core/system.h"
#include "vcl/draw/devicecontext.h"

namespace vcl {

class TDib;

/// A window handle: a number naming a live windowed control, 0 for none. A handle outlives
/// its window only as a number that names nothing.
using HWND = Word;
/// A bitmap owned by whoever holds the handle.
using HBITMAP = TDib*;
/// The program's module; there is only one, so it is always null.
using HINSTANCE = void*;
inline constexpr HINSTANCE HInstance = nullptr;

/// Virtual key codes, as key messages carry them.
inline constexpr Word VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                      VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32,
                      VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37,
                      VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_SNAPSHOT = 44, VK_INSERT = 45,
                      VK_DELETE = 46, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107,
                      VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112,
                      VK_NUMLOCK = 144, VK_SCROLL = 145;
/// The punctuation keys of a US keyboard.
inline constexpr Word VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189,
                      VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219,
                      VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222;

/// Queues a message for the window; the application's loop delivers it after the message
/// under way and before new input. False (and nothing queued) when the window does not exist.
bool PostMessage(HWND hWnd, Cardinal Msg, Word WParam, LongInt LParam);
/// Delivers a message at once; 0 when the window does not exist.
LongInt SendMessage(HWND hWnd, Cardinal Msg, Word WParam, LongInt LParam);
/// The window with the keyboard focus; 0 when the program has none.
HWND GetFocus();

/// Connected segments with the pen selected into the context, the last pixel left out.
bool Polyline(HDC DC, const TPoint* points, int count);

/// The bitmap resource of that name; null when there is none.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);

} // namespace vcl
