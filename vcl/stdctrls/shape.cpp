/*
 * Draws one of six figures with a pen and brush that the shape owns. Any change to either object,
 * even one made directly through Pen or Brush, arrives at StyleChanged and causes a repaint. Paint
 * computes one box for the outline, cuts it to a centred square for three of the kinds, and then
 * picks the drawing call.
 */
#include "vcl/stdctrls/shape.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TShape);

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner), FPen(new TPen), FBrush(new TBrush) {
    SetBounds(0, 0, 65, 65);
    FPen->OnChange = MakeEvent<&TShape::StyleChanged>(this);
    FBrush->OnChange = MakeEvent<&TShape::StyleChanged>(this);
}

TShape::~TShape() {
    // The constructor made both objects, and the setters copy into them without replacing the
    // pointers, so these are the ones to free.
    FBrush->Free();
    FPen->Free();
}

void TShape::SetShape(TShapeType value) {
    if (FShape == value) return;
    FShape = value;
    Invalidate();
}

void TShape::StyleChanged(TObject*) {
    Invalidate();
}

void TShape::Paint() {
    TCanvas& canvas = *Canvas();
    // The canvas gets copies, so painting does not modify FPen or FBrush and set off StyleChanged.
    canvas.Pen()->Assign(FPen);
    canvas.Brush()->Assign(FBrush);
    // A wide pen is centred on the outline, so the outline moves in by half the pen to
    // keep the whole figure inside the control.
    const int penWidth = FPen->Width();
    int x = penWidth / 2;
    int y = penWidth / 2;
    // With a control 65 wide, a pen of 1 gives x = 0 and w = 65; a pen of 3 gives x = 1 and w =
    // 63.
    int w = Width() - penWidth + 1;
    int h = Height() - penWidth + 1;
    // A width of 0 would make the box one pixel larger than the control; this brings it to the
    // same box as a pen of 1.
    if (penWidth == 0) {
        --w;
        --h;
    }
    const int side = std::min(w, h);
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        // In a control 100 x 60 with a pen of 1 the side is 60, and x moves in by 20.
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    switch (FShape) {
    case stRectangle:
    case stSquare:
        canvas.Rectangle(x, y, x + w, y + h);
        break;
    case stRoundRect:
    case stRoundSquare:
        // Both corner measures come from the shorter side, so corners stay evenly round in a long
        // box.
        canvas.RoundRect(x, y, x + w, y + h, side / 4, side / 4);
        break;
    case stEllipse:
    case stCircle:
        canvas.Ellipse(x, y, x + w, y + h);
        break;
    }
}

std::span<const TPropInfo> TShape::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TControl::Property,
        {ObjectProp("Brush", &TShape::Brush, &TShape::SetBrush),
         "DragCursor DragMode Enabled ParentShowHint",
         ObjectProp("Pen", &TShape::Pen, &TShape::SetPen),
         EnumProp(
             "Shape", &TShape::Shape, &TShape::SetShape,
             {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"})
             .WithDefault(stRectangle),
         "ShowHint Visible OnDragDrop OnDragOver OnEndDrag OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
