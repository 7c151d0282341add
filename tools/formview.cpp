// formview: shows a form description as the program would, in a window that follows the
// file as it is edited, or draws it headless into a picture.
//
//   formview FORM
//   formview FORM --png OUT.png [--scale S]
//
// Exit status 0 on success (in a window: once it is closed), 1 on bad input (one line
// "formview: FILE: reason" on standard error, and OUT is left alone), 2 on wrong usage.

#include "tools/formpicture.h"
#include "tools/liveview.h"

#include "demo/Unit1.h"
#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/stdreg.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

const char Usage[] =
    "usage: formview FORM [--png OUT.png [--scale S]]\n"
    "Shows the form description FORM (text or binary) in a window, as its program would\n"
    "show it, and again whenever the file changes, until the window is closed.\n"
    "  --png OUT.png  draws the form's window headless into OUT.png instead\n"
    "  --scale S      with --png: each pixel S x S, S being 1, 2 or 3\n"
    "  --help         prints this and exits\n"
    "The standard controls, graph links and Lumifan buttons are known; a form of class\n"
    "TForm1 gets the Lumifan Demo's code. An event bound to a handler formview has no code\n"
    "for is left unbound and named on standard error.\n";

// Parse hands this out only in a usable state: Form is non-empty unless Help is set, and Scale
// differs from 1 only when Png is given.
struct TArguments {
    std::string Form;
    std::optional<std::string> Png;
    int Scale = 1;
    bool Help = false;
};

// An empty result means wrong usage, which main answers with status 2. An option given twice keeps
// its last value.
std::optional<TArguments> Parse(int argc, char** argv) {
    TArguments args;
    std::optional<std::string> scale;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            // The word after the option is taken as its value whatever it looks like, even
            // "--help". An option that ends the line has no value, fails this test and is refused
            // by the next branch because it starts with "--".
            args.Help = true;
        } else if ((arg == "--png" || arg == "--scale") && i + 1 < argc) {
            (arg == "--png" ? args.Png : scale) = argv[++i];
        } else if (arg.starts_with("--") || !args.Form.empty()) {
            return std::nullopt;
        } else {
            args.Form = arg;
        }
    }
    // Help needs no FORM, but a word refused in the loop has already made the whole line wrong: "a
    // b --help" gives the usage error.
    if (args.Help) return args;
    if (args.Form.empty() || (scale && !args.Png)) return std::nullopt;
    if (scale) {
        // Compared as text first, so stoi can neither throw nor accept something like "2x".
        if (*scale != "1" && *scale != "2" && *scale != "3") return std::nullopt;
        args.Scale = std::stoi(*scale);
    }
    return args;
}

void RegisterKnownClasses() {
    vcl::RegisterStandardControls();
    lumifan::RegisterLumifan();
    if (vcl::GetClass("TForm1") == nullptr) vcl::RegisterClass(demo::TForm1::StaticClass());
}

// Two try blocks, so that a failure is reported against the file that caused it: the description
// when reading or drawing, the PNG when saving.
int DrawPicture(const TArguments& args) {
    formview::TFormLoader loader;
    vcl::TSurface picture(0, 0);
    try {
        picture = formview::DrawForm(loader, formview::ReadFormFile(args.Form), args.Scale);
    } catch (const std::exception& e) {
        formview::Report(args.Form, e.what());
        return 1;
    }
    // Notes are no failure: they are printed even if the save then fails, and leave the exit
    // status alone.
    for (const std::string& note : loader.TakeNotes()) formview::Report(args.Form, note);
    try {
        formview::SavePicture(picture, *args.Png);
    } catch (const formview::EFormFile& e) {
        formview::Report(*args.Png, e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<TArguments> args = Parse(argc, argv);
    if (!args) {
        std::cerr << Usage;
        return 2;
    }
    if (args->Help) {
        std::cout << Usage;
        return 0;
    }
    RegisterKnownClasses();
    if (args->Png) return DrawPicture(*args);
    if (args->Form == "-") {
        std::cerr << "formview: -: a window follows a file; standard input is read with --png\n";
        return 2;
    }
    if (!vcl::UseSdlBackend(argv[0])) return 1;
    // Reload shows a bad description's reason in the window, so this catch chiefly serves the
    // constructor, which throws when the folder cannot be watched.
    try {
        formview::TLiveView view(args->Form);
        view.Run();
    } catch (const formview::EFormFile& e) {
        formview::Report(args->Form, e.what());
        return 1;
    }
    return 0;
}
