/*
 * Turns one SDL event into the framework's input events, keeping nothing between calls.
 * TranslateInput picks a path by event type: mouse positions go through DesktopPoint, keys through
 * VirtualKeyOf, and typed text through CharsOfText. A key press can yield two events, the key and
 * then its control character, while a text event yields one for each character. An event with no
 * counterpart in the framework gives an empty list, so callers need no error case.
 */
#include "vcl/platform/sdl_input.h"

#include "vcl/core/unicode.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vcl {

namespace {

struct TKeyName {
    SDL_Keycode Key;
    Word Code;
};

// The keys whose virtual key code is not their own character in capitals.
constexpr TKeyName KeyTable[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3},
    {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6},
    {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F1 + 1},
    {SDLK_F3, VK_F1 + 2},
    {SDLK_F4, VK_F1 + 3},
    {SDLK_F5, VK_F1 + 4},
    {SDLK_F6, VK_F1 + 5},
    {SDLK_F7, VK_F1 + 6},
    {SDLK_F8, VK_F1 + 7},
    {SDLK_F9, VK_F1 + 8},
    {SDLK_F10, VK_F1 + 9},
    {SDLK_F11, VK_F1 + 10},
    {SDLK_F12, VK_F1 + 11},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Buttons beyond these three give nullopt, on which TranslateInput drops both the press and the
// release.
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

// The desktop's pixel under the point, which may lie between two of the window's coordinates
// on a screen of a higher density.
TPoint DesktopPoint(TPoint clientOrigin, Sint32 x, Sint32 y, double unit) {
    // Floor, not truncation, keeps points left of or above the client area apart from its first
    // pixel: with unit 2, x = 5 gives 2 and x = -1 gives -1, where truncation would give 0. The
    // division needs a unit other than zero.
    return Point(clientOrigin.X + int(std::floor(x / unit)),
                 clientOrigin.Y + int(std::floor(y / unit)));
}

} // namespace

// Letters and digits are computed, the rest looked up. SDL names a letter key by its small letter,
// so SDLK_c gives 'A' + 2 = 'C' whether or not Shift is held.
Word VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Word('A' + (key - SDLK_a));
    // A digit key's SDL code is already its character, which is its virtual key code too.
    if (key >= SDLK_0 && key <= SDLK_9) return Word(key);
    auto found = std::find_if(std::begin(KeyTable), std::end(KeyTable),
                              [key](const TKeyName& entry) { return entry.Key == key; });
    return found == std::end(KeyTable) ? 0 : found->Code;
}

// Each KMOD mask covers the left and the right key, so either sets the flag; locks such as Caps
// Lock are left out.
TShiftState ShiftOf(Uint16 modifiers) {
    TShiftState shift = 0;
    if (modifiers & KMOD_SHIFT) shift |= ssShift;
    if (modifiers & KMOD_ALT) shift |= ssAlt;
    if (modifiers & KMOD_CTRL) shift |= ssCtrl;
    return shift;
}

std::vector<char> CharsOfText(std::string_view utf8) {
    std::vector<char> chars;
    // The loop has no step of its own: DecodeUtf8 moves i past a character it can read, and
    // MalformedUtf8Length gives the distance past one it can't. Without the second step a bad
    // sequence would be read for ever.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, i);
        if (!c) i += MalformedUtf8Length(utf8, i);
        // U+00E9 becomes the byte 0xE9, which is negative where char is signed; U+20AC is above
        // 0xFF and becomes '?'.
        chars.push_back(c && *c < 0x100 ? char(*c) : '?');
    }
    return chars;
}

std::vector<TInputEvent> TranslateInput(const SDL_Event& event, TPoint clientOrigin,
                                        Uint16 modifiers, double unit) {
    TInputEvent input;
    input.Shift = ShiftOf(modifiers);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        input.Kind = ikMouseMove;
        input.Pos = DesktopPoint(clientOrigin, event.motion.x, event.motion.y, unit);
        return {input};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        auto button = MouseButtonOf(event.button.button);
        if (!button) return {};
        input.Kind = event.type == SDL_MOUSEBUTTONDOWN ? ikMouseDown : ikMouseUp;
        input.Button = *button;
        input.Pos = DesktopPoint(clientOrigin, event.button.x, event.button.y, unit);
        return {input};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A key event carries its own modifier state, which replaces the one passed in.
        input.Shift = ShiftOf(event.key.keysym.mod);
        input.Key = VirtualKeyOf(event.key.keysym.sym);
        if (input.Key == 0) return {};
        input.Kind = event.type == SDL_KEYDOWN ? ikKeyDown : ikKeyUp;
        // The list holds a copy, so input can be reused below for the character without changing
        // the key event.
        std::vector<TInputEvent> inputs{input};
        auto control =
            event.type == SDL_KEYDOWN ? ControlCharOf(input.Key, input.Shift) : std::nullopt;
        // The character follows its key press, never a release. It carries no key code, only Char
        // and the same Shift.
        if (control) {
            input.Kind = ikChar;
            input.Key = 0;
            input.Char = *control;
            inputs.push_back(input);
        }
        return inputs;
    }
    // Text events carry no modifiers, so Shift stays as the argument gave it for each character.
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
