#include "tests/stdctrls/helpers.h"
#include "vcl/stdctrls/buttons.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"

#include <gtest/gtest.h>

namespace vcltest {
namespace {

std::vector<std::string> LinesOf(const TStrings* strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings->Count(); ++i) lines.push_back(strings->Get(i));
    return lines;
}

// Records, for every OnClick, the sender and the checks of the radio buttons beside it.
struct TRadioLog : TObject {
    TJournal* Journal;
    explicit TRadioLog(TJournal& journal) : Journal(&journal) {}
    void Clicked(TObject* Sender) {
        auto* radio = As<TRadioButton>(Sender);
        std::string checks;
        for (int i = 0; i < radio->Parent()->ControlCount(); ++i)
            checks += As<TRadioButton>(radio->Parent()->Controls(i))->Checked() ? '+' : '-';
        Journal->push_back(radio->Name() + " " + checks);
    }
};

TEST_F(StdControlsTest, CheckingARadioButtonUnchecksTheOthersOfItsParentAndRaisesOnClick) {
    auto* group = Make<TGroupBox>("Group", Form, 8, 8, 120, 90);
    auto* other = Make<TGroupBox>("Other", Form, 150, 8, 120, 90);
    TRadioLog log(Journal);
    std::vector<TRadioButton*> radios;
    for (const char* name : {"A", "B", "C"}) {
        radios.push_back(Make<TRadioButton>(name, group, 8, 16 + 24 * int(radios.size()), 80, 17));
        radios.back()->SetOnClick(MakeEvent<&TRadioLog::Clicked>(&log));
    }
    auto* elsewhere = Make<TRadioButton>("D", other, 8, 16, 80, 17);
    elsewhere->SetChecked(true);
    auto [a, b, c] = std::tuple(radios[0], radios[1], radios[2]);

    // From code: OnClick sees the button checked and its siblings already unchecked.
    a->SetChecked(true);
    b->SetChecked(true);
    b->SetChecked(true); // already checked: no click
    EXPECT_EQ(Journal, (TJournal{"A +--", "B -+-"}));
    EXPECT_TRUE(elsewhere->Checked());

    b->SetChecked(false); // unchecking raises nothing and checks nothing else
    EXPECT_FALSE(a->Checked() || b->Checked() || c->Checked());

    // A click checks the button and gives it the focus; a second click changes nothing.
    Click(At(c, 4, 8));
    Click(At(c, 4, 8));
    EXPECT_EQ(Journal, (TJournal{"A +--", "B -+-", "Form:killfocus", "C --+"}));
    EXPECT_TRUE(c->Focused());
    EXPECT_TRUE(elsewhere->Checked());
}

TEST_F(StdControlsTest, ASpeedButtonClicksOnAReleaseInsideAndLeavesTheFocusAlone) {
    auto* focused = Make<TProbeWindow>("Probe", Form, 150, 8, 100, 40);
    auto* button = Make<TSpeedButton>("Speed", Form, 8, 8, 25, 25);
    TEventLog log(Journal);
    button->SetOnClick(log.Event());
    focused->SetFocus();
    Journal.clear();

    Press(At(button, 5, 5));
    Release(At(button, 20, 20));
    EXPECT_EQ(Journal, TJournal{"Speed:event"});
    EXPECT_TRUE(focused->Focused());

    // Released outside, or with another button: no click.
    Press(At(button, 5, 5));
    Move(At(button, 30, 5));
    Release(At(button, 30, 5));
    Click(At(button, 5, 5), mbRight);
    EXPECT_EQ(Journal, TJournal{"Speed:event"});

    // A quick second click is a click too, not a double click.
    Click(At(button, 5, 5));
    Click(At(button, 5, 5));
    EXPECT_EQ(Journal, (TJournal{"Speed:event", "Speed:event", "Speed:event"}));
    EXPECT_TRUE(focused->Focused());
}

TEST_F(StdControlsTest, AButtonTakesTheFocusWhenPressedAndClicksOnAReleaseInside) {
    auto* focused = Make<TProbeWindow>("Probe", Form, 150, 8, 100, 40);
    auto* button = Make<TButton>("Button1", Form, 8, 8, 89, 33);
    TEventLog log(Journal);
    button->SetOnClick(log.Event());
    focused->SetFocus();
    Journal.clear();

    Press(At(button, 10, 10));
    EXPECT_TRUE(button->Focused());
    EXPECT_EQ(Journal, TJournal{"Probe:killfocus"});
    Release(At(button, 80, 30));
    EXPECT_EQ(Journal, (TJournal{"Probe:killfocus", "Button1:event"}));

    Journal.clear();
    Press(At(button, 10, 10));
    Release(At(button, 95, 10)); // outside
    EXPECT_TRUE(Journal.empty());
    Type(" "); // the space bar presses the focused button
    EXPECT_EQ(Journal, TJournal{"Button1:event"});
}

TEST_F(StdControlsTest, AKeyPressHandlerMayFreeItsButton) {
    struct TFreeing : TObject {
        void KeyPress(TObject* Sender, char&) { static_cast<TComponent*>(Sender)->Free(); }
    } freeing;
    for (bool radio : {false, true}) {
        TButtonControl* button =
            radio ? static_cast<TButtonControl*>(Make<TRadioButton>("Radio", Form, 8, 8, 80, 17))
                  : Make<TButton>("Button1", Form, 8, 8, 89, 33);
        button->OnKeyPress = MakeEvent<&TFreeing::KeyPress>(&freeing);
        button->SetFocus();
        Type(" "); // must not click a freed button
        EXPECT_EQ(Form->FindComponent(radio ? "Radio" : "Button1"), nullptr);
    }
}

TEST_F(StdControlsTest, TypingInAMemoEditsItsLines) {
    auto* memo = Make<TMemo>("Memo1", Form, 8, 8, 185, 77);
    memo->Lines()->Add("ab");
    memo->Lines()->Add("cd");
    TEventLog log(Journal);
    memo->OnChange = log.Event();

    // A press far right of the second line puts the caret at its end. A line is a little
    // taller than the font's character height.
    const int height = -memo->Font()->Height();
    ASSERT_GT(height, 0);
    Click(At(memo, 180, 3 + height + height / 2));
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->CaretLine(), 1);
    EXPECT_EQ(memo->CaretColumn(), 2);
    Journal.clear();
    Type("!");
    EXPECT_EQ(LinesOf(memo->Lines()), (std::vector<std::string>{"ab", "cd!"}));

    Key(VK_UP);
    Key(VK_HOME);
    Type("X");
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_RETURN);
    Type("new");
    EXPECT_EQ(LinesOf(memo->Lines()), (std::vector<std::string>{"Xa", "new", "cd!"}));

    Key(VK_DOWN);
    Key(VK_HOME);
    Key(VK_BACK); // at the start of a line: joins it to the one above
    Key(VK_LEFT);
    Key(VK_DELETE);
    Key(VK_RIGHT);
    Key(VK_END);
    Key(VK_DELETE); // at the very end: nothing to delete
    EXPECT_EQ(LinesOf(memo->Lines()), (std::vector<std::string>{"Xa", "necd!"}));
    EXPECT_EQ(memo->CaretLine(), 1);
    EXPECT_EQ(memo->CaretColumn(), 5);
    // One change a keystroke that edited: ! X Backspace Return n e w Backspace Delete.
    EXPECT_EQ(Journal.size(), 9u);
}

TEST_F(StdControlsTest, AReadOnlyEditIgnoresTyping) {
    auto* edit = Make<TEdit>("Edit1", Form, 8, 8, 121, 20);
    edit->SetText("Name");
    edit->SetReadOnly(true);
    TEventLog log(Journal);
    edit->OnChange = log.Event();

    Click(At(edit, 118, 10));
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->CaretColumn(), 4);
    Journal.clear();
    Type("xyz");
    Key(VK_BACK);
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(edit->Text(), "Name");
    EXPECT_TRUE(Journal.empty());

    edit->SetReadOnly(false);
    Key(VK_END);
    Type("s!");
    Key(VK_BACK);
    Key(VK_RETURN); // a one-line edit has no second line
    EXPECT_EQ(edit->Text(), "Names");
    EXPECT_EQ(Journal.size(), 3u);

    // Text set by code raises OnChange too, and the caret stays inside the text.
    edit->SetText("ab");
    EXPECT_EQ(Journal.size(), 4u);
    EXPECT_EQ(edit->CaretColumn(), 2);
}

TEST_F(StdControlsTest, SizedControlsFollowTheirContent) {
    auto* image = Make<TImage>("Image1", Form, 56, 16, 40, 40);
    image->SetAutoSize(true);
    image->Picture()->Bitmap()->SetHandle(new TDib(SampleImage()));
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->Height(), 3);
    image->SetAutoSize(false);
    image->Picture()->Bitmap()->SetHandle(new TDib(16, 16));
    EXPECT_EQ(image->Width(), 4);

    auto* label = Make<TLabel>("Label1", Form, 8, 8, 200, 40);
    label->SetCaption("Sel");
    const int shortWidth = label->Width();
    label->SetCaption("Selected Target:");
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(label->Width(), shortWidth);
    const int normalHeight = label->Height();
    label->Font()->SetHeight(-20);
    EXPECT_GT(label->Height(), normalHeight);
    label->SetAutoSize(false);
    label->SetCaption("S");
    EXPECT_GT(label->Width(), shortWidth);
}

} // namespace
} // namespace vcltest
