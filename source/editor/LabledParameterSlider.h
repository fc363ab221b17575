#pragma once

#include "editor/HeldGesture.h"
#include "presets/TelkPresetUAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A rotary knob with a caption, bound to one parameter through its normalised value. Every
// change the user makes reaches the host inside one gesture; the knob polls the parameter
// to follow changes made elsewhere (automation, presets, host state) without echoing them.
// A knob may follow a sync choice as well: while that choice is not Off the knob drives
// it instead, through its other choices only.
class LabledParameterSlider : public juce::Slider
    , public juce::Timer
{
public:
    static constexpr int pollIntervalMs = 33;
    // Shift slows drags, wheel turns and arrow keys to this share of their normal speed.
    static constexpr double fineSpeed = 0.1;
    // An arrow key moves the knob by this share of its travel.
    static constexpr double keyStep = 0.01;
    // A wheel notch's share of the travel, as JUCE's own slider turns per unit of wheel.
    static constexpr double wheelStep = 0.15;

    // Takes ownership of the caption; neither the preset access, the parameter nor the
    // clock is owned.
    LabledParameterSlider (TelkPresetUAccess* presetAccess,
                           juce::Label* caption,
                           juce::AudioProcessorParameterWithID* parameter,
                           const GestureClock& gestureClock = GestureClock::timeOnly());
    ~LabledParameterSlider() override;

    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    double snapValue (double attemptedValue, DragMode dragMode) override;
    void timerCallback() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    // While syncChoice is not at its first choice (Off), the knob steps through its other
    // choices and shows their names; a double-click then returns to the current preset's
    // choice, or to returnChoice when the preset has none but Off.
    void followSyncChoice (juce::AudioParameterChoice* syncChoice, int returnChoice);
    bool isSynced() const noexcept { return synced; }

    juce::Label& getCaption() noexcept { return *captionLabel; }
    // The parameter the knob is bound to, whichever it drives at the moment.
    juce::AudioProcessorParameterWithID& getParameter() noexcept { return *parameter; }
    // The parameter that the knob's moves change now.
    juce::AudioProcessorParameterWithID& getDrivenParameter() noexcept;

private:
    // How the gesture of the edit going on ends once the edit is over.
    enum class GestureEnd
    {
        atOnce,
        afterSteps,
        afterNextBlock
    };

    // The value a double-click or Alt-click returns to: the current preset's, else the default.
    double returnValue() const;
    // The distance between the parameter's steps in normalised value, or 0 when it has none.
    double stepSize() const;
    // Moves the knob by a share of its travel, by one step at least, as one gesture.
    void moveBy (double travel);
    void keepValueBoxOutOfTabOrder();
    // The knob's value for a choice of the sync choice and back: the choices after Off
    // spread evenly over the travel.
    double valueForChoice (int index) const;
    int choiceForValue (double value) const;
    // Where the knob stands for whichever parameter it drives.
    double shownValue() const;

    TelkPresetUAccess* presetAccess;
    std::unique_ptr<juce::Label> captionLabel;
    juce::AudioProcessorParameterWithID* parameter;
    juce::AudioParameterChoice* syncChoice = nullptr;
    int syncReturnChoice = 1;
    // Changes only between gestures, so that each gesture ends on the parameter it began on.
    bool synced = false;
    // From startedDragging to stoppedDragging: a drag, a wheel notch, a key, a typed value.
    bool editing = false;
    // A typed value, a double-click and whatever else JUCE's slider edits unasked end as a click.
    GestureEnd nextEnd = GestureEnd::afterNextBlock;
    HeldGesture gesture;
    // A drag is followed move by move, so that Shift can change its speed midway.
    double dragPosition = 0.0;
    juce::Point<float> lastDragPoint;
    juce::Time lastWheelTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabledParameterSlider)
};
