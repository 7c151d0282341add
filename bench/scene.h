// The scenes the benchmarks time: a shown form on the headless back end with controls and
// graph links on it, built the way a program builds them.
#pragma once

#include "bench/bench.h"
#include "graphlnk/graphlnk.h"
#include "lumifan/lumifan.h"

#include "vcl/platform/headlesssession.h"
#include "vcl/ui/forms.h"

#include <functional>
#include <vector>

namespace bench {

using namespace vcl;

// The desktop every scene stands on; large enough for the tallest form.
inline constexpr int DesktopWidth = 1280;
inline constexpr int DesktopHeight = 1100;

// The headless session the benchmarks run in, begun by the first call.
THeadlessSession& Session();
// What the loop does before it waits for input: posted messages, then the painting.
// Whichever back end the program runs on, the headless one or a display's.
inline void Settle() {
    Application->ProcessMessages();
    // A back end shows what was painted when the loop waits; the deadline is now.
    Backend().WaitInput(Backend().TickCount());
}

// A shown, borderless form at the desktop's origin, so its client coordinates are the
// surface's and the desktop's.
TForm* ShowForm(int width, int height);

// A source control at the left middle of a 1000 x 1000 form and targets in columns on the
// right half, one column of 100 at a time, 10 pixels apart.
struct TFan {
    TForm* Form = nullptr;
    TControl* Source = nullptr;
    std::vector<TControl*> Targets;
    std::vector<graphlnk::TGraphLink*> Links;
    ~TFan();
};

void MakeFan(TFan& fan, int targets);
// A link from the source to a target, styled as a ray: an arrow head at the end.
graphlnk::TGraphLink* AddRay(TFan& fan, TControl* target);
void AddRays(TFan& fan);

// A Lumifan button at the left middle of a 1000 x 1000 form, its rays styled after a model
// with a head at the end, and its targets: small rectangles.
struct TDropScene {
    TForm* Form = nullptr;
    lumifan::TLumifan* Button = nullptr;
    ~TDropScene();
};

// passAbove: 20 panels in the middle of the form, the targets in columns on its right.
void MakePanelsScene(TDropScene& scene, int targets);
// passUnder: the targets in ten groups, each three panels deep.
void MakeNestedScene(TDropScene& scene, int targets);

// The same two forms as users build them, with push buttons for targets, each showing its
// name, and room for 3,000 of them: passAbove, the buttons in columns of 100 on the right of
// 20 panels, which a ray crosses with the buttons in front of its own; passUnder, the
// buttons in ten groups three panels deep, 300 to a group.
void MakeButtonPanelsScene(TDropScene& scene, int targets);
void MakeButtonNestedScene(TDropScene& scene, int targets);
// A press and a release on the scene's button, as a user clicks it, and the loop until the
// drop is painted.
void ClickButton(TDropScene& scene);
// Times `click`, a click on the button of the form, at each turn of the state; each click's
// end removes the rays, untimed. The pieces of the last drop are reported.
void TimeClicks(benchmark::State& state, lumifan::TLumifan* button, TCustomForm* form,
                const std::function<void()>& click);
// Times the scene's button dropping its rays, painted, at each turn of the state; their
// removal is untimed. The pieces of the last drop are reported.
void TimeDrops(benchmark::State& state, TDropScene& scene);
// The demo form's drop through a click on its button (demo_bench.cpp).
void DemoDrop(benchmark::State& state);

} // namespace bench
