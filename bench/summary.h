// The summary the benchmark programs print after their cases: each figure beside its floor,
// both measured in the same run, with the ratio and the bound it has to keep.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace bench {

// A figure: a case's time over its floor's, or over a fixed time when the floor is a
// deadline such as one frame. A bound of 0 marks a figure shown for comparison only.
struct TFigure {
    const char* What;
    const char* Case;
    const char* Floor; // null: FloorSeconds is the floor
    double FloorSeconds;
    double Bound;
    // Both times over the pieces their cases made.
    bool PerPiece = false;
};

// One 60 Hz frame, the deadline of the figures that have no floor of their own.
inline constexpr double Frame = 1 / 60.0;

// The console output as usual; each case's CPU time per iteration, the fastest of its
// repetitions, kept for the summary, which prints the figures and then what Epilogue adds.
class TSummaryReporter : public benchmark::ConsoleReporter {
public:
    TSummaryReporter(std::span<const TFigure> figures,
                     std::function<void(const TSummaryReporter&)> epilogue = {})
        : FFigures(figures), FEpilogue(std::move(epilogue)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // A counter of a case, the fastest repetition's; 0 when it has none.
    double Counter(const std::string& run, const std::string& name) const;

private:
    void Print(const TFigure& f) const;
    static std::string Time(double seconds);

    std::span<const TFigure> FFigures;
    std::function<void(const TSummaryReporter&)> FEpilogue;
    std::map<std::string, double> FSeconds;
    std::map<std::string, std::map<std::string, double>> FCounters;
};

} // namespace bench
