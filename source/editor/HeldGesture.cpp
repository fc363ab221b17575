#include "editor/HeldGesture.h"

#include <map>

namespace
{
// Which held gesture has each parameter's gesture open, so that two controls of one
// parameter (the Sync lamp and the synced knob) open it once: a host takes a second begin
// without an end between for a fault. Message thread only.
std::map<const juce::AudioProcessorParameter*, HeldGesture*>& holders()
{
    static std::map<const juce::AudioProcessorParameter*, HeldGesture*> held;
    return held;
}
} // namespace

HeldGesture::HeldGesture (const GestureClock& clockToUse)
    : clock (clockToUse)
{
}

HeldGesture::~HeldGesture()
{
    end();
}

void HeldGesture::begin (juce::AudioProcessorParameter& parameterToChange)
{
    wait = Wait::editEnds;
    if (parameter == &parameterToChange)
        return;

    end();
    parameter = &parameterToChange;
    auto& holder = holders()[parameter];
    if (holder != nullptr)
        holder->parameter = nullptr; // carried on here, still open at the host
    else
        parameter->beginChangeGesture();
    holder = this;
}

void HeldGesture::end()
{
    if (parameter == nullptr)
        return;

    auto* ending = std::exchange (parameter, nullptr);
    holders().erase (ending);
    ending->endChangeGesture();
}

void HeldGesture::endAfterSteps()
{
    wait = Wait::time;
    endTime = clock.getMilliseconds() + stepHoldMs;
}

void HeldGesture::endAfterNextBlock()
{
    // The block running now may have begun before the edit; the one after it has the value.
    wait = Wait::block;
    endBlock = clock.getProcessedBlocks() + 2;
    endTime = clock.getMilliseconds() + blockWaitMs;
}

void HeldGesture::poll()
{
    if (parameter == nullptr || wait == Wait::editEnds)
        return;

    const bool blockDone = wait == Wait::block && clock.getProcessedBlocks() >= endBlock;
    if (blockDone || clock.getMilliseconds() >= endTime)
        end();
}
