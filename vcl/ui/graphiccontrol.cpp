#include "vcl/ui/controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphicControl);
VCL_IMPLEMENT_CLASS(TCustomControl);

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(new TControlCanvas(this)) {}

TGraphicControl::~TGraphicControl() {
    FCanvas->Free();
}

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT)
        WMPaint(Message);
    else
        TControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage&) {
    if (Showing()) Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {}

TCustomControl::~TCustomControl() {
    FCanvas->Free();
}

} // namespace vcl
