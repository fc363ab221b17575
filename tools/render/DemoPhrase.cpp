#include "render/DemoPhrase.h"

#include <cmath>

namespace morvetta::render
{

namespace
{
constexpr double phraseSeconds = 4.0;

void addPanned (juce::AudioBuffer<float>& buffer, int index, float sample, float pan)
{
    if (index < 0 || index >= buffer.getNumSamples())
        return;

    buffer.addSample (0, index, sample * std::sqrt (0.5f * (1.0f - pan)));
    buffer.addSample (1, index, sample * std::sqrt (0.5f * (1.0f + pan)));
}
} // namespace

juce::AudioBuffer<float> DemoPhrase::synthesise (double sampleRate)
{
    juce::AudioBuffer<float> buffer (2, static_cast<int> (phraseSeconds * sampleRate));
    buffer.clear();
    juce::Random random (2024);

    // A minor arpeggio over two bars, with a hit on every beat and a pair to end.
    const float notes[] = { 220.0f, 261.63f, 329.63f, 440.0f, 392.0f, 329.63f, 293.66f, 246.94f };
    for (int n = 0; n < 8; ++n)
        addPluck (buffer, sampleRate, 0.25 * n, notes[n], n % 2 == 0 ? -0.5f : 0.5f);

    for (int beat = 0; beat < 4; ++beat)
        addHit (buffer, sampleRate, 0.5 * beat, beat % 2 == 0 ? 0.0f : 0.3f, random);
    addHit (buffer, sampleRate, 2.25, -0.4f, random);
    addHit (buffer, sampleRate, 2.5, 0.4f, random);

    buffer.applyGain (0.5f / std::max (buffer.getMagnitude (0, buffer.getNumSamples()), 1.0e-6f));
    return buffer;
}

// Karplus-Strong: a burst of noise circulating through a delay of one period, softened
// by averaging on every pass.
void DemoPhrase::addPluck (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, float frequency, float pan)
{
    const int period = std::max (2, static_cast<int> (sampleRate / frequency));
    std::vector<float> string (static_cast<size_t> (period));
    juce::Random random (static_cast<juce::int64> (frequency * 100.0f));
    for (auto& sample : string)
        sample = random.nextFloat() * 2.0f - 1.0f;

    const int start = static_cast<int> (startSeconds * sampleRate);
    const int length = static_cast<int> (1.5 * sampleRate);
    const int fadeFrom = length * 2 / 3;
    for (int i = 0; i < length; ++i)
    {
        const auto here = static_cast<size_t> (i % period);
        const auto next = static_cast<size_t> ((i + 1) % period);
        const float sample = string[here];
        string[here] = 0.996f * 0.5f * (sample + string[next]);
        // The last third fades out, so the string is damped rather than cut.
        const float fade = i < fadeFrom ? 1.0f : static_cast<float> (length - i) / static_cast<float> (length - fadeFrom);
        addPanned (buffer, start + i, 0.6f * sample * fade, pan);
    }
}

// A thump (a falling sine) under a short burst of noise.
void DemoPhrase::addHit (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, float pan, juce::Random& random)
{
    const int start = static_cast<int> (startSeconds * sampleRate);
    const int length = static_cast<int> (0.3 * sampleRate);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sampleRate;
        phase += juce::MathConstants<double>::twoPi * (50.0 + 120.0 * std::exp (-t * 30.0)) / sampleRate;
        const auto thump = static_cast<float> (std::sin (phase) * std::exp (-t * 12.0));
        const auto noise = static_cast<float> ((random.nextFloat() * 2.0f - 1.0f) * std::exp (-t * 60.0)) * 0.5f;
        addPanned (buffer, start + i, thump + noise, pan);
    }
}

} // namespace morvetta::render
