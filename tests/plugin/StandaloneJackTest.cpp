#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

#include <juce_audio_utils/juce_audio_utils.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// A JACK server of the test's own, with the dummy driver: no sound card needed, and a
// name of its own so that other JACK servers on the machine are left alone.
class DummyJackServer
{
public:
    DummyJackServer()
        : name ("morvetta-test-" + juce::String (getpid()))
    {
        juce::StringArray command { "jackd", "--no-realtime", "--name", name, "-d", "dummy", "--rate", "48000", "--period", "256" };
        std::vector<char*> arguments;
        for (const auto& text : command)
            arguments.push_back (const_cast<char*> (text.toRawUTF8()));
        arguments.push_back (nullptr);

        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init (&quiet);
        posix_spawn_file_actions_addopen (&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp (&server, "jackd", &quiet, nullptr, arguments.data(), environ) != 0)
            server = -1;
        posix_spawn_file_actions_destroy (&quiet);

        setenv ("JACK_DEFAULT_SERVER", name.toRawUTF8(), 1);
    }

    ~DummyJackServer()
    {
        unsetenv ("JACK_DEFAULT_SERVER");
        if (server > 0)
        {
            kill (server, SIGTERM);
            int status = 0;
            waitpid (server, &status, 0);
        }
    }

    bool started() const { return server > 0; }

private:
    const juce::String name;
    pid_t server = -1;
};

// The processor as the Standalone app's player runs it, with a click at the start of
// every block in place of the (silent) dummy input.
struct ClickThroughProcessor : public juce::AudioIODeviceCallback
{
    MorvettaAudioProcessor processor;
    juce::AudioProcessorPlayer player;
    juce::AudioBuffer<float> input;
    std::atomic<int> blocks { 0 };
    std::atomic<float> outputPeak { 0.0f };

    ClickThroughProcessor() { player.setProcessor (&processor); }
    ~ClickThroughProcessor() override { player.setProcessor (nullptr); }

    void audioDeviceAboutToStart (juce::AudioIODevice* device) override
    {
        input.setSize (2, device->getCurrentBufferSizeSamples());
        player.audioDeviceAboutToStart (device);
    }

    void audioDeviceStopped() override { player.audioDeviceStopped(); }

    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs, int numSamples, const juce::AudioIODeviceCallbackContext& context) override
    {
        input.clear();
        for (int channel = 0; channel < 2; ++channel)
            input.setSample (channel, 0, 0.5f);

        player.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 2, outputs, numOutputs, numSamples, context);

        auto peak = outputPeak.load();
        for (int channel = 0; channel < numOutputs; ++channel)
            peak = juce::jmax (peak, juce::FloatVectorOperations::findMaximum (outputs[channel], numSamples));
        outputPeak = peak;
        ++blocks;
    }
};

juce::AudioIODeviceType* jackTypeOf (juce::AudioDeviceManager& devices)
{
    for (auto* type : devices.getAvailableDeviceTypes())
        if (type->getTypeName() == "JACK")
            return type;
    return nullptr;
}

// A JACK device registers one port for each port the server has at the moment it is
// opened, and the dummy driver registers its ports one by one: the server counts as up
// once both of its capture and both of its playback ports can be seen.
bool waitForStereoPorts (juce::AudioIODeviceType& jack)
{
    for (int tries = 0; tries < 100; ++tries)
    {
        juce::Thread::sleep (50);
        jack.scanForDevices();
        const auto outputs = jack.getDeviceNames (false);
        const auto inputs = jack.getDeviceNames (true);
        if (outputs.isEmpty() || inputs.isEmpty())
            continue;

        const std::unique_ptr<juce::AudioIODevice> probe (jack.createDevice (outputs[0], inputs[0]));
        if (probe != nullptr && probe->getOutputChannelNames().size() >= 2 && probe->getInputChannelNames().size() >= 2)
            return true;
    }
    return false;
}
} // namespace

// The device manager offers JACK as the Standalone app's does; with a JACK server running,
// it opens a JACK device and the processor runs on its callback.
TEST (StandaloneJackTest, RunsTheProcessorOnAJackDevice)
{
    juce::AudioDeviceManager devices;
    auto* jack = jackTypeOf (devices);
    ASSERT_NE (jack, nullptr) << "JACK is not among the device types";

    DummyJackServer server;
    if (! server.started())
        GTEST_SKIP() << "jackd could not be started (scripts/install-deps.sh installs jackd2)";

    if (! waitForStereoPorts (*jack))
        GTEST_SKIP() << "jackd -d dummy did not come up";

    devices.setCurrentAudioDeviceType ("JACK", true);
    juce::AudioDeviceManager::AudioDeviceSetup setup;
    setup.outputDeviceName = jack->getDeviceNames (false)[0];
    setup.inputDeviceName = jack->getDeviceNames (true)[0];
    setup.inputChannels.setRange (0, 2, true);
    setup.outputChannels.setRange (0, 2, true);
    setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
    ASSERT_EQ (devices.setAudioDeviceSetup (setup, true), juce::String());
    auto* device = devices.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->getTypeName(), "JACK");
    EXPECT_EQ (device->getActiveInputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (device->getActiveOutputChannels().countNumberOfSetBits(), 2);

    ClickThroughProcessor through;
    devices.addAudioCallback (&through);
    for (int waited = 0; waited < 5000 && through.blocks < 50; waited += 10)
        juce::Thread::sleep (10);
    devices.removeAudioCallback (&through);

    EXPECT_GE (through.blocks.load(), 50);
    EXPECT_EQ (through.processor.getSampleRate(), 48000.0);
    EXPECT_EQ (through.processor.getBlockSize(), 256);
    EXPECT_GT (through.outputPeak.load(), 0.0f) << "the clicks came out";
    devices.closeAudioDevice();
}
