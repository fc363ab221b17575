#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
using Format = HostedPlugin::Format;

class StrictHostTest : public ::testing::TestWithParam<Format>
{
protected:
    static void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);
    }

    static bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }

    // LV2 exchanges parameter values between host and plug-in in its run call, as ports
    // and events; a block of silence carries them across.
    static void runOneBlock (juce::AudioPluginInstance& instance)
    {
        instance.prepareToPlay (48000.0, 64);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);
    }

    // Runs blocks of silence then noise; the output must stay finite throughout.
    static void processSilenceAndNoise (juce::AudioPluginInstance& instance, int blockSize, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (42);

        for (int block = 0; block < blocks; ++block)
        {
            if (block < blocks / 2)
                buffer.clear();
            else
                fillNoise (buffer, random);

            instance.processBlock (buffer, midi);
            ASSERT_TRUE (allFinite (buffer)) << "block " << block;
        }
    }
};
} // namespace

TEST_P (StrictHostTest, ProcessesAtSeveralRatesAndBlockSizes)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);

    struct Setting
    {
        double sampleRate;
        int blockSize;
    };

    const Setting settings[] = { { 44100.0, 512 }, { 48000.0, 64 }, { 96000.0, 1024 }, { 22050.0, 17 }, { 192000.0, 4096 } };

    for (const auto& setting : settings)
    {
        SCOPED_TRACE (juce::String (setting.sampleRate) + " Hz, block " + juce::String (setting.blockSize));
        instance->setRateAndBufferSizeDetails (setting.sampleRate, setting.blockSize);
        instance->prepareToPlay (setting.sampleRate, setting.blockSize);
        processSilenceAndNoise (*instance, setting.blockSize, 8);
        instance->releaseResources();
    }
}

TEST_P (StrictHostTest, StateRestoresEveryParameterIntoANewInstance)
{
    auto source = HostedPlugin::instantiate (GetParam());
    auto target = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    juce::Random random (7);
    auto* bypass = source->getBypassParameter();

    for (auto* parameter : source->getParameters())
        if (parameter != bypass)
            parameter->setValueNotifyingHost (random.nextFloat());

    runOneBlock (*source);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);
    target->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    runOneBlock (*target);

    // The saved texts keep two decimals of each unit; the source takes its own state back
    // so that both sides hold the values the texts give.
    source->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    runOneBlock (*source);

    const auto& sourceParameters = source->getParameters();
    const auto& targetParameters = target->getParameters();
    ASSERT_EQ (sourceParameters.size(), targetParameters.size());

    for (int index = 0; index < sourceParameters.size(); ++index)
    {
        EXPECT_NEAR (targetParameters[index]->getValue(), sourceParameters[index]->getValue(), 1.0e-6f)
            << sourceParameters[index]->getName (100);
        EXPECT_EQ (targetParameters[index]->getCurrentValueAsText(), sourceParameters[index]->getCurrentValueAsText());
    }
}

TEST_P (StrictHostTest, ToleratesParameterChangesFromAnotherThreadWhileProcessing)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    auto* bypass = instance->getBypassParameter();
    std::thread automation ([&]
                            {
        juce::Random random (3);
        const auto& parameters = instance->getParameters();

        while (running)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            if (parameter != bypass)
                parameter->setValue (random.nextFloat());
        } });

    processSilenceAndNoise (*instance, 256, 400);
    running = false;
    automation.join();
}

TEST_P (StrictHostTest, BypassPassesTheInputUnchanged)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr) << "hosts bypass through this parameter";
    instance->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::Random random (11);
    juce::MidiBuffer midi;

    const auto blockChanges = [&]
    {
        fillNoise (buffer, random);
        const juce::AudioBuffer<float> input (buffer);
        instance->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (buffer.getSample (channel, i) != input.getSample (channel, i))
                    return true;

        return false;
    };

    // Without bypass the echoes change the signal within half a second...
    bool changed = false;
    for (int block = 0; block < 48 && ! changed; ++block)
        changed = blockChanges();
    EXPECT_TRUE (changed);

    // ...and with it not one sample changes, from the block after the one that carries
    // the change to the plug-in.
    bypass->setValue (1.0f);
    blockChanges();

    for (int block = 0; block < 20; ++block)
        ASSERT_FALSE (blockChanges()) << "block " << block;
}

// JUCE's own bypass copied the input to the output, so a NaN upstream reached the host's
// bus; bypassed, the plug-in zeroes what it would zero while processing.
TEST_P (StrictHostTest, BypassedBadSamplesReachTheHostAsZeros)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);
    instance->getBypassParameter()->setValue (1.0f);
    instance->prepareToPlay (48000.0, 512);

    // JUCE's LV2 wrapper asserts that hosts send no NaN, so LV2 gets the other values.
    std::vector<float> bad { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 3.0e38f };
    if (GetParam() != Format::lv2)
        bad.push_back (std::numeric_limits<float>::quiet_NaN());

    juce::AudioBuffer<float> buffer (2, 512);
    juce::Random random (13);
    juce::MidiBuffer midi;

    // The first block carries the bypass to the plug-in.
    for (int block = 0; block < 4; ++block)
    {
        fillNoise (buffer, random);
        for (size_t k = 0; k < bad.size(); ++k)
            buffer.setSample (static_cast<int> (k % 2), static_cast<int> (100 + k), bad[k]);
        const juce::AudioBuffer<float> input (buffer);
        instance->processBlock (buffer, midi);

        for (int channel = 0; block > 0 && channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto in = input.getSample (channel, i);
                ASSERT_EQ (buffer.getSample (channel, i), std::isfinite (in) && std::abs (in) < 1.0e6f ? in : 0.0f)
                    << "block " << block << ", channel " << channel << ", sample " << i;
            }
    }
}

TEST_P (StrictHostTest, NaNFromTheHostIsIgnoredAndOtherValuesKeepTheirRange)
{
    auto instance = HostedPlugin::instantiate (GetParam());
    ASSERT_NE (instance, nullptr);

    // Away from the ends of the ranges, where a NaN turned into an end would go unseen.
    juce::Random random (5);
    auto* bypass = instance->getBypassParameter();
    for (auto* parameter : instance->getParameters())
        if (parameter != bypass)
            parameter->setValue (0.2f + 0.6f * random.nextFloat());
    runOneBlock (*instance);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    for (auto* parameter : instance->getParameters())
    {
        if (parameter == bypass)
            continue;

        for (float value : { nan, -nan, infinity, -infinity, -0.5f, 1.5f, 0.0f, 1.0f })
        {
#if JUCE_DEBUG
            // A debug build of JUCE's LV2 host asserts that what it is given lies in 0...1.
            if (GetParam() == Format::lv2 && ! (value >= 0.0f && value <= 1.0f))
                continue;
#endif
            SCOPED_TRACE (parameter->getName (32) + " at " + juce::String (value));
            juce::MemoryBlock before;
            instance->getStateInformation (before);

            // For VST 2 this is the plug-in's setParameter; VST3 and LV2 carry it into the
            // next block as a parameter change and a patch:Set.
            parameter->setValue (value);
            processSilenceAndNoise (*instance, 64, 4);

            if (std::isnan (value))
            {
                juce::MemoryBlock after;
                instance->getStateInformation (after);
                EXPECT_TRUE (after == before);
            }
        }
    }
}

TEST_P (StrictHostTest, BadInputSamplesLeaveTheOutputFiniteAndTheEchoesAlive)
{
    // JUCE's LV2 wrapper asserts that hosts send no NaN, so LV2 gets the other values.
    std::vector<float> values { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0e30f, -3.4e38f, 1.0e6f + 1.0f };
    if (GetParam() != Format::lv2)
        values.push_back (std::numeric_limits<float>::quiet_NaN());

    for (float value : values)
    {
        SCOPED_TRACE (juce::String (value));
        auto instance = HostedPlugin::instantiate (GetParam());
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::Random random (9);
        juce::MidiBuffer midi;
        bool echoes = false;

        for (int block = 0; block < 40; ++block)
        {
            fillNoise (buffer, random);
            if (block == 4)
                buffer.setSample (0, 100, value);
            const juce::AudioBuffer<float> input (buffer);

            instance->processBlock (buffer, midi);
            ASSERT_TRUE (allFinite (buffer)) << "block " << block;

            for (int i = 0; block >= 30 && i < buffer.getNumSamples(); ++i)
                echoes = echoes || buffer.getSample (0, i) != input.getSample (0, i);
        }

        EXPECT_TRUE (echoes);
    }
}

INSTANTIATE_TEST_SUITE_P (AllFormats,
                          StrictHostTest,
                          ::testing::Values (Format::vst3, Format::vst2, Format::lv2),
                          [] (const auto& testInfo)
                          { return std::string (HostedPlugin::formatName (testInfo.param)); });
