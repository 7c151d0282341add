#include "vcl/ui/controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphicControl);
VCL_IMPLEMENT_CLASS(TCustomControl);

namespace {

// Never freed: controls freed at the program's exit, after every static object is gone,
// still find it.
TControlCanvas& GraphicCanvas() {
    static auto* canvas = new TControlCanvas(nullptr);
    return *canvas;
}

} // namespace

TGraphicControl::~TGraphicControl() {
    if (GraphicCanvas().Control() == this) GraphicCanvas().SetControl(nullptr);
}

TCanvas* TGraphicControl::Canvas() const {
    GraphicCanvas().SetControl(const_cast<TGraphicControl*>(this));
    return &GraphicCanvas();
}

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT)
        WMPaint(Message);
    else
        TControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage&) {
    if (!Showing()) return;
    GraphicCanvas().ResetTools();
    Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {}

TCustomControl::~TCustomControl() {
    FCanvas->Free();
}

} // namespace vcl
