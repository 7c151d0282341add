// Mouse and focus routing through the real input path of the headless back end.
#include "fixture.h"

namespace vcltest {
namespace {

using Input = VclFixture;

TEST_F(Input, PressGoesToTheTopmostGraphicControlThatAcceptsThePoint) {
    auto* below = Make<TProbe>("Below", Form, 10, 10, 100, 100);
    auto* above = Make<TProbe>("Above", Form, 30, 30, 50, 50);
    // This is (35, 35) on the form, (5, 5) in Above and (25, 25) in Below, so the numbers in the
    // journal fit the control that got the press.
    TPoint p = At(above, 5, 5);

    Press(p);
    Release(p);
    // The click comes before the up: a release runs Click first and MouseUp after it.
    EXPECT_EQ(Journal, (TJournal{"Above:down 5,5", "Above:click", "Above:up 5,5"}));

    Journal.clear();
    above->Solid = false;
    Press(p);
    EXPECT_EQ(Journal, (TJournal{"Below:down 25,25"}));
    Release(p);

    Journal.clear();
    below->Solid = false;
    Press(p);
    EXPECT_EQ(Journal, (TJournal{"Form:down 35,35"}));
}

// Refuses every hit test in its WndProc while told to, before its CMHitTest is asked.
class THitFilter : public TProbe {
public:
    using TProbe::Dispatch;
    using TProbe::TProbe;
    bool Refuse = false;

    void WndProc(TMessage& Message) override {
        if (Message.Msg == CM_HITTEST) {
            Note("hittest");
            // Returns with Result as it came, so a caller's 0 stands as a miss and CMHitTest is
            // never reached.
            if (Refuse) return;
        }
        TProbe::WndProc(Message);
    }
};

TEST_F(Input, TheHitTestOfAPressPassesThroughWndProcOnItsWayToCMHitTest) {
    Make<TProbe>("Below", Form, 10, 10, 100, 100);
    auto* above = Make<THitFilter>("Above", Form, 30, 30, 50, 50);
    const TPoint p = At(above, 5, 5);
    Press(p);
    Release(p);
    // The release goes to the captured control without a test.
    EXPECT_EQ(Journal,
              (TJournal{"Above:hittest", "Above:down 5,5", "Above:click", "Above:up 5,5"}));

    // In round one WndProc refuses although CMHitTest would accept; in round two WndProc lets the
    // test through and CMHitTest declines. Either way the press falls to Below.
    for (bool refuse : {true, false}) {
        Journal.clear();
        above->Refuse = refuse;
        above->Solid = refuse;
        Press(p);
        EXPECT_EQ(Journal, (TJournal{"Above:hittest", "Below:down 25,25"}));
        Release(p);
    }

    // Handed to Dispatch without WndProc, the message still finds CMHitTest.
    TMessage m{CM_HITTEST, 0, PointToLParam(Point(5, 5)), 0};
    above->Dispatch(m);
    // Solid is still false from the last round, hence 0. Result started as 0 anyway, so it is the
    // 1 after Solid is switched on that proves CMHitTest was reached.
    EXPECT_EQ(m.Result, 0);
    above->Solid = true;
    above->Dispatch(m);
    EXPECT_EQ(m.Result, 1);
}

TEST_F(Input, HiddenAndDisabledGraphicControlsLetThePressThrough) {
    Make<TProbe>("Below", Form, 10, 10, 100, 100);
    auto* above = Make<TProbe>("Above", Form, 30, 30, 50, 50);
    TPoint p = At(above, 5, 5);

    above->SetVisible(false);
    Click(p);
    // Shown again before it is disabled, so the second click tests the disabled state alone.
    above->SetVisible(true);
    above->SetEnabled(false);
    Advance(600); // not a double click
    Click(p);
    EXPECT_EQ(Journal, (TJournal{"Below:down 25,25", "Below:click", "Below:up 25,25",
                                 "Below:down 25,25", "Below:click", "Below:up 25,25"}));
}

TEST_F(Input, WindowedChildTakesThePressOverItsParentsGraphicControls) {
    auto* graphic = Make<TProbe>("Graphic", Form, 10, 10, 100, 100);
    auto* window = Make<TProbeWindow>("Window", Form, 20, 20, 30, 30);
    // Changes its place among graphic siblings only; the windowed child stays above them.
    graphic->BringToFront();
    Press(At(window, 3, 4));
    EXPECT_EQ(Journal, (TJournal{"Window:down 3,4"}));
}

TEST_F(Input, CaptureKeepsMovesAndTheReleaseWithThePressedControl) {
    auto* a = Make<TProbe>("A", Form, 10, 10, 20, 20);
    auto* b = Make<TProbe>("B", Form, 100, 10, 20, 20);
    Press(At(a, 5, 5));
    // B's (5, 5) is (105, 15) on the form and (95, 5) counted from A's corner, which is how the
    // captured control sees the move and the release.
    Move(At(b, 5, 5));
    Release(At(b, 5, 5));
    // Released outside, so no click; the next move goes where the mouse is.
    Move(At(b, 6, 6));
    EXPECT_EQ(Journal, (TJournal{"A:down 5,5", "A:move 95,5", "A:up 95,5", "B:move 6,6"}));
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

// The auxiliary box of the ray drop works like this: a zero-size form holds the focus and
// posts itself a message when it loses it.
TEST_F(Input, PressOnAnotherFormKillsTheFocusFirstAndPostedMessagesRunBeforeTheRelease) {
    auto* probe = Make<TProbe>("P", Form, 10, 10, 20, 20);
    auto* box = MakeForm<TProbeForm>("Box", 400, 300, 0, 0);
    box->SetBorderStyle(bsNone);
    box->PostOnKillFocus = true;
    box->Show();
    Process();
    EXPECT_EQ(Journal, (TJournal{"Form:killfocus", "Box:setfocus"}));
    ASSERT_TRUE(box->Focused());
    ASSERT_EQ(Screen->ActiveForm(), box);

    Journal.clear();
    // Losing the focus makes Box post WM_USER, and a posted message waits in the queue: the press
    // is delivered first, then Box:user, and only then the release with its click.
    Click(At(probe, 5, 5));
    EXPECT_EQ(Journal, (TJournal{"Box:killfocus", "Form:setfocus", "P:down 5,5", "Box:user",
                                 "P:click", "P:up 5,5"}));
    EXPECT_EQ(Screen->ActiveForm(), Form);
}

TEST_F(Input, PressOnAFocusableWindowFocusesItAndOthersKeepTheFocus) {
    auto* edit = Make<TProbeWindow>("Edit", Form, 10, 10, 50, 20);
    // The tab stop is what lets a press focus Edit. Panel has none, so it gets its mouse messages
    // while the focus stays where it was.
    edit->SetTabStop(true);
    auto* panel = Make<TProbeWindow>("Panel", Form, 10, 50, 50, 20);

    Click(At(edit, 1, 1));
    Click(At(panel, 1, 1));
    EXPECT_EQ(Journal, (TJournal{"Form:killfocus", "Edit:setfocus", "Edit:down 1,1", "Edit:up 1,1",
                                 "Panel:down 1,1", "Panel:up 1,1"}));
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(Form->ActiveControl(), edit);
    EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(Input, LosingTheHostsFocusKillsTheFocusedWindowAndGettingItBackRestoresIt) {
    auto* edit = Make<TProbeWindow>("Edit", Form, 10, 10, 50, 20);
    edit->SetFocus();
    Journal.clear();

    LoseFocus();
    EXPECT_EQ(Journal, (TJournal{"Edit:killfocus"}));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(Application->Active());

    Journal.clear();
    // The form is activated, not Edit, yet Edit gets the focus: it goes back to the control that
    // had it last, and the form journals no focus of its own.
    Host().Activate(Form->Handle());
    Process();
    EXPECT_EQ(Journal, (TJournal{"Edit:setfocus"}));
    EXPECT_TRUE(Application->Active());
}

TEST_F(Input, FocusMovesKillThenSet) {
    auto* a = Make<TProbeWindow>("A", Form, 10, 10, 50, 20);
    auto* b = Make<TProbeWindow>("B", Form, 10, 40, 50, 20);
    a->SetFocus();
    b->SetFocus();
    EXPECT_EQ(Journal, (TJournal{"Form:killfocus", "A:setfocus", "A:killfocus", "B:setfocus"}));

    b->SetVisible(false);
    EXPECT_FALSE(b->CanFocus());
    // Asking for the focus on a control that cannot take it is an error, not a silent no-op; being
    // hidden is enough to cause it.
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
    a->SetEnabled(false);
    EXPECT_FALSE(a->CanFocus());
}

TEST_F(Input, AFormThatBecomesActiveFocusesItsFirstTabStopInTabOrder) {
    auto* other = MakeForm<TProbeForm>("Other", 300, 200, 200, 150);
    // Made by hand, since Make gives its controls to Form as owner; these belong to Other.
    auto* panel = new TProbeWindow(other);
    panel->SetParent(other);
    auto* second = new TProbeWindow(other);
    second->SetParent(panel);
    auto* first = new TProbeWindow(other);
    first->SetParent(panel);
    // It was added after second, so without this it would come later in tab order and second would
    // get the focus. Both sit inside panel, which is no tab stop itself: the search goes down into
    // containers.
    first->SetTabOrder(0);
    for (TProbeWindow* w : {first, second}) w->SetTabStop(true);
    other->Show();
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(other->ActiveControl(), first);
}

TEST_F(Input, KeysGoToTheFocusedWindow) {
    auto* edit = Make<TProbeWindow>("Edit", Form, 10, 10, 50, 20);
    edit->SetFocus();
    Journal.clear();
    Key('A', ssShift, 'A');
    EXPECT_EQ(Journal, (TJournal{"Edit:key 65 shift", "Edit:char A"}));
}

TEST_F(Input, QuickSecondPressIsADoubleClick) {
    auto* probe = Make<TProbe>("P", Form, 10, 10, 20, 20);
    int doubles = 0;
    struct TCounter : TObject {
        int* Count;
        void Hit(TObject*) { ++*Count; }
    } counter;
    counter.Count = &doubles;
    probe->SetOnDblClick(MakeEvent<&TCounter::Hit>(&counter));
    TPoint p = At(probe, 5, 5);
    Click(p);
    // The clock stands still between these two clicks, so the second press counts as double. After
    // 600 more the third starts afresh.
    Click(p);
    EXPECT_EQ(doubles, 1);
    Advance(600);
    Click(p);
    EXPECT_EQ(doubles, 1);
}

} // namespace
} // namespace vcltest
