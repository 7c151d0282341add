// Where the desktop's scale comes from: VCL_SCALE, then GDK_SCALE, then the X resource
// Xft.dpi, then the host's drawable ratio, each rounded to the nearest scale there is.
#include "vcl/platform/desktopscale.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(DesktopScale, TheFirstSourceThatSaysSomethingDecides) {
    // Resolutions count against 96 dpi: 120 is 1.25 and gives 1, 144 is 1.5 and rounds up to 2,
    // 400 is over 4 and is held at 3. A GDK_SCALE of 4 is likewise held at 3, whereas a VCL_SCALE
    // of 4 is refused as a problem and the next source decides.
    const struct {
        TScaleSources Sources;
        int Scale;
        bool Problem;
    } cases[] = {
        {{}, 1, false},
        {{"", "", "96"}, 1, false},
        {{"", "", "120"}, 1, false},
        {{"", "", "144"}, 2, false},
        {{"", "", "192"}, 2, false},
        {{"", "", "240"}, 3, false},
        {{"", "", "288"}, 3, false},
        {{"", "", "400"}, 3, false},
        {{"", "", "72"}, 1, false},
        {{"", "", "96.5"}, 1, false},
        {{"", "", "dpi"}, 1, false},
        {{"", "", "-192"}, 1, false},
        {{"", "2", "96"}, 2, false},
        {{"", "4", ""}, 3, false},
        {{"", "1.5", "192"}, 2, false},
        {{"", "", "", 2}, 2, false},
        {{"", "", "", 1.25}, 1, false},
        {{"", "", "144", 1}, 2, false},
        {{"1", "2", "192", 2}, 1, false},
        {{"3", "", "", 0}, 3, false},
        {{"2 ", "", "", 0}, 2, false},
        {{"4", "", "192"}, 2, true},
        {{"0", "", ""}, 1, true},
        {{"1.5", "", ""}, 1, true},
        {{"two", "3", ""}, 3, true},
    };
    for (const auto& c : cases) {
        const TScaleChoice choice = ChooseDesktopScale(c.Sources);
        // Names the row's three text sources in a failure message, since the loop's line number is
        // the same for each row.
        SCOPED_TRACE("VCL_SCALE=" + c.Sources.Override + " GDK_SCALE=" + c.Sources.GdkScale +
                     " Xft.dpi=" + c.Sources.XftDpi);
        EXPECT_EQ(choice.Scale, c.Scale);
        EXPECT_EQ(choice.Problem.has_value(), c.Problem);
        if (choice.Problem) {
            // The message must quote the refused VCL_SCALE. Each row that expects a problem has a
            // non-empty one, so the search cannot succeed trivially.
            EXPECT_NE(choice.Problem->find(c.Sources.Override), std::string::npos);
        }
    }
}

} // namespace
} // namespace vcl
