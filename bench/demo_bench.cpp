// The demo's main form: a click on its Lumifan button as a user makes it, and reading its
// stored description beside writing it.
#include "bench/bench.h"
#include "bench/scene.h"

#include "demo/Unit1.h"

#include "vcl/core/filer.h"
#include "vcl/core/streams.h"

#include <memory>

namespace bench {
namespace {

demo::TForm1* ShowDemoForm() {
    auto* form = CreateForm<demo::TForm1>(Application);
    form->Show();
    Settle();
    return form;
}

demo::TForm1* ReadDemoForm() {
    auto* form = new demo::TForm1(nullptr);
    ReadComponentRes("TFORM1", form);
    return form;
}

// The first form read in a program also loads the fonts; that is not reading.
void DemoRead(benchmark::State& state) {
    ReadDemoForm()->Free();
    for (auto _ : state) {
        demo::TForm1* form = ReadDemoForm();
        state.PauseTiming();
        form->Free();
        state.ResumeTiming();
    }
}

// The floor: writing the form that reading made, each time into a new stream that is freed
// outside the timing as the form read is, so that both pay the same for pausing the clock.
void DemoWrite(benchmark::State& state) {
    demo::TForm1* form = ReadDemoForm();
    for (auto _ : state) {
        auto stream = std::make_unique<TMemoryStream>();
        WriteComponentToStream(*stream, form);
        benchmark::DoNotOptimize(stream->Bytes().data());
        state.PauseTiming();
        stream.reset();
        state.ResumeTiming();
    }
    form->Free();
}

} // namespace

// A press and a release on the button, and the loop until the drop is painted.
void DemoDrop(benchmark::State& state) {
    demo::TForm1* form = ShowDemoForm();
    const TPoint button = form->Lumifan1->ClientToScreen(Point(12, 12));
    TimeClicks(state, form->Lumifan1, form, [&] { Session().Click(button); });
    form->Free();
    Settle();
}

void RegisterDemoBenchmarks() {
    AddCase("demo/drop", DemoDrop)->Unit(benchmark::kMillisecond);
    AddCase("demo/read", DemoRead)->Unit(benchmark::kMicrosecond);
    AddCase("demo/write", DemoWrite)->Unit(benchmark::kMicrosecond);
}

} // namespace bench
