// Painting of the graph link: the polyline of the shown vertices and the arrow heads, kept
// for hit testing.
#include "graphlnk/graphlnk.h"

#include "graphlnk/linkshared.h"

#include <new>

using namespace vcl;

namespace graphlnk {

using namespace detail;

namespace {

// The squares are summed as 64-bit integers, so long segments do not overflow before the square
// root is taken.
double SegmentLength(TPoint a, TPoint b) {
    const TPoint d = b - a;
    return std::sqrt(double((long long)d.X * d.X + (long long)d.Y * d.Y));
}

// Moves every vertex by the offset.
void ShiftPoints(TPointList& points, TPoint by) {
    for (int i = 0; i < points.Count(); ++i) {
        TPoint p;
        points.GetPoint(i, p.X, p.Y);
        p = p + by;
        points.SetPoint(i, p.X, p.Y);
    }
}

} // namespace

// ---- Painting -------------------------------------------------------------------------------

void TGraphLink::Paint() {
    // A failed allocation unwinds PaintLink first, which unlocks the list, and only then leaves as
    // the library's own exception.
    try {
        PaintLink();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
}

void TGraphLink::PaintLink() {
    TListLock lock(FPoints);
    // The hit area is derived from the vertices and head places replaced below, so it is dropped
    // before any of the early returns.
    ForgetHitArea();
    if (FPoints.Count() == 0) return;
    // Fixed points travel with the control as a whole; otherwise each end that is not fixed is
    // placed anew. Both write to FPoints, so this must come before BuildVertices copies it.
    if (FPointsFixed) {
        FollowMove();
    } else {
        if (!FStartFixed) PlaceStartPoint();
        if (!FEndFixed) PlaceEndPoint();
    }
    BuildVertices();
    const int n = FVertices.Count();
    // The count covers shown points only, so it can be below two even for a longer list. The code
    // below reads v[n - 2] and v[1] and relies on this return.
    if (n <= 1) return;
    if (FArrowPlace == apNone) {
        DrawEdge();
        return;
    }
    TArrowFrame f, b;
    TVertices& v = FVertices;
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
        // Moves the tip forward by half the head's height, so the head and not its tip sits on the
        // middle. On a level line running right with its middle at x = 50 and a height of 10, the
        // tip goes to 55 and the base to 45. The tip's frame coordinates must then be taken again,
        // as the corners start from them.
        f.Tip = Back(f, FArrowHeight / 2 + f.TipU, f.TipV);
        SetTipFrame(f);
    }
    const double ah = FArrowHeight, aw = FArrowWidth / 2.0;
    // In the frame, u runs along the segment and v across it. For a level line ending at (100, 0),
    // height 10 and width 6, the corners are (90, -3) and (90, 3), and the edge is cut back to
    // (90, 0).
    f.Corner1 = Back(f, f.TipU - ah, f.TipV - aw);
    f.Corner2 = Back(f, f.TipU - ah, f.TipV + aw);
    const bool forwardHead = FArrowPlace == apForward || FArrowPlace == apBoth;
    const bool backwardHead = DrawsBackwardHead(FArrowPlace);
    TPoint edgeEnd = f.To;
    if (forwardHead) edgeEnd = Back(f, f.TipU - ah, f.TipV);
    TPoint edgeStart = b.From;
    if (backwardHead) {
        b.Corner1 = Back(b, ah + b.TipU, b.TipV - aw);
        b.Corner2 = Back(b, ah + b.TipU, b.TipV + aw);
        edgeStart = Back(b, ah + b.TipU, b.TipV);
    }
    // Keeps the uncut segment ends, from which HeadFrame later rebuilds the frames for hit
    // testing.
    FForwardHead = {f.From, f.To, f.Tip};
    FBackwardHead = {b.From, b.To, b.Tip};
    // The ends are cut only after both frames have been read: with two vertices, v[0] and v[1]
    // serve both heads.
    if (backwardHead) v[0] = edgeStart;
    if (forwardHead) v[n - 1] = edgeEnd;
    DrawEdge();
    DrawHeads(f, b);
}

TArrowFrame TGraphLink::HeadFrame(const THeadPlace& Place) const {
    TArrowFrame f;
    // Coinciding ends give no direction, and SetUpFrame would divide by a zero length.
    if (Place.From == Place.To) return f;
    f.From = Place.From;
    f.To = Place.To;
    f.Tip = Place.Tip;
    SetUpFrame(f);
    return f;
}

// Takes the frames by value, so the draw offset moves only these copies. Only the tip and corners
// are shifted, as nothing else in a frame is used for drawing.
void TGraphLink::DrawHeads(TArrowFrame Forward, TArrowFrame Backward) {
    if (FUseDrawOffset) {
        for (TArrowFrame* frame : {&Forward, &Backward}) {
            frame->Tip = frame->Tip + FDrawOffset;
            frame->Corner1 = frame->Corner1 + FDrawOffset;
            frame->Corner2 = frame->Corner2 + FDrawOffset;
        }
    }
    TCanvas& canvas = DrawCanvas();
    const bool forward = DrawsForwardHead(FArrowPlace);
    const bool backward = DrawsBackwardHead(FArrowPlace);
    Apply(*canvas.Pen(), ArrowPenSettings());
    if (FArrowStyle == asTriangle) {
        // The brush is put back after the polygons, while the pen stays changed; DrawEdge sets its
        // own pen each time.
        const TBrushSettings saved = SettingsOf(*canvas.Brush());
        Apply(*canvas.Brush(), ArrowBrushSettings());
        for (const TArrowFrame* frame : {&Forward, &Backward}) {
            if (frame == &Forward ? !forward : !backward) continue;
            const TPoint triangle[3] = {frame->Corner1, frame->Tip, frame->Corner2};
            canvas.Polygon(triangle);
        }
        Apply(*canvas.Brush(), saved);
        return;
    }
    for (const TArrowFrame* frame : {&Forward, &Backward}) {
        if (frame == &Forward ? !forward : !backward) continue;
        canvas.MoveTo(frame->Tip.X, frame->Tip.Y);
        canvas.LineTo(frame->Corner1.X, frame->Corner1.Y);
        canvas.MoveTo(frame->Tip.X, frame->Tip.Y);
        canvas.LineTo(frame->Corner2.X, frame->Corner2.Y);
    }
}

// Painting holds the list locked, so these moves notify nothing. Notify is left as it is:
// a paint run from a handler in the middle of an end computation must not let that
// computation's held-back changes through one by one, which would start the computation
// over from inside itself without end.
void TGraphLink::FollowMove() {
    if (FLayoutTop != Top()) {
        // The stored position is updated along with the points, so the next paint does not shift
        // them again. If the top went from 40 to 55, a point at y = 60 moves to 75, and its vertex
        // stays at 20.
        ShiftPoints(FPoints, Point(0, Top() - FLayoutTop));
        FLayoutTop = Top();
    }
    if (FLayoutLeft != Left()) {
        ShiftPoints(FPoints, Point(Left() - FLayoutLeft, 0));
        FLayoutLeft = Left();
    }
}

void TGraphLink::BuildVertices() {
    const int count = FPoints.Count();
    FVertices.Reset(count);
    for (int i = 0; i < count; ++i) {
        // A hidden point is left out, so the edge joins its shown neighbours directly.
        if (!FPoints.GetShown(i)) continue;
        SmallInt x = 0, y = 0;
        FPoints.GetPoint(i, x, y);
        FVertices.Add(Point(x - Left(), y - Top()));
    }
}

void TGraphLink::FreeVertices() {
    FVertices.Free();
}

// Returns the index of the segment holding the point halfway along the line, and that point in P.
// Needs at least two vertices. For (0, 0), (30, 0), (30, 50) the lengths are 30 and 50 and half is
// 40, so the second segment is chosen and P is (30, 10).
int TGraphLink::MiddlePoint(TPoint& P) const {
    const int n = FVertices.Count();
    const TVertices& v = FVertices;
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
        // A middle that falls exactly on a vertex belongs to the segment ending there, which gives
        // the head its direction.
        if (walked >= half) {
            k = i;
            break;
        }
    }
    if (k < 0) k = 0;
    const double length = lengths[std::size_t(k)];
    // The walked length already includes segment k, so the overshoot past the half is taken off
    // its length: 50 - (80 - 40) = 10 in the example above.
    const double d = length - (walked - half);
    const TPoint a = v[std::size_t(k)], b = v[std::size_t(k + 1)];
    P = Point(a.X + Nearest((b.X - a.X) * d / length), a.Y + Nearest((b.Y - a.Y) * d / length));
    return k;
}

void TGraphLink::DrawEdge() {
    // Declared outside the branch because points refers into it until Polyline has run. FVertices
    // itself stays unshifted, as hit testing reads it.
    std::vector<TPoint> shifted;
    const TPoint* points = FVertices.data();
    if (FUseDrawOffset) {
        shifted.assign(points, points + FVertices.Count());
        for (TPoint& p : shifted) p = p + FDrawOffset;
        points = shifted.data();
    }
    TCanvas& canvas = DrawCanvas();
    Apply(*canvas.Pen(), EdgePenSettings());
    Polyline(canvas.Handle(), points, FVertices.Count());
}

} // namespace graphlnk
