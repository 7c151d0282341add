/*
 * Draws up to two nested bevels and a centred caption. The setters store a value and invalidate
 * only when it differs from the old one; Paint works everything out afresh from the fields, so no
 * layout is cached.
 */
#include "vcl/stdctrls/panel.h"
#include "vcl/stdctrls/bevel.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPanel);

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    // PublishedProperties names the same colour as the default of Color, so the two have to change
    // together.
    SetColor(clBtnFace);
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (FBevelInner == value) return;
    FBevelInner = value;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (FBevelOuter == value) return;
    FBevelOuter = value;
    Invalidate();
}

void TPanel::SetBevelWidth(Integer value) {
    // The clamp comes before the comparison: setting 0 on a panel with width 1 counts as no change
    // and does not repaint.
    value = std::max<Integer>(value, 1);
    if (FBevelWidth == value) return;
    FBevelWidth = value;
    Invalidate();
}

void TPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // The outer bevel goes first because Frame3D shrinks rect by the width it drew. With a width
    // of 2 the inner bevel starts 2 pixels in.
    for (TBevelCut bevel : {FBevelOuter, FBevelInner}) {
        if (bevel == bvNone) continue;
        const bool raised = bevel == bvRaised;
        Frame3D(canvas, rect, raised ? clBtnHighlight : clBtnShadow,
                raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
    }
    const std::string caption = Caption();
    if (caption.empty()) return;
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetStyle(bsClear);
    const auto [w, h] = canvas.TextExtent(caption);
    // Centred on the whole control, bevels included: a caption 45 wide on a panel 185 wide starts
    // at 70. One wider than the panel starts at a negative x and loses both ends.
    canvas.TextOut((Width() - w) / 2, (Height() - h) / 2, caption);
}

std::span<const TPropInfo> TPanel::PublishedProperties() {
    // The names stand in the order of the values of TBevelCut; a new value needs its name at the
    // same place.
    static const std::vector<std::string> bevels = {"bvNone", "bvLowered", "bvRaised"};
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {EnumProp("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bevels)
             .WithDefault(bvNone),
         EnumProp("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bevels)
             .WithDefault(bvRaised),
         IntProp("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).WithDefault(1),
         "Caption", TPublished("Color").WithDefault(clBtnFace), "DragCursor DragMode Enabled Font",
         TPublished("ParentColor").WithDefault(false),
         "ParentFont ParentShowHint ShowHint TabOrder TabStop Visible OnClick OnDblClick "
         "OnDragDrop OnDragOver OnEndDrag OnEnter OnExit OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
