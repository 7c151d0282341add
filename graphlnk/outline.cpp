#include "graphlnk/outline.h"

#include "graphlnk/linkshared.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace vcl;

namespace graphlnk {

namespace {

using detail::Nearest;

struct TBox {
    SmallInt L, T, R, B;
    TPoint C;
    int Width, Height;
};

bool IsSquare(TShapeType s) {
    return s == stSquare || s == stRoundSquare;
}
bool IsRound(TShapeType s) {
    return s == stCircle || s == stEllipse;
}

// The control's box on the screen; the square kinds shrink it along the longer side and
// keep the centre where it was.
TBox OutlineBox(TControl* control, TShapeType shape) {
    const TPoint origin = control->ClientToScreen(Point(0, 0));
    const int w = control->Width(), h = control->Height();
    TPoint topLeft = origin, bottomRight = origin + Point(w - 1, h - 1);
    if (IsSquare(shape)) {
        const int d = std::abs(w - h) / 2;
        const TPoint inset = w < h ? Point(0, d) : Point(d, 0);
        topLeft = topLeft + inset;
        bottomRight = bottomRight - inset;
    }
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y, origin + Point(w / 2, h / 2), w, h};
}

// Zero counts as positive.
int Sign(long long v) {
    return v < 0 ? -1 : 1;
}

bool SameSigns(TPoint a, TPoint b) {
    return Sign(a.X) == Sign(b.X) && Sign(a.Y) == Sign(b.Y);
}

// P is on the same side of each of the four box lines as the centre.
bool InBox(const TBox& box, TPoint p) {
    const TPoint topLeft(box.L, box.T), bottomRight(box.R, box.B);
    return SameSigns(topLeft - p, topLeft - box.C) &&
           SameSigns(bottomRight - p, bottomRight - box.C);
}

// The points of the line from a in the direction (dx, dy) on a column and on a row.
TPoint LineAtX(TPoint a, long long dx, long long dy, SmallInt x) {
    return {x, a.Y + (x - a.X) * dy / dx};
}
TPoint LineAtY(TPoint a, long long dx, long long dy, SmallInt y) {
    return {a.X + (y - a.Y) * dx / dy, y};
}

// Where the line from a in the direction (dx, dy) meets the box lines: cut at the top or
// bottom line unless that cut falls beyond a side, then at the side.
TPoint LineBoxCross(const TBox& box, TPoint a, long long dx, long long dy, SmallInt y) {
    const TPoint p = LineAtY(a, dx, dy, y);
    if (p.X < box.L) return LineAtX(a, dx, dy, box.L);
    if (p.X > box.R) return LineAtX(a, dx, dy, box.R);
    return p;
}

// The line from a towards b followed until it leaves the box, for a b that lies within
// the box's span, where no side lies between a and b.
TPoint RayBoxExit(const TBox& box, TPoint a, long long dx, long long dy) {
    if (dx == 0 && dy == 0) return a;
    if (dy == 0) return {dx < 0 ? box.L : box.R, a.Y};
    if (dx == 0) return {a.X, dy < 0 ? box.T : box.B};
    return LineBoxCross(box, a, dx, dy, dy < 0 ? box.T : box.B);
}

TPoint RectCross(const TBox& box, TPoint a, TPoint b) {
    long long dx = b.X - a.X;
    long long dy = b.Y - a.Y;
    // A line along an axis: the later test wins, which matters only for a box of no width.
    if (a.Y == b.Y) {
        if (box.R <= b.X) return {box.R, a.Y};
        if (box.L >= b.X) return {box.L, a.Y};
    } else if (a.X == b.X) {
        if (box.B <= b.Y) return {a.X, box.B};
        if (box.T >= b.Y) return {a.X, box.T};
    } else if (box.T >= b.Y) {
        return LineBoxCross(box, a, dx, dy, box.T);
    } else if (box.B <= b.Y) {
        return LineBoxCross(box, a, dx, dy, box.B);
    } else if (box.L >= b.X) {
        return LineAtX(a, dx, dy, box.L);
    } else if (box.R <= b.X) {
        return LineAtX(a, dx, dy, box.R);
    }
    return RayBoxExit(box, a, dx, dy);
}

TPoint RoundCross(const TBox& box, TShapeType shape, TPoint from, TPoint to) {
    const TPoint c = box.C;
    // The line a x + b y + c = 0 through both points, moved to the centre (c').
    const long long la = to.Y - from.Y;
    const long long lb = -(to.X - from.X);
    const long long lc = from.Y * -lb - from.X * la;
    const double a = double(la), b = double(lb), cp = double(la * c.X + lb * c.Y + lc);
    const bool circle = shape == stCircle;
    const double r = (std::min(box.Width, box.Height) + 1) / 2;
    const double p = (box.Width + 1) / 2;
    const double q = (box.Height + 1) / 2;
    const double S = circle ? a * a + b * b : a * a * p * p + b * b * q * q;
    // No direction, or an outline without extent: it all collapses onto the centre.
    if (S == 0) return c;
    const double D = circle ? S * r * r - cp * cp : S - cp * cp;
    auto at = [&](double x, double y) { return c + TPoint(Nearest(x), Nearest(y)); };
    // A line through the centre always meets the outline; one that misses it gets its
    // point nearest the centre, as a touching line does.
    if (D <= 0) {
        if (circle) return at(-a * cp / S, -b * cp / S);
        return at(-a * cp * p * p / S, -b * cp * q * q / S);
    }
    const double s = std::sqrt(D);
    const double along = circle ? s : s * p * q;
    const double px = circle ? 1 : p * p;
    const double qy = circle ? 1 : q * q;
    TPoint k = at((-a * cp * px - b * along) / S, (-b * cp * qy + a * along) / S);
    bool onTargetSide = (c.Y == to.Y || k.Y == c.Y) ? Sign(k.X - c.X) == Sign(to.X - c.X)
                                                    : Sign(k.Y - c.Y) == Sign(to.Y - c.Y);
    if (onTargetSide) return k;
    return at((-a * cp * px + b * along) / S, (-b * cp * qy - a * along) / S);
}

} // namespace

bool PointInShape(TControl* Control, TShapeType Shape, TPoint P) {
    const TBox box = OutlineBox(Control, Shape);
    if (!InBox(box, P)) return false;
    const long long dx = P.X - box.C.X;
    const long long dy = P.Y - box.C.Y;
    if (Shape == stCircle) {
        const long long r = (std::min(box.Width, box.Height) + 1) / 2;
        return dx * dx + dy * dy <= r * r;
    }
    if (Shape == stEllipse) {
        const long long p = (box.Width + 1) / 2;
        const long long q = (box.Height + 1) / 2;
        return q * q * dx * dx + p * p * dy * dy <= p * p * q * q;
    }
    return true;
}

TPoint ShapeCrossPoint(TControl* Control, TShapeType Shape, TPoint A, TPoint B) {
    const TBox box = OutlineBox(Control, Shape);
    return IsRound(Shape) ? RoundCross(box, Shape, A, B) : RectCross(box, A, B);
}

} // namespace graphlnk
