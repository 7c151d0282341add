/*
 * Implements the standard controls: label, button, single-line and multi-line edits, group box and
 * radio button, each drawn by its own Paint. The edits share one engine that sees the text as
 * lines, wraps them into rows when painting or placing the caret, and sends each typed change
 * through Edit, which stores the new lines and then scrolls to the caret. The caret is a line and
 * a byte column, while scrolling counts rows. Focus changes and inherited event calls can free a
 * control, so code that goes on afterwards holds a TControlRef and checks it first.
 */
#include "vcl/ui/stdctrls.h"

#include "vcl/ui/extctrls.h"

#include <algorithm>
#include <cstdlib>

namespace vcl {

VCL_IMPLEMENT_CLASS(TLabel);
VCL_IMPLEMENT_CLASS(TButtonControl);
VCL_IMPLEMENT_CLASS(TButton);
VCL_IMPLEMENT_CLASS(TCustomEdit);
VCL_IMPLEMENT_CLASS(TEdit);
VCL_IMPLEMENT_CLASS(TMemo);
VCL_IMPLEMENT_CLASS(TGroupBox);
VCL_IMPLEMENT_CLASS(TRadioButton);

namespace {

constexpr char KeyBackspace = 8;
constexpr char KeyReturn = 13;

// The size of a text in a font, also for a control that is on no window yet.
TTextExtent MeasureText(const TFont& font, const std::string& text) {
    // A one-pixel surface is enough, as nothing is drawn on it. Surface and context are shared by
    // all calls, so the font has to be set each time before measuring.
    static TSurface surface(1, 1);
    static TDeviceContext dc(surface);
    dc.SetFont(font.Desc());
    return dc.TextExtent(text);
}

// Windows of the standard classes take the focus when they are pressed. False when the
// control went away meanwhile: a handler of the focus change freed it.
bool TakeFocus(TWinControl* control) {
    // True here means only that the control still exists: one that cannot take the focus also
    // returns true, and the press goes on.
    if (control->Focused() || !control->CanFocus()) return true;
    TControlRef<TWinControl> self(control);
    control->SetFocus();
    return bool(self);
}

// The dotted frame around the caption of the focused control.
void DrawFocusRect(TCanvas& canvas, const TRect& r) {
    canvas.Pen()->SetColor(clWindowFrame);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetStyle(psDot);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    // Back to solid, so that later drawing with this pen is not dotted.
    canvas.Pen()->SetStyle(psSolid);
}

void PrepareText(TCanvas& canvas, const TControl& control) {
    // The font is copied first because the copy would overwrite the grey. Only the canvas font is
    // greyed; the control's own font keeps its colour. The clear brush lets the text stand on
    // whatever is already painted.
    canvas.Font()->Assign(control.Font());
    if (!control.Enabled()) canvas.Font()->SetColor(clGrayText);
    canvas.Brush()->SetStyle(bsClear);
}

} // namespace

// ---- TLabel ---------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Invalidate();
}

void TLabel::Loaded() {
    inherited::Loaded();
    AdjustBounds();
}

void TLabel::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    AdjustBounds();
}

// While loading, the font and caption are not all in yet; Loaded sizes the label.
void TLabel::AdjustBounds() {
    // An automatic size replaces only width and height; the top-left corner stays where it is.
    if (!FAutoSize || HasState(csLoading)) return;
    const TTextExtent extent = MeasureText(*Font(), Caption());
    SetBounds(Left(), Top(), extent.Width, extent.Height);
}

void TLabel::Paint() {
    TCanvas& canvas = *Canvas();
    // The background has to be filled before PrepareText, which switches the brush to clear.
    if (!FTransparent) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    PrepareText(canvas, *this);
    canvas.TextOut(0, 0, Caption());
}

std::span<const TPropInfo> TLabel::PublishedProperties() {
    // The table is built once, on the first call, and shared by every label.
    static const TPropInfo props[] = {
        BoolProp("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).WithDefault(true),
        TControl::Property("Caption"),
        TControl::Property("Color"),
        TControl::Property("DragCursor"),
        TControl::Property("DragMode"),
        TControl::Property("Enabled"),
        TControl::Property("Font"),
        TControl::Property("ParentColor"),
        TControl::Property("ParentFont"),
        TControl::Property("ParentShowHint"),
        TControl::Property("ShowHint"),
        BoolProp("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).WithDefault(false),
        TControl::Property("Visible"),
        TControl::Property("OnClick"),
        TControl::Property("OnDblClick"),
        TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),
        TControl::Property("OnEndDrag"),
        TControl::Property("OnMouseDown"),
        TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TButtonControl -----------------------------------------------------------------------

void TButtonControl::KeyPress(char& Key) {
    TControlRef<> self(this);
    inherited::KeyPress(Key); // OnKeyPress may free the control
    // Key is tested after the handlers have run, so one that changes it also prevents the click.
    if (self && Key == ' ') Click();
}

void TButtonControl::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    // Paint draws differently for the focused control, so both gaining and losing the focus need a
    // repaint.
    Invalidate();
}

void TButtonControl::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    Invalidate();
}

// ---- TButton --------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    // A quick second press is one more click, not a double click.
    SetControlStyle(ControlStyle() & ~csDoubleClicks);
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click() {
    inherited::Click();
}

void TButton::SetPressed(bool value) {
    // MouseMove calls this for every movement, so an unchanged state must not cause a repaint.
    if (FPressed == value) return;
    FPressed = value;
    Invalidate();
}

void TButton::WMLButtonDown(TWMMouse& Message) {
    // After false the button no longer exists, so not even a field may be touched.
    if (!TakeFocus(this)) return;
    FTracking = true;
    SetPressed(true);
    inherited::WMLButtonDown(Message);
}

// FTracking lasts from the press to the release, while FPressed also follows the pointer. Dragging
// off the button lets it come up, and dragging back with the mouse button still held pushes it
// down again.
void TButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // The release may have gone elsewhere, when another program took the mouse.
    if (!(Shift & ssLeft)) FTracking = false;
    SetPressed(FTracking && PtInRect(ClientRect(), Point(X, Y)));
    inherited::MouseMove(Shift, X, Y);
}

// The button comes up before the click, so a handler sees it drawn as released.
void TButton::WMLButtonUp(TWMMouse& Message) {
    FTracking = false;
    SetPressed(false);
    // Comes last because a click handler may free the button; nothing here uses it afterwards.
    inherited::WMLButtonUp(Message);
}

void TButton::Paint() {
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // The focused button shows a heavier frame, the one that Enter would press.
    Frame3D(canvas, rect, clWindowFrame, clWindowFrame, Focused() ? 2 : 1);
    // Each Frame3D call draws a ring and shrinks rect by its width, so the next ring and the fill
    // land inside it. A pressed button has one inner ring instead of two, with the shadow at the
    // top left.
    if (FPressed) {
        Frame3D(canvas, rect, clBtnShadow, clBtnFace, 1);
    } else {
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
        Frame3D(canvas, rect, clBtnFace, clBtnShadow, 1);
    }
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(rect);

    const std::string caption = Caption();
    PrepareText(canvas, *this);
    const int shift = FPressed ? 1 : 0;
    const int w = canvas.TextWidth(caption), h = canvas.TextHeight(caption);
    // Centres the caption and moves it one pixel down and right while pressed: 35 pixels of text
    // in a width of 75 start at 20, or at 21 when pressed.
    const int x = (Width() - w) / 2 + shift, y = (Height() - h) / 2 + shift;
    canvas.TextOut(x, y, caption);
    if (Focused()) DrawFocusRect(canvas, Rect(x - 2, y, x + w + 2, y + h));
}

std::span<const TPropInfo> TButton::PublishedProperties() {
    // The default of TabStop matches the value the constructor sets, and the two must change
    // together. It is put on a copy of the inherited entry, so other controls keep theirs.
    static const TPropInfo props[] = {
        TControl::Property("Caption"),
        TControl::Property("DragCursor"),
        TControl::Property("DragMode"),
        TControl::Property("Enabled"),
        TControl::Property("Font"),
        TControl::Property("ParentFont"),
        TControl::Property("ParentShowHint"),
        TControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),
        TPropInfo(TWinControl::Property("TabStop")).WithDefault(true),
        TControl::Property("Visible"),
        TControl::Property("OnClick"),
        TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),
        TControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),
        TWinControl::Property("OnExit"),
        TWinControl::Property("OnKeyDown"),
        TWinControl::Property("OnKeyPress"),
        TWinControl::Property("OnKeyUp"),
        TControl::Property("OnMouseDown"),
        TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TCustomEdit ----------------------------------------------------------------------------

namespace {
// The sunken frame is two pixels wide; the text keeps one more pixel from it.
constexpr int EditBorder = 2;
// Inset of the text from the edges, used alike for wrapping, painting and mouse hits; these must
// agree or a press would land beside the character it points at.
constexpr int EditMargin = EditBorder + 1;
} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetColor(clWindow);
}

// Accepts positions outside the text, as ClampCaret brings them back in.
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
    // The height does not depend on the text, so an empty one will do.
    return MeasureText(*Font(), "").Height;
}

int TCustomEdit::VisibleRows() const {
    if (!MultiLine()) return 1;
    // A client height of 89 with 16-pixel lines leaves 83 / 16 = 5 full rows. The inner maximum
    // prevents a division by zero, and the outer one counts a row even in a very low edit.
    return std::max(1, (ClientHeight() - 2 * EditMargin) / std::max(1, LineHeight()));
}

// Start and end are byte positions in text, with end not included.
int TCustomEdit::TextWidth(const std::string& text, int start, int end) const {
    return MeasureText(*Font(), text.substr(std::size_t(start), std::size_t(end - start))).Width;
}

// Each line gives at least one row, an empty one too, so the result is empty only when lines is.
// The last value of a row tells whether it ends its line; a row that wraps on has false there.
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
    // May be zero or negative in a very narrow edit; WrapLine then still puts one character in
    // each row.
    const int width = ClientWidth() - 2 * EditMargin;
    const int length = int(text.size());
    // Spaces at the end do not count towards the width, which lets them run past the edge.
    auto fits = [&](int start, int end) {
        while (end > start && text[std::size_t(end - 1)] == ' ') --end;
        return TextWidth(text, start, end) <= width;
    };
    // Steps over UTF-8 continuation bytes, whose top two bits are 10. A two-byte character at
    // position 0 therefore leads to position 2.
    auto nextChar = [&](int p) {
        do ++p;
        while (p < length && (Byte(text[std::size_t(p)]) & 0xC0) == 0x80);
        return p;
    };
    int start = 0;
    // If seven equally wide characters fit, "aaa bbb ccc" first tries a break at 4 and then at 8,
    // where "aaa bbb" without its space still fits. The first row is 0 to 8, and the rest from 8
    // to 11 becomes the last row.
    while (start < length && !fits(start, length)) {
        int end = start;
        for (int p = start + 1; p < length; ++p) {
            const bool wordStarts = text[std::size_t(p - 1)] == ' ' && text[std::size_t(p)] != ' ';
            // Breaking before the first word of a row would leave a row of nothing but spaces, so
            // that position is skipped.
            if (!wordStarts || text.find_first_not_of(' ', std::size_t(start)) >= std::size_t(p))
                continue;
            // Later breaks only make the row longer, so the search can stop here.
            if (!fits(start, p)) break;
            end = p;
        }
        // No word break was found, so the row is filled by characters. Taking the first one
        // without measuring it makes sure that start moves on and the outer loop ends.
        if (end == start) {
            end = nextChar(start);
            while (end < length && fits(start, nextChar(end))) end = nextChar(end);
        }
        rows.push_back({line, start, end, false});
        start = end;
    }
    // Also reached directly for an empty line, which gets the row 0 to 0, so the caret has
    // somewhere to stand.
    rows.push_back({line, start, length, true});
}

// The last row that starts at or before the caret.
int TCustomEdit::CaretRow(const std::vector<TRow>& rows) const {
    int found = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TRow& row = rows[std::size_t(i)];
        // A caret on a wrap boundary belongs to the lower row: with rows of one line starting at 0
        // and 8, column 7 is in the first and column 8 in the second.
        if (row.Line > FCaretLine || (row.Line == FCaretLine && row.Start > FCaretColumn)) break;
        found = i;
    }
    return found;
}

// Here x counts from the start of the row's text, and the column returned is the one whose left
// edge is nearest. With characters 8 pixels wide, x = 11 is 11, 3 and 5 away from the first three
// columns, so the second wins. On a tie the earlier column stays, because only a smaller distance
// replaces it.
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

// Scrolls no further than needed. With five visible rows and the caret in row 9, a top row of 2
// becomes 5, one of 12 becomes 9, and one from 5 to 9 stays.
void TCustomEdit::ScrollToCaret() {
    // Font, size and text may still be arriving; Loaded calls this again when they are complete.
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
    // A single line is centred in the height: 25 pixels with a 16-pixel line put it at (25 - 16) /
    // 2 = 4. WMLButtonDown works out the same value and must stay in step.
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
        // Measured from the start of the caret's row, not of its line, since a wrapped row begins
        // again at the left margin.
        const int x = EditMargin + TextWidth(lines[std::size_t(FCaretLine)],
                                             rows[std::size_t(caretRow)].Start, FCaretColumn);
        const int y = top + (caretRow - FTopRow) * lineHeight;
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Font()->Color());
        // The caret is a bar one pixel wide in the font's colour, as high as a line.
        canvas.FillRect(Rect(x, y, x + 1, y + lineHeight));
    }
    // The frame comes last so text running past the edge does not cover it.
    TRect rect = ClientRect();
    // Two sunken rings of one pixel each, which together make up EditBorder.
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, rect, clWindowFrame, clBtnFace, 1);
}

void TCustomEdit::WMLButtonDown(TWMMouse& Message) {
    if (!TakeFocus(this)) return;
    // Read after the focus change, because its handlers may have altered the text.
    const std::vector<std::string> lines = EditLines();
    const std::vector<TRow> rows = Rows(lines);
    const int lineHeight = std::max(1, LineHeight());
    const int top = MultiLine() ? EditMargin : (Height() - lineHeight) / 2;
    // With the text starting at 3 and 16-pixel lines, a press at 40 is (40 - 3) / 16 = 2 rows
    // below the top row. A press above the text counts as the top row, and one below the last row
    // is clamped to that row.
    const int offset = Message.YPos < top ? 0 : (Message.YPos - top) / lineHeight;
    // The caret goes to the character boundary of the row nearest to the press.
    const TRow& row = rows[std::size_t(std::clamp(FTopRow + offset, 0, int(rows.size()) - 1))];
    SetCaret(row.Line, ColumnAt(lines[std::size_t(row.Line)], row, Message.XPos - EditMargin));
    // The caret is already in place when the inherited handling runs, and nothing here uses the
    // control after it.
    inherited::WMLButtonDown(Message);
}

void TCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<> self(this);
    inherited::KeyDown(Key, Shift); // OnKeyDown may free the control
    if (!self) return;
    // Taken after OnKeyDown, which may have changed the text or the caret.
    const std::vector<std::string> lines = EditLines();
    const std::vector<TRow> rows = Rows(lines);
    const int current = CaretRow(rows);
    const TRow& row = rows[std::size_t(current)];
    const int length = int(lines[std::size_t(FCaretLine)].size());
    const int lastLine = int(lines.size()) - 1;
    // Up and Down keep the caret's distance from the left edge as near as the row allows.
    auto moveToRow = [&](int target) {
        // Up on the first row and Down on the last leave the caret alone.
        if (target < 0 || target >= int(rows.size())) return;
        // The distance is measured in pixels, not columns, so the caret stays visually in place
        // when the characters of the two rows differ in width.
        const int x = TextWidth(lines[std::size_t(FCaretLine)], row.Start, FCaretColumn);
        const TRow& to = rows[std::size_t(target)];
        SetCaret(to.Line, ColumnAt(lines[std::size_t(to.Line)], to, x));
    };
    switch (Key) {
    case VK_LEFT:
        // At the start of a line the caret goes to the end of the line before; VK_RIGHT does the
        // reverse at a line's end. At either end of the text nothing happens.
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
        // Home and End work on the visible row, so in a wrapped line they stop at the wrap.
        SetCaret(FCaretLine, row.Start);
        break;
    case VK_END:
        SetCaret(FCaretLine, row.CaretEnd());
        break;
    case VK_DELETE:
        // Delete is handled here and not in KeyPress. A read-only edit refuses it but still lets
        // the caret move.
        if (!FReadOnly) DeleteForward();
        break;
    }
}

// Characters arrive as WM_CHAR, Backspace and Return among them, as on the platform.
void TCustomEdit::KeyPress(char& Key) {
    TControlRef<> self(this);
    inherited::KeyPress(Key); // OnKeyPress may free the control
    // A read-only edit has still raised OnKeyPress by now; only the change of text is held back.
    if (!self || FReadOnly) return;
    // The comparison with the space is unsigned, so the bytes of UTF-8 characters from 128 up are
    // inserted one by one; as signed values they would be negative and get lost. Return in a
    // single-line edit, other control characters and 127 change nothing.
    if (Key == KeyBackspace)
        Backspace();
    else if (Key == KeyReturn && MultiLine())
        NewLine();
    else if (static_cast<unsigned char>(Key) >= ' ' && Key != 127)
        Insert(Key);
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    // The caret is painted only while the edit has the focus, so it must appear now and vanish
    // again in WMKillFocus.
    Invalidate();
}

void TCustomEdit::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    Invalidate();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    // Another font changes where lines wrap and how many rows fit, so the caret's row may have
    // moved out of view.
    ScrollToCaret();
}

void TCustomEdit::Loaded() {
    inherited::Loaded();
    ScrollToCaret();
}

// The common end of every typed change. The caret is set before the lines, because SetEditLines
// can run OnChange, whose handler should find the new caret, and because a clamp on the way then
// works with the new position against the new text.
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
    // The caret moves on by one byte, as c is one byte of the text.
    Edit(lines, FCaretLine, FCaretColumn + 1);
}

void TCustomEdit::Backspace() {
    std::vector<std::string> lines = EditLines();
    if (FCaretColumn > 0) {
        lines[std::size_t(FCaretLine)].erase(std::size_t(FCaretColumn - 1), 1);
        Edit(lines, FCaretLine, FCaretColumn - 1);
    } else if (FCaretLine > 0) {
        // At the start of a line, Backspace joins it to the one before. The old length of that
        // line is saved first, as it is where the caret goes: "ab" and "cd" with the caret before
        // "cd" become "abcd" with the caret at column 2.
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
        // Only an element after line is erased, so the text is joined before it goes and the caret
        // need not move. At the end of the last line neither branch applies, and OnChange is not
        // raised.
        lines.erase(lines.begin() + FCaretLine + 1);
        Edit(lines, FCaretLine, FCaretColumn);
    }
}

// Splits the line at the caret: "abcd" at column 2 becomes "ab" and "cd", with the caret at the
// start of "cd".
void TCustomEdit::NewLine() {
    std::vector<std::string> lines = EditLines();
    std::string& line = lines[std::size_t(FCaretLine)];
    std::string rest = line.substr(std::size_t(FCaretColumn));
    line.erase(std::size_t(FCaretColumn));
    // The insertion may move the strings in memory, so the reference line must not be used from
    // here on.
    lines.insert(lines.begin() + FCaretLine + 1, rest);
    Edit(lines, FCaretLine + 1, 0);
}

// ---- TEdit ----------------------------------------------------------------------------------

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetBounds(0, 0, 121, 25);
}

void TEdit::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    // The new text may be shorter than the old one, so the caret is brought back inside it before
    // OnChange handlers look at it.
    ClampCaret();
    Change();
}

std::span<const TPropInfo> TEdit::PublishedProperties() {
    // ParentColor defaults to false and TabStop to true; the latter matches the constructor of
    // TCustomEdit.
    static const TPropInfo props[] = {
        TWinControl::Property("Color"),
        TWinControl::Property("DragCursor"),
        TWinControl::Property("DragMode"),
        TWinControl::Property("Enabled"),
        TWinControl::Property("Font"),
        TPropInfo(TWinControl::Property("ParentColor")).WithDefault(false),
        TWinControl::Property("ParentFont"),
        TWinControl::Property("ParentShowHint"),
        BoolProp("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).WithDefault(false),
        TWinControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),
        TPropInfo(TWinControl::Property("TabStop")).WithDefault(true),
        TWinControl::Property("Text"),
        TWinControl::Property("Visible"),
        EventProp("OnChange", &TEdit::OnChange),
        TWinControl::Property("OnClick"),
        TWinControl::Property("OnDblClick"),
        TWinControl::Property("OnDragDrop"),
        TWinControl::Property("OnDragOver"),
        TWinControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),
        TWinControl::Property("OnExit"),
        TWinControl::Property("OnKeyDown"),
        TWinControl::Property("OnKeyPress"),
        TWinControl::Property("OnKeyUp"),
        TWinControl::Property("OnMouseDown"),
        TWinControl::Property("OnMouseMove"),
        TWinControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TMemo ----------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TStringList) {
    // The memo shows its lines, not a caption, so its name does not become its text.
    SetControlStyle(ControlStyle() & ~csSetCaption);
    SetBounds(0, 0, 185, 89);
    // From here on, every change of the list reaches the memo, whether it comes from typing or
    // from a program that edits the lines.
    FLines->OnChange = MakeEvent<&TMemo::LinesChanged>(this);
}

TMemo::~TMemo() {
    // Unhooked before the list is released, so that it cannot call into a memo being destroyed.
    FLines->OnChange = {};
    FLines->Free();
}

std::vector<std::string> TMemo::EditLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < FLines->Count(); ++i) lines.push_back(FLines->Get(i));
    // An empty memo still has a line for the caret.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// The reverse of EditLines: a single empty line is stored as no lines at all. The update bracket
// holds back the list's OnChange until the new lines are in; otherwise Clear would report an empty
// list and LinesChanged would clamp the caret to its start.
void TMemo::SetEditLines(const std::vector<std::string>& lines) {
    FLines->BeginUpdate();
    FLines->Clear();
    if (lines.size() != 1 || !lines[0].empty())
        for (const std::string& line : lines) FLines->Add(line);
    FLines->EndUpdate();
}

void TMemo::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    // Wrapping leaves the caret's line and column alone but moves its row, so this call is needed
    // for the scrolling it does.
    ClampCaret();
    Invalidate();
}

void TMemo::LinesChanged(TObject*) {
    ClampCaret();
    Invalidate();
    // Comes last: the caret is valid again by then, and the handler may free the memo.
    Change();
}

std::span<const TPropInfo> TMemo::PublishedProperties() {
    static const TPropInfo props[] = {
        TWinControl::Property("Color"),
        TWinControl::Property("DragCursor"),
        TWinControl::Property("DragMode"),
        TWinControl::Property("Enabled"),
        TWinControl::Property("Font"),
        ObjectProp("Lines", &TMemo::Lines, &TMemo::SetLines),
        TPropInfo(TWinControl::Property("ParentColor")).WithDefault(false),
        TWinControl::Property("ParentFont"),
        TWinControl::Property("ParentShowHint"),
        BoolProp("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).WithDefault(false),
        TWinControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),
        TPropInfo(TWinControl::Property("TabStop")).WithDefault(true),
        TWinControl::Property("Visible"),
        BoolProp("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).WithDefault(true),
        EventProp("OnChange", &TMemo::OnChange),
        TWinControl::Property("OnClick"),
        TWinControl::Property("OnDblClick"),
        TWinControl::Property("OnDragDrop"),
        TWinControl::Property("OnDragOver"),
        TWinControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),
        TWinControl::Property("OnExit"),
        TWinControl::Property("OnKeyDown"),
        TWinControl::Property("OnKeyPress"),
        TWinControl::Property("OnKeyUp"),
        TWinControl::Property("OnMouseDown"),
        TWinControl::Property("OnMouseMove"),
        TWinControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TGroupBox ------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(Font());
    const std::string caption = Caption();
    // The height is taken from a "0", not from the caption, so a box without a caption has its
    // frame in the same place. With 16-pixel text the frame starts at 16 / 2 - 1 = 7, and its two
    // lines run through the middle of the text.
    const TTextExtent text{canvas.TextWidth(caption), canvas.TextHeight("0")};
    // An etched frame: a groove of shadow and highlight, its top line through the caption.
    TRect rect = Rect(0, text.Height / 2 - 1, Width(), Height());
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
    // The same ring one pixel further in with the colours swapped, which turns two edges into a
    // groove.
    Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    if (caption.empty()) return;
    canvas.Brush()->SetColor(Color());
    // Wipes out the groove behind the caption, with two pixels to spare on either side of the text
    // that starts at 8.
    canvas.FillRect(Rect(6, 0, 8 + text.Width + 2, text.Height));
    PrepareText(canvas, *this);
    canvas.TextOut(8, 0, caption);
}

std::span<const TPropInfo> TGroupBox::PublishedProperties() {
    static const TPropInfo props[] = {
        TControl::Property("Caption"),        TControl::Property("Color"),
        TControl::Property("DragCursor"),     TControl::Property("DragMode"),
        TControl::Property("Enabled"),        TControl::Property("Font"),
        TControl::Property("ParentColor"),    TControl::Property("ParentFont"),
        TControl::Property("ParentShowHint"), TControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),    TWinControl::Property("TabStop"),
        TControl::Property("Visible"),        TControl::Property("OnClick"),
        TControl::Property("OnDblClick"),     TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),     TControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),     TWinControl::Property("OnExit"),
        TControl::Property("OnMouseDown"),    TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

// ---- TRadioButton ---------------------------------------------------------------------------

namespace {
constexpr int RadioSize = 12;
constexpr int RadioSpacing = 5;
} // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
}

// Keeps at most one radio button of a parent checked by unchecking the siblings. That cannot
// recurse further, since a call with false returns before the loop.
void TRadioButton::SetChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    // Only the checked button of a group is a tab stop, as on the platform.
    SetTabStop(value);
    Invalidate();
    if (!value) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            if (sibling != this && Is<TRadioButton>(sibling))
                static_cast<TRadioButton*>(sibling)->SetChecked(false);
        }
    }
    // The base class is called directly, as the Click of this class would only come back here. The
    // event is therefore raised whenever a button becomes checked, also by code or an arrow key,
    // and after the siblings are cleared.
    inherited::Click();
}

// Clicking a button that is already checked does nothing: SetChecked returns early, so no event is
// raised either.
void TRadioButton::Click() {
    SetChecked(true);
}

void TRadioButton::WMLButtonDown(TWMMouse& Message) {
    if (TakeFocus(this)) inherited::WMLButtonDown(Message);
}

// Down and Right go to the next radio button of the parent in tab order, Up and Left to the
// one before, around the group; the one reached takes the focus and is checked.
void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<> self(this);
    inherited::KeyDown(Key, Shift);
    const int step = Key == VK_DOWN || Key == VK_RIGHT ? 1
                     : Key == VK_UP || Key == VK_LEFT  ? -1
                                                       : 0;
    // Without a parent there is no group to move in. The key was read after the handlers, so one
    // that changes it can stop the move.
    if (!self || step == 0 || Parent() == nullptr) return;
    std::vector<TRadioButton*> group;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* radio = dynamic_cast<TRadioButton*>(Parent()->Controls(i)))
            group.push_back(radio);
    // The parent's control list need not follow the tab order, so the group is sorted before
    // looking for neighbours.
    std::sort(group.begin(), group.end(),
              [](TRadioButton* a, TRadioButton* b) { return a->TabOrder() < b->TabOrder(); });
    const int count = int(group.size());
    const int at = int(std::find(group.begin(), group.end(), this) - group.begin());
    for (int i = 1; i < count; ++i) {
        // Adding count * i keeps the value from going negative before the remainder is taken. In a
        // group of three, Up from index 0 gives (0 - 1 + 3) % 3 = 2, the last button. As i stays
        // below count, each other button is tried once and this one is never reached.
        TRadioButton* next = group[std::size_t((at + step * i + count * i) % count)];
        if (!next->CanFocus()) continue;
        // Handlers of the focus change may free the button reached, so it is checked before it is
        // used again.
        TControlRef<TRadioButton> nextRef(next);
        next->SetFocus();
        if (nextRef) next->SetChecked(true);
        return;
    }
}

void TRadioButton::Paint() {
    TCanvas& canvas = *Canvas();
    // A height of 17 puts the circle at (17 - 12) / 2 = 2.
    const int top = (Height() - RadioSize) / 2;
    // A sunken circle: the shadow ring outside, the dark ring inside, white within.
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.Brush()->SetColor(clWindow);
    canvas.Ellipse(0, top, RadioSize, top + RadioSize);
    canvas.Pen()->SetColor(clWindowFrame);
    // Drawn one pixel further in over the first circle, so only a ring of the shadow colour stays
    // visible around it.
    canvas.Ellipse(1, top + 1, RadioSize - 1, top + RadioSize - 1);
    if (FChecked) {
        const TColor dot = Enabled() ? clWindowText : clGrayText;
        canvas.Pen()->SetColor(dot);
        canvas.Brush()->SetColor(dot);
        // Four pixels in from each side leave a dot 12 - 8 = 4 pixels wide.
        canvas.Ellipse(4, top + 4, RadioSize - 4, top + RadioSize - 4);
    }
    const std::string caption = Caption();
    // Follows the circles because it switches the brush to clear, which would leave them unfilled.
    PrepareText(canvas, *this);
    const int x = RadioSize + RadioSpacing;
    const int w = canvas.TextWidth(caption), h = canvas.TextHeight(caption);
    const int y = (Height() - h) / 2;
    canvas.TextOut(x, y, caption);
    if (Focused()) DrawFocusRect(canvas, Rect(x - 1, y, x + w + 1, y + h));
}

std::span<const TPropInfo> TRadioButton::PublishedProperties() {
    // TabStop is not published here, since SetChecked controls it.
    static const TPropInfo props[] = {
        TControl::Property("Caption"),
        BoolProp("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).WithDefault(false),
        TControl::Property("Color"),
        TControl::Property("DragCursor"),
        TControl::Property("DragMode"),
        TControl::Property("Enabled"),
        TControl::Property("Font"),
        TControl::Property("ParentColor"),
        TControl::Property("ParentFont"),
        TControl::Property("ParentShowHint"),
        TControl::Property("ShowHint"),
        TWinControl::Property("TabOrder"),
        TControl::Property("Visible"),
        TControl::Property("OnClick"),
        TControl::Property("OnDblClick"),
        TControl::Property("OnDragDrop"),
        TControl::Property("OnDragOver"),
        TControl::Property("OnEndDrag"),
        TWinControl::Property("OnEnter"),
        TWinControl::Property("OnExit"),
        TWinControl::Property("OnKeyDown"),
        TWinControl::Property("OnKeyPress"),
        TWinControl::Property("OnKeyUp"),
        TControl::Property("OnMouseDown"),
        TControl::Property("OnMouseMove"),
        TControl::Property("OnMouseUp"),
    };
    return props;
}

} // namespace vcl
