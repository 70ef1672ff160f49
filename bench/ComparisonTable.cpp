/*
 * Collects the runs of each benchmark as they finish and, at the end, prints a table that sets
 * each figure beside its floor or fixed limit. ReportRuns files single repetitions under their
 * benchmark's name and passes a shorter selection to the console. Finalize then looks up both
 * sides of each comparison, reduces them to a median and a spread, and prints the ratio with its
 * verdict. An empty optional carries failure all the way from reading a run to an "error" row. The
 * floors' descriptions are gathered meanwhile and listed last.
 */
#include "ComparisonTable.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

namespace {

using TRun = benchmark::BenchmarkReporter::Run;
// Each floor with the names of the figures it is the floor of.
using TLegend = std::vector<std::pair<std::string, std::string>>;

// Gives the figure in the unit the table shows, or nothing if the run failed or lacks the counter.
std::optional<double> Read(const TRun& run, const TComparison& comparison)
{
    if (run.error_occurred) {
        return std::nullopt;
    }
    // Units per second, 1e9 for nanoseconds, so dividing gives seconds: 2500000 ns is 0.0025 s,
    // and a scale of 1e3 makes it 2.5 ms.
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

// Judges the unrounded ratio: 1.154 against a target of 1.15 prints as 1.15 and is still a MISS.
std::string Verdict(double ratio, double target)
{
    if (target <= 0) {
        return "-";
    }
    return ratio <= target ? "pass" : "MISS";
}

// The median of the repetitions' figures and their spread: the interquartile
// range as a fraction of the median, 0 for fewer than four repetitions.
struct TSummary {
    double Median = 0;
    double Spread = 0;
    std::size_t Count = 0;
};

// Interpolates between neighbours. For 15 figures, q = 0.25 gives position 3.5, halfway between
// the fourth and fifth. The list must be sorted and not empty, since size() - 1 would wrap round.
double Quantile(const std::vector<double>& sorted, double q)
{
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    // Keeps the upper neighbour inside the list when the position is the last element, as with a
    // single figure.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (position - static_cast<double>(below));
}

template <typename TRead> std::optional<TSummary> Summarize(const std::vector<TRun>& runs, TRead read)
{
    std::vector<double> figures;
    for (const TRun& run : runs) {
        const std::optional<double> figure = read(run);
        if (!figure) {
            // One unreadable run voids the whole summary, so a failure is not hidden behind a
            // median of the rest.
            return std::nullopt;
        }
        figures.push_back(*figure);
    }
    if (figures.empty()) {
        return std::nullopt;
    }
    std::sort(figures.begin(), figures.end());
    TSummary summary { Quantile(figures, 0.5), 0, figures.size() };
    if (figures.size() >= 4 && summary.Median > 0) {
        summary.Spread = (Quantile(figures, 0.75) - Quantile(figures, 0.25)) / summary.Median;
    }
    return summary;
}

void PrintTableHeader(std::ostream& out)
{
    char line[200];
    std::snprintf(line, sizeof line, "\n%-40s %10s %6s %10s %6s %7s %7s  %s\n", "Figure (median, spread = IQR)",
        "Value", "spread", "Floor", "spread", "Ratio", "Target", "Result");
    out << line << std::string(104, '-') << '\n';
}

void PrintTableRow(std::ostream& out, const std::string& name, const std::optional<TSummary>& v,
    const std::optional<TSummary>& f, double target)
{
    char line[200];
    // The ratio divides by the floor's median, so a floor of zero counts as an error too.
    if (!v || !f || f->Median <= 0) {
        std::snprintf(line, sizeof line, "%-40s %10s\n", name.c_str(), "error");
    } else {
        char shownTarget[16] = "-";
        if (target > 0) {
            std::snprintf(shownTarget, sizeof shownTarget, "%.2f", target);
        }
        const double ratio = v->Median / f->Median;
        std::snprintf(line, sizeof line, "%-40s %10.3f %5.1f%% %10.3f %5.1f%% %7.2f %7s  %s\n", name.c_str(), v->Median,
            v->Spread * 100, f->Median, f->Spread * 100, ratio, shownTarget, Verdict(ratio, target).c_str());
    }
    out << line;
}

void PrintComparison(
    std::ostream& out, const TComparison& comparison, const std::vector<TRun>& value, const std::vector<TRun>& floor)
{
    // The same reading serves both sides, which puts them in one unit and makes the ratio a plain
    // number.
    const auto read = [&comparison](const TRun& run) { return Read(run, comparison); };
    PrintTableRow(out, comparison.Name + " (" + comparison.Unit + ")", Summarize(value, read), Summarize(floor, read),
        comparison.Target);
}

void PrintBudget(std::ostream& out, const TBudget& budget, const std::vector<TRun>& value)
{
    const auto read = [&budget](const TRun& run) -> std::optional<double> {
        const auto counter = run.counters.find(budget.Counter);
        if (run.error_occurred || counter == run.counters.end()) {
            return std::nullopt;
        }
        return counter->second.value * budget.Scale;
    };
    // The limit poses as a floor with no spread, and the target of 1.0 means not above it: 240 KB
    // against 250 gives 0.96 and passes.
    PrintTableRow(
        out, budget.Name + " (" + budget.Unit + ")", Summarize(value, read), TSummary { budget.Limit, 0, 1 }, 1.0);
}

void AddToLegend(TLegend& legend, const std::string& floorIs, const std::string& name)
{
    // Searches in order of first appearance and compares the whole text, so the list follows the
    // table.
    for (auto& [shownFloor, names] : legend) {
        if (shownFloor == floorIs) {
            names += ", " + name;
            return;
        }
    }
    legend.emplace_back(floorIs, name);
}

void PrintFloors(std::ostream& out, const TLegend& legend)
{
    out << "\nFloors:\n";
    for (const auto& [floorIs, names] : legend) {
        out << "  " << names << ": " << floorIs << '\n';
    }
}

} // namespace

TComparisonReporter::TComparisonReporter(std::vector<TComparison> comparisons, std::vector<TBudget> budgets)
    : FComparisons(std::move(comparisons))
    , FBudgets(std::move(budgets))
{
}

void TComparisonReporter::ReportRuns(const std::vector<Run>& runs)
{
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const bool repetition = run.run_type == Run::RT_Iteration;
        if (repetition || run.error_occurred) {
            // Aggregates stay out, or the median would be taken over medians as well. Failed runs
            // are kept so that their row shows an error. The key is the function's name alone, so
            // runs with different arguments would be pooled.
            FRepetitions[run.run_name.function_name].push_back(run);
        }
        // The console shows the aggregates of repeated benchmarks, and a benchmark run once as it is.
        if (!repetition || run.repetitions <= 1 || run.error_occurred) {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

void TComparisonReporter::Finalize()
{
    // The table needs every repetition, so it is printed here, after the last ReportRuns.
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    PrintTableHeader(out);
    TLegend legend;
    for (const TComparison& comparison : FComparisons) {
        const auto value = FRepetitions.find(comparison.Benchmark);
        const auto floor = FRepetitions.find(comparison.FloorBenchmark);
        // A figure filtered out of this run has no line.
        if (value != FRepetitions.end() && floor != FRepetitions.end()) {
            PrintComparison(out, comparison, value->second, floor->second);
            AddToLegend(legend, comparison.FloorIs, comparison.Name);
        }
    }
    for (const TBudget& budget : FBudgets) {
        const auto value = FRepetitions.find(budget.Benchmark);
        if (value != FRepetitions.end()) {
            PrintBudget(out, budget, value->second);
            AddToLegend(legend, budget.LimitIs, budget.Name);
        }
    }
    PrintFloors(out, legend);
}
