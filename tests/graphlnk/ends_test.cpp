/*
 * Tests how a graph link places its two ends on the controls attached to them. The fixture
 * supplies two boxes at known places and links whose shape and cross-point events run into a
 * recorder. A test attaches controls or moves points, then compares the vertices, the order of the
 * events and the number of paints with values worked out from the boxes. Later tests use handlers
 * that repaint the link, throw, or free the end control or the link itself while the ends are
 * being computed. Paint counts mean something only after pending messages are processed and the
 * counter is set back to zero, which the link-making helpers do.
 */
#include "graphlnk/graphlnk.h"

#include "link_fixture.h"

#include "vcl/stdctrls/extctrls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace graphlnk;

namespace {

// Records the end events of a link in the order they come, and may change what they carry.
class TEndRecorder : public TObject {
public:
    // One entry per event, such as "shape start S" or "cross end E", so a single comparison checks
    // the kind, the end, the target and the order.
    std::vector<std::string> Events;
    std::vector<TPoint> Crossings;
    bool CircleForEnd = false;
    bool MoveEndTo = false;
    // Used only while MoveEndTo is set; it then replaces the crossing offered for the end, never
    // the one for the start.
    TPoint EndTarget;

    void Shape(TObject*, TControlPlace Place, TControl* Target, TShapeType& Shape) {
        Events.push_back(std::string("shape ") + (Place == cpStart ? "start " : "end ") +
                         Target->Name());
        // Shape is a reference to the outline the link is about to use. Leaving it alone keeps the
        // current outline, so with the flag off this handler only observes.
        if (CircleForEnd && Place == cpEnd) Shape = stCircle;
    }
    void Cross(TObject*, TControlPlace Place, TControl* Target, TPoint& CrossPoint) {
        Events.push_back(std::string("cross ") + (Place == cpStart ? "start " : "end ") +
                         Target->Name());
        // Stored before the line below may overwrite it, so Crossings holds what the link computed
        // and not what the handler put in its place.
        Crossings.push_back(CrossPoint);
        if (MoveEndTo && Place == cpEnd) CrossPoint = EndTarget;
    }
};

// Copies the vertices by index without asking GetShown, so hidden ones are included and the
// positions match the indexes given to GetShown and SetPoint.
std::vector<TPoint> Vertices(TGraphLink* link) {
    std::vector<TPoint> v;
    for (int i = 0; i < link->Points()->Count(); ++i) {
        TPoint p;
        link->Points()->GetPoint(i, p.X, p.Y);
        v.push_back(p);
    }
    return v;
}

// Both boxes are 40 by 40 in the same rows, so a line between their centres is horizontal. A box's
// last column is left + width - 1: S covers x 20 to 59 and E covers 120 to 159, which gives the
// crossings (59, 40) and (120, 40) used throughout.
class EndsFixture : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        S = Named(AddControl(TBox{20, 20, 40, 40}), "S");
        E = Named(AddControl(TBox{120, 20, 40, 40}), "E");
    }
    static TControl* Named(TControl* c, const char* name) {
        c->SetName(name);
        return c;
    }
    // With empty true the link starts without vertices; otherwise it starts with two free ends
    // that follow its rectangle. Both event handlers are attached before a test touches the link,
    // so no event of the test is missed.
    TCountingLink* NewLink(bool empty) {
        auto* link = empty ? TGraphLink::CreateEmpty<TCountingLink>(Form)
                           : TGraphLink::CreateBlank<TCountingLink>(Form, false);
        link->SetParent(Form);
        link->OnControlShape = MakeEvent<&TEndRecorder::Shape>(&Recorder);
        link->OnControlCrossPoint = MakeEvent<&TEndRecorder::Cross>(&Recorder);
        // Lets paints still pending from the set-up happen now; otherwise they would be counted as
        // the test's own after the reset below.
        Application->ProcessMessages();
        link->Paints = 0;
        return link;
    }
    // A fixed link through the given vertices, with no end controls yet.
    TCountingLink* LinkThrough(std::vector<TPoint> points) {
        TCountingLink* link = NewLink(true);
        // The order matters: the first point becomes the start of the link and the last one its
        // end, with the inner vertices between.
        for (TPoint p : points) link->Points()->Add(p.X, p.Y);
        Application->ProcessMessages();
        link->Paints = 0;
        return link;
    }
    TControl* S = nullptr; // centre (40, 40)
    TControl* E = nullptr; // centre (140, 40)
    TEndRecorder Recorder;
};

TEST_F(EndsFixture, AStartControlThenAnEndControlPutTheEdgeBetweenTheirOutlines) {
    TCountingLink* link = NewLink(true);
    // With no second vertex there is no edge to cross the outline, so the start goes to S's centre
    // and only the shape is asked for, not a crossing.
    link->SetStartControl(S);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{40, 40}}));
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"shape start S"}));
    EXPECT_EQ(link->Paints, 1);

    Recorder.Events.clear();
    link->Paints = 0;
    link->SetEndControl(E);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 40}, {120, 40}}));
    // Setting the end works out the start again too, because the start now has something to aim
    // at. Both outlines are asked for before either crossing is offered.
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"shape start S", "shape end E",
                                                         "cross start S", "cross end E"}));
    EXPECT_EQ(Recorder.Crossings, (std::vector<TPoint>{{59, 40}, {120, 40}}));
    EXPECT_EQ(link->Paints, 1) << "one collected change notification";
    // Fixed and fitted around the two ends.
    EXPECT_EQ(link->Left(), 49);
    // The vertices span columns 59 to 120, which is 62 columns, and a margin of 10 on each side
    // makes 82. The left edge is 59 - 10 = 49.
    EXPECT_EQ(link->Width(), 82);
}

TEST_F(EndsFixture, AnEndControlAloneEndsTheEdgeOnItsOutlineTowardsTheStart) {
    TCountingLink* link = NewLink(true);
    link->SetStartPoint(Point(40, 40));
    link->SetEndControl(E);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{40, 40}, {120, 40}}));
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"shape end E", "cross end E"}));
}

TEST_F(EndsFixture, AStartControlAloneAimsAtTheFarEndOfATwoVertexEdge) {
    // The first vertex, (10, 100), is only a placeholder: attaching S replaces it, and the second
    // vertex alone decides the direction.
    TCountingLink* link = LinkThrough({{10, 100}, {200, 40}});
    link->SetStartControl(S);
    // From S's centre towards (200, 40): a horizontal line leaving through the right side.
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 40}, {200, 40}}));
    EXPECT_EQ(link->Paints, 1);
}

TEST_F(EndsFixture, TheShapeHandlerChoosesTheOutlineAndWhatItLeavesStays) {
    TControl* far = Named(AddControl(TBox{120, 120, 40, 40}), "F"); // centre (140, 140)
    TCountingLink* link = NewLink(false);
    link->SetStartControl(S);
    link->SetEndControl(far);
    // The line between the centres (40, 40) and (140, 140) is a diagonal. It leaves S at its last
    // row and column, 59, and enters the other box at its first, 120.
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 59}, {120, 120}}));

    Recorder.CircleForEnd = true;
    // Setting the start control asks for the shapes of both ends again, which is how the end gets
    // its circle here. Its radius is 20, so on the diagonal the crossing lies 20 / 1.414, about
    // 14, from the centre: 140 - 14 = 126.
    link->SetStartControl(S);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 59}, {126, 126}}));

    // The handler no longer changes anything, but the circle it chose stays.
    Recorder.CircleForEnd = false;
    link->SetStartControl(S);
    EXPECT_EQ(Vertices(link).back(), Point(126, 126));

    // Setting the end control again takes its own outline, a rectangle.
    link->SetEndControl(far);
    EXPECT_EQ(Vertices(link).back(), Point(120, 120));
}

TEST_F(EndsFixture, TheCrossPointHandlerMovesTheEnd) {
    TCountingLink* link = NewLink(false);
    Recorder.MoveEndTo = true;
    Recorder.EndTarget = Point(130, 55);
    link->SetStartControl(S);
    link->SetEndControl(E);
    // The start is still (59, 40): replacing the end's crossing with (130, 55) does not make the
    // start aim at the new place.
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 40}, {130, 55}}));
}

TEST_F(EndsFixture, InnerVerticesCoveredByTheStartControlAreHiddenFromTheStartOn) {
    // Vertices 1 and 2 lie within S, which covers 20 to 59 on both axes, while vertex 3 at x 100
    // lies outside. Vertex 0 is the end being placed, so it is not an inner vertex.
    TCountingLink* link = LinkThrough({{30, 30}, {40, 45}, {50, 50}, {100, 40}, {150, 90}});
    link->SetStartControl(S);
    EXPECT_FALSE(link->Points()->GetShown(1));
    EXPECT_FALSE(link->Points()->GetShown(2));
    EXPECT_TRUE(link->Points()->GetShown(3));
    EXPECT_TRUE(link->Points()->GetShown(4));
    // The start is aimed at vertex 3, the first one left shown.
    EXPECT_EQ(Vertices(link)[0], Point(59, 40));
}

TEST_F(EndsFixture, HidingStopsAtTheFirstInnerVertexOutside) {
    // Vertex 2, (50, 50), lies within S, but vertex 1, (40, 100), comes first and lies outside.
    // Only an unbroken run of covered vertices next to the end is hidden.
    TCountingLink* link = LinkThrough({{30, 30}, {40, 100}, {50, 50}, {100, 40}, {150, 90}});
    link->SetStartControl(S);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(link->Points()->GetShown(i)) << i;
    // Aimed at vertex 1, straight down from the centre.
    EXPECT_EQ(Vertices(link)[0], Point(40, 59));
}

TEST_F(EndsFixture, InnerVerticesCoveredByBothControlsLeaveTheStraightLineBetweenThem) {
    // S covers vertex 1 and E covers vertex 2, so no inner vertex is left to aim at and each end
    // is aimed as on a plain two-vertex edge.
    TCountingLink* link = LinkThrough({{30, 30}, {50, 50}, {130, 30}, {150, 90}});
    link->SetStartControl(S);
    link->SetEndControl(E);
    EXPECT_FALSE(link->Points()->GetShown(1));
    EXPECT_FALSE(link->Points()->GetShown(2));
    const std::vector<TPoint> v = Vertices(link);
    EXPECT_EQ(v.front(), Point(59, 40));
    EXPECT_EQ(v.back(), Point(120, 40));
}

TEST_F(EndsFixture, AnAimInsideTheOutlineIsTheEndItself) {
    TCountingLink* link = NewLink(true);
    // (130, 30) lies within E, which covers x 120 to 159 and y 20 to 59. The line from there to
    // E's centre meets no side, so the end falls on the start point.
    link->SetStartPoint(Point(130, 30));
    link->SetEndControl(E);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{130, 30}, {130, 30}}));
}

TEST_F(EndsFixture, SettingTheEndPointOfAnEmptyLinkMakesBothEnds) {
    TCountingLink* link = NewLink(true);
    link->SetEndPoint(Point(50, 60));
    // The missing start is filled in at the origin, and the rectangle is fitted around both: left
    // 0 - 10 = -10, width 51 + 20 = 71.
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{0, 0}, {50, 60}}));
    EXPECT_EQ(link->StartPoint(), Point(0, 0));
    EXPECT_EQ(link->EndPoint(), Point(50, 60));
    EXPECT_EQ(link->Left(), -10);
    EXPECT_EQ(link->Width(), 71);
    EXPECT_EQ(link->Paints, 1);
}

TEST_F(EndsFixture, TheEndPointOfASingleVertexIsTheOrigin) {
    TCountingLink* link = NewLink(true);
    link->SetStartPoint(Point(5, 7));
    EXPECT_EQ(link->StartPoint(), Point(5, 7));
    // A lone vertex counts as the start only; asking for the end neither repeats it nor fails.
    EXPECT_EQ(link->EndPoint(), Point(0, 0));
}

TEST_F(EndsFixture, ReadingTheEndsOfAFreeLinkPlacesThemWithoutNotifying) {
    TCountingLink* link = NewLink(false);
    link->SetBounds(0, 0, 100, 40);
    // A free link runs from the bottom left to the top right of its rectangle, 3 pixels in: (0 +
    // 3, 40 - 3) and (100 - 3, 0 + 3). Reading the ends must not fix them, which the second
    // SetBounds checks.
    EXPECT_EQ(link->StartPoint(), Point(3, 37));
    EXPECT_EQ(link->EndPoint(), Point(97, 3));
    EXPECT_EQ(link->Paints, 0);
    link->SetBounds(0, 0, 60, 40);
    EXPECT_EQ(link->EndPoint(), Point(57, 3)) << "still free";
}

TEST_F(EndsFixture, ATShapeLendsItsShapeUntilAnotherControlReplacesIt) {
    auto* round = new TShape(Form);
    round->SetParent(Form);
    round->SetBounds(120, 120, 40, 40);
    round->SetShape(stCircle);
    auto* oval = new TShape(Form);
    oval->SetParent(Form);
    oval->SetBounds(20, 120, 80, 40);
    oval->SetShape(stEllipse);

    TCountingLink* link = NewLink(false);
    link->SetStartControl(round); // centre (140, 140)
    link->SetEndControl(oval);    // centre (60, 140)
    // The circle's leftmost point is 140 - 20 = 120. The oval is 80 wide around x 60, so its
    // rightmost point is 60 + 40 = 100.
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{120, 140}, {100, 140}}));
    link->SetEndControl(S); // centre (40, 40), a plain control: a rectangle
    // The start keeps its circle: from (140, 140) towards (40, 40) at radius 20.
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{126, 126}, {59, 59}}));
}

// Links hear nothing of their form; a descendant that declares Notification hears its owner.
class TListeningLink : public graphlnk::TGraphLink {
    VCL_DECLARE_CLASS(TListeningLink, graphlnk::TGraphLink)
public:
    using TGraphLink::TGraphLink;
    std::vector<std::string> Heard;

protected:
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        // The name is copied during the call, because on removal the component is being destroyed
        // and the pointer must not be kept.
        Heard.push_back((op == opInsert ? "+" : "-") + c->Name());
    }
};
VCL_IMPLEMENT_CLASS(TListeningLink);

TEST_F(EndsFixture, ALinkHearsOfItsEndsAndADescendantDeclaringNotificationOfEverything) {
    auto* listening = new TListeningLink(Form);
    // Made without an owner and named first, so that its insertion into the form is announced with
    // the name already set.
    auto* x = new TComponent(nullptr);
    x->SetName("X");
    Form->InsertComponent(x);
    x->Free();
    EXPECT_EQ(listening->Heard, (std::vector<std::string>{"+X", "-X"}));
}

TEST_F(EndsFixture, ADestroyedEndControlIsForgotten) {
    TCountingLink* link = NewLink(false);
    link->SetStartControl(S);
    link->SetEndControl(E);
    const std::vector<TPoint> before = Vertices(link);
    E->Free();
    EXPECT_EQ(link->EndControl(), nullptr);
    EXPECT_EQ(link->StartControl(), S);
    // Computes the ends again with only the start attached: the end vertex stays where the freed
    // control left it and serves as the aim.
    link->SetStartControl(S);
    EXPECT_EQ(Vertices(link).back(), before.back());

    // A control of another owner is watched as well.
    TComponent other(nullptr);
    auto* foreign = new TControl(&other);
    foreign->SetParent(Form);
    foreign->SetBounds(200, 200, 20, 20);
    link->SetEndControl(foreign);
    foreign->Free();
    EXPECT_EQ(link->EndControl(), nullptr);
    // The repaint runs after the control is gone, so a link that still held the pointer would use
    // it here.
    link->Refresh();

    // Both ends on one control: freeing it forgets both.
    TControl* both = AddControl(TBox{120, 120, 40, 40});
    link->SetStartControl(both);
    link->SetEndControl(both);
    both->Free();
    EXPECT_EQ(link->StartControl(), nullptr);
    EXPECT_EQ(link->EndControl(), nullptr);
    link->Refresh();
}

// Frees the end control when the start's crossing is offered, and records the crossings
// offered with the target each names.
class TEndFreer : public TObject {
public:
    TControl* Victim = nullptr;
    std::vector<std::string> Offers;
    void Cross(TObject*, TControlPlace Place, TControl* Target, TPoint&) {
        Offers.push_back(std::string(Place == cpStart ? "start " : "end ") +
                         (Target != nullptr ? Target->Name() : "nil"));
        if (Place == cpStart && Victim != nullptr) {
            // Victim is cleared before the call to Free, so a crossing offered again during the
            // destruction cannot free the same control twice.
            TControl* victim = Victim;
            Victim = nullptr;
            victim->Free();
        }
    }
};

TEST_F(EndsFixture, AnEndControlFreedByTheStartsHandlerIsNotUsedForTheEnd) {
    // Without an inner vertex the crossings come from both centres; with one, each end is
    // aimed at it.
    for (const std::vector<TPoint>& inner : {std::vector<TPoint>{}, {{90, 100}}}) {
        TControl* end = Named(AddControl(TBox{120, 120, 40, 40}), "V");
        std::vector<TPoint> points{{30, 30}};
        points.insert(points.end(), inner.begin(), inner.end());
        points.push_back({150, 150});
        TCountingLink* link = LinkThrough(points);
        link->SetStartControl(S);
        link->SetEndControl(end);
        const TPoint endBefore = Vertices(link).back();

        TEndFreer freer;
        freer.Victim = end;
        link->OnControlCrossPoint = MakeEvent<&TEndFreer::Cross>(&freer);
        link->Paints = 0;
        link->SetStartControl(S);
        EXPECT_EQ(link->EndControl(), nullptr);
        // The single entry shows that the end's crossing is not offered once its control is gone,
        // neither with the dead target nor with none.
        EXPECT_EQ(freer.Offers, (std::vector<std::string>{"start S"})) << inner.size();
        EXPECT_EQ(Vertices(link).back(), endBefore) << inner.size();
        EXPECT_EQ(link->Paints, 1) << inner.size();
        // Freed at the end of each pass, while freer, which its handler points at, still exists.
        link->Free();
    }
}

// Repaints the link whenever a crossing is offered, as a handler that restyles the link
// for its target would.
class TRepainter : public TObject {
public:
    TGraphLink* Link = nullptr;
    int Shapes = 0;
    int Crossings = 0;
    void Shape(TObject*, TControlPlace, TControl*, TShapeType&) { ++Shapes; }
    void Cross(TObject*, TControlPlace, TControl*, TPoint&) {
        ++Crossings;
        // Repaints in the middle of a computation. If that started another one, the counters would
        // pass one per end, or the calls would nest without end.
        Link->Refresh();
    }
};

TEST_F(EndsFixture, AHandlerThatRepaintsTheLinkLeavesOneEndComputation) {
    // Setting a control, and changing the points, which recomputes the ends under lock.
    const std::vector<std::function<void(TGraphLink*)>> changes = {
        [this](TGraphLink* link) { link->SetStartControl(S); },
        [](TGraphLink* link) { link->Points()->SetPoint(0, 35, 35); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        TCountingLink* link = LinkThrough({{30, 30}, {150, 150}});
        link->SetStartControl(S);
        link->SetEndControl(E);
        TRepainter repainter;
        repainter.Link = link;
        // Attached only after both controls are set, so the counts cover the one change under
        // test.
        link->OnControlShape = MakeEvent<&TRepainter::Shape>(&repainter);
        link->OnControlCrossPoint = MakeEvent<&TRepainter::Cross>(&repainter);
        changes[i](link);
        EXPECT_EQ(repainter.Shapes, 2) << i;
        EXPECT_EQ(repainter.Crossings, 2) << i;
        // The second change moves the start to (35, 35), yet it ends at (59, 40): while a control
        // is attached, its outline decides the place.
        EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 40}, {120, 40}})) << i;
        EXPECT_TRUE(link->Points()->Notify()) << i;
        EXPECT_FALSE(link->Points()->Locked) << i;
        link->Free();
    }
}

TEST_F(EndsFixture, OverlappingControlsPutTheEndsOnTheOutlinesWithoutFailing) {
    // E's centre lies inside S: both ends go to it.
    TControl* big = Named(AddControl(TBox{0, 0, 200, 100}), "B");
    TControl* small = Named(AddControl(TBox{150, 40, 20, 20}), "M");
    TCountingLink* link = NewLink(false);
    link->SetStartControl(big);
    link->SetEndControl(small);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{160, 50}, {160, 50}}));

    // The same control at both ends: its centre, and nothing is drawn.
    link->SetEndControl(big);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{100, 50}, {100, 50}}));
    link->Refresh();
    // With the margin of 10 around the vertices, client (10, 10) is the very point both ends
    // share, and even that is not hit.
    EXPECT_FALSE(link->HitTest(10, 10));
}

TEST_F(EndsFixture, AFailingHandlerLeavesTheLinkListeningToItsPoints) {
    struct TThrower : TObject {
        void Cross(TObject*, TControlPlace, TControl*, TPoint&) { throw Exception("refused"); }
    } thrower;
    TCountingLink* link = NewLink(false);
    link->SetStartControl(S);
    link->OnControlCrossPoint = MakeEvent<&TThrower::Cross>(&thrower);
    EXPECT_THROW(link->SetEndControl(E), Exception);
    // The exception passes through the setter, so notification and lock must be restored on the
    // way out; otherwise later changes to the points would go unheard.
    EXPECT_TRUE(link->Points()->Notify());
    EXPECT_FALSE(link->Points()->Locked);
    // The throwing handler is removed so that the same call can be repeated and must now give the
    // usual ends with one paint.
    link->OnControlCrossPoint = {};
    link->Paints = 0;
    link->SetEndControl(E);
    EXPECT_EQ(Vertices(link), (std::vector<TPoint>{{59, 40}, {120, 40}}));
    EXPECT_EQ(link->Paints, 1);
}

// A handler that frees its Sender, the link, at the first event of its kind and place.
class TLinkFreer : public TObject {
public:
    TControlPlace Place = cpStart;
    int Freed = 0;
    void Shape(TObject* Sender, TControlPlace P, TControl*, TShapeType& Shape) {
        if (FreeAt(Sender, P)) Shape = stCircle; // the shape it was given is its own still
    }
    void Cross(TObject* Sender, TControlPlace P, TControl*, TPoint& CrossPoint) {
        // This writes through the reference after the link is gone, so the caller has to keep the
        // point in storage of its own and not in the link.
        if (FreeAt(Sender, P)) CrossPoint = Point(1, 1);
    }

private:
    bool FreeAt(TObject* Sender, TControlPlace P) {
        // Reacts only once and only at the chosen end, so the events before it run normally and
        // the link cannot be freed twice.
        if (P != Place || Freed > 0) return false;
        ++Freed;
        As<TGraphLink>(Sender)->Free();
        return true;
    }
};

// Every way of starting an end computation, each with a handler that frees the link inside
// it: nothing of the link is touched afterwards.
TEST_F(EndsFixture, AHandlerThatFreesTheLinkEndsTheEndComputationThere) {
    const std::vector<std::pair<const char*, std::function<void(TGraphLink*)>>> changes = {
        {"start control", [this](TGraphLink* link) { link->SetStartControl(S); }},
        {"end control", [this](TGraphLink* link) { link->SetEndControl(E); }},
        {"start point", [](TGraphLink* link) { link->SetStartPoint(Point(35, 35)); }},
        {"end point", [](TGraphLink* link) { link->SetEndPoint(Point(145, 45)); }},
        {"points", [](TGraphLink* link) { link->Points()->SetPoint(0, 35, 35); }},
        {"designing",
         [this](TGraphLink* link) {
             link->SetDesigning(true);
             link->SetEndControl(E);
         }},
    };
    // Two events, two ends and six changes give 24 runs, each with a link of its own.
    for (bool inShape : {true, false})
        for (TControlPlace place : {cpStart, cpEnd})
            for (const auto& [name, change] : changes) {
                TCountingLink* link = LinkThrough({{30, 30}, {150, 150}});
                link->SetStartControl(S);
                // Both controls are attached beforehand, so any of the changes asks for both ends
                // and the handler gets its turn whichever end it waits for.
                link->SetEndControl(E);
                const int controls = Form->ControlCount();
                TLinkFreer freer;
                freer.Place = place;
                if (inShape)
                    link->OnControlShape = MakeEvent<&TLinkFreer::Shape>(&freer);
                else
                    link->OnControlCrossPoint = MakeEvent<&TLinkFreer::Cross>(&freer);
                // Tells whether the link still exists without touching it; the plain pointer must
                // not be used after the change.
                const TControlRef<TGraphLink> ref(link);
                change(link);
                const std::string what = std::string(inShape ? "shape " : "cross ") +
                                         (place == cpStart ? "start, " : "end, ") + name;
                EXPECT_EQ(freer.Freed, 1) << what;
                EXPECT_FALSE(ref) << what;
                EXPECT_EQ(Form->ControlCount(), controls - 1) << what;
                Process();
            }
}

TEST_F(EndsFixture, InDesignModeTheControlSettersFixOnlyTheEndsTheyPlace) {
    TCountingLink* link = NewLink(false);
    link->SetDesigning(true);
    link->SetBounds(0, 100, 100, 40);
    ASSERT_EQ(link->EndPoint(), Point(97, 103));
    link->Paints = 0;
    // From (40, 40) towards the free end (97, 103) the line goes 57 across and 63 down. It reaches
    // S's last row, 59, after 19 down and about 17 across, hence (57, 59).
    link->SetStartControl(S);
    // The start is placed on S towards the free end and the rectangle fitted around both;
    // the repaint then puts the free end back by Direction in the new rectangle.
    EXPECT_EQ(Vertices(link)[0], Point(57, 59));
    EXPECT_EQ(link->Left(), 47);
    // Rows 59 to 103 are 45 rows, and the two margins of 10 make 65.
    EXPECT_EQ(link->Height(), 65);
    EXPECT_EQ(link->Paints, 1) << "the setter's own repaint, no change notification";
    // The fitted rectangle starts at (47, 49) and is 61 wide, so 3 pixels in from its top right
    // corner is (47 + 61 - 3, 49 + 3) = (105, 52).
    EXPECT_EQ(Vertices(link)[1], Point(105, 52));
    // Widening tells the two kinds of end apart: the start on S stays, while the free end moves
    // along by 40, from 105 to 145.
    link->SetWidth(link->Width() + 40);
    EXPECT_EQ(link->StartPoint(), Point(57, 59));
    EXPECT_EQ(link->EndPoint(), Point(145, 52));
    // Without its control the start is free again, so the next resize places it 3 pixels in from
    // the bottom left corner.
    link->SetStartControl(nullptr);
    link->SetWidth(50);
    EXPECT_EQ(link->StartPoint(), Point(link->Left() + 3, link->Top() + link->Height() - 3));
}

} // namespace
