// The handlers through a user's input: where the marker goes in each step of a drop, what
// the edit names, and what the radio buttons and the drop handler do to the next rays.
#include "tests/demo/demo_fixture.h"

#include "vcl/ui/windows.h"

#include <algorithm>

using namespace vcl;

namespace {

TEST_F(DemoTest, AClickPutsTheMarkerBesideTheSourceAndDropsARayToEveryTarget) {
    ClickLumifan();
    EXPECT_EQ(MarkerParent(), "Panel2");
    EXPECT_EQ(MarkerPlace(), Point(8, 2));
    for (TControl* target : {(TControl*)F->Button, (TControl*)F->Button_Panel, (TControl*)F->Shape1,
                             (TControl*)F->Button1})
        EXPECT_NE(FormPieceTo(target), nullptr) << target->Name();
}

struct TSelection {
    const char* Target;
    const char* MarkerParent;
    TPoint Marker;
};

class SelectTest : public DemoTest, public ::testing::WithParamInterface<TSelection> {};

// A windowed target takes the marker inside it; any other has it centred over it in its
// parent. The marker stays there, since the drop ends without OnQuit.
TEST_P(SelectTest, PressingARayNamesItsTargetAndPutsTheMarkerOnIt) {
    const TSelection& s = GetParam();
    auto* target = As<TControl>(F->FindComponent(s.Target));
    ClickLumifan();
    PressRayTo(target);
    EXPECT_EQ(F->Lumifan1->SelectedTarget(), target);
    EXPECT_EQ(F->TargetEdit->Text(), s.Target);
    EXPECT_EQ(MarkerParent(), s.MarkerParent);
    EXPECT_EQ(MarkerPlace(), s.Marker);
    EXPECT_TRUE(Pieces().empty()) << "the rays are still shown";
    EXPECT_EQ(MarkerParent(), s.MarkerParent);
    EXPECT_EQ(MarkerPlace(), s.Marker);
}

INSTANTIATE_TEST_SUITE_P(Targets, SelectTest,
                         ::testing::Values(TSelection{"Button_Panel", "Button_Panel", {36, 8}},
                                           TSelection{"Shape1", "Form1", {184, 164}},
                                           TSelection{"Button", "Button", {36, 8}},
                                           TSelection{"Button1", "Button1", {36, 8}}),
                         [](const auto& info) { return std::string(info.param.Target); });

// The keyboard's way through the same steps: Tab twice and Enter choose the ray to the
// second target, Escape ends the next drop.
TEST_F(DemoTest, TabTwiceAndEnterSelectTheSecondTargetAndEscapeSendsTheMarkerHome) {
    ClickLumifan();
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_RETURN);
    EXPECT_EQ(F->Lumifan1->SelectedTarget(), F->Button_Panel);
    EXPECT_EQ(F->TargetEdit->Text(), "Button_Panel");
    EXPECT_EQ(MarkerParent(), "Button_Panel");
    EXPECT_EQ(MarkerPlace(), Point(36, 8));
    EXPECT_TRUE(Pieces().empty());
    ClickLumifan();
    Key(VK_ESCAPE);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(MarkerParent(), "Form1");
    EXPECT_EQ(MarkerPlace(), Point(56, 16));
    EXPECT_EQ(F->TargetEdit->Text(), "Button_Panel");
}

TEST_F(DemoTest, ADropEndedElsewhereSendsTheMarkerHomeAndKeepsTheName) {
    ClickLumifan();
    PressRayTo(F->Button_Panel);
    ClickLumifan();
    EXPECT_EQ(MarkerParent(), "Panel2");
    PressElsewhere();
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(MarkerParent(), "Form1");
    EXPECT_EQ(MarkerPlace(), Point(56, 16));
    EXPECT_EQ(F->TargetEdit->Text(), "Button_Panel");
}

TEST_F(DemoTest, SwitchingToAnotherProgramEndsTheDropLikeAPressElsewhere) {
    ClickLumifan();
    LoseFocus();
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(MarkerParent(), "Form1");
    EXPECT_EQ(MarkerPlace(), Point(56, 16));
}

// Only the ray of the target selected in the drop before is yellow.
TEST_F(DemoTest, TheRayToThePreviouslySelectedTargetIsYellow) {
    ClickLumifan();
    for (lumifan::TRay* piece : Pieces()) EXPECT_EQ(piece->EdgePen()->Color(), clPurple);
    PressRayTo(F->Shape1);
    ClickLumifan();
    ASSERT_FALSE(Pieces().empty());
    for (lumifan::TRay* piece : Pieces())
        EXPECT_EQ(piece->EdgePen()->Color(), piece->EndControl() == F->Shape1 ? clYellow : clPurple)
            << piece->EndControl()->Name();
}

// The rays start at the source's centre, (112, 24) on the form. The nearest point of Button
// (32, 264, 89 x 33) lies straight below it, that of Button_Panel (184, 264 on the form) is
// its top-left corner. The ray to Button1 (32, 208, 89 x 33) ends where the line from the
// button's centre (76, 224) to the source leaves its top edge, at (78, 208), not at the
// nearest point (112, 208).
// The circle Shape1 keeps the link's own end, as the model's heads point forward.
TEST_F(DemoTest, OnlyTheRayToButton1EndsAtTheDefaultAttachment) {
    ClickLumifan();
    EXPECT_EQ(F->ScreenToClient(F->Lumifan1->SourcePoint()), Point(112, 24));
    for (lumifan::TRay* piece : Pieces())
        EXPECT_EQ(piece->Attachment,
                  piece->EndControl() == F->Button1 ? lumifan::attDefault : lumifan::attNearest)
            << piece->EndControl()->Name();
    const struct {
        TControl* Target;
        TPoint End;
    } ends[] = {{F->Button, {112, 264}}, {F->Button_Panel, {184, 264}}, {F->Button1, {78, 208}}};
    for (const auto& e : ends) {
        const lumifan::TRay* piece = FormPieceTo(e.Target);
        ASSERT_NE(piece, nullptr) << e.Target->Name();
        EXPECT_EQ(Vertex(piece, 0), Point(112, 24)) << e.Target->Name();
        EXPECT_EQ(Vertex(piece, piece->Points()->Count() - 1), e.End) << e.Target->Name();
    }
}

TEST_F(DemoTest, Model3MakesTheNextRaysRedTwoPixelsWideAndWithoutHeads) {
    ClickLumifan();
    PressElsewhere();
    Click(At(F->RadioButtonModel3, 4, 8));
    EXPECT_TRUE(F->RadioButtonModel3->Checked());
    EXPECT_FALSE(F->RadioButtonModel1->Checked());
    EXPECT_EQ(F->Lumifan1->Model(), F->ModelGrLink3);
    ClickLumifan();
    ASSERT_FALSE(Pieces().empty());
    for (lumifan::TRay* piece : Pieces()) {
        EXPECT_EQ(piece->EdgePen()->Color(), clRed);
        EXPECT_EQ(piece->EdgePen()->Width(), 2);
        EXPECT_EQ(piece->ArrowPlace(), graphlnk::apNone);
    }
}

// Above, a ray has a piece in every windowed control its line crosses (the ray to Button
// crosses the memo); under, pieces only in the containers of its source and its target.
TEST_F(DemoTest, UnderMakesTheNextRaysPassUnderThePanels) {
    auto parents = [this](const TControl* target) {
        std::vector<std::string> names;
        for (lumifan::TRay* piece : PiecesTo(target)) names.push_back(piece->Parent()->Name());
        std::sort(names.begin(), names.end());
        return names;
    };
    ClickLumifan();
    const auto above = parents(F->Button);
    EXPECT_NE(std::find(above.begin(), above.end(), "Memo1"), above.end());
    PressElsewhere();

    Click(At(F->RadioButtonUnder, 4, 8));
    EXPECT_EQ(F->Lumifan1->PassThrough(), lumifan::passUnder);
    EXPECT_FALSE(F->RadioButtonAbove->Checked());
    ClickLumifan();
    EXPECT_EQ(parents(F->Button), (std::vector<std::string>{"Form1", "Panel2"}));
    EXPECT_EQ(parents(F->Button_Panel),
              (std::vector<std::string>{"Form1", "Panel1", "Panel2", "Panel3"}));
}

} // namespace
