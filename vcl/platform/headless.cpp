/*
 * Stands in for a host by keeping its state in plain members: a queue of input, a tick count, a
 * scale and a list of message texts. The mouse, key and focus methods only append events to the
 * queue; nothing reacts until the application's loop takes them out with PollInput, oldest first.
 * Desktop composes a picture from the windows' surfaces on demand and changes none of that state.
 */
#include "vcl/platform/headless.h"

#include "vcl/ui/forms.h"

namespace vcl {

THeadlessBackend::THeadlessBackend(Integer width, Integer height)
    : FWidth(width), FHeight(height) {}

void THeadlessBackend::SetDesktopScale(int scale) {
    // Checked before it is stored, so a refused scale leaves the old one in force.
    CheckScale(scale);
    FScale = scale;
}

std::optional<TInputEvent> THeadlessBackend::PollInput() {
    if (FInput.empty()) return std::nullopt;
    TInputEvent event = FInput.front();
    FInput.pop_front();
    return event;
}

bool THeadlessBackend::WaitInput(std::optional<Cardinal> deadline) {
    if (!FInput.empty()) return true;
    if (!deadline) return false;
    // The clock only jumps forward: at tick 100 a deadline of 150 sets it to 150, while one of 80
    // leaves it at 100 and still returns true.
    if (*deadline > FTicks) FTicks = *deadline;
    return true;
}

void THeadlessBackend::MessageBox(const std::string&, const std::string& text) {
    FMessageBoxes.push_back(text);
}

namespace {
TInputEvent MouseEvent(TInputKind kind, TPoint pos, TMouseButton button, TShiftState shift) {
    TInputEvent e;
    e.Kind = kind;
    e.Pos = pos;
    e.Button = button;
    e.Shift = shift;
    return e;
}
} // namespace

void THeadlessBackend::MouseMove(TPoint pos, TShiftState shift) {
    Inject(MouseEvent(ikMouseMove, pos, mbLeft, shift));
}

void THeadlessBackend::MouseDown(TPoint pos, TMouseButton button, TShiftState shift) {
    Inject(MouseEvent(ikMouseDown, pos, button, shift));
}

void THeadlessBackend::MouseUp(TPoint pos, TMouseButton button, TShiftState shift) {
    Inject(MouseEvent(ikMouseUp, pos, button, shift));
}

namespace {
TInputEvent KeyEvent(TInputKind kind, Word key, TShiftState shift) {
    TInputEvent e;
    e.Kind = kind;
    e.Key = key;
    e.Shift = shift;
    return e;
}
} // namespace

void THeadlessBackend::Keystroke(Word key, TShiftState shift, char typed) {
    Inject(KeyEvent(ikKeyDown, key, shift));
    // A character given by the caller wins over the key's control character; a key with neither
    // queues just its down and up events.
    if (typed == 0) typed = ControlCharOf(key, shift).value_or(0);
    // The view points at the local parameter, which is enough because Text copies each character
    // into an event before it returns.
    if (typed != 0) Text(std::string_view(&typed, 1), shift);
    Inject(KeyEvent(ikKeyUp, key, shift));
}

void THeadlessBackend::Text(std::string_view chars, TShiftState shift) {
    TInputEvent e = KeyEvent(ikChar, 0, shift);
    for (char c : chars) {
        e.Char = c;
        Inject(e);
    }
}

void THeadlessBackend::Deactivate() {
    TInputEvent e;
    e.Kind = ikDeactivate;
    Inject(e);
}

void THeadlessBackend::Activate(HWND window) {
    TInputEvent e;
    e.Kind = ikActivate;
    e.Window = window;
    Inject(e);
}

TSurface THeadlessBackend::Desktop() const {
    TSurface desktop(FWidth, FHeight, FScale);
    desktop.Fill(ColorToRGB(clBackground));
    if (Screen == nullptr) return desktop;
    TDeviceContext dc(desktop);
    const auto& windows = Screen->Windows();
    // Windows() runs front to back, so walking it in reverse lets the front windows cover those
    // behind.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        TWinControl* w = *it;
        if (!w->Visible() || w->Surface() == nullptr) continue;
        TPoint client = w->ClientOrigin();
        if (auto* form = Cast<TCustomForm>(w); form && form->BorderStyle() != bsNone) {
            TRect frame = w->BoundsRect();
            // The border colour fills the whole bounds first; the caption bar and the client
            // picture then cover all but the edges.
            dc.FillRect(frame, ColorToRGB(clActiveBorder));
            int caption = TCustomForm::CaptionHeight(form->BorderStyle());
            TColor bar = form->Active() ? clActiveCaption : clInactiveCaption;
            // The bar ends where the client area begins: with a client top of 50 and a caption
            // height of 20 it spans 30 to 50.
            dc.FillRect(Rect(client.X, client.Y - caption, client.X + w->ClientWidth(), client.Y),
                        ColorToRGB(bar));
            TFontDesc font;
            font.Color = ColorToRGB(form->Active() ? clCaptionText : clInactiveCaptionText);
            dc.SetFont(font);
            dc.SetBkMode(bkTransparent);
            dc.TextOut(client.X + 4, client.Y - caption + 2, form->Caption());
        }
        desktop.Draw(w->Surface()->Pixels(), client.X, client.Y);
    }
    return desktop;
}

std::unique_ptr<TBackend> CreateDefaultBackend() {
    return std::make_unique<THeadlessBackend>();
}

} // namespace vcl
