#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The maker's emblem; a click on it opens the maker's web site.
class TelkLogo : public juce::Component
{
public:
    TelkLogo();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    const juce::Path& getEmblem() const noexcept { return emblem; }
    const juce::URL& getUrl() const noexcept { return url; }

private:
    juce::URL url;
    juce::Colour colour;
    juce::Path emblem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TelkLogo)
};
