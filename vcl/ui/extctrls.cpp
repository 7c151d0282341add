/*
 * Implements a shape, a panel and an image control, plus the bevel drawing the panel uses. Paint
 * works out the look afresh from the current fields, so a setter has only to store its value and
 * ask for a repaint or, for the image, a new size. The shape and the image own their pen, brush
 * and picture and listen to the OnChange of these objects, so an edit made inside one of them also
 * reaches the control. Each class also has a property table, built on the first call and kept from
 * then on.
 */
#include "vcl/ui/extctrls.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TShape);
VCL_IMPLEMENT_CLASS(TPanel);
VCL_IMPLEMENT_CLASS(TImage);

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    // The edges are filled with the brush, so it has to be solid; TPanel::Paint, for one, leaves
    // it clear after drawing a caption.
    canvas.Brush()->SetStyle(bsSolid);
    // With rect (0, 0, 10, 10) the top edge covers columns 0 to 8 and the left edge rows 0 to 8,
    // which leaves the pixels (9, 0) and (0, 9) to the bottom colour; rect then becomes (1, 1, 9,
    // 9). The loop ends early once nothing is left inside, so width may be larger than the area
    // can take.
    for (int i = 0; i < width && !IsRectEmpty(rect); ++i) {
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        canvas.Brush()->SetColor(topColor);
        canvas.FillRect(Rect(l, t, r - 1, t + 1));
        canvas.FillRect(Rect(l, t, l + 1, b - 1));
        // The bottom colour takes both far corners, as the platform's bevels do.
        canvas.Brush()->SetColor(bottomColor);
        canvas.FillRect(Rect(r - 1, t, r, b));
        canvas.FillRect(Rect(l, b - 1, r, b));
        rect = Rect(l + 1, t + 1, r - 1, b - 1);
    }
}

// ---- TShape ---------------------------------------------------------------------------------

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner), FPen(new TPen), FBrush(new TBrush) {
    SetBounds(0, 0, 65, 65);
    // Callers can reach the pen and brush through Pen() and Brush() and edit them directly; these
    // handlers are what turns such an edit into a repaint.
    FPen->OnChange = MakeEvent<&TShape::StyleChanged>(this);
    FBrush->OnChange = MakeEvent<&TShape::StyleChanged>(this);
}

TShape::~TShape() {
    // SetPen and SetBrush copy into these objects with Assign and never replace them, so the ones
    // made in the constructor are the ones to free.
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
    canvas.Pen()->Assign(FPen);
    canvas.Brush()->Assign(FBrush);
    // A wide pen is centred on the outline, so the outline moves in by half the pen to
    // keep the whole figure inside the control.
    const int penWidth = FPen->Width();
    int x = penWidth / 2;
    int y = penWidth / 2;
    // For a control 65 wide, a pen of 3 gives x = 1 and w = 63: the outline runs through pixels 1
    // to 63 and the pen covers 0 to 64. A pen of 1 gives x = 0 and w = 65.
    int w = Width() - penWidth + 1;
    int h = Height() - penWidth + 1;
    // A width of 0 would make w one more than the control, 66 for 65, so it is brought back to the
    // size a pen of 1 gets.
    if (penWidth == 0) {
        --w;
        --h;
    }
    // Also needed by the rounded kinds below, whose corners measure a quarter of the shorter side.
    // A square in a 100 by 60 control with a pen of 1 gets side 60 and x = 20.
    const int side = std::min(w, h);
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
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
        canvas.RoundRect(x, y, x + w, y + h, side / 4, side / 4);
        break;
    case stEllipse:
    case stCircle:
        canvas.Ellipse(x, y, x + w, y + h);
        break;
    }
}

std::span<const TPropInfo> TShape::PublishedProperties() {
    // The names of Shape stand in the order of TShapeType's values, and its default is the value
    // FShape starts with; keep these in step when the enum changes.
    static const TPropInfo props[] = {
        ObjectProp("Brush", &TShape::Brush, &TShape::SetBrush),
        TControl::Property("DragCursor"),
        TControl::Property("DragMode"),
        TControl::Property("Enabled"),
        TControl::Property("ParentShowHint"),
        ObjectProp("Pen", &TShape::Pen, &TShape::SetPen),
        EnumProp(
            "Shape", &TShape::Shape, &TShape::SetShape,
            {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"})
            .WithDefault(stRectangle),
        TControl::Property("ShowHint"),
        TControl::Property("Visible"),
        TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),
        TControl::Property("OnEndDrag"),
        TControl::Property("OnMouseDown"),
        TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TPanel ---------------------------------------------------------------------------------

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (FBevelInner == value) return;
    FBevelInner = value;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (FBevelOuter == value) return;
    FBevelOuter = value;
    Invalidate();
}

void TPanel::SetBevelWidth(Integer value) {
    // Limited before the comparison, so that setting 0 on a panel whose width is already 1 changes
    // nothing and causes no repaint.
    value = std::max<Integer>(value, 1);
    if (FBevelWidth == value) return;
    FBevelWidth = value;
    Invalidate();
}

void TPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // Outer comes first because Frame3D shrinks rect: with both bevels on and a width of 2, the
    // outer one takes pixels 0 and 1 from the edge and the inner one pixels 2 and 3. A lowered
    // bevel is a raised one with its two colours swapped.
    for (TBevelCut bevel : {FBevelOuter, FBevelInner}) {
        if (bevel == bvNone) continue;
        const bool raised = bevel == bvRaised;
        Frame3D(canvas, rect, raised ? clBtnHighlight : clBtnShadow,
                raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
    }
    const std::string caption = Caption();
    if (caption.empty()) return;
    // The font has to be in place before the text is measured. The caption is centred on the whole
    // control, not on what the bevels leave, and the clear brush keeps the background behind the
    // letters.
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut((Width() - canvas.TextWidth(caption)) / 2,
                   (Height() - canvas.TextHeight(caption)) / 2, caption);
}

std::span<const TPropInfo> TPanel::PublishedProperties() {
    static const std::vector<std::string> bevels = {"bvNone", "bvLowered", "bvRaised"};
    // Color and ParentColor are copied from the TControl entries to take defaults of their own;
    // the Color default has to match the colour set in the constructor.
    static const TPropInfo props[] = {
        EnumProp("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bevels)
            .WithDefault(bvNone),
        EnumProp("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bevels)
            .WithDefault(bvRaised),
        IntProp("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).WithDefault(1),
        TControl::Property("Caption"),
        TPropInfo(TControl::Property("Color")).WithDefault(clBtnFace),
        TControl::Property("DragCursor"),
        TControl::Property("DragMode"),
        TControl::Property("Enabled"),
        TControl::Property("Font"),
        TPropInfo(TControl::Property("ParentColor")).WithDefault(false),
        TControl::Property("ParentFont"),
        TControl::Property("ParentShowHint"),
        TControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),
        TWinControl::Property("TabStop"),
        TControl::Property("Visible"),
        TControl::Property("OnClick"),
        TControl::Property("OnDblClick"),
        TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),
        TControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),
        TWinControl::Property("OnExit"),
        TControl::Property("OnMouseDown"),
        TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TImage ---------------------------------------------------------------------------------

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
    // Switching it on fits the control at once; switching it off leaves the size as it is.
    AdjustSize();
}

void TImage::PictureChanged(TObject*) {
    // The size may stay the same when the picture changes, so the repaint is asked for separately.
    AdjustSize();
    Invalidate();
}

void TImage::AdjustSize() {
    // An empty picture leaves the bounds alone; otherwise the control would collapse to nothing
    // when its picture is cleared.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

void TImage::Paint() {
    Canvas()->Draw(0, 0, FPicture->Graphic());
}

std::span<const TPropInfo> TImage::PublishedProperties() {
    static const TPropInfo props[] = {
        BoolProp("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).WithDefault(false),
        TControl::Property("DragCursor"),
        TControl::Property("DragMode"),
        TControl::Property("Enabled"),
        TControl::Property("ParentShowHint"),
        ObjectProp("Picture", &TImage::Picture, &TImage::SetPicture),
        TControl::Property("ShowHint"),
        TControl::Property("Visible"),
        TControl::Property("OnClick"),
        TControl::Property("OnDblClick"),
        TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),
        TControl::Property("OnEndDrag"),
        TControl::Property("OnMouseDown"),
        TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

} // namespace vcl
