#include "editor/HeldGesture.h"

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
    parameter->beginChangeGesture();
}

void HeldGesture::end()
{
    if (parameter == nullptr)
        return;

    auto* ending = std::exchange (parameter, nullptr);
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
