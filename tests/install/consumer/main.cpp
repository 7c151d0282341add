// Links a circle to a button on a form with a graph link, keeps both in a component list of
// controls, drops a ray from the circle to the button with a Lumifan button, and checks what
// the components made of it. Runs in a headless session, as a user's own tests would.
#include "complist/complist.h"
#include "graphlnk/graphlnk.h"
#include "lumifan/lumifan.h"
#include "vcl/core/resources.h"
#include "vcl/platform/headlesssession.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/ui/forms.h"

#include <cstdio>

using namespace vcl;

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "consumer: %s\n", what);
        ++failures;
    }
}

} // namespace

int main() {
    THeadlessSession session(640, 480);
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(0, 0, 400, 300);

    auto* shape = new TShape(form);
    shape->SetShape(stCircle);
    shape->SetBounds(20, 20, 40, 40);
    shape->SetParent(form);
    auto* button = new TButton(form);
    button->SetBounds(200, 20, 80, 40);
    button->SetParent(form);

    auto* link = new graphlnk::TGraphLink(form);
    link->SetParent(form);
    link->SetStartControl(shape);
    link->SetEndControl(button);
    // The edge runs from the circle's outline to the button's, level with their centres.
    SmallInt x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Expect(link->Points()->Count() == 2 && link->Points()->GetPoint(0, x1, y1) &&
               link->Points()->GetPoint(1, x2, y2),
           "the link does not have two vertices");
    Expect(x1 == 60 && y1 == 40, "the edge does not start on the circle's outline");
    Expect(x2 == 200 && y2 == 40, "the edge does not end on the button's outline");

    complist::TKinComponentList controls(form, TControl::StaticClass());
    controls.Add(shape);
    controls.Add(button);
    Expect(controls.Count() == 2 && controls.Items(1) == button, "the list lost a control");

    // The Lumifan library brings its own resources: nothing here embeds them.
    auto* lumifan = new lumifan::TLumifan(form);
    Expect(lumifan->Glyph()->Width() == 21, "the button has no glyph");
    Expect(FindResource("TAUXBOX", RT_RCDATA) != nullptr, "the auxiliary box has no description");
    lumifan->SetParent(form);
    lumifan->SetBounds(4, 4, 25, 25);
    lumifan->SetSource(shape);
    lumifan->Targets()->Add(button);
    form->Show();
    lumifan->Click();
    session.Process();
    Expect(lumifan->Rays()->Count() == 1, "the click dropped no ray to the button");
    Expect(lumifan->AuxBox() != nullptr, "no auxiliary box holds the focus during the drop");

    form->Free();
    if (failures == 0) std::printf("consumer: the installed components work\n");
    return failures == 0 ? 0 : 1;
}
