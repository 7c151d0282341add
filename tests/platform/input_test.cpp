// How the host's keyboard and mouse events become the framework's input.
#include "vcl/platform/sdl_input.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

// The button is ignored for a motion, whose coordinates sit in a different member of the event
// union.
SDL_Event Mouse(Uint32 type, Uint8 button, Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The modifiers travel inside the key event itself, unlike those of mouse and text events, for
// which the tests pass them to TranslateInput separately.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

TEST(SdlInput, MouseEventsAreInDesktopCoordinates) {
    const TPoint origin = Point(100, 50);
    struct Case {
        SDL_Event Event;
        TInputKind Kind;
        TMouseButton Button;
        TPoint Pos;
    } cases[] = {
        {Mouse(SDL_MOUSEMOTION, 0, 10, 20), ikMouseMove, mbLeft, Point(110, 70)},
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), ikMouseDown, mbLeft, Point(100, 50)},
        {Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6), ikMouseUp, mbRight, Point(105, 56)},
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), ikMouseDown, mbMiddle,
         Point(101, 51)},
        // A captured mouse leaves the window to the left and above.
        {Mouse(SDL_MOUSEMOTION, 0, -30, -60), ikMouseMove, mbLeft, Point(70, -10)},
    };
    for (const Case& c : cases) {
        // One left and one right modifier key are held; both must come out as the plain ssShift
        // and ssCtrl. A motion has no button of its own and is expected to report mbLeft.
        auto inputs = TranslateInput(c.Event, origin, KMOD_LSHIFT | KMOD_RCTRL);
        ASSERT_EQ(inputs.size(), 1u);
        EXPECT_EQ(inputs[0].Kind, c.Kind);
        EXPECT_EQ(inputs[0].Button, c.Button);
        EXPECT_EQ(inputs[0].Pos, c.Pos);
        EXPECT_EQ(inputs[0].Shift, ssShift | ssCtrl);
    }
}

// On a screen of 2 or 3 device pixels a pixel (or 1.5 host coordinates, where the host's are
// not its pixels), every point of a pixel's block is that pixel of the desktop.
TEST(SdlInput, MousePositionsComeBackToTheDesktopsPixels) {
    const TPoint origin = Point(100, 50);
    // The host position is divided by the unit, rounded down and added to the origin: 73 / 2 is
    // 36.5, giving 136. Rounding down matters left of the window, where -1 / 3 must become -1 and
    // give 99; cutting off the fraction would give 100.
    const struct {
        double Unit;
        int X, Y;
        TPoint Pos;
    } cases[] = {
        {2, 0, 0, Point(100, 50)},   {2, 1, 1, Point(100, 50)}, {2, 2, 3, Point(101, 51)},
        {2, 73, 57, Point(136, 78)}, {3, 8, 9, Point(102, 53)}, {3, -1, -3, Point(99, 49)},
        {1.5, 2, 3, Point(101, 52)},
    };
    for (const auto& c : cases) {
        auto inputs = TranslateInput(Mouse(SDL_MOUSEMOTION, 0, c.X, c.Y), origin, 0, c.Unit);
        ASSERT_EQ(inputs.size(), 1u);
        EXPECT_EQ(inputs[0].Pos, c.Pos) << c.Unit << ": " << c.X << "," << c.Y;
    }
}

// An unknown button has to give an empty list, not a press of some other button.
TEST(SdlInput, ButtonsTheFrameworkHasNoNameForGiveNothing) {
    EXPECT_TRUE(TranslateInput(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), {}, 0).empty());
    EXPECT_TRUE(TranslateInput(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, 1, 1), {}, 0).empty());
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    EXPECT_TRUE(TranslateInput(wheel, {}, 0).empty());
}

// Letters map to their capitals, Enter on the keypad shares 13 with Return, and the left and right
// modifier keys share one code. A key without a code gives 0.
TEST(SdlInput, VirtualKeyCodes) {
    struct Case {
        SDL_Keycode Key;
        Word Code;
    } cases[] = {
        {SDLK_a, 'A'},         {SDLK_z, 'Z'},       {SDLK_0, '0'},       {SDLK_9, '9'},
        {SDLK_SPACE, 32},      {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},         {SDLK_ESCAPE, 27},   {SDLK_DELETE, 46},   {SDLK_INSERT, 45},
        {SDLK_HOME, 36},       {SDLK_END, 35},      {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34},
        {SDLK_LEFT, 37},       {SDLK_UP, 38},       {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},
        {SDLK_LSHIFT, 16},     {SDLK_RCTRL, 17},    {SDLK_LALT, 18},     {SDLK_F1, 112},
        {SDLK_F12, 123},       {SDLK_KP_0, 96},     {SDLK_KP_9, 105},    {SDLK_KP_PLUS, 107},
        {SDLK_SEMICOLON, 186}, {SDLK_MINUS, 189},   {SDLK_QUOTE, 222},   {SDLK_SLASH, 191},
        {SDLK_APPLICATION, 0}, {SDLK_AUDIOPLAY, 0},
    };
    // An expectation, not an assertion, so that one run lists every wrong key by name.
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.Key), c.Code) << SDL_GetKeyName(c.Key);
}

// A plain letter gives only its key event, because its character follows as text. Return,
// Backspace, Tab and Escape bring their control character themselves, and so does Ctrl with a
// letter: C is 67, less 64 gives 3. A key without a code gives no event at all.
TEST(SdlInput, KeysGiveTheControlCharactersOfThePlatform) {
    struct Case {
        SDL_Event Event;
        std::vector<TInputKind> Kinds;
        Word Code;
        char Char;
        TShiftState Shift;
    } cases[] = {
        {Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT), {ikKeyDown}, 'A', 0, ssShift},
        {Key(SDL_KEYUP, SDLK_a), {ikKeyUp}, 'A', 0, 0},
        {Key(SDL_KEYDOWN, SDLK_RETURN), {ikKeyDown, ikChar}, 13, '\r', 0},
        {Key(SDL_KEYDOWN, SDLK_KP_ENTER), {ikKeyDown, ikChar}, 13, '\r', 0},
        {Key(SDL_KEYDOWN, SDLK_BACKSPACE), {ikKeyDown, ikChar}, 8, '\b', 0},
        {Key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), {ikKeyDown, ikChar}, 9, '\t', ssShift},
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), {ikKeyDown, ikChar}, 27, '\x1b', 0},
        {Key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL), {ikKeyDown, ikChar}, 'C', '\x03', ssCtrl},
        // Ctrl with Alt is AltGr on many keyboards: the text event brings its character.
        {Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL | KMOD_LALT), {ikKeyDown}, 'Q', 0, ssCtrl | ssAlt},
        {Key(SDL_KEYUP, SDLK_RETURN), {ikKeyUp}, 13, 0, 0},
        {Key(SDL_KEYDOWN, SDLK_APPLICATION), {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The modifier argument is 0 on purpose: the expected shift state can then come only from
        // the key event.
        auto inputs = TranslateInput(c.Event, {}, 0);
        // An assertion, because the loop below indexes the expected kinds by position.
        ASSERT_EQ(inputs.size(), c.Kinds.size()) << SDL_GetKeyName(c.Event.key.keysym.sym);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            EXPECT_EQ(inputs[i].Kind, c.Kinds[i]);
            EXPECT_EQ(inputs[i].Shift, c.Shift);
            // A character event is checked by its Char and a key event by its Key.
            if (inputs[i].Kind == ikChar)
                EXPECT_EQ(inputs[i].Char, c.Char);
            else
                EXPECT_EQ(inputs[i].Key, c.Code);
        }
    }
}

TEST(SdlInput, TypedTextBecomesOneCharacterEach) {
    // Six bytes make three characters, encoded in one, two and three bytes.
    auto inputs = TranslateInput(Text("a\xC3\xA9\xE2\x82\xAC"), {}, KMOD_LSHIFT);
    ASSERT_EQ(inputs.size(), 3u);
    for (const TInputEvent& input : inputs) EXPECT_EQ(input.Kind, ikChar);
    EXPECT_EQ(inputs[0].Char, 'a');
    EXPECT_EQ(inputs[1].Char, '\xE9'); // é in Latin-1
    EXPECT_EQ(inputs[2].Char, '?');    // the euro sign is beyond it
}

// A bad or unrepresentable sequence gives one question mark for the whole of it, not one for each
// byte: the three bytes of the overlong NUL and the four beyond the basic plane give one each. A
// broken lead byte must not swallow the valid character after it, as the x cases show.
TEST(SdlInput, MalformedTextBecomesQuestionMarks) {
    struct Case {
        const char* Utf8;
        std::vector<char> Chars;
    } cases[] = {
        {"", {}},
        {"ok", {'o', 'k'}},
        {"\xC3", {'?'}},                   // cut short
        {"\x80x", {'?', 'x'}},             // a continuation without a lead
        {"\xC3x", {'?', 'x'}},             // a lead without its continuation
        {"\xC0\xA1", {'?'}},               // an overlong form
        {"\xE0\x80\x80", {'?'}},           // an overlong NUL, three bytes long
        {"\xFF", {'?'}},                   // never in UTF-8
        {"\xF0\x9F\x98\x80!", {'?', '!'}}, // beyond the basic plane
    };
    for (const Case& c : cases) EXPECT_EQ(CharsOfText(c.Utf8), c.Chars) << c.Utf8;
}

// Left and right keys fold into one flag each, and flags held together are combined.
TEST(SdlInput, ModifierKeys) {
    EXPECT_EQ(ShiftOf(KMOD_NONE), 0);
    EXPECT_EQ(ShiftOf(KMOD_RSHIFT), ssShift);
    EXPECT_EQ(ShiftOf(KMOD_LALT | KMOD_LCTRL), ssAlt | ssCtrl);
    // Lock keys are no modifiers of the platform.
    EXPECT_EQ(ShiftOf(KMOD_CAPS | KMOD_NUM), 0);
}

} // namespace
