// A caption drawn on its parent.
#pragma once

#include "vcl/ui/controls.h"

namespace vcl {

/// A caption drawn on its parent; with AutoSize it takes the size of its text.
class TLabel : public TGraphicControl {
    VCL_DECLARE_CLASS(TLabel, TGraphicControl)
public:
    /// A label owned by AOwner that takes the size of its caption.
    explicit TLabel(TComponent* AOwner);

    /// Whether the label takes the size of its caption.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    /// A transparent label leaves its background to the parent.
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

} // namespace vcl
