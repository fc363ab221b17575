#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvetta::render
{

// A short stereo phrase of plucked strings and percussive hits, made on the spot so the
// renderer has something to play with no input file.
class DemoPhrase
{
public:
    static juce::AudioBuffer<float> synthesise (double sampleRate);

private:
    static void addPluck (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, float frequency, float pan);
    static void addHit (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, float pan, juce::Random& random);
};

} // namespace morvetta::render
