// Hit testing of the graph link near what it drew, and the hint hook that puts a link's hint
// beside the mouse pointer.
#include "graphlnk/graphlnk.h"

#include "graphlnk/linkshared.h"

#include <limits>

using namespace vcl;

namespace graphlnk {

using namespace detail;

namespace {

// The unit's hint hook, shared by every link.
bool HintHookInstalled = false;
TShowHintEvent SavedShowHint;
TShowHintEvent HookLink;

constexpr int Lowest = std::numeric_limits<SmallInt>::min();
constexpr int Highest = std::numeric_limits<SmallInt>::max();

constexpr int Sides[5][2] = {{4, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 4}};

// Boxes here hold their right and bottom edges.
TRect Union(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

bool PtInBox(const TRect& box, SmallInt x, SmallInt y) {
    return x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom;
}

// Which side of the line through a and b the point lies on, times its distance from the line
// and the length of a to b.
long long Side(TPoint a, TPoint b, long long px, long long py) {
    return (long long)(b.Y - a.Y) * (px - a.X) - (long long)(b.X - a.X) * (py - a.Y);
}

int Sign3(long long v) {
    return (v > 0) - (v < 0);
}

// Every point off a side strictly on the side of the mean: then the sides bound a convex
// pentagon and the box around the points holds every point the zone takes in.
bool StrictlyConvex(const TArrowZone& z) {
    for (const auto& side : Sides) {
        const TPoint a = z.Z[side[0]], b = z.Z[side[1]];
        const int inner = Sign3(Side(a, b, z.C.X, z.C.Y));
        if (inner == 0) return false;
        for (int k = 0; k < 5; ++k)
            if (k != side[0] && k != side[1] && Sign3(Side(a, b, z.Z[k].X, z.Z[k].Y)) != inner)
                return false;
    }
    return true;
}

TArrowZone ArrowZone(const TArrowFrame& f, bool forward, SmallInt arrowWidth, SmallInt arrowHeight,
                     int da) {
    const double w = arrowWidth / 2.0;
    const double h = arrowHeight;
    const double u = f.TipU, v = f.TipV;
    auto at = [&](double zu, double zv) { return Back(f, zu, zv); };
    TArrowZone z;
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
    long long sx = 0, sy = 0;
    z.Bounds = Rect(z.Z[0].X, z.Z[0].Y, z.Z[0].X, z.Z[0].Y);
    for (const TPoint& p : z.Z) {
        sx += p.X;
        sy += p.Y;
        z.Bounds = Union(z.Bounds, Rect(p.X, p.Y, p.X, p.Y));
    }
    z.C = Point(int(sx / 5), int(sy / 5));
    z.Convex = StrictlyConvex(z);
    return z;
}

bool InsideZone(const TArrowZone& z, TPoint q) {
    if (z.Convex && !PtInBox(z.Bounds, q.X, q.Y)) return false;
    for (const auto& side : Sides) {
        const TPoint a = z.Z[side[0]], b = z.Z[side[1]];
        if (Sign3(Side(a, b, z.C.X, z.C.Y)) * Sign3(Side(a, b, q.X, q.Y)) < 0) return false;
    }
    return true;
}

} // namespace

TSegmentZone detail::SegmentZone(TPoint a, TPoint b, int tolerance) {
    const int dx = b.X - a.X, dy = b.Y - a.Y;
    return {std::min(a.X, b.X) - tolerance,
            std::min(a.Y, b.Y) - tolerance,
            std::max(a.X, b.X) + tolerance,
            std::max(a.Y, b.Y) + tolerance,
            a,
            dx,
            dy,
            (long long)tolerance * std::max(std::abs(dx), std::abs(dy))};
}

// The distance along y to the line times the run, or along x times the rise for a steep
// segment, is the cross product of the point with the segment: exact in integers, and no
// division for each of the many links under the mouse. A segment along an axis, or one
// without length, needs no case of its own: within the box its cross product is the
// tolerance times its length at most. A negative tolerance leaves the box empty.
bool detail::NearSegment(const TSegmentZone& s, SmallInt x, SmallInt y) {
    if (x < s.Left || x > s.Right || y < s.Top || y > s.Bottom) return false;
    const long long cross = (long long)(y - s.From.Y) * s.Dx - (long long)(x - s.From.X) * s.Dy;
    return std::llabs(cross) <= s.Limit;
}

void detail::UninstallHintHook() {
    if (!HintHookInstalled) return;
    if (Application != nullptr) Application->OnShowHint = SavedShowHint;
    HintHookInstalled = false;
    SavedShowHint = {};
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
    if (const TPoint p(X, Y); HitTest(p.X, p.Y)) inherited::MouseDown(Button, Shift, X, Y);
}

bool TGraphLink::HitTest(SmallInt X, SmallInt Y) const {
    // The points may have changed since the last paint without notice, in a held list; a
    // miss, the common answer, need not look.
    const THitArea& area = HitArea();
    for (const TSegmentZone& segment : area.Segments)
        if (NearSegment(segment, X, Y)) return FPoints.Count() > 1;
    return PtInBox(area.Heads, X, Y) && NearArrow(X, Y, area) && FPoints.Count() > 1;
}

const TGraphLink::THitArea& TGraphLink::HitArea() const {
    // Every change the area follows forgets it: a move over many links asks each of them.
    if (FHitArea == nullptr || !FHitArea->Valid) BuildHitArea();
    return *FHitArea;
}

void TGraphLink::BuildHitArea() const {
    if (FHitArea == nullptr) FHitArea = std::make_unique<THitArea>();
    THitArea& a = *FHitArea;
    a.Valid = true;
    a.Segments.clear();
    a.Heads = Rect(1, 1, 0, 0);
    const int n = FVertices.Count();
    if (n <= 1 || FContactDistance < 0) return;
    const int de = (EdgePenSettings().Width + 1) / 2 + FContactDistance;
    const int da = (ArrowPenSettings().Width + 1) / 2 + FContactDistance;
    for (int i = 0; i + 1 < n; ++i)
        a.Segments.push_back(
            SegmentZone(FVertices[std::size_t(i)], FVertices[std::size_t(i + 1)], de));
    a.Forward = ArrowZone(HeadFrame(FForwardHead), true, FArrowWidth, FArrowHeight, da);
    a.Backward = ArrowZone(HeadFrame(FBackwardHead), false, FArrowWidth, FArrowHeight, da);
    auto take = [&a](const TArrowZone& zone) {
        const TRect box = zone.Convex ? zone.Bounds : Rect(Lowest, Lowest, Highest, Highest);
        a.Heads = a.Heads.Left > a.Heads.Right ? box : Union(a.Heads, box);
    };
    if (DrawsForwardHead(FArrowPlace)) take(a.Forward);
    if (DrawsBackwardHead(FArrowPlace)) take(a.Backward);
}

void TGraphLink::ForgetHitArea() {
    if (FHitArea) FHitArea->Valid = false;
}

bool TGraphLink::NearArrow(SmallInt X, SmallInt Y, const THitArea& Area) const {
    const TPoint q{X, Y};
    return (DrawsForwardHead(FArrowPlace) && InsideZone(Area.Forward, q)) ||
           (DrawsBackwardHead(FArrowPlace) && InsideZone(Area.Backward, q));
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

} // namespace graphlnk
