// The standard controls of dialogs: label, push button, edit, memo, group box and radio
// button, with the platform's three-dimensional look.
#pragma once

#include "vcl/ui/controls.h"

#include <string>
#include <vector>

namespace vcl {

// A caption drawn on its parent; with AutoSize it takes the size of its text.
class TLabel : public TGraphicControl {
    VCL_DECLARE_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // A transparent label leaves its background to the parent.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;
    void Loaded() override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

private:
    void AdjustBounds();

    bool FAutoSize = true;
    bool FTransparent = false;
};

// What push and radio buttons share: the space bar clicks them, and they show whether they
// have the focus.
class TButtonControl : public TCustomControl {
    VCL_DECLARE_CLASS(TButtonControl, TCustomControl)
public:
    explicit TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
    void KeyPress(char& Key) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
};

// A push button: pressed while the mouse is held down on it, clicked by a release inside
// (or the space bar), and it takes the focus when pressed.
class TButton : public TButtonControl {
    VCL_DECLARE_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);

    void Click() override;

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;
    void WMLButtonDown(TWMMouse& Message) override;
    void WMLButtonUp(TWMMouse& Message) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
    void SetPressed(bool value);

    bool FTracking = false; // the left button went down on the button and is still down
    bool FPressed = false;  // drawn pushed in: tracking with the mouse inside
};

// The editing shared by the edit and the memo: a caret moved by the arrow keys, Home and
// End, and typing that inserts, Backspace and Delete that remove, unless read-only. A
// wrapping memo shows a long line on several rows; the keys that move over what is seen
// (Up, Down, Home, End and the mouse) go by rows, the others by the stored text.
class TCustomEdit : public TCustomControl {
    VCL_DECLARE_CLASS(TCustomEdit, TCustomControl)
public:
    explicit TCustomEdit(TComponent* AOwner);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    // The caret: a line and the byte offset in it.
    int CaretLine() const { return FCaretLine; }
    int CaretColumn() const { return FCaretColumn; }
    void SetCaret(int line, int column);

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    TNotifyEvent OnChange;

protected:
    // The text the control edits, as lines: one for an edit, all of them for a memo.
    virtual std::vector<std::string> EditLines() const = 0;
    virtual void SetEditLines(const std::vector<std::string>& lines) = 0;
    virtual bool MultiLine() const { return false; }
    // Lines wider than the control go on as many rows as they need.
    virtual bool WrapsLines() const { return false; }
    virtual void Change();

    void Paint() override;
    void WMLButtonDown(TWMMouse& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    // The lines, the font and the size arrive one by one while the edit is read; they are
    // laid out once, here.
    void Loaded() override;

    // Keeps the caret inside the text, and in view, after the text or the layout changed.
    void ClampCaret();

private:
    // A piece of a line shown on one row. The caret can stand on any of its positions but
    // its end, which belongs to the next row; the last row of a line takes the end too.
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
    // The caret position of a row nearest to a distance from the text's left edge.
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

class TEdit : public TCustomEdit {
    VCL_DECLARE_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* AOwner);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    std::vector<std::string> EditLines() const override { return {Text()}; }
    void SetEditLines(const std::vector<std::string>& lines) override { SetText(lines[0]); }
    void CMTextChanged(TMessage& Message) override;
};

// Several lines of text; the lines are what it shows and edits, not Text or Caption.
// With WordWrap a line wider than the memo is shown on several rows, broken after spaces
// (or inside a word too long for a row); Lines keeps it as one line.
class TMemo : public TCustomEdit {
    VCL_DECLARE_CLASS(TMemo, TCustomEdit)
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;

    TStrings* Lines() const { return FLines; }
    void SetLines(TStrings* value) { FLines->Assign(value); }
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

// A frame with a caption that groups the controls inside it.
class TGroupBox : public TCustomControl {
    VCL_DECLARE_CLASS(TGroupBox, TCustomControl)
public:
    explicit TGroupBox(TComponent* AOwner);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;
};

// One choice of several: checking it unchecks the other radio buttons of the same parent
// and raises OnClick, whether the user clicked it or code set Checked. Only the checked one
// is a tab stop; the arrow keys move to the others and check them.
class TRadioButton : public TButtonControl {
    VCL_DECLARE_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    // A click checks the button; OnClick comes from the check.
    void Click() override;
    void Paint() override;
    void WMLButtonDown(TWMMouse& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    bool FChecked = false;
};

} // namespace vcl
