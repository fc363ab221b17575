#include "host/HostedPlugin.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstddef>

// JUCE's VST 2 host sizes speaker arrangements as if they ended in eight fixed slots;
// the shim gives FST's struct exactly that shape.
static_assert (sizeof (t_fstSpeakerArrangement)
               == offsetof (t_fstSpeakerArrangement, speakers) + 8 * sizeof (t_fstSpeakerProperties));

namespace
{
using Format = HostedPlugin::Format;

const juce::StringArray displayNames {
    "Algorithm",
    "Grain Rate",
    "Density",
    "Fix Delay (ms)",
    "Var Delay (ms)",
    "Feedback",
    "X-Talk %",
    "Low Cut Hz",
    "High Cut Hz",
    "Peak Limit dB",
    "RMS Limit dB",
    "Freq (Hz)",
    "Cut",
    "Width",
    "Wet/Dry",
    "Threshold dB",
    "Release ms",
};

class PluginIdentityHostTest : public ::testing::TestWithParam<Format>
{
};
} // namespace

TEST_P (PluginIdentityHostTest, DescriptionCarriesTheIdentity)
{
    const auto description = HostedPlugin::describe (GetParam());
    ASSERT_NE (description, nullptr);

    EXPECT_EQ (description->name, "Morvetta");
    EXPECT_EQ (description->manufacturerName, "TelkDSP");
    // LV2 carries its version in the bundle's data, checked with lv2info.
    if (GetParam() != Format::lv2)
    {
        EXPECT_TRUE (description->version.startsWith ("1.0.0")) << description->version;
    }
    EXPECT_FALSE (description->isInstrument);
    EXPECT_EQ (description->numInputChannels, 2);
    EXPECT_EQ (description->numOutputChannels, 2);
}

TEST_P (PluginIdentityHostTest, InstanceShowsStereoBusesNoMidiAndTheParameters)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Morvetta");
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());

    // The VST3 and LV2 wrappers add a bypass parameter of their own so that hosts can
    // bypass the plug-in. JUCE's LV2 host lists parameters by symbol, so for LV2 only the
    // set is checked here; check-lv2-bundle.sh checks the bundle's own order.
    juce::StringArray names;
    for (auto* parameter : instance->getParameters())
        names.add (parameter->getName (100));

    auto expected = displayNames;
    if (GetParam() != Format::vst2)
        expected.add ("Bypass");

    if (GetParam() == Format::lv2)
    {
        names.sort (false);
        expected.sort (false);
    }

    EXPECT_EQ (names, expected);
}

INSTANTIATE_TEST_SUITE_P (AllFormats,
                          PluginIdentityHostTest,
                          ::testing::Values (Format::vst3, Format::vst2, Format::lv2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });

TEST (Vst2HostTest, EffectRecordHasUniqueIdAndVersion)
{
    auto instance = HostedPlugin::instantiate (Format::vst2);
    ASSERT_NE (instance, nullptr);

    const auto description = instance->getPluginDescription();
    EXPECT_EQ (description.uniqueId, 0x56727832) << "Vrx2";

    struct EffectFinder : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { effect = static_cast<AEffect*> (client.getAEffectPtr()); }
        AEffect* effect = nullptr;
    } finder;

    instance->getExtensions (finder);
    auto* effect = finder.effect;
    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (effect->magic, 0x56737450) << "VstP";
    EXPECT_EQ (effect->uniqueID, 0x56727832);
    EXPECT_EQ (effect->version, 100);
    EXPECT_EQ (effect->numParams, 17);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
}
