// Draws a form description headless into a picture, as a documentation build or a test
// does: no display, a desktop in memory, the form's window cut out of it.
//
//   form_picture FORM.dfm OUT.png
#include "graphlnk/graphlnk.h"
#include "vcl/core/filer.h"
#include "vcl/platform/headlesssession.h"
#include "vcl/stdctrls/stdreg.h"

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace vcl;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FORM.dfm OUT.png\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // Every class the description may name must be known by name to the reader.
    RegisterStandardControls();
    RegisterClass(graphlnk::TGraphLink::StaticClass());
    THeadlessSession session(800, 600);
    try {
        auto* form = new TForm(Application);
        ReadComponentFromText(text.str(), form); // refused at the line and column of a fault
        form->Show();
        session.Process(); // what a test would check, it checks here: session.Pixel(form, x, y)
        TSurface window(form->Width(), form->Height());
        window.Draw(session.Host().Desktop(), -form->Left(), -form->Top());
        window.SavePng(argv[2]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    return 0;
}
