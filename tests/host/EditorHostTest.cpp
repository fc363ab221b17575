#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
using Format = HostedPlugin::Format;

class EditorHostTest : public ::testing::TestWithParam<Format>
{
};
} // namespace

// A host asks the plug-in for its editor and gets Morvetta's own, at its default size.
// JUCE's LV2 host embeds editors through XEmbed, which needs a real display, so LV2 is
// left out here.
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

// Strict validators open and close the editor again and again. The editor is not put
// on screen: JUCE's X11 code inside a hosted plug-in fails with BadAtom on a display
// without a window manager, such as Xvfb.
TEST_P (EditorHostTest, OpensAndClosesRepeatedlyWithoutChangingParameters)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    juce::StringArray before;
    for (auto* parameter : instance->getParameters())
        before.add (parameter->getCurrentValueAsText());

    for (int opening = 0; opening < 4; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditor());
        ASSERT_NE (editor, nullptr) << "opening " << opening;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);
    }

    juce::StringArray after;
    for (auto* parameter : instance->getParameters())
        after.add (parameter->getCurrentValueAsText());

    EXPECT_EQ (after, before);
}

INSTANTIATE_TEST_SUITE_P (WindowedFormats,
                          EditorHostTest,
                          ::testing::Values (Format::vst3, Format::vst2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });
