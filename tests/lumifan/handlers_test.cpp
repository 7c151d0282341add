// Handlers that free the button, its form or a target in the middle of a drop: the drop
// stops or goes on without them, nothing freed is touched again, and the box still ends.
#include "tests/lumifan/lumifan_fixture.h"

using namespace vcl;
using namespace lumifan;

namespace {

enum class TWhen { Click, DropRay, Change, Quit };
enum class TVictim { Button, Form, Target };

struct THandlerCase {
    TWhen When;
    TVictim Victim;
};

std::string NameOf(const ::testing::TestParamInfo<THandlerCase>& info) {
    static const char* const whens[] = {"OnClick", "OnDropRay", "OnChange", "OnQuit"};
    static const char* const victims[] = {"FreesTheButton", "FreesTheForm", "FreesATarget"};
    return std::string(whens[int(info.param.When)]) + victims[int(info.param.Victim)];
}

class TwoTargetsTest : public LumifanFixture {
protected:
    // Two targets right of the source, the first one level with it: its ray runs along
    // y = 120. The first target is the victim; the second one must not care.
    void SetUp() override {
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
    EXPECT_EQ(Pieces()[0]->Tag(), 1);
    EXPECT_EQ(RaysOnForm(), 1);
}

// The second ray runs from (40, 120) towards (320, 180); the first one stays above y = 135.
TEST_F(TwoTargetsTest, WindowedControlsThatOnDropRayMakesOrFreesCountForTheNextRay) {
    Button->SetPassThrough(passAbove);
    TPanel* doomed = Panel("Doomed", Form, 150, 135, 20, 30);
    TPanel* made = nullptr;
    Events.OnDrop = [&](TControl* target, TRay*) {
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
    model->OnMouseDown = MakeEvent<&TRecorder::MouseDown>(&Events);
    Button->SetModel(model);
    ClickButton();
    ASSERT_EQ(Pieces().size(), 2u);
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
            Button = nullptr;
            return;
        case TVictim::Target:
            FreeAndNil(First);
            return;
        }
    }

    void Arm() {
        auto once = [this] {
            if (!Freed) FreeVictim();
            Freed = true;
        };
        switch (GetParam().When) {
        case TWhen::Click:
            Events.OnClicked = once;
            return;
        case TWhen::DropRay:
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
    const int appComponents = Application->ComponentCount();
    Arm();
    ClickButton();
    if (GetParam().When == TWhen::Change) Click(Point(120, 120)); // on the first ray
    if (GetParam().When == TWhen::Quit) Click(Point(100, 250));
    ASSERT_TRUE(Freed);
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
