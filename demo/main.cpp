// The Lumifan Demo program: its main form comes from the description stored among the
// program's resources; the program ends when that form closes.
#include "demo/Unit1.h"

#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/stdreg.h"

#include <cstdio>

using namespace vcl;

int main(int, char** argv) {
    if (!vcl::UseSdlBackend(argv[0])) return 1;
    vcl::RegisterStandardControls();
    lumifan::RegisterLumifan();
    try {
        vcl::Application->CreateForm(demo::Form1);
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "%s: the main form could not be created: %s\n", argv[0],
                     e.Message().c_str());
        return 1;
    }
    vcl::Application->Run();
    return 0;
}
