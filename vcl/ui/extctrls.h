// More controls: the shape, the panel with its bevels and the image; and the bevel drawing
// the three-dimensional controls share.
#pragma once

#include "vcl/ui/controls.h"
#include "vcl/ui/picture.h"

namespace vcl {

// Draws width nested one-pixel frames just inside rect, the top and left edges in topColor
// and the bottom and right ones in bottomColor, and shrinks rect to what lies inside them.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

enum TShapeType : Byte { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// A figure drawn with a pen and filled with a brush; the square and circle kinds take the
// largest square the control holds, centred.
class TShape : public TGraphicControl {
    VCL_DECLARE_CLASS(TShape, TGraphicControl)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* value) { FPen->Assign(value); }
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;

private:
    void StyleChanged(TObject* Sender);

    TShapeType FShape = stRectangle;
    TPen* FPen;
    TBrush* FBrush;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A raised or lowered area with a centred caption that holds other controls.
class TPanel : public TCustomControl {
    VCL_DECLARE_CLASS(TPanel, TCustomControl)
public:
    explicit TPanel(TComponent* AOwner);

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;

private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    Integer FBevelWidth = 1;
};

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
