// Hit testing of the graph link near what it drew, and the hint hook that puts a link's hint
// beside the mouse pointer.
#include "graphlnk/graphlnk.h"

#include "graphlnk/linkshared.h"

namespace graphlnk {

using namespace detail;

namespace {

// The unit's hint hook, shared by every link.
bool HintHookInstalled = false;
TShowHintEvent SavedShowHint;
TShowHintEvent HookLink;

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

} // namespace graphlnk
