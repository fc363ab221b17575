#include "engine/MorvettaEngine.h"

#include "engine/SampleGuard.h"
#include "engine/TempoSync.h"

#include <algorithm>
#include <climits>
#include <new>

namespace morvetta
{

MorvettaEngine::MorvettaEngine (const EngineInputs& engineInputs, LimiterActivity& limiterActivity)
    : inputs (engineInputs)
    , activity (limiterActivity)
    , feedbackPath (engineInputs)
    , outputStage (engineInputs)
    , random (1)
{
    random.setSeedRandomly();
}

void MorvettaEngine::prepare (double rate)
{
    prepared = false;

    if (! (rate >= lowestSampleRate && rate <= highestSampleRate))
    {
        release();
        return;
    }

    try
    {
        allocate (rate);
    }
    catch (const std::bad_alloc&)
    {
        release();
        return;
    }

    sampleRate = rate;
    outputStage.takeSettings();
    clock.prepare (rate);
    writeIndex = 0;
    // Lines just cleared have nothing to fade from: they start as the setting stands.
    freezeFadeLength = std::max (1, juce::roundToInt (freezeFadeSeconds * rate));
    writeOpenness = inputs.freeze.get() != 0 ? 0 : freezeFadeLength;
    feedbackPath.prepare (rate);
    outputStage.prepare (rate);
    positions.prepare (rate);
    tapSetA.clear();
    tapSetB.clear();
    // Sums formed from the lines and grains just cleared.
    formedBegin = formedEnd = 0;
    grainCountdown = 0;
    prepared = true;
}

void MorvettaEngine::allocate (double rate)
{
    delayLength = static_cast<int> (1.5 * rate);
    delayLineL.assign (static_cast<std::size_t> (delayLength), 0.0f);
    delayLineR.assign (static_cast<std::size_t> (delayLength), 0.0f);
    windows = speedups.sharedWindows ? GrainWindows::shared (rate) : GrainWindows::own (rate);
}

void MorvettaEngine::release() noexcept
{
    delayLength = 0;
    delayLineL = {};
    delayLineR = {};
    windows.reset();
}

void MorvettaEngine::updateBlockSettings() noexcept
{
    feedbackPath.updateLimiters();
    outputStage.takeSettings();
    feedbackPath.updateFilters();
}

void MorvettaEngine::process (juce::AudioBuffer<float>& buffer, int numInputChannels, juce::AudioPlayHead* playHead) noexcept
{
    if (! prepared)
        return;

    // The limiters' integrators would otherwise settle on subnormal values in every tail,
    // which the processor handles many times slower.
    const juce::ScopedNoDenormals noDenormals;
    updateBlockSettings();

    const int numSamples = buffer.getNumSamples();
    clock.countBlock (numSamples);
    if (numInputChannels < 2 || buffer.getNumChannels() < 2 || numSamples == 0)
        return;

    clock.beginBlock (playHead, inputs.fixSync.get() != TempoSync::off);

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);

    for (int done = 0; done < numSamples;)
    {
        scheduleGrains();
        const int length = stretchLength (numSamples - done);
        formSums (length, done, numSamples - done);
        // scheduleGrains counted the stretch's first sample down; the other length - 1
        // samples start no grain, and each counts down by one too.
        grainCountdown -= length - 1;
        processStretch (left + done, right + done, length);
        done += length;
    }

    resetWhatIsNotFinite (left, right, numSamples);
}

void MorvettaEngine::scheduleGrains() noexcept
{
    if (grainCountdown < 1)
    {
        const int algorithm = inputs.algorithm.get();
        const int divisor = GrainWindows::divisors[static_cast<std::size_t> (inputs.morphRate.get() - 1)];
        const auto interval = static_cast<int> (sampleRate / divisor / static_cast<double> (inputs.density.get()));

        if (GrainPositions::alternates (algorithm))
        {
            grainCountdown = interval / 2;
            if (alternateToB)
                addTap (tapSetB, GrainPositions::TapSide::right);
            else
                addTap (tapSetA, GrainPositions::TapSide::left);
            alternateToB = ! alternateToB;
        }
        else
        {
            grainCountdown = interval;
            addTap (tapSetA, GrainPositions::TapSide::left);
            addTap (tapSetB, GrainPositions::TapSide::right);
        }
    }

    --grainCountdown;
}

void MorvettaEngine::addTap (GrainTapSet& set, GrainPositions::TapSide side) noexcept
{
    const int window = inputs.morphRate.get() - 1;
    const GrainPositions::GrainStart start { inputs.algorithm.get(),
                                             TempoSync::fixDelayMs (inputs, clock.tempo()),
                                             inputs.size.get(),
                                             set.previousDelay(),
                                             clock.grainTime() };
    const int delay = positions.delayFor (side, start, random);

    if (delay == GrainPositions::noDelay)
        set.startGrain (GrainTapSet::freeSlot, 0);
    else
        set.startGrain (window, delay);
}

// A stretch ends before the next grain start, and is no longer than the shortest playing
// delay, so none of its grains reads a sample that the stretch itself writes.
int MorvettaEngine::stretchLength (int samplesLeft) const noexcept
{
    int length = std::min ({ samplesLeft, speedups.stretches ? maxStretch : 1, grainCountdown + 1 });
    length = std::min ({ length, tapSetA.shortestDelay (length), tapSetB.shortestDelay (length) });
    return std::max (length, 1);
}

// The sums of the stretch's samples, and as many after it as can be formed now, unless
// those formed before cover it already: setting the grains up costs about as much as a
// few dozen samples of sums, and a stretch no longer than a short block would pay it often.
void MorvettaEngine::formSums (int length, int offsetInBlock, int samplesLeft) noexcept
{
    const int formed = formedEnd - formedBegin;
    if (formed >= length)
        return;

    std::copy (sumsL.begin() + formedBegin, sumsL.begin() + formedEnd, sumsL.begin());
    std::copy (sumsR.begin() + formedBegin, sumsR.begin() + formedEnd, sumsR.begin());
    formedBegin = 0;
    formedEnd = formableLength (length, offsetInBlock, samplesLeft);
    std::fill (sumsL.begin() + formed, sumsL.begin() + formedEnd, 0.0f);
    std::fill (sumsR.begin() + formed, sumsR.begin() + formedEnd, 0.0f);

    const int count = formedEnd - formed;
    tapSetA.addGrainsTo (sumsL.data() + formed, formed, count, *windows, delayLineL.data(), delayLength, writeIndex, vectorPath, speedups);
    tapSetB.addGrainsTo (sumsR.data() + formed, formed, count, *windows, delayLineR.data(), delayLength, writeIndex, vectorPath, speedups);
}

// How many samples from the stretch's start can be summed now: none past the next grain
// start, and only while every read is of a line sample that is final. A sample that this
// block writes is final for this block's sums alone, as the block's end may still zero it
// (resetWhatIsNotFinite): sums past the block's end read only what earlier blocks wrote.
// Freezing changes none of this: a fading write is a write at the same place and time, and
// a sample that a frozen line holds is final before its place comes round.
int MorvettaEngine::formableLength (int length, int offsetInBlock, int samplesLeft) const noexcept
{
    if (! speedups.sumsAhead)
        return length;

    const int shortest = std::min (tapSetA.shortestDelay (INT_MAX), tapSetB.shortestDelay (INT_MAX));
    const int readsFinal = std::max (std::min (samplesLeft, shortest), shortest - offsetInBlock);
    return std::max (length, std::min ({ formedCapacity, grainCountdown + 1, readsFinal }));
}

// Every sample of a stretch takes these steps in this order, a few steps over the whole
// stretch at a time (the reference engine in the tests takes them one sample at a time):
//   1. the grain sums of both tap sets, read from the lines before the stretch writes them
//      (formed in formSums, often in an earlier stretch or block);
//   2. the modulation all-pass (Smooth Rand, Marching Rand, Phasoid) or pass-through;
//   3. low cut, high cut and peak-cut equaliser;
//   4. the feedback limiters (and the sidechain limiter on the dry input), giving the wet
//      signals;
//   5. the line writes: dry input plus own and crossed scaled wet signal;
//   6. the wet/dry mix, the sidechain ducking and the sum into the host's samples.
// Read on every sample: amount, density, xTalk and mix; at each grain start also morphRate,
// fixSync, preDelay and size. Read once per stretch: algorithm and freeze. Read once per
// block: fixSync, for whether the play head's tempo is wanted, and in updateBlockSettings
// the limiter thresholds, release and the filter and equaliser settings.
void MorvettaEngine::processStretch (float* left, float* right, int length) noexcept
{
    auto* sumL = sumsL.data() + formedBegin;
    auto* sumR = sumsR.data() + formedBegin;
    formedBegin += length;
    tapSetA.advance (length, windows->getLength());
    tapSetB.advance (length, windows->getLength());

    filterAndLimit (sumL, sumR, left, right, length);
    feedbackPath.applyLimiters (sumL, sumR, limiterLanes, length, activity);

    writeLines (sumL, sumR, left, right, length);
    outputStage.process (sumL, sumR, left, right, limiterLanes, length, activity, speedups.vectorWrites);

    writeIndex += length;
    if (writeIndex >= delayLength)
        writeIndex -= delayLength;
}

// Open, the lines are written as they always were; frozen, not at all, so that the write
// index runs on over what they hold and they loop. In between, each sample's write fades
// from what the line holds towards what open writes would put there, one step a sample.
void MorvettaEngine::writeLines (const float* wetL, const float* wetR, const float* left, const float* right, int length) noexcept
{
    const int target = inputs.freeze.get() != 0 ? 0 : freezeFadeLength;
    if (writeOpenness == 0 && target == 0)
        return;

    const int beforeWrap = std::min (length, delayLength - writeIndex);
    writeRun (wetL, wetR, left, right, writeIndex, beforeWrap, target);
    // Seldom: the lines wrap once every 1.5 s.
    if (beforeWrap < length)
        writeRun (wetL + beforeWrap, wetR + beforeWrap, left + beforeWrap, right + beforeWrap, 0, length - beforeWrap, target);
}

// `count` samples into the lines from `at`, none past their end.
void MorvettaEngine::writeRun (const float* wetL, const float* wetR, const float* left, const float* right, int at, int count, int target) noexcept
{
    const bool vectorised = speedups.vectorWrites;
    auto* lineL = delayLineL.data() + at;
    auto* lineR = delayLineR.data() + at;
    if (writeOpenness == freezeFadeLength && target == freezeFadeLength)
    {
        feedbackPath.writeLines (wetL, wetR, left, right, lineL, lineR, count, vectorised);
        return;
    }

    const auto fadeLength = static_cast<float> (freezeFadeLength);

    // One sample at a time: fades are rare and short, and need no room of their own.
    for (int i = 0; i < count; ++i)
    {
        writeOpenness += writeOpenness < target ? 1 : (writeOpenness > target ? -1 : 0);
        if (writeOpenness == 0)
            continue;

        float openL, openR;
        feedbackPath.writeLines (wetL + i, wetR + i, left + i, right + i, &openL, &openR, 1, vectorised);
        if (writeOpenness == freezeFadeLength)
        {
            lineL[i] = openL;
            lineR[i] = openR;
        }
        else
        {
            const float gain = static_cast<float> (writeOpenness) / fadeLength;
            lineL[i] += gain * (openL - lineL[i]);
            lineR[i] += gain * (openR - lineR[i]);
        }
    }
}

// Steps 2 to 4 but for the limiters' gains, which the lanes then hold.
void MorvettaEngine::filterAndLimit (float* sumL, float* sumR, const float* left, const float* right, int length) noexcept
{
    // Read once per stretch: a change made during a block takes effect at the next
    // stretch, at most maxStretch samples later.
    ModulationAllpass* modulation = nullptr;
    if (GrainPositions::modulates (inputs.algorithm.get()))
    {
        modulation = &allpass;
        allpass.follow (clock.transportSeconds());
    }
    else
    {
        allpass.deactivate();
    }

    // From here on the sums are the filtered signals.
    OutputStage::detect (left, right, detector.data(), length);
    if (speedups.fusedFeedback)
    {
        feedbackPath.filterAndLimit (sumL, sumR, detector.data(), modulation, outputStage.getSidechain(), limiterLanes, length, vectorPath);
    }
    else
    {
        if (modulation != nullptr)
            for (int i = 0; i < length; ++i)
                allpass.process (sumL[i], sumR[i], clock.transportSeconds());

        feedbackPath.filter (sumL, sumR, length, vectorPath);
        limiterLanes.process ({ &feedbackPath.getLimiterL(), &feedbackPath.getLimiterR(), &outputStage.getSidechain() },
                              { sumL, sumR, detector.data() },
                              length,
                              vectorPath);
    }
}

// With the input and the settings kept finite nothing here can turn non-finite; should it
// happen all the same, the part that holds such a value starts again from rest at the end
// of the block, instead of staying broken. What the lines and the output receive is finite
// unless a value that was not finite, or one large enough to overflow a mean square, went
// through the filters or the limiters; their states keep that, so only then are this
// block's writes and output looked at.
void MorvettaEngine::resetWhatIsNotFinite (float* left, float* right, int numSamples) noexcept
{
    bool reset = feedbackPath.resetIfNotFinite();
    reset = outputStage.getSidechain().resetIfNotFinite() || reset;
    reset = allpass.resetIfNotFinite() || reset;
    if (! reset)
        return;

    // The lines change only where this block wrote them.
    const int written = std::min (numSamples, delayLength);
    const int first = writeIndex >= written ? writeIndex - written : writeIndex - written + delayLength;
    const int beforeWrap = std::min (written, delayLength - first);
    for (auto* line : { delayLineL.data(), delayLineR.data() })
    {
        SampleGuard::zeroNotFinite (line + first, beforeWrap);
        SampleGuard::zeroNotFinite (line, written - beforeWrap);
    }

    SampleGuard::zeroNotFinite (left, numSamples);
    SampleGuard::zeroNotFinite (right, numSamples);
}

} // namespace morvetta
