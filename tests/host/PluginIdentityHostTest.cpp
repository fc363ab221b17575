/*
 * Checks, through JUCE's hosting classes, what the built plug-in tells a host of itself: its
 * names, channels, parameters, latency and tail. The parameterised tests run once each for VST3,
 * VST 2 and LV2 and branch where JUCE's host for a format answers differently. The VST 2 tests
 * also go beneath JUCE's host: they take the AEffect out of the hosted instance and put opcodes to
 * its dispatcher directly. That record belongs to the instance, so a test keeps the instance alive
 * for as long as it asks.
 */
#include "engine/ParameterList.h"
#include "host/HostedPlugin.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstddef>

// JUCE's VST 2 host sizes speaker arrangements as if they ended in eight fixed slots;
// the shim gives FST's struct exactly that shape.
static_assert (sizeof (t_fstSpeakerArrangement)
               == offsetof (t_fstSpeakerArrangement, speakers) + 8 * sizeof (t_fstSpeakerProperties));
// ...and pin properties with the reserved bytes that JUCE's wrapper writes into.
static_assert (sizeof (t_fstPinProperties) == 128);

namespace
{
using Format = HostedPlugin::Format;

// In parameter index order, which the VST3 and VST 2 runs compare exactly. Counted from 0,
// "Release ms" is 16, "Fix Sync" 17 and "Freeze" 18; a name put in before them would move all
// three.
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
    "Fix Sync",
    "Freeze",
};

// Carries only the format, which GetParam() gives; each test makes its own description or
// instance, so none depends on another.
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
    // JUCE's LV2 host reads no version; Lv2MetadataHostTest checks what the bundle carries.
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
    // The 100 is the longest name asked for, in characters; it is far above the longest one here,
    // so no name is cut before the comparison.
    for (auto* parameter : instance->getParameters())
        names.add (parameter->getName (100));

    auto expected = displayNames;
    // Added at the end, so the VST3 run also requires Bypass to come after the plug-in's own
    // nineteen parameters.
    if (GetParam() != Format::vst2)
        expected.add ("Bypass");

    if (GetParam() == Format::lv2)
    {
        // Both lists get the same case-sensitive sort, so only their order is forgiven: a missing,
        // extra or doubled name still fails.
        names.sort (false);
        expected.sort (false);
    }

    EXPECT_EQ (names, expected);
}

// The format's name becomes the end of each test's name. GoogleTest needs it to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (AllFormats,
                          PluginIdentityHostTest,
                          ::testing::Values (Format::vst3, Format::vst2, Format::lv2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });

namespace
{
// JUCE gives out the AEffect only through a visitor: getExtensions calls back into finder before
// it returns. The result stays null when the instance is no VST 2 plug-in. It is borrowed and must
// not outlive the instance.
AEffect* effectOf (juce::AudioPluginInstance& instance)
{
    struct EffectFinder : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { effect = static_cast<AEffect*> (client.getAEffectPtr()); }
        AEffect* effect = nullptr;
    } finder;

    instance.getExtensions (finder);
    return finder.effect;
}

juce::String dispatchText (AEffect& effect, int opcode)
{
    // Zeroed first, so that an opcode the plug-in does not answer gives an empty string rather
    // than stray bytes.
    char text[256] = {};
    effect.dispatcher (&effect, opcode, 0, 0, text, 0.0f);
    return text;
}

t_fstPtrInt dispatch (AEffect& effect, int opcode, const char* text = nullptr)
{
    // The dispatcher has one untyped pointer for both input and output, so const has to go. The
    // texts passed here are string literals, which must only be read.
    return effect.dispatcher (&effect, opcode, 0, 0, const_cast<char*> (text), 0.0f);
}
} // namespace

TEST (Vst2HostTest, EffectRecordCarriesTheIdentity)
{
    auto instance = HostedPlugin::instantiate (Format::vst2);
    ASSERT_NE (instance, nullptr);
    // The ID is four ASCII characters with the first in the highest byte: 0x56 is V, 0x72 r, 0x78
    // x and 0x32 2.
    EXPECT_EQ (instance->getPluginDescription().uniqueId, 0x56727832) << "Vrx2";

    auto* effect = effectOf (*instance);
    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (effect->magic, 0x56737450) << "VstP";
    EXPECT_EQ (effect->uniqueID, 0x56727832);
    EXPECT_EQ (effect->version, 100);
    EXPECT_EQ (effect->numPrograms, 1);
    // VST 2 gets no added Bypass, so this is the plug-in's own count, in line with the name list
    // above.
    EXPECT_EQ (effect->numParams, morvetta::parameterCount);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_EQ (effect->initialDelay, 0);

    // Each flag is a bit of one word, so non-zero after the mask means set. The last two must be
    // clear, or a host could send double-precision blocks or list the plug-in as an instrument.
    const auto flags = effect->flags;
    EXPECT_NE (flags & effFlagsHasEditor, 0);
    EXPECT_NE (flags & effFlagsCanReplacing, 0);
    EXPECT_NE (flags & effFlagsProgramChunks, 0);
    EXPECT_EQ (flags & effFlagsCanDoubleReplacing, 0);
    EXPECT_EQ (flags & effFlagsIsSynth, 0);
}

TEST (Vst2HostTest, DispatcherAnswersTheIdentityQueries)
{
    auto instance = HostedPlugin::instantiate (Format::vst2);
    ASSERT_NE (instance, nullptr);
    auto* effect = effectOf (*instance);
    ASSERT_NE (effect, nullptr);

    EXPECT_EQ (dispatchText (*effect, effGetEffectName), "Morvetta");
    EXPECT_EQ (dispatchText (*effect, effGetProductString), "Morvetta");
    EXPECT_EQ (dispatchText (*effect, effGetVendorString), "TelkDSP");
    EXPECT_EQ (dispatch (*effect, effGetPlugCategory), 1) << "effect";
    EXPECT_EQ (dispatch (*effect, effGetVstVersion), 2400);

    struct CanDo
    {
        const char* query;
        t_fstPtrInt answer;
    };

    // In VST 2, 1 means yes, -1 no and 0 don't know, so a query that the plug-in merely ignores
    // fails here. The refusals of events and MIDI agree with acceptsMidi() and producesMidi()
    // being false.
    const CanDo canDos[] = {
        { "receiveVstEvents", -1 },
        { "receiveVstMidiEvent", -1 },
        { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "bypass", 1 },
        { "openCloseAnyThread", -1 },
    };

    for (const auto& canDo : canDos)
        EXPECT_EQ (dispatch (*effect, effCanDo, canDo.query), canDo.answer) << canDo.query;
}

// Hosts address parameters by index: the two after the seventeen keep their places.
TEST (Vst2HostTest, DispatcherNamesFixSyncAndFreezeAtSeventeenAndEighteen)
{
    auto instance = HostedPlugin::instantiate (Format::vst2);
    ASSERT_NE (instance, nullptr);
    auto* effect = effectOf (*instance);
    ASSERT_NE (effect, nullptr);

    // Index 16, the last of the seventeen, is asked too, so that a shift shows on both sides of
    // the boundary.
    for (const auto& [index, name] : { std::pair { 16, "Release ms" }, { 17, "Fix Sync" }, { 18, "Freeze" } })
    {
        // dispatchText always sends index 0, so the dispatcher is called directly. The buffer is
        // new on each pass, so the previous name cannot stand in for a missing answer.
        char text[256] = {};
        effect->dispatcher (effect, effGetParamName, index, 0, text, 0.0f);
        // Wrapped in a juce::String to compare the characters; two plain char pointers would
        // compare by address.
        EXPECT_EQ (juce::String (text), name) << index;
    }
}

TEST_P (PluginIdentityHostTest, ReportsNoLatencyAndTheEchoesAsTail)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getLatencySamples(), 0);

    // JUCE 7.0.5's LV2 host never asks a plug-in for its tail and answers 0 itself.
    if (GetParam() != Format::lv2)
    {
        // The default feedback decays within some seconds.
        EXPECT_GT (instance->getTailLengthSeconds(), 1.0);
        // The upper bound also turns away an infinite tail.
        EXPECT_LT (instance->getTailLengthSeconds(), 3600.0);
    }
}

TEST (Vst3HostTest, CategoryIsFxDelay)
{
    // VST3 writes a class's subcategories as one text with bars between them, so this pins both
    // words and their order.
    const auto description = HostedPlugin::describe (Format::vst3);
    ASSERT_NE (description, nullptr);
    EXPECT_EQ (description->category, "Fx|Delay");
}
