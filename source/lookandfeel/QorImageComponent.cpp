/*
 * Paints an image fetched from embedded data through the shared image cache.
 */
#include "lookandfeel/QorImageComponent.h"

#include "EditorData.h"
#include "platform/MessageThreadAtShutdown.h"

QorImageComponent::QorImageComponent()
    : image (juce::ImageCache::getFromMemory (EditorData::PartnerLogo_png, EditorData::PartnerLogo_pngSize))
{
    // Made after the image cache, so deleted before it when the framework shuts down.
    MessageThreadAtShutdown::watch();
    setSize (100, 60);
}

void QorImageComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // An image that failed to decode is skipped. Otherwise the placement keeps its proportions:
    // 200 x 60 pixels would shrink to 100 x 30, centred in the box.
    if (image.isValid())
        g.drawImageTransformed (image,
                                juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                    .getTransformToFit (image.getBounds().toFloat(), { 4.0f, 4.0f, 100.0f, 60.0f }));
}

void QorImageComponent::resized()
{
}
