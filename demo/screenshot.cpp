// Draws the demo as a user sees it in the middle of a drop, on the headless back end, and
// saves it as a PNG: Shape1 was selected in the drop before, so its ray is yellow, and the
// pointer rests on the ray to Button1, whose hint names it. Usage: screenshot OUT.png
#include "demo/Unit1.h"

#include "vcl/platform/headless.h"
#include "vcl/stdctrls/stdreg.h"

#include <cstdio>
#include <exception>
#include <memory>

using namespace vcl;

namespace {

// The desktop is just the size of the form, which centres itself on it.
constexpr Integer DesktopWidth = 449;
constexpr Integer DesktopHeight = 359;

THeadlessBackend* Host = nullptr;

void Click(const TControl* control, TPoint at) {
    const TPoint p = control->ClientToScreen(at);
    Host->MouseMove(p);
    Host->MouseDown(p);
    Host->MouseUp(p);
    Application->ProcessMessages();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    auto host = std::make_unique<THeadlessBackend>(DesktopWidth, DesktopHeight);
    Host = host.get();
    SetBackend(std::move(host));
    RegisterStandardControls();
    lumifan::RegisterLumifan();
    try {
        Application->CreateForm(demo::Form1);
        demo::TForm1* form = demo::Form1;
        form->Show();
        Application->ProcessMessages();
        // A drop that selects Shape1 (a press on its ray, just before the circle), then the
        // next drop, and the pointer on the ray to Button1 until its hint opens.
        Click(form->Lumifan1, Point(12, 12));
        Click(form, Point(178, 146));
        Click(form->Lumifan1, Point(12, 12));
        Host->MouseMove(form->ClientToScreen(Point(83, 183)));
        Application->ProcessMessages();
        Host->Advance(Application->HintPause + 50);
        Application->ProcessMessages();
        Host->SaveDesktopPng(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
