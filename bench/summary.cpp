/*
 * Collects one CPU time per case while the benchmarks report, then prints a table that sets each
 * figure's time against its floor. Times and counters are keyed by run name, so a figure has to
 * spell its cases exactly that way. A figure whose case or floor has no time gets no row.
 */
#include "bench/summary.h"

#include <cstdio>

namespace bench {

void TSummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        // Of the aggregates only "min" counts; it shares its run name with the repetitions it sums
        // up, and the lower time wins below.
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        if (run.run_type == Run::RT_Aggregate && !fastest) continue;
        const double seconds =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        auto [it, added] = FSeconds.try_emplace(run.run_name.str(), seconds);
        if (!added && seconds < it->second) it->second = seconds;
        for (const auto& [name, counter] : run.counters)
            FCounters[run.run_name.str()][name] = counter.value;
    }
}

void TSummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-46s %12s %12s %8s %6s\n", "figure", "case", "floor", "ratio", "bound");
    for (const TFigure& f : FFigures) Print(f);
    if (FEpilogue) FEpilogue(*this);
}

void TSummaryReporter::Print(const TFigure& f) const {
    const auto found = FSeconds.find(f.Case);
    const auto floorFound = f.Floor ? FSeconds.find(f.Floor) : FSeconds.end();
    if (found == FSeconds.end() || (f.Floor && floorFound == FSeconds.end())) return;
    double time = found->second;
    double floor = f.Floor ? floorFound->second : f.FloorSeconds;
    // A per-piece figure needs a named floor case. For example, 6 ms over 3000 pieces against 1 ms
    // over 1000 is 2 us to 1 us, a ratio of 2.
    if (f.PerPiece) {
        const double pieces = Counter(f.Case, "pieces"), floorPieces = Counter(f.Floor, "pieces");
        if (pieces <= 0 || floorPieces <= 0) return;
        time /= pieces;
        floor /= floorPieces;
    }
    const double ratio = time / floor;
    std::printf("%-46s %12s %12s %8.2f", f.What, Time(time).c_str(), Time(floor).c_str(), ratio);
    // The verdict uses the unrounded ratio, so with a bound of 1 a ratio of 1.004 prints as 1.00
    // and OVER.
    if (f.Bound > 0)
        std::printf(" %6.2f %s\n", f.Bound, ratio <= f.Bound ? "ok" : "OVER");
    else
        std::printf(" %6s\n", "-");
}

std::string TSummaryReporter::Time(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

double TSummaryReporter::Counter(const std::string& run, const std::string& name) const {
    const auto found = FCounters.find(run);
    if (found == FCounters.end()) return 0;
    const auto counter = found->second.find(name);
    return counter == found->second.end() ? 0 : counter->second;
}

} // namespace bench
