#include "processor/NumericParameter.h"

#include <cmath>

namespace morvetta
{

namespace
{
// The stock classes keep both their value and their setValue private, and a call of the
// stock setValue from an override would come back to the override. The names of private
// members may be used to specify an explicit instantiation, so one hands out, through a
// friend of a tag, where each class keeps its value.
struct FloatValue
{
    friend std::atomic<float> juce::AudioParameterFloat::*storedValueMember (FloatValue);
};
struct IntValue
{
    friend std::atomic<float> juce::AudioParameterInt::*storedValueMember (IntValue);
};
struct ChoiceValue
{
    friend std::atomic<float> juce::AudioParameterChoice::*storedValueMember (ChoiceValue);
};

template<typename Tag, typename Parameter, std::atomic<float> Parameter::*member>
struct StoredValueOf
{
    friend std::atomic<float> Parameter::*storedValueMember (Tag) { return member; }
};

template struct StoredValueOf<FloatValue, juce::AudioParameterFloat, &juce::AudioParameterFloat::value>;
template struct StoredValueOf<IntValue, juce::AudioParameterInt, &juce::AudioParameterInt::value>;
template struct StoredValueOf<ChoiceValue, juce::AudioParameterChoice, &juce::AudioParameterChoice::value>;

FloatValue tagOf (const juce::AudioParameterFloat&) { return {}; }
IntValue tagOf (const juce::AudioParameterInt&) { return {}; }
ChoiceValue tagOf (const juce::AudioParameterChoice&) { return {}; }

// What the stock setValue hands to valueChanged.
float announced (const juce::AudioParameterFloat& parameter) { return parameter.get(); }
int announced (const juce::AudioParameterInt& parameter) { return parameter.get(); }
int announced (const juce::AudioParameterChoice& parameter) { return parameter.getIndex(); }
} // namespace

// The stock setValue, statement for statement, behind the check.
template<typename Parameter>
void NumericParameter<Parameter>::setValue (float newValue)
{
    if (std::isnan (newValue))
        return;

    this->*storedValueMember (tagOf (*this)) = this->convertFrom0to1 (newValue);
    this->valueChanged (announced (*this));
}

template<typename Parameter>
const std::atomic<float>& NumericParameter<Parameter>::storedValue() const noexcept
{
    return this->*storedValueMember (tagOf (*this));
}

template<typename Parameter>
juce::NormalisableRange<float> NumericParameter<Parameter>::passingNaN (const juce::NormalisableRange<float>& stock)
{
    juce::NormalisableRange<float> passing { stock.start,
                                             stock.end,
                                             [stock] (float, float, float normalised)
                                             { return stock.convertFrom0to1 (normalised); },
                                             [stock] (float, float, float plain)
                                             { return stock.convertTo0to1 (plain); },
                                             [stock] (float, float, float plain)
                                             { return std::isnan (plain) ? plain : stock.snapToLegalValue (plain); } };
    passing.interval = stock.interval;
    return passing;
}

template class NumericParameter<juce::AudioParameterFloat>;
template class NumericParameter<juce::AudioParameterInt>;
template class NumericParameter<juce::AudioParameterChoice>;

} // namespace morvetta
