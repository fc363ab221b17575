/*
 * Builds the processor's parameters from table rows, as stock JUCE classes that keep their old
 * value when handed NaN. The override of setValue has to write the base class's private value and
 * getText has to call its private text function, so tags and explicit instantiations fetch member
 * pointers to both at compile time. Overloads on the stock class choose the right tag, which lets
 * one template serve the three kinds. createParameter then picks the kind and attaches the text
 * conversions.
 */
#include "processor/NumericParameter.h"

#include "rules/ParameterText.h"

#include <cmath>
#include <type_traits>

namespace morvetta
{

namespace
{
// The stock classes keep their value, their text function, their setValue and their
// getText private, and a call of the stock setValue or getText from an override would come
// back to the override. The names of private members may be used to specify an explicit
// instantiation, so one hands out, through a friend of a tag, where each class keeps its
// value and its text function.
using TextOfWhole = std::function<juce::String (int, int)>;

// The friend is visible only through argument-dependent lookup, so a memberOf call needs a tag
// object as its argument. Its return type must match JUCE's private member exactly: if JUCE
// retypes that member, the build stops.
struct FloatValue
{
    friend std::atomic<float> juce::AudioParameterFloat::*memberOf (FloatValue);
};
struct IntValue
{
    friend std::atomic<float> juce::AudioParameterInt::*memberOf (IntValue);
};
struct ChoiceValue
{
    friend std::atomic<float> juce::AudioParameterChoice::*memberOf (ChoiceValue);
};
struct FloatText
{
    friend std::function<juce::String (float, int)> juce::AudioParameterFloat::*memberOf (FloatText);
};
struct IntText
{
    friend TextOfWhole juce::AudioParameterInt::*memberOf (IntText);
};
struct ChoiceText
{
    friend TextOfWhole juce::AudioParameterChoice::*memberOf (ChoiceText);
};

template<typename Tag, auto member>
struct PrivateMember
{
    friend decltype (member) memberOf (Tag) { return member; }
};

// Without its line here a tag's memberOf is declared but has no body.
template struct PrivateMember<FloatValue, &juce::AudioParameterFloat::value>;
template struct PrivateMember<IntValue, &juce::AudioParameterInt::value>;
template struct PrivateMember<ChoiceValue, &juce::AudioParameterChoice::value>;
template struct PrivateMember<FloatText, &juce::AudioParameterFloat::stringFromValueFunction>;
template struct PrivateMember<IntText, &juce::AudioParameterInt::stringFromIntFunction>;
template struct PrivateMember<ChoiceText, &juce::AudioParameterChoice::stringFromIndexFunction>;

FloatValue tagOf (const juce::AudioParameterFloat&) { return {}; }
IntValue tagOf (const juce::AudioParameterInt&) { return {}; }
ChoiceValue tagOf (const juce::AudioParameterChoice&) { return {}; }

// What the stock setValue hands to valueChanged.
float announced (const juce::AudioParameterFloat& parameter) { return parameter.get(); }
int announced (const juce::AudioParameterInt& parameter) { return parameter.get(); }
int announced (const juce::AudioParameterChoice& parameter) { return parameter.getIndex(); }

// The stock text of a plain value inside the range, where the int and choice are whole.
juce::String stockText (const juce::AudioParameterFloat& parameter, float plain, int maximumLength)
{
    return (parameter.*memberOf (FloatText {})) (plain, maximumLength);
}

juce::String stockText (const juce::AudioParameterInt& parameter, float plain, int maximumLength)
{
    // The cast truncates, which loses nothing once the value is snapped: in a range of 0 to 10, a
    // normalised 0.26 becomes 2.6, is snapped to 3 and is cast to 3.
    return (parameter.*memberOf (IntText {})) (static_cast<int> (plain), maximumLength);
}

juce::String stockText (const juce::AudioParameterChoice& parameter, float plain, int maximumLength)
{
    return (parameter.*memberOf (ChoiceText {})) (static_cast<int> (plain), maximumLength);
}
} // namespace

// The stock setValue, statement for statement, behind the check.
template<typename Parameter>
void NumericParameter<Parameter>::setValue (float newValue)
{
    // On NaN the old value stays and valueChanged is not called. An infinity goes on and is
    // clamped to an end of the range by the conversion.
    if (std::isnan (newValue))
        return;

    this->*memberOf (tagOf (*this)) = this->convertFrom0to1 (newValue);
    this->valueChanged (announced (*this));
}

// The stock getText, behind the choice of the value shown.
template<typename Parameter>
juce::String NumericParameter<Parameter>::getText (float normalised, int maximumLength) const
{
    // The stock classes make getDefaultValue private; their base has it public.
    const auto& stock = static_cast<const juce::AudioProcessorParameter&> (*this);
    // The finite check must come before jlimit: NaN compares false with both limits and would pass
    // through unchanged.
    const auto shown = std::isfinite (normalised) ? juce::jlimit (0.0f, 1.0f, normalised) : stock.getDefaultValue();
    return stockText (*this, this->convertFrom0to1 (shown), maximumLength);
}

template<typename Parameter>
bool NumericParameter<Parameter>::isDiscrete() const
{
    return ! std::is_same_v<Parameter, juce::AudioParameterFloat>;
}

template<typename Parameter>
bool NumericParameter<Parameter>::isBoolean() const
{
    // Only the choice class has choices, so the test must be resolved at compile time for the
    // other two to build.
    if constexpr (std::is_same_v<Parameter, juce::AudioParameterChoice>)
        return this->choices.size() == 2;
    else
        return false;
}

template<typename Parameter>
const std::atomic<float>& NumericParameter<Parameter>::storedValue() const noexcept
{
    return this->*memberOf (tagOf (*this));
}

template<typename Parameter>
juce::NormalisableRange<float> NumericParameter<Parameter>::passingNaN (const juce::NormalisableRange<float>& stock)
{
    // The lambdas hold a copy of the stock range, so they outlive the argument, and they ignore
    // the limits passed in because the copy has its own. Snapping turns 2.6 into 3 on a
    // whole-number range, while NaN comes back as NaN.
    juce::NormalisableRange<float> passing { stock.start,
                                             stock.end,
                                             [stock] (float, float, float normalised)
                                             { return stock.convertFrom0to1 (normalised); },
                                             [stock] (float, float, float plain)
                                             { return stock.convertTo0to1 (plain); },
                                             [stock] (float, float, float plain)
                                             { return std::isnan (plain) ? plain : stock.snapToLegalValue (plain); } };
    // The constructor that takes functions leaves the interval at zero, so the step size is copied
    // separately.
    passing.interval = stock.interval;
    return passing;
}

// The member bodies are visible only here, so another stock class needs its own line, or its use
// fails to link.
template class NumericParameter<juce::AudioParameterFloat>;
template class NumericParameter<juce::AudioParameterInt>;
template class NumericParameter<juce::AudioParameterChoice>;

using K = ParameterKind;

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterRow& row)
{
    const juce::ParameterID id { row.id, 1 };
    const auto choices = choiceNames (row);

    // Texts come from files, host states and typing: each kind parses by valueForText.
    const auto parse = [row, choices] (const juce::String& text)
    { return valueForText (row, choices, text); };

    // There is no default case: continuous leaves the switch for the float below, as would a kind
    // added without a case of its own.
    switch (row.kind)
    {
        case K::choice:
            // The parse gives the plain value as a float, here a choice's index, and rounding
            // makes it the int that JUCE expects.
            return std::make_unique<NumericParameter<juce::AudioParameterChoice>> (
                id,
                row.name,
                choices,
                juce::roundToInt (row.defaultValue),
                juce::AudioParameterChoiceAttributes().withValueFromStringFunction (
                    [parse] (const juce::String& text)
                    { return juce::roundToInt (parse (text)); }));

        case K::integer:
            return std::make_unique<NumericParameter<juce::AudioParameterInt>> (
                id,
                row.name,
                juce::roundToInt (row.minimum),
                juce::roundToInt (row.maximum),
                juce::roundToInt (row.defaultValue),
                juce::AudioParameterIntAttributes().withValueFromStringFunction (
                    [parse] (const juce::String& text)
                    { return juce::roundToInt (parse (text)); }));

        case K::continuous:
            break;
    }

    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withStringFromValueFunction (
                                    [] (float value, int maximumLength)
                                    {
                                        const auto text = formatTwoDecimals (value);
                                        // A limit of zero or less means no limit; with a limit of
                                        // 3, "12.34" is cut to "12.".
                                        return maximumLength > 0 ? text.substring (0, maximumLength) : text;
                                    })
                                .withValueFromStringFunction (parse);

    // No interval is given, so values finer than the two decimals shown are kept and not snapped.
    return std::make_unique<NumericParameter<juce::AudioParameterFloat>> (id,
                                                                          row.name,
                                                                          juce::NormalisableRange<float> (row.minimum, row.maximum),
                                                                          row.defaultValue,
                                                                          attributes);
}

} // namespace morvetta
