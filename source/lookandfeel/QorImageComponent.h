#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The partner's logo, always drawn into the same 100 x 60 box whatever the component's size.
class QorImageComponent : public juce::Component
{
public:
    QorImageComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::Image& getImage() const noexcept { return image; }

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorImageComponent)
};
