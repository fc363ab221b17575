#include "RepetitionSummary.h"

#include <gtest/gtest.h>

namespace
{
constexpr double secondsPerIteration = 0.001;
constexpr int repetitions = 3;

// Each iteration takes a millisecond of Google Benchmark's manual clock, so the runs it
// makes to find the iteration count are the same on every machine; each run's figure is
// its iteration count.
void countsItsIterations (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (secondsPerIteration);
    state.counters["figure"] = static_cast<double> (state.iterations());
}

// Google Benchmark first runs a case for 1, 10, 100 ... iterations until a run lasts the
// minimum time; only that run and the repetitions after it are reported, followed by their
// mean, median and deviation. A run that lasts the minimum time has at least
// minTime / secondsPerIteration iterations; every shorter one has fewer.
TEST (RepetitionSummaryTest, TakesEachReportedRepetitionOnceAndNothingElse)
{
    const struct
    {
        const char* name;
        double minTime;
    } cases[] = { { "short", 0.05 }, { "long", 0.4 } };

    for (const auto& c : cases)
        benchmark::RegisterBenchmark (c.name, countsItsIterations)->UseManualTime()->MinTime (c.minTime)->Repetitions (repetitions);
    RepetitionSummary summary ("figure");
    benchmark::RunSpecifiedBenchmarks (&summary, "short|long");
    benchmark::ClearRegisteredBenchmarks();

    ASSERT_EQ (summary.getFigures().size(), std::size (cases));
    for (const auto& c : cases)
    {
        const auto& figures = summary.getFigures().at (c.name);
        ASSERT_EQ (figures.size(), static_cast<std::size_t> (repetitions)) << c.name;
        for (auto figure : figures)
        {
            EXPECT_GE (figure, c.minTime / secondsPerIteration) << c.name;
            EXPECT_EQ (figure, figures.front()) << c.name;
        }
        EXPECT_EQ (RepetitionSummary::median (figures), figures.front()) << c.name;
        EXPECT_EQ (RepetitionSummary::fastest (figures), figures.front()) << c.name;
    }
}

// Each argument of a case is a case of its own: the figures of block sizes 32 and 512
// must not be taken together.
TEST (RepetitionSummaryTest, KeepsTheArgumentsOfACaseApart)
{
    benchmark::RegisterBenchmark ("sized", countsItsIterations)->UseManualTime()->MinTime (0.05)->Arg (32)->Arg (512)->Repetitions (repetitions);
    RepetitionSummary summary ("figure");
    benchmark::RunSpecifiedBenchmarks (&summary, "sized");
    benchmark::ClearRegisteredBenchmarks();

    ASSERT_EQ (summary.getFigures().size(), 2u);
    for (const auto* name : { "sized/32", "sized/512" })
        EXPECT_EQ (summary.getFigures().at (name).size(), static_cast<std::size_t> (repetitions)) << name;
}

TEST (RepetitionSummaryTest, MedianAndFastestOfRecordedFigures)
{
    const std::vector<double> figures { 19.9, 16.56, 15.8, 17.0, 16.9 };
    EXPECT_EQ (RepetitionSummary::median (figures), 16.9);
    EXPECT_EQ (RepetitionSummary::fastest (figures), 15.8);
}

} // namespace
