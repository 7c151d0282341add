/*
 * Checks what a graph link draws by comparing the line calls in the drawing log with points worked
 * out by hand. PaintFixture::Paint repaints a link with the log switched on and reduces the
 * records to TCall values, which compare by kind and points. Records gives the full records of
 * that same paint where pens and brushes matter, so it must be read before the next Paint clears
 * the log. Expected points are in the link's client coordinates, while vertices are given in those
 * of the form.
 */
#include "graphlnk/graphlnk.h"

#include "link_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vcl;
using namespace graphlnk;

namespace {

// One drawing call of the link, as the drawing log shows it.
struct TCall {
    TDrawKind Kind;
    std::vector<TPoint> Points;
    friend bool operator==(const TCall&, const TCall&) = default;
};

// gtest finds this operator through the namespace of TCall and prints mismatching calls with it.
// The kind is used as an index, so the names must follow the enumerators of TDrawKind in order and
// number.
std::ostream& operator<<(std::ostream& os, const TCall& c) {
    static const char* names[] = {"MoveTo",  "LineTo",    "Polyline", "Polygon", "Rectangle",
                                  "Ellipse", "RoundRect", "FillRect", "TextOut", "DrawBitmap"};
    os << names[c.Kind];
    for (TPoint p : c.Points) os << " (" << p.X << ", " << p.Y << ")";
    return os;
}

TCall PL(std::vector<TPoint> p) {
    return {dkPolyline, std::move(p)};
}
TCall PG(std::vector<TPoint> p) {
    return {dkPolygon, std::move(p)};
}
TCall MT(TPoint p) {
    return {dkMoveTo, {p}};
}
// A LineTo record holds both ends of the segment, the pen's position first, so each stroke of an
// angle head can be checked without looking at the MoveTo before it.
TCall LT(TPoint from, TPoint to) {
    return {dkLineTo, {from, to}};
}

class PaintFixture : public LinkFixture {
protected:
    // Repaints the link and returns its line drawing calls.
    std::vector<TCall> Paint(TGraphLink* link) {
        // Paint messages still waiting from the link's setup are handled before the log is
        // cleared, so that the records kept come from the Refresh below.
        Application->ProcessMessages();
        DC().ClearLog();
        DC().EnableLog(true);
        link->Refresh();
        DC().EnableLog(false);
        std::vector<TCall> calls;
        for (const TDrawRecord& r : DC().Log())
            if (r.Kind == dkPolyline || r.Kind == dkPolygon || r.Kind == dkMoveTo ||
                r.Kind == dkLineTo)
                calls.push_back({r.Kind, r.Points});
        return calls;
    }
    // Returns a copy of the log. Logging is off after Paint but nothing has cleared the records,
    // so they are still those of the last paint, including the kinds that Paint filters out.
    std::vector<TDrawRecord> Records() { return DC().Log(); }
};

// One row of the table: the settings of a link and the line calls they must produce, in drawing
// order.
struct HeadCase {
    TEdgeDirect Direction;
    TBox Box;
    TArrowPlace Place;
    TArrowStyle Style;
    int ArrowHeight;
    std::vector<TCall> Calls;
};

class ArrowHeads : public PaintFixture, public ::testing::WithParamInterface<HeadCase> {};

// The whole list is compared, so order counts too: first the edge, then the head at its end, then
// the one at its start.
TEST_P(ArrowHeads, AreDrawnAfterTheShortenedEdge) {
    const HeadCase& c = GetParam();
    auto* link = AddLink(c.Box);
    link->SetDirection(c.Direction);
    link->SetArrowPlace(c.Place);
    link->SetArrowStyle(c.Style);
    link->SetArrowHeight(SmallInt(c.ArrowHeight));
    EXPECT_EQ(Paint(link), c.Calls);
}

// A free edHorRight link 100 wide and 20 high runs from (0, 10) to (100, 10) in its client
// coordinates; an edVertDown one 20 wide and 100 high from (10, 0) to (10, 100).
constexpr TBox Flat{20, 30, 100, 20};
constexpr TBox Tall{20, 30, 20, 100};

// With height 6 a head reaches 6 back from its tip and 6 to either side: the forward tip (100, 10)
// has its base corners at (94, 4) and (94, 16), and the edge stops at the base. A middle head
// leaves the edge whole; its tip lies half the height past the midpoint, 50 + 3 = 53, and its base
// at 53 - 6 = 47. An angle has the same three corners but is drawn as two strokes, each starting
// from the tip.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowHeads,
    ::testing::Values(HeadCase{edHorRight, Flat, apNone, asTriangle, 6, {PL({{0, 10}, {100, 10}})}},
                      HeadCase{edHorRight,
                               Flat,
                               apForward,
                               asTriangle,
                               6,
                               {PL({{0, 10}, {94, 10}}), PG({{94, 4}, {100, 10}, {94, 16}})}},
                      HeadCase{edHorRight,
                               Flat,
                               apBackward,
                               asTriangle,
                               6,
                               {PL({{6, 10}, {100, 10}}), PG({{6, 4}, {0, 10}, {6, 16}})}},
                      HeadCase{edHorRight,
                               Flat,
                               apMiddle,
                               asTriangle,
                               6,
                               {PL({{0, 10}, {100, 10}}), PG({{47, 4}, {53, 10}, {47, 16}})}},
                      // 7 div 2 moves the tip by 3, not 3.5.
                      HeadCase{edHorRight,
                               Flat,
                               apMiddle,
                               asTriangle,
                               7,
                               {PL({{0, 10}, {100, 10}}), PG({{46, 4}, {53, 10}, {46, 16}})}},
                      HeadCase{edHorRight,
                               Flat,
                               apBoth,
                               asTriangle,
                               6,
                               {PL({{6, 10}, {94, 10}}), PG({{94, 4}, {100, 10}, {94, 16}}),
                                PG({{6, 4}, {0, 10}, {6, 16}})}},
                      HeadCase{edHorRight,
                               Flat,
                               apBoth,
                               asAngle,
                               6,
                               {PL({{6, 10}, {94, 10}}), MT({100, 10}), LT({100, 10}, {94, 4}),
                                MT({100, 10}), LT({100, 10}, {94, 16}), MT({0, 10}),
                                LT({0, 10}, {6, 4}), MT({0, 10}), LT({0, 10}, {6, 16})}},
                      HeadCase{edHorRight,
                               Flat,
                               apMiddle,
                               asAngle,
                               6,
                               {PL({{0, 10}, {100, 10}}), MT({53, 10}), LT({53, 10}, {47, 4}),
                                MT({53, 10}), LT({53, 10}, {47, 16})}},
                      HeadCase{edVertDown,
                               Tall,
                               apForward,
                               asTriangle,
                               6,
                               {PL({{10, 0}, {10, 94}}), PG({{16, 94}, {10, 100}, {4, 94}})}}));

// Exposes the canvas and the drawing offset, as a descendant may use them.
class TOpenLink : public TGraphLink {
public:
    using TGraphLink::TGraphLink;
    TCanvas* OwnCanvas() const { return Canvas(); }
    void ShiftDrawing(TPoint by) {
        FUseDrawOffset = true;
        FDrawOffset = by;
    }
};

// The test sets no colours itself: it relies on AddLink returning a link with a red edge pen, a
// blue arrow pen and a yellow arrow brush.
TEST_F(PaintFixture, DrawsTheEdgeWithTheEdgePenAndTheHeadsWithTheArrowTools) {
    auto* link = AddLink<TOpenLink>(Flat);
    link->SetDirection(edHorRight);
    link->SetArrowPlace(apForward);
    link->EdgePen()->SetWidth(1);
    Paint(link);
    std::vector<TDrawRecord> drawn;
    for (const TDrawRecord& r : Records())
        if (r.Kind == dkPolyline || r.Kind == dkPolygon) drawn.push_back(r);
    // An ASSERT and not an EXPECT, since the lines below index both records.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Pen.Color, TColorRef(clRed));
    EXPECT_EQ(drawn[1].Pen.Color, TColorRef(clBlue));
    EXPECT_EQ(drawn[1].Brush.Color, TColorRef(clYellow));
    // The canvas keeps the last pen but gets its brush back.
    EXPECT_EQ(link->OwnCanvas()->Pen()->Color(), clBlue);
    EXPECT_EQ(link->OwnCanvas()->Brush()->Color(), clWhite);
}

// Paints one link that gets its tools through the setters and one whose own tool objects are
// assigned to, and expects the same look from both. The pens differ in colour and width. Equal
// looks could still both be wrong, so the last pen is also compared with the arrow pen's clNavy.
TEST_F(PaintFixture, ToolsGivenThroughTheSettersActAsToolsSetOnTheirObjects) {
    TPen edge, arrow;
    TBrush brush;
    edge.SetColor(clGreen);
    edge.SetWidth(3);
    arrow.SetColor(clNavy);
    arrow.SetWidth(2);
    brush.SetColor(clAqua);
    struct TLook {
        std::vector<TCall> Calls;
        std::vector<TPenDesc> Pens;
        std::vector<TBrushDesc> Brushes;
        TRect Bounds; // the pens' widths set the margins
    };
    // Each link alone on the form, painted once.
    auto look = [&](bool throughSetters) {
        auto* link = AddLink(Flat);
        link->SetDirection(edHorRight);
        link->SetArrowPlace(apBoth);
        if (throughSetters) {
            link->SetEdgePen(&edge);
            link->SetArrowPen(&arrow);
            link->SetArrowBrush(&brush);
        } else {
            link->EdgePen()->Assign(&edge);
            link->ArrowPen()->Assign(&arrow);
            link->ArrowBrush()->Assign(&brush);
        }
        // Braced initialisers are evaluated from left to right, so the bounds are read after the
        // paint, and the records collected below belong to that paint.
        TLook seen{Paint(link), {}, {}, link->BoundsRect()};
        for (const TDrawRecord& r : Records()) {
            seen.Pens.push_back(r.Pen);
            seen.Brushes.push_back(r.Brush);
        }
        link->Free();
        return seen;
    };
    const TLook given = look(true), set = look(false);
    EXPECT_EQ(given.Calls, set.Calls);
    EXPECT_EQ(given.Pens, set.Pens);
    EXPECT_EQ(given.Brushes, set.Brushes);
    EXPECT_EQ(given.Bounds, set.Bounds);
    EXPECT_EQ(given.Pens.back().Color, TColorRef(clNavy)) << "the heads come last";

    auto* link = AddLink(Flat);
    link->SetEdgePen(&edge);
    EXPECT_EQ(link->EdgePen()->Width(), 3);
    // From now on the objects hold the tools.
    link->EdgePen()->SetColor(clFuchsia);
    Paint(link);
    // Records returns a new vector at each call, so one copy is kept here: find_if needs begin and
    // end of the same container, and edgeLine points into it afterwards.
    const std::vector<TDrawRecord> records = Records();
    const auto edgeLine = std::find_if(records.begin(), records.end(),
                                       [](const TDrawRecord& r) { return r.Kind == dkPolyline; });
    ASSERT_NE(edgeLine, records.end());
    EXPECT_EQ(edgeLine->Pen.Color, TColorRef(clFuchsia));
}

// Each expected point is the unshifted one plus (5, 7): the edge's start (0, 10) becomes (5, 17)
// and the tip (100, 10) becomes (105, 17).
TEST_F(PaintFixture, ADrawOffsetShiftsTheEdgeAndTheHeads) {
    auto* link = AddLink<TOpenLink>(Flat);
    link->SetDirection(edHorRight);
    link->SetArrowPlace(apForward);
    link->ShiftDrawing(Point(5, 7));
    EXPECT_EQ(Paint(link),
              (std::vector<TCall>{PL({{5, 17}, {99, 17}}), PG({{99, 11}, {105, 17}, {99, 23}})}));
}

// Half of 30 + 40 is 35, which is the point (40, 15). With the tip 3 further on at (40, 18), the
// base lies 6 back at y = 12 and its corners at x = 46 and x = 34. The test sets no place, style
// or height, so it also relies on a new link having a middle triangle of height 6.
TEST_F(PaintFixture, AMiddleHeadSitsHalfwayAlongThePolyline) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 100), Point(130, 100));
    link->SetParent(Form);
    link->Points()->Add(130, 140);
    // In client coordinates (10, 10), (40, 10), (40, 50): half of 70 lies 5 down the second
    // segment, and the tip moves on by 3.
    EXPECT_EQ(Paint(link), (std::vector<TCall>{PL({{10, 10}, {40, 10}, {40, 50}}),
                                               PG({{46, 12}, {40, 18}, {34, 12}})}));
}

// The vertices are (100, 100) twice, (150, 100), which gets hidden, and (150, 150). The repeat and
// the corner drop out, and one slanting line from the first to the last remains.
TEST_F(PaintFixture, HiddenAndRepeatedVerticesAreLeftOut) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 100), Point(100, 100));
    link->SetParent(Form);
    link->SetArrowPlace(apNone);
    link->Points()->Add(150, 100);
    link->Points()->Add(150, 150);
    {
        // Hidden as the end computation would hide it.
        TPointList& points = *link->Points();
        // While Locked is set the list raises no change and keeps none pending, so the link is not
        // told and does not place its vertices anew in response.
        points.Locked = true;
        points.SetShown(2, false);
        points.Locked = false;
    }
    EXPECT_EQ(Paint(link), (std::vector<TCall>{PL({{10, 10}, {60, 60}})}));
}

// Three links without a segment to draw: one given only a start point, one whose two points
// coincide and one with no points. Neither edge nor head may appear, and the hit test must fail
// even at (10, 10), where the first vertex lies in the two tests above.
TEST_F(PaintFixture, NothingIsDrawnWithoutTwoDistinctPoints) {
    auto* single = TGraphLink::CreateEmpty<TGraphLink>(Form);
    single->SetParent(Form);
    single->SetStartPoint(Point(50, 50));
    EXPECT_EQ(Paint(single), std::vector<TCall>{});
    EXPECT_FALSE(single->HitTest(10, 10));

    auto* same = TGraphLink::CreateBetween<TGraphLink>(Form, Point(80, 80), Point(80, 80));
    same->SetParent(Form);
    EXPECT_EQ(Paint(same), std::vector<TCall>{});
    EXPECT_FALSE(same->HitTest(10, 10));

    auto* empty = TGraphLink::CreateEmpty<TGraphLink>(Form);
    empty->SetParent(Form);
    EXPECT_EQ(Paint(empty), std::vector<TCall>{});
}

// The ends are fixed points here, so each move shifts the vertices and the drawing stays the same
// in client coordinates. Left and Top are set one after the other and both shifts must arrive: the
// start goes from (100, 50) to (130, 45).
TEST_F(PaintFixture, AFixedLinkMovedFromOutsideTakesItsVerticesAlong) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 50), Point(200, 80));
    link->SetParent(Form);
    link->SetArrowPlace(apNone);
    const std::vector<TCall> drawn{PL({{10, 10}, {110, 40}})};
    EXPECT_EQ(Paint(link), drawn);
    link->SetLeft(link->Left() + 30);
    link->SetTop(link->Top() - 5);
    EXPECT_EQ(Paint(link), drawn);
    EXPECT_EQ(link->StartPoint(), Point(130, 45));
    EXPECT_EQ(link->EndPoint(), Point(230, 75));
}

// Here the ends follow from the bounds: the line runs from 3 inside the lower left corner to 3
// inside the upper right one. With the corner moved to (50, 60) and the size kept, the first
// vertex is (50 + 3, 60 + 37) = (53, 97) on the form.
TEST_F(PaintFixture, AFreeLinkMovedFromOutsidePlacesItsEndsAgain) {
    auto* link = AddLink(TBox{0, 0, 100, 40});
    link->SetArrowPlace(apNone);
    const std::vector<TCall> drawn{PL({{3, 37}, {97, 3}})};
    EXPECT_EQ(Paint(link), drawn);
    link->SetBounds(50, 60, 100, 40);
    EXPECT_EQ(Paint(link), drawn);
    SmallInt x = 0, y = 0;
    link->Points()->GetPoint(0, x, y);
    EXPECT_EQ(Point(x, y), Point(53, 97));
}

} // namespace
