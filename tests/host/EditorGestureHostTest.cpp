#include "host/HostDesktop.h"
#include "host/HostedPlugin.h"
#include "host/PluginWindow.h"
#include "host/SyntheticInput.h"
#include "support/DispatchUntil.h"
#include "support/OnScreen.h"

#include <gtest/gtest.h>

namespace
{
using Format = HostedPlugin::Format;

// Host order of the parameters used here.
constexpr int algorithmIndex = 0;
// Indices into getParameters() as well as the numbers in the log's events, so a change in the
// plug-in's parameter order breaks both.
constexpr int fixDelayIndex = 3;
constexpr int varDelayIndex = 4;
constexpr int xTalkIndex = 6;
constexpr int mixIndex = 14;

// Where the editor shows things, in its own pixels at its default size.
const juce::Point<int> background { 260, 20 };
const juce::Point<int> fixDelayValueBox { 320, 231 };
const juce::Point<int> varDelayKnob { 405, 175 };
const juce::Point<int> xTalkKnob { 134, 315 };
const juce::Point<int> flangoidLamp { 60, 160 };
const juce::Rectangle<int> mixKnob { 10, 404, 84, 86 };

// What the host hears from the plug-in: "begin 3", "value 3", "end 3" and so on.
class HostLog final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add ("value", index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ("begin", index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ("end", index); }

    bool hasEnded (int index) const { return events.contains ("end " + juce::String (index)); }

    // The events with each run of one parameter's values counted once.
    juce::String summary() const
    {
        // A value is dropped only when it equals the entry kept last, so "begin 4, value 4, value
        // 4, end 4" becomes "begin 4, value 4, end 4". Repeated begins and ends stay, and a second
        // gesture therefore still shows up in the comparison.
        juce::StringArray runs;
        for (const auto& event : events)
            if (runs.isEmpty() || ! event.startsWith ("value") || runs[runs.size() - 1] != event)
                runs.add (event);
        return runs.joinIntoString (", ");
    }

    // Public because the test empties it between changes.
    juce::StringArray events;

private:
    void add (const char* kind, int index) { events.add (kind + juce::String (" ") + juce::String (index)); }
};

juce::String oneGesture (int index)
{
    const auto i = juce::String (index);
    return "begin " + i + ", value " + i + ", end " + i;
}

class OnScreenGestureHostTest : public ::testing::TestWithParam<Format>
{
};
} // namespace

// Each kind of change the user makes in the editor reaches the host as one gesture with
// its value inside; automation moving a knob sends nothing back.
TEST_P (OnScreenGestureHostTest, EveryUserChangeReachesTheHostInOneGestureAndAutomationIsNotEchoed)
{
    auto desktop = HostDesktop::open();
    auto input = SyntheticInput::open();

    if (desktop == nullptr || input == nullptr)
        GTEST_SKIP() << "no X display with XTest to use the editor on; scripts/test.sh runs this on a virtual one";
    if (! desktop->hasWindowManager())
        GTEST_SKIP() << "display " << desktop->displayName() << " has no window manager; scripts/with-desktop.sh runs one";
    // Before the plug-in's JUCE opens a connection of its own.
    const OnScreenSession session;
    ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    HostLog log;
    instance->addListener (&log);

    auto* editor = instance->createEditor();
    ASSERT_NE (editor, nullptr);
    auto window = std::make_unique<PluginWindow> (editor);
    ASSERT_NE (window->getPeer(), nullptr);
    const auto hostWindow = static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle()));

    // The window manager may focus the host's window as it maps it, which puts the keys in the
    // host's own key window: inside the host's, but not the plug-in's.
    const auto plugInHasKeys = [&]
    { return input->keysGoToAnotherClientInside (hostWindow); };

    ASSERT_TRUE (waitUntilShown (*window)) << "the host's window never showed";
    ASSERT_TRUE (dispatchUntil ([&]
                                { return desktop->countColours (hostWindow, 0, 0, editor->getWidth(), editor->getHeight()) >= 16; }))
        << "the editor did not show on screen";
    // Where the window manager has put it.
    const auto origin = editor->getScreenPosition();
    const auto onScreen = [origin] (juce::Point<int> point)
    { return point + origin; };

    // A click on the background gives the plug-in the keyboard and changes nothing.
    input->click (onScreen (background).x, onScreen (background).y);
    ASSERT_TRUE (dispatchUntil (plugInHasKeys)) << "a click did not give the plug-in the keyboard";

    struct Change
    {
        const char* name;
        std::function<void()> make;
        int index;
    };
    const Change changes[] {
        { "typed value",
          [&]
          {
              input->click (onScreen (fixDelayValueBox).x, onScreen (fixDelayValueBox).y);
              input->pressKeys ({ "1", "0", "0", "Return" });
          },
          fixDelayIndex },
        { "wheel step", [&]
          { input->turnWheel (onScreen (varDelayKnob).x, onScreen (varDelayKnob).y, true); },
          varDelayIndex },
        { "arrow key",
          [&]
          {
              // The click that focuses the knob is a gesture of its own.
              input->click (onScreen (xTalkKnob).x, onScreen (xTalkKnob).y);
              ASSERT_TRUE (dispatchUntil ([&]
                                          { return log.hasEnded (xTalkIndex); }));
              log.events.clear();
              input->pressKeys ({ "Up" });
          },
          xTalkIndex },
        { "button click", [&]
          { input->click (onScreen (flangoidLamp).x, onScreen (flangoidLamp).y); },
          algorithmIndex },
    };

    EXPECT_TRUE (log.events.isEmpty()) << log.summary();

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        log.events.clear();
        const auto before = instance->getParameters()[change.index]->getValue();

        change.make();

        EXPECT_TRUE (dispatchUntil ([&]
                                    { return log.hasEnded (change.index); }))
            << log.summary();
        EXPECT_EQ (log.summary(), oneGesture (change.index));
        EXPECT_NE (instance->getParameters()[change.index]->getValue(), before);
    }

    // The host moves a knob: the editor shows it at its next poll and sends nothing.
    log.events.clear();
    const auto mixArea = mixKnob + origin;
    const auto mixPicture = input->pictureDigest (mixArea.getX(), mixArea.getY(), mixArea.getWidth(), mixArea.getHeight());
    instance->getParameters()[mixIndex]->setValue (0.9f);

    EXPECT_TRUE (dispatchUntil ([&]
                                { return input->pictureDigest (mixArea.getX(), mixArea.getY(), mixArea.getWidth(), mixArea.getHeight()) != mixPicture; }))
        << "the knob did not follow the automation";
    EXPECT_TRUE (log.events.isEmpty()) << log.summary();

    window.reset();
    instance->removeListener (&log);
}

INSTANTIATE_TEST_SUITE_P (WindowedFormats,
                          OnScreenGestureHostTest,
                          ::testing::Values (Format::vst3, Format::vst2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });
