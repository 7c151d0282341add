// The desktop's scale, as desktops of this platform give it: how many device pixels of the
// screen show one pixel of a form. The framework follows it on its own; programs read no
// setting for it.
#pragma once

#include <optional>
#include <string>

namespace vcl {

// What the host says about its scale; empty or 0 where it says nothing.
struct TScaleSources {
    // VCL_SCALE: the user's choice for this framework's programs, 1, 2 or 3.
    std::string Override;
    // GDK_SCALE: the whole number of device pixels a pixel that the desktop's own toolkit uses.
    std::string GdkScale;
    // The X resource Xft.dpi: the desktop's dots an inch, 96 at a scale of 1.
    std::string XftDpi;
    // A window's drawable size over its size, where SDL reports one.
    double DrawableRatio = 0;
};

struct TScaleChoice {
    int Scale = 1;
    // Set when VCL_SCALE is set to something else than 1, 2 or 3.
    std::optional<std::string> Problem;
};

// The first source that says something decides, in the order of the fields, rounded to the
// nearest scale of 1 to MaxScale (halves upwards: 144 dpi is 2); 1 when none does.
TScaleChoice ChooseDesktopScale(const TScaleSources& sources);

// Xft.dpi from the resources of the X display the environment names; empty without one.
std::string XftDpiResource();

} // namespace vcl
