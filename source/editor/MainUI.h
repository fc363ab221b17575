#pragma once

#include "editor/LabledParameterSlider.h"
#include "editor/ParameterButtonGroup.h"
#include "editor/ParameterLamp.h"
#include "lookandfeel/QorImageComponent.h"
#include "lookandfeel/TelkLogo.h"
#include "lookandfeel/TelkLookAndFeel.h"
#include "presets/PresetGroupComponent.h"
#include "processor/MorvettaAudioProcessor.h"

#include <vector>

// The whole face of the plug-in, always laid out at 520 x 600 and scaled as one picture
// by the editor. It paints the background, title and emblem, shows the limiters' work as
// rings around their knobs, and puts the description of whatever the pointer enters
// into the help label. Tab moves the keyboard focus around its controls and no further:
// a click on the background focuses the panel itself, which uses no key but Tab.
class MainUI : public juce::Component
    , public juce::Timer
{
public:
    static constexpr int width = 520;
    static constexpr int height = 600;
    static constexpr int pollIntervalMs = 33;

    // The controls hold their gestures open by the clock, which must outlive the panel.
    MainUI (MorvettaAudioProcessor& processor, TelkLookAndFeel& lookAndFeel, const GestureClock& gestureClock);
    ~MainUI() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

    std::unique_ptr<LabledParameterSlider> makeLabledParameterSlider (juce::AudioProcessorParameterWithID* parameter);

    // The build's version as the title shows it.
    static juce::String versionText();

    // Ring alpha for an activity level: 0 at or below 0, 255 at or above 1.
    static juce::uint8 ringAlpha (float level);

    // The knob bound to the parameter with this ID, or nullptr.
    LabledParameterSlider* findKnob (const juce::String& parameterId) const;
    // The description the help label shows for a component, or an empty text.
    juce::String getHelpText (const juce::Component* component) const;
    juce::Label& getHelpLabel() noexcept { return helpLabel; }
    PresetGroupComponent& getPresetBar() noexcept { return *presetBar; }
    ParameterButtonGroup& getAlgorithmButtons() noexcept { return *algorithmButtons; }
    ParameterLamp& getSyncLamp() noexcept { return *syncLamp; }
    ParameterLamp& getFreezeLamp() noexcept { return *freezeLamp; }
    juce::GroupComponent& getLampGroup() noexcept { return lampGroup; }
    TelkLogo& getLogo() noexcept { return logo; }
    QorImageComponent& getPartnerImage() noexcept { return partnerImage; }
    juce::GroupComponent& getHelpGroup() noexcept { return helpGroup; }

private:
    struct HelpEntry
    {
        const juce::Component* component;
        juce::String text;
    };

    void addGroups();
    void addKnobs();
    void addLamps();
    void buildHelpTable();
    void layOutKnobGroups();
    LabledParameterSlider& knobFor (const char* parameterId) const;
    void paintTitle (juce::Graphics& g);
    void showActivity (LabledParameterSlider& knob, juce::Colour colour, float level);
    static float takeLevel (std::atomic<float>& level);

    MorvettaAudioProcessor& processor;
    TelkLookAndFeel& lookAndFeel;
    const GestureClock& gestureClock;

    juce::GroupComponent tapGroup { "tapGroup", "Echos / Taps" };
    juce::GroupComponent fbGroup { "fbGroup", "Feedback" };
    juce::GroupComponent outGroup { "outGroup", "Out" };
    juce::GroupComponent bypassLimiterGroup { "bypassLimiterGroup", "Sidechain Limiter" };
    juce::GroupComponent eqGroup { "eqGroup", "FB Peak EQ" };
    std::unique_ptr<PresetGroupComponent> presetBar;
    juce::GroupComponent helpGroup { "helpGroup", "Help" };
    juce::Label helpLabel;
    QorImageComponent partnerImage;
    TelkLogo logo;
    std::unique_ptr<ParameterButtonGroup> algorithmButtons;
    // The Sync and Freeze lamps' panel at the right of the taps, the lamps laid over it as
    // the panel's siblings, so that Tab reaches them after the taps' knobs.
    juce::GroupComponent lampGroup { "lampGroup", "Time" };
    std::unique_ptr<ParameterLamp> syncLamp;
    std::unique_ptr<ParameterLamp> freezeLamp;

    // A knob for every parameter that is not a choice, in host order.
    std::vector<std::unique_ptr<LabledParameterSlider>> knobs;

    std::vector<HelpEntry> helpTable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainUI)
};
