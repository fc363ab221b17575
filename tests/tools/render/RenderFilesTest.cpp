/*
 * Checks that RenderFiles gives back the audio it wrote, reads damaged or odd WAV data within
 * limits, and reports failures without harming files. Most tests write a ramp into a scratch
 * folder, read it into an Audio and compare samples. Others pass bytes from wavBytes to read, as a
 * file or as a stream. After a failed write the tests also look at what is left on disk.
 */
#include "render/RenderFiles.h"

#include "tools/render/ScratchFolder.h"
#include "tools/render/WavBytes.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvetta::render
{
namespace
{

struct RenderFilesTest : test::ScratchFolderTest
{
    // The left channel rises from -0.5 in steps of 1/length, so lost or shifted samples show up;
    // the right one stays at 0.25, so swapped channels do too.
    static juce::AudioBuffer<float> ramp (int length)
    {
        juce::AudioBuffer<float> buffer (2, length);
        for (int i = 0; i < length; ++i)
        {
            buffer.setSample (0, i, static_cast<float> (i) / static_cast<float> (length) - 0.5f);
            buffer.setSample (1, i, 0.25f);
        }
        return buffer;
    }
};

TEST_F (RenderFilesTest, WavKeepsTheFloatSamplesExactly)
{
    RenderFiles files;
    const auto target = folder.getChildFile ("out.wav");
    const auto samples = ramp (1000);
    // The last argument names the input that must not be overwritten; empty braces mean there is
    // none.
    ASSERT_TRUE (files.write (target, samples, 44100.0, {}).wasOk());

    RenderFiles::Audio audio;
    ASSERT_TRUE (files.read (target, audio).wasOk());
    EXPECT_EQ (audio.sampleRate, 44100.0);
    ASSERT_EQ (audio.samples.getNumSamples(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (audio.samples.getSample (0, i), samples.getSample (0, i));
}

TEST_F (RenderFilesTest, AiffAndFlacRoundTripWithin24Bits)
{
    RenderFiles files;
    for (const auto* name : { "out.aiff", "out.flac" })
    {
        const auto target = folder.getChildFile (name);
        ASSERT_TRUE (files.write (target, ramp (500), 48000.0, {}).wasOk()) << name;
        RenderFiles::Audio audio;
        ASSERT_TRUE (files.read (target, audio).wasOk()) << name;
        // Sample 250 of 500 is 250/500 - 0.5 = 0. The tolerance is several times a 24-bit step,
        // which is about 1.2e-7.
        EXPECT_NEAR (audio.samples.getSample (0, 250), 0.0f, 1.0e-6f) << name;
        EXPECT_NEAR (audio.samples.getSample (1, 250), 0.25f, 1.0e-6f) << name;
    }
}

TEST_F (RenderFilesTest, NeverWritesOverTheInput)
{
    RenderFiles files;
    const auto input = folder.getChildFile ("in.wav");
    ASSERT_TRUE (files.write (input, ramp (100), 44100.0, {}).wasOk());
    const auto before = input.getSize();

    // The second ramp is twice as long, so the size would give away an overwrite.
    EXPECT_TRUE (files.write (input, ramp (200), 44100.0, input).failed());
    EXPECT_EQ (input.getSize(), before);
}

TEST_F (RenderFilesTest, AFailedWriteLeavesTheTargetAsItWas)
{
    RenderFiles files;
    const auto target = folder.getChildFile ("keep.txt");
    target.replaceWithText ("keep me");
    // The ending .txt names no audio format, so the write fails although the folder is there.
    EXPECT_TRUE (files.write (target, ramp (100), 44100.0, {}).failed());
    EXPECT_EQ (target.loadFileAsString(), "keep me");

    EXPECT_TRUE (files.write (folder.getChildFile ("missing/out.wav"), ramp (100), 44100.0, {}).failed());
    // Only keep.txt may be left: neither failed write leaves a partial or temporary file in the
    // folder.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (RenderFilesTest, UnreadableInputIsAnError)
{
    RenderFiles files;
    RenderFiles::Audio audio;
    EXPECT_TRUE (files.read (folder.getChildFile ("none.wav"), audio).failed());
    const auto text = folder.getChildFile ("text.wav");
    // The name ends in .wav, so it is the content that has to be refused.
    text.replaceWithText ("not audio");
    EXPECT_TRUE (files.read (text, audio).failed());

    // JUCE opens 12-bit WAV files but reads nothing of them.
    auto twelveBits = test::wavBytes (8000, 2, 100, 100);
    // Byte 34 of a plain WAV header is the low byte of the bits per sample; 12 fits into it, so
    // the high byte can stay as it is.
    static_cast<char*> (twelveBits.getData())[34] = 12;
    // The false means that the stream does not copy the bytes, so the block has to outlive the
    // read.
    const auto result = files.read (std::make_unique<juce::MemoryInputStream> (twelveBits, false), "twelve", audio);
    EXPECT_EQ (result.getErrorMessage(), "cannot read the 12-bit samples of twelve");

    // JUCE made up speakers for every channel past the named ones, and asserted.
    const auto wide = files.read (std::make_unique<juce::MemoryInputStream> (test::wavBytes (8000, 2000, 10, 10), false), "wide", audio);
    EXPECT_EQ (wide.getErrorMessage(), "wide claims 2000 channels; at most 256 are read");
    // 256 channels is the last number accepted. The bytes are a temporary here, which lasts until
    // the whole statement is done.
    EXPECT_TRUE (files.read (std::make_unique<juce::MemoryInputStream> (test::wavBytes (8000, 256, 10, 10), false), "many", audio).wasOk());
}

// Through a file and through a stream alike: what the header claims is believed only as
// far as the bytes reach, and the frames that are there read as they were written.
TEST_F (RenderFilesTest, ReadsNoMoreThanTheBytesHold)
{
    // Claimed is the number of frames the header states, present the number that really follow it.
    const struct
    {
        const char* name;
        juce::uint32 claimed;
        int present;
    } table[] = {
        { "whole", 1000, 1000 },
        { "cut short", 1000, 600 },
        { "header only", 500, 0 },
        { "claims 4 GB", test::fourGigabyteFrames, 100 },
    };

    for (const auto& row : table)
    {
        const auto bytes = test::wavBytes (8000, 2, row.claimed, row.present);
        const auto file = folder.getChildFile ("in.wav");
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

        RenderFiles files;
        RenderFiles::Audio fromFile, fromMemory;
        // A file that ends early is still read with success; only endsEarly tells that frames are
        // missing.
        ASSERT_TRUE (files.read (file, fromFile).wasOk()) << row.name;
        ASSERT_TRUE (files.read (std::make_unique<juce::MemoryInputStream> (bytes, false), "memory", fromMemory).wasOk()) << row.name;

        for (const auto* audio : { &fromFile, &fromMemory })
        {
            ASSERT_EQ (audio->samples.getNumSamples(), row.present) << row.name;
            EXPECT_EQ (audio->framesClaimed, row.claimed) << row.name;
            // For "cut short" 600 is less than 1000, so this must be true; for "whole" the counts
            // are equal and it must be false.
            EXPECT_EQ (audio->endsEarly(), row.present < static_cast<int> (row.claimed)) << row.name;
            EXPECT_EQ (audio->sampleRate, 8000.0) << row.name;
            // Frame i holds the 16-bit value i, which reads as i/32768. With no frames present the
            // loop does not run.
            for (int i = 0; i < row.present; ++i)
                ASSERT_EQ (audio->samples.getSample (1, i), static_cast<float> (i) / 32768.0f) << row.name << " at " << i;
        }
    }
}

TEST_F (RenderFilesTest, SamplesThatAreNotFiniteReadAsZeros)
{
    auto samples = ramp (100);
    const std::pair<int, float> bad[] = { { 10, std::numeric_limits<float>::quiet_NaN() },
                                          { 20, std::numeric_limits<float>::infinity() },
                                          { 30, -std::numeric_limits<float>::infinity() } };
    // The samples are spoilt before writing, so what is tested is the way through write and read
    // together.
    for (const auto& [i, value] : bad)
        samples.setSample (0, i, value);

    RenderFiles files;
    const auto target = folder.getChildFile ("bad.wav");
    ASSERT_TRUE (files.write (target, samples, 44100.0, {}).wasOk());
    RenderFiles::Audio audio;
    ASSERT_TRUE (files.read (target, audio).wasOk());

    // Turns the same buffer into the expected result: zeros at 10, 20 and 30 and the ramp
    // elsewhere, so neighbouring samples must come through unchanged. A NaN left in the audio
    // would fail, since it equals nothing.
    for (const auto& [i, value] : bad)
        samples.setSample (0, i, 0.0f);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (audio.samples.getSample (0, i), samples.getSample (0, i)) << i;
}

TEST_F (RenderFilesTest, ResamplingScalesTheLength)
{
    // One second stays one second: 44100 samples at 44100 Hz become 48000 at 48000 Hz.
    const auto resampled = RenderFiles::resample (ramp (44100), 44100.0, 48000.0);
    EXPECT_EQ (resampled.getNumSamples(), 48000);
    // The constant channel must keep its level; the middle is used, away from the effects of the
    // ends.
    EXPECT_NEAR (resampled.getSample (1, 24000), 0.25f, 1.0e-4f);
}

} // namespace
} // namespace morvetta::render
