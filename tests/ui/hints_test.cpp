// Hints: the pause, the hint information the application's event sees, and when the hint
// window opens and goes.
#include "fixture.h"

namespace vcltest {
namespace {

// Records every call of the application's hint event and applies the changes it is told to.
struct THintSpy : TObject {
    // Copies taken on entry, before MoveTo changes HintPos, so they hold what the application
    // proposed and not where the hint ended up.
    std::vector<THintInfo> Seen;
    std::vector<std::string> Texts;
    std::optional<TPoint> MoveTo;
    bool Refuse = false;
    void ShowHint(std::string& hintStr, bool& canShow, THintInfo& info) {
        Seen.push_back(info);
        Texts.push_back(hintStr);
        if (MoveTo) info.HintPos = *MoveTo;
        if (Refuse) canShow = false;
        hintStr += "!";
    }
};

class Hints : public VclFixture {
protected:
    void SetUp() override {
        VclFixture::SetUp();
        // The event keeps the address of Spy, a member of this fixture; TearDown ends the
        // application before the members are destroyed.
        Application->OnShowHint = MakeEvent<&THintSpy::ShowHint>(&Spy);
        Tip = Make<TProbe>("Tip", Form, 20, 30, 40, 20);
        Tip->SetHint("Helpful");
        Tip->SetShowHint(true);
    }
    THintSpy Spy;
    TProbe* Tip = nullptr;
};

TEST_F(Hints, TheHintAppearsAfterThePauseBelowTheControl) {
    Move(At(Tip, 5, 7));
    // 499 and then 1 pin the pause to 500 on the session's clock: one tick short, neither the
    // window nor the event has come.
    Advance(499);
    EXPECT_EQ(Application->HintWindow(), nullptr);
    EXPECT_TRUE(Spy.Seen.empty());
    Advance(1);
    ASSERT_EQ(Spy.Seen.size(), 1u);
    const THintInfo& info = Spy.Seen[0];
    EXPECT_EQ(info.HintControl, Tip);
    EXPECT_EQ(info.CursorPos, Point(5, 7));
    TPoint origin = Tip->ClientOrigin();
    // 20 is the control's height and 6 the gap under it. The client area starts at (104, 72), so
    // Tip's origin is (124, 102) and the hint stands at (124, 128); the cursor's (5, 7) plays no
    // part.
    EXPECT_EQ(info.HintPos, Point(origin.X, origin.Y + 20 + 6));
    EXPECT_EQ(Spy.Texts[0], "Helpful");
    THintWindow* window = Application->HintWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Point(window->Left(), window->Top()), info.HintPos);
    EXPECT_EQ(window->Caption(), "Helpful!") << "the event may change the text";
    EXPECT_EQ(Screen->ActiveForm(), Form) << "the hint takes no focus";
}

// The keyboard's way: at once, as if the mouse rested at the given point; and not at all
// while the application shows no hints.
TEST_F(Hints, AnActivatedHintShowsAtOnceAsIfTheMouseRestedThere) {
    Application->ActivateHint(Tip, At(Tip, 30, 15));
    ASSERT_EQ(Spy.Seen.size(), 1u);
    EXPECT_EQ(Spy.Seen[0].HintControl, Tip);
    EXPECT_EQ(Spy.Seen[0].CursorPos, Point(30, 15));
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Application->HintWindow()->Caption(), "Helpful!");
    Move(At(Form, 200, 150));
    EXPECT_EQ(Application->HintWindow(), nullptr) << "the mouse on another control takes it";

    Application->SetShowHint(false);
    Application->ActivateHint(Tip, At(Tip, 30, 15));
    // Still one call: with hints switched off the event is not even asked.
    EXPECT_EQ(Spy.Seen.size(), 1u);
    EXPECT_EQ(Application->HintWindow(), nullptr);
}

TEST_F(Hints, TheEventMayMoveTheHintOrRefuseIt) {
    Spy.MoveTo = Point(300, 200);
    Move(At(Tip, 5, 7));
    Advance(500);
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Point(Application->HintWindow()->Left(), Application->HintWindow()->Top()),
              Point(300, 200));

    Move(At(Form, 200, 150));
    EXPECT_EQ(Application->HintWindow(), nullptr) << "leaving the control hides the hint";
    Spy.Refuse = true;
    Move(At(Tip, 5, 7));
    Advance(500);
    // The second call proves that the event was asked and refused; a count of 1 would mean the
    // hint was never due.
    EXPECT_EQ(Spy.Seen.size(), 2u);
    EXPECT_EQ(Application->HintWindow(), nullptr);
}

TEST_F(Hints, APressHidesTheHintUntilTheMouseComesBack) {
    Move(At(Tip, 5, 7));
    Advance(500);
    ASSERT_NE(Application->HintWindow(), nullptr);
    Click(At(Tip, 5, 7));
    EXPECT_EQ(Application->HintWindow(), nullptr);
    // Still inside Tip, so twice the pause brings nothing; the mouse has to go to the form and
    // return before the pause counts anew.
    Move(At(Tip, 6, 7));
    Advance(1000);
    EXPECT_EQ(Application->HintWindow(), nullptr);
    Move(At(Form, 200, 150));
    Move(At(Tip, 6, 7));
    Advance(500);
    EXPECT_NE(Application->HintWindow(), nullptr);
}

TEST_F(Hints, OnlyControlsWithShowHintAndAHintGetOne) {
    // Each of the two lacks one half: Silent has a text but ShowHint off, Empty has ShowHint on
    // but no text.
    auto* silent = Make<TProbe>("Silent", Form, 100, 30, 40, 20);
    silent->SetHint("never");
    auto* empty = Make<TProbe>("Empty", Form, 100, 60, 40, 20);
    empty->SetShowHint(true);
    for (TControl* c : {static_cast<TControl*>(silent), static_cast<TControl*>(empty)}) {
        Move(At(c, 5, 5));
        Advance(1000);
    }
    EXPECT_TRUE(Spy.Seen.empty());

    // ShowHint follows the parent's while ParentShowHint holds.
    Form->SetShowHint(true);
    EXPECT_TRUE(silent->ShowHint());
    EXPECT_TRUE(silent->ParentShowHint());
    Move(At(silent, 5, 5));
    Advance(500);
    ASSERT_EQ(Spy.Seen.size(), 1u);
    EXPECT_EQ(Spy.Seen[0].HintControl, silent);
}

TEST_F(Hints, AControlThatDeclinesThePointLeavesTheHintToTheOneBeneath) {
    // Covers (10, 20) to (90, 80), all of Tip, and lies on top as the later one. Solid off makes
    // it answer the hit test with 0, and the search goes on to Tip.
    auto* cover = Make<TProbe>("Cover", Form, 10, 20, 80, 60);
    cover->SetHint("cover");
    cover->SetShowHint(true);
    cover->Solid = false;
    Move(At(Tip, 5, 7));
    Advance(500);
    ASSERT_EQ(Spy.Seen.size(), 1u);
    EXPECT_EQ(Spy.Seen[0].HintControl, Tip);
}

TEST_F(Hints, ADisabledControlShowsItsHintWhileTheMoveGoesToTheOneBeneath) {
    // Puts the mouse on Tip before the cover exists; the journal is then emptied so that it holds
    // just the move made under the cover.
    Move(At(Tip, 5, 7));
    Journal.clear();
    auto* cover = Make<TProbe>("Cover", Form, 10, 20, 80, 60);
    cover->SetHint("cover");
    cover->SetShowHint(true);
    cover->SetEnabled(false);
    Move(At(Tip, 6, 7));
    Advance(500);
    ASSERT_EQ(Spy.Seen.size(), 1u);
    EXPECT_EQ(Spy.Seen[0].HintControl, cover);
    EXPECT_EQ(Journal, TJournal{"Tip:move 6,7"});
    // Disabled with its parent, it leaves the move to the form.
    cover->SetEnabled(true);
    Form->SetEnabled(false);
    Journal.clear();
    Move(At(Tip, 7, 7));
    // TProbeForm does not journal moves, so an empty journal says that neither Tip nor Cover got
    // this one, not that the form did.
    EXPECT_TRUE(Journal.empty());
}

TEST_F(Hints, AHintedControlThatIsFreedTakesItsHintWithIt) {
    Move(At(Tip, 5, 7));
    Advance(500);
    ASSERT_NE(Application->HintWindow(), nullptr);
    // Tip and the pointer kept in Seen dangle from here on, so the rest looks only at the window
    // and the count. The long wait shows that no pending pause brings the hint back.
    Tip->Free();
    EXPECT_EQ(Application->HintWindow(), nullptr);
    Advance(1000);
    EXPECT_EQ(Spy.Seen.size(), 1u);
}

} // namespace
} // namespace vcltest
