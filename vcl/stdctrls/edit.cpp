#include "vcl/stdctrls/edit.h"
#include "vcl/stdctrls/bevel.h"
#include "vcl/stdctrls/stdshared.h"

#include "vcl/core/unicode.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomEdit);
VCL_IMPLEMENT_CLASS(TEdit);

namespace {
constexpr char KeyBackspace = 8;
constexpr char KeyReturn = 13;

// The sunken frame is two pixels wide; the text keeps one more pixel from it.
constexpr int EditBorder = 2;
constexpr int EditMargin = EditBorder + 1;
} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetColor(clWindow);
}

void TCustomEdit::SetCaret(int line, int column) {
    FCaretLine = line;
    FCaretColumn = column;
    ClampCaret();
    Invalidate();
}

void TCustomEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Another width wraps the lines anew; the caret stays in view.
    ScrollToCaret();
}

void TCustomEdit::ClampCaret() {
    const std::vector<std::string> lines = EditLines();
    FCaretLine = std::clamp(FCaretLine, 0, int(lines.size()) - 1);
    FCaretColumn = std::clamp(FCaretColumn, 0, int(lines[std::size_t(FCaretLine)].size()));
    ScrollToCaret();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

int TCustomEdit::LineHeight() const {
    return MeasureText(*Font(), "").Height;
}

int TCustomEdit::VisibleRows() const {
    if (!MultiLine()) return 1;
    return std::max(1, (ClientHeight() - 2 * EditMargin) / std::max(1, LineHeight()));
}

int TCustomEdit::TextWidth(const std::string& text, int start, int end) const {
    return MeasureText(*Font(), text.substr(std::size_t(start), std::size_t(end - start))).Width;
}

std::vector<TCustomEdit::TRow> TCustomEdit::Rows(const std::vector<std::string>& lines) const {
    std::vector<TRow> rows;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (WrapsLines())
            WrapLine(lines[std::size_t(i)], i, rows);
        else
            rows.push_back({i, 0, int(lines[std::size_t(i)].size()), true});
    }
    return rows;
}

// A row breaks after the last run of spaces that lets its words fit; the spaces themselves
// may run past the edge, as on the platform. A word wider than a row is broken after as
// many characters as fit, one at least, and never inside a character's UTF-8 bytes.
void TCustomEdit::WrapLine(const std::string& text, int line, std::vector<TRow>& rows) const {
    const int width = ClientWidth() - 2 * EditMargin;
    const int length = int(text.size());
    auto fits = [&](int start, int end) {
        while (end > start && text[std::size_t(end - 1)] == ' ') --end;
        return TextWidth(text, start, end) <= width;
    };
    // A character as it is drawn: a UTF-8 sequence, or one byte taken as Latin-1.
    auto nextChar = [&](int p) {
        std::size_t next = std::size_t(p);
        if (!DecodeUtf8(text, next)) ++next;
        return int(next);
    };
    int start = 0;
    while (start < length && !fits(start, length)) {
        int end = start;
        for (int p = start + 1; p < length; ++p) {
            const bool wordStarts = text[std::size_t(p - 1)] == ' ' && text[std::size_t(p)] != ' ';
            if (!wordStarts || text.find_first_not_of(' ', std::size_t(start)) >= std::size_t(p))
                continue;
            if (!fits(start, p)) break;
            end = p;
        }
        if (end == start) {
            end = nextChar(start);
            while (end < length && fits(start, nextChar(end))) end = nextChar(end);
        }
        rows.push_back({line, start, end, false});
        start = end;
    }
    rows.push_back({line, start, length, true});
}

// The last row that starts at or before the caret.
int TCustomEdit::CaretRow(const std::vector<TRow>& rows) const {
    int found = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TRow& row = rows[std::size_t(i)];
        if (row.Line > FCaretLine || (row.Line == FCaretLine && row.Start > FCaretColumn)) break;
        found = i;
    }
    return found;
}

int TCustomEdit::ColumnAt(const std::string& text, const TRow& row, int x) const {
    int column = row.Start;
    int best = std::abs(x);
    for (int i = row.Start + 1; i <= row.CaretEnd(); ++i) {
        const int distance = std::abs(x - TextWidth(text, row.Start, i));
        if (distance < best) {
            best = distance;
            column = i;
        }
    }
    return column;
}

void TCustomEdit::ScrollToCaret() {
    if (HasState(csLoading)) return;
    // The lines after the caret's cannot move its row, so they are not wrapped; and a caret
    // at the very start is on the first row however the lines wrap.
    int row = 0;
    if (FCaretLine > 0 || FCaretColumn > 0) {
        std::vector<std::string> lines = EditLines();
        if (std::size_t(FCaretLine) + 1 < lines.size()) lines.resize(std::size_t(FCaretLine) + 1);
        row = CaretRow(Rows(lines));
    }
    // With the caret's own row at the top, the caret is in view however high the edit is.
    if (FTopRow != row) FTopRow = std::clamp(FTopRow, row - VisibleRows() + 1, row);
}

void TCustomEdit::Paint() {
    TCanvas& canvas = *Canvas();
    const std::vector<std::string> lines = EditLines();
    const std::vector<TRow> rows = Rows(lines);
    const int lineHeight = LineHeight();
    const int top = MultiLine() ? EditMargin : (Height() - lineHeight) / 2;
    PrepareText(canvas, *this);
    for (int i = FTopRow, y = top; i < int(rows.size()) && y < Height(); ++i, y += lineHeight) {
        const TRow& row = rows[std::size_t(i)];
        canvas.TextOut(EditMargin, y,
                       lines[std::size_t(row.Line)].substr(std::size_t(row.Start),
                                                           std::size_t(row.End - row.Start)));
    }
    if (Focused()) {
        const int caretRow = CaretRow(rows);
        const int x = EditMargin + TextWidth(lines[std::size_t(FCaretLine)],
                                             rows[std::size_t(caretRow)].Start, FCaretColumn);
        const int y = top + (caretRow - FTopRow) * lineHeight;
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Font()->Color());
        canvas.FillRect(Rect(x, y, x + 1, y + lineHeight));
    }
    // The frame comes last so text running past the edge does not cover it.
    TRect rect = ClientRect();
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, rect, clWindowFrame, clBtnFace, 1);
}

void TCustomEdit::WMLButtonDown(TWMMouse& Message) {
    if (!TakeFocus(this)) return;
    const std::vector<std::string> lines = EditLines();
    const std::vector<TRow> rows = Rows(lines);
    const int lineHeight = std::max(1, LineHeight());
    const int top = MultiLine() ? EditMargin : (Height() - lineHeight) / 2;
    const int offset = Message.YPos < top ? 0 : (Message.YPos - top) / lineHeight;
    // The caret goes to the character boundary of the row nearest to the press.
    const TRow& row = rows[std::size_t(std::clamp(FTopRow + offset, 0, int(rows.size()) - 1))];
    SetCaret(row.Line, ColumnAt(lines[std::size_t(row.Line)], row, Message.XPos - EditMargin));
    inherited::WMLButtonDown(Message);
}

void TCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<> self(this);
    inherited::KeyDown(Key, Shift); // OnKeyDown may free the control
    if (!self) return;
    const std::vector<std::string> lines = EditLines();
    const std::vector<TRow> rows = Rows(lines);
    const int current = CaretRow(rows);
    const TRow& row = rows[std::size_t(current)];
    const int length = int(lines[std::size_t(FCaretLine)].size());
    const int lastLine = int(lines.size()) - 1;
    // Up and Down keep the caret's distance from the left edge as near as the row allows.
    auto moveToRow = [&](int target) {
        if (target < 0 || target >= int(rows.size())) return;
        const int x = TextWidth(lines[std::size_t(FCaretLine)], row.Start, FCaretColumn);
        const TRow& to = rows[std::size_t(target)];
        SetCaret(to.Line, ColumnAt(lines[std::size_t(to.Line)], to, x));
    };
    switch (Key) {
    case VK_LEFT:
        if (FCaretColumn > 0)
            SetCaret(FCaretLine, FCaretColumn - 1);
        else if (FCaretLine > 0)
            SetCaret(FCaretLine - 1, int(lines[std::size_t(FCaretLine - 1)].size()));
        break;
    case VK_RIGHT:
        if (FCaretColumn < length)
            SetCaret(FCaretLine, FCaretColumn + 1);
        else if (FCaretLine < lastLine)
            SetCaret(FCaretLine + 1, 0);
        break;
    case VK_UP:
        moveToRow(current - 1);
        break;
    case VK_DOWN:
        moveToRow(current + 1);
        break;
    case VK_HOME:
        SetCaret(FCaretLine, row.Start);
        break;
    case VK_END:
        SetCaret(FCaretLine, row.CaretEnd());
        break;
    case VK_DELETE:
        if (!FReadOnly) DeleteForward();
        break;
    }
}

// Characters arrive as WM_CHAR, Backspace and Return among them, as on the platform.
void TCustomEdit::KeyPress(char& Key) {
    TControlRef<> self(this);
    inherited::KeyPress(Key); // OnKeyPress may free the control
    if (!self || FReadOnly) return;
    if (Key == KeyBackspace)
        Backspace();
    else if (Key == KeyReturn && MultiLine())
        NewLine();
    else if (static_cast<unsigned char>(Key) >= ' ' && Key != 127)
        Insert(Key);
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TCustomEdit::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    Invalidate();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    ScrollToCaret();
}

void TCustomEdit::Loaded() {
    inherited::Loaded();
    ScrollToCaret();
}

void TCustomEdit::Edit(const std::vector<std::string>& lines, int caretLine, int caretColumn) {
    FCaretLine = caretLine;
    FCaretColumn = caretColumn;
    TControlRef<> self(this);
    SetEditLines(lines); // OnChange may free the control
    if (!self) return;
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::Insert(char c) {
    std::vector<std::string> lines = EditLines();
    lines[std::size_t(FCaretLine)].insert(std::size_t(FCaretColumn), 1, c);
    Edit(lines, FCaretLine, FCaretColumn + 1);
}

void TCustomEdit::Backspace() {
    std::vector<std::string> lines = EditLines();
    if (FCaretColumn > 0) {
        lines[std::size_t(FCaretLine)].erase(std::size_t(FCaretColumn - 1), 1);
        Edit(lines, FCaretLine, FCaretColumn - 1);
    } else if (FCaretLine > 0) {
        const auto line = lines.begin() + FCaretLine;
        const int column = int(line[-1].size());
        line[-1] += *line;
        lines.erase(line);
        Edit(lines, FCaretLine - 1, column);
    }
}

void TCustomEdit::DeleteForward() {
    std::vector<std::string> lines = EditLines();
    std::string& line = lines[std::size_t(FCaretLine)];
    if (FCaretColumn < int(line.size())) {
        line.erase(std::size_t(FCaretColumn), 1);
        Edit(lines, FCaretLine, FCaretColumn);
    } else if (FCaretLine + 1 < int(lines.size())) {
        line += lines[std::size_t(FCaretLine + 1)];
        lines.erase(lines.begin() + FCaretLine + 1);
        Edit(lines, FCaretLine, FCaretColumn);
    }
}

void TCustomEdit::NewLine() {
    std::vector<std::string> lines = EditLines();
    std::string& line = lines[std::size_t(FCaretLine)];
    std::string rest = line.substr(std::size_t(FCaretColumn));
    line.erase(std::size_t(FCaretColumn));
    lines.insert(lines.begin() + FCaretLine + 1, rest);
    Edit(lines, FCaretLine + 1, 0);
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetBounds(0, 0, 121, 25);
}

void TEdit::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    ClampCaret();
    Change();
}

std::span<const TPropInfo> TEdit::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {"Color DragCursor DragMode Enabled Font", TPublished("ParentColor").WithDefault(false),
         "ParentFont ParentShowHint",
         BoolProp("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).WithDefault(false),
         "ShowHint TabOrder", TPublished("TabStop").WithDefault(true), "Text Visible",
         EventProp("OnChange", &TEdit::OnChange),
         "OnClick OnDblClick OnDragDrop OnDragOver OnEndDrag OnEnter OnExit OnKeyDown "
         "OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
