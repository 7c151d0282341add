// A control that shows a picture.
#pragma once

#include "vcl/ui/controls.h"
#include "vcl/ui/picture.h"

namespace vcl {

// Shows a picture at its top-left corner; with AutoSize it takes the picture's size.
class TImage : public TGraphicControl {
    VCL_DECLARE_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);
    void AdjustSize();

    TPicture* FPicture;
    bool FAutoSize = false;
};

} // namespace vcl
