// The one-line edit and the memo, and the editing they share.
#pragma once

#include "vcl/ui/controls.h"

#include <string>
#include <vector>

namespace vcl {

/// The editing shared by the edit and the memo: a caret moved by the arrow keys, Home and
/// End, and typing that inserts, Backspace and Delete that remove, unless read-only. A
/// wrapping memo shows a long line on several rows; the keys that move over what is seen
/// (Up, Down, Home, End and the mouse) go by rows, the others by the stored text.
class TCustomEdit : public TCustomControl {
    VCL_DECLARE_CLASS(TCustomEdit, TCustomControl)
public:
    /// An edit control owned by AOwner, with the caret at the start.
    explicit TCustomEdit(TComponent* AOwner);

    /// Whether typing is refused; the caret still moves.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    /// The caret: a line and the byte offset in it.
    int CaretLine() const { return FCaretLine; }
    /// The caret's byte offset in its line.
    int CaretColumn() const { return FCaretColumn; }
    /// Moves the caret, kept inside the text.
    void SetCaret(int line, int column);

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    /// The text changed by typing or by code.
    TNotifyEvent OnChange;

protected:
    /// The text the control edits, as lines: one for an edit, all of them for a memo.
    virtual std::vector<std::string> EditLines() const = 0;
    /// Replaces the text the control edits.
    virtual void SetEditLines(const std::vector<std::string>& lines) = 0;
    /// Whether Return breaks the line: true for a memo.
    virtual bool MultiLine() const { return false; }
    /// Lines wider than the control go on as many rows as they need.
    virtual bool WrapsLines() const { return false; }
    /// Raises OnChange.
    virtual void Change();

    void Paint() override;
    void WMLButtonDown(TWMMouse& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    /// The lines, the font and the size arrive one by one while the edit is read; they are
    /// laid out once, here.
    void Loaded() override;

    /// Keeps the caret inside the text, and in view, after the text or the layout changed.
    void ClampCaret();

private:
    /// A piece of a line shown on one row. The caret can stand on any of its positions but
    /// its end, which belongs to the next row; the last row of a line takes the end too.
    struct TRow {
        int Line;
        int Start;
        int End;
        bool Last;
        int CaretEnd() const { return Last ? End : End - 1; }
    };

    int LineHeight() const;
    int VisibleRows() const;
    std::vector<TRow> Rows(const std::vector<std::string>& lines) const;
    void WrapLine(const std::string& text, int line, std::vector<TRow>& rows) const;
    int CaretRow(const std::vector<TRow>& rows) const;
    /// The caret position of a row nearest to a distance from the text's left edge.
    int ColumnAt(const std::string& text, const TRow& row, int x) const;
    int TextWidth(const std::string& text, int start, int end) const;
    void ScrollToCaret();
    void Edit(const std::vector<std::string>& lines, int caretLine, int caretColumn);
    void Insert(char c);
    void Backspace();
    void DeleteForward();
    void NewLine();

    bool FReadOnly = false;
    int FCaretLine = 0;
    int FCaretColumn = 0;
    int FTopRow = 0;
};

/// A one-line edit control: its Text is what it shows and edits.
class TEdit : public TCustomEdit {
    VCL_DECLARE_CLASS(TEdit, TCustomEdit)
public:
    /// An edit owned by AOwner, 121 x 25.
    explicit TEdit(TComponent* AOwner);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    std::vector<std::string> EditLines() const override { return {Text()}; }
    void SetEditLines(const std::vector<std::string>& lines) override { SetText(lines[0]); }
    void CMTextChanged(TMessage& Message) override;
};

/// Several lines of text; the lines are what it shows and edits, not Text or Caption.
/// With WordWrap a line wider than the memo is shown on several rows, broken after spaces
/// (or inside a word too long for a row); Lines keeps it as one line.
class TMemo : public TCustomEdit {
    VCL_DECLARE_CLASS(TMemo, TCustomEdit)
public:
    /// A memo owned by AOwner, 185 x 89, wrapping its lines.
    explicit TMemo(TComponent* AOwner);
    /// Frees its lines.
    ~TMemo() override;

    /// The lines the memo shows and edits; setting them copies another list's.
    TStrings* Lines() const { return FLines; }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    /// Whether a line wider than the memo goes on over several rows.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    std::vector<std::string> EditLines() const override;
    void SetEditLines(const std::vector<std::string>& lines) override;
    bool MultiLine() const override { return true; }
    bool WrapsLines() const override { return FWordWrap; }

private:
    void LinesChanged(TObject* Sender);

    TStringList* FLines;
    bool FWordWrap = true;
};

} // namespace vcl
