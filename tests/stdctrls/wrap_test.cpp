#include "tests/stdctrls/helpers.h"
#include "vcl/core/filer.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/stdctrls/stdreg.h"

#include <gtest/gtest.h>

namespace vcltest {
namespace {

using TLines = std::vector<std::string>;

const TLines DemoLines = {"Click Lumifan button to see the rays.",
                          "Click again somewhere on the form to ", "remove the rays.",
                          "Click on a ray to select its target ", "control."};

// The sunken frame and the pixel inside it that the text keeps free.
constexpr int Margin = 3;

struct TDrawnRow {
    std::string Text;
    TPoint At;
    friend bool operator==(const TDrawnRow&, const TDrawnRow&) = default;
};

void PrintTo(const TDrawnRow& row, std::ostream* os) {
    *os << "'" << row.Text << "' at " << row.At.X << "," << row.At.Y;
}

// The demo's memo: 185 x 77 with its five lines, in a face wider than the one it was
// designed for, so its lines wrap.
class WrapTest : public StdControlsTest {
protected:
    void SetUp() override {
        StdControlsTest::SetUp();
        Form->Font()->SetHeight(-11);
        Form->Font()->SetName("DejaVu Sans");
        Memo = Make<TMemo>("Memo1", Form, 24, 64, 185, 77);
        for (const std::string& line : DemoLines) Memo->Lines()->Add(line);
        Form->Canvas()->Font()->Assign(Memo->Font());
        LineHeight = Form->Canvas()->TextHeight("0");
    }

    int Width(const std::string& text) { return Form->Canvas()->TextWidth(text); }

    // How many pixels of a rectangle of the memo are of text colour (dark).
    int DarkPixels(const TRect& r) {
        Process();
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TColorRef p =
                    Form->Surface()->Pixels().Pixel(Memo->Left() + x, Memo->Top() + y);
                if ((p & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p >> 16) < 0x60) ++n;
            }
        return n;
    }

    TLines Lines() const {
        TLines lines;
        for (int i = 0; i < Memo->Lines()->Count(); ++i) lines.push_back(Memo->Lines()->Get(i));
        return lines;
    }

    // Repaints the memo and returns the rows it drew and where its caret went (the one-pixel
    // bar of a line's height; (-1, -1) without one).
    std::vector<TDrawnRow> Paint(TPoint* caret = nullptr) {
        StartLog(Form);
        Memo->Invalidate();
        Process();
        std::vector<TDrawnRow> rows;
        if (caret) *caret = Point(-1, -1);
        for (const TDrawRecord& r : Log(Form)) {
            if (r.Kind == dkTextOut) rows.push_back({r.Text, r.Points[0]});
            if (caret && r.Kind == dkFillRect && r.Points[1].X - r.Points[0].X == 1 &&
                r.Points[1].Y - r.Points[0].Y == LineHeight)
                *caret = r.Points[0];
        }
        return rows;
    }
    std::vector<std::string> Texts(const std::vector<TDrawnRow>& rows) {
        std::vector<std::string> texts;
        for (const TDrawnRow& row : rows) texts.push_back(row.Text);
        return texts;
    }

    TMemo* Memo = nullptr;
    int LineHeight = 0;
};

TEST_F(WrapTest, ALineWiderThanTheMemoGoesOnSeveralRowsBrokenAfterSpaces) {
    const int room = Memo->Width() - 2 * Margin;
    ASSERT_GT(Width(DemoLines[0]), room); // the font is wide enough for the demo to wrap
    const std::vector<TDrawnRow> rows = Paint();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], (TDrawnRow{"Click Lumifan button to see the ", Point(Margin, Margin)}));
    EXPECT_EQ(rows[1], (TDrawnRow{"rays.", Point(Margin, Margin + LineHeight)}));
    // Every row ends where its next word would not fit.
    EXPECT_LE(Width("Click Lumifan button to see the"), room);
    EXPECT_GT(Width("Click Lumifan button to see the rays."), room);
    EXPECT_EQ(Texts(rows),
              (std::vector<std::string>{"Click Lumifan button to see the ", "rays.",
                                        "Click again somewhere on the ", "form to ",
                                        "remove the rays.", "Click on a ray to select its "}))
        << "the sixth row shows partly, the rest is below";
    EXPECT_EQ(Lines(), DemoLines);

    // On the screen: the second row holds only the short word, and no text leaves the memo.
    const int y1 = Margin + LineHeight;
    EXPECT_GT(DarkPixels(Rect(Margin, y1, Margin + Width("rays."), y1 + LineHeight)), 5);
    EXPECT_EQ(DarkPixels(Rect(Margin + Width("rays.") + 1, y1, 182, y1 + LineHeight)), 0);

    // A wider memo takes each line on one row again.
    Memo->SetWidth(400);
    EXPECT_EQ(Texts(Paint()), DemoLines);
}

TEST_F(WrapTest, WithoutWordWrapALineStaysOnOneRowClippedAtTheFrame) {
    Memo->SetWordWrap(false);
    const std::vector<TDrawnRow> rows = Paint();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], (TDrawnRow{DemoLines[i], Point(Margin, Margin + int(i) * LineHeight)}));
    // The first line runs up to the frame and is cut there: dark right by the frame's inner
    // edge, and the form's face just outside the memo.
    EXPECT_GT(DarkPixels(Rect(160, Margin, 182, Margin + LineHeight)), 0);
    for (int y = Margin; y < Margin + LineHeight; ++y)
        EXPECT_EQ(Form->Surface()->Pixels().Pixel(24 + 185, 64 + y), 0xC0C0C0u) << y;

    Memo->SetWordWrap(true);
    EXPECT_EQ(Paint()[1].Text, "rays.");
}

// Up, Down, Home, End and the mouse go by the rows seen; typing edits the stored line and
// the caret shows where it is, also on a row below the ones in view.
TEST_F(WrapTest, TheCaretMovesOverTheRowsAndTypingShowsWhereItIs) {
    // A press right of "rays." puts the caret at the end of the first line, on its second row.
    Click(At(Memo, 150, Margin + LineHeight + LineHeight / 2));
    ASSERT_TRUE(Memo->Focused());
    EXPECT_EQ(Memo->CaretLine(), 0);
    EXPECT_EQ(Memo->CaretColumn(), int(DemoLines[0].size()));
    Type("!");
    EXPECT_EQ(Memo->Lines()->Get(0), DemoLines[0] + "!");
    TPoint caret;
    std::vector<TDrawnRow> rows = Paint(&caret);
    EXPECT_EQ(rows[1].Text, "rays.!");
    EXPECT_EQ(caret, Point(Margin + Width("rays.!"), Margin + LineHeight));

    const int rowStart = int(std::string("Click Lumifan button to see the ").size());
    Key(VK_HOME); // to the start of the row, not of the line
    EXPECT_EQ(Memo->CaretColumn(), rowStart);
    Key(VK_UP);
    EXPECT_EQ(Memo->CaretLine(), 0);
    EXPECT_EQ(Memo->CaretColumn(), 0);
    Key(VK_END); // before the space the row breaks at, where the caret still shows on it
    EXPECT_EQ(Memo->CaretColumn(), rowStart - 1);
    Paint(&caret);
    EXPECT_EQ(caret, Point(Margin + Width("Click Lumifan button to see the"), Margin));
    Key(VK_DOWN); // as far right as the short row allows
    EXPECT_EQ(Memo->CaretLine(), 0);
    EXPECT_EQ(Memo->CaretColumn(), int(DemoLines[0].size()) + 1);
    Key(VK_DOWN); // the next stored line, at about the same place
    EXPECT_EQ(Memo->CaretLine(), 1);
    EXPECT_EQ(Memo->CaretColumn(), int(std::string("Click ").size()));

    // The last line is on the eighth row, below the five in view: the memo scrolls to it,
    // and a line that grows while typing wraps and keeps its caret in view.
    Memo->SetCaret(4, 8);
    Type(" Then click it again and again.");
    EXPECT_EQ(Memo->Lines()->Get(4), "control. Then click it again and again.");
    EXPECT_EQ(Lines().size(), DemoLines.size());
    rows = Paint(&caret);
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string> texts = Texts(rows);
    EXPECT_EQ(texts.back(), "again.");
    EXPECT_EQ(texts.front(), "remove the rays.") << "the view scrolled by rows";
    const int shown = int(std::find(texts.begin(), texts.end(), "again.") - texts.begin());
    EXPECT_EQ(caret, Point(Margin + Width("again."), Margin + shown * LineHeight));
    EXPECT_LE(caret.Y + LineHeight, Memo->Height() - Margin);
}

TEST_F(WrapTest, AWordLongerThanARowIsBrokenWhereItMust) {
    Memo->SetWidth(80);
    const int room = 80 - 2 * Margin;
    const std::string word = "Pneumonoultramicroscopic";
    // Two-byte characters are never split.
    const std::string umlauts = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3"
                                "\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC";
    ASSERT_GT(Width(word), room);
    ASSERT_GT(Width(umlauts), room);
    for (const std::string& line : {"a " + word + " b", umlauts}) {
        Memo->Lines()->Clear();
        Memo->Lines()->Add(line);
        const std::vector<std::string> rows = Texts(Paint());
        ASSERT_GE(rows.size(), 2u) << line;
        std::string joined;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            joined += rows[i];
            EXPECT_LE(Width(rows[i]), room) << rows[i];
            ASSERT_FALSE(rows[i].empty());
            EXPECT_NE(Byte(rows[i][0]) & 0xC0, 0x80) << "row " << i << " of " << line;
            // Each row but the last is full: one more character would not fit.
            if (i + 1 < rows.size() && rows[i].back() != ' ') {
                EXPECT_GT(Width(rows[i] + rows[i + 1].substr(0, 2)), room) << rows[i];
            }
        }
        EXPECT_EQ(joined, line);
    }
    Memo->Lines()->Clear();
    Memo->Lines()->Add("a " + word + " b");
    EXPECT_EQ(Texts(Paint()).front(), "a ") << "the long word starts a row of its own";
}

TEST(WordWrapStreamingTest, OnlyATurnedOffWordWrapIsStored) {
    RegisterStandardControls();
    const std::string text = R"(object Host: TPanel
  Left = 0
  Top = 0
  Width = 449
  Height = 359
  object Wrapping: TMemo
    Left = 24
    Top = 64
    Width = 185
    Height = 77
    Lines.Strings = (
      'Click Lumifan button to see the rays.')
    TabOrder = 0
  end
  object Plain: TMemo
    Left = 24
    Top = 160
    Width = 185
    Height = 77
    TabOrder = 1
    WordWrap = False
  end
end
)";
    auto* host = As<TPanel>(ReadComponentFromText(text, nullptr));
    EXPECT_TRUE(As<TMemo>(host->FindComponent("Wrapping"))->WordWrap());
    EXPECT_FALSE(As<TMemo>(host->FindComponent("Plain"))->WordWrap());
    EXPECT_EQ(WriteComponentToText(host), text);
    host->Free();
}

} // namespace
} // namespace vcltest
