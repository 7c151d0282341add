// The demo on a desktop of 2 and 3 device pixels a pixel: what its windows show is what they
// hold enlarged, each pixel a block, but for the text, drawn at the finer resolution; and the
// program sees its own coordinates as at 1.
#include "tests/demo/demo_fixture.h"
#include "tests/draw/shown_picture.h"

#include "vcl/stdctrls/stdctrls.h"

using namespace vcl;

namespace {

class ScaledDemoTest : public DemoTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Host().SetDesktopScale(GetParam());
        DemoTest::SetUp();
    }

    // The window's picture as it stands after what was painted since the log started,
    // outside all the text the window drew meanwhile.
    void ExpectShownIsEnlarged(TWinControl* window, const char* when) {
        SCOPED_TRACE(when);
        Process();
        const TSurface& pixels = window->Surface()->Pixels();
        ASSERT_EQ(pixels.Scale(), GetParam());
        ASSERT_EQ(pixels.Shown().Width(), window->ClientWidth() * GetParam());
        const auto unlike = vcltest::FirstUnlikeBlock(pixels, vcltest::TextCells(Log(window)));
        EXPECT_FALSE(unlike) << "the block of " << unlike->X << "," << unlike->Y;
    }
};

// The form's drops and selections repaint parts of it, over text and under it.
TEST_P(ScaledDemoTest, EveryWindowShowsItsPixelsEnlargedButForText) {
    StartLog(F);
    F->Invalidate();
    ExpectShownIsEnlarged(F, "at start");
    ClickLumifan();
    ASSERT_NE(FormPieceTo(F->Button1), nullptr);
    ExpectShownIsEnlarged(F, "rays with heads");

    // The hint of the ray to Button1, where it opens at 1.
    Move(At(F, 83, 183));
    Advance(Application->HintPause + 50);
    THintWindow* hint = Application->HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Caption(), "Button1");
    StartLog(hint);
    hint->Invalidate();
    ExpectShownIsEnlarged(hint, "the hint");

    // A press at the form's own coordinates selects the target, as at 1.
    PressRayTo(F->Button_Panel);
    EXPECT_EQ(F->TargetEdit->Text(), "Button_Panel");
    ExpectShownIsEnlarged(F, "the rays removed");
    Click(At(F->RadioButtonModel3, 4, 8));
    ClickLumifan();
    ExpectShownIsEnlarged(F, "wide rays without heads");
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDemoTest, ::testing::Values(2, 3));

} // namespace
