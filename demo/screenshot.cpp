// Draws the demo as a user sees it in the middle of a drop, on the headless back end, and
// saves it as a PNG: Shape1 was selected in the drop before, so its ray is yellow, and the
// pointer rests on the ray to Button1, whose hint names it; or, with --at-start, as the
// window first opens; with --scale S, on a screen of S device pixels a pixel.
// Usage: screenshot OUT.png [--at-start] [--scale 1|2|3]
#include "demo/Unit1.h"

#include "vcl/platform/headlesssession.h"
#include "vcl/stdctrls/stdreg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

using namespace vcl;

namespace {

// The desktop is just the size of the form, which centres itself on it.
constexpr Integer DesktopWidth = 449;
constexpr Integer DesktopHeight = 359;

// The pointer goes to the place first, as a user's does.
void Click(THeadlessSession& session, const TControl* control, TPoint at) {
    const TPoint p = session.At(control, at.X, at.Y);
    session.Move(p);
    session.Click(p);
}

} // namespace

int main(int argc, char** argv) {
    bool atStart = false, usage = argc < 2;
    int scale = 1;
    for (int i = 2; i < argc && !usage; ++i) {
        if (std::strcmp(argv[i], "--at-start") == 0)
            atStart = true;
        else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            scale = std::atoi(argv[++i]);
        else
            usage = true;
    }
    if (usage || scale < 1 || scale > MaxScale) {
        std::fprintf(stderr, "usage: %s OUT.png [--at-start] [--scale 1|2|3]\n", argv[0]);
        return 2;
    }
    THeadlessSession session(DesktopWidth, DesktopHeight);
    session.Host().SetDesktopScale(scale);
    RegisterStandardControls();
    lumifan::RegisterLumifan();
    try {
        Application->CreateForm(demo::Form1);
        demo::TForm1* form = demo::Form1;
        form->Show();
        session.Process();
        if (atStart) {
            session.Host().SaveDesktopPng(argv[1]);
            return 0;
        }
        // A drop that selects Shape1 (a press on its ray, just before the circle), then the
        // next drop, and the pointer on the ray to Button1 until its hint opens.
        Click(session, form->Lumifan1, Point(12, 12));
        Click(session, form, Point(178, 146));
        Click(session, form->Lumifan1, Point(12, 12));
        session.Move(session.At(form, 83, 183));
        session.Advance(Application->HintPause + 50);
        session.Host().SaveDesktopPng(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
