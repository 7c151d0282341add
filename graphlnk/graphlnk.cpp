// The graph link: construction, published properties and form-file colours, setters, and the
// layout of its ends and rectangle.
#include "graphlnk/graphlnk.h"

#include "graphlnk/linkshared.h"

#include "vcl/core/filer.h"

using namespace vcl;

namespace graphlnk {

using namespace detail;

// Keeps a link's vertices, bounds and look in step. While an end is free, its vertex is placed
// inside the bounds by Direction; once FPointsFixed is set, the bounds are fitted around the
// vertices instead. Vertex changes arrive through PointListChanged, which has the ends recomputed
// on their controls before it fits and repaints; pen and brush changes arrive through
// StyleChanged. The look lives in plain settings until Tools() makes the pen and brush objects,
// which hold it from then on, so layout code reads it through EdgePenSettings() and its siblings.
VCL_IMPLEMENT_CLASS(TGraphLink);

// Form descriptions find the class by name.
[[maybe_unused]] const bool Registered = (RegisterClass(TGraphLink::StaticClass()), true);

namespace {

bool IsDiagonal(TEdgeDirect d) {
    return d == edDiagRightDown || d == edDiagRightUp || d == edDiagLeftDown || d == edDiagLeftUp;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

TGraphLink::TGraphLink(TComponent* AOwner) : TGraphicControl(AOwner) {
    FPoints.OnChange = MakeEvent<&TGraphLink::PointListChanged>(this);
    {
        TListLock lock(FPoints);
        FPoints.Add(Left(), Top());
        FPoints.Add(Left(), Top());
        SetWidth(20);
        SetHeight(20);
        // The size must be set first, since the places come from the bounds. With the initial
        // field values the end's margin is 1 + 2 = 3, so the last vertex lands at (Left + 17, Top
        // + 3).
        PlaceDefaultPoints();
    }
    FLayoutTop = Top();
    FLayoutLeft = Left();
}

// One by one, not by Clear, so the list keeps its room for the vertices that a blank link,
// a piece of a ray, gets next.
void TGraphLink::InitEmpty() {
    TListLock lock(FPoints);
    for (int i = FPoints.Count() - 1; i >= 0; --i) FPoints.Delete(i);
}

void TGraphLink::InitBlank(bool Blank) {
    if (Blank) InitEmpty();
}

void TGraphLink::InitBetween(TPoint AStartPoint, TPoint AEndPoint) {
    {
        TListLock lock(FPoints);
        SetStartPoint(AStartPoint);
        SetEndPoint(AEndPoint);
    }
    AdjustBounds();
}

TGraphLink::~TGraphLink() {
    FreeVertices();
    UninstallHintHook();
}

// Free comes first because OnHeap() judges by the old capacity. The new one is set last, so a
// failed allocation leaves an empty list, not a capacity without its block. Two vertices stay in
// the link; three take a heap block.
void TGraphLink::TVertices::Reset(int Capacity) {
    Free();
    if (Capacity > InPlace)
        FHeap = new TPoint[std::size_t(Capacity)];
    else
        for (int i = 0; i < InPlace; ++i) FInPlace[i] = {};
    FCapacity = SmallInt(Capacity);
}

void TGraphLink::TVertices::Free() {
    // The capacity tells which union member is in use, so the block must go before FCapacity is
    // zeroed. A second call finds 0 and deletes nothing.
    if (OnHeap()) delete[] FHeap;
    FHeap = nullptr;
    FCapacity = 0;
    FCount = 0;
}

void TGraphLink::TVertices::Add(TPoint P) {
    // Only the last vertex is compared: A, A, B, A is kept as A, B, A. Count() can thus end below
    // the number added, but no segment is without length.
    if (FCount > 0 && (*this)[std::size_t(FCount - 1)] == P) return;
    (*this)[std::size_t(FCount)] = P;
    ++FCount;
}

// ---- Published properties -------------------------------------------------------------------

std::span<const TPropInfo> TGraphLink::PublishedProperties() {
    using C = TGraphLink;
    // Built once, on the first call. The enum names follow the order of the enum's values. The
    // default for ArrowPlace equals the initial FArrowPlace; form streaming leaves out a property
    // at its default, so the two must change together.
    static const std::vector<TPropInfo> props = PropertyTable(
        &TControl::Property,
        {
            IntProp("ArrowWidth", &C::ArrowWidth, &C::SetArrowWidth),
            IntProp("ArrowHeight", &C::ArrowHeight, &C::SetArrowHeight),
            EnumProp("ArrowPlace", &C::ArrowPlace, &C::SetArrowPlace,
                     {"apNone", "apMiddle", "apForward", "apBackward", "apBoth"})
                .WithDefault(apMiddle),
            EnumProp("ArrowStyle", &C::ArrowStyle, &C::SetArrowStyle, {"asTriangle", "asAngle"}),
            EnumProp("Direction", &C::Direction, &C::SetDirection,
                     {"edHorLeft", "edHorRight", "edVertUp", "edVertDown", "edDiagRightDown",
                      "edDiagRightUp", "edDiagLeftDown", "edDiagLeftUp"}),
            IntProp("ContactDistance", &C::ContactDistance, &C::SetContactDistance),
            ObjectProp("EdgePen", &C::EdgePen, &C::SetEdgePen),
            ObjectProp("ArrowPen", &C::ArrowPen, &C::SetArrowPen),
            ObjectProp("ArrowBrush", &C::ArrowBrush, &C::SetArrowBrush),
            EventProp("OnControlCrossPoint", &C::OnControlCrossPoint),
            EventProp("OnControlShape", &C::OnControlShape),
            EventProp("OnShowHint", &C::OnShowHint),
            "ShowHint ParentShowHint Enabled Visible DragCursor DragMode OnMouseDown "
            "OnMouseMove OnMouseUp OnDragDrop OnDragOver OnEndDrag",
        });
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
    // EdgePen() and the other two getters called below make the tool objects, so a link that
    // passes through here no longer lives on its settings alone. The lambdas hold pointers to
    // those objects.
    auto define = [&Filer](const char* name, auto* object) {
        Filer.DefineProperty(
            name, [object](TReader& reader) { object->SetColor(TColor(reader.ReadInteger())); },
            [object](TWriter& writer) { writer.WriteInteger(object->Color()); }, true);
    };
    define("EdgeColor", EdgePen());
    define("ArrowColor", ArrowPen());
    define("ArrowBrushColor", ArrowBrush());
}

// ---- Setters --------------------------------------------------------------------------------

void TGraphLink::SetArrowWidth(SmallInt Value) {
    if (Value == FArrowWidth) return;
    FArrowWidth = Value;
    ForgetHitArea();
    if (FPointsFixed) AdjustBounds();
    Refresh();
}

void TGraphLink::SetArrowHeight(SmallInt Value) {
    if (Value == FArrowHeight) return;
    FArrowHeight = Value;
    ForgetHitArea();
    Refresh();
}

void TGraphLink::SetArrowPlace(TArrowPlace Value) {
    if (Value == FArrowPlace) return;
    FArrowPlace = Value;
    ForgetHitArea();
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
    ForgetHitArea();
}

// Without the tools made, the settings change as Assign would change a tool, with the
// same notification; Assign also gives the error for a missing one.
template <class T, class S>
void TGraphLink::SetTool(T TTools::*Tool, S TGraphLink::*Settings, T* Value) {
    // Once FTools exists the settings fields are out of use, so the change must go to the object.
    if (FTools != nullptr || Value == nullptr) {
        (Tools().*Tool).Assign(Value);
    } else {
        this->*Settings = SettingsOf(*Value);
        StyleChanged(this);
    }
    Refresh();
}

void TGraphLink::SetEdgePen(TPen* Value) {
    SetTool(&TTools::EdgePen, &TGraphLink::FEdgePen, Value);
}

void TGraphLink::SetArrowPen(TPen* Value) {
    SetTool(&TTools::ArrowPen, &TGraphLink::FArrowPen, Value);
}

void TGraphLink::SetArrowBrush(TBrush* Value) {
    SetTool(&TTools::ArrowBrush, &TGraphLink::FArrowBrush, Value);
}

// A drop gives every new piece of a ray its look: a dozen setters, each with its repaint,
// would cost it more than placing its ends.
void TGraphLink::AssignLook(const TGraphLink* From) {
    if (From == nullptr) return;
    if (FTools != nullptr) {
        FTools->EdgePen.Assign(From->EdgePen());
        FTools->ArrowPen.Assign(From->ArrowPen());
        FTools->ArrowBrush.Assign(From->ArrowBrush());
    } else {
        // From is read through its settings getters, since From->EdgePen() would make pen objects
        // in it.
        FEdgePen = From->EdgePenSettings();
        FArrowPen = From->ArrowPenSettings();
        FArrowBrush = From->ArrowBrushSettings();
    }
    FArrowWidth = From->FArrowWidth;
    FArrowHeight = From->FArrowHeight;
    FArrowPlace = From->FArrowPlace;
    FArrowStyle = From->FArrowStyle;
    FContactDistance = From->FContactDistance;
    // The fields above were written past their setters; this one call does the setters' work,
    // forgetting the hit area, fitting the bounds of a fixed link and repainting.
    StyleChanged(this);
}

TGraphLink::TTools& TGraphLink::Tools() const {
    // Const getters come here, hence the mutable FTools and the const_cast. The handlers are
    // connected after the settings are applied, so making the objects reports no style change, and
    // FTools is set last, so an exception on the way leaves the settings in force.
    if (FTools == nullptr) {
        auto tools = std::make_unique<TTools>();
        Apply(tools->EdgePen, FEdgePen);
        Apply(tools->ArrowPen, FArrowPen);
        Apply(tools->ArrowBrush, FArrowBrush);
        auto* self = const_cast<TGraphLink*>(this);
        tools->EdgePen.OnChange = MakeEvent<&TGraphLink::StyleChanged>(self);
        tools->ArrowPen.OnChange = MakeEvent<&TGraphLink::StyleChanged>(self);
        tools->ArrowBrush.OnChange = MakeEvent<&TGraphLink::StyleChanged>(self);
        FTools = std::move(tools);
    }
    return *FTools;
}

// Answers without making the objects, so AdjustBounds and EndMargin do not force them on a link.
// After Tools() the field is stale, and reading FEdgePen directly would miss later changes.
TPenSettings TGraphLink::EdgePenSettings() const {
    return FTools ? SettingsOf(FTools->EdgePen) : FEdgePen;
}
TPenSettings TGraphLink::ArrowPenSettings() const {
    return FTools ? SettingsOf(FTools->ArrowPen) : FArrowPen;
}
TBrushSettings TGraphLink::ArrowBrushSettings() const {
    return FTools ? SettingsOf(FTools->ArrowBrush) : FArrowBrush;
}

// ---- Layout ---------------------------------------------------------------------------------

void TGraphLink::StyleChanged(TObject*) {
    ForgetHitArea();
    // A free end's vertex is placed from the bounds, so fitting the bounds to it would make each
    // depend on the other.
    if (FPointsFixed) AdjustBounds();
    Refresh();
}

void TGraphLink::PointListChanged(TObject*) {
    FPointsFixed = true;
    FEndFixed = true;
    FStartFixed = true;
    // The flag says that UpdateEnds itself caused this notification; computing again would raise
    // the handlers a second time.
    if (FEndsComputed) {
        FEndsComputed = false;
    } else {
        TListLock lock(FPoints);
        // False means a handler freed the link, and FPoints with it, so the lock must let go
        // without touching the list.
        if (!UpdateEnds()) return lock.Abandon();
        // UpdateEnds may have set the flag for a change already dealt with here. Left set, it
        // would make the next real change skip its end computation.
        FEndsComputed = false;
    }
    AdjustBounds();
    Refresh();
}

void TGraphLink::AdjustBounds() {
    const int hw = (FArrowWidth + 1) / 2;
    // Half of each pen, rounded up, plus the diagonal of half the head's length and its half
    // width. With the initial values hw is 6, the root of 36 + 36 is about 8.49 and rounds to 8,
    // and m is 1 + 1 + 8 = 10. Vertices from x = 0 to 100 then give Left -10 and a width of 101 +
    // 20 = 121.
    const int m = (EdgePenSettings().Width + 1) / 2 + (ArrowPenSettings().Width + 1) / 2 +
                  Nearest(std::sqrt(double(hw * hw + FArrowHeight * FArrowHeight)));
    TRect r;
    FPoints.GetBounds(r);
    // In one step: four would mark the area of each half-moved state for repainting too.
    SetBounds(r.Left - m, r.Top - m, r.Right - r.Left + 1 + 2 * m, r.Bottom - r.Top + 1 + 2 * m);
    FLayoutTop = Top();
    FLayoutLeft = Left();
}

// The inset of a default end from the bounds. With the initial settings a diagonal end gets 1 / 2
// + 12 / 2 = 6 with a head and 1 + 2 = 3 without; a straight one gets 0 either way, until the
// arrow pen is at least 2 wide.
SmallInt TGraphLink::EndMargin(bool hasHead) const {
    if (IsDiagonal(FDirection))
        return SmallInt(hasHead ? ArrowPenSettings().Width / 2 + FArrowWidth / 2
                                : EdgePenSettings().Width + 2);
    return SmallInt(hasHead ? ArrowPenSettings().Width / 2 : 0);
}

TPoint TGraphLink::DefaultStart() const {
    const int l = Left(), t = Top(), w = Width(), h = Height();
    const int m = EndMargin(DrawsBackwardHead(FArrowPlace));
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
    FPoints.SetPoint(0, p.X, p.Y);
}

void TGraphLink::PlaceEndPoint() {
    const TPoint p = DefaultEnd();
    FPoints.SetPoint(FPoints.Count() - 1, p.X, p.Y);
}

// Judges by the controls alone, so it also releases an end that FixStart or FixEnd had fixed;
// those two only set flags.
void TGraphLink::UpdateFixedFlags() {
    FStartFixed = StartControl() != nullptr;
    FEndFixed = EndControl() != nullptr;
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
    // Without a handler the caller's computed point stands. The handler may free the link, so
    // nothing here may touch a member after the call.
    if (OnControlCrossPoint.Assigned()) OnControlCrossPoint(this, Place, Target, CrossPoint);
}

void TGraphLink::DoControlShape(TControlPlace Place, TControl* Target, TShapeType& Shape) {
    if (OnControlShape.Assigned()) OnControlShape(this, Place, Target, Shape);
}

void TGraphLink::DoShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
    if (OnShowHint.Assigned()) OnShowHint(this, HintStr, CanShow, HintInfo);
}

} // namespace graphlnk
