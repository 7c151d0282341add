// Choosing a ray with the keyboard while the box holds the focus: the highlight and the keys
// that move it, its look and its hint, and Enter, Space and Escape ending the drop as the
// mouse does.
#include "tests/lumifan/lumifan_fixture.h"

#include "vcl/ui/windows.h"

#include <cmath>

using namespace vcl;
using namespace lumifan;

namespace {

struct TStroke {
    Word Key;
    TShiftState Shift = 0;
    char Typed = 0;
};

const TStroke Tab{VK_TAB}, ShiftTab{VK_TAB, ssShift}, Right{VK_RIGHT}, Left{VK_LEFT}, Down{VK_DOWN},
    Up{VK_UP}, Enter{VK_RETURN}, Space{VK_SPACE, 0, ' '}, Escape{VK_ESCAPE};

class KeysTest : public LumifanFixture {
protected:
    // Three targets right of the source; the second one stands in a container, so its ray
    // has two pieces. The rays start at (40, 120).
    void SetUp() override {
        LumifanFixture::SetUp();
        Source = Panel("Source", Form, 20, 100, 40, 40);
        First = Panel("First", Form, 300, 10, 40, 40);
        Holder = Panel("Holder", Form, 200, 90, 180, 60);
        Second = Panel("Second", Holder, 100, 10, 40, 40); // 300..340 x 100..140
        Third = Panel("Third", Form, 300, 220, 40, 40);
        Model = Make<TGraphLink>("Model", Form, 0, 280, 10, 10);
        Model->OnMouseDown = MakeEvent<&TRecorder::MouseDown>(&Events);
        Model->EdgePen()->SetColor(clPurple);
        Model->EdgePen()->SetWidth(3);
        Model->SetArrowPlace(graphlnk::apNone);
        Button->SetModel(Model);
        Aim(Source, {First, Second, Third});
        ClickButton();
        Box = Button->AuxBox();
        ASSERT_EQ(Pieces().size(), 4u);
    }
    void Press(std::initializer_list<TStroke> strokes) {
        for (const TStroke& s : strokes) Key(s.Key, s.Shift, s.Typed);
    }
    // The tags of the pieces drawn highlighted, once each.
    std::vector<Integer> HighlightedTags() const {
        std::vector<Integer> tags;
        for (TRay* piece : Pieces())
            if (piece->Highlighted() && (tags.empty() || tags.back() != piece->Tag()))
                tags.push_back(piece->Tag());
        return tags;
    }
    // The pixels on the line of a ray, from a third of the way on, where it is apart from
    // the others.
    std::vector<TColorRef> LinePixels(Integer tag) {
        TRay* piece = nullptr;
        for (TRay* p : Pieces())
            if (p->Tag() == tag && p->Parent() == Form) piece = p;
        const TPoint a = piece->StartPoint(), b = piece->EndPoint();
        std::vector<TColorRef> pixels;
        const int dx = b.X - a.X, dy = b.Y - a.Y;
        for (int x = a.X + dx * 3 / 10; x <= a.X + dx * 9 / 10; ++x)
            pixels.push_back(Pixel(Form, x, a.Y + int(std::lround(double(dy) * (x - a.X) / dx))));
        return pixels;
    }
    static int CountOf(const std::vector<TColorRef>& pixels, TColor colour) {
        return int(std::count(pixels.begin(), pixels.end(), ColorToRGB(colour)));
    }
    bool BoxFocused() const { return GetFocus() == Box->Handle(); }

    TPanel* Source = nullptr;
    TPanel* First = nullptr;
    TPanel* Holder = nullptr;
    TPanel* Second = nullptr;
    TPanel* Third = nullptr;
    TGraphLink* Model = nullptr;
    TAuxBox* Box = nullptr;
};

struct TMoveCase {
    const char* Name;
    std::vector<TStroke> Strokes;
    Integer Highlighted;
    friend void PrintTo(const TMoveCase& c, std::ostream* os) { *os << c.Name; }
};

class MoveTest : public KeysTest, public ::testing::WithParamInterface<TMoveCase> {};

TEST_P(MoveTest, TheHighlightGoesFromRayToRayAroundTheEnds) {
    for (const TStroke& s : GetParam().Strokes) Key(s.Key, s.Shift, s.Typed);
    EXPECT_EQ(Button->HighlightedRay(), GetParam().Highlighted);
    EXPECT_EQ(HighlightedTags(), GetParam().Highlighted < 0
                                     ? std::vector<Integer>{}
                                     : std::vector<Integer>{GetParam().Highlighted})
        << "every piece of the ray, and only those";
    EXPECT_TRUE(BoxFocused()) << "Tab stays with the box";
    EXPECT_EQ(Events.Changes + Events.Quits, 0);
    EXPECT_EQ(Pieces().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTest,
    ::testing::Values(TMoveCase{"Tab", {Tab}, 0}, TMoveCase{"TabTab", {Tab, Tab}, 1},
                      TMoveCase{"ThreeTabs", {Tab, Tab, Tab}, 2},
                      TMoveCase{"FourTabsWrap", {Tab, Tab, Tab, Tab}, 0},
                      TMoveCase{"ShiftTabFirstIsTheFirst", {ShiftTab}, 0},
                      TMoveCase{"ShiftTabWrapsBack", {Tab, ShiftTab}, 2},
                      TMoveCase{"RightDown", {Right, Down}, 1},
                      TMoveCase{"LeftUp", {Tab, Tab, Tab, Left, Up}, 0},
                      TMoveCase{"LeftWrapsBack", {Right, Left}, 2},
                      TMoveCase{
                          "CtrlTabAndAltRightDoNothing", {{VK_TAB, ssCtrl}, {VK_RIGHT, ssAlt}}, -1},
                      TMoveCase{"EnterWithNoneHighlightedDoesNothing", {Enter, Space}, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(KeysTest, ATargetWithoutARayIsPassedOver) {
    Second->SetEnabled(false);
    Button->SetDisabledTargets(false);
    ClickButton();
    Box = Button->AuxBox();
    Press({Tab, Tab});
    EXPECT_EQ(Button->HighlightedRay(), 2);
    Press({Tab});
    EXPECT_EQ(Button->HighlightedRay(), 0);
}

// What a press on the ray does, the keys do too, in the same order: the focus leaves the
// box, OnChange comes while the rays are there, the box's posted end removes them without
// OnQuit. Only the model hears nothing, as there was no mouse.
TEST_F(KeysTest, EnterAndSpaceSelectTheHighlightedRayAsALeftPressDoes) {
    std::vector<std::string> seen;
    Events.OnChanged = [&] {
        seen.push_back("change " + Button->SelectedTarget()->Name() + ", rays " +
                       std::to_string(Button->Rays()->Count()) +
                       (BoxFocused() ? ", box focused" : ""));
    };
    Events.OnQuitted = [&] { seen.push_back("quit"); };
    TControlRef<TAuxBox> box(Box);
    Click(Point(240, 120)); // on the ray to Second, inside Holder
    const std::vector<std::string> byMouse = seen;
    ASSERT_EQ(byMouse, std::vector<std::string>{"change Second, rays 4"});
    EXPECT_EQ(Events.MouseDowns, 1);
    EXPECT_FALSE(box);

    for (const TStroke& select : {Enter, Space}) {
        ClickButton();
        box = TControlRef<TAuxBox>(Button->AuxBox());
        Box = box.Get();
        seen.clear();
        Press({Tab, Tab, select});
        EXPECT_EQ(seen, byMouse) << select.Key;
        EXPECT_EQ(Button->SelectedTarget(), Second);
        EXPECT_EQ(Events.MouseDowns, 1) << "no mouse, nothing for the model";
        EXPECT_EQ(Pieces().size(), 0u);
        EXPECT_EQ(RaysOnForm(), 0);
        EXPECT_FALSE(box) << "the box released itself";
        EXPECT_EQ(Button->AuxBox(), nullptr);
        EXPECT_EQ(Screen->ActiveForm(), Form);
    }
    EXPECT_EQ(Events.Quits, 0);
}

struct TEscapeCase {
    const char* Name;
    bool Highlight;
    bool FormRefusesTheFocus;
    friend void PrintTo(const TEscapeCase& c, std::ostream* os) { *os << c.Name; }
};

class EscapeTest : public KeysTest, public ::testing::WithParamInterface<TEscapeCase> {};

TEST_P(EscapeTest, EscapeEndsTheDropAsAPressElsewhere) {
    Click(Point(240, 120));
    ASSERT_EQ(Button->SelectedTarget(), Second);
    ClickButton();
    Box = Button->AuxBox();
    const TControlRef<TAuxBox> box(Box);
    if (GetParam().Highlight) Press({Tab});
    if (GetParam().FormRefusesTheFocus) Form->SetEnabled(false);
    Press({Escape});
    EXPECT_EQ(Events.Quits, 1);
    EXPECT_EQ(Events.Changes, 1) << "only the press before";
    EXPECT_EQ(Button->SelectedTarget(), Second);
    EXPECT_EQ(RaysOnForm(), 0);
    EXPECT_EQ(Button->AuxBox(), nullptr);
    EXPECT_FALSE(box) << "the box released itself";
    EXPECT_EQ(Application->HintWindow(), nullptr);
    Form->SetEnabled(true);
    Click(Point(100, 250));
    EXPECT_EQ(Events.Quits, 1) << "the drop ended once";
}

INSTANTIATE_TEST_SUITE_P(Keys, EscapeTest,
                         ::testing::Values(TEscapeCase{"Plain", false, false},
                                           TEscapeCase{"WithAHighlight", true, false},
                                           TEscapeCase{"FormRefusesTheFocus", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Over the whole ray, its piece in the container included; the ray's own pens stay, and
// the ray left behind looks as it did before any key.
TEST_F(KeysTest, TheHighlightedRayIsDrawnOverAndTheOneLeftLooksAsBefore) {
    std::vector<std::vector<TColorRef>> before;
    for (Integer tag : {0, 1, 2}) {
        before.push_back(LinePixels(tag));
        EXPECT_EQ(CountOf(before.back(), clPurple), int(before.back().size())) << tag;
    }
    Press({Tab, Tab});
    for (Integer tag : {0, 1, 2}) {
        const std::vector<TColorRef> now = LinePixels(tag);
        if (tag == 1) {
            EXPECT_EQ(CountOf(now, clHighlight) + CountOf(now, clHighlightText), int(now.size()));
            EXPECT_GT(CountOf(now, clHighlight), 0);
            EXPECT_GT(CountOf(now, clHighlightText), 0);
        } else {
            EXPECT_EQ(now, before[std::size_t(tag)]) << tag;
        }
    }
    for (TRay* piece : Pieces()) {
        EXPECT_EQ(piece->EdgePen()->Color(), clPurple);
        EXPECT_EQ(piece->EdgePen()->Width(), 3);
    }
    Press({Tab});
    EXPECT_EQ(LinePixels(1), before[1]);
}

// Beside the ray's end, where the mouse hint of a ray resting there would open.
TEST_F(KeysTest, TheHighlightedRaysHintShowsBesideItsEnd) {
    Press({Tab});
    THintWindow* hint = Application->HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Caption(), "First");
    TRay* first = Pieces()[0];
    const TPoint end = Form->ClientToScreen(first->EndPoint());
    EXPECT_EQ(Point(hint->Left(), hint->Top()), Point(end.X + 5, end.Y - 10));
    Press({Tab});
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Application->HintWindow()->Caption(), "Second");
    Press({Escape});
    EXPECT_EQ(Application->HintWindow(), nullptr);
}

} // namespace
