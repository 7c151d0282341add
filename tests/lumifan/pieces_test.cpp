// What a drop makes: which targets get rays, the pieces of each ray, where they lie and what
// they copy from the model and the prototype.
#include "tests/lumifan/lumifan_fixture.h"

#include <random>

using namespace vcl;
using namespace lumifan;

namespace {

// Builds a small form per test, drops rays with DropRays or a button click, and then inspects the
// pieces in the order they were made. ParentNames turns a drop into a list of container names, so
// one comparison checks how many pieces there are, where they lie and their order. ZIndex tells
// whether a piece lies behind or in front of the graphic controls beside it. The recorder of the
// base fixture supplies the handler calls to compare with the pieces.
class PiecesTest : public LumifanFixture {
protected:
    std::vector<std::string> ParentNames() const {
        std::vector<std::string> names;
        for (TRay* piece : Pieces()) names.push_back(piece->Parent()->Name());
        return names;
    }
    // Position among the parent's graphic children, bottom first.
    static int ZIndex(TControl* control) {
        // The control must have a parent, as it is used unchecked.
        TWinControl* parent = control->Parent();
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (parent->Controls(i) == control) return i;
        // Reached only when the parent does not list the control. As -1 differs from every valid
        // index, a check for the bottom position 0 fails then.
        return -1;
    }
};

// The box does not depend on there being rays: it appears for an empty list too, and losing the
// focus still ends the drop with exactly one OnQuit.
TEST_F(PiecesTest, EmptyTargetsShowTheBoxAndMakeNoRays) {
    ClickButton();
    EXPECT_NE(Button->AuxBox(), nullptr);
    EXPECT_EQ(Pieces().size(), 0u);
    EXPECT_TRUE(Events.Drops.empty());
    LoseFocus();
    EXPECT_EQ(Events.Quits, 1);
}

// Both rounds use the same disabled target. The handler count follows the piece count, so a target
// that is skipped is not offered to OnDropRay either.
TEST_F(PiecesTest, DisabledTargetsGetRaysOnlyWhenAllowed) {
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    target->SetEnabled(false);
    Button->Targets()->Add(target);
    for (bool allowed : {false, true}) {
        // The recorder only appends, so names of the round before would be counted again without
        // this.
        Events.Drops.clear();
        Button->SetDisabledTargets(allowed);
        Button->DropRays();
        EXPECT_EQ(Pieces().size(), allowed ? 1u : 0u) << allowed;
        EXPECT_EQ(Events.Drops.size(), allowed ? 1u : 0u) << allowed;
    }
}

// A control whose parents never reach the button's form, or that has no parent at all,
// cannot show a ray there; as a source it counts as none.
TEST_F(PiecesTest, ControlsOffTheFormGetNoRayAndSendNoneAndRaiseNothing) {
    TForm* other = MakeForm<TForm>("Other", 0, 0, 100, 100);
    auto* elsewhere = Panel("Elsewhere", other, 10, 10, 20, 20);
    auto* loose = Make<TPanel>("Loose", nullptr, 10, 10, 20, 20);
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    for (TControl* c : {static_cast<TControl*>(elsewhere), static_cast<TControl*>(loose),
                        static_cast<TControl*>(target)})
        Button->Targets()->Add(c);
    // Four drops in all: each way of passing controls with each unusable source.
    for (TPassThrough pass : {passAbove, passUnder})
        for (TControl* source :
             {static_cast<TControl*>(elsewhere), static_cast<TControl*>(loose)}) {
            Button->SetPassThrough(pass);
            Button->SetSource(source);
            ASSERT_EQ(Button->Source(), source);
            EXPECT_NO_THROW(Button->DropRays());
            // OnDropRay is called for all three targets, yet only one piece results: the check for
            // a place on the form comes after the handler.
            EXPECT_EQ(Events.Drops, (std::vector<std::string>{"Elsewhere", "Loose", "Target"}))
                << "the handler may still bring them onto the form";
            ASSERT_EQ(ParentNames(), std::vector<std::string>{"Form"});
            // The button still reports the source it was given, but the ray has no start control
            // and starts at the form's origin.
            EXPECT_EQ(Pieces()[0]->StartControl(), nullptr);
            EXPECT_EQ(Pieces()[0]->StartPoint(), Point(0, 0)) << source->Name();
            Events.Drops.clear();
        }
    other->Free();
}

TEST_F(PiecesTest, UnderTargetsOnTheFormOnePieceAtTheBack) {
    // Made before the piece, so a piece simply added on top would come after it. Finding the piece
    // at index 0 shows that it was put at the back.
    auto* shape = Make<TShape>("Shape", Form, 0, 0, 10, 10);
    auto* source = Panel("Source", Form, 20, 100, 40, 40);
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    Aim(source, {target});
    ClickButton();
    ASSERT_EQ(ParentNames(), std::vector<std::string>{"Form"});
    EXPECT_EQ(ZIndex(Pieces()[0]), 0);
    EXPECT_GT(ZIndex(shape), 0);
}

// In form coordinates the target starts at 200 + 20 + 40 = 260 across and 50 + 20 + 40 = 110 down,
// and the source at 30, 100. The piece on the form is made first, then those in the target's
// containers from the innermost outwards, then the one in the source's container.
TEST_F(PiecesTest, UnderNestedTargetOnePiecePerContainerAndOnePerSourceContainer) {
    auto* outer = Panel("Outer", Form, 200, 50, 180, 200);
    auto* inner = Panel("Inner", outer, 20, 20, 140, 160);
    auto* target = Panel("Target", inner, 40, 40, 40, 40);
    auto* holder = Panel("Holder", Form, 10, 60, 80, 120);
    auto* mark = Make<TShape>("Mark", holder, 0, 0, 5, 5);
    auto* source = Panel("Source", holder, 20, 40, 30, 30);
    // Gives both target containers a graphic child that is older than the piece. Without one,
    // index 0 would prove nothing there.
    for (TWinControl* c : {outer, inner}) Make<TShape>(c->Name() + "Mark", c, 0, 0, 5, 5);
    Aim(source, {target});
    Button->DropRays();
    EXPECT_EQ(ParentNames(), (std::vector<std::string>{"Form", "Inner", "Outer", "Holder"}));
    const auto pieces = Pieces();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ZIndex(pieces[std::size_t(i)]), 0) << i;
    EXPECT_GT(ZIndex(pieces[3]), ZIndex(mark)) << "a source container's piece stays on top";
    for (TRay* piece : pieces) {
        EXPECT_EQ(piece->StartControl(), source);
        EXPECT_EQ(piece->EndControl(), target);
        // The tag is the index of the target in Targets, which is 0 for the only one.
        EXPECT_EQ(piece->Tag(), 0);
        EXPECT_EQ(piece->Owner(), Form);
    }
}

// Ray along y = 120 from the source (20..60) to the target (300..340).
TEST_F(PiecesTest, AboveEveryCrossedWindowedControlAtAnyDepthGetsAPiece) {
    auto* source = Panel("Source", Form, 20, 100, 40, 40);
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    Panel("Between", Form, 100, 90, 30, 60);
    auto* holder = Panel("Holder", Form, 150, 60, 100, 100);
    Panel("Deep", holder, 20, 40, 30, 40);   // 170..200 x 100..140: crossed
    Panel("Aside", holder, 60, 0, 30, 20);   // 210..240 x 60..80: missed
    Panel("Below", Form, 100, 200, 200, 40); // missed
    Panel("InTarget", target, 5, 5, 10, 10); // inside the target, off the line
    // Set by hand because Aim would switch to passUnder, while this test relies on the default,
    // passAbove.
    Button->SetSource(source);
    Button->Targets()->Add(target);
    Button->DropRays();
    // Between spans 90..150 down and Holder 60..160, so y = 120 crosses both. InTarget spans
    // 105..115 and is missed. The source gets a piece of its own, the target does not.
    EXPECT_EQ(ParentNames(),
              (std::vector<std::string>{"Form", "Source", "Between", "Holder", "Deep"}));
}

// The line is crossed on the screen, wherever the control stands: a control of the form
// shown on another form gets a piece there too. One that lies in no window has no place on
// the screen at all.
TEST_F(PiecesTest, AboveAControlOfTheFormOnAnotherFormGetsAPieceAndOneInNoWindowNone) {
    auto* source = Panel("Source", Form, 20, 100, 40, 40);
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    TForm* other = MakeForm<TForm>("Other", 150, 80, 100, 100);
    other->SetBorderStyle(bsNone);
    other->Show();
    auto* across = Panel("Across", other, 10, 10, 30, 60); // 160..190 x 90..150 on the screen
    // Read as form coordinates, its bounds 100..200 x 100..140 would lie on the line, and so would
    // those of InLoose. A drop that overlooked the missing window would therefore give them pieces
    // and fail the test.
    auto* loose = Panel("Loose", nullptr, 100, 100, 100, 40);
    Panel("InLoose", loose, 0, 0, 100, 40);
    Button->SetSource(source);
    Button->Targets()->Add(target);
    EXPECT_NO_THROW(Button->DropRays());
    EXPECT_EQ(ParentNames(), (std::vector<std::string>{"Form", "Source", "Across"}));
    TRay* first = Pieces().front();
    TRay* piece = Pieces().back();
    // Each piece keeps its points in the client coordinates of its own parent, so they can be
    // compared only after conversion to the screen.
    EXPECT_EQ(across->ClientToScreen(piece->StartPoint()),
              Form->ClientToScreen(first->StartPoint()));
    // The line ends at the target's left edge, halfway down: 300 and 100 + 20. Across has its
    // origin at 150 + 10 = 160 and 80 + 10 = 90 on the screen, so the piece itself holds the end
    // point 140, 30.
    EXPECT_EQ(across->ClientToScreen(piece->EndPoint()), Point(300, 120))
        << "the piece on the other form lies on the ray's line";
    loose->Free();
    other->Free();
}

// Hundreds of windowed controls, nested and overlapping, some beyond the form and some of no
// or negative size: each ray gets a piece in exactly those the crossing test names, in the
// order of the form's components, however the drop finds them.
TEST_F(PiecesTest, AboveThePiecesAreThoseTheCrossingTestNamesInComponentOrder) {
    // The fixed seed makes a failure repeatable with the same build. The layout may differ between
    // standard libraries, since the distribution's mapping is left to them, but the expectations
    // below are worked out from whatever layout results.
    std::mt19937 random(22);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<TWinControl*> containers{Form};
    for (int i = 0; i < 300; ++i) {
        TWinControl* parent = containers[std::size_t(any(0, int(containers.size()) - 1))];
        auto* panel = Panel("P" + std::to_string(i), parent, any(-60, 420), any(-60, 320),
                            any(-5, 90), any(-5, 70));
        // Only the first 40 panels can become parents, besides the form. The later ones are
        // leaves, spread over up to 41 containers at different depths.
        if (i < 40) containers.push_back(panel);
    }
    for (int i = 0; i < 25; ++i)
        Button->Targets()->Add(Form->Components(any(1, Form->ComponentCount() - 1)));
    Button->DropRays();
    const std::vector<TRay*> pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    // One turn per ray. The header has no increment because the inner loop below moves k on to the
    // first piece of the next ray.
    for (std::size_t k = 0; k < pieces.size();) {
        TRay* first = pieces[k];
        ASSERT_EQ(first->Parent(), Form);
        // The tag leads from a piece back to its entry in Targets, and also marks which pieces
        // belong to one ray.
        auto* target = static_cast<TControl*>(Button->Targets()->Items(first->Tag()));
        std::vector<std::string> expected, made;
        // Asks RayCrosses about every component in turn, a plain search to hold the drop's result
        // against. The target is left out because a ray puts no piece in the control it ends at.
        for (int j = 0; j < Form->ComponentCount(); ++j) {
            auto* w = dynamic_cast<TWinControl*>(Form->Components(j));
            if (w != nullptr && w != target && Form->ContainsControl(w) &&
                Button->RayCrosses(first, w))
                expected.push_back(w->Name());
        }
        // Starts after the first piece, which lies on the form and has no counterpart in the
        // expected names. With tags 0, 0, 0, 1 it collects the pieces at 1 and 2 and stops with k
        // = 3, where the next turn begins.
        for (++k; k < pieces.size() && pieces[k]->Tag() == first->Tag(); ++k)
            made.push_back(pieces[k]->Parent()->Name());
        EXPECT_EQ(made, expected) << target->Name();
    }
}

// The model's shape handler, called for every piece, moves controls: one onto the line
// after it was passed over, which gets no piece; one onto it before, which does; one off it.
TEST_F(PiecesTest, AboveControlsAHandlerMovesAreTestedWhereTheyAreThen) {
    // The order of creation matters, since controls are tested in component order: Early before
    // Trigger, Late and Leaver after it. Moving a panel's top from 200 to 110 makes it span
    // 110..130, across the line at 120.
    auto* source = Panel("Source", Form, 20, 100, 40, 40);
    auto* target = Panel("Target", Form, 340, 100, 40, 40);
    auto* early = Panel("Early", Form, 100, 200, 20, 20);
    auto* trigger = Panel("Trigger", Form, 150, 110, 20, 20);
    auto* late = Panel("Late", Form, 200, 200, 20, 20);
    auto* leaver = Panel("Leaver", Form, 250, 110, 20, 20);
    struct TMover : TObject {
        TControl *Early, *Late, *Leaver;
        void Shape(TObject* sender, graphlnk::TControlPlace, TControl*, TShapeType&) {
            // The sender is the piece being made and already has its parent, so the moves happen
            // just when Trigger gets its piece and not for the form or the source.
            if (static_cast<TControl*>(sender)->Parent()->Name() != "Trigger") return;
            Early->SetTop(110);
            Late->SetTop(110);
            Leaver->SetTop(200);
        }
    } mover;
    mover.Early = early, mover.Late = late, mover.Leaver = leaver;
    auto* model = Make<TGraphLink>("Model", Form, 0, 250, 20, 20);
    // The event keeps the address of a local object, so mover has to live until the drop is done.
    model->OnControlShape = MakeEvent<&TMover::Shape>(&mover);
    Button->SetModel(model);
    Button->SetSource(source);
    Button->Targets()->Add(target);
    Button->DropRays();
    EXPECT_EQ(ParentNames(), (std::vector<std::string>{"Form", "Source", "Trigger", "Late"}));
    EXPECT_NE(trigger->Top(), 0);
}

// One way of choosing hints, with the text and the ShowHint value each piece must then have.
// GoogleTest finds PrintTo by itself and names a failing case by the number of its mode instead of
// dumping its bytes.
struct THintCase {
    TRayHints Hints;
    std::string Hint;
    bool ShowHint;
    friend void PrintTo(const THintCase& c, std::ostream* os) { *os << int(c.Hints); }
};

class HintTest : public PiecesTest, public ::testing::WithParamInterface<THintCase> {};

TEST_P(HintTest, EachPieceTakesItsHintAsTold) {
    auto* holder = Panel("Holder", Form, 200, 50, 180, 200);
    auto* target = Panel("Target", holder, 100, 50, 40, 40);
    // The target and the model differ in both text and ShowHint, so a piece that took either from
    // the wrong one is noticed.
    target->SetHint("the target");
    target->SetShowHint(false);
    auto* model = Make<TGraphLink>("Model", Form, 0, 250, 20, 20);
    model->SetHint("the model");
    model->SetShowHint(true);
    Button->SetModel(model);
    Button->Targets()->Add(target);
    Button->SetPassThrough(passUnder);
    Button->SetRayHints(GetParam().Hints);
    Button->DropRays();
    ASSERT_EQ(Pieces().size(), 2u);
    for (TRay* piece : Pieces()) {
        EXPECT_EQ(piece->Hint(), GetParam().Hint);
        EXPECT_EQ(piece->ShowHint(), GetParam().ShowHint);
    }
}

// With htTargetName the hint is shown even though the target's own ShowHint is false. The other
// two modes take both values from the same control.
INSTANTIATE_TEST_SUITE_P(Hints, HintTest,
                         ::testing::Values(THintCase{htTargetName, "Target", true},
                                           THintCase{htTargetHint, "the target", false},
                                           THintCase{htModel, "the model", true}));

// What the handler changes among the copied properties reaches every piece of its target;
// the rest stays its own.
TEST_F(PiecesTest, WhatOnDropRayChangesReachesEveryPieceOfThatTarget) {
    auto* holder = Panel("Holder", Form, 200, 50, 180, 200);
    auto* target = Panel("Target", holder, 100, 50, 40, 40);
    auto* model = Make<TGraphLink>("Model", Form, 0, 250, 20, 20);
    model->EdgePen()->SetColor(clBlue);
    model->SetArrowPlace(graphlnk::apForward);
    Button->SetModel(model);
    Button->SetTargetsAttachment(attNearest);
    Button->Targets()->Add(target);
    Button->SetPassThrough(passUnder);
    TRecorder other;
    // Runs inside DropRays on the prototype, before the pieces take their properties from it. The
    // captured locals are therefore still alive.
    Events.OnDrop = [&](TControl*, TRay* ray) {
        EXPECT_EQ(ray->EdgePen()->Color(), clBlue) << "styled after the model first";
        EXPECT_EQ(ray->ArrowPlace(), graphlnk::apForward);
        EXPECT_EQ(ray->Attachment, attNearest);
        EXPECT_EQ(ray->Parent(), Form);
        ray->EdgePen()->SetColor(clYellow);
        ray->SetArrowWidth(20);
        ray->Attachment = attDefault;
        ray->SetHint("changed");
        ray->SetOnMouseUp(MakeEvent<&TRecorder::MouseDown>(&other));
        // Not copied:
        ray->SetTag(77);
        ray->SetDirection(graphlnk::edHorLeft);
        ray->OnMouseDown = MakeEvent<&TRecorder::MouseDown>(&other);
    };
    Button->SetRayHints(htModel);
    Button->DropRays();
    ASSERT_EQ(Pieces().size(), 2u);
    for (TRay* piece : Pieces()) {
        EXPECT_EQ(piece->EdgePen()->Color(), clYellow);
        EXPECT_EQ(piece->ArrowWidth(), 20);
        EXPECT_EQ(piece->Attachment, attDefault);
        EXPECT_EQ(piece->Hint(), "changed");
        // Compares the two events as values; no mouse button is released, and the second recorder
        // serves only to make the handler recognisable.
        EXPECT_EQ(piece->OnMouseUp(), MakeEvent<&TRecorder::MouseDown>(&other));
        // The pieces have the target's index, not the prototype's 77, and below they keep their
        // own direction and the button's press handler.
        EXPECT_EQ(piece->Tag(), 0);
        EXPECT_NE(piece->Direction(), graphlnk::edHorLeft);
        EXPECT_EQ(piece->OnMouseDown, MakeEvent<&TLumifan::RayMouseDown>(Button));
    }
    // Counts every ray the form owns, so a prototype left behind would make it 3.
    EXPECT_EQ(RaysOnForm(), 2) << "the prototype is gone";
}

TEST_F(PiecesTest, WithoutAModelPiecesKeepTheLinksDefaults) {
    auto* target = Panel("Target", Form, 300, 100, 40, 40);
    Button->Targets()->Add(target);
    Button->DropRays();
    ASSERT_EQ(Pieces().size(), 1u);
    // A fresh link without an owner supplies the expected values, so the test still holds when the
    // defaults of TGraphLink change.
    TGraphLink plain(nullptr);
    TRay* piece = Pieces()[0];
    EXPECT_EQ(piece->EdgePen()->Color(), plain.EdgePen()->Color());
    EXPECT_EQ(piece->ArrowPen()->Color(), plain.ArrowPen()->Color());
    EXPECT_EQ(piece->ArrowBrush()->Color(), plain.ArrowBrush()->Color());
    EXPECT_EQ(piece->ArrowPlace(), plain.ArrowPlace());
    EXPECT_EQ(piece->ArrowWidth(), plain.ArrowWidth());
    EXPECT_EQ(piece->ContactDistance(), plain.ContactDistance());
}

TEST_F(PiecesTest, RemovingRaysLeavesAnEnabledContainerEnabledAndADisabledOneAlone) {
    auto* enabled = Panel("Enabled", Form, 200, 20, 180, 100);
    auto* disabled = Panel("Disabled", Form, 200, 150, 180, 100);
    disabled->SetEnabled(false);
    Button->Targets()->Add(Panel("Up", enabled, 100, 30, 40, 40));
    Button->Targets()->Add(Panel("Down", disabled, 100, 30, 40, 40));
    Button->SetPassThrough(passUnder);
    Button->DropRays();
    // Two targets, each with one piece on the form and one in its container.
    ASSERT_EQ(Pieces().size(), 4u);
    Button->RemoveRays();
    EXPECT_TRUE(enabled->Enabled());
    EXPECT_FALSE(disabled->Enabled());
    EXPECT_EQ(RaysOnForm(), 0);
    // Removing the rays directly also raises OnQuit, once for the whole drop and not once per ray.
    EXPECT_EQ(Events.Quits, 1);
}

} // namespace
