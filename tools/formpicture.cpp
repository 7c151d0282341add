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

} // namespace

// The desktop's scale is the framework's: lines and shapes are its pixels enlarged, text is
// drawn at the scale's resolution.
TSurface DrawForm(TFormLoader& loader, const TFormFile& file, int scale) {
    THeadlessSession session(DesktopWidth, DesktopHeight);
    session.Host().SetDesktopScale(scale);
    TCustomForm* form = loader.Load(file);
    form->SetPosition(poDesigned);
    form->SetBounds(0, 0, form->Width(), form->Height());
    form->Show();
    session.Process();
    const int width = std::min(form->Width(), DesktopWidth);
    const int height = std::min(form->Height(), DesktopHeight);
    if (width <= 0 || height <= 0)
        throw EFormFile("the form is " + std::to_string(form->Width()) + " x " +
                        std::to_string(form->Height()) + " pixels: nothing to draw");
    TSurface picture(width * scale, height * scale);
    picture.Draw(session.Host().Desktop().Shown(), 0, 0);
    return picture;
}

// Written beside the target and renamed over it, so a failed write leaves the old picture.
void SavePicture(const TSurface& picture, const std::string& out) {
    const std::string temporary = out + ".part" + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw EFormFile(std::strerror(errno));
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
    throw EFormFile(reason);
}

} // namespace formview
