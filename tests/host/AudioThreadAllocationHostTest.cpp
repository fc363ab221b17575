#include "host/HostedPlugin.h"
#include "support/AllocationCounter.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <new>
#include <thread>

// The audio thread never allocates. This binary replaces the global operator new and
// exports it (cmake/HostTests.cmake), so that a plug-in it loads calls it as it calls its
// own: a strict validator does the same. Allocations on the plug-in's other threads are
// theirs to make.
namespace
{
using Format = HostedPlugin::Format;
using morvetta::test::AllocationCounter;
using morvetta::test::TestPlayHead;

// The dynamic linker binds a loaded plug-in's operator new to the first definition in the
// global scope, which is what RTLD_DEFAULT looks up.
TEST (AllocationHookTest, LoadedPluginsCallThisBinarysOperatorNew)
{
    const auto ownNew = static_cast<void* (*) (std::size_t)> (&::operator new);
    EXPECT_EQ (dlsym (RTLD_DEFAULT, "_Znwm"), reinterpret_cast<void*> (ownNew));
}

TEST (AllocationHookTest, TheCounterOfOneThreadSeesThatThreadsAllocationsOnly)
{
    std::atomic<bool> go { false };
    const auto allocateOnceLetGo = [&go]
    {
        while (! go.load())
            std::this_thread::yield();
        ::operator delete (::operator new (8));
    };
    std::thread other (allocateOnceLetGo);

    std::size_t whileTheOtherAllocated = 0, afterOwnAllocation = 0;
    {
        const AllocationCounter counter (AllocationCounter::Threads::thisOne);
        go = true;
        other.join();
        whileTheOtherAllocated = counter.count();
        ::operator delete (::operator new (8));
        afterOwnAllocation = counter.count();
    }

    EXPECT_EQ (whileTheOtherAllocated, 0u);
    EXPECT_EQ (afterOwnAllocation, 1u);
}

struct ProcessCase
{
    Format format;
    double rate;
    int blockSize;
};

void PrintTo (const ProcessCase& processCase, std::ostream* out)
{
    *out << HostedPlugin::formatName (processCase.format) << " at " << processCase.rate << " Hz, block " << processCase.blockSize;
}

// A setting the host automates, by the parameter's host name, and the normalised values it
// steps through, one per stretch of blocks: each takes the engine down another path.
struct Automation
{
    const char* name;
    std::initializer_list<float> values;
};

const Automation automations[] = {
    { "Algorithm", { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f } },
    { "Grain Rate", { 1.0f, 0.0f, 0.5f } },
    { "Density", { 1.0f, 0.0f } },
    { "Fix Sync", { 0.0f, 6.0f / 12.0f, 1.0f } },
    { "Freeze", { 0.0f, 1.0f, 0.0f } },
};

constexpr int blocksPerStretch = 12;

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

// A playing transport that gives every field a DAW gives, in four four: JUCE's LV2
// wrapper reads a key that the host's time:Position leaves out at an offset from a null
// pointer, which the sanitized build reports.
class DawPlayHead : public TestPlayHead
{
public:
    explicit DawPlayHead (double rate)
        : TestPlayHead (true, rate)
    {
        bpm = 120.0;
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        auto position = TestPlayHead::getPosition();
        const double beat = static_cast<double> (timeInSamples) / sampleRate * *bpm / 60.0;
        const double bar = std::floor (beat / 4.0);
        position->setPpqPosition (beat);
        position->setPpqPositionOfLastBarStart (bar * 4.0);
        position->setBarCount (static_cast<juce::int64> (bar));
        position->setTimeSignature (TimeSignature { 4, 4 });
        return position;
    }
};

class AudioThreadAllocationHostTest : public ::testing::TestWithParam<ProcessCase>
{
};

// Blocks of noise at the prepared size and shorter, on a playing transport, while the
// host automates: the host sets a value between blocks and the plug-in takes it in its
// next process call.
TEST_P (AudioThreadAllocationHostTest, ProcessAllocatesNothing)
{
    const auto [format, rate, blockSize] = GetParam();
    auto instance = HostedPlugin::instantiate (format, rate, blockSize);
    ASSERT_NE (instance, nullptr);

    DawPlayHead playHead (rate);
    instance->setPlayHead (&playHead);
    instance->prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    juce::Random random (11);

    // JUCE's VST3 host fills its lists of channel pointers in its first process call, four
    // allocations of its own, bypassed or not; a bypassed block leaves them filled.
    instance->processBlockBypassed (buffer, midi);
    std::size_t allocations = 0;
    int processed = 0;

    const auto processBlock = [&] (int samples)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (channel, i, random.nextFloat() - 0.5f);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, samples);

        const AllocationCounter counter (AllocationCounter::Threads::thisOne);
        instance->processBlock (block, midi);
        allocations += counter.count();
        playHead.advance (samples);
        ++processed;
    };

    for (const auto& [name, values] : automations)
    {
        auto* parameter = parameterNamed (*instance, name);
        ASSERT_NE (parameter, nullptr) << name;

        for (const float value : values)
        {
            parameter->setValue (value);
            for (int block = 0; block < blocksPerStretch; ++block)
                processBlock (block % 3 == 2 ? blockSize / 2 + 1 : blockSize);
        }
    }

    EXPECT_EQ (allocations, 0u) << "in " << processed << " process calls";
    instance->setPlayHead (nullptr);
}

std::vector<ProcessCase> processCases()
{
    std::vector<ProcessCase> cases;
    for (const auto format : { Format::vst3, Format::vst2, Format::lv2 })
        for (const auto& [rate, blockSize] : { std::pair { 44100.0, 64 }, { 48000.0, 512 }, { 96000.0, 1000 }, { 192000.0, 2048 } })
            cases.push_back ({ format, rate, blockSize });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (FormatsRatesAndBlocks,
                          AudioThreadAllocationHostTest,
                          ::testing::ValuesIn (processCases()),
                          [] (const auto& testInfo)
                          {
                              const auto& processCase = testInfo.param;
                              return std::string (HostedPlugin::formatName (processCase.format)) + "_"
                                     + std::to_string (static_cast<int> (processCase.rate)) + "Hz_block"
                                     + std::to_string (processCase.blockSize);
                          });

} // namespace
