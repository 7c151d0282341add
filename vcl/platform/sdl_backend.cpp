#include "vcl/platform/sdl_backend.h"

#include "vcl/platform/sdl_input.h"
#include "vcl/platform/sdl_messagebox.h"
#include "vcl/platform/x11_errors.h"

#include "vcl/core/unicode.h"
#include "vcl/ui/forms.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vcl {

namespace {

Uint32 FrameFlags(TWinControl* window) {
    TCustomForm* form = Cast<TCustomForm>(window);
    // Hint windows stand above everything, take no focus and stay out of the task bar.
    if (form == nullptr)
        return SDL_WINDOW_TOOLTIP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
               SDL_WINDOW_ALWAYS_ON_TOP;
    switch (form->BorderStyle()) {
    case bsNone:
        return SDL_WINDOW_BORDERLESS;
    case bsSizeable:
        return SDL_WINDOW_RESIZABLE;
    default:
        return 0;
    }
}

} // namespace

// A host window with what it shows: a texture that holds a copy of the window's surface.
struct TSdlBackend::THostWindow {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;
    int TextureWidth = 0;
    int TextureHeight = 0;
    // Where the client area was last put on the desktop, and its size, in the desktop's
    // pixels.
    TPoint Origin;
    int Width = 0;
    int Height = 0;
    // The texture changed since it was last presented, or the host lost the window's image.
    bool Stale = true;
    // The texture holds what the framework painted, not the pixels of a surface that is yet
    // to be painted: until then nothing is presented, lest the user see a black window.
    bool Painted = false;
    int Frames = 0;

    static std::string CreateError() {
        return std::string("Error creating window: ") + SDL_GetError();
    }

    // The bounds are the host's.
    THostWindow(TWinControl* window, TPoint origin, int width, int height, SDL_Rect bounds)
        : Origin(origin), Width(width), Height(height) {
        std::string title = ToUtf8(window->Caption());
        Window =
            SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | FrameFlags(window));
        if (Window == nullptr) throw EInvalidOperation(CreateError());
        // A form shows a copy of its surface and nothing else: SDL's own blitter does that
        // well, without a graphics context per window.
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
        if (Renderer == nullptr) {
            std::string error = CreateError();
            SDL_DestroyWindow(Window);
            throw EInvalidOperation(error);
        }
        WatchHostWindow(Window);
    }
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;
    ~THostWindow() {
        if (Texture) SDL_DestroyTexture(Texture);
        SDL_DestroyRenderer(Renderer);
        PrepareToDestroy(Window);
        SDL_DestroyWindow(Window);
    }

    // Copies a rectangle of the image shown into the texture, which follows its size.
    void Upload(const TSurface& pixels, SDL_Rect rect) {
        if (Texture == nullptr || TextureWidth != pixels.Width() ||
            TextureHeight != pixels.Height()) {
            if (Texture) SDL_DestroyTexture(Texture);
            TextureWidth = pixels.Width();
            TextureHeight = pixels.Height();
            Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, TextureWidth, TextureHeight);
            Painted = false;
            if (Texture == nullptr) return;
            // The surface is opaque: copied, not blended pixel by pixel.
            SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
            rect = {0, 0, TextureWidth, TextureHeight};
        }
        SDL_Rect whole{0, 0, TextureWidth, TextureHeight};
        if (!SDL_IntersectRect(&rect, &whole, &rect)) return;
        const std::uint8_t* first = pixels.Data() + rect.y * pixels.Stride() + rect.x * 4;
        SDL_UpdateTexture(Texture, &rect, first, pixels.Stride());
        Stale = true;
    }

    void Present() {
        if (!Stale || !Painted || Texture == nullptr) return;
        SDL_RenderClear(Renderer);
        SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
        SDL_RenderPresent(Renderer);
        Stale = false;
        ++Frames;
    }
};

TSdlBackend::TSdlBackend(int scale, double drawableRatio)
    : FScale(scale), FUnit(scale / drawableRatio) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
        FDesktop = {FromHost(bounds.x), FromHost(bounds.y), FromHost(bounds.w), FromHost(bounds.h)};
    // Only the window system's own events tell that another program destroyed a window.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

int TSdlBackend::ToHost(int v) const {
    return int(std::lround(v * FUnit));
}

int TSdlBackend::FromHost(int v) const {
    return int(std::floor(v / FUnit));
}

SDL_Rect TSdlBackend::ShownRect(const TRect& r) const {
    return {r.Left * FScale, r.Top * FScale, r.Width() * FScale, r.Height() * FScale};
}

TSdlBackend::~TSdlBackend() {
    FHosts.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- Windows ------------------------------------------------------------------------------

TSdlBackend::THostWindow* TSdlBackend::HostOf(TWinControl* window) const {
    auto found = FHosts.find(window);
    return found == FHosts.end() ? nullptr : found->second.get();
}

SDL_Window* TSdlBackend::HostWindow(TWinControl* window) const {
    THostWindow* host = HostOf(window);
    return host ? host->Window : nullptr;
}

int TSdlBackend::FramesPresented(TWinControl* window) const {
    THostWindow* host = HostOf(window);
    return host ? host->Frames : 0;
}

TWinControl* TSdlBackend::WindowOf(Uint32 windowId) const {
    for (const auto& [window, host] : FHosts)
        if (SDL_GetWindowID(host->Window) == windowId) return window;
    return nullptr;
}

void TSdlBackend::Sync(TWinControl* window) {
    TWindowSurface* surface = window->Surface();
    bool wanted = FShown.contains(window) && surface != nullptr && surface->Pixels().Width() > 0 &&
                  surface->Pixels().Height() > 0;
    THostWindow* host = HostOf(window);
    if (!wanted)
        Forget(window);
    else if (host == nullptr)
        Create(window, surface->Pixels());
    else
        Update(window, *host, surface->Pixels());
}

void TSdlBackend::Create(TWinControl* window, const TSurface& pixels) {
    const TPoint origin = window->ClientOrigin();
    const SDL_Rect bounds{ToHost(origin.X), ToHost(origin.Y), ToHost(pixels.Width()),
                          ToHost(pixels.Height())};
    auto made =
        std::make_unique<THostWindow>(window, origin, pixels.Width(), pixels.Height(), bounds);
    THostWindow* host = made.get();
    FHosts[window] = std::move(made);
    host->Upload(pixels.Shown(), {0, 0, pixels.Shown().Width(), pixels.Shown().Height()});
    // Presented once the loop has painted it, before it waits.
    SDL_ShowWindow(host->Window);
    // Without a window manager SDL gives every window it shows the focus, hint windows too;
    // the form that had it gets it back.
    if (!Is<TCustomForm>(window) && FHostFocus != nullptr)
        SDL_SetWindowInputFocus(HostOf(FHostFocus)->Window);
}

void TSdlBackend::Update(TWinControl* window, THostWindow& host, const TSurface& pixels) {
    TPoint origin = window->ClientOrigin();
    if (origin != host.Origin) {
        host.Origin = origin;
        SDL_SetWindowPosition(host.Window, ToHost(origin.X), ToHost(origin.Y));
    }
    if (pixels.Width() != host.Width || pixels.Height() != host.Height) {
        host.Width = pixels.Width();
        host.Height = pixels.Height();
        SDL_SetWindowSize(host.Window, ToHost(host.Width), ToHost(host.Height));
    }
    const TSurface& shown = pixels.Shown();
    if (shown.Width() != host.TextureWidth || shown.Height() != host.TextureHeight)
        host.Upload(shown, {0, 0, shown.Width(), shown.Height()});
    std::string title = ToUtf8(window->Caption());
    if (title != SDL_GetWindowTitle(host.Window)) SDL_SetWindowTitle(host.Window, title.c_str());
    if (TCustomForm* form = Cast<TCustomForm>(window)) {
        SDL_SetWindowBordered(host.Window, form->BorderStyle() == bsNone ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowResizable(host.Window,
                               form->BorderStyle() == bsSizeable ? SDL_TRUE : SDL_FALSE);
    }
}

void TSdlBackend::Forget(TWinControl* window) {
    if (FHostFocus == window) FHostFocus = nullptr;
    if (FRaised == window) FRaised = nullptr;
    FHosts.erase(window);
}

// The host keeps its windows in the framework's order only for the form in front: the one
// the user works with.
void TSdlBackend::RaiseFrontForm() {
    if (Screen == nullptr) return;
    for (TWinControl* window : Screen->Windows()) {
        if (!Is<TCustomForm>(window) || HostOf(window) == nullptr) continue;
        if (window != FRaised) {
            FRaised = window;
            SDL_RaiseWindow(HostOf(window)->Window);
        }
        return;
    }
}

void TSdlBackend::WindowShown(TWinControl* window) {
    FShown.insert(window);
    Sync(window);
    RaiseFrontForm();
}

void TSdlBackend::WindowChanged(TWinControl* window) {
    Sync(window);
    RaiseFrontForm();
}

void TSdlBackend::WindowPainted(TWinControl* window, const TRect& rect) {
    THostWindow* host = HostOf(window);
    if (host == nullptr || window->Surface() == nullptr) return;
    host->Upload(window->Surface()->Pixels().Shown(), ShownRect(rect));
    host->Painted = true;
}

void TSdlBackend::WindowHidden(TWinControl* window) {
    FShown.erase(window);
    Sync(window);
}

void TSdlBackend::WindowDestroyed(TWinControl* window) {
    FShown.erase(window);
    Forget(window);
}

void TSdlBackend::PresentAll() {
    for (auto& entry : FHosts) entry.second->Present();
}

// ---- Input --------------------------------------------------------------------------------

std::optional<TInputEvent> TSdlBackend::PollInput() {
    // SDL_PollEvent would end early at the marker SDL_WaitEventTimeout leaves in the queue.
    SDL_PumpEvents();
    SDL_Event event;
    while (FInput.empty() &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        Translate(event);
    if (FInput.empty()) {
        PresentAll();
        return std::nullopt;
    }
    TInputEvent input = FInput.front();
    FInput.pop_front();
    return input;
}

bool TSdlBackend::WaitInput(std::optional<Cardinal> deadline) {
    PresentAll();
    if (!FInput.empty()) return true;
    if (!deadline) return SDL_WaitEvent(nullptr) == 1;
    // The difference, not the comparison, survives the clock wrapping around.
    auto wait = static_cast<Sint32>(*deadline - SDL_GetTicks());
    if (wait > 0) SDL_WaitEventTimeout(nullptr, wait);
    return true;
}

void TSdlBackend::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        WindowEvent(event.window);
        return;
    case SDL_SYSWMEVENT:
        for (const auto& [window, host] : FHosts) {
            if (!ReportsDestroyed(*event.syswm.msg, host->Window)) continue;
            HostDestroyed(window);
            return;
        }
        return;
    case SDL_QUIT:
        // The session ends or the program was interrupted: close as if the user had closed
        // the main form.
        if (Application != nullptr && Application->MainForm() != nullptr) {
            TInputEvent close;
            close.Kind = ikClose;
            close.Window = Application->MainForm()->Handle();
            FInput.push_back(close);
        }
        return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The three share the window id at the same place.
        TWinControl* window = WindowOf(event.motion.windowID);
        if (window == nullptr) return;
        auto inputs = TranslateInput(event, window->ClientOrigin(), SDL_GetModState(), FUnit);
        FInput.insert(FInput.end(), inputs.begin(), inputs.end());
        return;
    }
    default: {
        auto inputs = TranslateInput(event, Point(0, 0), SDL_GetModState());
        FInput.insert(FInput.end(), inputs.begin(), inputs.end());
        return;
    }
    }
}

// The framework's window stays as it is, without a host window, until it is shown again;
// without its main window the program cannot go on.
void TSdlBackend::HostDestroyed(TWinControl* window) {
    if (Application != nullptr && window == Application->MainForm())
        EndProgram("another program destroyed its main window");
    FShown.erase(window);
    Forget(window);
}

void TSdlBackend::WindowEvent(const SDL_WindowEvent& event) {
    TWinControl* window = WindowOf(event.windowID);
    if (window == nullptr) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        HostOf(window)->Stale = true;
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        FollowHostBounds(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        FocusGained(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        FocusLost();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        if (Is<TCustomForm>(window)) {
            TInputEvent close;
            close.Kind = ikClose;
            close.Window = window->Handle();
            FInput.push_back(close);
        }
        break;
    default:
        break;
    }
}

// Desktop coordinates are the host's screen coordinates, so a form follows its host window
// when the user or the window manager moves or resizes it. The host window's present bounds
// decide, not the event's: events that echo our own earlier moves come late.
void TSdlBackend::FollowHostBounds(TWinControl* window) {
    THostWindow* host = HostOf(window);
    if (!Is<TCustomForm>(window)) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(host->Window, &x, &y);
    SDL_GetWindowSize(host->Window, &width, &height);
    const TPoint origin = Point(FromHost(x), FromHost(y));
    width = int(std::lround(width / FUnit));
    height = int(std::lround(height / FUnit));
    if (origin == host->Origin && width == host->Width && height == host->Height) return;
    host->Origin = origin;
    host->Width = width;
    host->Height = height;
    TPoint now = window->ClientOrigin();
    window->SetBounds(window->Left() + origin.X - now.X, window->Top() + origin.Y - now.Y,
                      window->Width() + width - window->ClientWidth(),
                      window->Height() + height - window->ClientHeight());
}

void TSdlBackend::FocusGained(TWinControl* window) {
    if (!Is<TCustomForm>(window) || FHostFocus == window) return;
    FHostFocus = window;
    TInputEvent activate;
    activate.Kind = ikActivate;
    activate.Window = window->Handle();
    FInput.push_back(activate);
}

// The focus moving from one window of ours to another is no loss for the program: the host
// then reports the gain right behind the loss, and SDL already knows the new window. A
// hint window that got the focus hands it back (see Create), so the form keeps it meanwhile.
void TSdlBackend::FocusLost() {
    SDL_PumpEvents();
    if (SDL_GetKeyboardFocus() != nullptr) return;
    FHostFocus = nullptr;
    TInputEvent deactivate;
    deactivate.Kind = ikDeactivate;
    FInput.push_back(deactivate);
}

// ---- Message boxes ------------------------------------------------------------------------

// While a box is open the other windows take no input; they still show their images, and
// one that another program destroys is dropped.
void TSdlBackend::BesideBox(const SDL_Event& event) {
    if (event.type == SDL_SYSWMEVENT) {
        Translate(event);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (THostWindow* host = HostOf(WindowOf(event.window.windowID))) {
            host->Stale = true;
            host->Present();
        }
    }
}

void TSdlBackend::MessageBox(const std::string& caption, const std::string& text) {
    THostWindow* owner = FHostFocus != nullptr ? HostOf(FHostFocus) : nullptr;
    TMessageBoxSpec box{caption, text, owner ? owner->Window : nullptr, FScale, FUnit};
    const bool shown = ShowMessageBox(box, [this](const SDL_Event& event) { BesideBox(event); });
    // Without a box the message still reaches the user.
    if (!shown) std::fprintf(stderr, "%s: %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
    // The box took the focus from our window and gave it back: nothing the program should
    // see. Our windows may have lost their image under it.
    SDL_PumpEvents();
    SDL_FilterEvents(
        [](void*, SDL_Event* event) {
            bool focus = event->type == SDL_WINDOWEVENT &&
                         (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                          event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            return focus ? 0 : 1;
        },
        nullptr);
    for (auto& entry : FHosts) entry.second->Stale = true;
    PresentAll();
}

} // namespace vcl
