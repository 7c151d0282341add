// One choice of several among the radio buttons of a parent.
#pragma once

#include "vcl/stdctrls/button.h"

namespace vcl {

/// One choice of several: checking it unchecks the other radio buttons of the same parent
/// and raises OnClick, whether the user clicked it or code set Checked. Only the checked one
/// is a tab stop; the arrow keys move to the others and check them.
class TRadioButton : public TButtonControl {
    VCL_DECLARE_CLASS(TRadioButton, TButtonControl)
public:
    /// A radio button owned by AOwner, 113 x 17, unchecked.
    explicit TRadioButton(TComponent* AOwner);

    /// Whether the button is the checked one of its group.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    /// A click checks the button; OnClick comes from the check.
    void Click() override;
    void Paint() override;
    void WMLButtonDown(TWMMouse& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    bool FChecked = false;
};

} // namespace vcl
