#include "vcl/platform/sdl_input.h"

#include <algorithm>
#include <iterator>

namespace vcl {

namespace {

struct TKeyName {
    SDL_Keycode Key;
    Word Code;
};

// The keys whose virtual key code is not their own character in capitals.
constexpr TKeyName KeyTable[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},
    {SDLK_RETURN, 13},        {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},        {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},          {SDLK_RALT, 18},
    {SDLK_PAUSE, 19},         {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},        {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},        {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},           {SDLK_HOME, 36},
    {SDLK_LEFT, 37},          {SDLK_UP, 38},
    {SDLK_RIGHT, 39},         {SDLK_DOWN, 40},
    {SDLK_PRINTSCREEN, 44},   {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},        {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},          {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},          {SDLK_KP_4, 100},
    {SDLK_KP_5, 101},         {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},         {SDLK_KP_8, 104},
    {SDLK_KP_9, 105},         {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},      {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},    {SDLK_KP_DIVIDE, 111},
    {SDLK_F1, 112},           {SDLK_F2, 113},
    {SDLK_F3, 114},           {SDLK_F4, 115},
    {SDLK_F5, 116},           {SDLK_F6, 117},
    {SDLK_F7, 118},           {SDLK_F8, 119},
    {SDLK_F9, 120},           {SDLK_F10, 121},
    {SDLK_F11, 122},          {SDLK_F12, 123},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, 186},    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},        {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},       {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

std::optional<TMouseButton> MouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return mbLeft;
    case SDL_BUTTON_RIGHT:
        return mbRight;
    case SDL_BUTTON_MIDDLE:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// The character the platform adds to a key press that types no text.
std::optional<char> ControlCharOf(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_BACKSPACE:
        return '\b';
    case SDLK_TAB:
        return '\t';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return '\r';
    case SDLK_ESCAPE:
        return '\x1b';
    default:
        break;
    }
    bool ctrlOnly = (key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT);
    if (ctrlOnly && key.sym >= SDLK_a && key.sym <= SDLK_z) return char(key.sym - SDLK_a + 1);
    return std::nullopt;
}

TPoint DesktopPoint(TPoint clientOrigin, Sint32 x, Sint32 y) {
    return Point(clientOrigin.X + x, clientOrigin.Y + y);
}

} // namespace

Word VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Word('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return Word(key);
    auto found = std::find_if(std::begin(KeyTable), std::end(KeyTable),
                              [key](const TKeyName& entry) { return entry.Key == key; });
    return found == std::end(KeyTable) ? 0 : found->Code;
}

TShiftState ShiftOf(Uint16 modifiers) {
    TShiftState shift = 0;
    if (modifiers & KMOD_SHIFT) shift |= ssShift;
    if (modifiers & KMOD_ALT) shift |= ssAlt;
    if (modifiers & KMOD_CTRL) shift |= ssCtrl;
    return shift;
}

std::vector<char> CharsOfText(std::string_view utf8) {
    std::vector<char> chars;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        int taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        bool whole = taken == length && (lead < 0x80 || lead >= 0xC2) && lead < 0xF5;
        chars.push_back(whole && code < 0x100 ? char(code) : '?');
        i += taken;
    }
    return chars;
}

std::vector<TInputEvent> TranslateInput(const SDL_Event& event, TPoint clientOrigin,
                                        Uint16 modifiers) {
    TInputEvent input;
    input.Shift = ShiftOf(modifiers);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        input.Kind = ikMouseMove;
        input.Pos = DesktopPoint(clientOrigin, event.motion.x, event.motion.y);
        return {input};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        auto button = MouseButtonOf(event.button.button);
        if (!button) return {};
        input.Kind = event.type == SDL_MOUSEBUTTONDOWN ? ikMouseDown : ikMouseUp;
        input.Button = *button;
        input.Pos = DesktopPoint(clientOrigin, event.button.x, event.button.y);
        return {input};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        input.Shift = ShiftOf(event.key.keysym.mod);
        input.Key = VirtualKeyOf(event.key.keysym.sym);
        if (input.Key == 0) return {};
        input.Kind = event.type == SDL_KEYDOWN ? ikKeyDown : ikKeyUp;
        std::vector<TInputEvent> inputs{input};
        auto control = event.type == SDL_KEYDOWN ? ControlCharOf(event.key.keysym) : std::nullopt;
        if (control) {
            input.Kind = ikChar;
            input.Key = 0;
            input.Char = *control;
            inputs.push_back(input);
        }
        return inputs;
    }
    case SDL_TEXTINPUT: {
        std::vector<TInputEvent> inputs;
        input.Kind = ikChar;
        for (char c : CharsOfText(event.text.text)) {
            input.Char = c;
            inputs.push_back(input);
        }
        return inputs;
    }
    default:
        return {};
    }
}

} // namespace vcl
