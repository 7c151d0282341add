// A form of our own, read from its text description (rays.dfm, embedded at build time): a
// Lumifan button whose source, targets, model link and handlers are all set in the form
// file. A ray to a shape is drawn green; a press on a ray names its target.
//
//   lumifan_form           shows it in a window
//   lumifan_form OUT.png   draws it headless into a picture, in the middle of a drop
#include "lumifan/lumifan.h"
#include "vcl/platform/headlesssession.h"
#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/stdctrls/stdreg.h"

using namespace vcl;

class TRaysForm : public TForm {
    VCL_DECLARE_CLASS(TRaysForm, TForm)
public:
    explicit TRaysForm(TComponent* AOwner) : TForm(AOwner) {}

    // Filled by the form reader from the components of the same names.
    lumifan::TLumifan* Lumifan1 = nullptr;
    TLabel* Chosen = nullptr;

    void Lumifan1Change(TObject*) {
        Chosen->SetCaption("Chose " + Lumifan1->SelectedTarget()->Name());
    }
    void Lumifan1Quit(TObject*) { Chosen->SetCaption("Chose nothing"); }
    void Lumifan1DropRay(TObject*, TControl* Target, lumifan::TRay* Ray) {
        if (Cast<TShape>(Target) != nullptr) Ray->EdgePen()->SetColor(clGreen);
    }

    static std::span<const TFieldEntry> PublishedFields() {
        static const TFieldEntry fields[] = {
            PublishField<&TRaysForm::Lumifan1>("Lumifan1"),
            PublishField<&TRaysForm::Chosen>("Chosen"),
        };
        return fields;
    }
    static std::span<const TMethodEntry> PublishedMethods() {
        static const TMethodEntry methods[] = {
            PublishMethod<&TRaysForm::Lumifan1Change>("Lumifan1Change"),
            PublishMethod<&TRaysForm::Lumifan1Quit>("Lumifan1Quit"),
            PublishMethod<&TRaysForm::Lumifan1DropRay>("Lumifan1DropRay"),
        };
        return methods;
    }
};

VCL_IMPLEMENT_CLASS(TRaysForm);

int main(int argc, char** argv) {
    if (argc == 2) {
        THeadlessSession session(420, 280); // the form's size: it centres itself at (0, 0)
        RegisterStandardControls();
        TRaysForm* form = nullptr;
        Application->CreateForm(form); // reads the resource TRAYSFORM
        form->Show();
        session.Process();
        const TPoint button = session.At(form->Lumifan1, 12, 12);
        session.Move(button);
        session.Click(button);
        session.Host().SaveDesktopPng(argv[1]);
        return 0;
    }
    if (!UseSdlBackend(argv[0])) return 1;
    RegisterStandardControls();
    TRaysForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
