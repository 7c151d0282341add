// A raised or lowered area that holds other controls.
#pragma once

#include "vcl/ui/controls.h"

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised };

/// A raised or lowered area with a centred caption that holds other controls.
class TPanel : public TCustomControl {
    VCL_DECLARE_CLASS(TPanel, TCustomControl)
public:
    /// A panel owned by AOwner, 185 x 41, raised.
    explicit TPanel(TComponent* AOwner);

    /// The inner bevel: none, lowered or raised.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    /// The outer bevel: none, lowered or raised.
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    /// The width of each bevel, in pixels.
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer value);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;

private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    Integer FBevelWidth = 1;
};

} // namespace vcl
