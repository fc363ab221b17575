#pragma once

#include "rules/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace morvetta
{

// A stock parameter that ignores a value that is not a number: every format can carry one
// from the host, and the stock classes would store it (the float as NaN, the int and the
// choice as the whole number that NaN happens to round to, 0 for the usual NaN, which can
// lie outside their range). Everything else is the stock class.
template<typename Parameter>
class NumericParameter final : public Parameter
{
public:
    using Parameter::Parameter;

    // The stock range, except that its snap hands NaN on instead of rounding it to a whole
    // number, so that a plain NaN (LV2 sends plain values) still reads as NaN when normalised.
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    // The stock text, always of a value inside the range: the stock int and choice texts cast
    // the plain value to int, undefined for the NaN a host may ask about. A value that is not
    // finite shows the default, one beyond the range its nearest end. getValueForText stays
    // stock: the table's parse (valueForText) already keeps every text inside the range.
    juce::String getText (float normalised, int maximumLength) const override;

    // Whole numbers and named choices go in steps, so that hosts show and automate them in
    // steps (VST3's step count, LV2's scale points): the stock int says it is continuous.
    bool isDiscrete() const override;

    // The two-way choice (Freeze's Off and On) is a switch.
    bool isBoolean() const override;

    // The atomic that the stock get() and getIndex() load, for the engine's lock-free reads.
    const std::atomic<float>& storedValue() const noexcept;

private:
    void setValue (float newValue) override;

    const juce::NormalisableRange<float> range = passingNaN (Parameter::getNormalisableRange());

    static juce::NormalisableRange<float> passingNaN (const juce::NormalisableRange<float>& stock);
};

extern template class NumericParameter<juce::AudioParameterFloat>;
extern template class NumericParameter<juce::AudioParameterInt>;
extern template class NumericParameter<juce::AudioParameterChoice>;

// The processor's parameter for a table row, of the NumericParameter kind that the row's
// kind asks for.
std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterRow& row);

} // namespace morvetta
