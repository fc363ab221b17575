#pragma once

#include <juce_core/juce_core.h>

// Parameter values as the attributes of a state or preset file hold them, for tests that
// build one by hand: a state is restored only when its live values are whole.
namespace StoredValueTexts
{

// The seventeen parameters that states held before sync and freeze, then all of today's.
inline const juce::String olderDefaults = R"(algorithm="Clean Rand" morphRate="3" density="1.40" preDelay="31.00" size="414.00" amount="6.57" xTalk="18.00" lowCut="125" highCut="2000" peakLimit="-0.20" rmsLimit="-20.00" fbEqFreq="150" fbEqCut="-0.20" fbEqWidth="1.00" mix="32.00" threshold="-20.00" release="106.26")";
inline const juce::String defaults = olderDefaults + R"( fixSync="Off" freeze="Off")";

// The seventeen as the older versions' normalised numbers, each 0.5.
inline const juce::String olderHalves = R"(algorithm="0.5" morphRate="0.5" density="0.5" preDelay="0.5" size="0.5" amount="0.5" xTalk="0.5" lowCut="0.5" highCut="0.5" peakLimit="0.5" rmsLimit="0.5" fbEqFreq="0.5" fbEqCut="0.5" fbEqWidth="0.5" mix="0.5" threshold="0.5" release="0.5")";

// The attributes with the one named id (in any case) dropped and id="text" put at the
// end; an empty text drops it alone.
inline juce::String with (const juce::String& attributes, const juce::String& id, const juce::String& text)
{
    const auto element = juce::parseXML ("<a " + attributes + "/>");
    juce::String changed;

    for (int i = 0; i < element->getNumAttributes(); ++i)
        if (! element->getAttributeName (i).equalsIgnoreCase (id))
            changed << (changed.isEmpty() ? "" : " ") << element->getAttributeName (i) << "=\"" << element->getAttributeValue (i) << "\"";

    if (text.isNotEmpty())
        changed << " " << id << "=\"" << text << "\"";
    return changed;
}

} // namespace StoredValueTexts
