// The drop cycle through the real framework: a click shows the box and makes the pieces;
// a press on a ray selects its target, any other press or a switch to another program
// removes the rays, always from the box's posted end.
#include "tests/lumifan/lumifan_fixture.h"

#include <functional>

using namespace vcl;
using namespace lumifan;

namespace {

class DropTest : public LumifanFixture {
protected:
    // A source on the left and a target on the right, level with each other: the ray runs
    // along y = 120 from x = 60 to x = 300.
    void SetUp() override {
        LumifanFixture::SetUp();
        Source = Panel("Source", Form, 20, 100, 40, 40);
        Target = Panel("Target", Form, 300, 100, 40, 40);
        // One piece per drop: nothing lies between source and target.
        Aim(Source, {Target});
        Process();
    }
    TPoint OnRay() const { return Point(180, 120); }
    TPanel* Source = nullptr;
    TPanel* Target = nullptr;
};

TEST_F(DropTest, AClickShowsTheBoxBeforeTheRaysAndAfterOnClick) {
    std::vector<std::string> seen;
    Events.OnClicked = [&] {
        seen.push_back(std::string("click, box ") + (Button->AuxBox() ? "old" : "none"));
    };
    Events.OnDrop = [&](TControl*, TRay*) {
        TAuxBox* box = Button->AuxBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Owner(), Application);
        EXPECT_EQ(box->Lumifan, Button);
        EXPECT_EQ(box->BorderStyle(), bsNone);
        const TPoint o = Button->ClientOrigin();
        EXPECT_EQ(box->BoundsRect(), Bounds(o.X + 2, o.Y + 2, 0, 0));
        EXPECT_TRUE(box->Active());
        EXPECT_EQ(GetFocus(), box->Handle());
        seen.push_back("drop, rays " + std::to_string(Button->Rays()->Count()));
    };
    ClickButton();
    EXPECT_EQ(seen, (std::vector<std::string>{"click, box none", "drop, rays 0"}));
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Events.Quits, 0);
}

struct TCycleCase {
    const char* Name;
    std::function<void(DropTest&)> Act;
    int Changes, Quits;
    bool RaysAfter; // a new drop is shown afterwards
    friend void PrintTo(const TCycleCase& c, std::ostream* os) { *os << c.Name; }
};

class CycleTest : public DropTest, public ::testing::WithParamInterface<TCycleCase> {
public:
    void PressRay(TMouseButton b) { Press(OnRay(), b), Release(OnRay(), b); }
    void PressElsewhere() { Click(Point(200, 250)); }
    void ClickAgain() { ClickButton(); }
    void SwitchProgram() { LoseFocus(); }
};

TEST_P(CycleTest, CountsOfChangeAndQuit) {
    ClickButton();
    ASSERT_EQ(Pieces().size(), 1u);
    // The rays must still be there when the press on a ray arrives.
    int raysAtChange = -1;
    Events.OnChanged = [&] { raysAtChange = Button->Rays()->Count(); };
    GetParam().Act(*this);
    EXPECT_EQ(Events.Changes, GetParam().Changes);
    EXPECT_EQ(Events.Quits, GetParam().Quits);
    if (GetParam().Changes > 0) {
        EXPECT_EQ(raysAtChange, 1);
        EXPECT_EQ(Button->SelectedTarget(), Target);
    }
    EXPECT_EQ(Pieces().size(), GetParam().RaysAfter ? 1u : 0u);
    EXPECT_EQ(RaysOnForm(), GetParam().RaysAfter ? 1 : 0) << "no piece or prototype is left";
    EXPECT_EQ(Button->AuxBox() != nullptr, GetParam().RaysAfter) << "the old box is released";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CycleTest,
    ::testing::Values(
        TCycleCase{"RayLeft", [](DropTest& t) { static_cast<CycleTest&>(t).PressRay(mbLeft); }, 1,
                   0, false},
        TCycleCase{"RayRight", [](DropTest& t) { static_cast<CycleTest&>(t).PressRay(mbRight); }, 1,
                   0, false},
        TCycleCase{"Elsewhere", [](DropTest& t) { static_cast<CycleTest&>(t).PressElsewhere(); }, 0,
                   1, false},
        TCycleCase{"ButtonAgain", [](DropTest& t) { static_cast<CycleTest&>(t).ClickAgain(); }, 0,
                   1, true},
        TCycleCase{"OtherProgram", [](DropTest& t) { static_cast<CycleTest&>(t).SwitchProgram(); },
                   0, 1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The focus leaves the box with the press; the rays go only when the box's posted end is
// handled, after the press.
TEST_F(DropTest, TheRaysGoOnlyWhenThePostedEndIsHandled) {
    ClickButton();
    TAuxBox* box = Button->AuxBox();
    Host().MouseDown(Point(200, 250));
    ASSERT_TRUE(Application->ProcessMessage());
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_FALSE(box->Active());
    Process();
    EXPECT_EQ(Pieces().size(), 0u);
    EXPECT_EQ(Events.Quits, 1);
    EXPECT_EQ(Button->AuxBox(), nullptr);
}

} // namespace
