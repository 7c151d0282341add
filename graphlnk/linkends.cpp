// The ends of a graph link on its start and end controls.
#include "graphlnk/graphlnk.h"

#include "graphlnk/linkshared.h"

using namespace vcl;

namespace graphlnk {

using namespace detail;

namespace {

// Puts the ends of the edge on the outlines of its two controls. Setting a control or an end point
// leads to UpdateEnds, which asks the handlers for the shapes, hides inner vertices buried in a
// control and has PlaceEnds compute and attach the crossings. Crossings are found in screen
// coordinates and stored in the parent's, as the vertices are. A handler may free the link on the
// way: the bool results then come back false, and a caller must return at once, abandoning its
// hold on the list.
TPoint CentreInParent(const TControl* c) {
    return Point(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2);
}

TPoint ScreenCentre(TControl* c) {
    return c->ClientToScreen(Point(c->Width() / 2, c->Height() / 2));
}

TShapeType ShapeOf(TControl* c) {
    const TShape* shape = Cast<TShape>(c);
    return shape != nullptr ? shape->Shape() : stRectangle;
}

} // namespace

// ---- Ends on controls -----------------------------------------------------------------------

void TGraphLink::SetStartControl(TControl* Value) {
    SetEndControlOf(cpStart, Value);
}

void TGraphLink::SetEndControl(TControl* Value) {
    SetEndControlOf(cpEnd, Value);
}

void TGraphLink::SetEndControlOf(TControlPlace Place, TControl* Value) {
    (Place == cpStart ? FStartControl : FEndControl) = TControlRef<>(Value);
    (Place == cpStart ? FStartShape : FEndShape) = ShapeOf(Value);
    // In the designer, clearing a control must free its end again, which UpdateFixedFlags does;
    // bounds and repaint follow here. Otherwise the notification that UpdateEnds lets through
    // reaches PointListChanged, which does both.
    if (HasState(csDesigning)) {
        UpdateFixedFlags();
        {
            TListLock lock(FPoints);
            if (!UpdateEnds()) return lock.Abandon();
            if (FStartFixed || FEndFixed) AdjustBounds();
        }
        Refresh();
    } else {
        UpdateEnds();
    }
}

void TGraphLink::SetStartPoint(TPoint Value) {
    FixStart();
    TNotifyHold hold(FPoints);
    if (FPoints.Count() == 0)
        FPoints.Add(Value.X, Value.Y);
    else
        FPoints.SetPoint(0, Value.X, Value.Y);
    if (!UpdateEnds()) return hold.Abandon();
    hold.Release();
}

void TGraphLink::SetEndPoint(TPoint Value) {
    FixEnd();
    TNotifyHold hold(FPoints);
    if (FPoints.Count() == 0) {
        // An empty list gets (0, 0) as its start, so the value becomes the second vertex: without
        // controls, (50, 20) gives an edge from (0, 0) to (50, 20).
        FixStart();
        FPoints.Add(0, 0);
    }
    if (FPoints.Count() == 1)
        FPoints.Add(Value.X, Value.Y);
    else
        FPoints.SetPoint(FPoints.Count() - 1, Value.X, Value.Y);
    if (!UpdateEnds()) return hold.Abandon();
    hold.Release();
}

TPoint TGraphLink::StartPoint() {
    {
        TListLock lock(FPoints);
        // A free start is placed afresh from the current bounds and Direction before it is read.
        if (!FStartFixed) PlaceStartPoint();
    }
    TPoint p;
    FPoints.GetPoint(0, p.X, p.Y);
    return p;
}

TPoint TGraphLink::EndPoint() {
    {
        TListLock lock(FPoints);
        if (!FEndFixed) PlaceEndPoint();
    }
    TPoint p;
    if (FPoints.Count() >= 2) FPoints.GetPoint(FPoints.Count() - 1, p.X, p.Y);
    return p;
}

bool TGraphLink::AttachStart(TPoint P, bool AskEvent) {
    FixStart();
    // P is captured by reference, so the vertex goes where the handler leaves it.
    if (AskEvent && !LinkSurvives(this, [&] { DoControlCrossPoint(cpStart, StartControl(), P); }))
        return false;
    if (FPoints.Count() == 0)
        FPoints.Add(P.X, P.Y);
    else
        FPoints.SetPoint(0, P.X, P.Y);
    return true;
}

bool TGraphLink::AttachEnd(TPoint P, bool AskEvent) {
    FixEnd();
    if (AskEvent && !LinkSurvives(this, [&] { DoControlCrossPoint(cpEnd, EndControl(), P); }))
        return false;
    // In an empty list P serves as both vertices, and no event is raised for the start.
    if (FPoints.Count() == 0) AttachStart(P, false);
    if (FPoints.Count() == 1)
        FPoints.Add(P.X, P.Y);
    else
        FPoints.SetPoint(FPoints.Count() - 1, P.X, P.Y);
    return true;
}

TPoint TGraphLink::VertexToScreen(int Index) const {
    const TPoint origin = Point(Left(), Top());
    TPoint vertex = origin;
    FPoints.GetPoint(Index, vertex.X, vertex.Y);
    return ClientToScreen(vertex - origin);
}

TPoint TGraphLink::ScreenToParent(TPoint P) const {
    const TPoint client = ScreenToClient(P);
    return Point(client.X + Left(), client.Y + Top());
}

TPoint TGraphLink::EndCross(TControl* Control, TShapeType Shape, TPoint P) const {
    // A vertex inside the shape leaves no outline to cross on the way from the centre, so the end
    // goes onto the vertex itself.
    if (PointInShape(Control, Shape, P)) return ScreenToParent(P);
    return ScreenToParent(ShapeCrossPoint(Control, Shape, ScreenCentre(Control), P));
}

// Every piece of a drop comes here: the parent's origin is found once for both ends.
void TGraphLink::BothEndsCross(TPoint& Start, TPoint& End) const {
    // The parent's origin on the screen: with the link at (40, 30) and its client origin at (340,
    // 230), this is (300, 200), and the screen point (350, 260) becomes (50, 60).
    const TPoint origin = ClientOrigin() - Point(Left(), Top());
    const TPoint cs = ScreenCentre(StartControl());
    const TPoint ce = ScreenCentre(EndControl());
    // With the end control's centre inside the start shape, the edge shrinks to that centre.
    if (PointInShape(StartControl(), FStartShape, ce)) {
        Start = End = ce - origin;
        return;
    }
    const TPoint p1 = ShapeCrossPoint(StartControl(), FStartShape, cs, ce);
    Start = p1 - origin;
    // The shapes overlap along the line of centres, so the edge shrinks to the start's crossing
    // rather than running backwards.
    if (PointInShape(EndControl(), FEndShape, p1))
        End = Start;
    else
        End = ShapeCrossPoint(EndControl(), FEndShape, ce, cs) - origin;
}

// The handlers get the shapes in a variable of their own: one that frees the link may still
// set the shape it was given.
bool TGraphLink::AskShape(TControlPlace Place) {
    TControl* control = Place == cpStart ? StartControl() : EndControl();
    if (control == nullptr) return true;
    TShapeType& kept = Place == cpStart ? FStartShape : FEndShape;
    TShapeType shape = kept;
    if (!LinkSurvives(this, [&] { DoControlShape(Place, control, shape); })) return false;
    kept = shape;
    return true;
}

bool TGraphLink::UpdateEnds() {
    if (!AskShape(cpStart) || !AskShape(cpEnd)) return false;
    TNotifyHold hold(FPoints);
    const int count = FPoints.Count();
    for (int i = 0; i < count; ++i) FPoints.SetShown(i, true);
    if (count >= 3) {
        if (StartControl() != nullptr)
            for (int i = 1; i <= count - 2; ++i) {
                // Stops at the first vertex outside. Of five vertices with 1 and 2 inside the
                // start control, those two are hidden and the start later aims at 3; a vertex
                // further on that lies inside again stays shown by this loop.
                if (!PointInShape(StartControl(), FStartShape, VertexToScreen(i))) break;
                FPoints.SetShown(i, false);
            }
        if (EndControl() != nullptr)
            for (int i = count - 2; i >= 1; --i) {
                if (!PointInShape(EndControl(), FEndShape, VertexToScreen(i))) break;
                FPoints.SetShown(i, false);
            }
    }
    if (!PlaceEnds()) {
        hold.Abandon();
        return false;
    }
    // Must be set before Release, which may bring on PointListChanged. With no change pending
    // there would be no notification to clear it.
    if (FPoints.ChangePending()) FEndsComputed = true;
    hold.Release();
    return true;
}

bool TGraphLink::PlaceEnds() {
    const bool s = StartControl() != nullptr, e = EndControl() != nullptr;
    if (!s && !e) return true;
    const int n = FPoints.ShownCount();
    const int last = FPoints.Count() - 1;
    // UpdateEnds hides only inner vertices, so n counts both ends: 0 means an empty list, and at
    // most 2 that no inner vertex is shown.
    if (n == 0) {
        if (s) AttachStart(CentreInParent(StartControl()), false);
        if (e) AttachEnd(CentreInParent(EndControl()), false);
        return true;
    }
    // The start's handler may have dropped or freed the end control; an end control that
    // is gone by then is not used.
    if (n <= 2 && s && e) {
        TPoint start, end;
        BothEndsCross(start, end);
        if (!AttachStart(start, true)) return false;
        return EndControl() == nullptr || AttachEnd(end, true);
    }
    // A lone vertex gives the start nothing to aim at, so it goes to its control's centre.
    if (n == 1 && s) {
        AttachStart(CentreInParent(StartControl()), false);
        return true;
    }
    // Each end aims at the nearest inner vertex left shown, or at the far end of the edge
    // when there is none (n at most 2).
    int firstInner = last, lastInner = 0;
    for (int i = 1; i < last; ++i)
        if (FPoints.GetShown(i)) {
            firstInner = i;
            break;
        }
    for (int i = last - 1; i >= 1; --i)
        if (FPoints.GetShown(i)) {
            lastInner = i;
            break;
        }
    if (s && !AttachStart(EndCross(StartControl(), FStartShape, VertexToScreen(firstInner)), true))
        return false;
    if (e && EndControl() != nullptr)
        return AttachEnd(EndCross(EndControl(), FEndShape, VertexToScreen(lastInner)), true);
    return true;
}

} // namespace graphlnk
