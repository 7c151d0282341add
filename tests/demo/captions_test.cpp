// The demo's text in the faces that stand in for the one it was designed with: every
// caption inside its control, clear of the control's frame and focus rectangle, and the
// memo's lines where their author put them.
#include "tests/demo/demo_fixture.h"

#include <map>

using namespace vcl;

namespace {

// Where a control's caption may go: its client area less these margins.
struct TRoom {
    const char* Control;
    const char* Caption;
    int Left, Top, Right, Bottom;
};

// A button keeps its focused frame and bevel (4) and the focus rectangle around the caption
// (2) clear; a radio button its circle and gap (17) and its focus rectangle (1); a group box
// the frame's corner (8) on either side and the caption's gap (2); a panel its bevel; a
// label the width the designed face gave it.
const TRoom Rooms[] = {
    {"Button", "Button", 6, 4, 6, 4},
    {"Button1", "Button1", 6, 4, 6, 4},
    {"Button_Panel", "Button in Panel", 6, 4, 6, 4},
    {"RadioButtonAbove", "Above", 17, 0, 1, 0},
    {"RadioButtonUnder", "Under", 17, 0, 1, 0},
    {"RadioButtonModel1", "model 1", 17, 0, 1, 0},
    {"RadioButtonModel2", "model 2", 17, 0, 1, 0},
    {"RadioButtonModel3", "model 3", 17, 0, 1, 0},
    {"CrossGroupBox", "Pass Through", 8, 0, 10, 0},
    {"ModelGroupBox", "Model", 8, 0, 10, 0},
    {"Panel2", "Panel2", 1, 1, 1, 1},
    {"Label1", "Selected Target:", 0, 0, 0, 0},
    {"Label2", "Lumifan Settings:", 0, 0, 0, 0},
};

// The widths the labels had in the designed face, as the description stores them.
const std::map<std::string, int> DesignedWidths = {{"Label1", 96}, {"Label2", 105}};

class CaptionsTest : public DemoTest {
protected:
    // The text the whole form draws, each run with the box it covers, in the coordinates of
    // the control that drew it.
    std::multimap<std::string, TRect> DrawnText() {
        StartLog(F);
        F->Invalidate();
        Process();
        TSurface scratch(1, 1);
        TDeviceContext measure(scratch);
        std::multimap<std::string, TRect> drawn;
        for (const TDrawRecord& r : Log(F)) {
            if (r.Kind != dkTextOut) continue;
            measure.SetFont(r.Font);
            const TTextExtent extent = measure.TextExtent(r.Text);
            const TPoint at = r.Points[0];
            drawn.emplace(r.Text, Rect(at.X, at.Y, at.X + extent.Width, at.Y + extent.Height));
        }
        return drawn;
    }
};

TEST_F(CaptionsTest, EveryCaptionFitsInsideItsControlClearOfItsFrame) {
    const auto drawn = DrawnText();
    for (const TRoom& room : Rooms) {
        SCOPED_TRACE(room.Control);
        auto* control = As<TControl>(F->FindComponent(room.Control));
        ASSERT_EQ(drawn.count(room.Caption), 1u);
        const TRect box = drawn.find(room.Caption)->second;
        const auto designed = DesignedWidths.find(room.Control);
        const int width = designed != DesignedWidths.end() ? designed->second : control->Width();
        EXPECT_GE(box.Left, room.Left);
        EXPECT_GE(box.Top, room.Top);
        EXPECT_LE(box.Right, width - room.Right);
        EXPECT_LE(box.Bottom, control->Height() - room.Bottom);
    }
}

TEST_F(CaptionsTest, TheFocusedButtonKeepsItsCaptionAndFocusRectangleInsideItsBevel) {
    F->Button_Panel->SetFocus();
    const auto drawn = DrawnText();
    const TRect box = drawn.find("Button in Panel")->second;
    EXPECT_GE(box.Left - 2, 4);
    EXPECT_LE(box.Right + 2, F->Button_Panel->Width() - 4);
}

} // namespace
