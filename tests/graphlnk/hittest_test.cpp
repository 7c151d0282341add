#include "graphlnk/graphlnk.h"

#include "graphlnk/linkshared.h"
#include "link_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vcl;
using namespace graphlnk;

namespace {

// Answers whether CM_HITTEST finds the client point on the control.
bool HitTestMessage(TControl* control, TPoint p) {
    return control->Perform(CM_HITTEST, 0, PointToLParam(p)) != 0;
}

// Records the presses that reach it.
class TPressRecorder : public TObject {
public:
    std::vector<TObject*> Senders;
    void MouseDown(TObject* Sender, TMouseButton, TShiftState, Integer, Integer) {
        Senders.push_back(Sender);
    }
};

class HitFixture : public LinkFixture {
protected:
    // A fixed link whose drawn polyline runs from client (10, 10) to client (110, 10),
    // the rectangle keeping its margin of 10 around the vertices.
    TGraphLink* FlatLink(TArrowPlace place, SmallInt contact = 3) {
        auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 100), Point(200, 100));
        link->SetParent(Form);
        link->SetArrowPlace(place);
        link->SetContactDistance(contact);
        link->Refresh();
        return link;
    }
};

struct HitCase {
    TArrowPlace Place;
    SmallInt Contact;
    TPoint P;
    bool Hit;
};

class HitPoints : public HitFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitPoints, LieNearTheDrawnEdgeOrInAHeadZone) {
    const HitCase& c = GetParam();
    TGraphLink* link = FlatLink(c.Place, c.Contact);
    EXPECT_EQ(link->HitTest(c.P.X, c.P.Y), c.Hit);
    EXPECT_EQ(HitTestMessage(link, c.P), c.Hit);
}

// Pens 1 pixel, contact distance 3: both tolerances are 4.
INSTANTIATE_TEST_SUITE_P(
    Table, HitPoints,
    ::testing::Values(
        // The edge band, its widened box border included.
        HitCase{apNone, 3, {60, 14}, true}, HitCase{apNone, 3, {60, 15}, false},
        HitCase{apNone, 3, {60, 6}, true}, HitCase{apNone, 3, {6, 10}, true},
        HitCase{apNone, 3, {5, 10}, false}, HitCase{apNone, 3, {114, 10}, true},
        HitCase{apNone, 3, {115, 10}, false},
        // The forward head: the edge stops at (104, 10), the zone is (108, 20), (100, 20),
        // (100, 0), (108, 0), (114, 10).
        HitCase{apForward, 3, {104, 18}, true}, HitCase{apForward, 3, {111, 15}, true},
        HitCase{apForward, 3, {100, 21}, false}, HitCase{apForward, 3, {115, 10}, false},
        HitCase{apForward, 3, {112, 16}, false},
        // The backward head: the edge starts at (16, 10), the zone is (12, 20), (20, 20),
        // (20, 0), (12, 0), (6, 10).
        HitCase{apBackward, 3, {16, 18}, true}, HitCase{apBackward, 3, {20, 21}, false},
        HitCase{apBackward, 3, {9, 15}, true}, HitCase{apBackward, 3, {8, 15}, false},
        // Both heads: either zone.
        HitCase{apBoth, 3, {104, 18}, true}, HitCase{apBoth, 3, {16, 2}, true},
        // The middle head, tip at (63, 10): its zone reaches (67, 10) and (61, 20).
        HitCase{apMiddle, 3, {57, 18}, true}, HitCase{apMiddle, 3, {64, 15}, true},
        HitCase{apMiddle, 3, {65, 15}, false},
        // A negative contact distance switches everything off.
        HitCase{apNone, -1, {60, 10}, false}, HitCase{apForward, -1, {110, 10}, false},
        HitCase{apForward, -1, {104, 12}, false}));

TEST_F(HitFixture, TheHeadZoneFollowsTheToleranceTheHeadSizeAndTheLastPaint) {
    TGraphLink* link = FlatLink(apForward);
    EXPECT_FALSE(link->HitTest(115, 10));
    link->SetContactDistance(4); // repaints nothing; the zone grows all the same
    EXPECT_TRUE(link->HitTest(115, 10));
    EXPECT_FALSE(link->HitTest(98, 16));
    link->Hide();
    link->SetArrowHeight(8); // the head's base moves back, though nothing is painted
    EXPECT_TRUE(link->HitTest(98, 16));
    link->SetArrowPlace(apNone); // the head goes, and comes back
    link->SetContactDistance(4);
    EXPECT_FALSE(link->HitTest(98, 16));
    link->SetArrowPlace(apForward);
    EXPECT_TRUE(link->HitTest(98, 16));
    link->Show();
    // A paint after the end moved takes the zone along: its tip at (225, 100) of the form.
    auto hitsOnForm = [link](int x, int y) {
        const TPoint p = Point(x, y) - Point(link->Left(), link->Top());
        return link->HitTest(p.X, p.Y);
    };
    EXPECT_FALSE(hitsOnForm(225, 100));
    link->Points()->SetPoint(1, 220, 100);
    EXPECT_TRUE(hitsOnForm(225, 100));
}

TEST_F(HitFixture, AHeadWithoutSizeTakesInWhatItsSidesCannotTellApart) {
    // All five corners of the zone fall on the tip: no side tells in from out, so every
    // point of the link's rectangle counts as inside the head.
    TGraphLink* link = FlatLink(apForward, 0);
    TPen pen;
    pen.SetWidth(0);
    link->SetArrowPen(&pen);
    link->SetArrowWidth(0);
    link->SetArrowHeight(0);
    link->Refresh();
    EXPECT_TRUE(link->HitTest(60, 3));
}

TEST_F(HitFixture, FlatSegmentsMeasureVerticallyAndSteepOnesHorizontally) {
    // Client (10, 10) to (110, 60): at x = 60 the line is at y = 35.
    auto* flat = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 100), Point(200, 150));
    flat->SetParent(Form);
    flat->SetArrowPlace(apNone);
    flat->Refresh();
    EXPECT_TRUE(flat->HitTest(60, 39));
    EXPECT_FALSE(flat->HitTest(60, 40));
    EXPECT_TRUE(flat->HitTest(60, 31));
    EXPECT_FALSE(flat->HitTest(60, 30));

    // Client (10, 10) to (30, 110): at y = 60 the line is at x = 20.
    auto* steep = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 100), Point(120, 200));
    steep->SetParent(Form);
    steep->SetArrowPlace(apNone);
    steep->Refresh();
    EXPECT_TRUE(steep->HitTest(24, 60));
    EXPECT_FALSE(steep->HitTest(25, 60));
    EXPECT_TRUE(steep->HitTest(16, 60));
    EXPECT_FALSE(steep->HitTest(15, 60));
}

// The segment test as it read before each segment kept its zone: a case for each axis, then
// the distance along the shorter one times the run.
bool NearSegmentByCases(TPoint p, TPoint a, TPoint b, int d) {
    if (std::min(a.X, b.X) - d > p.X || std::max(a.X, b.X) + d < p.X ||
        std::min(a.Y, b.Y) - d > p.Y || std::max(a.Y, b.Y) + d < p.Y)
        return false;
    if (a.X == b.X) return std::abs(p.X - a.X) <= d;
    if (a.Y == b.Y) return std::abs(p.Y - a.Y) <= d;
    const long long dx = b.X - a.X, dy = b.Y - a.Y;
    if (std::abs(dy) < std::abs(dx))
        return std::llabs((p.Y - a.Y) * dx - dy * (p.X - a.X)) <= d * std::llabs(dx);
    return std::llabs((p.X - a.X) * dy - dx * (p.Y - a.Y)) <= d * std::llabs(dy);
}

TEST(SegmentZone, AcceptsExactlyThePointsTheTestByCasesAccepts) {
    const std::pair<TPoint, TPoint> segments[] = {{{10, 10}, {110, 10}},
                                                  {{110, 10}, {10, 10}},
                                                  {{10, 10}, {10, 110}},
                                                  {{10, 110}, {10, 10}},
                                                  {{10, 10}, {10, 10}},
                                                  {{10, 10}, {110, 60}},
                                                  {{110, 60}, {10, 10}},
                                                  {{10, 10}, {30, 110}},
                                                  {{30, 110}, {10, 10}},
                                                  {{0, 0}, {50, -50}},
                                                  {{5, 7}, {6, 100}},
                                                  {{5, 7}, {300, 8}},
                                                  {{-7, 3}, {-90, -41}},
                                                  {{-32768, 20000}, {32767, -20000}},
                                                  {{-30000, -32768}, {-29990, 32767}}};
    int accepted = 0, refused = 0;
    for (const auto& [a, b] : segments)
        for (int d : {-3, -1, 0, 1, 2, 4, 40}) {
            const graphlnk::detail::TSegmentZone zone = graphlnk::detail::SegmentZone(a, b, d);
            // Points along the segment and a little beyond its ends, each with offsets
            // reaching past the tolerance on both axes.
            for (int t = -2; t <= 22; ++t)
                for (int ox = -45; ox <= 45; ox += 1 + std::abs(ox) / 8)
                    for (int oy = -45; oy <= 45; oy += 1 + std::abs(oy) / 8) {
                        const long long x = a.X + (long long)(b.X - a.X) * t / 20 + ox;
                        const long long y = a.Y + (long long)(b.Y - a.Y) * t / 20 + oy;
                        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) continue;
                        const TPoint p{SmallInt(x), SmallInt(y)};
                        const bool expected = NearSegmentByCases(p, a, b, d);
                        ASSERT_EQ(graphlnk::detail::NearSegment(zone, p.X, p.Y), expected)
                            << "(" << p.X << ", " << p.Y << ") to (" << a.X << ", " << a.Y << ")-("
                            << b.X << ", " << b.Y << ") within " << d;
                        ++(expected ? accepted : refused);
                    }
        }
    // The table asks both answers of every kind of segment, not only the easy refusals.
    EXPECT_GT(accepted, 10000);
    EXPECT_GT(refused, 10000);
}

TEST_F(HitFixture, ALinkThatGainsOrLosesVerticesIsHitAlongItsLastPaint) {
    TGraphLink* link = FlatLink(apNone); // client (10, 10) to (110, 10)
    link->Points()->Add(200, 200);       // on to client (110, 110)
    EXPECT_TRUE(link->HitTest(110, 60));
    EXPECT_TRUE(link->HitTest(60, 10));
    link->Points()->Delete(2); // raises no change: the last paint still counts
    EXPECT_TRUE(link->HitTest(110, 60));
    link->Refresh();
    EXPECT_FALSE(link->HitTest(110, 60));
    EXPECT_TRUE(link->HitTest(60, 10));
}

TEST_F(HitFixture, ALinkNeverPaintedIsHitNowhere) {
    auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, Point(100, 100), Point(200, 100));
    EXPECT_FALSE(link->HitTest(60, 10));
    EXPECT_FALSE(HitTestMessage(link, Point(60, 10)));
}

TEST_F(HitFixture, APressBesideTheEdgeGoesToTheControlBeneath) {
    Make<vcltest::TProbe>("Beneath", Form, 80, 80, 150, 60);
    TPressRecorder recorder;
    TGraphLink* link = FlatLink(apNone);
    link->OnMouseDown = MakeEvent<&TPressRecorder::MouseDown>(&recorder);
    // The edge is at screen y = 100; the link's rectangle spans 90 to 110.
    Click(Point(150, 108));
    Click(Point(150, 101));
    vcltest::TJournal presses;
    for (const std::string& entry : Journal)
        if (entry.find(":down") != std::string::npos) presses.push_back(entry);
    EXPECT_EQ(presses, (vcltest::TJournal{"Beneath:down 70,28"}));
    EXPECT_EQ(recorder.Senders, (std::vector<TObject*>{link}));
}

// A link's own filter: a press that the framework hands to it anyway reaches OnMouseDown
// only near what it drew.
class TPressableLink : public TGraphLink {
public:
    using TGraphLink::TGraphLink;
    void Press(Integer X, Integer Y) { MouseDown(mbLeft, 0, X, Y); }
};

TEST_F(HitFixture, MouseDownIsFilteredByTheHitTest) {
    TPressRecorder recorder;
    auto* link = TGraphLink::CreateBetween<TPressableLink>(Form, Point(100, 100), Point(200, 100));
    link->SetArrowPlace(apNone);
    link->SetParent(Form);
    link->OnMouseDown = MakeEvent<&TPressRecorder::MouseDown>(&recorder);
    link->Press(60, 10);
    EXPECT_TRUE(recorder.Senders.empty()) << "not painted yet";
    link->Refresh();
    link->Press(60, 18);
    link->Press(60, 10);
    EXPECT_EQ(recorder.Senders, (std::vector<TObject*>{link}));
}

// ---- Hints -----------------------------------------------------------------------------

// Records the hint events of links and of the application.
class THintRecorder : public TObject {
public:
    struct TSeen {
        TObject* Sender;
        TControl* HintControl;
        TPoint HintPos;
    };
    std::vector<TSeen> Links;
    std::vector<TSeen> App;
    void LinkHint(TObject* Sender, std::string&, bool&, THintInfo& HintInfo) {
        Links.push_back({Sender, HintInfo.HintControl, HintInfo.HintPos});
    }
    void AppHint(std::string&, bool&, THintInfo& HintInfo) {
        App.push_back({nullptr, HintInfo.HintControl, HintInfo.HintPos});
    }
};

class HintFixture : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        Application->OnShowHint = MakeEvent<&THintRecorder::AppHint>(&Recorder);
    }
    TGraphLink* HintedLink(TPoint from, TPoint to, const char* hint) {
        auto* link = TGraphLink::CreateBetween<TGraphLink>(Form, from, to);
        link->SetParent(Form);
        link->SetArrowPlace(apNone);
        link->SetHint(hint);
        link->SetShowHint(true);
        link->OnShowHint = MakeEvent<&THintRecorder::LinkHint>(&Recorder);
        link->Refresh();
        return link;
    }
    // Rests the mouse at a screen point until the hint is due.
    void RestAt(TPoint p) {
        Move(p);
        Advance(Application->HintPause + 50);
    }
    void Leave() {
        Application->CancelHint();
        Move(Point(390, 290));
    }
    THintRecorder Recorder;
};

TEST_F(HintFixture, ALinksHintOpensBesideThePointer) {
    TGraphLink* link = HintedLink(Point(250, 200), Point(350, 200), "edge");
    RestAt(Point(300, 200));
    ASSERT_EQ(Recorder.Links.size(), 1u);
    EXPECT_EQ(Recorder.Links[0].Sender, link);
    EXPECT_EQ(Recorder.Links[0].HintControl, link);
    EXPECT_EQ(Recorder.Links[0].HintPos, Point(305, 190));
    // The application's own handler runs last and sees the link's position.
    ASSERT_EQ(Recorder.App.size(), 1u);
    EXPECT_EQ(Recorder.App[0].HintPos, Point(305, 190));
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Point(Application->HintWindow()->Left(), Application->HintWindow()->Top()),
              Point(305, 190));
}

TEST_F(HintFixture, TheHookBelongsToTheFirstLinkHitUntilAnyLinkIsDestroyed) {
    TGraphLink* a = HintedLink(Point(50, 50), Point(150, 50), "A");
    TGraphLink* b = HintedLink(Point(50, 200), Point(150, 200), "B");
    RestAt(Point(100, 50));
    Leave();
    RestAt(Point(100, 200));
    ASSERT_EQ(Recorder.Links.size(), 2u);
    EXPECT_EQ(Recorder.Links[1].Sender, a);
    EXPECT_EQ(Recorder.Links[1].HintControl, b);
    Leave();

    a->Free();
    Recorder.Links.clear();
    RestAt(Point(100, 200));
    ASSERT_EQ(Recorder.Links.size(), 1u);
    EXPECT_EQ(Recorder.Links[0].Sender, b);
    EXPECT_EQ(Recorder.Links[0].HintPos, Point(105, 190));
}

TEST_F(HintFixture, DestroyingALinkPutsTheApplicationsHandlerBack) {
    const TShowHintEvent own = Application->OnShowHint;
    TGraphLink* a = HintedLink(Point(50, 50), Point(150, 50), "A");
    TGraphLink* b = HintedLink(Point(50, 200), Point(150, 200), "B");
    HitTestMessage(a, Point(50, 10));
    EXPECT_NE(Application->OnShowHint, own);
    b->Free();
    EXPECT_EQ(Application->OnShowHint, own);
}

TEST_F(HintFixture, OtherControlsHintsPassUnchangedToTheApplication) {
    HintedLink(Point(50, 50), Point(150, 50), "A");
    RestAt(Point(100, 50));
    Leave();
    TControl* other = AddControl(TBox{200, 100, 80, 40});
    other->SetHint("other");
    other->SetShowHint(true);
    Recorder.App.clear();
    Recorder.Links.clear();
    RestAt(Point(220, 110));
    EXPECT_TRUE(Recorder.Links.empty());
    ASSERT_EQ(Recorder.App.size(), 1u);
    EXPECT_EQ(Recorder.App[0].HintControl, other);
    // The framework's default: below the control.
    EXPECT_EQ(Recorder.App[0].HintPos, Point(200, 146));
}

// A class that brings its own class-level hint handler, which the hook of its links
// installs.
class TOwnHintLink : public TGraphLink {
public:
    using TGraphLink::TGraphLink;
    static inline int Calls = 0;

protected:
    static void OwnShowHint(TObject* Unused, std::string& HintStr, bool& CanShow,
                            THintInfo& HintInfo) {
        ++Calls;
        HintStr = "own: " + HintStr;
        TGraphLink::AppShowHint(Unused, HintStr, CanShow, HintInfo);
    }
    TShowHintEvent AppShowHintHandler() const override { return {nullptr, &OwnShowHint}; }
};

TEST_F(HintFixture, TheInstallingLinksClassSuppliesTheHandler) {
    struct TTextRecorder : TObject {
        std::string Text;
        void AppHint(std::string& HintStr, bool&, THintInfo&) { Text = HintStr; }
    } text;
    Application->OnShowHint = MakeEvent<&TTextRecorder::AppHint>(&text);
    auto* link = TGraphLink::CreateBetween<TOwnHintLink>(Form, Point(50, 50), Point(150, 50));
    link->SetParent(Form);
    link->SetHint("edge");
    link->SetShowHint(true);
    link->Refresh();
    TOwnHintLink::Calls = 0;
    RestAt(Point(100, 50));
    EXPECT_EQ(TOwnHintLink::Calls, 1);
    EXPECT_EQ(text.Text, "own: edge");
}

} // namespace
