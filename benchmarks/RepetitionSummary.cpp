#include "RepetitionSummary.h"

#include <algorithm>

#include <unistd.h>

// In colour on a terminal only, as Google Benchmark's own console does by default.
RepetitionSummary::RepetitionSummary (std::string counterName)
    : ConsoleReporter (isatty (STDOUT_FILENO) != 0 ? OO_Color : OO_None), counter (std::move (counterName))
{
}

// A case with arguments is named with them, "block/32", so that each argument is a case.
std::string RepetitionSummary::caseName (const Run& run)
{
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

void RepetitionSummary::ReportRuns (const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns (reports);

    for (const auto& run : reports)
    {
        const auto figure = run.counters.find (counter);
        if (run.run_type == Run::RT_Iteration && ! run.error_occurred && figure != run.counters.end())
            figures[caseName (run)].push_back (figure->second.value);
    }
}

double RepetitionSummary::median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

double RepetitionSummary::fastest (const std::vector<double>& values)
{
    return *std::min_element (values.begin(), values.end());
}
