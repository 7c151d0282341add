/*
 * Brings up the demo form for each test and turns ray pieces into clicks on it. SetUp registers
 * the component classes before CreateForm, which needs them to read the stored description. The
 * piece lookups read the button's current rays on every call, so pointers from before a new drop
 * shouldn't be kept.
 */
#include "tests/demo/demo_fixture.h"

#include "tests/lumifan/ray_pieces.h"

#include "vcl/stdctrls/stdreg.h"

#include <cmath>

using namespace vcl;

void DemoTest::SetUp() {
    VclFixture::SetUp();
    Form->Hide();
    RegisterStandardControls();
    lumifan::RegisterLumifan();
    Application->CreateForm(demo::Form1);
    F = demo::Form1;
    F->Show();
    Process();
}

void DemoTest::TearDown() {
    demo::Form1 = nullptr;
    VclFixture::TearDown();
}

void DemoTest::ClickLumifan() {
    Click(At(F->Lumifan1, 12, 12));
}

void DemoTest::PressRayTo(TControl* target) {
    // A failed assertion leaves only this helper; the calling test runs on.
    const lumifan::TRay* piece = FormPieceTo(target);
    ASSERT_NE(piece, nullptr) << "no ray to " << target->Name();
    const int last = piece->Points()->Count() - 1;
    const TPoint from = Vertex(piece, last - 1), to = Vertex(piece, last);
    const double dx = to.X - from.X, dy = to.Y - from.Y;
    // Steps 8 pixels back along the last segment: from (10, 50) to (40, 90) the length is 50, back
    // is 0.16 and the press lands on (35, 84).
    const double back = 8 / std::hypot(dx, dy);
    const TPoint on(std::lround(to.X - dx * back), std::lround(to.Y - dy * back));
    Click(F->ClientToScreen(on));
}

void DemoTest::PressElsewhere() {
    Click(At(F, 260, 120));
}

std::vector<lumifan::TRay*> DemoTest::Pieces() const {
    return RayPieces(*F->Lumifan1);
}

std::vector<lumifan::TRay*> DemoTest::PiecesTo(const TControl* target) const {
    std::vector<lumifan::TRay*> pieces;
    for (lumifan::TRay* piece : Pieces())
        if (piece->EndControl() == target) pieces.push_back(piece);
    return pieces;
}

// Null when no piece to the target has the form as its parent.
lumifan::TRay* DemoTest::FormPieceTo(const TControl* target) const {
    for (lumifan::TRay* piece : PiecesTo(target))
        if (piece->Parent() == F) return piece;
    return nullptr;
}

TPoint DemoTest::Vertex(const lumifan::TRay* piece, int index) {
    SmallInt x = 0, y = 0;
    piece->Points()->GetPoint(index, x, y);
    return Point(x, y);
}

std::string DemoTest::MarkerParent() const {
    return F->Image1->Parent() ? F->Image1->Parent()->Name() : "(none)";
}

TPoint DemoTest::MarkerPlace() const {
    return Point(F->Image1->Left(), F->Image1->Top());
}
