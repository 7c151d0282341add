// A figure drawn with a pen and filled with a brush.
#pragma once

#include "vcl/ui/controls.h"

namespace vcl {

enum TShapeType : Byte { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

/// A figure drawn with a pen and filled with a brush; the square and circle kinds take the
/// largest square the control holds, centred.
class TShape : public TGraphicControl {
    VCL_DECLARE_CLASS(TShape, TGraphicControl)
public:
    /// A shape owned by AOwner, 65 x 65: a rectangle, black pen, white brush.
    explicit TShape(TComponent* AOwner);
    /// Frees its pen and brush.
    ~TShape() override;

    /// Which figure: rectangle, square, rounded ones, ellipse or circle.
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);
    /// The pen of the outline; setting it copies another pen's settings.
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* value) { FPen->Assign(value); }
    /// The brush of the inside; setting it copies another brush's settings.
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

} // namespace vcl
