// A monkey on the demo: random input from a seeded generator on the headless back end, the
// program's invariants checked after every event. The mouse moves, presses and releases its
// three buttons anywhere on the desktop, clicks the Lumifan button and the rays, keys are
// pressed, the program loses and regains the focus, and the clock runs on for hints.
//
//   demo_monkey [SEED [EVENTS]]     (defaults 1 and 100000)
//
// Exit status 0 when every invariant held, 1 with the seed, the event and what broke
// otherwise; the same seed and count replay the same run.
#include "demo/Unit1.h"

#include "vcl/platform/headlesssession.h"
#include "vcl/stdctrls/stdreg.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace vcl;
using demo::TForm1;

namespace {

// The size given to the back end and the range that random points are drawn from: x is 0..799, y
// is 0..599.
constexpr Integer DesktopWidth = 800, DesktopHeight = 600;

// Totals for the closing line of a run. They show how much the run exercised and decide nothing
// about success.
struct TFigures {
    long Drops = 0;
    long RayPresses = 0;
    long Selections = 0;
    int MostPieces = 0;
};

class TMonkey {
public:
    TMonkey(unsigned seed, THeadlessSession& session, TForm1* form)
        : FRandom(seed), FSession(session), FHost(session.Host()), FForm(form) {}

    // One random event, handled; a description of it for the report.
    std::string Step();
    // Empty while every invariant holds; what broke otherwise.
    std::string Broken() const;
    const TFigures& Figures() const { return FFigures; }
    // To be called after each step, because it finds drops and selections by comparing with the
    // state at its previous call.
    void Count();

private:
    // Gives 0..n-1, so n must be at least 1. The standard leaves the distribution's algorithm
    // open, so a seed replays the same run only with the same standard library.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }
    TPoint AnyPoint() { return Point(Below(DesktopWidth), Below(DesktopHeight)); }
    TMouseButton AnyButton() { return TMouseButton(Below(3)); }
    std::string Click(TPoint at, TMouseButton button);
    std::string ClickRay();
    std::string PressKey();
    std::string MarkerBroken() const;

    std::mt19937 FRandom;
    THeadlessSession& FSession;
    // Input is queued here and handled once a step, as a host delivers a batch of events.
    THeadlessBackend& FHost;
    TForm1* FForm;
    TFigures FFigures;
    // Only compared, never dereferenced, so it may name a control that no longer exists.
    TControl* FLastSelected = nullptr;
    bool FRaysShown = false;
};

std::string Where(TPoint p) {
    return std::to_string(p.X) + "," + std::to_string(p.Y);
}

std::string TMonkey::Click(TPoint at, TMouseButton button) {
    FHost.MouseMove(at);
    FHost.MouseDown(at, button);
    FHost.MouseUp(at, button);
    return "click " + std::to_string(button) + " at " + Where(at);
}

// A press on a piece of a ray, some way back from its end on its last segment, where it is
// drawn above whatever it passes.
std::string TMonkey::ClickRay() {
    complist::TKinComponentList* rays = FForm->Lumifan1->Rays();
    // Without rays the step becomes a click anywhere; Below(0) would ask for the invalid range
    // 0..-1.
    if (rays->Count() == 0) return Click(AnyPoint(), mbLeft);
    // The unchecked cast relies on Broken, which ran after the event before and found every entry
    // to be a TRay owned by the form.
    auto* piece = static_cast<lumifan::TRay*>(rays->Items(SmallInt(Below(rays->Count()))));
    int last = piece->Points()->Count() - 1;
    // A last segment takes two points, and the parent is needed to turn the point into screen
    // coordinates.
    if (last < 1 || piece->Parent() == nullptr) return Click(AnyPoint(), mbLeft);
    SmallInt x0, y0, x1, y1;
    piece->Points()->GetPoint(last - 1, x0, y0);
    piece->Points()->GetPoint(last, x1, y1);
    // Somewhere in the half of the segment nearer its end, but short of the end itself: on a
    // segment from x = 100 to x = 200 the press falls between 150 and 195.
    double t = std::uniform_real_distribution<double>(0.5, 0.95)(FRandom);
    TPoint on = Point(SmallInt(x0 + (x1 - x0) * t), SmallInt(y0 + (y1 - y0) * t));
    ++FFigures.RayPresses;
    return "ray " + piece->Name() + ": " +
           Click(piece->Parent()->ClientToScreen(on), Below(4) == 0 ? mbRight : mbLeft);
}

std::string TMonkey::PressKey() {
    static const Word keys[] = {VK_TAB,   VK_SPACE, VK_RETURN, VK_ESCAPE, VK_LEFT,
                                VK_RIGHT, VK_UP,    VK_DOWN,   'A',       '1'};
    Word key = keys[Below(std::size(keys))];
    TShiftState shift = Below(4) == 0 ? ssShift : 0;
    const bool types = key == VK_SPACE || key == 'A' || key == '1';
    FHost.Keystroke(key, shift, types ? char(key) : 0);
    return "key " + std::to_string(key) + (shift ? " with shift" : "");
}

std::string TMonkey::Step() {
    std::string what;
    int roll = Below(100);
    if (roll < 30) {
        TPoint p = AnyPoint();
        FHost.MouseMove(p);
        what = "move to " + Where(p);
    } else if (roll < 40) {
        TPoint p = AnyPoint();
        TMouseButton b = AnyButton();
        FHost.MouseDown(p, b);
        what = "press " + std::to_string(b) + " at " + Where(p);
    } else if (roll < 50) {
        TPoint p = AnyPoint();
        TMouseButton b = AnyButton();
        FHost.MouseUp(p, b);
        what = "release " + std::to_string(b) + " at " + Where(p);
    } else if (roll < 58) {
        what = "Lumifan " + Click(FForm->Lumifan1->ClientToScreen(Point(12, 12)), mbLeft);
    } else if (roll < 72) {
        what = ClickRay();
    } else if (roll < 80) {
        what = PressKey();
    } else if (roll < 84) {
        FHost.Deactivate();
        what = "focus lost";
    } else if (roll < 88) {
        FHost.Activate(FForm->Handle());
        what = "focus back";
    } else {
        Cardinal ms = Cardinal(Below(1500));
        FHost.Advance(ms);
        what = "clock +" + std::to_string(ms) + " ms";
    }
    FSession.Process();
    return what;
}

void TMonkey::Count() {
    int pieces = FForm->Lumifan1->Rays()->Count();
    // A drop is the change from no pieces to some. Counts of 0, 3, 3, 0, 2 after successive events
    // make two drops; rays replaced within a single event are not counted again.
    if (pieces > 0 && !FRaysShown) ++FFigures.Drops;
    FRaysShown = pieces > 0;
    FFigures.MostPieces = std::max(FFigures.MostPieces, pieces);
    TControl* selected = FForm->Lumifan1->SelectedTarget();
    // Losing the selection counts as a change too, as does going from one target to another.
    if (selected != FLastSelected) ++FFigures.Selections;
    FLastSelected = selected;
}

// Compares pointers only, so it is safe to ask about a component that may be gone.
bool Owns(const TComponent* owner, const TComponent* c) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i) == c) return true;
    return false;
}

// Home on the form, beside the source after a click, or on the selected target.
std::string TMonkey::MarkerBroken() const {
    const TControl* m = FForm->Image1;
    auto at = [m](const TControl* parent, int left, int top) {
        return m->Parent() == parent && m->Left() == left && m->Top() == top;
    };
    if (at(FForm, demo::ImageLeft, demo::ImageTop)) return "";
    const TControl* s = FForm->Lumifan1->Source();
    // The marker's lower right corner lies at the source's centre, then 2 pixels down. A 40 x 40
    // source at 100,100 and a 16 x 16 marker give left 20 + 100 - 16 = 104 and top 20 + 100 - 16 +
    // 2 = 106.
    if (s != nullptr && at(s->Parent(), s->Width() / 2 + s->Left() - m->Width(),
                           s->Height() / 2 + s->Top() - m->Height() + 2))
        return "";
    const TControl* t = FForm->Lumifan1->SelectedTarget();
    if (t != nullptr) {
        int left = (t->Width() - m->Width()) / 2, top = (t->Height() - m->Height()) / 2;
        // A windowed target holds the marker itself, centred in its own coordinates: 40 wide with
        // a marker of 16 gives left 12. A graphic control can't be a parent, so there the marker
        // sits in the target's parent, shifted by the target's position: at left 300 it is 312.
        if (Is<TWinControl>(t) ? at(t, left, top)
                               : at(t->Parent(), left + t->Left(), top + t->Top()))
            return "";
    }
    return "the marker is at " + std::to_string(m->Left()) + "," + std::to_string(m->Top()) +
           " in " + (m->Parent() ? m->Parent()->Name() : "no parent") +
           ", none of its three places";
}

std::string TMonkey::Broken() const {
    lumifan::TLumifan* button = FForm->Lumifan1;
    complist::TKinComponentList* rays = button->Rays();
    for (SmallInt i = 0; i < rays->Count(); ++i) {
        TComponent* piece = rays->Items(i);
        if (!Owns(FForm, piece)) return "entry " + std::to_string(i) + " of Rays is gone";
        const auto* ray = Cast<lumifan::TRay>(piece);
        if (ray == nullptr) return "entry " + std::to_string(i) + " of Rays is no ray";
        if (GetParentForm(ray) != FForm) return "ray " + piece->Name() + " is not on the form";
    }
    if (rays->Count() > 0 && (button->AuxBox() == nullptr || !Owns(Application, button->AuxBox())))
        return "rays are shown without their box";
    TControl* selected = button->SelectedTarget();
    if (selected != nullptr && button->Targets()->IndexOf(selected) < 0)
        return "SelectedTarget is no target";
    if (std::string marker = MarkerBroken(); !marker.empty()) return marker;
    TCustomForm* active = Screen->ActiveForm();
    bool listed = false;
    for (int i = 0; i < Screen->FormCount(); ++i) listed = listed || Screen->Forms(i) == active;
    if (active != nullptr && !listed) return "the active form is not on the desktop";
    if (!FHost.MessageBoxes().empty())
        return "an exception reached the application: " + FHost.MessageBoxes().front();
    return "";
}

int Run(unsigned seed, long events) {
    THeadlessSession session(DesktopWidth, DesktopHeight);
    RegisterStandardControls();
    lumifan::RegisterLumifan();
    Application->CreateForm(demo::Form1);
    demo::Form1->Show();
    session.Process();

    TMonkey monkey(seed, session, demo::Form1);
    for (long i = 1; i <= events; ++i) {
        std::string what;
        std::string broken;
        try {
            what = monkey.Step();
            broken = monkey.Broken();
        } catch (const std::exception& e) {
            broken = std::string("an exception escaped: ") + e.what();
        }
        if (!broken.empty()) {
            std::fprintf(stderr, "demo_monkey %u %ld: after event %ld (%s): %s\n", seed, events, i,
                         what.c_str(), broken.c_str());
            return 1;
        }
        monkey.Count();
    }
    const TFigures& f = monkey.Figures();
    std::printf("demo_monkey %u %ld: %ld events, %ld drops, %ld presses on rays, %ld changes of "
                "the selected target, at most %d ray pieces; every invariant held\n",
                seed, events, events, f.Drops, f.RayPresses, f.Selections, f.MostPieces);
    demo::Form1->Close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Text that is no number reads as 0: as a seed that is a seed like any other, as a count it
    // means a run without events.
    unsigned seed = argc > 1 ? unsigned(std::strtoul(argv[1], nullptr, 10)) : 1;
    long events = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
    if (argc > 3 || events < 0) {
        std::fprintf(stderr, "usage: demo_monkey [SEED [EVENTS]]\n");
        // Distinct from 1, which stands for a broken invariant.
        return 2;
    }
    return Run(seed, events);
}
