// The demo's start-up as the user sees it, and no more: the program's main form read from
// its description and shown in a window, until the first frame that shows it has been
// presented; then it ends. Its peak memory is measured against bare_window's.
#include "demo/Unit1.h"

#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/stdreg.h"
#include "vcl/ui/backend.h"

int main(int, char** argv) {
    if (!vcl::UseSdlBackend(argv[0])) return 1;
    vcl::RegisterStandardControls();
    lumifan::RegisterLumifan();
    vcl::Application->CreateForm(demo::Form1);
    // The loop paints what is dirty and the back end presents it before it waits.
    vcl::Application->ProcessMessages();
    vcl::Backend().WaitInput(vcl::Backend().TickCount());
    return 0;
}
