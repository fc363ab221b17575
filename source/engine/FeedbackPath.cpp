/*
 * Carries a stretch of stereo grain sums through the filters and limiters, then mixes the result
 * with the input into the delay lines. updateLimiters and updateFilters bring the members up to
 * the current settings first. filterAndLimit leaves filtered but still unlimited samples in the
 * buffers and the limiters' work in the lanes; applyLimiters multiplies the gains in, and
 * writeLines then takes those wet signals. The sample loops advance local copies of the filter
 * state, which go back to the members at the end of each stretch.
 */
#include "engine/FeedbackPath.h"

#include "engine/EngineConstants.h"
#include "engine/LaneDispatch.h"
#include "engine/LimiterRecursion.h"
#include "engine/StereoFilterStages.h"

#include <cmath>

namespace morvetta
{

// Only a reference is kept, so the inputs must outlive this object.
FeedbackPath::FeedbackPath (const EngineInputs& engineInputs) noexcept
    : inputs (engineInputs)
{
}

void FeedbackPath::prepare (double rate) noexcept
{
    sampleRate = rate;
    // updateFilters compares settings but not the rate: without this, a new rate under unmoved
    // controls would keep coefficients formed for the old one.
    followedFilters = unsetFilters;
    limiterL.prepare (rate);
    limiterR.prepare (rate);
}

void FeedbackPath::updateLimiters() noexcept
{
    // Both channels share the thresholds. The sidechain limiter handed to filterAndLimit is not
    // set here.
    for (auto* limiter : { &limiterL, &limiterR })
    {
        limiter->setRmsThreshold (inputs.rmsLimit.get());
        limiter->setPeakThreshold (inputs.peakLimit.get());
    }
}

void FeedbackPath::updateFilters() noexcept
{
    const auto settings = FeedbackFilterSettings::read (inputs);

    if (settings.lowCutHz != followedFilters.lowCutHz)
        setBoth (highPassL, highPassR, settings.highPass (sampleRate));

    if (settings.highCutHz != followedFilters.highCutHz)
        setBoth (lowPassL, lowPassR, settings.lowPass (sampleRate));

    if (! settings.sameEqualiser (followedFilters))
        setBoth (equaliserL, equaliserR, settings.equaliser (sampleRate));

    // Replaced only after all three comparisons; any earlier, and a moved setting would look
    // already followed.
    followedFilters = settings;
}

void FeedbackPath::setBoth (FeedbackFilter& left, FeedbackFilter& right, const juce::IIRCoefficients& coefficients) noexcept
{
    // Only the coefficients change. The running state stays, so the filter goes on from where the
    // signal left it.
    left.setCoefficients (coefficients);
    right.setCoefficients (coefficients);
}

// A working copy of the six filters for the length of one loop. Nothing reaches the path's members
// until store is called; without that call the next stretch would start from the old state.
template<typename Lanes>
struct FeedbackPath::StereoFilters
{
    explicit StereoFilters (const FeedbackPath& path) noexcept
        : highPass (path.highPassL, path.highPassR)
        , lowPass (path.lowPassL, path.lowPassR)
        , equaliser (path.equaliserL, path.equaliserR)
    {
    }

    typename Lanes::Vector process (typename Lanes::Vector sums) noexcept
    {
        return equaliser.process (lowPass.process (highPass.process (sums)));
    }

    void store (FeedbackPath& path) const noexcept
    {
        highPass.store (path.highPassL, path.highPassR);
        lowPass.store (path.lowPassL, path.lowPassR);
        equaliser.store (path.equaliserL, path.equaliserR);
    }

    StereoBiquad<Lanes> highPass, lowPass, equaliser;
};

void FeedbackPath::filter (float* left, float* right, int count, VectorPath path) noexcept
{
    lanes::withLanes (path, [&] (auto lanes)
                      {
                          using Lanes = typename decltype (lanes)::Quad;
                          StereoFilters<Lanes> filters (*this);

                          for (int i = 0; i < count; ++i)
                          {
                              const auto out = filters.process (Lanes::pair (left[i], right[i]));
                              left[i] = Lanes::first (out);
                              right[i] = Lanes::second (out);
                          }

                          filters.store (*this); });
}

// The recursions of the all-pass, the three filters and the limiters each take several
// operations' latency per sample; in one loop they run side by side. The divider would
// still queue them all, were it not left with the two divisions that sit on a recursion.
template<typename Lanes, bool modulated>
MORVETTA_BUILT_INTO_CALLER void FeedbackPath::filterAndLimitWith (float* left, float* right, const float* side, ModulationAllpass* allpass, RmsPeakLimiter& sidechain, LimiterLanes& lanes, int count) noexcept
{
    // The all-pass pointer is followed only when modulated is true, so it may be null otherwise.
    auto modulation = modulated ? StereoAllpass<Lanes> (*allpass) : StereoAllpass<Lanes>();
    StereoFilters<Lanes> filters (*this);
    // The order fixes the lanes: left and right in the first pair, the sidechain in the second, as
    // joined for the recursion's step below. The list given to finish must match it.
    const LimiterLanes::Limiters limiters { &limiterL, &limiterR, &sidechain };
    LimiterRecursion<Lanes> recursion (limiters);

    for (int i = 0; i < count; ++i)
    {
        auto sums = Lanes::pair (left[i], right[i]);
        if constexpr (modulated)
            sums = modulation.process (sums);

        const auto out = filters.process (sums);
        left[i] = Lanes::first (out);
        right[i] = Lanes::second (out);

        recursion.step (Lanes::joinPairs (out, Lanes::broadcast (side[i])));
        // Kept for every sample, since finish works out the rest from these records once the
        // recursions are done.
        Lanes::store (lanes.recordedMeanSquareSumAt (i).lane, recursion.state.meanSquareSum);
        Lanes::store (lanes.recordedSmoothedPeakGainAt (i).lane, recursion.state.smoothedPeakGain);
    }

    if constexpr (modulated)
        modulation.store (*allpass);
    filters.store (*this);
    recursion.store (limiters);
}

void FeedbackPath::filterAndLimit (float* left, float* right, const float* side, ModulationAllpass* allpass, RmsPeakLimiter& sidechain, LimiterLanes& lanes, int count, VectorPath path) noexcept
{
    lanes::withLanes (path, [&] (auto vector)
                      {
                          using Lanes = typename decltype (vector)::Quad;
                          // Chosen once for the stretch, which keeps the test out of the sample
                          // loop.
                          if (allpass != nullptr)
                              filterAndLimitWith<Lanes, true> (left, right, side, allpass, sidechain, lanes, count);
                          else
                              filterAndLimitWith<Lanes, false> (left, right, side, allpass, sidechain, lanes, count); });

    lanes.finish ({ &limiterL, &limiterR, &sidechain }, count, path);
}

void FeedbackPath::applyLimiters (float* left, float* right, const LimiterLanes& lanes, int count, LimiterActivity& activity) noexcept
{
    // Each level covers both channels by the larger one: 0.2 on the left and 0.5 on the right
    // raise it by way of 0.5. The sidechain's lane is left out.
    const auto* rms = lanes.largestRmsActivity().lane;
    const auto* peak = lanes.largestPeakActivity().lane;
    LimiterActivity::raise (activity.rmsLimitActivity, std::max (rms[LimiterLanes::feedbackLeft], rms[LimiterLanes::feedbackRight]));
    LimiterActivity::raise (activity.peakLimitActivity, std::max (peak[LimiterLanes::feedbackLeft], peak[LimiterLanes::feedbackRight]));

    for (int i = 0; i < count; ++i)
    {
        const auto* gain = lanes.gainAt (i).lane;
        left[i] *= gain[LimiterLanes::feedbackLeft];
        right[i] *= gain[LimiterLanes::feedbackRight];
    }
}

namespace
{
// No buffer may overlap another, as __restrict promises. With a feedback gain of 0.5, same 1 and
// cross 0, a wet 0.4 and an input of 0.1 write 0.3.
MORVETTA_BUILT_INTO_CALLER void writeWithGains (const float* __restrict wetL,
                                                const float* __restrict wetR,
                                                const float* __restrict inL,
                                                const float* __restrict inR,
                                                float* __restrict lineL,
                                                float* __restrict lineR,
                                                int count,
                                                float feedbackGain,
                                                FeedbackPath::Crosstalk crosstalk) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const float scaledL = feedbackGain * wetL[i];
        const float scaledR = feedbackGain * wetR[i];
        lineL[i] = scaledL * crosstalk.same + inL[i] - scaledR * crosstalk.cross;
        lineR[i] = scaledR * crosstalk.same + inR[i] - scaledL * crosstalk.cross;
    }
}
} // namespace

void FeedbackPath::writeLines (const float* wetL, const float* wetR, const float* inL, const float* inR, float* lineL, float* lineR, int count, bool vectorised) noexcept
{
    // Read on every sample, through pointers held in registers.
    const auto amount = inputs.amount;
    const auto density = inputs.density;
    const auto xTalk = inputs.xTalk;

    // One moved reading sends the whole stretch to the loop below, which follows the settings and
    // leaves them remembered, so that a later stretch can pass this test.
    if (vectorised && amount.heldAt (followed.amount, count) && density.heldAt (followed.density, count) && xTalk.heldAt (followed.xTalk, count))
        return writeWithGains (wetL, wetR, inL, inR, lineL, lineR, count, followed.feedbackGain, followed.crosstalk);

    auto gains = followed;
    for (int i = 0; i < count; ++i)
    {
        gains.follow (amount.get(), density.get(), xTalk.get());
        // A count of 1 keeps a single formula for both ways of writing.
        writeWithGains (wetL + i, wetR + i, inL + i, inR + i, lineL + i, lineR + i, 1, gains.feedbackGain, gains.crosstalk);
    }

    followed = gains;
}

void FeedbackPath::FollowedGains::follow (float newAmount, float newDensity, float newXTalk) noexcept
{
    // Amount and density form one gain together: amount 5 at density 2 gives 0.5 - 0.25 = 0.25.
    if (newAmount != amount || newDensity != density)
    {
        amount = newAmount;
        density = newDensity;
        feedbackGain = feedbackGainFor (amount, density);
    }

    if (newXTalk != xTalk)
    {
        xTalk = newXTalk;
        crosstalk = crosstalkFor (xTalk);
    }
}

bool FeedbackPath::resetIfNotFinite() noexcept
{
    bool reset = false;
    // The call stands before the || so that it runs for every filter; the other way round, the
    // first reset would skip the rest.
    for (auto* filter : { &highPassL, &lowPassL, &highPassR, &lowPassR, &equaliserL, &equaliserR })
        reset = filter->resetIfNotFinite() || reset;

    reset = limiterL.resetIfNotFinite() || reset;
    return limiterR.resetIfNotFinite() || reset;
}

// The squares of the two shares sum to 1. A setting of 0 gives cross 0 and same 1, 50 gives about
// 0.707 for both, and 100 gives cross 1 and same 0. At 50, equal wet signals cancel in writeLines
// and leave just the input.
FeedbackPath::Crosstalk FeedbackPath::crosstalkFor (float xTalk) noexcept
{
    const float x = xTalk / 100.0f;
    return { static_cast<float> (std::sin (static_cast<double> (x * EngineConstants::halfPi))),
             static_cast<float> (std::sin (static_cast<double> ((1.0f - x) * EngineConstants::halfPi))) };
}

} // namespace morvetta
