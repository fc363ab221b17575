#include "editor/LabledParameterSlider.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/FakePresetUAccess.h"
#include "support/ParameterRecorder.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
struct KnobFixture : public ::testing::Test
{
    std::unique_ptr<LabledParameterSlider> makeKnob (juce::AudioProcessorParameterWithID* parameter)
    {
        auto knob = std::make_unique<LabledParameterSlider> (&presets, new juce::Label ({}, parameter->getName (1024)), parameter);
        knob->setBounds (0, 0, 90, 110);
        return knob;
    }

    MorvettaAudioProcessor processor;
    const morvetta::MorvettaParameters& parameters = processor.getParameterSet();
    FakePresetUAccess presets;
};
} // namespace

TEST_F (KnobFixture, ShowsTheParameterAsNormalisedValueAndItsOwnText)
{
    parameters.preDelay->setValueNotifyingHost (parameters.preDelay->convertTo0to1 (31.0f));
    auto knob = makeKnob (parameters.preDelay);

    EXPECT_EQ (knob->getName(), parameters.preDelay->getName (1024));
    EXPECT_EQ (knob->getCaption().getText(), parameters.preDelay->getName (1024));
    EXPECT_EQ (knob->getMinimum(), 0.0);
    EXPECT_EQ (knob->getMaximum(), 1.0);
    EXPECT_EQ (knob->getInterval(), 0.0);
    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValue()), normalisedValue (*parameters.preDelay));
    EXPECT_EQ (knob->getTextFromValue (knob->getValue()), "31.00");
    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValueFromText ("100.00")), parameters.preDelay->convertTo0to1 (100.0f));
    EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (knob->getCaption().getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ (knob->getCaption().getAttachedComponent(), knob.get());
}

TEST_F (KnobFixture, OneDragGivesOneGestureAroundTheValues)
{
    auto knob = makeKnob (parameters.amount);
    ParameterRecorder recorder (*parameters.amount);
    const float before = normalisedValue (*parameters.amount);

    knob->mouseDown (mouseEventOn (*knob, { 45.0f, 50.0f }));
    for (float y = 45.0f; y >= 5.0f; y -= 10.0f)
        knob->mouseDrag (mouseEventOn (*knob, { 45.0f, y }, 1, true));
    knob->mouseUp (mouseEventOn (*knob, { 45.0f, 5.0f }, 1, true));

    EXPECT_EQ (recorder.gestureBegins, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);
    EXPECT_GT (normalisedValue (*parameters.amount), before);
    EXPECT_FLOAT_EQ (normalisedValue (*parameters.amount), static_cast<float> (knob->getValue()));
}

TEST_F (KnobFixture, ValuesSetWithoutTheMouseReachTheParameterButNotTheHost)
{
    auto knob = makeKnob (parameters.mix);
    ParameterRecorder recorder (*parameters.mix);

    knob->setValue (0.25, juce::sendNotificationSync);

    EXPECT_FLOAT_EQ (normalisedValue (*parameters.mix), 0.25f);
    EXPECT_EQ (recorder.notifications, 0);
}

TEST_F (KnobFixture, HostAutomationMovesTheKnobAtTheNextPoll)
{
    auto knob = makeKnob (parameters.threshold);
    parameters.threshold->setValueNotifyingHost (0.8f);
    EXPECT_NE (static_cast<float> (knob->getValue()), 0.8f);

    knob->timerCallback();

    EXPECT_FLOAT_EQ (static_cast<float> (knob->getValue()), 0.8f);
    EXPECT_EQ (knob->getTimerInterval(), 33);
}

TEST_F (KnobFixture, DoubleClickReturnsToTheCurrentPresetsValueElseTheDefault)
{
    struct Case
    {
        juce::String presetText;
        float expectedPlainValue;
    };
    const float defaultValue = parameters.preDelay->convertFrom0to1 (normalisedDefault (*parameters.preDelay));
    for (const auto& [presetText, expected] : { Case { "40.00", 40.0f }, Case { "", defaultValue } })
    {
        SCOPED_TRACE (presetText);
        presets.currentPresetTexts.clear();
        if (presetText.isNotEmpty())
            presets.currentPresetTexts.set (morvetta::ids::preDelay, presetText);
        auto knob = makeKnob (parameters.preDelay);
        knob->setValue (0.9, juce::sendNotificationSync);
        ParameterRecorder recorder (*parameters.preDelay);

        knob->mouseDoubleClick (mouseEventOn (*knob, { 45.0f, 50.0f }, 2));

        EXPECT_NEAR (parameters.preDelay->get(), expected, 1.0e-3f);
        EXPECT_EQ (recorder.gestureBegins, 1);
        EXPECT_EQ (recorder.gestureEnds, 1);
    }
}

TEST_F (KnobFixture, DisabledKnobIgnoresDoubleClick)
{
    auto knob = makeKnob (parameters.preDelay);
    knob->setValue (0.9, juce::sendNotificationSync);
    knob->setEnabled (false);

    knob->mouseDoubleClick (mouseEventOn (*knob, { 45.0f, 50.0f }, 2));

    EXPECT_FLOAT_EQ (normalisedValue (*parameters.preDelay), 0.9f);
}

TEST_F (KnobFixture, SkewMidPointSitsAtHalfTravel)
{
    auto knob = makeKnob (parameters.lowCut);
    knob->setSkewFactorFromMidPoint (0.2);

    EXPECT_NEAR (knob->proportionOfLengthToValue (0.5), 0.2, 1.0e-9);
    EXPECT_NEAR (knob->getSkewFactor(), 0.430677, 1.0e-6);
}
