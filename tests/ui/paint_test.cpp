// Painting: clipping to parents, the order of faces, graphic and windowed children, the
// loop's painting of what is dirty, and canvases that hand their pen to plain GDI calls.
#include "fixture.h"

#include "vcl/ui/windows.h"

#include <utility>
#include <vector>

namespace vcltest {
namespace {

constexpr TColorRef FormFace = 0xC0C0C0; // clBtnFace
// The low byte is red and the high one blue, so 0x0000FF is red and 0xFF0000 blue; clGreen has
// half intensity, 0x80.
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Green = 0x008000;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef White = 0xFFFFFF;

// Draws one purple polyline through the GDI call, as an edge painter does.
class TLine : public TGraphicControl {
    VCL_DECLARE_CLASS(TLine, TGraphicControl)
public:
    explicit TLine(TComponent* AOwner) : TGraphicControl(AOwner) {}
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TPen edge;
        edge.SetColor(clPurple);
        edge.SetWidth(3);
        // The pen has to be on the canvas before Handle() is taken, because Polyline is given
        // nothing but the handle and draws with the pen selected there.
        Canvas()->Pen()->Assign(&edge);
        const TPoint points[] = {Point(0, 5), Point(20, 5)};
        Polyline(Canvas()->Handle(), points, 2);
    }
};
VCL_IMPLEMENT_CLASS(TLine);

// Draws a line with whatever pen its canvas holds, and may free or move other controls
// from inside its paint.
class TPlainLine : public TGraphicControl {
    VCL_DECLARE_CLASS(TPlainLine, TGraphicControl)
public:
    explicit TPlainLine(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TControl* Victim = nullptr;
    TControl* Mover = nullptr;
    TWinControl* Elsewhere = nullptr;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        // Each order is carried out once: FreeAndNil and exchange clear the field, and Mover is
        // cleared before SetParent runs, so a paint that follows from the move cannot repeat it.
        if (Victim != nullptr) FreeAndNil(Victim);
        if (Mover != nullptr) std::exchange(Mover, nullptr)->SetParent(Elsewhere);
        const TPoint points[] = {Point(0, 1), Point(10, 1)};
        Polyline(Canvas()->Handle(), points, 2);
    }
};
VCL_IMPLEMENT_CLASS(TPlainLine);

using Paint = VclFixture;

TEST_F(Paint, AGraphicControlInAPanelIsPaintedOnlyInsideThePanel) {
    auto* panel = Make<TProbeWindow>("Panel", Form, 20, 20, 60, 40);
    panel->SetColor(clWhite);
    // Reaches 30 pixels beyond the panel's right and bottom edges.
    auto* ray = Make<TProbe>("Ray", panel, 40, 10, 50, 60);
    ray->Fill = clRed;
    // The first point is (70, 50), inside both; the second is (90, 70), inside Ray but beyond the
    // panel, which ends before (80, 60). Pixel lets pending painting run before it reads, so no
    // Process is needed here.
    TPoint in = Point(20 + 50, 20 + 30), out = Point(20 + 70, 20 + 50);
    EXPECT_EQ(Pixel(Form, in.X, in.Y), Red);
    EXPECT_EQ(Pixel(Form, out.X, out.Y), FormFace);
    EXPECT_EQ(Pixel(Form, 20 + 59, 20 + 39), Red) << "the panel's last pixel";
    EXPECT_EQ(Pixel(Form, 20 + 60, 20 + 39), FormFace) << "one beyond it";
    EXPECT_EQ(Pixel(Form, 25, 25), White) << "the panel's face";
}

TEST_F(Paint, WindowedChildrenCoverTheGraphicControlsOfTheirParent) {
    auto* graphic = Make<TProbe>("Graphic", Form, 10, 10, 80, 80);
    auto* window = Make<TProbeWindow>("Window", Form, 30, 30, 20, 20);
    window->SetColor(clBlue);
    graphic->BringToFront();
    EXPECT_EQ(Pixel(Form, 40, 40), Blue);
    EXPECT_EQ(Pixel(Form, 15, 15), Red);
}

TEST_F(Paint, SendToBackPutsAGraphicControlBeneathItsGraphicSiblings) {
    auto* a = Make<TProbe>("A", Form, 10, 10, 40, 40);
    auto* b = Make<TProbe>("B", Form, 30, 30, 40, 40);
    b->Fill = clGreen;
    // The two overlap from 30 to 50 both ways, and (40, 40) lies in that part. The one made later
    // is on top until SendToBack moves it to index 0, the bottom.
    EXPECT_EQ(Pixel(Form, 40, 40), Green);
    b->SendToBack();
    EXPECT_EQ(Pixel(Form, 40, 40), Red);
    EXPECT_EQ(Form->Controls(0), b);
    EXPECT_EQ(Form->Controls(1), a);
    // Hit testing follows the order too.
    Click(At(Form, 40, 40));
    EXPECT_EQ(Journal.front(), "A:down 30,30");
}

TEST_F(Paint, RefreshPaintsAtOnceWithThePenTheCanvasHolds) {
    auto* line = Make<TLine>("Line", Form, 100, 50, 30, 10);
    // Gets the first paint over with before the log starts, so the log and the second paint belong
    // to Refresh alone.
    Process();
    StartLog(Form);
    line->Refresh();
    ASSERT_EQ(line->Paints, 2);
    std::vector<TDrawRecord> polylines;
    for (const TDrawRecord& r : Log(Form))
        if (r.Kind == dkPolyline) polylines.push_back(r);
    ASSERT_EQ(polylines.size(), 1u);
    // The log keeps the points in the control's own coordinates; on the surface, (10, 5) of the
    // line lies at (110, 55).
    EXPECT_EQ(polylines[0].Points, (std::vector<TPoint>{Point(0, 5), Point(20, 5)}));
    EXPECT_EQ(polylines[0].Pen, (TPenDesc{0x800080, 3, psSolid}));
    EXPECT_EQ(Form->Surface()->Pixels().Pixel(100 + 10, 50 + 5), 0x800080u);
}

TEST_F(Paint, EveryPaintStartsWithTheToolsOfANewCanvas) {
    auto* purple = Make<TLine>("Purple", Form, 10, 10, 30, 10);
    auto* plain = Make<TPlainLine>("Plain", Form, 10, 30, 30, 10);
    Process();
    purple->Refresh();
    plain->Refresh();
    EXPECT_EQ(Form->Surface()->Pixels().Pixel(10 + 5, 30 + 1), 0x000000u) << "a black pen";
    // The line runs along y 1, so a pen 3 wide left over from Purple would have coloured y 2 as
    // well.
    EXPECT_EQ(Form->Surface()->Pixels().Pixel(10 + 5, 30 + 2), FormFace) << "one pixel wide";
}

TEST_F(Paint, ChildrenFreedOrMovedByAPaintHandlerAreSkipped) {
    auto* panel = Make<TProbeWindow>("Panel", Form, 100, 100, 50, 50);
    auto* wrecker = Make<TPlainLine>("Wrecker", Form, 10, 10, 30, 10);
    auto* victim = Make<TPlainLine>("Victim", Form, 10, 30, 30, 10);
    auto* mover = Make<TPlainLine>("Mover", Form, 10, 50, 30, 10);
    // Set before the first Process, so that pass does the damage: Wrecker, added before Victim and
    // Mover, paints first and takes them away while the form still has them to paint.
    wrecker->Victim = victim;
    wrecker->Mover = mover;
    wrecker->Elsewhere = panel;
    Process();
    // The counts start again after the damage, and victim dangles by now; Refresh shows what the
    // form still paints. Mover keeps its top of 50 in a panel 50 high, so it is out of view there
    // too.
    wrecker->Paints = mover->Paints = 0;
    Form->Refresh();
    EXPECT_EQ(wrecker->Paints, 1);
    EXPECT_EQ(mover->Parent(), panel);
    EXPECT_EQ(mover->Paints, 0) << "moved out of the form's paint, and off the panel's face";
    EXPECT_EQ(Form->ControlCount(), 2);
}

TEST_F(Paint, InvalidatePaintsOnlyWhenTheLoopComesRound) {
    auto* line = Make<TLine>("Line", Form, 100, 50, 30, 10);
    Process();
    line->Invalidate();
    EXPECT_EQ(line->Paints, 1);
    Process();
    EXPECT_EQ(line->Paints, 2);
    // A form that is hidden paints nothing.
    Form->Hide();
    line->Invalidate();
    Process();
    EXPECT_EQ(line->Paints, 2);
}

// Each area marked is a pass over the window's tree; many at once, as a form shown for the
// first time marks them, are painted as their bounding box in one pass.
TEST_F(Paint, ManyAreasMarkedAtOnceArePaintedInOnePass) {
    // Made first, it lies beneath the probes and spans their row, so it paints once for each pass
    // that touches the row. The probes are 4 wide in steps of 7, so their areas do not meet, and
    // 40 separate passes would add 40 paints.
    auto* line = Make<TLine>("Line", Form, 0, 100, 300, 10);
    std::vector<TProbe*> probes;
    for (int k = 0; k < 40; ++k)
        probes.push_back(Make<TProbe>("P" + std::to_string(k), Form, 5 + 7 * k, 102, 4, 4));
    Process();
    const int before = line->Paints;
    for (TProbe* probe : probes) {
        probe->Fill = clGreen;
        probe->Invalidate();
    }
    Process();
    EXPECT_EQ(line->Paints, before + 1) << "the line lies under every area marked";
    for (const TProbe* probe : probes)
        EXPECT_EQ(Pixel(Form, probe->Left() + 1, probe->Top() + 1), Green) << probe->Name();
}

TEST_F(Paint, HeldPaintingWaitsAndTheOutermostReleasePaintsWhatChangedOnce) {
    auto* a = Make<TLine>("A", Form, 10, 10, 30, 10);
    auto* b = Make<TProbe>("B", Form, 200, 100, 20, 20);
    b->NotePaint = true;
    Process();
    Journal.clear();
    {
        // Naming A holds its whole window: B, a sibling elsewhere on the form, is held with it.
        TPaintHold hold(a);
        a->Refresh();
        b->Fill = clGreen;
        b->Refresh();
        a->Refresh();
        Process();
        EXPECT_EQ(a->Paints, 1) << "neither Refresh nor the loop paints a held window";
        EXPECT_TRUE(Journal.empty());
        EXPECT_EQ(Form->Surface()->Pixels().Pixel(205, 105), Red);
        TPaintHold inner(b);
        inner.Release();
        EXPECT_EQ(a->Paints, 1) << "an inner hold's end paints nothing";
        // Paints at once, without the loop. Two Refresh calls on A under the hold make one paint,
        // and leaving the scope after an explicit Release adds none, as the later count of 3
        // shows.
        hold.Release();
        EXPECT_EQ(a->Paints, 2);
        EXPECT_EQ(Journal, TJournal{"B:paint"});
        EXPECT_EQ(Form->Surface()->Pixels().Pixel(205, 105), Green);
    }
    a->Refresh();
    EXPECT_EQ(a->Paints, 3) << "Refresh paints at once again";
}

// What comes into a held window has never been painted there: it is painted once, where the
// hold leaves it, and from then on its moves repaint where it was, in whichever window.
TEST_F(Paint, AControlThatComesUnderAHoldIsPaintedWhereTheHoldLeavesIt) {
    auto* other = MakeForm<TProbeForm>("Other", 0, 0, 100, 100);
    other->Show();
    TProbe* probe = nullptr;
    {
        TPaintHold hold(Form);
        // Comes and moves before it is ever painted, so there is no old place at (15, 15) to
        // repair and just (65, 15) turns red.
        probe = Make<TProbe>("P", Form, 10, 10, 20, 20);
        probe->SetLeft(60);
        Process();
        EXPECT_EQ(Form->Surface()->Pixels().Pixel(65, 15), FormFace);
    }
    EXPECT_EQ(Pixel(Form, 65, 15), Red);
    EXPECT_EQ(Pixel(Form, 15, 15), FormFace);
    probe->SetLeft(10);
    EXPECT_EQ(Pixel(Form, 65, 15), FormFace);
    EXPECT_EQ(Pixel(Form, 15, 15), Red);
    {
        TPaintHold hold(Form);
        auto* mover = Make<TProbe>("M", Form, 100, 10, 20, 20);
        // Left is still 100 here, outside the client area of Other, until SetLeft(50) brings it
        // into view at (55, 15).
        mover->SetParent(other);
        mover->SetLeft(50);
        EXPECT_EQ(Pixel(other, 55, 15), Red) << "the window it went to is not held";
        mover->SetLeft(10);
        EXPECT_EQ(Pixel(other, 55, 15), FormFace);
    }
}

// The platform's redraw switch, sent to the form or to a control on it: off, nothing paints
// and twice off is still once; on again, the next Update paints what changed, once.
TEST_F(Paint, TheRedrawSwitchHoldsTheWindowsPaintingUntilItIsOnAgain) {
    auto* a = Make<TLine>("A", Form, 10, 10, 30, 10);
    auto* panel = Make<TProbeWindow>("Panel", Form, 100, 100, 50, 50);
    Process();
    // A is not inside Panel, yet a switch sent to Panel stops it too, since both are painted on
    // the form's surface.
    for (TWinControl* sender :
         {static_cast<TWinControl*>(Form), static_cast<TWinControl*>(panel)}) {
        const int before = a->Paints;
        sender->Perform(WM_SETREDRAW, 0, 0);
        // Unlike nested TPaintHold objects, the switch does not count: the single 1 that follows
        // undoes both.
        sender->Perform(WM_SETREDRAW, 0, 0);
        for (int i = 0; i < 3; ++i) a->Refresh();
        Process();
        EXPECT_EQ(a->Paints, before) << sender->Name();
        sender->Perform(WM_SETREDRAW, 1, 0);
        EXPECT_EQ(a->Paints, before) << "switched on, it waits for the next paint";
        Form->Update();
        EXPECT_EQ(a->Paints, before + 1) << sender->Name();
        a->Refresh();
        EXPECT_EQ(a->Paints, before + 2) << "Refresh paints at once again";
    }
    // A window freed while switched off takes the switch with it.
    auto* other = Make<TProbeWindow>("Other", Form, 10, 100, 20, 20);
    other->Perform(WM_SETREDRAW, 0, 0);
    other->Free();
    const int before = a->Paints;
    // Would paint nothing if the freed window's switch still held the form.
    a->Refresh();
    EXPECT_EQ(a->Paints, before + 1);
}

TEST_F(Paint, AHoldLeftWithoutReleaseLeavesWhatItMarkedToTheLoop) {
    auto* probe = Make<TProbe>("P", Form, 10, 10, 20, 20);
    Process();
    try {
        TPaintHold hold(probe);
        probe->Fill = clGreen;
        probe->Refresh();
        // The exception skips Release; leaving the block then just ends the hold, and what was
        // marked waits for the loop, hence red on the surface and green through Pixel.
        throw EAbort("cancelled");
    } catch (const EAbort&) {
    }
    EXPECT_EQ(Form->Surface()->Pixels().Pixel(15, 15), Red);
    EXPECT_EQ(Pixel(Form, 15, 15), Green);

    // The held window may go away meanwhile.
    auto* other = MakeForm<TProbeForm>("Other", 0, 0, 100, 100);
    other->Show();
    TPaintHold hold(other);
    // The hold outlives its window here. Release, and the destructor at the end of the test, must
    // cope with that; there is no expectation, the test passes by getting through.
    other->Free();
    hold.Release();
    Process();
}

TEST_F(Paint, MovingAControlRepaintsWhereItWasAndWhereItIs) {
    auto* probe = Make<TProbe>("P", Form, 10, 10, 20, 20);
    EXPECT_EQ(Pixel(Form, 15, 15), Red);
    probe->SetLeft(60);
    EXPECT_EQ(Pixel(Form, 15, 15), FormFace);
    EXPECT_EQ(Pixel(Form, 65, 15), Red);
    probe->SetVisible(false);
    EXPECT_EQ(Pixel(Form, 65, 15), FormFace);
}

TEST_F(Paint, MovingAControlIntoAnotherContainerMakesItsPositionRelativeToThatOne) {
    auto* panel = Make<TProbeWindow>("Panel", Form, 100, 100, 80, 80);
    panel->SetColor(clWhite);
    auto* probe = Make<TProbe>("P", Form, 10, 10, 20, 20);
    probe->SetParent(panel);
    EXPECT_EQ(probe->Left(), 10);
    // Left and Top stay 10 but now count from the panel at (100, 100): (110, 110) on the form,
    // (214, 182) on the desktop.
    EXPECT_EQ(probe->ClientOrigin(), Point(104 + 110, 72 + 110));
    EXPECT_EQ(Pixel(Form, 115, 115), Red);
    EXPECT_EQ(Pixel(Form, 15, 15), FormFace);
    EXPECT_EQ(panel->ControlCount(), 1);
    EXPECT_EQ(Form->ControlCount(), 1);
}

TEST_F(Paint, TheDesktopShowsTheFormsInTheirFrames) {
    Make<TProbe>("P", Form, 10, 10, 20, 20);
    Process();
    TSurface desktop = Host().Desktop();
    EXPECT_EQ(desktop.Pixel(104 + 15, 72 + 15), Red);
    EXPECT_EQ(desktop.Pixel(104 + 100, 72 + 100), FormFace);
    // The form starts at y 50 and its client area at 72, so y 60 is in the caption; (5, 5) lies
    // outside the form.
    EXPECT_EQ(desktop.Pixel(150, 60), 0x800000u) << "the active caption bar";
    EXPECT_EQ(desktop.Pixel(5, 5), 0x808000u) << "the desktop's background";
    std::string path = ::testing::TempDir() + "desktop.png";
    Host().SaveDesktopPng(path);
    // A result of 0 needs a file that was there, so this checks that the picture was written and
    // clears it away.
    EXPECT_EQ(std::remove(path.c_str()), 0);
}

// What painting and invalidation clip to: a control's rectangle on its window's surface,
// and the part of it that every container up the chain leaves in view.
TEST_F(Paint, SurfaceRectsAreCutDownByEveryContainerOnTheWay) {
    auto* outer = Make<TProbeWindow>("Outer", Form, 10, 10, 100, 80);
    auto* inner = Make<TProbeWindow>("Inner", outer, 60, 50, 100, 100);
    auto* inside = Make<TProbe>("Inside", inner, 20, 10, 50, 50);
    auto* beyond = Make<TProbe>("Beyond", inner, 200, 0, 10, 10);
    const TRect client = Rect(0, 0, Form->ClientWidth(), Form->ClientHeight());
    // Bounds are summed up the chain and not cut: Inner starts at 10 + 60 and 10 + 50, so (70,
    // 60). Visible is what the containers leave of them: Inner ends at Outer's (110, 90), and so
    // does Inside, which starts at (90, 70). Beyond has nothing left, and that comes back as the
    // all-zero rectangle, not an inside-out one.
    const struct {
        TControl* Control;
        TRect Bounds, Visible;
    } cases[] = {
        {Form, client, client},
        {outer, Rect(10, 10, 110, 90), Rect(10, 10, 110, 90)},
        {inner, Rect(70, 60, 170, 160), Rect(70, 60, 110, 90)},
        {inside, Rect(90, 70, 140, 120), Rect(90, 70, 110, 90)},
        {beyond, Rect(270, 60, 280, 70), TRect{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control->Name());
        TRect bounds, visible;
        ASSERT_TRUE(c.Control->SurfaceRect(bounds, visible));
        EXPECT_EQ(bounds, c.Bounds);
        EXPECT_EQ(visible, c.Visible);
    }
    // Without a parent it has no window to be placed in; owned by Form, it is still freed with it.
    auto* loose = new TProbeWindow(Form);
    TRect bounds, visible;
    EXPECT_FALSE(loose->SurfaceRect(bounds, visible)) << "no window, no surface";
    // Being unattached passes down: Inside fails once the chain above it ends in loose.
    inner->SetParent(loose);
    EXPECT_FALSE(inside->SurfaceRect(bounds, visible));
}

} // namespace
} // namespace vcltest
