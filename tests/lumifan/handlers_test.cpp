// Handlers that free the button, its form or a target in the middle of a drop: the drop
// stops or goes on without them, nothing freed is touched again, and the box still ends.
#include "tests/lumifan/lumifan_fixture.h"

using namespace vcl;
using namespace lumifan;

namespace {

// Runs drops in which a handler frees or moves something the drop is still using, then checks
// which pieces remain and that the drop still ends. TwoTargetsTest lays out a source and two
// targets, and three fixtures built on it vary the action by parameter: moving the first target
// off the form, freeing a piece from the model's handlers, or freeing the button, form or target
// from one of the button's events. The handlers must be set before the click, since the click
// makes the rays. A later press away from the rays, or the loss of focus, ends the drop.
enum class TWhen { Click, DropRay, Change, Quit };
enum class TVictim { Button, Form, Target };

struct THandlerCase {
    TWhen When;
    TVictim Victim;
};

std::string NameOf(const ::testing::TestParamInfo<THandlerCase>& info) {
    // Both tables are indexed by the enumerators' values, so their order must follow TWhen and
    // TVictim. The first case becomes OnClickFreesTheButton.
    static const char* const whens[] = {"OnClick", "OnDropRay", "OnChange", "OnQuit"};
    static const char* const victims[] = {"FreesTheButton", "FreesTheForm", "FreesATarget"};
    return std::string(whens[int(info.param.When)]) + victims[int(info.param.Victim)];
}

class TwoTargetsTest : public LumifanFixture {
protected:
    // Two targets right of the source, the first one level with it: its ray runs along
    // y = 120. The first target is the victim; the second one must not care.
    void SetUp() override {
        // The base fixture comes first, because the panels below are placed on its form.
        LumifanFixture::SetUp();
        Source = Panel("Source", Form, 20, 100, 40, 40);
        First = Panel("First", Form, 200, 100, 40, 40);
        Second = Panel("Second", Form, 300, 160, 40, 40);
        Aim(Source, {First, Second});
        Process();
    }

    TPanel* Source = nullptr;
    TPanel* First = nullptr;
    TPanel* Second = nullptr;
};

// The second target moves into the first one's place in the list; it still gets its ray,
// tagged with its new index.
TEST_F(TwoTargetsTest, ATargetFreedByOnDropRayGetsNoRayAndTheNextOneStillDoes) {
    // FreeAndNil clears First, so the comparison fails when the handler is called again for the
    // second target and nothing is freed twice.
    Events.OnDrop = [this](TControl* target, TRay*) {
        if (target == First) FreeAndNil(First);
    };
    ClickButton();
    EXPECT_EQ(Events.Drops, (std::vector<std::string>{"First", "Second"}));
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->EndControl(), Second);
    EXPECT_EQ(Pieces()[0]->Tag(), 0);
    EXPECT_EQ(RaysOnForm(), 1) << "both prototypes are gone";
}

TEST_F(TwoTargetsTest, APrototypeFreedByOnDropRayGivesItsTargetNoRay) {
    Events.OnDrop = [this](TControl* target, TRay* ray) {
        if (target == First) ray->Free();
    };
    ClickButton();
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->EndControl(), Second);
    // Only the prototype was freed, the first target is still in the list, so the second one keeps
    // index 1. In the test above the target itself left the list and the index dropped to 0.
    EXPECT_EQ(Pieces()[0]->Tag(), 1);
    EXPECT_EQ(RaysOnForm(), 1);
}

enum class TMove { OtherForm, NoParent, LooseContainer };

struct TMoveCase {
    TMove Move;
    TPassThrough Pass;
    bool WithSource;
    friend void PrintTo(const TMoveCase& c, std::ostream* os) {
        *os << int(c.Move) << "/" << int(c.Pass) << "/" << c.WithSource;
    }
};

class MoveTargetTest : public TwoTargetsTest, public ::testing::WithParamInterface<TMoveCase> {
protected:
    void TearDown() override {
        // Each case makes at most one of these, the other stays null. They are freed before the
        // base fixture takes down the main form.
        if (Loose != nullptr) Loose->Free();
        if (Other != nullptr) Other->Free();
        TwoTargetsTest::TearDown();
    }
    void MoveFirst() {
        switch (GetParam().Move) {
        case TMove::OtherForm:
            Other = MakeForm<TForm>("Other", 0, 0, 100, 100);
            First->SetParent(Other);
            return;
        case TMove::NoParent:
            First->SetParent(nullptr);
            return;
        // First does have a parent here, but the chain of parents ends at Loose without reaching a
        // form, so a check for a null parent alone would not catch this case.
        case TMove::LooseContainer:
            Loose = Panel("Loose", nullptr, 0, 0, 100, 100);
            First->SetParent(Loose);
            return;
        }
    }
    TForm* Other = nullptr;
    TPanel* Loose = nullptr;
};

// The target the handler took off the form gets no piece, and the drop goes on with the next.
TEST_P(MoveTargetTest, ATargetMovedOffTheFormByOnDropRayGetsNoRayAndNothingEscapes) {
    Button->SetPassThrough(GetParam().Pass);
    // Without a source the rays start at the form's client origin instead.
    if (!GetParam().WithSource) Button->SetSource(nullptr);
    Events.OnDrop = [this](TControl* target, TRay*) {
        if (target == First) MoveFirst();
    };
    ClickButton();
    EXPECT_EQ(Messages, std::vector<std::string>{});
    EXPECT_EQ(Events.Drops, (std::vector<std::string>{"First", "Second"}));
    ASSERT_FALSE(Pieces().empty());
    // The second ray may consist of several pieces, so their number is left open and each one is
    // checked for its end control.
    for (TRay* piece : Pieces()) EXPECT_EQ(piece->EndControl(), Second);
    EXPECT_EQ(RaysOnForm(), int(Pieces().size())) << "both prototypes are gone";
    Click(Point(100, 250));
    EXPECT_EQ(Events.Quits, 1);
    EXPECT_EQ(RaysOnForm(), 0);
}

// Three moves, two pass modes and two kinds of start give 12 cases.
std::vector<TMoveCase> MoveCases() {
    std::vector<TMoveCase> cases;
    for (TMove move : {TMove::OtherForm, TMove::NoParent, TMove::LooseContainer})
        for (TPassThrough pass : {passAbove, passUnder})
            for (bool withSource : {true, false}) cases.push_back({move, pass, withSource});
    return cases;
}

std::string MoveCaseName(const ::testing::TestParamInfo<TMoveCase>& info) {
    static const char* const moves[] = {"OntoAnotherForm", "Unparented", "IntoALooseContainer"};
    return std::string(moves[int(info.param.Move)]) +
           (info.param.Pass == passAbove ? "Above" : "Under") +
           (info.param.WithSource ? "FromTheSource" : "FromTheOrigin");
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTargetTest, ::testing::ValuesIn(MoveCases()), MoveCaseName);

// The model's end handlers, which every piece passes on, free the piece of the first target
// that lies in the given parent.
class TPieceFreer : public TObject {
public:
    std::string VictimParent;
    bool Freed = false;
    void Shape(TObject* Sender, graphlnk::TControlPlace, TControl*, TShapeType&) { Check(Sender); }
    void Cross(TObject* Sender, graphlnk::TControlPlace, TControl*, TPoint&) { Check(Sender); }

private:
    // The sender is the piece itself. Tag 0 picks the first target's ray and the parent's name
    // picks one piece of it. Freed is set before the piece goes, and nothing reads the piece after
    // Free, as it no longer exists by then.
    void Check(TObject* Sender) {
        auto* piece = As<TRay>(Sender);
        if (piece->Tag() != 0 || piece->Parent()->Name() != VictimParent) return;
        Freed = true;
        piece->Free();
    }
};

struct TPieceFreeCase {
    bool InShapeHandler;
    TPassThrough Pass;
    const char* VictimParent;
};

class PieceFreedTest : public TwoTargetsTest, public ::testing::WithParamInterface<TPieceFreeCase> {
protected:
    // The first target moves into a container, so each ray has more than one piece.
    void SetUp() override {
        TwoTargetsTest::SetUp();
        Holder = Panel("Holder", Form, 150, 60, 120, 100);
        First->SetParent(Holder);
        // Inside the holder at (150, 60) this is (200, 100) on the form, the same place as before,
        // so the first ray still runs along y = 120.
        First->SetBounds(50, 40, 40, 40);
        Button->SetPassThrough(GetParam().Pass);
        Model = Make<TGraphLink>("Model", Form, 0, 280, 10, 10);
        Button->SetModel(Model);
    }
    // Each piece as its target's index and its parent's name.
    std::vector<std::string> Made() const {
        std::vector<std::string> made;
        for (TRay* piece : Pieces())
            made.push_back(std::to_string(piece->Tag()) + " " + piece->Parent()->Name());
        return made;
    }
    TPanel* Holder = nullptr;
    TGraphLink* Model = nullptr;
};

TEST_P(PieceFreedTest, APieceFreedByTheModelsEndHandlerIsLeftOutAndTheDropGoesOn) {
    // A first drop with no freeing handler lists the full set of pieces. The expected list is that
    // set without the victim, or without the first target's whole ray when wholeRay holds.
    Button->DropRays();
    std::vector<std::string> expected;
    const std::string victim = std::string("0 ") + GetParam().VictimParent;
    // Without its first piece a ray above crosses nothing.
    const bool wholeRay = GetParam().Pass == passAbove && victim == "0 Form";
    for (const std::string& made : Made())
        if (made != victim && !(wholeRay && made[0] == '0')) expected.push_back(made);
    // Makes sure the victim was among the pieces; otherwise the case would pass without having
    // freed anything.
    ASSERT_NE(expected.size(), Made().size());

    TPieceFreer freer;
    freer.VictimParent = GetParam().VictimParent;
    if (GetParam().InShapeHandler)
        Model->OnControlShape = MakeEvent<&TPieceFreer::Shape>(&freer);
    else
        Model->OnControlCrossPoint = MakeEvent<&TPieceFreer::Cross>(&freer);
    // This second drop replaces the pieces of the first, so Made now shows only what survived the
    // handler.
    ClickButton();
    EXPECT_TRUE(freer.Freed);
    EXPECT_EQ(Messages, std::vector<std::string>{});
    EXPECT_EQ(Made(), expected);
    EXPECT_EQ(RaysOnForm(), int(expected.size())) << "no prototype is left";
    Click(Point(100, 250));
    EXPECT_EQ(RaysOnForm(), 0);
    EXPECT_EQ(Events.Quits, 1);
}

std::vector<TPieceFreeCase> PieceFreeCases() {
    std::vector<TPieceFreeCase> cases;
    for (bool inShape : {true, false})
        for (TPassThrough pass : {passAbove, passUnder})
            for (const char* victim : {"Form", "Holder"}) cases.push_back({inShape, pass, victim});
    return cases;
}

std::string PieceFreeCaseName(const ::testing::TestParamInfo<TPieceFreeCase>& info) {
    return std::string(info.param.InShapeHandler ? "Shape" : "CrossPoint") +
           (info.param.Pass == passAbove ? "Above" : "Under") + "In" + info.param.VictimParent;
}

INSTANTIATE_TEST_SUITE_P(ModelHandlers, PieceFreedTest, ::testing::ValuesIn(PieceFreeCases()),
                         PieceFreeCaseName);

// The second ray runs from (40, 120) towards (320, 180); the first one stays above y = 135.
TEST_F(TwoTargetsTest, WindowedControlsThatOnDropRayMakesOrFreesCountForTheNextRay) {
    Button->SetPassThrough(passAbove);
    // At x = 150 to 170 the second ray runs at about y = 144 to 148, inside this panel's 135 to
    // 165, so it would get a piece if it were still there. The panel made at x = 230 to 250 is met
    // at about y = 161 to 165, within its 140 to 170.
    TPanel* doomed = Panel("Doomed", Form, 150, 135, 20, 30);
    TPanel* made = nullptr;
    Events.OnDrop = [&](TControl* target, TRay*) {
        // Acting only for the second target leaves the first ray to be made with the old set of
        // controls.
        if (target != Second) return;
        FreeAndNil(doomed);
        made = Panel("Made", Form, 230, 140, 20, 30);
    };
    ClickButton();
    std::vector<TWinControl*> parents;
    for (TRay* piece : Pieces()) parents.push_back(piece->Parent());
    // Rays start inside the source, so it holds a piece of each.
    EXPECT_EQ(parents, (std::vector<TWinControl*>{Form, Source, Form, Source, made}));
}

// The second ray keeps the index 1 after the first target left the list: the press raises
// the list's range error, which the application shows, and selects nothing.
TEST_F(TwoTargetsTest, APressOnARayWhoseIndexLeftTheListShowsTheErrorAndSelectsNothing) {
    auto* model = Make<TGraphLink>("Model", Form, 0, 280, 10, 10);
    // The model's handler is recorded to show that the error comes before the press is passed on
    // to it: MouseDowns stays 0.
    model->OnMouseDown = MakeEvent<&TRecorder::MouseDown>(&Events);
    Button->SetModel(model);
    ClickButton();
    ASSERT_EQ(Pieces().size(), 2u);
    // The list now holds only Second, at index 0, while its piece still carries the 1 it was given
    // when made.
    FreeAndNil(First);
    ASSERT_EQ(Pieces().back()->Tag(), 1);
    Click(Point(180, 150)); // on the second ray, from (40, 120) towards (320, 180)
    EXPECT_EQ(Messages, std::vector<std::string>{"List index out of bounds"});
    EXPECT_EQ(Button->SelectedTarget(), nullptr);
    EXPECT_EQ(Events.Changes, 0);
    EXPECT_EQ(Events.MouseDowns, 0);
    EXPECT_EQ(Events.Quits, 1) << "nothing was selected";
    EXPECT_EQ(RaysOnForm(), 0);
    EXPECT_EQ(Button->AuxBox(), nullptr);
}

class HandlerFreesTest : public TwoTargetsTest, public ::testing::WithParamInterface<THandlerCase> {
protected:
    void FreeVictim() {
        switch (GetParam().Victim) {
        case TVictim::Button:
            FreeAndNil(Button);
            return;
        case TVictim::Form:
            FreeAndNil(Form);
            // The button goes with its form, so this pointer would dangle.
            Button = nullptr;
            return;
        case TVictim::Target:
            FreeAndNil(First);
            return;
        }
    }

    void Arm() {
        // The event can come more than once, as OnDropRay does for each target, but only the first
        // call may free. The flag lives in the fixture, which outlasts each victim.
        auto once = [this] {
            if (!Freed) FreeVictim();
            Freed = true;
        };
        switch (GetParam().When) {
        case TWhen::Click:
            Events.OnClicked = once;
            return;
        case TWhen::DropRay:
            // Takes a copy of once, which is a local of Arm and gone by the time the event comes.
            Events.OnDrop = [once](TControl*, TRay*) { once(); };
            return;
        case TWhen::Change:
            Events.OnChanged = once;
            return;
        case TWhen::Quit:
            Events.OnQuitted = once;
            return;
        }
    }

    bool Freed = false;
};

TEST_P(HandlerFreesTest, NothingFreedIsTouchedAndTheBoxStillEnds) {
    // The boxes are owned by the application, so one that failed to release itself would show up
    // in this count. The form counts here too, which is why one less is expected when it was the
    // victim.
    const int appComponents = Application->ComponentCount();
    Arm();
    ClickButton();
    // OnClick and OnDropRay already came with the click on the button. OnChange needs a press on a
    // ray and OnQuit a press away from them.
    if (GetParam().When == TWhen::Change) Click(Point(120, 120)); // on the first ray
    if (GetParam().When == TWhen::Quit) Click(Point(100, 250));
    ASSERT_TRUE(Freed);
    // Ends a drop that is still open. With the form gone there is nothing to press on, and the
    // loss of focus below has to end the box.
    if (Form != nullptr) Click(Point(100, 250));
    LoseFocus();
    const bool formGone = GetParam().Victim == TVictim::Form;
    EXPECT_EQ(Application->ComponentCount(), appComponents - (formGone ? 1 : 0))
        << "every box released itself";
    if (Form != nullptr) {
        EXPECT_EQ(RaysOnForm(), 0) << "no piece or prototype is left";
    }
    EXPECT_EQ(Messages, std::vector<std::string>{});
}

// All 12 pairs of the four events and three victims.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerFreesTest,
    ::testing::Values(
        THandlerCase{TWhen::Click, TVictim::Button}, THandlerCase{TWhen::Click, TVictim::Form},
        THandlerCase{TWhen::Click, TVictim::Target}, THandlerCase{TWhen::DropRay, TVictim::Button},
        THandlerCase{TWhen::DropRay, TVictim::Form}, THandlerCase{TWhen::DropRay, TVictim::Target},
        THandlerCase{TWhen::Change, TVictim::Button}, THandlerCase{TWhen::Change, TVictim::Form},
        THandlerCase{TWhen::Change, TVictim::Target}, THandlerCase{TWhen::Quit, TVictim::Button},
        THandlerCase{TWhen::Quit, TVictim::Form}, THandlerCase{TWhen::Quit, TVictim::Target}),
    NameOf);

} // namespace
