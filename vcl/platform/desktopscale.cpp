/*
 * Turns what the host says about its scale into one whole factor. ChooseDesktopScale goes through
 * the sources in turn; text that is not a positive number counts as silence, so the next source is
 * asked. XftDpiResource fetches one of those texts over a display connection of its own, opened
 * and closed within the call.
 */
#include "vcl/platform/desktopscale.h"

#include "vcl/draw/devicecontext.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vcl {

namespace {

// A positive number and nothing else, blanks around it aside.
std::optional<double> Number(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start || !std::isfinite(value) || value <= 0) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return std::nullopt;
    return value;
}

// The scale a factor comes nearest, 1 to MaxScale.
int NearestScale(double factor) {
    // 120 dpi gives 1.25 and so 1, 144 dpi gives 1.5 and so 2; the clamp lifts 0.3 to 1.
    return std::clamp(int(std::floor(factor + 0.5)), 1, MaxScale);
}

} // namespace

TScaleChoice ChooseDesktopScale(const TScaleSources& sources) {
    TScaleChoice choice;
    if (!sources.Override.empty()) {
        const auto value = Number(sources.Override);
        if (value && *value == std::floor(*value) && *value <= MaxScale) {
            choice.Scale = int(*value);
            return choice;
        }
        // Recorded, but the search goes on, so Scale still comes from the sources below.
        choice.Problem = "VCL_SCALE=" + sources.Override + " is not 1, 2 or 3";
    }
    // A fraction such as 1.5 is passed over here, not rounded.
    if (const auto gdk = Number(sources.GdkScale); gdk && *gdk == std::floor(*gdk))
        choice.Scale = NearestScale(*gdk);
    else if (const auto dpi = Number(sources.XftDpi))
        choice.Scale = NearestScale(*dpi / 96);
    else if (sources.DrawableRatio > 0)
        choice.Scale = NearestScale(sources.DrawableRatio);
    return choice;
}

std::string XftDpiResource() {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) return "";
    const char* resources = XResourceManagerString(display.get());
    if (resources == nullptr) return "";
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return "";
    char* type = nullptr;
    XrmValue value{};
    std::string dpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        dpi = value.addr;
    // The value found points into the database, so it is copied into dpi before this frees it.
    XrmDestroyDatabase(database);
    return dpi;
}

} // namespace vcl
