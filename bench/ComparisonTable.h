#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Which number of a benchmark's result a comparison reads.
enum class TFigure { WallTime, CpuTime, Counter };

// One line of the table: a figure of the program beside the same figure of its
// floor, the least the same job could cost, measured in the same run.
struct TComparison {
    std::string Name;
    std::string Benchmark;
    std::string FloorBenchmark;
    std::string FloorIs; // what the floor does, for the legend under the table
    TFigure Figure;
    std::string Counter; // for TFigure::Counter
    std::string Unit;
    double Scale; // turns seconds, or the counter's own unit, into Unit
    double Target; // the largest ratio that passes; 0 for none
};

// A line of the table for a figure held to a fixed limit rather than to a
// measured floor (a size against its budget): a benchmark's counter, the
// limit in the floor's column and the ratio's target 1.
struct TBudget {
    std::string Name;
    std::string Benchmark;
    std::string Counter;
    std::string Unit;
    double Scale; // turns the counter's own unit into Unit
    double Limit; // in Unit
    std::string LimitIs; // what the limit is, for the legend under the table
};

// The usual console report of the aggregates, then the comparisons as one
// table of medians, each with the spread of its repetitions.
class TComparisonReporter : public benchmark::ConsoleReporter {
public:
    TComparisonReporter(std::vector<TComparison> comparisons, std::vector<TBudget> budgets);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Every repetition of each benchmark, or its error.
    std::map<std::string, std::vector<Run>> FRepetitions;
    std::vector<TComparison> FComparisons;
    std::vector<TBudget> FBudgets;
};
