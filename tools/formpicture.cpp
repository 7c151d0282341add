#include "tools/formpicture.h"

#include "vcl/platform/headlesssession.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace vcl;

namespace formview {

namespace {

constexpr Integer DesktopWidth = 1920;
constexpr Integer DesktopHeight = 1080;

// Until the framework draws at a scale of its own, a bigger picture is the 1x one with
// every pixel enlarged, drawn a row of equal pixels at a time.
TSurface Enlarged(const TSurface& picture, int scale) {
    TSurface big(picture.Width() * scale, picture.Height() * scale);
    TDeviceContext dc(big);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width();) {
            const TColorRef colour = picture.Pixel(x, y);
            int end = x + 1;
            while (end < picture.Width() && picture.Pixel(end, y) == colour) ++end;
            dc.FillRect(Rect(x * scale, y * scale, end * scale, (y + 1) * scale), colour);
            x = end;
        }
    }
    return big;
}

} // namespace

TSurface DrawForm(TFormLoader& loader, const TFormFile& file, int scale) {
    THeadlessSession session(DesktopWidth, DesktopHeight);
    TCustomForm* form = loader.Load(file);
    form->SetPosition(poDesigned);
    form->SetBounds(0, 0, form->Width(), form->Height());
    form->Show();
    session.Process();
    const int width = std::min(form->Width(), DesktopWidth);
    const int height = std::min(form->Height(), DesktopHeight);
    if (width <= 0 || height <= 0)
        throw EFormFile{"the form is " + std::to_string(form->Width()) + " x " +
                        std::to_string(form->Height()) + " pixels: nothing to draw"};
    TSurface window(width, height);
    window.Draw(session.Host().Desktop(), 0, 0);
    return scale == 1 ? std::move(window) : Enlarged(window, scale);
}

// Written beside the target and renamed over it, so a failed write leaves the old picture.
void SavePicture(const TSurface& picture, const std::string& out) {
    const std::string temporary = out + ".part" + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw EFormFile{std::strerror(errno)};
    close(fd);
    std::string reason;
    try {
        picture.SavePng(temporary);
        if (std::rename(temporary.c_str(), out.c_str()) != 0) reason = std::strerror(errno);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason.empty()) return;
    std::remove(temporary.c_str());
    throw EFormFile{reason};
}

} // namespace formview
