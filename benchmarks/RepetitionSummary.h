#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Google Benchmark's console table, and each case's figure (one of its counters) from
// every repetition it reports, for a summary of medians and fastest runs. Only reported
// repetitions count: the shorter runs (1, 10, 100 ... iterations) that find the iteration
// count, and the aggregates over the repetitions, would pull both off the runs shown.
class RepetitionSummary : public benchmark::ConsoleReporter
{
public:
    explicit RepetitionSummary (std::string counterName);

    void ReportRuns (const std::vector<Run>& reports) override;

    // Every reported repetition's figure, by case: the benchmark's function name, followed
    // by its arguments if it has any.
    const std::map<std::string, std::vector<double>>& getFigures() const noexcept { return figures; }

    static double median (std::vector<double> values);
    static double fastest (const std::vector<double>& values);

private:
    static std::string caseName (const Run& run);

    const std::string counter;
    std::map<std::string, std::vector<double>> figures;
};
