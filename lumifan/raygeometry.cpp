// Where rays start and end: the source point, the two cases in which the button places a
// ray's end itself, and whether a ray's line crosses a windowed control.
#include "lumifan/lumifan.h"
#include "lumifan/raycross.h"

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

bool TLumifan::ScreenLine(TRay* Ray, TPoint& From, TPoint& To) {
    if (Ray->Parent() == nullptr) return false;
    const TPoint origin = Ray->Parent()->ClientOrigin();
    From = Ray->StartPoint() + origin;
    To = Ray->EndPoint() + origin;
    return true;
}

// In screen coordinates, each origin once; a ray off every window crosses nothing.
bool TLumifan::RayCrosses(TRay* Ray, TWinControl* Control) {
    TPoint from, to;
    if (!ScreenLine(Ray, from, to)) return false;
    const TPoint topLeft = Control->ClientOrigin();
    return LineCrossesBox(from, to, topLeft,
                          Point(Control->Width() + topLeft.X, Control->Height() + topLeft.Y));
}

} // namespace lumifan
