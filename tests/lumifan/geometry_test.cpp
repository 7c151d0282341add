// Where rays start and end, and the crossing test, on the worked numbers.
#include "tests/lumifan/lumifan_fixture.h"

#include "lumifan/raycross.h"

#include <cstdint>
#include <optional>
#include <random>

using namespace vcl;
using namespace lumifan;
using namespace graphlnk;

namespace {

using GeometryTest = LumifanFixture;

// Checks where a dropped ray starts and ends and when it counts as crossing a control, with
// numbers small enough to follow by hand. The start tests use a missing, a nested and an invisible
// source. The end cases give the button a model link whose handler reports a shape, then compare
// the end of the single piece with a fixed point or with the end the link chooses under
// attDefault. The crossing cases put a ray with set ends before RayCrosses, and a random run
// compares LineCrossesBox with a plain edge by edge version.
struct TBox {
    int Left, Top, Width, Height;
};

// The form is moved off the screen's origin so that screen and client coordinates differ. Its
// client area begins 1 right of and 19 below its corner at (30, 20), hence (31, 39), while the
// piece lies on the form and so starts at (0, 0).
TEST_F(GeometryTest, WithoutASourceRaysStartAtTheFormsClientOrigin) {
    Form->SetBounds(30, 20, 400, 300);
    Form->SetBorderStyle(bsSingle);
    Button->SetSource(nullptr);
    Button->Targets()->Add(Panel("Target", Form, 300, 100, 40, 40));
    Button->DropRays();
    EXPECT_EQ(Button->SourcePoint(), Form->ClientToScreen(Point(0, 0)));
    EXPECT_EQ(Button->SourcePoint(), Point(31, 39));
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->StartPoint(), Point(0, 0));
}

// In the holder's client coordinates the centre is (16 + 8, 8 + 8) = (24, 16). UpdateSourcePoint
// must find it without a drop.
TEST_F(GeometryTest, TheSourcePointIsTheSourcesCentreOnTheScreen) {
    auto* holder = Panel("Holder", Form, 50, 60, 100, 100);
    Button->SetSource(Panel("Source", holder, 16, 8, 16, 16));
    Button->UpdateSourcePoint();
    EXPECT_EQ(Button->SourcePoint(), holder->ClientToScreen(Point(24, 16)));
}

// The pieces lie on the holder, the form and the outer panel, none on the hidden source. The
// centre is (24, 16) in the holder, (34, 76) on the form and (34 - 200, 76 - 40) = (-166, 36) in
// the outer panel, so a start may lie outside its own parent.
TEST_F(GeometryTest, AnInvisibleSourceSendsEveryPieceFromItsCentre) {
    auto* holder = Panel("Holder", Form, 10, 60, 100, 100);
    auto* source = Panel("Source", holder, 16, 8, 16, 16);
    source->SetVisible(false);
    auto* outer = Panel("Outer", Form, 200, 40, 180, 200);
    Aim(source, {Panel("Target", outer, 60, 60, 40, 40)});
    Button->DropRays();
    ASSERT_EQ(Pieces().size(), 3u);
    for (TRay* piece : Pieces())
        EXPECT_EQ(piece->StartPoint(), piece->Parent()->ScreenToClient(Button->SourcePoint()))
            << piece->Parent()->Name();
}

struct TEndCase {
    const char* Name;
    TArrowPlace Place;
    TAttachment Attachment;
    TShapeType Shape;
    TBox Target;               // on the form, whose client coordinates are the screen's
    TPoint Start;              // the centre of an invisible source
    std::optional<TPoint> End; // none: where the link itself puts it
    friend void PrintTo(const TEndCase& c, std::ostream* os) { *os << c.Name; }
};

class EndTest : public GeometryTest, public ::testing::WithParamInterface<TEndCase> {
public:
    // Expects exactly one piece, so it also fails when an earlier drop's pieces are still there.
    // The empty case returns a zero point because EXPECT_EQ does not stop the function and
    // indexing an empty list would be undefined.
    TPoint DropAndEnd(TAttachment attachment) {
        Button->SetTargetsAttachment(attachment);
        Button->DropRays();
        EXPECT_EQ(Pieces().size(), 1u);
        return Pieces().empty() ? TPoint{} : Pieces()[0]->EndPoint();
    }
};

TEST_P(EndTest, TheRayEndsWhereTheRulesSay) {
    const TEndCase& c = GetParam();
    // A 10 by 10 box placed 5 left of and above Start has its centre exactly there, with no
    // rounding.
    auto* source = Panel("Source", Form, c.Start.X - 5, c.Start.Y - 5, 10, 10);
    source->SetVisible(false);
    auto* target =
        Panel("Target", Form, c.Target.Left, c.Target.Top, c.Target.Width, c.Target.Height);
    auto* model = Make<TGraphLink>("Model", Form, 0, 280, 10, 10);
    model->SetArrowPlace(c.Place);
    // The model reports the end control's shape; the button must go by what it says.
    model->OnControlShape = MakeEvent<&TRecorder::ReportShape>(&Events);
    Events.EndShape = c.Shape;
    Button->SetModel(model);
    Aim(source, {target});
    const TPoint end = DropAndEnd(c.Attachment);
    EXPECT_EQ(Pieces()[0]->StartPoint(), c.Start);
    if (c.End) {
        EXPECT_EQ(end, *c.End) << end.X << "," << end.Y;
    } else {
        // Without a fixed point the expected end comes from a second drop of the same scene under
        // attDefault, so the case holds however the link computes its own end.
        EXPECT_EQ(end, DropAndEnd(attDefault)) << end.X << "," << end.Y;
    }
    // Edges count as inside on every side: BelowRight ends at (180, 140), which is both Right and
    // Bottom of its target.
    const TRect r = target->BoundsRect();
    EXPECT_TRUE(end.X >= r.Left && end.X <= r.Right && end.Y >= r.Top && end.Y <= r.Bottom)
        << end.X << "," << end.Y;
}

constexpr TBox Rect80x40{100, 100, 80, 40};
constexpr TBox Circle40{100, 100, 40, 40};

// For attNearest on a rectangle the end is the start clamped to the target: (300, 250) becomes
// (180, 140). Square shapes first lose half the surplus on each side of the longer dimension,
// rounded down: for 41 by 20 that is 21 / 2 = 10, so the right edge moves from 141 to 131. From
// inside, the shortest way out wins: (170, 115) is 10 from the right edge and 15 from the top.
INSTANTIATE_TEST_SUITE_P(
    Ends, EndTest,
    ::testing::Values(TEndCase{"LevelWithTheLeftEdge", apForward, attNearest, stRectangle,
                               Rect80x40, Point(20, 120), Point(100, 120)},
                      TEndCase{"TheCorner", apForward, attNearest, stRectangle, Rect80x40,
                               Point(20, 20), Point(100, 100)},
                      TEndCase{"BelowRight", apForward, attNearest, stRoundRect, Rect80x40,
                               Point(300, 250), Point(180, 140)},
                      TEndCase{"Above", apForward, attNearest, stRectangle, Rect80x40,
                               Point(130, 20), Point(130, 100)},
                      TEndCase{"ForwardCircleKeepsTheLinksPoint", apForward, attNearest, stCircle,
                               Circle40, Point(20, 20), std::nullopt},
                      TEndCase{"ForwardEllipseKeepsTheLinksPoint", apForward, attNearest, stEllipse,
                               Rect80x40, Point(20, 20), std::nullopt},
                      TEndCase{"BothCircleUsesTheFullSquare", apBoth, attNearest, stCircle,
                               Circle40, Point(20, 20), Point(100, 100)},
                      TEndCase{"SquareNarrowsAWideTarget", apForward, attNearest, stSquare,
                               TBox{100, 100, 40, 20}, Point(20, 20), Point(110, 100)},
                      TEndCase{"SquareNarrowsAnOddWidth", apForward, attNearest, stRoundSquare,
                               TBox{100, 100, 41, 20}, Point(300, 20), Point(131, 100)},
                      TEndCase{"SquareNarrowsATallTarget", apForward, attNearest, stSquare,
                               TBox{100, 100, 20, 40}, Point(20, 20), Point(100, 110)},
                      TEndCase{"DefaultKeepsTheLinksPoint", apForward, attDefault, stRectangle,
                               Rect80x40, Point(20, 20), std::nullopt},
                      TEndCase{"NoArrowKeepsTheLinksPoint", apNone, attNearest, stRectangle,
                               Rect80x40, Point(20, 20), std::nullopt},
                      TEndCase{"MiddleArrowKeepsTheLinksPoint", apMiddle, attNearest, stRectangle,
                               Rect80x40, Point(20, 20), std::nullopt},
                      TEndCase{"BackwardArrowKeepsTheLinksPoint", apBackward, attNearest,
                               stRectangle, Rect80x40, Point(20, 20), std::nullopt},
                      // From inside the target: straight out to the nearest edge.
                      TEndCase{"FromInsideToTheNearestEdge", apForward, attNearest, stRectangle,
                               Rect80x40, Point(170, 115), Point(180, 115)}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TCrossCase {
    const char* Name;
    TPoint From, To;
    bool Crosses;
    friend void PrintTo(const TCrossCase& c, std::ostream* os) { *os << c.Name; }
};

class CrossTest : public GeometryTest, public ::testing::WithParamInterface<TCrossCase> {};

// The control spans 100..180 x 100..140 on the screen.
TEST_P(CrossTest, RayCrossesTheOutline) {
    auto* control = Panel("Control", Form, 100, 100, 80, 40);
    auto* ray = TGraphLink::CreateBlank<TRay>(Form, true);
    ray->SetParent(Form);
    ray->SetStartPoint(GetParam().From);
    ray->SetEndPoint(GetParam().To);
    EXPECT_EQ(Button->RayCrosses(ray, control), GetParam().Crosses);
}

// Touching an edge counts, lying wholly within does not. AlongTheTopEdgeInside is false because
// the ray is parallel to the top edge and stops short of both sides, at 110 and 170. Diagonal
// reaches x = 100 at y = 66, above the box, but meets the top edge at x = 150.
INSTANTIATE_TEST_SUITE_P(
    Crossings, CrossTest,
    ::testing::Values(TCrossCase{"Through", Point(20, 120), Point(300, 120), true},
                      TCrossCase{"WhollyInside", Point(110, 110), Point(170, 130), false},
                      TCrossCase{"EndsOnTheLeftEdge", Point(20, 120), Point(100, 120), true},
                      TCrossCase{"EndsOnTheBottomEdge", Point(150, 250), Point(150, 140), true},
                      TCrossCase{"AlongTheTopEdgeInside", Point(110, 100), Point(170, 100), false},
                      TCrossCase{"Misses", Point(20, 20), Point(300, 60), false},
                      TCrossCase{"ThroughTheCorner", Point(50, 50), Point(150, 150), true},
                      TCrossCase{"Diagonal", Point(0, 0), Point(300, 200), true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// The crossing test as it reads, every edge worked out, for the shortcuts of the one in use.
bool CrossesAsWritten(TPoint p1, TPoint p2, TPoint topLeft, TPoint bottomRight) {
    const std::int64_t x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
    // The line through both points as a1 * x + b1 * y + c1 = 0. With coordinates up to 30000
    // either way c1 can reach 3.6 billion, which needs more than 32 bits.
    const std::int64_t a1 = y2 - y1, b1 = -(x2 - x1), c1 = y1 * (x2 - x1) - x1 * (y2 - y1);
    const std::int64_t l = topLeft.X, t = topLeft.Y, r = bottomRight.X, b = bottomRight.Y;
    const std::int64_t edges[4][3] = {{1, 0, -l}, {1, 0, -r}, {0, 1, -t}, {0, 1, -b}};
    for (int e = 0; e < 4; ++e) {
        const std::int64_t a2 = edges[e][0], b2 = edges[e][1], c2 = edges[e][2];
        const std::int64_t d = a1 * b2 - a2 * b1;
        // Zero means the line is parallel to this edge, or both points coincide; skipping it also
        // avoids the division by zero.
        if (d == 0) continue;
        // The meeting point by Cramer's rule, truncated towards zero. For (20, 20) to (300, 60)
        // and the edge x = 100, d is 280 and y is 8800 / 280 = 31.
        const std::int64_t x = (b1 * c2 - b2 * c1) / d, y = (a2 * c1 - a1 * c2) / d;
        if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) ||
            y > std::max(y1, y2))
            continue;
        // The first two edges are the upright ones, where y must lie within the box; for the other
        // two x must.
        if (e < 2 ? t <= y && y <= b : l <= x && x <= r) return true;
    }
    return false;
}

TEST(LineCrossesBoxTest, AnswersAsTheTestReadsForLinesNearAndFarFromTheBox) {
    std::mt19937 random(5);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int crossing = 0;
    for (int i = 0; i < 200000; ++i) {
        // Every third line may reach far beyond the box; the others stay about as near as the box
        // itself, where crossings are frequent.
        const int span = i % 3 == 0 ? 30000 : 60;
        const TPoint p1 = Point(any(-span, span), any(-span, span));
        const TPoint p2 = Point(any(-span, span), any(-span, span));
        const TPoint tl = Point(any(-40, 30), any(-40, 30));
        // The size may be negative, down to -3, so the two functions must also agree on boxes
        // turned inside out.
        const TPoint br = Point(tl.X + any(-3, 40), tl.Y + any(-3, 40));
        const bool expected = CrossesAsWritten(p1, p2, tl, br);
        crossing += expected;
        ASSERT_EQ(LineCrossesBox(p1, p2, tl, br), expected)
            << p1.X << "," << p1.Y << " " << p2.X << "," << p2.Y << " " << tl.X << "," << tl.Y
            << " " << br.X << "," << br.Y;
    }
    // Guards the sample itself: if hardly any line crossed, a function that answered false each
    // time would nearly pass.
    EXPECT_GT(crossing, 10000);
}

} // namespace
