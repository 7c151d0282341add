/*
 * Sizes and draws a caption on a control that has no window of its own. Changes of text, font or
 * AutoSize, and the end of loading, all lead to AdjustBounds, which measures the caption and
 * resizes the label. Paint then draws the same caption in the same font from the top left corner,
 * so the measured size fits it.
 */
#include "vcl/stdctrls/label.h"
#include "vcl/stdctrls/stdshared.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TLabel);

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    // Switching AutoSize off keeps the present size, since AdjustBounds then returns at once.
    AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Invalidate();
}

void TLabel::Loaded() {
    inherited::Loaded();
    AdjustBounds();
}

void TLabel::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    AdjustBounds();
}

// While loading, the font and caption are not all in yet; Loaded sizes the label.
void TLabel::AdjustBounds() {
    if (!FAutoSize || HasState(csLoading)) return;
    // MeasureText uses a device context of its own, so this works before the label has a parent to
    // draw on.
    const TTextExtent extent = MeasureText(*Font(), Caption());
    SetBounds(Left(), Top(), extent.Width, extent.Height);
}

void TLabel::Paint() {
    TCanvas& canvas = *Canvas();
    if (!FTransparent) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    // PrepareText clears the brush, so it has to come after the fill, which needs a solid one.
    PrepareText(canvas, *this);
    canvas.TextOut(0, 0, Caption());
}

std::span<const TPropInfo> TLabel::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TControl::Property,
        {BoolProp("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).WithDefault(true),
         "Caption Color DragCursor DragMode Enabled Font ParentColor ParentFont "
         "ParentShowHint ShowHint",
         BoolProp("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).WithDefault(false),
         "Visible OnClick OnDblClick OnDragDrop OnDragOver OnEndDrag OnMouseDown "
         "OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
