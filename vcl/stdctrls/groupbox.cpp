/*
 * Draws a captioned frame in an order that matters: the groove first, then a patch of background
 * over its top line, then the caption on that patch.
 */
#include "vcl/stdctrls/groupbox.h"
#include "vcl/stdctrls/bevel.h"
#include "vcl/stdctrls/stdshared.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGroupBox);

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(Font());
    const std::string caption = Caption();
    // The height comes from "0", so an empty caption still leaves the top line at the same place.
    const TTextExtent text{canvas.TextWidth(caption), canvas.TextHeight("0")};
    // An etched frame: a groove of shadow and highlight, its top line through the caption.
    TRect rect = Rect(0, text.Height / 2 - 1, Width(), Height());
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    if (caption.empty()) return;
    // Frame3D left the brush on the shadow colour. The patch reaches two pixels past the text on
    // both sides: a caption 40 wide spans 8 to 48 and clears 6 to 50.
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(Rect(6, 0, 8 + text.Width + 2, text.Height));
    PrepareText(canvas, *this);
    canvas.TextOut(8, 0, caption);
}

std::span<const TPropInfo> TGroupBox::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {"Caption Color DragCursor DragMode Enabled Font ParentColor ParentFont "
         "ParentShowHint ShowHint TabOrder TabStop Visible OnClick OnDblClick OnDragDrop "
         "OnDragOver OnEndDrag OnEnter OnExit OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
