#include "tests/ui/fixture.h"

#include <gtest/gtest.h>

namespace vcltest {
namespace {

class TabKey : public VclFixture {
protected:
    // Tab as a host delivers it: the key, its character, the key coming up.
    void Tab(TShiftState shift = 0) { Key(VK_TAB, shift); }
    std::string FocusedName() {
        if (Form->Focused()) return "(form)";
        TWinControl* w = Form->ActiveControl();
        return w && w->Focused() ? w->Name() : "(nothing)";
    }
    // The focus after each of a number of Tabs.
    std::vector<std::string> Walk(int tabs, TShiftState shift = 0) {
        std::vector<std::string> seen;
        for (int i = 0; i < tabs; ++i) {
            Tab(shift);
            seen.push_back(FocusedName());
        }
        return seen;
    }
    TProbeWindow* Stop(const std::string& name, TWinControl* parent) {
        auto* w = Make<TProbeWindow>(name, parent, 0, 0, 20, 20);
        w->SetTabStop(true);
        return w;
    }
};

using TNames = std::vector<std::string>;

// The form: A, G, Panel { C, B }, D (disabled), E (hidden), Box (disabled) { H }, F (no
// tab stop), in that tab order; C comes before B inside the panel.
TEST_F(TabKey, WalksTheFormDepthFirstInEachParentsTabOrderAndAround) {
    Stop("A", Form);
    auto* panel = Make<TProbeWindow>("Panel", Form, 30, 0, 100, 100);
    Stop("B", panel);
    Stop("C", panel)->SetTabOrder(0);
    Stop("D", Form)->SetEnabled(false);
    Stop("E", Form)->Hide();
    auto* box = Make<TProbeWindow>("Box", Form, 140, 0, 100, 100);
    Stop("H", box);
    box->SetEnabled(false);
    Make<TProbeWindow>("F", Form, 0, 30, 20, 20);
    Stop("G", Form)->SetTabOrder(1);
    ASSERT_EQ(FocusedName(), "(form)");

    EXPECT_EQ(Walk(5), (TNames{"A", "G", "C", "B", "A"}));
    EXPECT_EQ(Walk(5, ssShift), (TNames{"B", "C", "G", "A", "B"}));
    // From the form itself, Shift+Tab starts at the far end.
    Form->SetFocus();
    EXPECT_EQ(Walk(1, ssShift), TNames{"B"});

    // Neither the key nor its character reach a control, only the focus moving does; with
    // Ctrl held, Tab is the control's.
    Journal.clear();
    Tab();
    EXPECT_EQ(Journal, (TJournal{"B:killfocus", "A:setfocus"}));
    Journal.clear();
    Tab(ssCtrl);
    EXPECT_EQ(Journal, (TJournal{"A:key 9", "A:char \t"}));
    EXPECT_EQ(FocusedName(), "A");
}

TEST_F(TabKey, WithOneTabStopOrNoneTheFocusStays) {
    Make<TProbeWindow>("NoStop", Form, 0, 0, 20, 20);
    Journal.clear();
    EXPECT_EQ(Walk(2), (TNames{"(form)", "(form)"}));
    EXPECT_TRUE(Journal.empty()) << Journal[0];

    Stop("Only", Form)->SetFocus();
    Journal.clear();
    EXPECT_EQ(Walk(2, ssShift), (TNames{"Only", "Only"}));
    EXPECT_TRUE(Journal.empty()) << Journal[0];
}

// Keeps Tab for itself, as a window that types tabs or steps through items of its own would.
class TTabKeeper : public TProbeWindow {
public:
    using TProbeWindow::TProbeWindow;

protected:
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_GETDLGCODE)
            Message.Result = DLGC_WANTTAB;
        else
            TProbeWindow::Dispatch(Message);
    }
};

TEST_F(TabKey, AControlThatKeepsTabGetsTheKeyAndItsCharacterAndTheFocusStays) {
    Stop("A", Form);
    auto* keeper = Make<TTabKeeper>("Keeper", Form, 30, 0, 20, 20);
    keeper->SetTabStop(true);
    keeper->SetFocus();
    Journal.clear();
    Tab();
    Tab(ssShift);
    EXPECT_EQ(Journal,
              (TJournal{"Keeper:key 9", "Keeper:char \t", "Keeper:key 9 shift", "Keeper:char \t"}));
    EXPECT_EQ(FocusedName(), "Keeper");
}

} // namespace
} // namespace vcltest
