#include "engine/FeedbackFilter.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvetta
{
namespace
{

using test::sameBits;

struct SnapCase
{
    const char* name;
    float input;
    float output;
};

const float justAboveTheSnap = std::nextafter (1.0e-8f, 1.0f);

const SnapCase snapCases[] = {
    { "a quarter", 0.25f, 0.25f },
    { "just above 1e-8", justAboveTheSnap, justAboveTheSnap },
    { "just below -1e-8", -justAboveTheSnap, -justAboveTheSnap },
    { "1e-8", 1.0e-8f, 0.0f },
    { "-1e-8", -1.0e-8f, 0.0f },
    { "3e-9", 3.0e-9f, 0.0f },
    { "1e-30", 1.0e-30f, 0.0f },
    { "NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f },
};

// The framework's step snaps the same outputs to zero on every processor, before its state
// takes them: arm64 renders the bits of x86-64 only so. The filter passes its input on and
// adds its last output (y[n] = x[n] + y[n-1]), so the second output, from silence, is the
// first one as the state kept it.
TEST (FeedbackFilterTest, SnapsTinyOutputsOnEveryProcessor)
{
    for (const auto& snap : snapCases)
    {
        FeedbackFilter filter;
        filter.setCoefficients (juce::IIRCoefficients (1.0, 0.0, 0.0, 1.0, -1.0, 0.0));

        const float first = filter.processSingleSampleRaw (snap.input);
        const float second = filter.processSingleSampleRaw (0.0f);

        EXPECT_TRUE (sameBits (first, snap.output)) << snap.name << ": " << first;
        EXPECT_TRUE (sameBits (second, snap.output)) << snap.name << ": " << second;
    }
}

} // namespace
} // namespace morvetta
