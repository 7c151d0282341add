// Components destroyed while rays are shown: nothing uses them afterwards, the box still
// ends cleanly, and a press on a ray forwards to the model.
#include "tests/lumifan/lumifan_fixture.h"

using namespace vcl;
using namespace lumifan;

namespace {

class LifetimeTest : public LumifanFixture {
protected:
    // A source and a target in a panel, level with each other, with a model: the ray runs
    // along y = 120 and has a piece in the panel.
    void SetUp() override {
        LumifanFixture::SetUp();
        Source = Panel("Source", Form, 20, 100, 40, 40);
        Holder = Panel("Holder", Form, 200, 60, 180, 120);
        Target = Panel("Target", Holder, 100, 40, 40, 40);
        Model = Make<TGraphLink>("Model", Form, 0, 280, 10, 10);
        Model->OnMouseDown = MakeEvent<&TRecorder::MouseDown>(&Events);
        Button->SetModel(Model);
        Aim(Source, {Target});
        ClickButton();
    }
    TPanel* Source = nullptr;
    TPanel* Holder = nullptr;
    TPanel* Target = nullptr;
    TGraphLink* Model = nullptr;
};

TEST_F(LifetimeTest, APressOnARayForwardsToTheModelWithThePieceAsSender) {
    ASSERT_EQ(Pieces().size(), 2u);
    TRay* first = Pieces()[0];
    Click(Point(120, 120));
    EXPECT_EQ(Events.Changes, 1);
    ASSERT_EQ(Events.MouseDowns, 1);
    EXPECT_EQ(Events.MouseDownSenders[0], first);
    EXPECT_EQ(Events.Quits, 0);
}

enum class TWhat { Target, TargetsContainer, Source, Model, Button, Form };

class DestroyTest : public LifetimeTest, public ::testing::WithParamInterface<TWhat> {
protected:
    void DestroyIt() {
        TAuxBox* box = Button->AuxBox();
        switch (GetParam()) {
        case TWhat::Target:
            FreeAndNil(Target);
            EXPECT_EQ(Button->Targets()->Count(), 0);
            return;
        case TWhat::TargetsContainer:
            FreeAndNil(Holder);
            Target = nullptr;
            EXPECT_EQ(Button->Targets()->Count(), 0);
            EXPECT_EQ(Button->Rays()->Count(), 1) << "the piece in it went with it";
            return;
        case TWhat::Source:
            FreeAndNil(Source);
            EXPECT_EQ(Button->Source(), nullptr);
            return;
        case TWhat::Model:
            FreeAndNil(Model);
            EXPECT_EQ(Button->Model(), nullptr);
            return;
        case TWhat::Button:
            FreeAndNil(Button);
            EXPECT_EQ(box->Lumifan, nullptr);
            EXPECT_EQ(RaysOnForm(), 0) << "the rays went with their button";
            return;
        case TWhat::Form:
            FreeAndNil(Form);
            Button = nullptr;
            EXPECT_EQ(box->Lumifan, nullptr);
            return;
        }
    }
};

// Afterwards the program goes on: a press on where the ray was, a press elsewhere and a
// switch to another program, then the box is gone.
TEST_P(DestroyTest, WhileRaysAreShown) {
    ASSERT_EQ(Pieces().size(), 2u);
    TAuxBox* box = Button->AuxBox();
    const bool formGoes = GetParam() == TWhat::Form;
    const int appComponents = Application->ComponentCount() - (formGoes ? 1 : 0);
    DestroyIt();
    Process();
    if (Form != nullptr) {
        Click(Point(120, 120));
        Click(Point(100, 250));
    }
    LoseFocus();
    EXPECT_EQ(Application->ComponentCount(), appComponents - 1) << "the box released itself";
    for (int i = 0; i < Application->ComponentCount(); ++i)
        EXPECT_NE(Application->Components(i), box);
    if (Button != nullptr) {
        EXPECT_EQ(Pieces().size(), 0u);
        EXPECT_EQ(Button->AuxBox(), nullptr);
    }
    if (Form != nullptr) {
        EXPECT_EQ(RaysOnForm(), 0);
    }
}

std::string NameOf(const ::testing::TestParamInfo<TWhat>& info) {
    static const char* const names[] = {"Target", "TargetsContainer", "Source",
                                        "Model",  "Button",           "Form"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Destroyed, DestroyTest,
                         ::testing::Values(TWhat::Target, TWhat::TargetsContainer, TWhat::Source,
                                           TWhat::Model, TWhat::Button, TWhat::Form),
                         NameOf);

// Selected before its target goes: the reference does not outlive the control.
TEST_F(LifetimeTest, TheSelectedTargetIsForgottenWithItsControl) {
    Click(Point(120, 120));
    ASSERT_EQ(Button->SelectedTarget(), Target);
    Target->Free();
    EXPECT_EQ(Button->SelectedTarget(), nullptr);
}

} // namespace
