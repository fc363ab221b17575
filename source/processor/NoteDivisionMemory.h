#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The last note division that fixSync held other than Off since the plug-in was loaded,
// so that the editor's Sync lamp turns sync back on where the user left it, whichever
// editor set it. It is not part of any state: a fresh instance starts at "1/8". Hosts
// and the audio thread may change fixSync, so the listener only stores an atomic.
class NoteDivisionMemory : private juce::AudioProcessorParameter::Listener
{
public:
    // The index of "1/8" among fixSync's choices.
    static constexpr int firstDivision = 6;

    explicit NoteDivisionMemory (juce::AudioParameterChoice& fixSync);
    ~NoteDivisionMemory() override;

    // The index of the last division chosen, never 0 (Off).
    int lastDivision() const noexcept { return division.load (std::memory_order_relaxed); }

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    juce::AudioParameterChoice& fixSync;
    std::atomic<int> division { firstDivision };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDivisionMemory)
};
