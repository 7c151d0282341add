// Drops painted on a screen of 1, 2 and 3 device pixels a pixel: the image shown has s x s
// the form's pixels, each pixel of a line or shape a block there and text drawn at its
// resolution, so a drop at 2 paints four times the pixels of one at 1.
#include "bench/bench.h"
#include "bench/scene.h"

namespace bench {
namespace {

// The desktop's scale while a case runs: the forms it shows are drawn at it.
class TScaleScope {
public:
    explicit TScaleScope(int scale) { Session().Host().SetDesktopScale(scale); }
    TScaleScope(const TScaleScope&) = delete;
    TScaleScope& operator=(const TScaleScope&) = delete;
    ~TScaleScope() { Session().Host().SetDesktopScale(1); }
};

void DemoDropAt(benchmark::State& state) {
    TScaleScope scale(int(state.range(0)));
    DemoDrop(state);
}

// A drop of many rays over panels, most of the form repainted.
void PanelsDropAt(benchmark::State& state) {
    TScaleScope scale(int(state.range(1)));
    TDropScene scene;
    MakePanelsScene(scene, int(state.range(0)));
    TimeDrops(state, scene);
}

} // namespace

void RegisterScaleBenchmarks() {
    AddCase("scale/demo", DemoDropAt)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
    AddCase("scale/drop", PanelsDropAt)
        ->Args({100, 1})
        ->Args({100, 2})
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
