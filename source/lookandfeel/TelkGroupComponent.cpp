/*
 * Chooses the divider style through an integer property that drawGroupComponentOutline reads at
 * each paint.
 */
#include "lookandfeel/TelkGroupComponent.h"

#include "lookandfeel/TelkLookAndFeel.h"

TelkGroupComponent::TelkGroupComponent (const juce::String& name, const juce::String& title)
    : juce::GroupComponent (name, title)
{
    getProperties().set (TelkLookAndFeel::GROUP_TYPE, static_cast<int> (TelkLookAndFeel::NamedDivider));
}
