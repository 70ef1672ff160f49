#include "ComparisonTable.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

namespace {

using TRun = benchmark::BenchmarkReporter::Run;
// Each floor with the names of the figures it is the floor of.
using TLegend = std::vector<std::pair<std::string, std::string>>;

std::optional<double> Read(const TRun& run, const TComparison& comparison)
{
    if (run.error_occurred) {
        return std::nullopt;
    }
    const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
    switch (comparison.Figure) {
    case TFigure::WallTime:
        return run.GetAdjustedRealTime() / perSecond * comparison.Scale;
    case TFigure::CpuTime:
        return run.GetAdjustedCPUTime() / perSecond * comparison.Scale;
    case TFigure::Counter: {
        const auto counter = run.counters.find(comparison.Counter);
        if (counter == run.counters.end()) {
            return std::nullopt;
        }
        return counter->second.value * comparison.Scale;
    }
    }
    return std::nullopt;
}

std::string Verdict(double ratio, double target)
{
    if (target <= 0) {
        return "-";
    }
    return ratio <= target ? "pass" : "MISS";
}

void PrintTableHeader(std::ostream& out)
{
    char line[160];
    std::snprintf(line, sizeof line, "\n%-34s %10s %10s %7s %7s  %s\n", "Figure (median)", "Value", "Floor", "Ratio",
        "Target", "Result");
    out << line << std::string(82, '-') << '\n';
}

void PrintTableRow(std::ostream& out, const TComparison& comparison, const TRun& value, const TRun& floor)
{
    const std::string name = comparison.Name + " (" + comparison.Unit + ")";
    const std::optional<double> v = Read(value, comparison);
    const std::optional<double> f = Read(floor, comparison);
    char line[160];
    if (!v || !f || *f <= 0) {
        std::snprintf(line, sizeof line, "%-34s %10s\n", name.c_str(), "error");
    } else {
        char target[16] = "-";
        if (comparison.Target > 0) {
            std::snprintf(target, sizeof target, "%.2f", comparison.Target);
        }
        const double ratio = *v / *f;
        std::snprintf(line, sizeof line, "%-34s %10.3f %10.3f %7.2f %7s  %s\n", name.c_str(), *v, *f, ratio, target,
            Verdict(ratio, comparison.Target).c_str());
    }
    out << line;
}

void AddToLegend(TLegend& legend, const TComparison& comparison)
{
    for (auto& [floorIs, names] : legend) {
        if (floorIs == comparison.FloorIs) {
            names += ", " + comparison.Name;
            return;
        }
    }
    legend.emplace_back(comparison.FloorIs, comparison.Name);
}

void PrintFloors(std::ostream& out, const TLegend& legend)
{
    out << "\nFloors:\n";
    for (const auto& [floorIs, names] : legend) {
        out << "  " << names << ": " << floorIs << '\n';
    }
}

} // namespace

TComparisonReporter::TComparisonReporter(std::vector<TComparison> comparisons)
    : FComparisons(std::move(comparisons))
{
}

void TComparisonReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (single || median || run.error_occurred) {
            FResults[run.run_name.function_name] = run;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void TComparisonReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    PrintTableHeader(out);
    TLegend legend;
    for (const TComparison& comparison : FComparisons) {
        const auto value = FResults.find(comparison.Benchmark);
        const auto floor = FResults.find(comparison.FloorBenchmark);
        // A figure filtered out of this run has no line.
        if (value != FResults.end() && floor != FResults.end()) {
            PrintTableRow(out, comparison, value->second, floor->second);
            AddToLegend(legend, comparison);
        }
    }
    PrintFloors(out, legend);
}
