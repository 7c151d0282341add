// The few calls of the platform's window and drawing interface that components make
// directly.
#pragma once

#include "vcl/devicecontext.h"
#include "vcl/system.h"

namespace vcl {

class TDib;

// A window handle: a number naming a live windowed control, 0 for none. A handle outlives
// its window only as a number that names nothing.
using HWND = Word;
// A bitmap owned by whoever holds the handle.
using HBITMAP = TDib*;
// The program's module; there is only one, so it is always null.
using HINSTANCE = void*;
inline constexpr HINSTANCE HInstance = nullptr;

// Queues a message for the window; the application's loop delivers it after the message
// under way and before new input. False (and nothing queued) when the window does not exist.
bool PostMessage(HWND hWnd, Cardinal Msg, Word WParam, LongInt LParam);
// Delivers a message at once; 0 when the window does not exist.
LongInt SendMessage(HWND hWnd, Cardinal Msg, Word WParam, LongInt LParam);
// The window with the keyboard focus; 0 when the program has none.
HWND GetFocus();

// Connected segments with the pen selected into the context, the last pixel left out.
bool Polyline(HDC DC, const TPoint* points, int count);

// The bitmap resource of that name; null when there is none.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);

} // namespace vcl
