// The demo's main form, created from its stored description on the headless back end, with
// input delivered as a user's and the ray pieces of the current drop at hand.
#pragma once

#include "demo/Unit1.h"

#include "tests/ui/fixture.h"

#include <ostream>
#include <vector>

namespace vcl {
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}
} // namespace vcl

class DemoTest : public vcltest::VclFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses the Lumifan button and lets the drop happen.
    void ClickLumifan();
    // Presses a ray: the form's piece of the target's ray, a few pixels before its end,
    // where it is drawn above whatever it passes.
    void PressRayTo(vcl::TControl* target);
    // Presses an empty place of the form, away from every ray and control.
    void PressElsewhere();

    std::vector<lumifan::TRay*> Pieces() const;
    std::vector<lumifan::TRay*> PiecesTo(const vcl::TControl* target) const;
    // The piece of the target's ray that lies on the form, which spans the whole ray.
    lumifan::TRay* FormPieceTo(const vcl::TControl* target) const;
    // A vertex of a piece, in the coordinates of its parent.
    static vcl::TPoint Vertex(const lumifan::TRay* piece, int index);
    // The marker: its parent's name and its place there.
    std::string MarkerParent() const;
    vcl::TPoint MarkerPlace() const;

    demo::TForm1* F = nullptr;
};
