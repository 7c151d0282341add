/*
 * Shows a picture the control owns, and follows its changes: the picture's OnChange leads to a
 * resize, if AutoSize asks for one, and then to a repaint.
 */
#include "vcl/stdctrls/image.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TImage);

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
    SetBounds(0, 0, 105, 105);
    FPicture->OnChange = MakeEvent<&TImage::PictureChanged>(this);
}

TImage::~TImage() {
    FPicture->Free();
}

void TImage::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    // Turning AutoSize off leaves the current size, as AdjustSize then does nothing.
    AdjustSize();
}

void TImage::PictureChanged(TObject*) {
    AdjustSize();
    Invalidate();
}

void TImage::AdjustSize() {
    // A picture with no width or height keeps the old bounds, so the control does not collapse to
    // nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

void TImage::Paint() {
    Canvas()->Draw(0, 0, FPicture->Graphic());
}

std::span<const TPropInfo> TImage::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TControl::Property,
        {BoolProp("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).WithDefault(false),
         "DragCursor DragMode Enabled ParentShowHint",
         ObjectProp("Picture", &TImage::Picture, &TImage::SetPicture),
         "ShowHint Visible OnClick OnDblClick OnDragDrop OnDragOver OnEndDrag OnMouseDown "
         "OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
