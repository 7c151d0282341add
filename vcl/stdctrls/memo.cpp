/*
 * Stores the text of a multi-line edit in a string list and trades it with the edit code as a
 * vector of lines. Changes of the list come back through LinesChanged, which pulls the caret into
 * range, repaints and reports the change, whether code or typing caused them.
 */
#include "vcl/stdctrls/edit.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TMemo);

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TStringList) {
    // The memo shows its lines, not a caption, so its name does not become its text.
    SetControlStyle(ControlStyle() & ~csSetCaption);
    SetBounds(0, 0, 185, 89);
    FLines->OnChange = MakeEvent<&TMemo::LinesChanged>(this);
}

TMemo::~TMemo() {
    // The handler is taken off first, so that nothing the list does while it goes can call into a
    // half-destroyed memo.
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

void TMemo::SetEditLines(const std::vector<std::string>& lines) {
    FLines->BeginUpdate();
    FLines->Clear();
    // A single empty line is how EditLines reports an empty list, so it is stored as no lines at
    // all: {""} gives a count of 0, {"", ""} a count of 2.
    if (lines.size() != 1 || !lines[0].empty())
        for (const std::string& line : lines) FLines->Add(line);
    FLines->EndUpdate();
}

void TMemo::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    // Wrapping moves the text on screen but does not alter it, so Change is not called here.
    ClampCaret();
    Invalidate();
}

void TMemo::LinesChanged(TObject*) {
    ClampCaret();
    Invalidate();
    Change();
}

std::span<const TPropInfo> TMemo::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {"Color DragCursor DragMode Enabled Font",
         ObjectProp("Lines", &TMemo::Lines, &TMemo::SetLines),
         TPublished("ParentColor").WithDefault(false), "ParentFont ParentShowHint",
         BoolProp("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).WithDefault(false),
         "ShowHint TabOrder", TPublished("TabStop").WithDefault(true), "Visible",
         BoolProp("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).WithDefault(true),
         EventProp("OnChange", &TMemo::OnChange),
         "OnClick OnDblClick OnDragDrop OnDragOver OnEndDrag OnEnter OnExit OnKeyDown "
         "OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
