#include "graphlnk/graphlnk.h"

#include "vcl/filer.h"

#include <cmath>
#include <new>

namespace graphlnk {

VCL_IMPLEMENT_CLASS(TGraphLink);

// Form descriptions find the class by name.
[[maybe_unused]] const bool Registered = (RegisterClass(TGraphLink::StaticClass()), true);

namespace {

// The unit's hint hook, shared by every link.
bool HintHookInstalled = false;
TShowHintEvent SavedShowHint;
TShowHintEvent HookLink;

// Holds the list locked for a scope and unlocks it on the way out, also when an event
// handler or an allocation fails, so a failure never leaves the link deaf to changes.
class TListLock {
public:
    explicit TListLock(TPointList& list) : FList(list) { FList.Locked = true; }
    ~TListLock() { FList.Locked = false; }
    TListLock(const TListLock&) = delete;
    TListLock& operator=(const TListLock&) = delete;

private:
    TPointList& FList;
};

// Holds the list's notifications back for a scope. Release lets the collected change
// through; leaving through an exception drops it, as nothing can be delivered then.
class TNotifyHold {
public:
    explicit TNotifyHold(TPointList& list) : FList(list) { FList.SetNotify(false); }
    ~TNotifyHold() {
        if (FReleased) return;
        bool locked = FList.Locked;
        FList.Locked = true;
        FList.SetNotify(true);
        FList.Locked = locked;
    }
    void Release() {
        FReleased = true;
        FList.SetNotify(true);
    }
    TNotifyHold(const TNotifyHold&) = delete;
    TNotifyHold& operator=(const TNotifyHold&) = delete;

private:
    TPointList& FList;
    bool FReleased = false;
};

SmallInt Nearest(double x) {
    return SmallInt(std::nearbyint(x));
}

bool IsDiagonal(TEdgeDirect d) {
    return d == edDiagRightDown || d == edDiagRightUp || d == edDiagLeftDown || d == edDiagLeftUp;
}

// From the frame of an arrow head back to client coordinates.
TPoint Back(const TArrowFrame& f, double u, double v) {
    return {Nearest(u * f.Cos + v * f.Sin), Nearest(-u * f.Sin + v * f.Cos)};
}

void SetTipFrame(TArrowFrame& f) {
    f.TipU = f.Tip.X * f.Cos - f.Tip.Y * f.Sin;
    f.TipV = f.Tip.X * f.Sin + f.Tip.Y * f.Cos;
}

void SetUpFrame(TArrowFrame& f) {
    const long long dx = SmallInt(f.To.X - f.From.X);
    const long long dy = SmallInt(f.From.Y - f.To.Y);
    const double length = std::sqrt(double(dx * dx + dy * dy));
    f.Sin = double(dy) / length;
    f.Cos = double(dx) / length;
    SetTipFrame(f);
}

double SegmentLength(TPoint a, TPoint b) {
    const long long dx = SmallInt(b.X - a.X);
    const long long dy = SmallInt(b.Y - a.Y);
    return std::sqrt(double(dx * dx + dy * dy));
}

TPoint Offset(TPoint p, TPoint by) {
    return Point(p.X + by.X, p.Y + by.Y);
}

TPoint CentreInParent(const TControl* c) {
    return Point(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2);
}

TPoint ScreenCentre(TControl* c) {
    return c->ClientToScreen(Point(c->Width() / 2, c->Height() / 2));
}

TShapeType ShapeOf(TControl* c) {
    if (Is<TShape>(c)) return static_cast<TShape*>(c)->Shape();
    return stRectangle;
}

// The outline of an arrow head widened by the tolerance, as five client points.
struct TZone {
    TPoint Z[5];
};

TZone ArrowZone(const TArrowFrame& f, bool forward, SmallInt arrowWidth, SmallInt arrowHeight,
                int da) {
    const double w = arrowWidth / 2.0;
    const double h = arrowHeight;
    const double u = f.TipU, v = f.TipV;
    auto at = [&](double zu, double zv) { return Back(f, zu, zv); };
    TZone z;
    if (forward) {
        z.Z[4] = at(u + da, v);
        z.Z[2] = at(u - h - da, v - w - da);
        z.Z[3] = at(u - h + da, v - w - da);
        z.Z[1] = at(u - h - da, v + w + da);
        z.Z[0] = at(u - h + da, v + w + da);
    } else {
        z.Z[4] = at(u - da, v);
        z.Z[2] = at(u + h + da, v - w - da);
        z.Z[3] = at(u + h - da, v - w - da);
        z.Z[1] = at(u + h + da, v + w + da);
        z.Z[0] = at(u + h - da, v + w + da);
    }
    return z;
}

int Sign3(long long v) {
    return (v > 0) - (v < 0);
}

bool InsideZone(const TZone& zone, TPoint q) {
    const TPoint* z = zone.Z;
    long long sx = 0, sy = 0;
    for (const TPoint& p : zone.Z) {
        sx += p.X;
        sy += p.Y;
    }
    const long long cx = sx / 5, cy = sy / 5;
    static constexpr int sides[5][2] = {{4, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 4}};
    for (const auto& side : sides) {
        const TPoint a = z[side[0]], b = z[side[1]];
        auto s = [&](long long px, long long py) {
            return (long long)(b.Y - a.Y) * (px - a.X) - (long long)(b.X - a.X) * (py - a.Y);
        };
        if (Sign3(s(cx, cy)) * Sign3(s(q.X, q.Y)) < 0) return false;
    }
    return true;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

TGraphLink::TGraphLink(TComponent* AOwner) : TGraphicControl(AOwner) {
    FEdgePen = std::make_unique<TPen>();
    FArrowPen = std::make_unique<TPen>();
    FArrowBrush = std::make_unique<TBrush>();
    FEdgePen->SetColor(clRed);
    FArrowPen->SetColor(clBlue);
    FArrowBrush->SetColor(clYellow);
    FEdgePen->OnChange = MakeEvent<&TGraphLink::StyleChanged>(this);
    FArrowPen->OnChange = MakeEvent<&TGraphLink::StyleChanged>(this);
    FArrowBrush->OnChange = MakeEvent<&TGraphLink::StyleChanged>(this);
    FPoints = std::make_unique<TPointList>();
    FPoints->OnChange = MakeEvent<&TGraphLink::PointListChanged>(this);
    {
        TListLock lock(*FPoints);
        FPoints->Add(SmallInt(Left()), SmallInt(Top()));
        FPoints->Add(SmallInt(Left()), SmallInt(Top()));
        SetWidth(20);
        SetHeight(20);
        PlaceDefaultPoints();
    }
    FLayoutTop = SmallInt(Top());
    FLayoutLeft = SmallInt(Left());
    FDrawCanvas = Canvas();
}

void TGraphLink::InitEmpty() {
    TListLock lock(*FPoints);
    FPoints->Clear();
}

void TGraphLink::InitBlank(bool Blank) {
    if (Blank) InitEmpty();
}

void TGraphLink::InitBetween(TPoint AStartPoint, TPoint AEndPoint) {
    {
        TListLock lock(*FPoints);
        SetStartPoint(AStartPoint);
        SetEndPoint(AEndPoint);
    }
    AdjustBounds();
}

TGraphLink::~TGraphLink() {
    FEdgePen.reset();
    FArrowPen.reset();
    FArrowBrush.reset();
    FPoints.reset();
    FreeVertices();
    if (HintHookInstalled) {
        if (Application != nullptr) Application->OnShowHint = SavedShowHint;
        HintHookInstalled = false;
        SavedShowHint = {};
    }
}

// ---- Published properties -------------------------------------------------------------------

std::span<const TPropInfo> TGraphLink::PublishedProperties() {
    static const std::vector<TPropInfo> props = [] {
        std::vector<TPropInfo> p;
        p.push_back(IntProp("ArrowWidth", &TGraphLink::ArrowWidth, &TGraphLink::SetArrowWidth));
        p.push_back(IntProp("ArrowHeight", &TGraphLink::ArrowHeight, &TGraphLink::SetArrowHeight));
        p.push_back(EnumProp("ArrowPlace", &TGraphLink::ArrowPlace, &TGraphLink::SetArrowPlace,
                             {"apNone", "apMiddle", "apForward", "apBackward", "apBoth"})
                        .WithDefault(apMiddle));
        p.push_back(EnumProp("ArrowStyle", &TGraphLink::ArrowStyle, &TGraphLink::SetArrowStyle,
                             {"asTriangle", "asAngle"}));
        p.push_back(
            EnumProp("Direction", &TGraphLink::Direction, &TGraphLink::SetDirection,
                     {"edHorLeft", "edHorRight", "edVertUp", "edVertDown", "edDiagRightDown",
                      "edDiagRightUp", "edDiagLeftDown", "edDiagLeftUp"}));
        p.push_back(IntProp("ContactDistance", &TGraphLink::ContactDistance,
                            &TGraphLink::SetContactDistance));
        p.push_back(ObjectProp("EdgePen", &TGraphLink::EdgePen, &TGraphLink::SetEdgePen));
        p.push_back(ObjectProp("ArrowPen", &TGraphLink::ArrowPen, &TGraphLink::SetArrowPen));
        p.push_back(ObjectProp("ArrowBrush", &TGraphLink::ArrowBrush, &TGraphLink::SetArrowBrush));
        p.push_back(EventProp("OnControlCrossPoint", &TGraphLink::OnControlCrossPoint));
        p.push_back(EventProp("OnControlShape", &TGraphLink::OnControlShape));
        p.push_back(EventProp("OnShowHint", &TGraphLink::OnShowHint));
        for (const char* name :
             {"ShowHint", "ParentShowHint", "Enabled", "Visible", "DragCursor", "DragMode",
              "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnDragDrop", "OnDragOver", "OnEndDrag"})
            p.push_back(TControl::Property(name));
        return p;
    }();
    return props;
}

std::span<const TMethodEntry> TGraphLink::PublishedMethods() {
    static const TMethodEntry methods[] = {
        PublishMethod<&TGraphLink::StyleChanged>("StyleChanged"),
        PublishMethod<&TGraphLink::PointListChanged>("PointListChanged"),
    };
    return methods;
}

void TGraphLink::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    auto define = [&Filer](const char* name, auto* object) {
        Filer.DefineProperty(
            name, [object](TReader& reader) { object->SetColor(TColor(reader.ReadInteger())); },
            [object](TWriter& writer) { writer.WriteInteger(object->Color()); }, true);
    };
    define("EdgeColor", FEdgePen.get());
    define("ArrowColor", FArrowPen.get());
    define("ArrowBrushColor", FArrowBrush.get());
}

// ---- Setters --------------------------------------------------------------------------------

void TGraphLink::SetArrowWidth(SmallInt Value) {
    if (Value == FArrowWidth) return;
    FArrowWidth = Value;
    if (FPointsFixed) AdjustBounds();
    Refresh();
}

void TGraphLink::SetArrowHeight(SmallInt Value) {
    if (Value == FArrowHeight) return;
    FArrowHeight = Value;
    Refresh();
}

void TGraphLink::SetArrowPlace(TArrowPlace Value) {
    if (Value == FArrowPlace) return;
    FArrowPlace = Value;
    Refresh();
}

void TGraphLink::SetArrowStyle(TArrowStyle Value) {
    if (Value == FArrowStyle) return;
    FArrowStyle = Value;
    Refresh();
}

void TGraphLink::SetDirection(TEdgeDirect Value) {
    if (Value == FDirection) return;
    FDirection = Value;
    Refresh();
}

void TGraphLink::SetContactDistance(SmallInt Value) {
    FContactDistance = Value;
}

void TGraphLink::SetEdgePen(TPen* Value) {
    FEdgePen->Assign(Value);
    Refresh();
}

void TGraphLink::SetArrowPen(TPen* Value) {
    FArrowPen->Assign(Value);
    Refresh();
}

void TGraphLink::SetArrowBrush(TBrush* Value) {
    FArrowBrush->Assign(Value);
    Refresh();
}

// ---- Layout ---------------------------------------------------------------------------------

void TGraphLink::StyleChanged(TObject*) {
    if (FPointsFixed) AdjustBounds();
    Refresh();
}

void TGraphLink::PointListChanged(TObject*) {
    FPointsFixed = true;
    FEndFixed = true;
    FStartFixed = true;
    if (FEndsComputed) {
        FEndsComputed = false;
    } else {
        TListLock lock(*FPoints);
        UpdateEnds();
        FEndsComputed = false;
    }
    AdjustBounds();
    Refresh();
}

void TGraphLink::AdjustBounds() {
    const int hw = (FArrowWidth + 1) / 2;
    const int m = (FEdgePen->Width() + 1) / 2 + (FArrowPen->Width() + 1) / 2 +
                  Nearest(std::sqrt(double(hw * hw + FArrowHeight * FArrowHeight)));
    TRect r;
    FPoints->GetBounds(r);
    SetTop(r.Top - m);
    SetLeft(r.Left - m);
    SetWidth(r.Right - r.Left + 1 + 2 * m);
    SetHeight(r.Bottom - r.Top + 1 + 2 * m);
    FLayoutTop = SmallInt(Top());
    FLayoutLeft = SmallInt(Left());
}

SmallInt TGraphLink::EndMargin(bool hasHead) const {
    if (IsDiagonal(FDirection))
        return SmallInt(hasHead ? FArrowPen->Width() / 2 + FArrowWidth / 2 : FEdgePen->Width() + 2);
    return SmallInt(hasHead ? FArrowPen->Width() / 2 : 0);
}

TPoint TGraphLink::DefaultStart() const {
    const int l = Left(), t = Top(), w = Width(), h = Height();
    const int m = EndMargin(FArrowPlace == apBackward || FArrowPlace == apBoth);
    switch (FDirection) {
    case edHorLeft:
        return Point(l + w - m, t + h / 2);
    case edHorRight:
        return Point(l + m, t + h / 2);
    case edVertUp:
        return Point(l + w / 2, t + h - m);
    case edVertDown:
        return Point(l + w / 2, t + m);
    case edDiagRightDown:
        return Point(l + m, t + m);
    case edDiagRightUp:
        return Point(l + m, t + h - m);
    case edDiagLeftDown:
        return Point(l + w - m, t + m);
    case edDiagLeftUp:
        return Point(l + w - m, t + h - m);
    }
    return Point(l, t);
}

TPoint TGraphLink::DefaultEnd() const {
    const int l = Left(), t = Top(), w = Width(), h = Height();
    const int m = EndMargin(FArrowPlace == apForward || FArrowPlace == apBoth);
    switch (FDirection) {
    case edHorLeft:
        return Point(l + m, t + h / 2);
    case edHorRight:
        return Point(l + w - m, t + h / 2);
    case edVertUp:
        return Point(l + w / 2, t + m);
    case edVertDown:
        return Point(l + w / 2, t + h - m);
    case edDiagRightDown:
        return Point(l + w - m, t + h - m);
    case edDiagRightUp:
        return Point(l + w - m, t + m);
    case edDiagLeftDown:
        return Point(l + m, t + h - m);
    case edDiagLeftUp:
        return Point(l + m, t + m);
    }
    return Point(l, t);
}

void TGraphLink::PlaceDefaultPoints() {
    PlaceStartPoint();
    PlaceEndPoint();
}

void TGraphLink::PlaceStartPoint() {
    const TPoint p = DefaultStart();
    FPoints->SetPoint(0, p.X, p.Y);
}

void TGraphLink::PlaceEndPoint() {
    const TPoint p = DefaultEnd();
    FPoints->SetPoint(FPoints->Count() - 1, p.X, p.Y);
}

void TGraphLink::UpdateFixedFlags() {
    FStartFixed = FStartControl != nullptr;
    FEndFixed = FEndControl != nullptr;
    FPointsFixed = FStartFixed && FEndFixed;
}

void TGraphLink::FixStart() {
    FStartFixed = true;
    if (FEndFixed) FPointsFixed = true;
}

void TGraphLink::FixEnd() {
    FEndFixed = true;
    if (FStartFixed) FPointsFixed = true;
}

// ---- Events ---------------------------------------------------------------------------------

void TGraphLink::DoControlCrossPoint(TControlPlace Place, TControl* Target, TPoint& CrossPoint) {
    if (OnControlCrossPoint.Assigned()) OnControlCrossPoint(this, Place, Target, CrossPoint);
}

void TGraphLink::DoControlShape(TControlPlace Place, TControl* Target, TShapeType& Shape) {
    if (OnControlShape.Assigned()) OnControlShape(this, Place, Target, Shape);
}

void TGraphLink::DoShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
    if (OnShowHint.Assigned()) OnShowHint(this, HintStr, CanShow, HintInfo);
}

void TGraphLink::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FStartControl) FStartControl = nullptr;
    if (AComponent == FEndControl) FEndControl = nullptr;
}

// ---- Painting -------------------------------------------------------------------------------

void TGraphLink::Paint() {
    try {
        PaintLink();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
}

void TGraphLink::PaintLink() {
    TListLock lock(*FPoints);
    if (FPoints->Count() == 0) return;
    if (FPointsFixed) {
        FollowMove();
    } else {
        if (!FStartFixed) PlaceStartPoint();
        if (!FEndFixed) PlaceEndPoint();
    }
    BuildVertices();
    const int n = FVertexCount;
    if (n <= 1) return;
    if (FArrowPlace == apNone) {
        DrawEdge();
        return;
    }
    TArrowFrame& f = FForwardArrow;
    TArrowFrame& b = FBackwardArrow;
    std::vector<TPoint>& v = FVertices;
    if (FArrowPlace == apMiddle) {
        TPoint m;
        const int k = MiddlePoint(m);
        f.From = v[k];
        f.To = v[k + 1];
        f.Tip = m;
    } else {
        f.From = v[n - 2];
        f.To = v[n - 1];
        f.Tip = v[n - 1];
    }
    b.From = v[0];
    b.To = v[1];
    b.Tip = v[0];
    SetUpFrame(f);
    SetUpFrame(b);
    if (FArrowPlace == apMiddle) {
        f.Tip = Back(f, FArrowHeight / 2 + f.TipU, f.TipV);
        SetTipFrame(f);
    }
    const double ah = FArrowHeight, aw = FArrowWidth / 2.0;
    f.Corner1 = Back(f, f.TipU - ah, f.TipV - aw);
    f.Corner2 = Back(f, f.TipU - ah, f.TipV + aw);
    const bool forwardHead = FArrowPlace == apForward || FArrowPlace == apBoth;
    const bool backwardHead = FArrowPlace == apBackward || FArrowPlace == apBoth;
    TPoint edgeEnd = f.To;
    if (forwardHead) edgeEnd = Back(f, f.TipU - ah, f.TipV);
    TPoint edgeStart = b.From;
    if (backwardHead) {
        b.Corner1 = Back(b, ah + b.TipU, b.TipV - aw);
        b.Corner2 = Back(b, ah + b.TipU, b.TipV + aw);
        edgeStart = Back(b, ah + b.TipU, b.TipV);
    }
    if (backwardHead) v[0] = edgeStart;
    if (forwardHead) v[n - 1] = edgeEnd;
    DrawEdge();
    if (FUseDrawOffset) {
        for (TArrowFrame* frame : {&f, &b}) {
            frame->Tip = Offset(frame->Tip, FDrawOffset);
            frame->Corner1 = Offset(frame->Corner1, FDrawOffset);
            frame->Corner2 = Offset(frame->Corner2, FDrawOffset);
        }
    }
    DrawHeads();
}

void TGraphLink::DrawHeads() {
    TCanvas& canvas = *FDrawCanvas;
    const bool forward = FArrowPlace != apBackward;
    const bool backward = FArrowPlace == apBackward || FArrowPlace == apBoth;
    canvas.Pen()->Assign(FArrowPen.get());
    if (FArrowStyle == asTriangle) {
        auto saved = std::make_unique<TBrush>();
        saved->Assign(canvas.Brush());
        canvas.Brush()->Assign(FArrowBrush.get());
        for (const TArrowFrame* frame : {&FForwardArrow, &FBackwardArrow}) {
            if (frame == &FForwardArrow ? !forward : !backward) continue;
            const TPoint triangle[3] = {frame->Corner1, frame->Tip, frame->Corner2};
            canvas.Polygon(triangle);
        }
        canvas.Brush()->Assign(saved.get());
        return;
    }
    for (const TArrowFrame* frame : {&FForwardArrow, &FBackwardArrow}) {
        if (frame == &FForwardArrow ? !forward : !backward) continue;
        canvas.MoveTo(frame->Tip.X, frame->Tip.Y);
        canvas.LineTo(frame->Corner1.X, frame->Corner1.Y);
        canvas.MoveTo(frame->Tip.X, frame->Tip.Y);
        canvas.LineTo(frame->Corner2.X, frame->Corner2.Y);
    }
}

void TGraphLink::FollowMove() {
    TNotifyHold hold(*FPoints);
    const int count = FPoints->Count();
    if (FLayoutTop != Top()) {
        const int dy = Top() - FLayoutTop;
        for (int i = 0; i < count; ++i) {
            SmallInt x = 0, y = 0;
            FPoints->GetPoint(i, x, y);
            FPoints->SetPoint(i, x, SmallInt(y + dy));
        }
        FLayoutTop = SmallInt(Top());
    }
    if (FLayoutLeft != Left()) {
        const int dx = Left() - FLayoutLeft;
        for (int i = 0; i < count; ++i) {
            SmallInt x = 0, y = 0;
            FPoints->GetPoint(i, x, y);
            FPoints->SetPoint(i, SmallInt(x + dx), y);
        }
        FLayoutLeft = SmallInt(Left());
    }
    hold.Release();
}

void TGraphLink::BuildVertices() {
    FreeVertices();
    FVertexCount = 0;
    const int count = FPoints->Count();
    if (count == 0) return;
    FVertices.assign(std::size_t(count), TPoint{});
    for (int i = 0; i < count; ++i) {
        if (!FPoints->GetShown(i)) continue;
        SmallInt x = 0, y = 0;
        FPoints->GetPoint(i, x, y);
        const TPoint p = Point(x - Left(), y - Top());
        FVertices[std::size_t(FVertexCount)] = p;
        if (FVertexCount == 0 || FVertices[std::size_t(FVertexCount - 1)] != p) ++FVertexCount;
    }
}

void TGraphLink::FreeVertices() {
    FVertices = {};
    FVertexCount = 0;
}

int TGraphLink::MiddlePoint(TPoint& P) const {
    const int n = FVertexCount;
    const std::vector<TPoint>& v = FVertices;
    std::vector<double> lengths(std::size_t(n), 0.0);
    double total = 0;
    for (int i = 0; i + 1 < n; ++i) {
        lengths[std::size_t(i)] = SegmentLength(v[std::size_t(i)], v[std::size_t(i + 1)]);
        total += lengths[std::size_t(i)];
    }
    const double half = total / 2;
    double walked = 0;
    int k = -1;
    for (int i = 0; i + 1 < n; ++i) {
        walked += lengths[std::size_t(i)];
        if (walked >= half) {
            k = i;
            break;
        }
    }
    if (k < 0) k = 0;
    const double length = lengths[std::size_t(k)];
    const double d = length - (walked - half);
    const TPoint a = v[std::size_t(k)], b = v[std::size_t(k + 1)];
    P = Point(a.X + Nearest((b.X - a.X) * d / length), a.Y + Nearest((b.Y - a.Y) * d / length));
    return k;
}

void TGraphLink::DrawEdge() {
    std::vector<TPoint> shifted;
    const TPoint* points = FVertices.data();
    if (FUseDrawOffset) {
        shifted.assign(FVertices.begin(), FVertices.begin() + FVertexCount);
        for (TPoint& p : shifted) p = Offset(p, FDrawOffset);
        points = shifted.data();
    }
    FDrawCanvas->Pen()->Assign(FEdgePen.get());
    Polyline(FDrawCanvas->Handle(), points, FVertexCount);
}

// ---- Hit testing and hints ------------------------------------------------------------------

void TGraphLink::CMHitTest(TCMHitTest& Message) {
    if (!HintHookInstalled && Application != nullptr) {
        SavedShowHint = Application->OnShowHint;
        Application->OnShowHint = AppShowHintHandler();
        HookLink = MakeEvent<&TGraphLink::DoShowHint>(this);
        HintHookInstalled = true;
    }
    Message.Result = HitTest(Message.XPos, Message.YPos) ? 1 : 0;
}

void TGraphLink::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (HitTest(SmallInt(X), SmallInt(Y))) inherited::MouseDown(Button, Shift, X, Y);
}

bool TGraphLink::HitTest(SmallInt X, SmallInt Y) const {
    if (FPoints->Count() <= 1) return false;
    if (FVertexCount <= 1) return false;
    for (int i = 0; i + 1 < FVertexCount; ++i)
        if (NearSegment(X, Y, FVertices[std::size_t(i)], FVertices[std::size_t(i + 1)]))
            return true;
    return NearArrow(X, Y);
}

bool TGraphLink::NearSegment(SmallInt X, SmallInt Y, TPoint P1, TPoint P2) const {
    if (FContactDistance < 0) return false;
    const int d = (FEdgePen->Width() + 1) / 2 + FContactDistance;
    if (std::min(P1.X, P2.X) - d > X || std::max(P1.X, P2.X) + d < X ||
        std::min(P1.Y, P2.Y) - d > Y || std::max(P1.Y, P2.Y) + d < Y)
        return false;
    if (P1.X == P2.X) return std::abs(X - P1.X) <= d;
    if (P1.Y == P2.Y) return std::abs(Y - P1.Y) <= d;
    const double dx = P2.X - P1.X, dy = P2.Y - P1.Y;
    if (std::abs(dy) < std::abs(dx)) {
        const double y = P1.Y + dy * (X - P1.X) / dx;
        return std::abs(Y - y) <= d;
    }
    const double x = P1.X + dx * (Y - P1.Y) / dy;
    return std::abs(X - x) <= d;
}

bool TGraphLink::NearArrow(SmallInt X, SmallInt Y) const {
    if (FContactDistance < 0) return false;
    const int da = (FArrowPen->Width() + 1) / 2 + FContactDistance;
    const TPoint q{X, Y};
    auto inForward = [&] {
        return InsideZone(ArrowZone(FForwardArrow, true, FArrowWidth, FArrowHeight, da), q);
    };
    auto inBackward = [&] {
        return InsideZone(ArrowZone(FBackwardArrow, false, FArrowWidth, FArrowHeight, da), q);
    };
    switch (FArrowPlace) {
    case apNone:
        return false;
    case apMiddle:
    case apForward:
        return inForward();
    case apBackward:
        return inBackward();
    case apBoth:
        return inForward() || inBackward();
    }
    return false;
}

TShowHintEvent TGraphLink::AppShowHintHandler() const {
    return {nullptr, &TGraphLink::AppShowHint};
}

void TGraphLink::AppShowHint(TObject*, std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
    if (Is<TGraphLink>(HintInfo.HintControl)) {
        const TPoint origin = HintInfo.HintControl->ClientOrigin();
        HintInfo.HintPos =
            Point(origin.X + HintInfo.CursorPos.X + 5, origin.Y + HintInfo.CursorPos.Y - 10);
        // Only an installed hook is sure its link still lives.
        if (HintHookInstalled && HookLink.Assigned()) HookLink(HintStr, CanShow, HintInfo);
    }
    if (SavedShowHint.Assigned()) SavedShowHint(HintStr, CanShow, HintInfo);
}

// ---- Ends on controls -----------------------------------------------------------------------

void TGraphLink::SetStartControl(TControl* Value) {
    SetEndControlOf(cpStart, Value);
}

void TGraphLink::SetEndControl(TControl* Value) {
    SetEndControlOf(cpEnd, Value);
}

void TGraphLink::SetEndControlOf(TControlPlace Place, TControl* Value) {
    if (Value != nullptr) Value->FreeNotification(this);
    (Place == cpStart ? FStartControl : FEndControl) = Value;
    (Place == cpStart ? FStartShape : FEndShape) = ShapeOf(Value);
    if (HasState(csDesigning)) {
        UpdateFixedFlags();
        {
            TListLock lock(*FPoints);
            UpdateEnds();
            if (FStartFixed || FEndFixed) AdjustBounds();
        }
        Refresh();
    } else {
        UpdateEnds();
    }
}

void TGraphLink::SetStartPoint(TPoint Value) {
    FixStart();
    TNotifyHold hold(*FPoints);
    if (FPoints->Count() == 0)
        FPoints->Add(Value.X, Value.Y);
    else
        FPoints->SetPoint(0, Value.X, Value.Y);
    UpdateEnds();
    hold.Release();
}

void TGraphLink::SetEndPoint(TPoint Value) {
    FixEnd();
    TNotifyHold hold(*FPoints);
    if (FPoints->Count() == 0) {
        FixStart();
        FPoints->Add(0, 0);
    }
    if (FPoints->Count() == 1)
        FPoints->Add(Value.X, Value.Y);
    else
        FPoints->SetPoint(FPoints->Count() - 1, Value.X, Value.Y);
    UpdateEnds();
    hold.Release();
}

TPoint TGraphLink::StartPoint() {
    {
        TListLock lock(*FPoints);
        if (!FStartFixed) PlaceStartPoint();
    }
    TPoint p;
    FPoints->GetPoint(0, p.X, p.Y);
    return p;
}

TPoint TGraphLink::EndPoint() {
    {
        TListLock lock(*FPoints);
        if (!FEndFixed) PlaceEndPoint();
    }
    TPoint p;
    if (FPoints->Count() >= 2) FPoints->GetPoint(FPoints->Count() - 1, p.X, p.Y);
    return p;
}

void TGraphLink::AttachStart(TPoint P, bool AskEvent) {
    FixStart();
    if (AskEvent) DoControlCrossPoint(cpStart, FStartControl, P);
    if (FPoints->Count() == 0)
        FPoints->Add(P.X, P.Y);
    else
        FPoints->SetPoint(0, P.X, P.Y);
}

void TGraphLink::AttachEnd(TPoint P, bool AskEvent) {
    FixEnd();
    if (AskEvent) DoControlCrossPoint(cpEnd, FEndControl, P);
    if (FPoints->Count() == 0) AttachStart(P, false);
    if (FPoints->Count() == 1)
        FPoints->Add(P.X, P.Y);
    else
        FPoints->SetPoint(FPoints->Count() - 1, P.X, P.Y);
}

TPoint TGraphLink::VertexToScreen(int Index) const {
    SmallInt x = SmallInt(Left()), y = SmallInt(Top());
    FPoints->GetPoint(Index, x, y);
    return ClientToScreen(Point(x - Left(), y - Top()));
}

TPoint TGraphLink::ScreenToParent(TPoint P) const {
    const TPoint client = ScreenToClient(P);
    return Point(client.X + Left(), client.Y + Top());
}

TPoint TGraphLink::EndCross(TControl* Control, TShapeType Shape, TPoint P) const {
    if (PointInShape(Control, Shape, P)) return ScreenToParent(P);
    return ScreenToParent(ShapeCrossPoint(Control, Shape, ScreenCentre(Control), P));
}

void TGraphLink::BothEndsCross(TPoint& Start, TPoint& End) const {
    const TPoint cs = ScreenCentre(FStartControl);
    const TPoint ce = ScreenCentre(FEndControl);
    if (PointInShape(FStartControl, FStartShape, ce)) {
        Start = End = ScreenToParent(ce);
        return;
    }
    const TPoint p1 = ShapeCrossPoint(FStartControl, FStartShape, cs, ce);
    Start = ScreenToParent(p1);
    if (PointInShape(FEndControl, FEndShape, p1))
        End = Start;
    else
        End = ScreenToParent(ShapeCrossPoint(FEndControl, FEndShape, ce, cs));
}

void TGraphLink::UpdateEnds() {
    if (FStartControl != nullptr) DoControlShape(cpStart, FStartControl, FStartShape);
    if (FEndControl != nullptr) DoControlShape(cpEnd, FEndControl, FEndShape);
    TNotifyHold hold(*FPoints);
    const int count = FPoints->Count();
    for (int i = 0; i < count; ++i) FPoints->SetShown(i, true);
    if (count >= 3) {
        if (FStartControl != nullptr)
            for (int i = 1; i <= count - 2; ++i) {
                if (!PointInShape(FStartControl, FStartShape, VertexToScreen(i))) break;
                FPoints->SetShown(i, false);
            }
        if (FEndControl != nullptr)
            for (int i = count - 2; i >= 1; --i) {
                if (!PointInShape(FEndControl, FEndShape, VertexToScreen(i))) break;
                FPoints->SetShown(i, false);
            }
    }
    PlaceEnds();
    if (FPoints->ChangePending()) FEndsComputed = true;
    hold.Release();
}

void TGraphLink::PlaceEnds() {
    const bool s = FStartControl != nullptr, e = FEndControl != nullptr;
    if (!s && !e) return;
    const int n = FPoints->ShownCount();
    const int last = FPoints->Count() - 1;
    if (n == 0) {
        if (s) AttachStart(CentreInParent(FStartControl), false);
        if (e) AttachEnd(CentreInParent(FEndControl), false);
        return;
    }
    if (n <= 2 && s && e) {
        TPoint start, end;
        BothEndsCross(start, end);
        AttachStart(start, true);
        AttachEnd(end, true);
        return;
    }
    if (n == 1 && s) {
        AttachStart(CentreInParent(FStartControl), false);
        return;
    }
    // Each end aims at the nearest inner vertex left shown, or at the far end of the edge
    // when there is none (n at most 2).
    int firstInner = last, lastInner = 0;
    for (int i = 1; i < last; ++i)
        if (FPoints->GetShown(i)) {
            firstInner = i;
            break;
        }
    for (int i = last - 1; i >= 1; --i)
        if (FPoints->GetShown(i)) {
            lastInner = i;
            break;
        }
    if (s) AttachStart(EndCross(FStartControl, FStartShape, VertexToScreen(firstInner)), true);
    if (e) AttachEnd(EndCross(FEndControl, FEndShape, VertexToScreen(lastInner)), true);
}

} // namespace graphlnk
