/*
 * Runs a group of buttons that exclude each other, where the group is simply the radio buttons
 * found among the parent's controls at that moment. Mouse clicks, arrow keys and code all end in
 * SetChecked, which moves the tab stop, unchecks the siblings and then raises the click. Event
 * handlers may free controls on the way, so the focus and key paths test for that before they go
 * on.
 */
#include "vcl/stdctrls/radiobutton.h"
#include "vcl/stdctrls/stdshared.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TRadioButton);

namespace {
constexpr int RadioSize = 12;
constexpr int RadioSpacing = 5;
} // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    // Only the checked button of a group is a tab stop, as on the platform.
    SetTabStop(value);
    Invalidate();
    // Unchecking ends here, so the calls to the siblings below neither loop over the group again
    // nor raise OnClick.
    if (!value) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = Cast<TRadioButton>(parent->Controls(i));
            if (sibling != nullptr && sibling != this) sibling->SetChecked(false);
        }
    }
    // The inherited method is called on purpose: this class's own Click would only return to
    // SetChecked, which stops at once for a checked button, and OnClick would never come.
    inherited::Click();
}

void TRadioButton::Click() {
    // On a button that is already checked this does nothing, so OnClick is not raised again.
    SetChecked(true);
}

void TRadioButton::WMLButtonDown(TWMMouse& Message) {
    // When TakeFocus returns false this object is already freed, and no member may be touched
    // after it.
    if (TakeFocus(this)) inherited::WMLButtonDown(Message);
}

// Down and Right go to the next radio button of the parent in tab order, Up and Left to the
// one before, around the group; the one reached takes the focus and is checked.
void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
    // A key handler run by the inherited call may free this button; self tells so afterwards.
    TControlRef<> self(this);
    inherited::KeyDown(Key, Shift);
    // Key is read after the inherited call, so a handler that changed it decides what happens
    // here.
    const int step = Key == VK_DOWN || Key == VK_RIGHT ? 1
                     : Key == VK_UP || Key == VK_LEFT  ? -1
                                                       : 0;
    if (!self || step == 0 || Parent() == nullptr) return;
    std::vector<TRadioButton*> group;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* radio = Cast<TRadioButton>(Parent()->Controls(i))) group.push_back(radio);
    std::sort(group.begin(), group.end(),
              [](TRadioButton* a, TRadioButton* b) { return a->TabOrder() < b->TabOrder(); });
    const int count = int(group.size());
    const int at = int(std::find(group.begin(), group.end(), this) - group.begin());
    // Starting at 1 and stopping before count tries each of the others once and does not come back
    // to this button.
    for (int i = 1; i < count; ++i) {
        // Adding count * i keeps the dividend from going negative. With three buttons, Up from the
        // first gives (0 - 1 + 3) % 3 = 2, the last one.
        TRadioButton* next = group[std::size_t((at + step * i + count * i) % count)];
        if (!next->CanFocus()) continue;
        TControlRef<TRadioButton> nextRef(next);
        next->SetFocus();
        // A handler of the focus change may have freed the button just reached.
        if (nextRef) next->SetChecked(true);
        return;
    }
}

void TRadioButton::Paint() {
    TCanvas& canvas = *Canvas();
    // At the default height of 17 this is (17 - 12) / 2 = 2, so the circle spans 2 to 14.
    const int top = (Height() - RadioSize) / 2;
    // A sunken circle: the shadow ring outside, the dark ring inside, white within.
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.Brush()->SetColor(clWindow);
    canvas.Ellipse(0, top, RadioSize, top + RadioSize);
    canvas.Pen()->SetColor(clWindowFrame);
    canvas.Ellipse(1, top + 1, RadioSize - 1, top + RadioSize - 1);
    if (FChecked) {
        const TColor dot = Enabled() ? clWindowText : clGrayText;
        canvas.Pen()->SetColor(dot);
        canvas.Brush()->SetColor(dot);
        canvas.Ellipse(4, top + 4, RadioSize - 4, top + RadioSize - 4);
    }
    const std::string caption = Caption();
    // This has to follow the circles, which need a solid brush, and precede TextExtent, which
    // measures in the font set here.
    PrepareText(canvas, *this);
    const int x = RadioSize + RadioSpacing;
    const auto [w, h] = canvas.TextExtent(caption);
    const int y = (Height() - h) / 2;
    canvas.TextOut(x, y, caption);
    // Drawn last because it changes the pen and brush. A caption 40 wide starts at 17 and gets a
    // frame from 16 to 58.
    if (Focused()) DrawFocusRect(canvas, Rect(x - 1, y, x + w + 1, y + h));
}

std::span<const TPropInfo> TRadioButton::PublishedProperties() {
    static const std::vector<TPropInfo> props = PropertyTable(
        &TWinControl::Property,
        {"Caption",
         BoolProp("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).WithDefault(false),
         "Color DragCursor DragMode Enabled Font ParentColor ParentFont ParentShowHint "
         "ShowHint TabOrder Visible OnClick OnDblClick OnDragDrop OnDragOver OnEndDrag "
         "OnEnter OnExit OnKeyDown OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp"});
    return props;
}

} // namespace vcl
