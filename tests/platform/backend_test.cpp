// The SDL back end on SDL's display-less video driver: host windows follow the framework's
// windows, and host events reach the framework's controls as input.
#include "vcl/platform/headlesssession.h"
#include "vcl/platform/sdl.h"
#include "vcl/platform/sdl_backend.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/ui/dialogs.h"
#include "vcl/ui/forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace vcl;

// Counts how often the click handler runs, so a test can tell a single click from none or from a
// doubled one.
struct TClicks : TObject {
    int Count = 0;
    void Clicked(TObject*) { ++Count; }
};

// Gives each test a fresh application session on SDL's dummy driver, with one form shown and its
// first events handled. Host and Form are plain pointers into that session, so they must not be
// used once TearDown has reset it.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A real display would show message boxes that wait for a click.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            // The value is copied into a string before unsetenv, which may invalidate the pointer
            // getenv returned. A variable that was not set gets no entry, so TearDown leaves it
            // unset.
            if (const char* value = std::getenv(name)) FSaved[name] = value;
            unsetenv(name);
        }
        // This has to come before UseSdlBackend, because SDL picks its video driver from the
        // variable when video is initialised.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // UseSdlBackend opens the display and installs its back end; the session takes it.
        ASSERT_TRUE(UseSdlBackend("test_sdl"));
        // SetBackend(nullptr) gives back the back end just installed and the session takes it
        // over. It must be in place before Application is used below.
        FSession.emplace(SetBackend(nullptr));
        // The cast gives null for any other back end, and the assertion then ends the set-up
        // before a test can go through Host.
        Host = dynamic_cast<TSdlBackend*>(&Backend());
        ASSERT_NE(Host, nullptr);
        Application->SetTitle("Backend test");
        Application->CreateForm(Form);
        Form->SetCaption("Main form");
        Form->SetBounds(100, 50, 320, 240);
        Form->Show();
        Process();
    }

    // The session ends first, while the environment it started in still holds. The driver variable
    // is then removed and written back only if it was set before; SetUp had already removed the
    // other two.
    void TearDown() override {
        FSession.reset();
        unsetenv("SDL_VIDEODRIVER");
        for (const auto& [name, value] : FSaved) setenv(name.c_str(), value.c_str(), 1);
    }

    void Process() { FSession->Process(); }

    // SDL events name their window by number, not by pointer. For a window without a host window
    // SDL returns 0, so push an event only while the window is shown.
    Uint32 Id(TWinControl* window) { return SDL_GetWindowID(Host->HostWindow(window)); }

    // Queues a mouse event; nothing is handled until the test calls Process. The coordinates count
    // from the host window's top left corner, which is that of the form's client area.
    void PushMouse(TWinControl* window, Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = Id(window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            // Motion and button events are different members of SDL's event union, so only the one
            // that belongs to the type is filled in.
            e.button.windowID = Id(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    // The two data values carry x and y for a move, width and height for a size change, and stay 0
    // for close and focus events.
    void PushWindowEvent(TWinControl* window, Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = Id(window);
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }

    // Queues what a keyboard sends for one stroke: key down, the text it types if there is one,
    // key up. Keys such as Backspace pass no text.
    void PushKey(SDL_Keycode key, const char* text = nullptr) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            // The event holds its text in a fixed array; SDL_strlcpy cuts a longer string and
            // still ends it with a NUL.
            SDL_strlcpy(t.text.text, text, sizeof t.text.text);
            SDL_PushEvent(&t);
        }
        // The key-down event is reused, so the release names the same key.
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }

    TPoint HostPosition(TWinControl* window) {
        TPoint p;
        int x = 0, y = 0;
        SDL_GetWindowPosition(Host->HostWindow(window), &x, &y);
        p = Point(x, y);
        return p;
    }
    TPoint HostSize(TWinControl* window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(Host->HostWindow(window), &w, &h);
        return Point(w, h);
    }

    // A pixel of the host window's image as last presented, 0xRRGGBB.
    Uint32 HostPixel(TWinControl* window, int x, int y) {
        // A helper that returns a value cannot use ASSERT_NE, which returns void; hence the
        // expectation followed by an early return of 0, which reads as black.
        SDL_Surface* shown = SDL_GetWindowSurface(Host->HostWindow(window));
        EXPECT_NE(shown, nullptr);
        if (shown == nullptr) return 0;
        // Rows are pitch bytes apart, which may be more than width times bytes per pixel, so the
        // row is found in bytes and the column added afterwards.
        const auto* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
        Uint32 value = 0;
        SDL_memcpy(&value, row + x * shown->format->BytesPerPixel, sizeof value);
        Uint8 r, g, b;
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        // Pure red, 255, 0, 0, becomes 255 << 16, that is 0xFF0000, whatever channel order the
        // surface uses.
        return Uint32(r) << 16 | Uint32(g) << 8 | b;
    }

    TSdlBackend* Host = nullptr;
    TForm* Form = nullptr;

private:
    std::map<std::string, std::string> FSaved;
    // Optional because it can be built only after UseSdlBackend has succeeded, and must end at a
    // set point in TearDown.
    std::optional<TApplicationSession> FSession;
};

TEST_F(SdlBackendTest, AShownFormHasAHostWindowWithItsCaptionOverItsClientArea) {
    ASSERT_NE(Host->HostWindow(Form), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(Host->HostWindow(Form)), "Main form");
    // The host window covers the client area alone, so its place is compared with ClientOrigin and
    // its size with the client size, not with the form's bounds.
    EXPECT_EQ(HostPosition(Form), Form->ClientOrigin());
    EXPECT_EQ(HostSize(Form), Point(Form->ClientWidth(), Form->ClientHeight()));

    Form->SetCaption("Caf\xE9"); // Latin-1, as old form files have it
    Form->SetBounds(120, 70, 300, 200);
    Process();
    EXPECT_STREQ(SDL_GetWindowTitle(Host->HostWindow(Form)), "Caf\xC3\xA9");
    EXPECT_EQ(HostPosition(Form), Form->ClientOrigin());
    EXPECT_EQ(HostSize(Form), Point(Form->ClientWidth(), Form->ClientHeight()));

    // Hiding gives up the host window instead of keeping an invisible one, so a pointer from
    // HostWindow must be fetched again after the form is shown.
    Form->Hide();
    Process();
    EXPECT_EQ(Host->HostWindow(Form), nullptr);
    Form->Show();
    Process();
    EXPECT_NE(Host->HostWindow(Form), nullptr);
}

TEST_F(SdlBackendTest, TheFrameFollowsTheBorderStyle) {
    struct Case {
        TFormBorderStyle Style;
        bool Resizable;
        bool Borderless;
    } cases[] = {
        {bsSizeable, true, false},
        {bsSingle, false, false},
        {bsDialog, false, false},
        {bsNone, false, true},
    };
    for (const Case& c : cases) {
        auto* form = new TForm(Application);
        form->SetBorderStyle(c.Style);
        form->SetBounds(10, 10, 200, 100);
        form->Show();
        Process();
        Uint32 flags = SDL_GetWindowFlags(Host->HostWindow(form));
        EXPECT_EQ(bool(flags & SDL_WINDOW_RESIZABLE), c.Resizable) << c.Style;
        EXPECT_EQ(bool(flags & SDL_WINDOW_BORDERLESS), c.Borderless) << c.Style;
        // Each style gets its own form, freed before the next one so that the cases do not pile up
        // on the desktop.
        form->Free();
    }
}

TEST_F(SdlBackendTest, AFormOfNoSizeHasNoHostWindowYetHoldsTheFocus) {
    auto* box = new TForm(Application);
    box->SetBorderStyle(bsNone);
    box->SetBounds(10, 10, 0, 0);
    box->Show();
    Process();
    EXPECT_EQ(Host->HostWindow(box), nullptr);
    EXPECT_EQ(Screen->ActiveForm(), box);
    EXPECT_NE(Host->HostWindow(Form), nullptr);
    // Freeing the box while it is active must hand the activation back to the form behind it.
    box->Free();
    Process();
    EXPECT_EQ(Screen->ActiveForm(), Form);
}

TEST_F(SdlBackendTest, AHintIsABorderlessToolTipWindowWhereTheFrameworkPutsIt) {
    auto* hint = new THintWindow(Application);
    hint->ActivateHint(Point(200, 210), "A hint");
    Process();
    SDL_Window* window = Host->HostWindow(hint);
    ASSERT_NE(window, nullptr);
    Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_TOOLTIP);
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_SKIP_TASKBAR);
    EXPECT_EQ(HostPosition(hint), Point(200, 210));
    EXPECT_EQ(HostSize(hint), Point(hint->Width(), hint->Height()));
    // The window is gone as soon as ReleaseHint returns; no Process comes between this and the
    // check.
    hint->ReleaseHint();
    EXPECT_EQ(Host->HostWindow(hint), nullptr);
    hint->Free();
}

TEST_F(SdlBackendTest, TheHostWindowShowsWhatTheFormPainted) {
    Form->SetColor(clRed);
    Process();
    EXPECT_EQ(HostPixel(Form, 10, 10), 0xFF0000u);
    // The last pixel of the client area, at width - 1 and height - 1, shows that the paint reaches
    // the far corner.
    EXPECT_EQ(HostPixel(Form, Form->ClientWidth() - 1, Form->ClientHeight() - 1), 0xFF0000u);
    auto* edit = new TEdit(Form);
    edit->SetBounds(40, 30, 100, 21);
    edit->SetParent(Form);
    Process();
    // The edit's white face, next to the form's red one: a partial update in the right place.
    EXPECT_EQ(HostPixel(Form, 40 + 50, 30 + 10), 0xFFFFFFu);
    // The edit starts at x = 40, so 38 lies two pixels to its left and must still be red.
    EXPECT_EQ(HostPixel(Form, 38, 40), 0xFF0000u);
    // After a resize the image is whole again.
    Form->SetClientWidth(400);
    Process();
    // Column 399 is the last of the 400 and did not exist before, as the whole form was only 320
    // wide.
    EXPECT_EQ(HostPixel(Form, 399, 5), 0xFF0000u);
}

TEST_F(SdlBackendTest, NothingIsPresentedBeforeTheFirstPaint) {
    auto* second = new TForm(Application);
    second->SetBounds(200, 100, 200, 150);
    second->SetColor(clBlue);
    second->Show();
    // The loop reads the host's events before it paints, and an empty queue presents.
    EXPECT_FALSE(Host->PollInput().has_value());
    EXPECT_EQ(Host->FramesPresented(second), 0);
    Process();
    EXPECT_EQ(Host->FramesPresented(second), 1);
    EXPECT_EQ(HostPixel(second, 5, 5), 0x0000FFu);
    // A larger window shows its black new part to nobody either.
    second->SetClientWidth(300);
    EXPECT_FALSE(Host->PollInput().has_value());
    EXPECT_EQ(Host->FramesPresented(second), 1);
    Process();
    // The count rises by exactly one for each painted round, which also rules out presenting the
    // same picture twice.
    EXPECT_EQ(Host->FramesPresented(second), 2);
    EXPECT_EQ(HostPixel(second, 299, 5), 0x0000FFu);
}

TEST_F(SdlBackendTest, APressAndReleaseInTheHostWindowClickTheButtonUnderThem) {
    TClicks clicks;
    auto* button = new TButton(Form);
    button->SetBounds(20, 20, 80, 25);
    button->SetParent(Form);
    button->SetOnClick(MakeEvent<&TClicks::Clicked>(&clicks));
    Process();
    // The button covers x 20 to 99 and y 20 to 44, so 60, 32 is near its middle. All three events
    // are queued first and handled in one go.
    PushMouse(Form, SDL_MOUSEMOTION, 60, 32);
    PushMouse(Form, SDL_MOUSEBUTTONDOWN, 60, 32);
    PushMouse(Form, SDL_MOUSEBUTTONUP, 60, 32);
    Process();
    EXPECT_EQ(clicks.Count, 1);
    // The press also moves the focus, which a click counter alone would not show.
    EXPECT_TRUE(button->Focused());
    // Pressed on the button, released beside it: no click.
    PushMouse(Form, SDL_MOUSEBUTTONDOWN, 60, 32);
    PushMouse(Form, SDL_MOUSEMOTION, 200, 150);
    PushMouse(Form, SDL_MOUSEBUTTONUP, 200, 150);
    Process();
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(SdlBackendTest, KeysAndTextReachTheFocusedEdit) {
    auto* edit = new TEdit(Form);
    edit->SetBounds(20, 20, 120, 21);
    edit->SetParent(Form);
    edit->SetFocus();
    PushKey(SDLK_h, "h");
    // The key is e but the text is an accented e: the character has to come from the text event,
    // not from the key code.
    PushKey(SDLK_e, "\xC3\xA9");
    PushKey(SDLK_y, "y");
    PushKey(SDLK_BACKSPACE);
    Process();
    // Backspace sends no text and still removes the y, leaving two Latin-1 characters.
    EXPECT_EQ(edit->Text(), "h\xE9");
}

TEST_F(SdlBackendTest, ClosingTheHostWindowClosesTheFormAndEndsTheLoop) {
    auto* second = new TForm(Application);
    second->SetBounds(300, 300, 200, 100);
    second->Show();
    Process();
    PushWindowEvent(second, SDL_WINDOWEVENT_CLOSE);
    Process();
    // A secondary form is only hidden by its close: it can still be asked here, and the program
    // runs on. Closing the main form ends the loop.
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(Host->HostWindow(second), nullptr);
    EXPECT_FALSE(Application->Terminated());
    PushWindowEvent(Form, SDL_WINDOWEVENT_CLOSE);
    Process();
    EXPECT_TRUE(Application->Terminated());
}

// SDL_QUIT names no window, so the back end itself has to turn it into a close of the main form.
TEST_F(SdlBackendTest, AnEndOfTheSessionClosesTheMainForm) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Process();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(SdlBackendTest, TheHostFocusActivatesAndDeactivatesTheProgram) {
    auto* second = new TForm(Application);
    second->SetBounds(300, 300, 200, 100);
    second->Show();
    Process();
    ASSERT_EQ(Screen->ActiveForm(), second);
    // The user clicked the main form's frame: the host gave it the focus.
    PushWindowEvent(Form, SDL_WINDOWEVENT_FOCUS_GAINED);
    Process();
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(Application->Active());
    // Another program took the focus: no window of ours has it now.
    PushWindowEvent(Form, SDL_WINDOWEVENT_FOCUS_LOST);
    Process();
    EXPECT_FALSE(Application->Active());
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
    PushWindowEvent(second, SDL_WINDOWEVENT_FOCUS_GAINED);
    Process();
    EXPECT_TRUE(Application->Active());
    EXPECT_EQ(Screen->ActiveForm(), second);
}

TEST_F(SdlBackendTest, AFormFollowsItsHostWindowWhenTheUserMovesOrResizesIt) {
    // As the window manager does it: the window changes, then the event tells.
    SDL_SetWindowPosition(Host->HostWindow(Form), 300, 200);
    PushWindowEvent(Form, SDL_WINDOWEVENT_MOVED, 300, 200);
    SDL_SetWindowSize(Host->HostWindow(Form), 400, 300);
    PushWindowEvent(Form, SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    Process();
    EXPECT_EQ(Form->ClientOrigin(), Point(300, 200));
    EXPECT_EQ(Form->ClientWidth(), 400);
    EXPECT_EQ(Form->ClientHeight(), 300);
    // A late echo of an older size changes nothing.
    PushWindowEvent(Form, SDL_WINDOWEVENT_SIZE_CHANGED, 312, 214);
    Process();
    EXPECT_EQ(Form->ClientWidth(), 400);
    EXPECT_EQ(HostSize(Form), Point(400, 300));
    // The press lands where the form now is.
    auto* edit = new TEdit(Form);
    // The edit lies beyond the form's original 320 by 240, so only a form that really grew can
    // receive the press at 360, 260.
    edit->SetBounds(350, 250, 40, 21);
    edit->SetParent(Form);
    Process();
    PushMouse(Form, SDL_MOUSEBUTTONDOWN, 360, 260);
    PushMouse(Form, SDL_MOUSEBUTTONUP, 360, 260);
    Process();
    EXPECT_TRUE(edit->Focused());
}

TEST_F(SdlBackendTest, WaitingSleepsUntilTheDeadlineOrTheNextEvent) {
    using Clock = std::chrono::steady_clock;
    // Empties the queue first; an event left over would end the wait at once.
    Process();
    // std::clock measures processor time and steady_clock elapsed time; a sleeping wait lets the
    // second run on while the first hardly moves.
    std::clock_t cpu = std::clock();
    Clock::time_point start = Clock::now();
    EXPECT_TRUE(Backend().WaitInput(Backend().TickCount() + 150));
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    double busy = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    // The 10 ms below the requested 150 leave room for the rounding of the two clocks.
    EXPECT_GE(waited.count(), 140);
    EXPECT_LT(busy, 60.0) << "the wait kept the processor busy";

    PushMouse(Form, SDL_MOUSEMOTION, 5, 5);
    start = Clock::now();
    // The motion is already queued, so the wait must return long before its deadline of five
    // seconds.
    EXPECT_TRUE(Backend().WaitInput(Backend().TickCount() + 5000));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    // Waiting does not consume the event; PollInput still delivers it.
    EXPECT_TRUE(Backend().PollInput().has_value());
}

TEST_F(SdlBackendTest, AMessageBoxThatCannotBeShownStillReachesTheUser) {
    ::testing::internal::CaptureStderr();
    // The dummy driver has no message boxes, so the text falls back to standard error, headed by
    // the title SetUp gave the application.
    ShowMessage("Something happened");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Backend test: Something happened\n");
}

} // namespace
