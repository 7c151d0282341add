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
    const TTextExtent text{canvas.TextWidth(caption), canvas.TextHeight("0")};
    // An etched frame: a groove of shadow and highlight, its top line through the caption.
    TRect rect = Rect(0, text.Height / 2 - 1, Width(), Height());
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    if (caption.empty()) return;
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(Rect(6, 0, 8 + text.Width + 2, text.Height));
    PrepareText(canvas, *this);
    canvas.TextOut(8, 0, caption);
}

std::span<const TPropInfo> TGroupBox::PublishedProperties() {
    static const TPropInfo props[] = {
        TControl::Property("Caption"),        TControl::Property("Color"),
        TControl::Property("DragCursor"),     TControl::Property("DragMode"),
        TControl::Property("Enabled"),        TControl::Property("Font"),
        TControl::Property("ParentColor"),    TControl::Property("ParentFont"),
        TControl::Property("ParentShowHint"), TControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),    TWinControl::Property("TabStop"),
        TControl::Property("Visible"),        TControl::Property("OnClick"),
        TControl::Property("OnDblClick"),     TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),     TControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),     TWinControl::Property("OnExit"),
        TControl::Property("OnMouseDown"),    TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

} // namespace vcl
