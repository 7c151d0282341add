// The benchmark program on a real display: the click of the form of push buttons in a window
// of its own, through the host's input queue, until the frame that shows the rays has been
// presented. Without a display it says so and measures nothing.
#include "bench/bench.h"
#include "bench/scene.h"
#include "bench/summary.h"

#include "lumifan/lumifan.h"
#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/stdreg.h"

#include <SDL.h>

#include <cstdio>

namespace {

using namespace bench;

// The host window that shows the form: the one of the form's size.
SDL_Window* HostWindow(const TForm* form) {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        int w = 0, h = 0;
        if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
        if (window != nullptr && w == form->ClientWidth() && h == form->ClientHeight())
            return window;
    }
    return nullptr;
}

void PushButton(SDL_Window* window, Uint32 type, TPoint at) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.X;
    event.button.y = at.Y;
    SDL_PushEvent(&event);
}

void WindowClick(benchmark::State& state) {
    TDropScene scene;
    MakeButtonPanelsScene(scene, int(state.range(0)));
    SDL_Window* window = HostWindow(scene.Form);
    if (window == nullptr) return state.SkipWithError("the form has no window on the display");
    const TPoint at = scene.Button->ClientToScreen(Point(12, 12)) - scene.Form->ClientOrigin();
    TimeClicks(state, scene.Button, scene.Form, [&] {
        PushButton(window, SDL_MOUSEBUTTONDOWN, at);
        PushButton(window, SDL_MOUSEBUTTONUP, at);
        Settle();
    });
}

const TFigure Figures[] = {
    {"click of 100 buttons in a window, in frames", "window/click/100", nullptr, Frame, 1},
    {"click of 1000 buttons in a window, in frames", "window/click/1000", nullptr, Frame, 1},
    {"click of 3000 buttons in a window, in frames", "window/click/3000", nullptr, Frame, 0},
};

} // namespace

int main(int argc, char** argv) {
    if (!vcl::UseSdlBackend(argv[0])) {
        std::printf("the figures of a click in a window: skipped, there is no display\n");
        return 0;
    }
    vcl::RegisterStandardControls();
    lumifan::RegisterLumifan();
    for (int n : {100, 1000, 3000})
        AddCase("window/click", WindowClick)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TSummaryReporter reporter(Figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
