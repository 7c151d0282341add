// Draws the form of a description headless into a picture, for documentation and tests.
#pragma once

#include "tools/formloader.h"

#include "vcl/draw/devicecontext.h"

#include <string>

namespace formview {

// The form's window, frame and caption bar included, as on a desktop of 1920 x 1080 with
// the window at its top-left corner, on a screen of scale device pixels a pixel: lines and
// shapes each pixel scale x scale, text drawn at that resolution. The form is drawn in a
// headless session of its own, and goes with it.
vcl::TSurface DrawForm(TFormLoader& loader, const TFormFile& file, int scale);

// A file that cannot be written is refused with EFormFile and left as it was.
void SavePicture(const vcl::TSurface& picture, const std::string& out);

} // namespace formview
