/*
 * Checks where a TGraphLink puts its vertices and its rectangle, which setters repaint it, and how
 * it goes through a form file. Two states run through the tests: a free link takes its two ends
 * from its rectangle, direction and heads, while a fixed one keeps its vertices and fits the
 * rectangle around them with a margin. A change of the points turns a free link into a fixed one.
 * The order of setters matters in places, because a new arrow height alone does not refit a fixed
 * link, while a new arrow width does.
 */
#include "graphlnk/graphlnk.h"

#include "link_fixture.h"

#include "vcl/core/filer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;
using namespace graphlnk;

namespace {

// A missing vertex fails the test but does not stop it, since ASSERT cannot be used in a function
// that returns a value. Callers therefore check the count first.
TPoint Vertex(TGraphLink* link, int index) {
    TPoint p;
    EXPECT_TRUE(link->Points()->GetPoint(index, p.X, p.Y)) << "no vertex " << index;
    return p;
}

TBox BoxOf(const TControl* c) {
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

using GraphLinkLayout = LinkFixture;

TEST_F(GraphLinkLayout, CreateMakesAFreeTwentyByTwentyLinkWithTwoDefaultVertices) {
    auto* link = new TGraphLink(Form);
    EXPECT_EQ(BoxOf(link), (TBox{0, 0, 20, 20}));
    ASSERT_EQ(link->Points()->Count(), 2);
    // Right-up runs from the bottom left to the top right, 3 in from the sides: the start is (3,
    // 20 - 3), the end (20 - 3, 3).
    EXPECT_EQ(Vertex(link, 0), Point(3, 17));
    EXPECT_EQ(Vertex(link, 1), Point(17, 3));
    EXPECT_EQ(link->ArrowWidth(), 12);
    EXPECT_EQ(link->ArrowHeight(), 6);
    EXPECT_EQ(link->ArrowPlace(), apMiddle);
    EXPECT_EQ(link->ArrowStyle(), asTriangle);
    EXPECT_EQ(link->Direction(), edDiagRightUp);
    EXPECT_EQ(link->ContactDistance(), 3);
    EXPECT_EQ(link->EdgePen()->Color(), clRed);
    EXPECT_EQ(link->ArrowPen()->Color(), clBlue);
    EXPECT_EQ(link->ArrowBrush()->Color(), clYellow);
    EXPECT_EQ(link->EdgePen()->Width(), 1);
    EXPECT_EQ(link->StartControl(), nullptr);
    EXPECT_EQ(link->EndControl(), nullptr);

    // Free: the ends follow the rectangle.
    link->SetBounds(10, 20, 100, 40);
    EXPECT_EQ(link->StartPoint(), Point(13, 57));
    EXPECT_EQ(link->EndPoint(), Point(107, 23));
}

struct PlacementCase {
    TEdgeDirect Direction;
    TArrowPlace Place;
    int ArrowPenWidth;
    TPoint Start, End;
};

class DefaultPlacement : public LinkFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DefaultPlacement, PutsTheEndsByDirectionInsideTheRectangle) {
    const PlacementCase& c = GetParam();
    auto* link = AddLink(TBox{0, 0, 100, 40});
    link->SetDirection(c.Direction);
    link->SetArrowPlace(c.Place);
    link->ArrowPen()->SetWidth(c.ArrowPenWidth);
    EXPECT_EQ(link->StartPoint(), c.Start);
    EXPECT_EQ(link->EndPoint(), c.End);
}

// A head at a straight end pulls that end in by half the arrow pen, rounded down: pen 4 gives 100
// - 2 = 98, pen 5 gives 40 - 2 = 38, pen 1 changes nothing. At a diagonal end a head of the
// default width 12 needs 12 / 2 = 6 with pen 1 and 7 with pen 3, while an end without a head keeps
// 1 + 2 = 3. With apMiddle no head sits on an end, so both keep the small margin.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultPlacement,
    ::testing::Values(
        // Horizontal and vertical ends sit on the sides, one past the last column or row.
        PlacementCase{edHorRight, apForward, 1, {0, 20}, {100, 20}},
        PlacementCase{edHorRight, apForward, 4, {0, 20}, {98, 20}},
        PlacementCase{edHorLeft, apNone, 1, {100, 20}, {0, 20}},
        PlacementCase{edVertUp, apBoth, 5, {50, 38}, {50, 2}},
        PlacementCase{edVertDown, apMiddle, 1, {50, 0}, {50, 40}},
        // Diagonal ends keep a margin: the edge pen plus 2, or half a head.
        PlacementCase{edDiagRightDown, apNone, 1, {3, 3}, {97, 37}},
        PlacementCase{edDiagRightUp, apMiddle, 1, {3, 37}, {97, 3}},
        PlacementCase{edDiagLeftDown, apForward, 1, {97, 3}, {6, 34}},
        PlacementCase{edDiagLeftUp, apBoth, 3, {93, 33}, {7, 7}},
        PlacementCase{edDiagRightUp, apBackward, 1, {6, 34}, {97, 3}}));

struct BoundsCase {
    int EdgePenWidth, ArrowPenWidth, ArrowWidth, ArrowHeight;
    TPoint Start, End;
    TBox Expected;
};

class AdjustBoundsTable : public LinkFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(AdjustBoundsTable, FitsTheRectangleAroundTheVerticesWithItsMargin) {
    const BoundsCase& c = GetParam();
    auto* link = AddLink(TBox{0, 0, 20, 20});
    link->EdgePen()->SetWidth(c.EdgePenWidth);
    link->ArrowPen()->SetWidth(c.ArrowPenWidth);
    link->SetArrowWidth(SmallInt(c.ArrowWidth));
    link->SetArrowHeight(SmallInt(c.ArrowHeight));
    // The ends come last because setting them fixes the link and fits the rectangle, with pens and
    // head sizes already in place. Neither default vertex may still stretch the box.
    link->SetStartPoint(c.Start);
    link->SetEndPoint(c.End);
    EXPECT_EQ(BoxOf(link), c.Expected);
}

// M is the margin on each side. Each pen adds half its width, rounded up; the root is taken over
// hw, half the arrow width rounded up, and the arrow height, so 72 is 6 * 6 + 6 * 6. The first row
// then gives Left = 100 - 10 = 90 and Width = 100 + 2 * 10 + 1 = 121. The third row runs leftwards
// and up, so its corner comes from the end point: 10 - 11 = -1 and 30 - 11 = 19.
INSTANTIATE_TEST_SUITE_P(Table, AdjustBoundsTable,
                         ::testing::Values(
                             // M = 1 + 1 + round(sqrt(72)) = 10.
                             BoundsCase{1, 1, 12, 6, {100, 50}, {200, 80}, {90, 40, 121, 51}},
                             // M = 2 + 1 + round(sqrt(80)) = 12.
                             BoundsCase{3, 2, 8, 8, {100, 50}, {200, 80}, {88, 38, 125, 55}},
                             // Odd arrow width: hw = 7, M = 1 + 1 + round(sqrt(85)) = 11.
                             BoundsCase{1, 1, 13, 6, {20, 80}, {10, 30}, {-1, 19, 33, 73}}));

TEST_F(GraphLinkLayout, AMarginBeyondSixteenBitsWrapsLikeEverySize) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 50), Point(200, 80));
    link->SetParent(Form);
    // Height goes first because it leaves a fixed link's rectangle alone; the width set next
    // refits it with both extreme values in place.
    link->SetArrowHeight(32767);
    // hw = 16384: the root, 36635 once rounded, is -28901 as a 16-bit value, so
    // M = 2 - 28901 = -28899.
    link->SetArrowWidth(32767);
    // The corner is the smallest coordinate less M, so a negative margin moves it down and right,
    // beyond the first vertex.
    EXPECT_EQ(link->Top(), 50 + 28899);
    EXPECT_EQ(link->Left(), 100 + 28899);
}

TEST_F(GraphLinkLayout, CreateBetweenGivesAFixedLinkAroundTheTwoPoints) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 50), Point(200, 80));
    link->SetParent(Form);
    EXPECT_EQ(BoxOf(link), (TBox{90, 40, 121, 51}));
    ASSERT_EQ(link->Points()->Count(), 2);
    EXPECT_EQ(Vertex(link, 0), Point(100, 50));
    EXPECT_EQ(Vertex(link, 1), Point(200, 80));
    // Fixed: resizing moves no vertex.
    link->SetWidth(300);
    // A free link would have moved its end along with the right side.
    EXPECT_EQ(link->StartPoint(), Point(100, 50));
    EXPECT_EQ(link->EndPoint(), Point(200, 80));
}

TEST_F(GraphLinkLayout, EmptyAndBlankLinksHaveNoVerticesAndStayFree) {
    auto* empty = TGraphLink::CreateEmpty<TCountingLink>(Form);
    auto* blank = TGraphLink::CreateBlank<TCountingLink>(Form, true);
    auto* full = TGraphLink::CreateBlank<TCountingLink>(Form, false);
    for (TGraphLink* link : {empty, blank}) {
        EXPECT_EQ(link->Points()->Count(), 0);
        EXPECT_EQ(BoxOf(link), (TBox{0, 0, 20, 20}));
        // Still free: a first vertex does not fix a link made without vertices, it is
        // the change handler that fixes it, and it has not run.
        link->SetBounds(0, 0, 50, 50);
        EXPECT_EQ(BoxOf(link), (TBox{0, 0, 50, 50}));
    }
    ASSERT_EQ(full->Points()->Count(), 2);
    EXPECT_EQ(Vertex(full, 0), Point(3, 17));
}

// A descendant whose constructor and blank step record the order they run in.
class TRecordingLink : public TGraphLink {
public:
    explicit TRecordingLink(TComponent* AOwner) : TGraphLink(AOwner) {
        Steps.push_back("Create:" + std::to_string(Points()->Count()));
    }
    std::vector<std::string> Steps;

protected:
    // C++ does not pass a virtual call made in a base constructor on to the descendant, so this
    // override can run only because CreateBlank calls it on the finished object.
    void InitBlank(bool Blank) override {
        Steps.push_back("Blank:" + std::to_string(Points()->Count()));
        TGraphLink::InitBlank(Blank);
        Steps.push_back("Blanked:" + std::to_string(Points()->Count()));
    }
};

TEST_F(GraphLinkLayout, TheOverridableConstructorsRunTheDescendantsCreateFirst) {
    auto* link = TGraphLink::CreateBlank<TRecordingLink>(Form, true);
    EXPECT_EQ(link->Steps, (std::vector<std::string>{"Create:2", "Blank:2", "Blanked:0"}));
    auto* between = TGraphLink::CreateBetween<TRecordingLink>(Form, Point(1, 1), Point(9, 9));
    // CreateBetween does not go through InitBlank, so only the constructor leaves an entry.
    EXPECT_EQ(between->Steps, (std::vector<std::string>{"Create:2"}));
    EXPECT_EQ(between->Points()->Count(), 2);
}

TEST_F(GraphLinkLayout, AChangeOfThePointsFixesAFreeLinkAndFitsItsRectangle) {
    auto* link = AddLink(TBox{0, 0, 100, 40});
    ASSERT_EQ(link->StartPoint(), Point(3, 37));
    ASSERT_EQ(link->EndPoint(), Point(97, 3));
    link->Points()->Add(150, 60);
    ASSERT_EQ(link->Points()->Count(), 3);
    // The margin is 10 and the vertices span x 3 to 150 and y 3 to 60: the corner is 3 - 10 = -7,
    // the width 147 + 21 = 168 and the height 57 + 21 = 78.
    EXPECT_EQ(BoxOf(link), (TBox{-7, -7, 168, 78}));
    link->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(link->StartPoint(), Point(3, 37));
    EXPECT_EQ(link->EndPoint(), Point(150, 60));
}

TEST_F(GraphLinkLayout, ANewArrowHeightWaitsForTheNextRecomputationOfAFixedLink) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 50), Point(200, 80));
    link->SetParent(Form);
    link->SetArrowHeight(20);
    EXPECT_EQ(BoxOf(link), (TBox{90, 40, 121, 51}));
    // hw = 7, M = 1 + 1 + round(sqrt(49 + 400)) = 23.
    link->SetArrowWidth(14);
    // The width change applies the waiting height too: Left = 100 - 23 = 77 and Width = 100 + 46 +
    // 1 = 147.
    EXPECT_EQ(BoxOf(link), (TBox{77, 27, 147, 77}));
}

TEST_F(GraphLinkLayout, AWiderPenRefitsAFixedLinkButNotAFreeOne) {
    auto* fixed = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 50), Point(200, 80));
    fixed->SetParent(Form);
    // M = 3 + 1 + 8 = 12.
    fixed->EdgePen()->SetWidth(5);
    EXPECT_EQ(BoxOf(fixed), (TBox{88, 38, 125, 55}));
    auto* free = AddLink(TBox{0, 0, 100, 40});
    // A free link's rectangle is given, not computed, so the wider pen moves the ends inwards
    // instead, the start from (3, 37) to (7, 33).
    free->EdgePen()->SetWidth(5);
    EXPECT_EQ(BoxOf(free), (TBox{0, 0, 100, 40}));
    // The margin of a diagonal end without a head is the edge pen plus 2.
    EXPECT_EQ(free->StartPoint(), Point(7, 33));
}

TEST_F(GraphLinkLayout, ScalarSettersRepaintOnlyWhenTheValueChanges) {
    auto* link = AddLink<TCountingLink>(TBox{10, 10, 100, 40});
    // Delivers the paints still pending from the set-up, so they are not counted against the first
    // step.
    Application->ProcessMessages();
    struct Step {
        const char* What;
        std::function<void()> Run;
        int Paints;
    };
    TPen pen;
    TBrush brush;
    // The rows share one link and run in order: a "same" row relies on the default still being
    // set, and a "new" row leaves its value behind. The edge pen row assigns the link's pen to
    // itself, and even that costs both paints.
    const std::vector<Step> steps = {
        {"same arrow width", [&] { link->SetArrowWidth(12); }, 0},
        {"new arrow width", [&] { link->SetArrowWidth(10); }, 1},
        {"same arrow height", [&] { link->SetArrowHeight(6); }, 0},
        {"new arrow height", [&] { link->SetArrowHeight(7); }, 1},
        {"same place", [&] { link->SetArrowPlace(apMiddle); }, 0},
        {"new place", [&] { link->SetArrowPlace(apBoth); }, 1},
        {"same style", [&] { link->SetArrowStyle(asTriangle); }, 0},
        {"new style", [&] { link->SetArrowStyle(asAngle); }, 1},
        {"same direction", [&] { link->SetDirection(edDiagRightUp); }, 0},
        {"new direction", [&] { link->SetDirection(edHorLeft); }, 1},
        {"new contact distance", [&] { link->SetContactDistance(9); }, 0},
        // The copy notifies the link, which repaints, and the setter repaints once more.
        {"edge pen", [&] { link->SetEdgePen(link->EdgePen()); }, 2},
        {"arrow pen", [&] { link->SetArrowPen(&pen); }, 2},
        {"arrow brush", [&] { link->SetArrowBrush(&brush); }, 2},
    };
    for (const Step& step : steps) {
        // No messages are processed between the two readings, so a repaint counts only if it
        // happens inside the setter call.
        int before = link->Paints;
        step.Run();
        EXPECT_EQ(link->Paints - before, step.Paints) << step.What;
    }
    EXPECT_EQ(link->ContactDistance(), 9);
}

// Every part of the look, into a link with its pens and brush made and into one without.
TEST_F(GraphLinkLayout, AssignLookTakesThePensTheBrushTheHeadsAndTheContactDistance) {
    // Colours, sizes, place, head style and distance all differ from a new link's defaults, so a
    // property that AssignLook skipped would show.
    auto* from = AddLink(TBox{0, 0, 20, 20});
    from->EdgePen()->SetColor(clNavy);
    from->EdgePen()->SetWidth(3);
    from->ArrowPen()->SetColor(clGreen);
    from->ArrowPen()->SetStyle(psDot);
    from->ArrowBrush()->SetColor(clPurple);
    from->ArrowBrush()->SetStyle(bsClear);
    from->SetArrowWidth(20);
    from->SetArrowHeight(9);
    from->SetArrowPlace(apBoth);
    from->SetArrowStyle(asAngle);
    from->SetContactDistance(7);
    for (const bool toolsMade : {false, true}) {
        auto* link = AddLink(TBox{0, 0, 20, 20});
        // Called only for its effect: asking for the brush makes the tools, so this pass copies
        // into existing ones.
        if (toolsMade) link->ArrowBrush();
        link->AssignLook(from);
        EXPECT_EQ(link->EdgePen()->Color(), clNavy) << toolsMade;
        EXPECT_EQ(link->EdgePen()->Width(), 3) << toolsMade;
        EXPECT_EQ(link->ArrowPen()->Color(), clGreen) << toolsMade;
        EXPECT_EQ(link->ArrowPen()->Style(), psDot) << toolsMade;
        EXPECT_EQ(link->ArrowBrush()->Color(), clPurple) << toolsMade;
        EXPECT_EQ(link->ArrowBrush()->Style(), bsClear) << toolsMade;
        EXPECT_EQ(link->ArrowWidth(), 20) << toolsMade;
        EXPECT_EQ(link->ArrowHeight(), 9) << toolsMade;
        EXPECT_EQ(link->ArrowPlace(), apBoth) << toolsMade;
        EXPECT_EQ(link->ArrowStyle(), asAngle) << toolsMade;
        EXPECT_EQ(link->ContactDistance(), 7) << toolsMade;
    }
}

TEST_F(GraphLinkLayout, PenAndBrushSettersCopyIntoTheOwnedObjects) {
    auto* link = AddLink(TBox{0, 0, 20, 20});
    // Addresses taken beforehand tell a copy from a swap. The pen and brush passed in are locals,
    // so a link that kept their addresses would outlive what they point to.
    TPen* ownPen = link->EdgePen();
    TBrush* ownBrush = link->ArrowBrush();
    TPen pen;
    pen.SetColor(clPurple);
    pen.SetWidth(3);
    TBrush brush;
    brush.SetColor(clGreen);
    link->SetEdgePen(&pen);
    link->SetArrowBrush(&brush);
    EXPECT_EQ(link->EdgePen(), ownPen);
    EXPECT_EQ(link->ArrowBrush(), ownBrush);
    EXPECT_EQ(ownPen->Color(), clPurple);
    EXPECT_EQ(ownPen->Width(), 3);
    EXPECT_EQ(ownBrush->Color(), clGreen);
}

// ---- Form files -------------------------------------------------------------------------

struct TFreer {
    // Releases the form through Free instead of delete; unique_ptr calls this only for a non-null
    // pointer.
    void operator()(TObject* obj) const { obj->Free(); }
};
// A second form to read a description into, beside the fixture's own.
using FormCopy = std::unique_ptr<TForm, TFreer>;

// Returns the property lines of the first link in the text, without their indentation. The block
// is cut at the next "end" by plain substring search, so a property containing those letters would
// shorten the list. Without a link in the text, substr throws std::out_of_range.
std::vector<std::string> LinkLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = text.find("TGraphLink");
    std::size_t end = text.find("end", begin);
    std::string body = text.substr(begin, end - begin);
    std::size_t pos = body.find('\n');
    while (pos != std::string::npos) {
        std::size_t next = body.find('\n', pos + 1);
        std::string line = body.substr(pos + 1, next == std::string::npos ? next : next - pos - 1);
        // On a line of blanks, such as the indentation before "end", the search gives npos and
        // erase clears the whole line, which the next check then drops.
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty()) lines.push_back(line);
        pos = next;
    }
    return lines;
}

TEST_F(GraphLinkLayout, IsWrittenWithItsPropertiesInOrderAndTheColoursEveryTime) {
    auto* link = AddLink(TBox{10, 20, 100, 40});
    link->SetName("Link1");
    // ArrowPlace is absent because apMiddle is not written. The last three lines repeat the
    // colours as numbers with red in the low byte: clRed is 255, clBlue 255 * 65536 = 16711680,
    // clYellow 255 * 256 + 255 = 65535.
    const std::vector<std::string> expected = {
        "Left = 10",
        "Top = 20",
        "Width = 100",
        "Height = 40",
        "ArrowWidth = 12",
        "ArrowHeight = 6",
        "ArrowStyle = asTriangle",
        "Direction = edDiagRightUp",
        "ContactDistance = 3",
        "EdgePen.Color = clRed",
        "ArrowPen.Color = clBlue",
        "ArrowBrush.Color = clYellow",
        "EdgeColor = 255",
        "ArrowColor = 16711680",
        "ArrowBrushColor = 65535",
    };
    EXPECT_EQ(LinkLines(WriteComponentToText(Form)), expected);
}

TEST_F(GraphLinkLayout, ReadsBackAsAFreeLinkWithTheColoursOfTheFile) {
    auto* link = AddLink(TBox{10, 20, 100, 40});
    link->SetName("Link1");
    link->EdgePen()->SetColor(clBlack);
    link->SetArrowPlace(apForward);
    const std::string text = WriteComponentToText(Form);
    const std::vector<std::string> lines = LinkLines(text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "EdgeColor = 0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ArrowPlace = apForward"), lines.end());
    // Black is not written under the pen, so EdgeColor alone carries it; without that line the new
    // link would keep the red it is created with.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "EdgePen.Color = clBlack"), lines.end());

    FormCopy copy(new TForm(nullptr));
    ReadComponentFromText(text, copy.get());
    auto* read = Cast<TGraphLink>(copy->FindComponent("Link1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->EdgePen()->Color(), clBlack);
    EXPECT_EQ(read->ArrowPen()->Color(), clBlue);
    EXPECT_EQ(read->ArrowPlace(), apForward);
    ASSERT_EQ(read->Points()->Count(), 2);
    // Made by Create and free: the ends lie along Direction inside the stored rectangle.
    EXPECT_EQ(read->StartPoint(), Point(13, 57));
    // The forward head sets the end in by 6, giving (110 - 6, 20 + 6), while the bare start keeps
    // its margin of 3.
    EXPECT_EQ(read->EndPoint(), Point(104, 26));
}

TEST_F(GraphLinkLayout, AnAbsentArrowPlaceReadsAsMiddle) {
    auto* link = AddLink(TBox{0, 0, 30, 30});
    link->SetName("Link1");
    // The place must differ from apMiddle, or the line to be removed would not be written.
    link->SetArrowPlace(apBoth);
    std::string text = WriteComponentToText(Form);
    const std::string line = "ArrowPlace = apBoth";
    const std::size_t at = text.find(line);
    // Must stop the test here, because erase throws when its position is npos.
    ASSERT_NE(at, std::string::npos);
    text.erase(at, line.size());
    FormCopy copy(new TForm(nullptr));
    ReadComponentFromText(text, copy.get());
    auto* read = Cast<TGraphLink>(copy->FindComponent("Link1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ArrowPlace(), apMiddle);
}

} // namespace
