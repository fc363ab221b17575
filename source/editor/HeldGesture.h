#pragma once

#include "editor/GestureClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A parameter's change gesture kept open past the edit that made it. A host recording in
// Touch mode writes only while a gesture is open, and an edit that begins, changes and ends
// within a millisecond is over before the host's next block: so a burst of wheel notches or
// a held arrow key ends a while after its last step, and a typed value or a click once a
// block that began after it has been processed (or after a time limit where the host
// processes nothing).
class HeldGesture
{
public:
    static constexpr double stepHoldMs = 300.0;
    static constexpr double blockWaitMs = 100.0;

    explicit HeldGesture (const GestureClock& clock);
    // Ends an open gesture: the host never keeps one the editor has given up.
    ~HeldGesture();

    // Opens a gesture on the parameter, or carries on the one open on it, here or in another
    // control's held gesture (which then lets it go); one open on another parameter ends first.
    void begin (juce::AudioProcessorParameter& parameter);
    void end();
    void endAfterSteps();
    void endAfterNextBlock();
    // Ends the gesture once what it waits for has come: called from the control's poll.
    void poll();

    bool isOpen() const noexcept { return parameter != nullptr; }

private:
    enum class Wait
    {
        editEnds,
        time,
        block
    };

    const GestureClock& clock;
    juce::AudioProcessorParameter* parameter = nullptr;
    Wait wait = Wait::editEnds;
    double endTime = 0.0;
    juce::uint64 endBlock = 0;

    JUCE_DECLARE_NON_COPYABLE (HeldGesture)
};
