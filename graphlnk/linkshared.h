// What the graph link's source files share: the guards around the point list's
// notifications, rounding, the arrow frame and its way back to client coordinates, what hit
// testing keeps, and the hint hook.
#pragma once

#include "graphlnk/graphlnk.h"

#include <cmath>
#include <vector>

namespace graphlnk::detail {

// The heads an arrow place draws: the forward one (at the end, or in the middle pointing
// forward) and the backward one at the start.
inline bool DrawsForwardHead(TArrowPlace place) {
    return place == apMiddle || place == apForward || place == apBoth;
}
inline bool DrawsBackwardHead(TArrowPlace place) {
    return place == apBackward || place == apBoth;
}

// Holds the list locked for a scope and unlocks it on the way out, also when an event
// handler or an allocation fails, so a failure never leaves the link deaf to changes.
class TListLock {
public:
    explicit TListLock(TPointList& list) : FList(&list) { FList->Locked = true; }
    ~TListLock() {
        if (FList != nullptr) FList->Locked = false;
    }
    // The list went with its link, freed by a handler: there is nothing left to unlock.
    void Abandon() { FList = nullptr; }
    TListLock(const TListLock&) = delete;
    TListLock& operator=(const TListLock&) = delete;

private:
    TPointList* FList;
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
    // The list went with its link, freed by a handler: nothing is to be delivered.
    void Abandon() { FReleased = true; }
    TNotifyHold(const TNotifyHold&) = delete;
    TNotifyHold& operator=(const TNotifyHold&) = delete;

private:
    TPointList& FList;
    bool FReleased = false;
};

// Raises an event whose handler may free the link; false when it did.
template <class F> bool LinkSurvives(TGraphLink* link, F raise) {
    const vcl::TControlRef<TGraphLink> self(link);
    raise();
    return bool(self);
}

// Rounded to the nearest integer, halves to even; a result beyond 16 bits wraps, as every
// 16-bit value does, instead of being undefined.
inline vcl::SmallInt Nearest(double x) {
    return vcl::SmallInt(std::llrint(x));
}

// The tip's place in the frame of an arrow head.
inline void SetTipFrame(TArrowFrame& f) {
    f.TipU = f.Tip.X * f.Cos - f.Tip.Y * f.Sin;
    f.TipV = f.Tip.X * f.Sin + f.Tip.Y * f.Cos;
}

// The frame of an arrow head from its segment and its tip.
inline void SetUpFrame(TArrowFrame& f) {
    const long long dx = (f.To - f.From).X;
    const long long dy = (f.From - f.To).Y;
    const double length = std::sqrt(double(dx * dx + dy * dy));
    f.Sin = double(dy) / length;
    f.Cos = double(dx) / length;
    SetTipFrame(f);
}

// From the frame of an arrow head back to client coordinates.
inline vcl::TPoint Back(const TArrowFrame& f, double u, double v) {
    return {Nearest(u * f.Cos + v * f.Sin), Nearest(-u * f.Sin + v * f.Cos)};
}

inline TPenSettings SettingsOf(const vcl::TPen& pen) {
    return {pen.Color(), pen.Width(), pen.Style()};
}
inline TBrushSettings SettingsOf(const vcl::TBrush& brush) {
    return {brush.Color(), brush.Style()};
}
inline void Apply(vcl::TPen& pen, const TPenSettings& s) {
    pen.SetColor(s.Color);
    pen.SetWidth(s.Width);
    pen.SetStyle(s.Style);
}
inline void Apply(vcl::TBrush& brush, const TBrushSettings& s) {
    brush.SetColor(s.Color);
    brush.SetStyle(s.Style);
}

// An arrow head's outline widened by the hit tolerance, as five client points, with what a
// hit test needs to reject a point quickly.
struct TArrowZone {
    vcl::TPoint Z[5];
    vcl::TPoint C; // the mean of the five points
    vcl::TRect Bounds;
    // A strictly convex zone lies within the box around its points; the odd zones of
    // degenerate heads may take in points beyond it.
    bool Convex = false;
};

// A segment of the drawn edge as a hit test takes it: the box of its ends widened by the
// tolerance, and the line through them with the farthest a point's cross product with it
// may reach, the tolerance times the longer of the run and the rise.
struct TSegmentZone {
    int Left, Top, Right, Bottom;
    vcl::TPoint From;
    int Dx, Dy;
    long long Limit;
};

TSegmentZone SegmentZone(vcl::TPoint a, vcl::TPoint b, int tolerance);

// Whether the point lies within the tolerance of the segment along y, or along x for a
// steep one.
bool NearSegment(const TSegmentZone& s, vcl::SmallInt x, vcl::SmallInt y);

// Puts the application's hint handler back if a link's hook holds it; run by every link's
// destruction.
void UninstallHintHook();

} // namespace graphlnk::detail

namespace graphlnk {

// What hit testing takes from the last paint, the tolerances and the head's size: the zones
// of the edge's segments and of the two heads, each with its own box. Built when a test
// first needs it, and again only when one of those changes, so a test that misses costs a
// few compares for each of the many links under the mouse.
struct TGraphLink::THitArea {
    bool Valid = false;
    // Every point the heads in place take in lies in this box (right and bottom edges
    // held), so a miss of the edge and of the box asks neither head.
    vcl::TRect Heads;
    // None for a link that nothing can hit.
    std::vector<detail::TSegmentZone> Segments;
    detail::TArrowZone Forward, Backward;
};

} // namespace graphlnk
