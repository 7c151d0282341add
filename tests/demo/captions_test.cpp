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
        std::multimap<std::string, TRect> drawn;
        for (const TDrawRecord& r : Log(F)) {
            if (r.Kind != dkTextOut) continue;
            const TTextExtent extent = Measure(r.Font, r.Text);
            const TPoint at = r.Points[0];
            drawn.emplace(r.Text, Rect(at.X, at.Y, at.X + extent.Width, at.Y + extent.Height));
        }
        return drawn;
    }

    static TTextExtent Measure(const TFontDesc& font, const std::string& text) {
        TSurface scratch(1, 1);
        TDeviceContext dc(scratch);
        dc.SetFont(font);
        return dc.TextExtent(text);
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

// The memo shows its five lines as they are stored, each on a row of its own: their author
// broke them where the designed face fills the memo. A blank at a row's end may run past it.
TEST_F(CaptionsTest, TheMemosLinesKeepToTheirRowsAsInTheDesignedFace) {
    const auto drawn = DrawnText();
    const int room = F->Memo1->Width() - 2 * 3;
    TFontDesc font;
    font.Name = F->Memo1->Font()->Name();
    font.Height = F->Memo1->Font()->Height();
    ASSERT_EQ(F->Memo1->Lines()->Count(), 5);
    for (int i = 0; i < F->Memo1->Lines()->Count(); ++i) {
        const std::string line = F->Memo1->Lines()->Get(i);
        SCOPED_TRACE(line);
        ASSERT_EQ(drawn.count(line), 1u);
        const TRect box = drawn.find(line)->second;
        EXPECT_EQ(box.Top, 3 + i * (box.Bottom - box.Top));
        const std::string text = line.substr(0, line.find_last_not_of(' ') + 1);
        EXPECT_LE(box.Left + Measure(font, text).Width, 3 + room);
    }
}

} // namespace
