// Choosing a ray with the keyboard while the auxiliary box holds the focus: a highlight that
// moves from ray to ray, the highlighted ray's hint, and the keys that select it or end the
// drop the way the mouse does.
#include "lumifan/lumifan.h"

#include "vcl/ui/windows.h"

#include <algorithm>
#include <vector>

using namespace vcl;

namespace lumifan {

// ---- The highlight on a ray -------------------------------------------------------------------

void TRay::SetHighlighted(bool Value) {
    if (Value == FHighlighted) return;
    FHighlighted = Value;
    Invalidate();
}

void TRay::Paint() {
    inherited::Paint();
    if (FHighlighted) PaintHighlight();
}

// A wide band in the highlight colour along the ray's line, with a dotted line in the
// colour of highlighted text down its middle: it shows on any pen, one in the highlight
// colour included. The dots' gaps take the brush's colour.
void TRay::PaintHighlight() {
    const TPoint shift = FUseDrawOffset ? FDrawOffset : TPoint{};
    std::vector<TPoint> line;
    for (int i = 0; i < Points()->Count(); ++i) {
        SmallInt x = 0, y = 0;
        if (Points()->GetShown(i) && Points()->GetPoint(i, x, y))
            line.push_back(Point(x - Left() + shift.X, y - Top() + shift.Y));
    }
    if (line.size() < 2) return;
    TCanvas& canvas = DrawCanvas();
    TPen* pen = canvas.Pen();
    pen->SetStyle(psSolid);
    pen->SetColor(clHighlight);
    pen->SetWidth(EdgePen()->Width() + 4);
    Polyline(canvas.Handle(), line.data(), int(line.size()));
    pen->SetWidth(1);
    pen->SetColor(clHighlightText);
    pen->SetStyle(psDot);
    TBrush saved;
    saved.Assign(canvas.Brush());
    canvas.Brush()->SetColor(clHighlight);
    canvas.Brush()->SetStyle(bsSolid);
    Polyline(canvas.Handle(), line.data(), int(line.size()));
    canvas.Brush()->Assign(&saved);
}

// ---- The keys ---------------------------------------------------------------------------------

void TLumifan::RayKeyDown(Word& Key, TShiftState Shift) {
    if (Shift & (ssCtrl | ssAlt)) return;
    switch (Key) {
    case VK_TAB:
        HighlightRay(Shift & ssShift ? -1 : 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        HighlightRay(1);
        break;
    case VK_LEFT:
    case VK_UP:
        HighlightRay(-1);
        break;
    default:
        return;
    }
    Key = 0;
}

// On the character, the last the keystroke sends before its release: the focus leaves the
// box here, and nothing of the keystroke must reach the control that gets it.
void TLumifan::RayKeyPress(char& Key) {
    if (Key != '\r' && Key != ' ' && Key != '\x1b') return;
    const bool select = Key != '\x1b';
    Key = 0;
    if (select && FHighlighted < 0) return;
    const Integer tag = FHighlighted;
    TAuxBox* box = FAuxBox;
    if (box == nullptr) return;
    // As with the mouse, the focus leaves the box first, which posts the end of the drop,
    // and the choice is made before that end comes.
    TControlRef<TLumifan> self(this);
    box->GiveUpFocus();
    if (self && select) SelectRay(tag);
}

void TLumifan::HighlightRay(int Step) {
    // Each target's pieces are made one after the other, in the order of Targets.
    std::vector<Integer> rays;
    for (SmallInt i = 0; i < FRays->Count(); ++i) {
        const Integer tag = FRays->Items(i)->Tag();
        if (rays.empty() || rays.back() != tag) rays.push_back(tag);
    }
    if (rays.empty()) return;
    const auto at = std::find(rays.begin(), rays.end(), FHighlighted);
    const int count = int(rays.size());
    const int next = at == rays.end() ? 0 : (int(at - rays.begin()) + Step + count) % count;
    MarkRay(FHighlighted, false);
    FHighlighted = rays[std::size_t(next)];
    MarkRay(FHighlighted, true);
    // Beside the end of its first piece, as if the mouse rested there; the mouse's way
    // starts with the hit test, which also has the links place their hints.
    for (SmallInt i = 0; i < FRays->Count(); ++i)
        if (auto* piece = Cast<TRay>(FRays->Items(i)); piece && piece->Tag() == FHighlighted) {
            const TPoint end = piece->Parent()->ClientToScreen(piece->EndPoint());
            piece->Perform(CM_HITTEST, 0, PointToLParam(piece->ScreenToClient(end)));
            Application->ActivateHint(piece, end);
            return;
        }
}

void TLumifan::MarkRay(Integer Tag, bool On) {
    for (SmallInt i = 0; i < FRays->Count(); ++i)
        if (auto* piece = Cast<TRay>(FRays->Items(i)); piece && piece->Tag() == Tag)
            piece->SetHighlighted(On);
}

} // namespace lumifan
