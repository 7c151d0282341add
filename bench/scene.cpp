/*
 * Builds the forms that the benchmarks measure and runs the timed loops over them. A scene builder
 * shows a form, puts controls on it and stores the pointers in a struct that the caller passes in;
 * the form owns the controls, so the struct's destructor frees only the form. Scene builders end
 * by settling the message loop, which keeps the set-up's messages and painting out of the first
 * measurement.
 */
#include "bench/scene.h"

#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"

namespace bench {

THeadlessSession& Session() {
    static THeadlessSession session(DesktopWidth, DesktopHeight);
    return session;
}

TForm* ShowForm(int width, int height) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, width, height);
    form->Show();
    Settle();
    return form;
}

// The pointers in Targets and Links die with the form. Settling afterwards keeps messages left by
// the teardown out of the next scene's timing.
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
        // Target 250 lands in column 2, row 50, at left 880 and top 500. Columns grow leftwards,
        // and up to 1,200 targets stay on the right half.
        const int column = i / 100, row = i % 100;
        fan.Targets.push_back(AddControl(fan.Form, 960 - 40 * column, 10 * row, 16, 6));
    }
    Settle();
}

// Leaves the settling to the caller, so that AddRays can link all the targets and settle once.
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

TDropScene::~TDropScene() {
    if (Form != nullptr) Form->Free();
    Settle();
}

namespace {

TPanel* AddPanel(TForm* form, TWinControl* parent, int left, int top, int width, int height) {
    auto* panel = new TPanel(form);
    panel->SetParent(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
}

template <class T = TShape>
void AddTarget(TDropScene& scene, TWinControl* parent, int left, int top) {
    // The count is read before the target joins the list, so names run from Target0 upwards and
    // don't repeat under their common owner.
    auto* target = new T(scene.Form);
    // A button's caption follows its name.
    target->SetName("Target" + std::to_string(scene.Button->Targets()->Count()));
    target->SetParent(parent);
    target->SetBounds(left, top, 8, 6);
    scene.Button->Targets()->Add(target);
}

// Has to run before panels or targets are added, since those steps use the form and the button
// stored here.
void MakeButton(TDropScene& scene, lumifan::TPassThrough passThrough) {
    scene.Form = ShowForm(1000, 1000);
    scene.Button = new lumifan::TLumifan(scene.Form);
    scene.Button->SetParent(scene.Form);
    scene.Button->SetBounds(10, 488, 24, 24);
    scene.Button->SetPassThrough(passThrough);
    auto* model = new graphlnk::TGraphLink(scene.Form);
    model->SetArrowPlace(graphlnk::apForward);
    model->EdgePen()->SetColor(clNavy);
    scene.Button->SetModel(model);
}

// Twenty panels in four rows of five, each `width` wide and `step` from the next.
void AddPanels(TForm* form, int left, int step, int width) {
    for (int i = 0; i < 20; ++i)
        AddPanel(form, form, left + step * (i % 5), 100 + 200 * (i / 5), width, 120);
}

// Ten groups of panels three deep on the right half of the form: the inner panels.
std::vector<TPanel*> AddNestedPanels(TForm* form) {
    std::vector<TPanel*> inner;
    for (int g = 0; g < 10; ++g) {
        TPanel* outer = AddPanel(form, form, 560 + 220 * (g % 2), 200 * (g / 2), 200, 190);
        TPanel* middle = AddPanel(form, outer, 10, 10, 180, 170);
        inner.push_back(AddPanel(form, middle, 10, 10, 160, 150));
    }
    return inner;
}

} // namespace

void MakePanelsScene(TDropScene& scene, int targets) {
    MakeButton(scene, lumifan::passAbove);
    AddPanels(scene.Form, 200, 120, 80);
    for (int i = 0; i < targets; ++i)
        AddTarget(scene, scene.Form, 960 - 12 * (i / 100), 10 * (i % 100));
    Settle();
}

void MakeNestedScene(TDropScene& scene, int targets) {
    MakeButton(scene, lumifan::passUnder);
    const std::vector<TPanel*> inner = AddNestedPanels(scene.Form);
    for (int i = 0; i < targets; ++i) {
        // Targets are dealt to the groups in turn, and k is the place within a group: target 437
        // goes to group 7 with k = 43, at 52, 62. Eleven rows of ten fit an inner panel, so there
        // is room for 1,100 targets.
        const int k = i / 10;
        AddTarget(scene, inner[std::size_t(i % 10)], 10 + 14 * (k % 10), 10 + 13 * (k / 10));
    }
    Settle();
}

void MakeButtonPanelsScene(TDropScene& scene, int targets) {
    MakeButton(scene, lumifan::passAbove);
    AddPanels(scene.Form, 130, 96, 70);
    for (int i = 0; i < targets; ++i)
        AddTarget<TButton>(scene, scene.Form, 960 - 12 * (i / 100), 10 * (i % 100));
    Settle();
}

void MakeButtonNestedScene(TDropScene& scene, int targets) {
    MakeButton(scene, lumifan::passUnder);
    const std::vector<TPanel*> inner = AddNestedPanels(scene.Form);
    for (int i = 0; i < targets; ++i) {
        // Fifteen to a row and twenty rows fill the 160 x 150 panel: the 300th button of a group
        // ends at 153, 144.
        const int k = i / 10;
        AddTarget<TButton>(scene, inner[std::size_t(i % 10)], 5 + 10 * (k % 15), 5 + 7 * (k / 15));
    }
    Settle();
}

void ClickButton(TDropScene& scene) {
    Session().Click(THeadlessSession::At(scene.Button, 12, 12));
}

// The click must settle the loop itself, because the rays are counted right after it, before the
// change of focus takes them away.
void TimeClicks(benchmark::State& state, lumifan::TLumifan* button, TCustomForm* form,
                const std::function<void()>& click) {
    int pieces = 0;
    for (auto _ : state) {
        click();
        state.PauseTiming();
        pieces = button->Rays()->Count();
        // The form takes the focus from the auxiliary box, whose posted end removes the rays.
        form->SetFocus();
        Settle();
        state.ResumeTiming();
    }
    // A run marked as an error is skipped by TSummaryReporter, so a click that hit nothing can't
    // pass for a fast one.
    if (pieces == 0) state.SkipWithError("the click dropped no rays");
    state.counters["pieces"] = pieces;
}

void TimeDrops(benchmark::State& state, TDropScene& scene) {
    int pieces = 0;
    for (auto _ : state) {
        // Painting counts as part of the drop, so this first Settle is timed; the removal below
        // gives each turn a start without rays.
        scene.Button->DropRays();
        Settle();
        state.PauseTiming();
        pieces = scene.Button->Rays()->Count();
        scene.Button->RemoveRays();
        Settle();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
}

} // namespace bench
