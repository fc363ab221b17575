#include "host/HostedPlugin.h"
#include "host/RawVst2Host.h"
#include "host/Vst2Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

// The built VST 2 plug-in as a host on the real interface sees it (host/Vst2Numbers.h).
namespace
{
using Format = HostedPlugin::Format;

// Host order of the parameters set here.
enum ParameterIndex : int
{
    noParameter = -1,
    feedbackIndex = 5,
    mixIndex = 14,
    freezeIndex = 18
};

constexpr int blockSize = 512;

// The pin properties as the interface lays them out, 128 bytes.
struct PinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char reserved[48];
};

static_assert (sizeof (PinProperties) == 128);

std::string vst2Library()
{
    return HostedPlugin::binary (Format::vst2).identifier.toStdString();
}

// A stereo block for the raw interface: channel pointers for the input and the output.
struct RawBlock
{
    std::vector<float> in[2] { std::vector<float> (blockSize), std::vector<float> (blockSize) };
    std::vector<float> out[2] { std::vector<float> (blockSize), std::vector<float> (blockSize) };

    void process (AEffect& effect)
    {
        float* inputs[] { in[0].data(), in[1].data() };
        float* outputs[] { out[0].data(), out[1].data() };
        effect.processReplacing (&effect, inputs, outputs, blockSize);
    }

    void clearInput()
    {
        for (auto& channel : in)
            std::fill (channel.begin(), channel.end(), 0.0f);
    }

    bool outputIsSilent() const
    {
        for (const auto& channel : out)
            if (std::any_of (channel.begin(), channel.end(), [] (float sample)
                             { return sample != 0.0f; }))
                return false;

        return true;
    }
};

// Blocks in two seconds at 48 kHz: the default echoes begin within half a second.
constexpr int twoSecondsOfBlocks = 2 * 48000 / blockSize;

struct TailCase
{
    const char* name;
    double sampleRate;
    int parameterIndex;
    float normalisedValue;
};

void PrintTo (const TailCase& tailCase, std::ostream* stream)
{
    *stream << tailCase.name;
}

class Vst2TailHostTest : public ::testing::TestWithParam<TailCase>
{
};

// The tail in seconds that the VST3 plug-in reports through its own interface, with the
// same setting made.
double vst3TailSeconds (const TailCase& tailCase)
{
    auto instance = HostedPlugin::instantiate (Format::vst3, tailCase.sampleRate, blockSize);
    if (instance == nullptr)
        return std::numeric_limits<double>::quiet_NaN();

    if (tailCase.parameterIndex != noParameter)
    {
        instance->getParameters()[tailCase.parameterIndex]->setValue (tailCase.normalisedValue);
        // The VST3 host hands parameter changes to the plug-in in its next block.
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
    }

    return instance->getTailLengthSeconds();
}
} // namespace

TEST_P (Vst2TailHostTest, TailSizeIsTheEchoesInSamples)
{
    const auto& tailCase = GetParam();
    const auto expectedSeconds = vst3TailSeconds (tailCase);
    ASSERT_FALSE (std::isnan (expectedSeconds));

    RawVst2Host host (vst2Library());
    ASSERT_NE (host.effect(), nullptr) << host.error();
    host.start (tailCase.sampleRate, blockSize);
    if (tailCase.parameterIndex != noParameter)
        host.effect()->setParameter (host.effect(), tailCase.parameterIndex, tailCase.normalisedValue);

    const auto samples = host.dispatch (vst2::getTailSize);

    if (std::isinf (expectedSeconds))
    {
        EXPECT_EQ (samples, vst2::infiniteTail);
    }
    else
    {
        // VST3 rounds the count, VST 2 truncates it.
        EXPECT_NEAR (static_cast<double> (samples), expectedSeconds * tailCase.sampleRate, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Settings,
                          Vst2TailHostTest,
                          ::testing::Values (TailCase { "DefaultsAt44k1", 44100.0, noParameter, 0.0f },
                                             TailCase { "DefaultsAt48k", 48000.0, noParameter, 0.0f },
                                             TailCase { "DefaultsAt96k", 96000.0, noParameter, 0.0f },
                                             TailCase { "NoFeedback", 48000.0, feedbackIndex, 0.0f },
                                             TailCase { "SustainingFeedback", 48000.0, feedbackIndex, 0.8f },
                                             TailCase { "AllDry", 48000.0, mixIndex, 0.0f },
                                             TailCase { "Frozen", 48000.0, freezeIndex, 1.0f }),
                          [] (const auto& testInfo)
                          { return std::string (testInfo.param.name); });

TEST (Vst2DispatcherHostTest, BypassPassesTheGuardedInputUntilLifted)
{
    RawVst2Host host (vst2Library());
    ASSERT_NE (host.effect(), nullptr) << host.error();
    host.start (48000.0, blockSize);
    auto& effect = *host.effect();

    EXPECT_EQ (host.dispatch (vst2::setBypass, 0, 1), 1);

    // A click and a signal, with samples that no source should send among them.
    RawBlock block;
    for (int i = 0; i < blockSize; ++i)
        block.in[0][static_cast<size_t> (i)] = block.in[1][static_cast<size_t> (i)] = 0.25f * std::sin (0.05f * static_cast<float> (i));
    block.in[0][0] = 1.0f;
    block.in[0][10] = std::numeric_limits<float>::quiet_NaN();
    block.in[1][11] = std::numeric_limits<float>::infinity();
    block.in[1][12] = -2.0e6f;

    auto expected = block.in;
    expected[0][10] = expected[1][11] = expected[1][12] = 0.0f;

    block.process (effect);
    EXPECT_EQ (block.out[0], expected[0]);
    EXPECT_EQ (block.out[1], expected[1]);

    // Bypassed, the plug-in adds nothing of its own afterwards: no echo of the click.
    block.clearInput();
    for (int i = 0; i < twoSecondsOfBlocks; ++i)
    {
        block.process (effect);
        ASSERT_TRUE (block.outputIsSilent()) << "block " << i;
    }

    // Lifted, the click comes back as echoes.
    EXPECT_EQ (host.dispatch (vst2::setBypass, 0, 0), 1);
    block.in[0][0] = 1.0f;
    bool echoed = false;
    for (int i = 0; i < twoSecondsOfBlocks && ! echoed; ++i)
    {
        block.process (effect);
        block.clearInput();
        echoed = i > 0 && ! block.outputIsSilent();
    }
    EXPECT_TRUE (echoed);
}

namespace
{
struct PinCase
{
    int opcode;
    int index;
    t_fstPtrInt answer;
    int flags;
    const char* label;
};

void PrintTo (const PinCase& pin, std::ostream* stream)
{
    *stream << "opcode " << pin.opcode << ", pin " << pin.index;
}

class Vst2PinHostTest : public ::testing::TestWithParam<PinCase>
{
};
} // namespace

// Every pin is active and placed by its speaker; the left one of each pair says it begins
// a stereo pair. JUCE names them by the bus and the channel's number.
TEST_P (Vst2PinHostTest, PinPropertiesCarryTheirFlags)
{
    const auto& pin = GetParam();
    RawVst2Host host (vst2Library());
    ASSERT_NE (host.effect(), nullptr) << host.error();
    host.start (48000.0, blockSize);

    PinProperties properties {};
    EXPECT_EQ (host.dispatch (pin.opcode, pin.index, 0, &properties), pin.answer);
    EXPECT_EQ (properties.flags, pin.flags);

    if (pin.answer != 0)
    {
        EXPECT_EQ (properties.arrangementType, vst2::speakerArrangementStereo);
        EXPECT_STREQ (properties.label, pin.label);
    }
}

INSTANTIATE_TEST_SUITE_P (
    InputsAndOutputs,
    Vst2PinHostTest,
    ::testing::Values (PinCase { vst2::getInputProperties, 0, 1, vst2::pinIsActive | vst2::pinIsStereo | vst2::pinUseSpeaker, "Input 0" },
                       PinCase { vst2::getInputProperties, 1, 1, vst2::pinIsActive | vst2::pinUseSpeaker, "Input 1" },
                       PinCase { vst2::getInputProperties, 2, 0, 0, "" },
                       PinCase { vst2::getOutputProperties, 0, 1, vst2::pinIsActive | vst2::pinIsStereo | vst2::pinUseSpeaker, "Output 0" },
                       PinCase { vst2::getOutputProperties, 1, 1, vst2::pinIsActive | vst2::pinUseSpeaker, "Output 1" },
                       PinCase { vst2::getOutputProperties, 2, 0, 0, "" }),
    [] (const auto& testInfo)
    {
        const auto& pin = testInfo.param;
        return std::string (pin.opcode == vst2::getInputProperties ? "Input" : "Output") + std::to_string (pin.index);
    });
