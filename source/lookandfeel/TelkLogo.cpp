/*
 * Shows an emblem loaded from embedded path data, refitted in place at each resize and painted as
 * a faint outline under a stronger fill.
 */
#include "lookandfeel/TelkLogo.h"

#include "EditorData.h"
#include "platform/DetachedLauncher.h"
#include "rules/PluginIdentity.h"

TelkLogo::TelkLogo()
    : url (morvetta::identity::makerWebsite)
    , colour (0xE0FAEBD7)
{
    emblem.loadPathFromData (EditorData::LogoEmblem_path, EditorData::LogoEmblem_pathSize);
}

void TelkLogo::paint (juce::Graphics& g)
{
    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x4C)));
    g.strokePath (emblem, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0xB3)));
    g.fillPath (emblem);
}

void TelkLogo::resized()
{
    // Fitting maps the path's current bounds, so the same size twice changes nothing.
    const auto area = juce::Rectangle<int> (5, 5, juce::jmax (0, getWidth() - 10), juce::jmax (0, getHeight() - 10)).toFloat();
    emblem.applyTransform (emblem.getTransformToScaleToFit (area, true, juce::Justification::centred));
}

void TelkLogo::mouseDown (const juce::MouseEvent& event)
{
    // Mouse events of other components can arrive here through listeners, so the source is
    // checked.
    if (event.eventComponent == this)
        DetachedLauncher::open (url.toString (true));
}
