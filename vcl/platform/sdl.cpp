#include "vcl/platform/sdl.h"

#include "vcl/platform/desktopscale.h"
#include "vcl/platform/sdl_backend.h"
#include "vcl/platform/x11_errors.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vcl {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why no display can be used; empty when SDL's video is up.
std::string OpenDisplay() {
    std::string x11 = Environment("DISPLAY");
    std::string wayland = Environment("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty() && Environment("SDL_VIDEODRIVER").empty())
        return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    // Forms are ordinary windows of a desktop: they let the screen saver run, a click that
    // activates a window is also a click in it, and the program ends when its main form
    // closes, not when SDL sees its last window go.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Forms are drawn in memory and copied to the window; without this SDL would open an
    // OpenGL context at start-up only to see whose driver it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return "";
    std::string error = SDL_GetError();
    for (char& c : error)
        if (c == '\n' || c == '\r') c = ' ';
    std::string display = !x11.empty()       ? x11
                          : !wayland.empty() ? wayland
                                             : Environment("SDL_VIDEODRIVER");
    return "cannot open the display " + display + " (" + error + ")";
}

// A window's drawable size over its size, on hosts whose coordinates are not their pixels
// (Wayland, for one); SDL's X11 windows measure in pixels. 0 when it cannot be found out.
double DrawableRatio(bool x11) {
    if (x11) return 1;
    constexpr int probe = 100;
    SDL_Window* window =
        SDL_CreateWindow("", 0, 0, probe, probe, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) return 0;
    double ratio = 0;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0)
            ratio = double(width) / probe;
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    return ratio;
}

// The desktop's scale as the host and the user give it; a VCL_SCALE that is no scale is
// reported and left aside.
void InstallBackend(const std::string& name) {
    const bool x11 = std::string(SDL_GetCurrentVideoDriver()) == "x11";
    if (x11) HandleX11Errors(name);
    TScaleSources sources;
    sources.Override = Environment("VCL_SCALE");
    sources.GdkScale = Environment("GDK_SCALE");
    if (x11) sources.XftDpi = XftDpiResource();
    const double ratio = DrawableRatio(x11);
    sources.DrawableRatio = ratio;
    const TScaleChoice choice = ChooseDesktopScale(sources);
    if (choice.Problem)
        std::fprintf(stderr, "%s: %s; the desktop's scale, %d, is used\n", name.c_str(),
                     choice.Problem->c_str(), choice.Scale);
    SetBackend(std::make_unique<TSdlBackend>(choice.Scale, ratio > 0 ? ratio : 1));
}

} // namespace

bool UseSdlBackend(const char* program) {
    std::string command = program && *program ? program : "program";
    std::string name = command.substr(command.find_last_of('/') + 1);
    std::string problem = OpenDisplay();
    if (problem.empty()) {
        InstallBackend(name);
        return true;
    }
    std::fprintf(stderr,
                 "%s: %s; run it in a desktop session, or under a virtual display: "
                 "xvfb-run -a %s\n",
                 name.c_str(), problem.c_str(), command.c_str());
    return false;
}

} // namespace vcl
