#include "host/HostDesktop.h"
#include "host/HostedPlugin.h"
#include "host/PluginWindow.h"
#include "support/DispatchUntil.h"
#include "support/OnScreen.h"

#include <gtest/gtest.h>

namespace
{
using Format = HostedPlugin::Format;

class EditorHostTest : public ::testing::TestWithParam<Format>
{
};

// A format, how many times in turn the host opens its editor, and for how many of the
// first openings the host can show what the plug-in draws.
struct OnScreenCase
{
    Format format;
    int openings;
    int openingsShown;
};

class OnScreenEditorHostTest : public ::testing::TestWithParam<OnScreenCase>
{
};

juce::StringArray parameterTexts (juce::AudioPluginInstance& instance)
{
    juce::StringArray texts;

    for (auto* parameter : instance.getParameters())
        texts.add (parameter->getCurrentValueAsText());

    return texts;
}

std::string joined (const std::vector<std::string>& lines)
{
    std::string text;

    for (const auto& line : lines)
        text += "\n  " + line;

    return text;
}
} // namespace

// A host asks the plug-in for its editor and gets Morvetta's own, at its default size.
// JUCE's LV2 host puts a window on the desktop as soon as it makes the editor, so LV2 is
// tested only on screen.
TEST_P (EditorHostTest, OpensThePluginsEditorAtItsSize)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 520);
    EXPECT_EQ (editor->getHeight(), 600);
}

// Strict validators open and close the editor again and again, here without a display.
TEST_P (EditorHostTest, OpensAndClosesRepeatedlyWithoutChangingParameters)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    const auto before = parameterTexts (*instance);

    for (int opening = 0; opening < 4; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditor());
        ASSERT_NE (editor, nullptr) << "opening " << opening;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);
    }

    EXPECT_EQ (parameterTexts (*instance), before);
}

// As a strict host on a desktop does: the editor in a window on screen, mapped and painted,
// then closed, again and again. No X error from the host's or the plug-in's connection, no
// window left behind, no parameter moved.
// LV2's drawing is looked for in the first opening only: from the second or third on, JUCE
// 7.0.5's LV2 host leaves the XEmbed window that holds the plug-in's at 1 x 1 pixel, so the
// editor, drawn at its full size in the plug-in's window, is clipped away.
TEST_P (OnScreenEditorHostTest, ShowsAndClosesRepeatedlyWithoutErrorsOrLeftovers)
{
    auto desktop = HostDesktop::open();

    if (desktop == nullptr)
        GTEST_SKIP() << "no X display to show the editor on; scripts/test.sh runs this on a virtual one";

    // JUCE 7.0.5 writes the WM_PROTOCOLS property on every window it makes, with an atom it
    // only looks up; until a window manager has created it that is None and X answers BadAtom.
    if (! desktop->hasWindowManager())
        GTEST_SKIP() << "display " << desktop->displayName() << " has no window manager, unlike any desktop; "
                     << "scripts/with-desktop.sh runs one";
    // The windows are counted: none of an earlier test may come or go meanwhile. Before the
    // plug-in's JUCE opens a connection of its own.
    const OnScreenSession session;
    ASSERT_TRUE (session.startedClear()) << "left on the display:" << session.leftovers();

    auto instance = HostedPlugin::instantiate (GetParam().format);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    const auto before = parameterTexts (*instance);

    // The host's own connection, and its hidden window, exist before anything is counted.
    juce::Desktop::getInstance().getDisplays();
    const auto windowsBefore = desktop->countWindows();

    for (int opening = 0; opening < GetParam().openings; ++opening)
    {
        SCOPED_TRACE ("opening " + std::to_string (opening));

        auto* editor = instance->createEditor();
        ASSERT_NE (editor, nullptr);
        auto window = std::make_unique<PluginWindow> (editor);
        ASSERT_NE (window->getPeer(), nullptr);

        const auto handle = static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle()));
        const auto area = window->getLocalArea (editor, editor->getLocalBounds());
        int colours = 0;

        // The host paints the editor's place black; only the plug-in draws anything else.
        if (opening < GetParam().openingsShown)
            EXPECT_TRUE (dispatchUntil ([&]
                                        {
                                            colours = desktop->countColours (handle, area.getX(), area.getY(), area.getWidth(), area.getHeight());
                                            return colours >= 16; }))
                << "the editor did not show on screen: " << colours << " colours where it should be";
        else
            juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        window.reset();

        int windows = 0;
        EXPECT_TRUE (dispatchUntil ([&]
                                    {
                                        windows = desktop->countWindows();
                                        return windows == windowsBefore; }))
            << windows << " windows on the display after closing, " << windowsBefore << " before opening";

        const auto errors = desktop->errors();
        EXPECT_TRUE (errors.empty()) << "X errors:" << joined (errors);
    }

    EXPECT_EQ (parameterTexts (*instance), before);

    // The plug-in talks to the display while it is torn down, too.
    instance.reset();
    const auto errors = desktop->errors();
    EXPECT_TRUE (errors.empty()) << "X errors:" << joined (errors);
    EXPECT_TRUE (desktop->isRecordingErrors()) << "something replaced the X error handler, so errors may have gone unseen";
}

INSTANTIATE_TEST_SUITE_P (WindowedFormats,
                          EditorHostTest,
                          ::testing::Values (Format::vst3, Format::vst2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });

INSTANTIATE_TEST_SUITE_P (AllFormats,
                          OnScreenEditorHostTest,
                          ::testing::Values (OnScreenCase { Format::vst3, 4, 4 }, OnScreenCase { Format::vst2, 4, 4 }, OnScreenCase { Format::lv2, 4, 1 }),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param.format)); });
