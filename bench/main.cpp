// The benchmark program: every case on the headless back end, then each figure beside its
// floor, both measured in the same run, with the ratio and the bound it has to keep.
#include "bench/bench.h"
#include "bench/qt_bench.h"
#include "bench/scene.h"
#include "bench/summary.h"

#include "lumifan/lumifan.h"
#include "vcl/stdctrls/stdreg.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

using bench::Frame;
using bench::TFigure;

// The heap bytes a painted ray piece may hold beyond its point list.
constexpr double PieceBytesBound = 400;

// Each name has to match what the library makes of a registered case: its AddCase name, then every
// argument after a slash. So "drop/above" with Arg(100) is found as "drop/above/100", "scale/drop"
// with Args({100, 2}) as "scale/drop/100/2", and "hittest/hit", which takes no argument, stays
// bare. Renaming a case or changing its arguments means changing its rows here too. A row without
// a second case gives Frame as its measure; a row with one gives 0 there. Bounds on growth follow
// the work: scale 2 paints 2 x 2 = 4 times the pixels and may cost 4, scale 3 may cost 9.
const TFigure Figures[] = {
    {"demo form: a click's drop, painted, in frames", "demo/drop", nullptr, Frame, 1},
    {"drop of 100 over 20 panels, painted, in frames", "drop/above/100", nullptr, Frame, 1},
    {"drop of 100, 3 deep, painted, in frames", "drop/under/100", nullptr, Frame, 1},
    {"drop of 1000 over 20 panels, in frames (aim)", "drop/above/1000", nullptr, Frame, 1},
    {"drop of 1000, 3 deep, in frames (aim)", "drop/under/1000", nullptr, Frame, 1},
    {"drop of 1000 over drop of 100, over panels", "drop/above/1000", "drop/above/100", 0, 15},
    {"drop of 1000 over drop of 100, 3 deep", "drop/under/1000", "drop/under/100", 0, 15},
    {"removing 10 over dropping them, over panels", "remove/above/10", "drop/above/10", 0, 1},
    {"removing 100 over dropping them, over panels", "remove/above/100", "drop/above/100", 0, 1},
    {"removing 1000 over dropping them, over panels", "remove/above/1000", "drop/above/1000", 0, 1},
    {"removing 10 over dropping them, 3 deep", "remove/under/10", "drop/under/10", 0, 1},
    {"removing 100 over dropping them, 3 deep", "remove/under/100", "drop/under/100", 0, 1},
    {"removing 1000 over dropping them, 3 deep", "remove/under/1000", "drop/under/1000", 0, 1},
    {"repaint of 100 rays over bare cairo", "repaint/framework/100", "repaint/cairo/100", 0, 1},
    {"repaint of 1000 rays over bare cairo", "repaint/framework/1000", "repaint/cairo/1000", 0, 1},
    {"repaint of 100 rays over a plain writer", "repaint/framework/100", "repaint/plain/100", 0, 1},
    {"repaint of 1000 rays over a plain writer", "repaint/framework/1000", "repaint/plain/1000", 0,
     1},
    {"mouse move over 100 rays over the same test", "mousemove/framework/100",
     "mousemove/array/100", 0, 2},
    {"  its walk and messages alone over the test", "mousemove/messages/100", "mousemove/array/100",
     0, 0},
    {"hit test that misses over one that hits", "hittest/miss", "hittest/hit", 0, 2},
    {"reading the demo form over writing it", "demo/read", "demo/write", 0, 2},
    {"click of 100 buttons over 20 panels, in frames", "click/above/100", nullptr, Frame, 1},
    {"click of 1000 buttons over 20 panels, frames", "click/above/1000", nullptr, Frame, 1},
    {"click of 3000 buttons over 20 panels, frames", "click/above/3000", nullptr, Frame, 0},
    {"click of 100 buttons, 3 deep, in frames", "click/under/100", nullptr, Frame, 1},
    {"click of 1000 buttons, 3 deep, in frames", "click/under/1000", nullptr, Frame, 1},
    {"click of 3000 buttons, 3 deep, in frames", "click/under/3000", nullptr, Frame, 0},
    {"click of 100 buttons over the Qt scene of 100", "click/above/100", "qt/scene/100", 0, 0},
    {"click of 1000 buttons over the Qt scene", "click/above/1000", "qt/scene/1000", 0, 1},
    {"  the same over Qt antialiased", "click/above/1000", "qt/antialiased/1000", 0, 0},
    {"click of 3000 buttons over the Qt scene", "click/above/3000", "qt/scene/3000", 0, 0},
    {"click of 3000 over 1000 buttons, over panels", "click/above/3000", "click/above/1000", 0,
     3.5},
    {"  the same per piece", "click/above/3000", "click/above/1000", 0, 0, true},
    {"click of 3000 over 1000 buttons, 3 deep", "click/under/3000", "click/under/1000", 0, 3.5},
    {"form of 1000 buttons made and shown, frames", "show/above/1000", nullptr, Frame, 0},
    {"form of 3000 over 1000 buttons shown", "show/above/3000", "show/above/1000", 0, 0},
    {"demo form's drop at scale 2 over at 1", "scale/demo/2", "scale/demo/1", 0, 4},
    {"  the same at scale 3 over at 1", "scale/demo/3", "scale/demo/1", 0, 9},
    {"drop of 100 over panels at scale 2 over at 1", "scale/drop/100/2", "scale/drop/100/1", 0, 4},
    {"100 links made and painted, in frames", "links/create/100", nullptr, Frame, 0},
    {"making 1000 links over making 100", "links/create/1000", "links/create/100", 0, 0},
    {"1000 links made, redraw off, in frames", "links/held/1000", nullptr, Frame, 1},
    {"making 1000 over 100 links, redraw off", "links/held/1000", "links/held/100", 0, 12},
};

// What one ray piece holds on the heap, beside its bound.
void PrintMemory(const bench::TSummaryReporter& summary) {
    // The library adds "/iterations:1" to the name because the case fixes its iterations, so
    // changing Arg(100) or Iterations(1) where it is registered changes this name as well.
    const double piece = summary.Counter("memory/piece/100/iterations:1", "piece_bytes");
    const double list = summary.Counter("memory/piece/100/iterations:1", "list_bytes");
    // PieceMemory starts both figures at 0 and fills them in as it runs, so the table is printed
    // only when both were really measured.
    if (piece > 0 && list > 0) {
        // The bytes counted for a piece include its point list, so the list's share, measured
        // apart on lists of two points, comes off. With 620 and 260 bytes, 360 are left, which is
        // within 400; exactly 400 still passes.
        const double beyond = piece - list;
        std::printf("\n%-46s %12s %12s %8s\n", "memory", "piece", "point list", "bound");
        // Ten digits and " B" fill the twelve columns of the heading above, six and " B" its
        // eight. OVER is only printed and does not reach the exit status.
        std::printf("%-46s %10.0f B %10.0f B %6.0f B %s\n",
                    "heap a ray piece holds beyond its point list", beyond, list, PieceBytesBound,
                    beyond <= PieceBytesBound ? "ok" : "OVER");
    }
}

} // namespace

int main(int argc, char** argv) {
    bench::Session();
    // Both sets of classes are registered before any case runs, as the demo cases read their form
    // from its stored description.
    vcl::RegisterStandardControls();
    lumifan::RegisterLumifan();
    // These calls only add cases to the library's list; nothing is timed until
    // RunSpecifiedBenchmarks.
    bench::RegisterLinkBenchmarks();
    bench::RegisterDropBenchmarks();
    bench::RegisterDemoBenchmarks();
    bench::RegisterScaleBenchmarks();
#ifdef LUMIFAN_BENCH_QT
    // Without this symbol no "qt/" case exists, though Figures still names them.
    bench::RegisterQtBenchmarks();
#endif
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so whatever is left beside the
    // program's name, such as a mistyped flag, ends the program with 1 before anything is
    // measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TSummaryReporter reporter(Figures, PrintMemory);
    // The reporter takes the place of the library's console output. It is passed by address and
    // stays owned here, so it has to live until the run is over.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
