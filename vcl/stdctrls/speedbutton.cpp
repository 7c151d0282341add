/*
 * A button without a window that draws its own frame, glyph and caption. The mouse methods report
 * presses, moves and releases to FPress, which decides whether the button looks pushed in and
 * invalidates it when that changes; Paint reads the result. Each mouse method updates FPress
 * before the inherited call, so event handlers meet the new state.
 */
#include "vcl/stdctrls/speedbutton.h"

#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdshared.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TSpeedButton);

namespace {
// Between the glyph and the caption.
constexpr int GlyphSpacing = 4;
} // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(new TBitmap) {
    // No caption from the name, and a quick second press is one more click.
    SetControlStyle(ControlStyle() & ~(csSetCaption | csDoubleClicks));
    SetBounds(0, 0, 25, 25);
    FGlyph->OnChange = MakeEvent<&TSpeedButton::GlyphChanged>(this);
}

TSpeedButton::~TSpeedButton() {
    FGlyph->Free();
}

void TSpeedButton::Click() {
    inherited::Click();
}

void TSpeedButton::GlyphChanged(TObject*) {
    Invalidate();
}

// A graphic control has no window, so a press on it leaves the keyboard focus alone.
void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == mbLeft) FPress.Press();
    inherited::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // Moves are passed on without a press too; the tracker ignores them unless a press began on
    // this button.
    FPress.Move(Shift, Point(X, Y));
    inherited::MouseMove(Shift, X, Y);
}

void TSpeedButton::WMLButtonUp(TWMMouse& Message) {
    // This cannot move below the inherited call, since a click handler run from there might free
    // the button.
    FPress.Release();
    inherited::WMLButtonUp(Message);
}

void TSpeedButton::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // Each Frame3D shrinks rect by one pixel a side, so at 25 x 25 the face filled below is 21 x
    // 21.
    Frame3D(canvas, rect, clWindowFrame, clWindowFrame, 1);
    if (FPress.Pressed())
        Frame3D(canvas, rect, clBtnShadow, clBtnFace, 1);
    else
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(rect);

    // A pushed-in button draws its glyph and caption one pixel further right and down.
    const int shift = FPress.Pressed() ? 1 : 0;
    const std::string caption = Caption();
    // The font has to be set before the caption is measured.
    PrepareText(canvas, *this);
    const TTextExtent text = caption.empty() ? TTextExtent{} : canvas.TextExtent(caption);
    // The gap counts only when there are both a glyph and a caption; otherwise it would push the
    // single one off centre.
    const int spacing = !FGlyph->Empty() && text.Width > 0 ? GlyphSpacing : 0;
    // On a button 81 wide, a glyph of 16 and a text of 40 make 60 with the gap, so the glyph
    // starts at 10 and the text at 30.
    int x = (Width() - (FGlyph->Width() + spacing + text.Width)) / 2 + shift;
    if (!FGlyph->Empty()) {
        const int y = (Height() - FGlyph->Height()) / 2 + shift;
        canvas.Handle()->DrawBitmap(x, y, *FGlyph->Handle(),
                                    ColorToRGB(FGlyph->TransparentColor()));
        x += FGlyph->Width() + spacing;
    }
    if (text.Width > 0) canvas.TextOut(x, (Height() - text.Height) / 2 + shift, caption);
}

std::span<const TPropInfo> TSpeedButton::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TControl::Property,
        {"Caption Enabled Font", ObjectProp("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph),
         "ParentFont ParentShowHint ShowHint Visible OnClick OnMouseDown OnMouseMove "
         "OnMouseUp"});
    return props;
}

} // namespace vcl
