#include "tests/stdctrls/helpers.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"

#include <gtest/gtest.h>

namespace vcltest {
namespace {

using TNames = std::vector<std::string>;

// The windowed controls of the demo's form, in their places and tab orders.
class NavigationTest : public StdControlsTest {
protected:
    void SetUp() override {
        StdControlsTest::SetUp();
        Form->SetBounds(100, 20, 460, 400);
        auto* panel1 = Place<TPanel>("Panel1", Form, 144, 200, 145, 113, 0);
        auto* panel3 = Place<TPanel>("Panel3", panel1, 16, 24, 121, 81, 0);
        Place<TButton>("Button_Panel", panel3, 24, 40, 89, 33, 0);
        Place<TPanel>("Panel2", Form, 88, 8, 97, 41, 1);
        Memo = Place<TMemo>("Memo1", Form, 24, 64, 185, 77, 2);
        Memo->Lines()->Add("Click Lumifan button to see the rays.");
        auto* cross = Place<TGroupBox>("CrossGroupBox", Form, 312, 32, 121, 65, 3);
        Above = Place<TRadioButton>("RadioButtonAbove", cross, 8, 16, 81, 17, 0);
        Under = Place<TRadioButton>("RadioButtonUnder", cross, 8, 40, 73, 17, 1);
        Place<TButton>("Button", Form, 32, 264, 89, 33, 4);
        Model = Place<TGroupBox>("ModelGroupBox", Form, 312, 112, 121, 97, 5);
        for (int i = 0; i < 3; ++i)
            Models[i] = Place<TRadioButton>("RadioButtonModel" + std::to_string(i + 1), Model, 8,
                                            16 + 26 * i, 65, 17, i);
        Place<TEdit>("TargetEdit", Form, 312, 248, 121, 20, 6)->SetReadOnly(true);
        Place<TButton>("Button1", Form, 32, 208, 89, 33, 7);
        // As the demo's OnCreate does.
        Above->SetChecked(true);
        Models[0]->SetChecked(true);
    }

    template <class T>
    T* Place(const std::string& name, TWinControl* parent, int l, int t, int w, int h, int tab) {
        T* c = Make<T>(name, parent, l, t, w, h);
        c->SetTabOrder(tab);
        return c;
    }

    std::string FocusedName() {
        TWinControl* w = Form->ActiveControl();
        return w && w->Focused() ? w->Name() : "(none)";
    }
    TNames Walk(int tabs, TShiftState shift = 0) {
        TNames seen;
        for (int i = 0; i < tabs; ++i) {
            Key(VK_TAB, shift);
            seen.push_back(FocusedName());
        }
        return seen;
    }

    TMemo* Memo = nullptr;
    TRadioButton* Above = nullptr;
    TRadioButton* Under = nullptr;
    TGroupBox* Model = nullptr;
    TRadioButton* Models[3] = {};
};

// Panels and group boxes are passed through to their controls; of the radio buttons only
// the checked one of each group is on the way.
TEST_F(NavigationTest, TabGoesThroughTheFormsControlsAndItsContainersInTabOrder) {
    EXPECT_EQ(Walk(8), (TNames{"Button_Panel", "Memo1", "RadioButtonAbove", "Button",
                               "RadioButtonModel1", "TargetEdit", "Button1", "Button_Panel"}));
    EXPECT_EQ(Walk(3, ssShift), (TNames{"Button1", "TargetEdit", "RadioButtonModel1"}));

    // Checking another button puts it on the way instead.
    Click(At(Under, 5, 8));
    EXPECT_TRUE(Under->Focused());
    EXPECT_FALSE(Above->TabStop());
    Key(VK_TAB);
    Key(VK_TAB, ssShift);
    EXPECT_EQ(FocusedName(), "RadioButtonUnder");
    // A hidden or disabled container takes its controls off the way.
    Model->SetEnabled(false);
    EXPECT_EQ(Walk(2), (TNames{"Button", "TargetEdit"}));
}

TEST_F(NavigationTest, AMemoLetsTabMoveOn) {
    Click(At(Memo, 180, 5));
    ASSERT_TRUE(Memo->Focused());
    const int column = Memo->CaretColumn();
    TEventLog log(Journal);
    Memo->OnChange = log.Event();
    Journal.clear();
    Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "RadioButtonAbove");
    Key(VK_TAB, ssShift);
    EXPECT_EQ(FocusedName(), "Memo1");
    EXPECT_EQ(Memo->Lines()->Get(0), "Click Lumifan button to see the rays.");
    EXPECT_EQ(Memo->CaretColumn(), column);
    EXPECT_TRUE(Journal.empty());
}

// With only the checked radio button a tab stop, the arrow keys choose among the others:
// the one reached is focused and checked, disabled ones are passed over, around the group.
TEST_F(NavigationTest, ArrowKeysMoveTheCheckThroughARadioGroup) {
    TEventLog log(Journal);
    for (TRadioButton* radio : Models) radio->SetOnClick(log.Event());
    Models[0]->SetFocus();
    Journal.clear();
    Key(VK_DOWN);
    EXPECT_TRUE(Models[1]->Focused());
    EXPECT_TRUE(Models[1]->Checked());
    EXPECT_FALSE(Models[0]->Checked());
    EXPECT_EQ(Journal, TJournal{"RadioButtonModel2:event"});
    Models[2]->SetEnabled(false);
    Key(VK_RIGHT);
    EXPECT_TRUE(Models[0]->Focused());
    Key(VK_UP);
    EXPECT_TRUE(Models[1]->Focused());
    Key(VK_LEFT);
    EXPECT_TRUE(Models[0]->Checked());
    EXPECT_EQ(Journal.size(), 4u);
    // The other group is left alone.
    EXPECT_TRUE(Above->Checked());
}

} // namespace
} // namespace vcltest
