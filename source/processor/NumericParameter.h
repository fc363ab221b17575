#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace morvetta
{

// A stock parameter that ignores a normalised value that is not a number: every format can
// carry one from the host, and the stock classes would store it (the float as NaN, the int
// and the choice as a value their range does not hold). Everything else is the stock class.
template<typename Parameter>
class NumericParameter final : public Parameter
{
public:
    using Parameter::Parameter;

private:
    void setValue (float newValue) override;
};

extern template class NumericParameter<juce::AudioParameterFloat>;
extern template class NumericParameter<juce::AudioParameterInt>;
extern template class NumericParameter<juce::AudioParameterChoice>;

} // namespace morvetta
