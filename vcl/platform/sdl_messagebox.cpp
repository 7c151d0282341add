/*
 * Shows a modal message box with an event loop of its own. ShowMessageBox builds a
 * TMessageBoxWindow, whose constructor measures the text, lays out the box and opens the host
 * window, and then calls Run only if Shown confirms that this worked. Paint draws into a surface
 * and uploads it to a texture, which Present puts on the screen. While Run waits, TInterrupts
 * catches the signals and the loop polls its flag.
 */
#include "vcl/platform/sdl_messagebox.h"

#include "vcl/core/unicode.h"
#include "vcl/draw/devicecontext.h"
#include "vcl/platform/x11_errors.h"
#include "vcl/ui/graphics.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <iterator>
#include <memory>
#include <vector>

namespace vcl {

namespace {

// The box's layout, in the desktop's pixels, as the platform's own boxes have it.
constexpr int Margin = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;

// Splits at '\n' and drops one '\r' before it, so "a\r\nb" gives "a" and "b". There is at least
// one line, as empty text gives one empty line, and a final '\n' adds an empty line to the box.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

TFontDesc BoxFont() {
    TFontDesc font;
    font.Color = ColorToRGB(clWindowText);
    return font;
}

// While a box is open SIGTERM and SIGINT close it and end the program, as SDL's quit: a
// program started in the background ignores SIGINT otherwise, and the user's only way out of
// a box must not be its OK.
class TInterrupts {
public:
    // The flag is cleared before the handlers go in: a signal from an earlier box can't close this
    // one, and one that comes during the set-up isn't lost.
    TInterrupts() {
        Interrupted = 0;
        struct sigaction action {};
        // The handler only sets a flag, since little else may be done inside a signal handler; Run
        // does the rest.
        action.sa_handler = [](int) { Interrupted = 1; };
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(Signals); ++i)
            sigaction(Signals[i], &action, &FPrevious[i]);
    }
    TInterrupts(const TInterrupts&) = delete;
    TInterrupts& operator=(const TInterrupts&) = delete;
    // Puts back the handlers that were there before, each from the slot of its signal. A copy of
    // the object would restore them a second time, hence no copying.
    ~TInterrupts() {
        for (std::size_t i = 0; i < std::size(Signals); ++i)
            sigaction(Signals[i], &FPrevious[i], nullptr);
    }

    static bool Came() { return Interrupted != 0; }

private:
    static constexpr int Signals[] = {SIGTERM, SIGINT};
    // Static because a signal handler gets no object to work on.
    static inline volatile std::sig_atomic_t Interrupted = 0;
    struct sigaction FPrevious[std::size(Signals)]{};
};

// Owns the box's window, renderer and texture, and the surface they show. Layout and drawing are
// in the desktop's pixels; ToHost and OnButton convert to and from the host's coordinates.
class TMessageBoxWindow {
public:
    // Measuring text takes a device context, and that takes a surface, so the surface starts at
    // one pixel and gets its real size once the text is measured.
    explicit TMessageBoxWindow(const TMessageBoxSpec& spec)
        : FSpec(spec), FLines(LinesOf(spec.Text)), FPixels(1, 1, spec.Scale), FDC(FPixels) {
        FDC.SetFont(BoxFont());
        int textWidth = 0;
        for (const std::string& line : FLines)
            textWidth = std::max(textWidth, FDC.TextExtent(line).Width);
        FLineHeight = FDC.TextExtent("0").Height;
        const int width = std::max(textWidth, ButtonWidth) + 2 * Margin;
        const int textHeight = FLineHeight * int(FLines.size());
        // Both halves round alike, so the button keeps its width. Text 100 wide and two lines of
        // 13 give a width of 124, a button from 24 to 99 across and 50 to 73 down, and a surface
        // 85 high.
        FButton = Rect((width - ButtonWidth) / 2, Margin + textHeight + Margin,
                       (width + ButtonWidth) / 2, Margin + textHeight + Margin + ButtonHeight);
        // Must come before Open, which takes the sizes of the window and the texture from the
        // surface.
        FPixels.Resize(width, FButton.Bottom + Margin);
        Open();
    }
    TMessageBoxWindow(const TMessageBoxWindow&) = delete;
    TMessageBoxWindow& operator=(const TMessageBoxWindow&) = delete;
    // Releases in the reverse order of making, testing each handle because Open may have stopped
    // halfway. PrepareToDestroy has to come first, or SDL could wait for ever on a window that
    // another program destroyed.
    ~TMessageBoxWindow() {
        if (FTexture) SDL_DestroyTexture(FTexture);
        if (FRenderer) SDL_DestroyRenderer(FRenderer);
        if (FWindow) {
            PrepareToDestroy(FWindow);
            SDL_DestroyWindow(FWindow);
        }
    }

    // Open makes the texture last, so having it means that the window and the renderer exist too.
    bool Shown() const { return FTexture != nullptr; }

    // False when another program destroyed the box.
    bool Run(const std::function<void(const SDL_Event&)>& beside) {
        // The wait wakes now and then to see whether a signal came.
        constexpr int Glance = 50;
        Paint();
        const Uint32 box = SDL_GetWindowID(FWindow);
        // Lives until Run returns, so the program's own signal handling is back by whichever way
        // the loop ends.
        const TInterrupts interrupts;
        for (;;) {
            SDL_Event event;
            const bool got = SDL_WaitEventTimeout(&event, Glance) == 1;
            // The flag is read on each turn, with or without an event; an event fetched in the
            // same turn as a signal is dropped. The quit is pushed back because this loop took it
            // off the queue, or it came only as a signal, and the program's main loop still has to
            // see it.
            if (TInterrupts::Came() || (got && event.type == SDL_QUIT)) {
                event = SDL_Event{};
                event.type = SDL_QUIT;
                SDL_PushEvent(&event);
                return true;
            }
            if (!got) continue;
            // Tested before the window system's events go to beside, since the box itself must
            // notice the loss of its window.
            if (event.type == SDL_SYSWMEVENT && ReportsDestroyed(*event.syswm.msg, FWindow))
                return false;
            const bool other = event.type == SDL_WINDOWEVENT && event.window.windowID != box;
            if (other || event.type == SDL_SYSWMEVENT) {
                beside(event);
            } else if (event.type == SDL_WINDOWEVENT &&
                       event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The texture still holds the last image, so nothing has to be drawn again.
                Present();
            } else if (Closes(event)) {
                return true;
            }
        }
    }

private:
    // Rounds to the nearest: with Unit 1.5, a height of 85 gives 127.5 and so 128.
    int ToHost(int v) const { return int(std::lround(v * FSpec.Unit)); }

    // Any failure returns early and leaves FTexture null, which Shown reports.
    void Open() {
        const int width = ToHost(FPixels.Width()), height = ToHost(FPixels.Height());
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        if (FSpec.Owner) {
            int ox = 0, oy = 0, ow = 0, oh = 0;
            SDL_GetWindowPosition(FSpec.Owner, &ox, &oy);
            SDL_GetWindowSize(FSpec.Owner, &ow, &oh);
            // Centres the box over its owner: an owner at 100 and 400 wide puts a box 124 wide at
            // 100 + 138 = 238.
            x = ox + (ow - width) / 2;
            y = oy + (oh - height) / 2;
        }
        const std::string title = ToUtf8(FSpec.Caption);
        FWindow = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_ALLOW_HIGHDPI);
        if (FWindow == nullptr) return;
        // Records the window so that X errors about it, once it is gone, are ignored instead of
        // ending the program.
        WatchHostWindow(FWindow);
        if (FSpec.Owner) SDL_SetWindowModalFor(FWindow, FSpec.Owner);
        FRenderer = SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_SOFTWARE);
        if (FRenderer == nullptr) return;
        // The texture takes the size of the image at the desktop's scale, not that of the window;
        // Present stretches it over the whole window.
        const TSurface& shown = FPixels.Shown();
        FTexture = SDL_CreateTexture(FRenderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, shown.Width(), shown.Height());
        SDL_RaiseWindow(FWindow);
        SDL_SetWindowInputFocus(FWindow);
    }

    // Whether the event closes the box; a press on OK shows it pressed until the release.
    bool Closes(const SDL_Event& event) {
        const Uint32 box = SDL_GetWindowID(FWindow);
        switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID == box && event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            return event.key.windowID == box && (key == SDLK_RETURN || key == SDLK_KP_ENTER ||
                                                 key == SDLK_ESCAPE || key == SDLK_SPACE);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.windowID != box || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const bool on = OnButton(event.button.x, event.button.y);
            // Read before FPressed changes: a click counts only if both press and release are on
            // OK. A press elsewhere, or a release off the button, leaves the box open.
            const bool released = event.type == SDL_MOUSEBUTTONUP && FPressed && on;
            FPressed = event.type == SDL_MOUSEBUTTONDOWN && on;
            Paint();
            return released;
        }
        default:
            return false;
        }
    }

    // The event's point is in the host's coordinates and FButton in the desktop's pixels: with
    // Unit 2, x = 49 falls in pixel 24.
    bool OnButton(int x, int y) const {
        return PtInRect(FButton,
                        Point(int(std::floor(x / FSpec.Unit)), int(std::floor(y / FSpec.Unit))));
    }

    // The face, the text, and OK as the default button: a dark frame around a raised bevel,
    // sunken while pressed.
    void Paint() {
        // Everything is drawn anew each time, as the label moves when pressed and would otherwise
        // leave its old pixels behind.
        FDC.FillRect(Rect(0, 0, FPixels.Width(), FPixels.Height()), ColorToRGB(clBtnFace));
        FDC.SetBkMode(bkTransparent);
        for (std::size_t i = 0; i < FLines.size(); ++i)
            FDC.TextOut(Margin, Margin + int(i) * FLineHeight, FLines[i]);
        FDC.SetPen({ColorToRGB(clWindowFrame), 1, psSolid});
        // A clear brush makes Rectangle draw the frame alone and keep the face colour inside.
        FDC.SetBrush({0, bsClear});
        FDC.Rectangle(FButton.Left, FButton.Top, FButton.Right, FButton.Bottom);
        const TRect face =
            Rect(FButton.Left + 1, FButton.Top + 1, FButton.Right - 1, FButton.Bottom - 1);
        const TColorRef light = ColorToRGB(FPressed ? clBtnShadow : clBtnHighlight);
        const TColorRef dark = ColorToRGB(FPressed ? clBtnFace : clBtnShadow);
        FDC.SetPen({light, 1, psSolid});
        FDC.MoveTo(face.Left, face.Bottom - 1);
        FDC.LineTo(face.Left, face.Top);
        FDC.LineTo(face.Right, face.Top);
        // Starts one row below the top, so the upper right corner keeps the light colour.
        FDC.SetPen({dark, 1, psSolid});
        FDC.MoveTo(face.Right - 1, face.Top + 1);
        FDC.LineTo(face.Right - 1, face.Bottom - 1);
        FDC.LineTo(face.Left, face.Bottom - 1);
        const TTextExtent ok = FDC.TextExtent("OK");
        const int shift = FPressed ? 1 : 0;
        FDC.TextOut((FButton.Left + FButton.Right - ok.Width) / 2 + shift,
                    (FButton.Top + FButton.Bottom - ok.Height) / 2 + shift, "OK");
        if (!FTexture) return;
        const TSurface& shown = FPixels.Shown();
        // The only upload: whatever is drawn reaches the screen through here, and Present by
        // itself shows the last upload again.
        SDL_UpdateTexture(FTexture, nullptr, shown.Data(), shown.Stride());
        Present();
    }

    void Present() {
        if (!FTexture) return;
        SDL_RenderClear(FRenderer);
        SDL_RenderCopy(FRenderer, FTexture, nullptr, nullptr);
        SDL_RenderPresent(FRenderer);
    }

    TMessageBoxSpec FSpec;
    std::vector<std::string> FLines;
    // Must stay declared before FDC, which is built on it, as members are initialised in this
    // order.
    TSurface FPixels;
    TDeviceContext FDC;
    int FLineHeight = 0;
    TRect FButton;
    // True from a left press on OK until the next left button event.
    bool FPressed = false;
    SDL_Window* FWindow = nullptr;
    SDL_Renderer* FRenderer = nullptr;
    SDL_Texture* FTexture = nullptr;
};

} // namespace

bool ShowMessageBox(const TMessageBoxSpec& spec,
                    const std::function<void(const SDL_Event&)>& beside) {
    // Drivers without a screen would keep a box open that no one can close.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") return false;
    TMessageBoxWindow box(spec);
    // Run needs an open window, so a box that failed to open ends here with false. The box's
    // window is destroyed before the caller goes on.
    return box.Shown() && box.Run(beside);
}

} // namespace vcl
