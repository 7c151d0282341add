// The state that windows share: the table of live window handles, the queue of posted
// messages, the keyboard focus and the mouse capture. Inside the framework only; programs
// use the calls of windows.h and controls.h.
#pragma once

#include "vcl/ui/backend.h"
#include "vcl/ui/controls.h"
#include "vcl/ui/messages.h"

#include <deque>
#include <map>
#include <memory>

namespace vcl {

struct TPostedMessage {
    HWND Window = 0;
    TMessage Message;
};

class TWindowSystem {
public:
    HWND Register(TWinControl* window);
    // Drops the messages still queued for the window.
    void Unregister(HWND handle);
    TWinControl* Find(HWND handle) const;

    bool Post(HWND handle, const TMessage& message);
    bool TakePosted(TPostedMessage& out);
    bool HasPosted() const { return !FPosted.empty(); }

    // Null once the window is destroyed.
    TWinControl* Focus() const { return FFocus.Get(); }
    // WM_KILLFOCUS to the window that had the focus, then WM_SETFOCUS to the new one,
    // unless the first handler moved the focus elsewhere or freed the new window.
    void SetFocus(TWinControl* window);

    // Null once the control is destroyed.
    TControl* Capture() const { return FCapture.Get(); }
    void SetCapture(TControl* control) { FCapture = TControlRef<>(control); }

    // The keys held during the input being handled (ssShift, ssAlt, ssCtrl).
    TShiftState Keys = 0;

    TBackend& Backend();
    std::unique_ptr<TBackend> SetBackend(std::unique_ptr<TBackend> backend);

private:
    std::map<HWND, TWinControl*> FWindows;
    HWND FLastHandle = 0;
    std::deque<TPostedMessage> FPosted;
    TControlRef<TWinControl> FFocus;
    TControlRef<> FCapture;
    std::unique_ptr<TBackend> FBackend;
};

// The surface of the top-level window a control is on; null when it is on none.
TWindowSurface* SurfaceOf(const TControl* control);

// Lives as long as the program, so windows freed at exit still find it.
TWindowSystem& WindowSystem();

} // namespace vcl
