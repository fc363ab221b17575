#pragma once

#include "engine/EngineInputs.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvetta
{

// The settings of the feedback path's three filters (low cut, high cut and the peak-cut
// equaliser) and the coefficients each is given: one recipe, which the loop and the
// estimate of its tail both follow. What the feedback path reads and compares every block
// is written out here, so that it builds it in.
struct FeedbackFilterSettings
{
    int lowCutHz;
    int highCutHz;
    int equaliserHz;
    float equaliserCutDb;
    float equaliserWidth;

    static FeedbackFilterSettings read (const EngineInputs& inputs) noexcept
    {
        return { inputs.lowCut.get(), inputs.highCut.get(), inputs.fbEqFreq.get(), inputs.fbEqCut.get(), inputs.fbEqWidth.get() };
    }

    juce::IIRCoefficients highPass (double sampleRate) const noexcept;
    juce::IIRCoefficients lowPass (double sampleRate) const noexcept;
    juce::IIRCoefficients equaliser (double sampleRate) const noexcept;

    bool sameEqualiser (const FeedbackFilterSettings& other) const noexcept
    {
        return equaliserHz == other.equaliserHz && equaliserCutDb == other.equaliserCutDb && equaliserWidth == other.equaliserWidth;
    }

    // The peak-cut Q for a width in octaves.
    static float qForWidth (float octaves) noexcept;
    // Corner frequencies are held just below half the sample rate, where the filter
    // formulas stay stable.
    static double limitedFrequency (int hz, double sampleRate) noexcept;
};

} // namespace morvetta
