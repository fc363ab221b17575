/*
 * Runs a stereo granular delay with filtered, limited and cross-fed feedback, then ducks the wet
 * signal by the level of the dry input. Each block first refreshes limiter settings and changed
 * filter coefficients, then handles its samples one by one. Within a sample, due taps are started,
 * the delay lines are read through the taps' windows, and the result is filtered and limited
 * before it is written back and mixed out. The order of random draws and of float operations is
 * part of the result, so rearranging either can change output bits. prepareToPlay must come before
 * the first block, as it sizes the lines and windows.
 */
#include "engine/ReferenceEngine.h"

#include <cmath>

namespace morvetta
{

namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr float halfPi = 1.5707964f;
constexpr int divisors[] = { 8, 12, 16, 24, 32 };

// Keeps a cutoff under half the sample rate, which the filter formulas need: 20000 Hz at a rate of
// 22050 becomes 10804.5.
double belowNyquist (int hz, double fs)
{
    return std::min (static_cast<double> (hz), fs * 0.49);
}

// The limiter's step written out, on the state and settings of the engine's limiter class,
// which this engine uses for its preparation and setters alone.
inline void limit (RmsPeakLimiter& limiter, float x)
{
    const auto& settings = limiter.getSettings();
    auto state = limiter.getState();
    state.meanSquareSum = (x * x + state.meanSquareSum) * settings.decay;
    const float meanSquare = state.meanSquareSum / settings.norm;
    // Power goes with the square of gain, hence the root: a mean square four times the threshold
    // power gives a gain of 0.5.
    state.rmsGain = meanSquare > settings.rmsThresholdPower ? static_cast<float> (std::sqrt (static_cast<double> (settings.rmsThresholdPower / meanSquare))) : 1.0f;
    const float recovered = state.peakGain < 1.0f ? state.peakGain * settings.recoveryFactor + 0.0001f : 1.0f;
    // A zero sample gives an infinite ratio with a positive threshold, so the gain just recovers.
    // A loud sample drops peakGain at once, and only smoothedPeakGain eases towards it.
    const float ratio = settings.peakThreshold / std::abs (x);
    state.peakGain = ratio < 1.0f ? std::min (ratio, recovered) : recovered;
    state.smoothedPeakGain = state.smoothedPeakGain + (state.peakGain - state.smoothedPeakGain) / settings.smoothingSamples;
    limiter.setState (state);
}

// Full activity is reached at half gain: 1.0 gives 0, 0.75 gives 0.5, and 0.5 or less gives 1.
inline float activityOf (float gain)
{
    return std::min (1.0f, 2.0f * (1.0f - gain));
}
} // namespace

// The parameters are held by reference and read while processing, so they must outlive the engine.
ReferenceEngine::ReferenceEngine (const MorvettaParameters& parameters, juce::int64 seed)
    : p (parameters)
    , random (seed)
{
}

void ReferenceEngine::prepareToPlay (double sampleRate)
{
    fs = sampleRate;
    sidechain.setHalfLife (p.release->get());
    sidechain.setPeakThreshold (p.threshold->get() + 4.0f);
    sidechain.setRmsThreshold (p.threshold->get());
    samplesProcessed = 0;
    blockStart = 0;
    writeIndex = 0;
    fadeLength = std::max (1, juce::roundToInt (0.02 * sampleRate));
    // Starting frozen skips the fade, so nothing is written into the cleared lines.
    openness = p.freeze->getIndex() == 1 ? 0 : fadeLength;
    // Zero stands for no cutoff yet, so a non-zero setting gets coefficients for the new rate in
    // the next block.
    lastLowCut = 0;
    lastHighCut = 0;
    lastEqFreq = 100;
    lastEqCut = 1.0f;
    lastEqWidth = 1.0f;
    delayLength = static_cast<int> (1.5 * sampleRate);
    delayLineL.assign (static_cast<std::size_t> (delayLength), 0.0f);
    delayLineR.assign (static_cast<std::size_t> (delayLength), 0.0f);
    for (auto* set : { &a, &b })
    {
        set->nextSlot = 0;
        set->lastSlot = -1;
        // A window of -1 marks a free slot; other values index grainWindows.
        set->window.fill (-1);
        set->position.fill (0);
        set->delay.fill (0);
    }
    grainCountdown = 0;
    grainLength = static_cast<int> (sampleRate);
    for (int k = 0; k < 5; ++k)
    {
        auto& w = grainWindows[static_cast<std::size_t> (k)];
        w.resize (static_cast<std::size_t> (grainLength));
        // Each window is a one-second bell with its peak of 0.8 in the middle. At 48000 Hz the
        // first divisor gives a sigma of 6000 samples, so the ends lie four sigmas out, near
        // 0.0003.
        const int m = grainLength / 2;
        const double sigma = sampleRate / divisors[k];
        for (int j = 0; j < grainLength; ++j)
            w[static_cast<std::size_t> (j)] = static_cast<float> (0.8 * std::exp (-((j - m) * static_cast<double> (j - m)) / (2.0 * sigma * sigma)));
    }
    feedbackL.prepare (sampleRate);
    feedbackR.prepare (sampleRate);
    sidechain.prepare (sampleRate);
}

void ReferenceEngine::processBlock (juce::AudioBuffer<float>& buffer, int numInputChannels, juce::AudioPlayHead* host)
{
    const juce::ScopedNoDenormals noDenormals;
    playHead = host;
    // Holds the sample count at the block's start, which grainTime uses for the whole block while
    // the transport is stopped.
    blockStart = samplesProcessed;
    samplesProcessed += buffer.getNumSamples();

    for (auto* limiter : { &feedbackL, &feedbackR })
    {
        limiter->setRmsThreshold (p.rmsLimit->get());
        limiter->setPeakThreshold (p.peakLimit->get());
    }
    sidechain.setHalfLife (p.release->get());
    sidechain.setPeakThreshold (p.threshold->get() + 4.0f);
    sidechain.setRmsThreshold (p.threshold->get());

    if (p.lowCut->get() != lastLowCut)
    {
        lastLowCut = p.lowCut->get();
        highPassL.setCoefficients (juce::IIRCoefficients::makeHighPass (fs, belowNyquist (lastLowCut, fs)));
        highPassR.setCoefficients (juce::IIRCoefficients::makeHighPass (fs, belowNyquist (lastLowCut, fs)));
    }
    if (p.highCut->get() != lastHighCut)
    {
        lastHighCut = p.highCut->get();
        lowPassL.setCoefficients (juce::IIRCoefficients::makeLowPass (fs, belowNyquist (lastHighCut, fs)));
        lowPassR.setCoefficients (juce::IIRCoefficients::makeLowPass (fs, belowNyquist (lastHighCut, fs)));
    }
    if (p.fbEqFreq->get() != lastEqFreq || p.fbEqCut->get() != lastEqCut || p.fbEqWidth->get() != lastEqWidth)
    {
        lastEqFreq = p.fbEqFreq->get();
        lastEqCut = p.fbEqCut->get();
        lastEqWidth = p.fbEqWidth->get();
        // Turns a bandwidth in octaves into Q: a width of 1 gives e = 2 and q = 1.414.
        const float e = static_cast<float> (std::pow (2.0, static_cast<double> (lastEqWidth)));
        const float q = static_cast<float> (std::sqrt (static_cast<double> (e)) / static_cast<double> (e - 1.0f));
        const auto c = juce::IIRCoefficients::makePeakFilter (fs, belowNyquist (lastEqFreq, fs), q, juce::Decibels::decibelsToGain (lastEqCut));
        eqL.setCoefficients (c);
        eqR.setCoefficients (c);
    }

    // The sample count and settings have already moved on, so a skipped block still takes up time
    // while its audio stays untouched.
    if (numInputChannels < 2 || buffer.getNumSamples() == 0)
        return;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        processSample (buffer.getWritePointer (0)[i], buffer.getWritePointer (1)[i]);
}

void ReferenceEngine::processSample (float& left, float& right)
{
    const float inL = left;
    const float inR = right;

    if (grainCountdown < 1)
    {
        const int algorithm = p.algorithm->getIndex();
        const int d = divisors[p.morphRate->get() - 1];
        // At 48000 Hz with divisor 8, a density of 1 starts taps every 6000 samples and a density
        // of 2 every 3000.
        const int interval = static_cast<int> (fs / d / static_cast<double> (p.density->get()));
        if (algorithm == 1 || algorithm == 4)
        {
            // The sets take turns at half the interval, so each one still gets a tap about once
            // per full interval.
            grainCountdown = interval / 2;
            if (alternateToB)
                addTap (b, false);
            else
                addTap (a, true);
            alternateToB = ! alternateToB;
        }
        else
        {
            // Set a goes first because both calls may draw from the same generator.
            grainCountdown = interval;
            addTap (a, true);
            addTap (b, false);
        }
    }
    grainCountdown -= 1;

    float sumL = 0.0f;
    float sumR = 0.0f;
    for (std::size_t j = 0; j < 64; ++j)
    {
        for (auto* set : { &a, &b })
        {
            if (set->window[j] == -1)
                continue;
            // The delay stays fixed for the tap's life, so the read point moves along with
            // writeIndex. One wrap is enough only while the delay is no longer than delayLength.
            // The line is read before this sample is written to it.
            int r = writeIndex - set->delay[j];
            if (r < 0)
                r += delayLength;
            const auto& line = set == &a ? delayLineL : delayLineR;
            auto& sum = set == &a ? sumL : sumR;
            sum += grainWindows[static_cast<std::size_t> (set->window[j])][static_cast<std::size_t> (set->position[j])] * line[static_cast<std::size_t> (r)];
            set->position[j] += 1;
            if (set->position[j] >= grainLength)
                set->window[j] = -1;
        }
    }

    const int algorithm = p.algorithm->getIndex();
    if (algorithm == 1 || algorithm == 2 || algorithm == 4)
    {
        // Clears the filter memory on entry, so that nothing left from an earlier use is heard.
        if (! allpassActive)
        {
            allpassActive = true;
            sL = 0.0f;
            sR = 0.0f;
            allpassA = 0.0f;
        }
        refreshTransport();
        // The sine completes one cycle per second of transport time and moves the coefficient
        // between 0 and about -0.909. At time 0 it is 1/6 - 1, about -0.833. Both channels share
        // it but keep their own memory.
        allpassA = 1.0f / (static_cast<float> ((std::sin (static_cast<double> (twoPi) * timeInSeconds) + 1.0) * 0.5) * 10.0f + 1.0f) - 1.0f;
        float y = allpassA * sumL + sL;
        sL = sumL - allpassA * y;
        sumL = y;
        y = allpassA * sumR + sR;
        sR = sumR - allpassA * y;
        sumR = y;
    }
    else
    {
        allpassActive = false;
    }

    const float eqOutL = eqL.processSingleSampleRaw (lowPassL.processSingleSampleRaw (highPassL.processSingleSampleRaw (sumL)));
    const float eqOutR = eqR.processSingleSampleRaw (lowPassR.processSingleSampleRaw (highPassR.processSingleSampleRaw (sumR)));
    limit (feedbackL, eqOutL);
    limit (feedbackR, eqOutR);
    raise (activity.rmsLimitActivity, std::max (activityOf (feedbackL.getRmsGain()), activityOf (feedbackR.getRmsGain())));
    raise (activity.peakLimitActivity, std::max (activityOf (feedbackL.getSmoothedPeakGain()), activityOf (feedbackR.getSmoothedPeakGain())));
    // The limiters have already stepped on this very sample. The smaller of the two gains applies,
    // not their product.
    float wetL = eqOutL * std::min (feedbackL.getSmoothedPeakGain(), feedbackL.getRmsGain());
    float wetR = eqOutR * std::min (feedbackR.getSmoothedPeakGain(), feedbackR.getRmsGain());

    // With amount 5 and density 2, the gain is 0.5 - 0.25 = 0.25.
    float feedbackGain = p.amount->get() / 10.0f;
    if (p.density->get() > 1.0f)
        feedbackGain += (p.density->get() - 1.0f) * -0.25f;
    // Sine weights keep the summed power constant: 0 keeps each channel to itself, 50 gives both
    // paths about 0.707, and 100 feeds only the opposite channel, with its sign turned.
    const float x = p.xTalk->get() / 100.0f;
    const float crossGain = static_cast<float> (std::sin (static_cast<double> (x * halfPi)));
    const float sameGain = static_cast<float> (std::sin (static_cast<double> ((1.0f - x) * halfPi)));
    const float writeL = (feedbackGain * wetL) * sameGain + inL - (feedbackGain * wetR) * crossGain;
    const float writeR = (feedbackGain * wetR) * sameGain + inR - (feedbackGain * wetL) * crossGain;
    // Frozen, the writes fade out to nothing over 20 ms, and back in when released.
    if (p.freeze->getIndex() == 1)
        openness = std::max (openness - 1, 0);
    else
        openness = std::min (openness + 1, fadeLength);
    auto& lineL = delayLineL[static_cast<std::size_t> (writeIndex)];
    auto& lineR = delayLineR[static_cast<std::size_t> (writeIndex)];
    // Fully open, the value is stored directly, since blending with g = 1 could round differently.
    // At zero the line is left alone and its contents repeat every delayLength samples.
    if (openness == fadeLength)
    {
        lineL = writeL;
        lineR = writeR;
    }
    else if (openness > 0)
    {
        const float g = static_cast<float> (openness) / static_cast<float> (fadeLength);
        lineL = lineL + g * (writeL - lineL);
        lineR = lineR + g * (writeR - lineR);
    }

    // Listens to the untouched input copies. The mix and the ducking below come after the line
    // writes, so neither affects the feedback.
    limit (sidechain, std::max (std::abs (inL), std::abs (inR)));

    const float m = p.mix->get();
    if (m < 50.0f)
    {
        wetL *= m / 50.0f;
        wetR *= m / 50.0f;
    }
    else if (m > 50.0f)
    {
        left *= (100.0f - m) / 50.0f;
        right *= (100.0f - m) / 50.0f;
    }

    raise (activity.sidechainPeakActivity, activityOf (sidechain.getSmoothedPeakGain()));
    wetL *= std::min (sidechain.getSmoothedPeakGain(), sidechain.getRmsGain());
    wetR *= std::min (sidechain.getSmoothedPeakGain(), sidechain.getRmsGain());
    raise (activity.sidechainRmsActivity, activityOf (sidechain.getRmsGain()));

    left = left + wetL;
    right = right + wetR;

    writeIndex = writeIndex + 1 == delayLength ? 0 : writeIndex + 1;
}

// Starts a tap in the next slot of the ring. When all 64 are sounding, the oldest is cut off and
// replaced.
void ReferenceEngine::addTap (TapSet& set, bool isLeft)
{
    const int slot = set.nextSlot;
    const auto s = static_cast<std::size_t> (slot);
    set.window[s] = p.morphRate->get() - 1;
    set.position[s] = 0;
    // Must run before lastSlot moves on, because algorithm 2 builds on the delay of the previous
    // tap.
    const int delay = grainDelay (set, isLeft);
    if (delay < 0)
        set.window[s] = -1;
    set.delay[s] = std::max (delay, 0);
    set.lastSlot = slot;
    set.nextSlot = slot + 1 == 64 ? 0 : slot + 1;
}

int ReferenceEngine::grainDelay (const TapSet& set, bool isLeft)
{
    const double t = grainTime();
    const float f = p.fixSync->getIndex() == 0 ? p.preDelay->get() : syncedFixDelayMs;
    const float v = p.size->get();

    switch (p.algorithm->getIndex())
    {
        case 0:
        case 1:
        {
            const float u = random.nextFloat();
            return samples (u * v + f);
        }
        case 2:
        {
            const float u = random.nextFloat();
            // Each delay steps on from the set's last one and wraps once past f + v. With f = 100
            // ms and v = 200 ms, a step of 80 ms from 250 ms reaches 330 and lands at 30. The
            // first tap counts from f.
            const int prev = set.lastSlot >= 0 ? set.delay[static_cast<std::size_t> (set.lastSlot)] : samples (f);
            int d = prev + samples (u * f);
            const int m = samples (f + v);
            if (d > m)
                d = d - m;
            return d;
        }
        case 3:
        case 4:
        {
            // The left sweep takes four seconds. The right one takes two in algorithm 3, and in
            // algorithm 4 runs opposite to the left: at t = 1 the left delay is about f and the
            // right about f + v.
            double phi = static_cast<double> (pi) + t * static_cast<double> (halfPi);
            if (! isLeft)
                phi = p.algorithm->getIndex() == 3 ? t * static_cast<double> (pi) : t * static_cast<double> (halfPi);
            const float u = static_cast<float> ((std::sin (phi) + 1.0) * 0.5);
            return samples (u * v + f);
        }
        default:
            // A negative delay tells addTap to leave the slot silent.
            return -1;
    }
}

double ReferenceEngine::grainTime()
{
    refreshTransport();
    if (isPlaying)
        return static_cast<double> (timeInSamples) / fs;
    // When not playing, time runs backwards from prepareToPlay in block steps: 96000 samples at
    // 48000 Hz give -2 seconds.
    return (0.0 - 1000.0 * static_cast<double> (blockStart) / fs) / 1000.0;
}

int ReferenceEngine::samples (float ms) const
{
    // The fraction is cut off, not rounded: 100 ms at 48000 Hz is 4799.9, so 4799 samples.
    return static_cast<int> (static_cast<double> (ms / 1000.0f) * (fs - 1.0));
}

void ReferenceEngine::refreshTransport()
{
    // Without a play head or a position, the last known transport values stay in force.
    if (playHead == nullptr)
        return;
    if (const auto position = playHead->getPosition())
    {
        isPlaying = position->getIsPlaying();
        timeInSamples = position->getTimeInSamples().orFallback (0);
        timeInSeconds = position->getTimeInSeconds().orFallback (0.0);
    }
}

void ReferenceEngine::raise (std::atomic<float>& level, float value)
{
    // Keeps the highest value seen; this engine never lowers a level, not even when prepared
    // again.
    level.store (std::max (level.load(), value));
}

} // namespace morvetta
