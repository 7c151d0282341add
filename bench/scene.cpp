#include "bench/scene.h"

namespace bench {

namespace {
THeadlessBackend* TheHost = nullptr;
} // namespace

void InstallHost() {
    auto host = std::make_unique<THeadlessBackend>(DesktopWidth, DesktopHeight);
    TheHost = host.get();
    SetBackend(std::move(host));
}

THeadlessBackend& Host() {
    return *TheHost;
}

TForm* ShowForm(int width, int height) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, width, height);
    form->Show();
    Settle();
    return form;
}

void Settle() {
    Application->ProcessMessages();
}

TFan::~TFan() {
    if (Form != nullptr) Form->Free();
    Settle();
}

namespace {

TControl* AddControl(TForm* form, int left, int top, int width, int height) {
    auto* control = new TControl(form);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
}

} // namespace

void MakeFan(TFan& fan, int targets) {
    fan.Form = ShowForm(1000, 1000);
    fan.Source = AddControl(fan.Form, 10, 490, 20, 20);
    for (int i = 0; i < targets; ++i) {
        const int column = i / 100, row = i % 100;
        fan.Targets.push_back(AddControl(fan.Form, 960 - 40 * column, 10 * row, 16, 6));
    }
    Settle();
}

graphlnk::TGraphLink* AddRay(TFan& fan, TControl* target) {
    auto* link = graphlnk::TGraphLink::CreateBlank<graphlnk::TGraphLink>(fan.Form, true);
    link->SetParent(fan.Form);
    link->SetArrowPlace(graphlnk::apForward);
    link->EdgePen()->SetColor(clNavy);
    link->SetStartControl(fan.Source);
    link->SetEndControl(target);
    fan.Links.push_back(link);
    return link;
}

void AddRays(TFan& fan) {
    for (TControl* target : fan.Targets) AddRay(fan, target);
    Settle();
}

} // namespace bench
