// Where rays start and end: the source point, the two cases in which the button places a
// ray's end itself, and whether a ray's line crosses a windowed control.
#include "lumifan/lumifan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace vcl;

namespace lumifan {

using graphlnk::apBoth;
using graphlnk::apForward;
using graphlnk::cpEnd;
using graphlnk::cpStart;
using graphlnk::TControlPlace;

void TLumifan::UpdateSourcePoint() {
    TControl* source = SourceOnForm();
    if (source == nullptr) {
        FSourcePoint = As<TForm>(Owner())->ClientToScreen(Point(0, 0));
        return;
    }
    const TPoint centre =
        Point(source->Left() + source->Width() / 2, source->Top() + source->Height() / 2);
    FSourcePoint = source->Parent()->ClientToScreen(centre);
}

// The model's handler speaks first, so the shape it gives the end control is the one the
// end rule sees.
void TLumifan::RayControlShape(TObject* Sender, TControlPlace Place, TControl* Target,
                               TShapeType& Shape) {
    if (FModel != nullptr && FModel->OnControlShape)
        FModel->OnControlShape(Sender, Place, Target, Shape);
    if (Place == cpEnd) FTargetShape = Shape;
}

void TLumifan::RayControlCrossPoint(TObject* Sender, TControlPlace Place, TControl* Target,
                                    TPoint& CrossPoint) {
    auto* ray = As<TRay>(Sender);
    const bool round = FTargetShape == stEllipse || FTargetShape == stCircle;
    if (Place == cpEnd && ray->Attachment == attNearest &&
        (ray->ArrowPlace() == apBoth || (ray->ArrowPlace() == apForward && !round)))
        CrossPoint = NearestPoint(ray, Target);
    // An invisible source sends its rays from its centre.
    if (Place == cpStart && Target != nullptr && !Target->Visible())
        CrossPoint = ray->Parent()->ScreenToClient(FSourcePoint);
    if (FModel != nullptr && FModel->OnControlCrossPoint)
        FModel->OnControlCrossPoint(Sender, Place, Target, CrossPoint);
}

// Works in screen coordinates, on the target's rectangle with its right and bottom edges
// one pixel beyond the control; a square target uses the centred square inside it.
TPoint TLumifan::NearestPoint(TRay* Ray, TControl* Target) {
    const TPoint s = Ray->Parent()->ClientToScreen(Ray->StartPoint());
    const TPoint o = Target->ClientOrigin();
    int left = o.X, right = o.X + Target->Width(), top = o.Y, bottom = o.Y + Target->Height();
    if (FTargetShape == stSquare || FTargetShape == stRoundSquare) {
        const int d = (Target->Width() - Target->Height()) / 2;
        if (Target->Width() > Target->Height()) {
            left += d;
            right -= d;
        } else if (Target->Height() > Target->Width()) {
            top -= d;
            bottom += d;
        }
    }
    const bool westOf = s.X<left, eastOf = s.X> right, above = s.Y<top, below = s.Y> bottom;
    int x = s.X, y = s.Y;
    if (westOf || eastOf || above || below) {
        // Outside: the nearest corner, or straight across to the nearest edge.
        x = std::clamp(x, left, right);
        y = std::clamp(y, top, bottom);
    } else {
        // Inside or on the border: straight out to the nearest edge.
        const int toLeft = s.X - left, toRight = right - s.X, toTop = s.Y - top,
                  toBottom = bottom - s.Y;
        const int nearest = std::min({toLeft, toRight, toTop, toBottom});
        if (nearest == toLeft)
            x = left;
        else if (nearest == toRight)
            x = right;
        else if (nearest == toTop)
            y = top;
        else
            y = bottom;
    }
    return Ray->Parent()->ScreenToClient(Point(x, y));
}

// The line through the ray's ends against each edge of the control in turn, left, right,
// top, bottom; an edge the ray runs along does not count. 64-bit intermediates keep the
// products of far-apart 16-bit points from overflowing.
bool TLumifan::RayCrosses(TRay* Ray, TWinControl* Control) {
    // Each origin once: a drop asks this of every ray and every windowed control.
    const TPoint rayOrigin = Ray->Parent()->ClientOrigin();
    const TPoint start = Ray->StartPoint(), end = Ray->EndPoint();
    const TPoint p1 = start + rayOrigin;
    const TPoint p2 = end + rayOrigin;
    const std::int64_t x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
    const std::int64_t a1 = y2 - y1, b1 = -(x2 - x1), c1 = y1 * (x2 - x1) - x1 * (y2 - y1);
    const TPoint topLeft = Control->ClientOrigin();
    const TPoint bottomRight = Point(Control->Width() + topLeft.X, Control->Height() + topLeft.Y);
    const std::int64_t left = topLeft.X, top = topLeft.Y, right = bottomRight.X,
                       bottom = bottomRight.Y;
    // A crossing lies on the ray and on the outline, so in both boxes: most controls of a
    // form are far from most rays.
    if (std::max(x1, x2) < std::min(left, right) || std::min(x1, x2) > std::max(left, right) ||
        std::max(y1, y2) < std::min(top, bottom) || std::min(y1, y2) > std::max(top, bottom))
        return false;
    struct TEdge {
        std::int64_t A, B, C;
        bool Vertical;
    };
    const TEdge edges[] = {
        {1, 0, -left, true}, {1, 0, -right, true}, {0, 1, -top, false}, {0, 1, -bottom, false}};
    for (const TEdge& e : edges) {
        const std::int64_t d = a1 * e.B - e.A * b1;
        if (d == 0) continue;
        const std::int64_t x = (b1 * e.C - e.B * c1) / d;
        const std::int64_t y = (e.A * c1 - a1 * e.C) / d;
        const bool onRay = std::min(x1, x2) <= x && x <= std::max(x1, x2) &&
                           std::min(y1, y2) <= y && y <= std::max(y1, y2);
        const bool onEdge = e.Vertical ? top <= y && y <= bottom : left <= x && x <= right;
        if (onRay && onEdge) return true;
    }
    return false;
}

} // namespace lumifan
