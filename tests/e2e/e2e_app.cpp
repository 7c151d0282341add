// A small program in a real window for the end-to-end test: a form made in code with a
// label, a button that greets, an edit, two radio buttons and a button that shows a message
// box. run_e2e.sh clicks it and reads its pixels; the layout below is what it expects.
#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/ui/dialogs.h"
#include "vcl/ui/forms.h"

namespace {

using namespace vcl;

class TE2EControls : public TObject {
public:
    // The controls are the form's; this object only holds their handlers.
    explicit TE2EControls(TForm* form) {
        form->SetCaption("Lumifan E2E");
        form->SetBorderStyle(bsSingle);
        form->SetBounds(40, 30, 360, 240);
        Label = Make<TLabel>(form, 16, 16);
        Label->SetCaption("Waiting");
        Greet = Make<TButton>(form, 16, 48, 90, 28);
        Greet->SetCaption("Greet");
        Greet->SetHint("Says hello");
        Greet->SetShowHint(true);
        Greet->SetOnClick(MakeEvent<&TE2EControls::GreetClick>(this));
        Edit = Make<TEdit>(form, 120, 52, 200, 21);
        One = Make<TRadioButton>(form, 16, 100, 100, 20);
        One->SetCaption("One");
        One->SetChecked(true);
        Two = Make<TRadioButton>(form, 16, 124, 100, 20);
        Two->SetCaption("Two");
        Message = Make<TButton>(form, 16, 160, 90, 28);
        Message->SetCaption("Message");
        Message->SetOnClick(MakeEvent<&TE2EControls::MessageClick>(this));
    }

private:
    template <class T>
    static T* Make(TForm* form, int left, int top, int width = 0, int height = 0) {
        T* control = new T(form);
        control->SetLeft(left);
        control->SetTop(top);
        if (width > 0) {
            control->SetWidth(width);
            control->SetHeight(height);
        }
        control->SetParent(form);
        return control;
    }

    void GreetClick(TObject*) {
        Label->SetCaption("Hello");
        Edit->SetText("Greeted");
    }
    void MessageClick(TObject*) {
        ShowMessage("Hello from the box");
        Label->SetCaption("Box closed");
    }

    TLabel* Label;
    TButton* Greet;
    TEdit* Edit;
    TRadioButton* One;
    TRadioButton* Two;
    TButton* Message;
};

} // namespace

int main(int, char** argv) {
    if (!UseSdlBackend(argv[0])) return 1;
    Application->SetTitle("E2E message");
    TForm* form = nullptr;
    Application->CreateForm(form);
    TE2EControls controls(form);
    Application->Run();
    return 0;
}
