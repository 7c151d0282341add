// The Lumifan button's drop and removal of rays, painted, over forms with many targets.
#include "bench/bench.h"
#include "bench/memory.h"
#include "bench/scene.h"

#include <vector>

namespace bench {
namespace {

using TMaker = void (*)(TDropScene&, int);

void Drop(benchmark::State& state, TMaker make) {
    TDropScene scene;
    make(scene, int(state.range(0)));
    TimeDrops(state, scene);
}

void Remove(benchmark::State& state, TMaker make) {
    TDropScene scene;
    make(scene, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        scene.Button->DropRays();
        Settle();
        state.ResumeTiming();
        scene.Button->RemoveRays();
        Settle();
    }
}

// A click on the button of a form of push buttons, as a user makes it, until the drop is
// painted; the click's end removes the rays afterwards, untimed.
void Click(benchmark::State& state, TMaker make) {
    TDropScene scene;
    make(scene, int(state.range(0)));
    TimeClicks(state, scene.Button, scene.Form, [&] { ClickButton(scene); });
}

// What one ray piece holds on the heap once it is made and painted, and what of it is its
// point list, each as malloc counts what it hands out, averaged over many; reported as
// counters, the time is of no interest. A first drop, left out, warms the heap.
void PieceMemory(benchmark::State& state) {
    TDropScene scene;
    MakePanelsScene(scene, int(state.range(0)));
    scene.Button->DropRays();
    Settle();
    scene.Button->RemoveRays();
    Settle();
    long long piece = 0, list = 0;
    for (auto _ : state) {
        {
            THeapCount count;
            scene.Button->DropRays();
            Settle();
            piece = count.Bytes() / scene.Button->Rays()->Count();
        }
        state.PauseTiming();
        scene.Button->RemoveRays();
        Settle();
        {
            constexpr int lists = 1000;
            std::vector<graphlnk::TPointList*> made(lists);
            THeapCount count;
            for (auto*& points : made) {
                points = new graphlnk::TPointList;
                points->Add(0, 0);
                points->Add(1, 1);
            }
            list = count.Bytes() / lists;
            for (auto* points : made) points->Free();
        }
        state.ResumeTiming();
    }
    state.counters["piece_bytes"] = double(piece);
    state.counters["list_bytes"] = double(list);
}

// A form of push buttons made, shown and painted for the first time, and freed.
void Show(benchmark::State& state, TMaker make) {
    for (auto _ : state) {
        TDropScene scene;
        make(scene, int(state.range(0)));
    }
}

} // namespace

void RegisterDropBenchmarks() {
    for (int n : {10, 100, 1000}) {
        AddCase("drop/above", Drop, MakePanelsScene)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("remove/above", Remove, MakePanelsScene)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("drop/under", Drop, MakeNestedScene)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("remove/under", Remove, MakeNestedScene)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    for (int n : {100, 1000, 3000}) {
        AddCase("click/above", Click, MakeButtonPanelsScene)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("show/above", Show, MakeButtonPanelsScene)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("click/under", Click, MakeButtonNestedScene)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    AddCase("memory/piece", PieceMemory)->Arg(100)->Iterations(1);
}

} // namespace bench
