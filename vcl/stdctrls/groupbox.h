// A frame with a caption around other controls.
#pragma once

#include "vcl/ui/controls.h"

namespace vcl {

/// A frame with a caption that groups the controls inside it.
class TGroupBox : public TCustomControl {
    VCL_DECLARE_CLASS(TGroupBox, TCustomControl)
public:
    /// A group box owned by AOwner, 185 x 105.
    explicit TGroupBox(TComponent* AOwner);

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;
};

} // namespace vcl
