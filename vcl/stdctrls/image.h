// A control that shows a picture.
#pragma once

#include "vcl/ui/controls.h"
#include "vcl/ui/picture.h"

namespace vcl {

/// Shows a picture at its top-left corner; with AutoSize it takes the picture's size.
class TImage : public TGraphicControl {
    VCL_DECLARE_CLASS(TImage, TGraphicControl)
public:
    /// An image owned by AOwner, 105 x 105, with an empty picture.
    explicit TImage(TComponent* AOwner);
    /// Frees its picture.
    ~TImage() override;

    /// The picture shown; setting it copies another picture's graphic.
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    /// Whether the image takes the picture's size.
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
