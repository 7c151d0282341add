// The push button and what it shares with the radio button.
#pragma once

#include "vcl/stdctrls/presstracker.h"
#include "vcl/ui/controls.h"

namespace vcl {

/// What push and radio buttons share: the space bar clicks them, and they show whether they
/// have the focus.
class TButtonControl : public TCustomControl {
    VCL_DECLARE_CLASS(TButtonControl, TCustomControl)
public:
    /// A button control owned by AOwner.
    explicit TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
    void KeyPress(char& Key) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
};

/// A push button: pressed while the mouse is held down on it, clicked by a release inside
/// (or the space bar), and it takes the focus when pressed.
class TButton : public TButtonControl {
    VCL_DECLARE_CLASS(TButton, TButtonControl)
public:
    /// A button owned by AOwner, 75 x 25.
    explicit TButton(TComponent* AOwner);

    void Click() override;

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;
    void WMLButtonDown(TWMMouse& Message) override;
    void WMLButtonUp(TWMMouse& Message) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
    TPressTracker FPress{*this};
};

} // namespace vcl
