// The back end on a real display: a host window for each top-level window of the framework
// that can be seen, showing its surface, and the host's input turned into the framework's.
// Inside the SDL back end only; programs install it through UseSdlBackend (sdl.h).
#pragma once

#include "vcl/ui/backend.h"

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <set>

namespace vcl {

class TSdlBackend : public TBackend {
public:
    // SDL's video subsystem must be initialised; the back end quits it when it goes. Forms
    // are shown at the scale (1 to MaxScale) on the host's screen, whose windows have
    // drawables of the ratio to their size (1 where the host's coordinates are its pixels).
    explicit TSdlBackend(int scale = 1, double drawableRatio = 1);
    ~TSdlBackend() override;

    Integer DesktopWidth() const override { return FDesktop.w; }
    Integer DesktopHeight() const override { return FDesktop.h; }
    int DesktopScale() const override { return FScale; }
    Cardinal TickCount() const override { return SDL_GetTicks(); }

    std::optional<TInputEvent> PollInput() override;
    bool WaitInput(std::optional<Cardinal> deadline) override;

    void WindowShown(TWinControl* window) override;
    void WindowChanged(TWinControl* window) override;
    void WindowPainted(TWinControl* window, const TRect& rect) override;
    void WindowHidden(TWinControl* window) override;
    void WindowDestroyed(TWinControl* window) override;

    void MessageBox(const std::string& caption, const std::string& text) override;

    // The host window of a framework window; null while it has none.
    SDL_Window* HostWindow(TWinControl* window) const;
    // How many images the window's host has presented.
    int FramesPresented(TWinControl* window) const;

private:
    struct THostWindow;
    using THostPtr = std::unique_ptr<THostWindow>;

    // Makes the host window match the framework's window: there is one while the window is
    // shown and has a client area, with its bounds, caption and frame.
    void Sync(TWinControl* window);
    void Create(TWinControl* window, const TSurface& pixels);
    // From the desktop's pixels to the host's coordinates and back.
    int ToHost(int v) const;
    int FromHost(int v) const;
    // A rectangle of a window in the pixels of the image it shows.
    SDL_Rect ShownRect(const TRect& r) const;
    void Update(TWinControl* window, THostWindow& host, const TSurface& pixels);
    // Drops the host window, if there is one.
    void Forget(TWinControl* window);
    THostWindow* HostOf(TWinControl* window) const;
    TWinControl* WindowOf(Uint32 windowId) const;
    void Translate(const SDL_Event& event);
    void HostDestroyed(TWinControl* window);
    void WindowEvent(const SDL_WindowEvent& event);
    void FollowHostBounds(TWinControl* window);
    void FocusLost();
    void FocusGained(TWinControl* window);
    void RaiseFrontForm();
    void BesideBox(const SDL_Event& event);
    void PresentAll();

    int FScale;
    // The host's coordinates a pixel of the desktop spans.
    double FUnit;
    // The desktop in its own pixels.
    SDL_Rect FDesktop{0, 0, 640, 480};
    std::map<TWinControl*, THostPtr> FHosts;
    // Windows the framework has shown and not hidden since, with a host window or without.
    std::set<TWinControl*> FShown;
    std::deque<TInputEvent> FInput;
    // The window of ours that has the host's keyboard focus; null while another program has
    // it.
    TWinControl* FHostFocus = nullptr;
    // The form last brought to the front of the host's windows.
    TWinControl* FRaised = nullptr;
};

} // namespace vcl
