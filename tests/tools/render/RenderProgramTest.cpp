/*
 * Drives the renderer through runRenderer and judges it by its exit code, its stderr text and the
 * files left on disk. The fixture owns a scratch folder with an input and an output path; most
 * tests write a WAV there, run the options of one table row and then look at all three. Refusals
 * must exit 1, name the reason and leave no output, while renders must exit 0 and are read back.
 * The streams and files outlive a single run, so tests that loop over rows clear or delete what
 * the next row would misread.
 */
#include "render/RenderProgram.h"

#include "processor/MorvettaAudioProcessor.h"
#include "render/DemoPhrase.h"
#include "render/RenderFiles.h"
#include "tools/render/ScratchFolder.h"
#include "tools/render/WavBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace morvetta::render
{
namespace
{

// One run of the renderer on a WAV file made for it, in a folder of its own.
struct RenderProgramTest : test::ScratchFolderTest
{
    // Only a path: this initialiser runs before SetUp makes the folder, and nothing here creates
    // the file, so its existence after a run shows that the renderer wrote it.
    juce::File output = folder.getChildFile ("out.wav");
    // Both streams collect text over all runs of a test, so a loop has to empty err before it
    // checks a row's message.
    std::ostringstream out, err;

    juce::File input = folder.getChildFile ("in.wav");

    // Replaces the input and splits the options at spaces. No quote characters are given, so a
    // value containing a space needs the other overload; an empty string adds no arguments.
    int run (const juce::MemoryBlock& bytes, const juce::String& options)
    {
        input.replaceWithData (bytes.getData(), bytes.getSize());
        return run (juce::StringArray::fromTokens (options, " ", ""));
    }

    // The renderer on the input file as it stands.
    int run (juce::StringArray arguments)
    {
        arguments.insert (0, input.getFullPathName());
        arguments.addArray ({ "--output", output.getFullPathName() });
        // The first argument is the name that starts the messages, as in "render: no audio in".
        return runRenderer ("render", arguments, out, err);
    }
};

TEST_F (RenderProgramTest, RefusesWhatTheEngineCannotRenderAndWritesNothing)
{
    const struct
    {
        juce::uint32 fileRate;
        // Header and body both get this count, so no row is refused for being cut. In the last row
        // 800000 frames at 1000 Hz become 1228800000 at 1536000 Hz, and the tail adds 921600000:
        // 2150400000 in all, just over the int limit of 2147483647, though either part alone would
        // fit.
        int frames;
        const char* options;
        const char* says;
    } table[] = {
        { 1, 100, "", "is at 1 Hz; the renderer takes files at sample rates from 1000 to 1536000 Hz" },
        { 10000000, 100, "--sample-rate 48000", "is at 10000000 Hz" },
        { 8000, 100, "--sample-rate 999", "--sample-rate needs a number from 1000 to 1536000 Hz" },
        { 8000, 100, "--sample-rate 0.5", "--sample-rate needs a number from 1000 to 1536000 Hz" },
        // The header said 48000 Hz and a byte rate of 384004.
        { 8000, 100, "--sample-rate 48000.5", "--sample-rate needs a whole number of Hz, not \"48000.5\"" },
        { 8000, 100, "--tail 1e5", "--tail needs a number from 0 to 600 seconds" },
        // 800 s at 1.536 MHz and the tail come to more frames than an int counts.
        { 1000, 800000, "--sample-rate 1536000 --tail 600", "frames a buffer holds" },
    };

    for (const auto& row : table)
    {
        // Without this the text of an earlier row could satisfy the search below.
        err.str ({});
        EXPECT_EQ (run (test::wavBytes (row.fileRate, 1, static_cast<juce::uint32> (row.frames), row.frames), row.options), 1) << row.options;
        EXPECT_NE (err.str().find (row.says), std::string::npos) << err.str();
        EXPECT_FALSE (output.exists()) << row.options;
    }
}

// A cut file renders what it holds, and says so.
TEST_F (RenderProgramTest, RendersTheFramesAFileHoldsAndSaysWhenItEndsEarly)
{
    const struct
    {
        // At 4 bytes a frame the last row claims 1073741823 * 4 = 4294967292 bytes, exactly the
        // most wavBytes puts in the size field, so the claim reaches the header uncut.
        juce::uint32 claimed;
        int present;
        const char* says; // empty: nothing on stderr
    } table[] = {
        { 400, 400, "" },
        { 1000, 400, "input ends early: 400 of 1000 frames\n" },
        { test::fourGigabyteFrames, 100, "input ends early: 100 of 1073741823 frames\n" },
    };

    for (const auto& row : table)
    {
        err.str ({});
        // With no tail the output must be as long as the frames present, which the read below
        // checks.
        EXPECT_EQ (run (test::wavBytes (8000, 2, row.claimed, row.present), "--tail 0"), 0) << row.claimed;
        EXPECT_EQ (err.str(), row.says);

        RenderFiles::Audio rendered;
        ASSERT_TRUE (RenderFiles().read (output, rendered).wasOk());
        EXPECT_EQ (rendered.samples.getNumSamples(), row.present);
        EXPECT_FALSE (rendered.endsEarly());
        // Otherwise a later run that wrote nothing would be checked against this row's file.
        output.deleteFile();
    }
}

// These rendered the tail alone and exited 0, as if the file had been rendered.
TEST_F (RenderProgramTest, AFileWithoutAudioIsRefusedAndNothingWritten)
{
    using namespace test;
    constexpr auto largest = std::numeric_limits<juce::int64>::max();
    const auto noAudio = "render: no audio in " + input.getFullPathName() + "\n";
    const auto pastAnyFile = "render: " + input.getFullPathName() + " claims 9223372036854775807 bytes of audio, more than any file can hold\n";

    const struct
    {
        const char* what;
        // The last two files differ only in the 400 bytes after the data header and expect the
        // same message: the claimed size decides, not what is present.
        juce::MemoryBlock file;
        juce::String says;
    } table[] = {
        { "no data chunk", wavOf ("RIFF", { formatChunk (2) }), noAudio },
        { "a data size of 0", wavBytes (8000, 2, 0, 0), noAudio },
        { "a data chunk before the format", wavOf ("RIFF", { chunk ("data", bytes (400)), formatChunk (2) }), noAudio },
        { "a header whose frames are all missing", wavBytes (8000, 2, 500, 0), noAudio },
        { "an RF64 data size past any file", wavOf ("RF64", { ds64 (200, largest), formatChunk (2), chunk ("data", bytes (0)) }), pastAnyFile },
        { "the same with audio after it", wavOf ("RF64", { ds64 (200, largest), formatChunk (2), chunk ("data", bytes (400)) }), pastAnyFile },
    };

    for (const auto& row : table)
    {
        err.str ({});
        // The tail is not zero, so a render of the tail alone would have something to write and
        // would be caught by the check for an output file.
        EXPECT_EQ (run (row.file, "--tail 0.1"), 1) << row.what;
        EXPECT_EQ (err.str(), row.says.toStdString()) << row.what;
        EXPECT_FALSE (output.exists()) << row.what;
    }
}

// Each of these paths reaches the input, and the render or the plot replaced it.
TEST_F (RenderProgramTest, NeverWritesOverItsInputByAnyPath)
{
    const auto original = test::wavBytes (8000, 2, 100, 100);
    ASSERT_TRUE (input.replaceWithData (original.getData(), original.getSize()));
    // The link points at the folder that contains it, so dirlink/in.wav is the input under another
    // name.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("dirlink"), false));
    ASSERT_TRUE (input.createSymbolicLink (folder.getChildFile ("in-morvetta.wav"), false));
    // On Linux /proc/self/root leads to the process's root directory, so this names the same file
    // by a path whose text differs.
    const auto throughProc = "/proc/self/root" + input.getFullPathName();
    const auto throughLink = folder.getChildFile ("dirlink/in.wav").getFullPathName();

    const struct
    {
        // These rows call runRenderer directly, because the fixture's run would add an --output of
        // its own. The plot rows give a harmless output, leaving the plot as the only conflict.
        juce::StringArray options;
        const char* says;
    } table[] = {
        { { "--output", throughLink }, "; choose another --output" },
        { { "--output", throughProc }, "; choose another --output" },
        { { "--output", input.getFullPathName() }, "; choose another --output" },
        { {}, "in-morvetta.wav would replace the input" }, // the default output, a link to the input
        { { "--output", output.getFullPathName(), "--plot", throughLink }, "; choose another --plot" },
        { { "--output", output.getFullPathName(), "--plot", input.getFullPathName() }, "; choose another --plot" },
    };

    for (const auto& row : table)
    {
        err.str ({});
        auto arguments = row.options;
        arguments.insert (0, input.getFullPathName());
        EXPECT_EQ (runRenderer ("render", arguments, out, err), 1) << row.options.joinIntoString (" ");
        EXPECT_NE (err.str().find (row.says), std::string::npos) << err.str();
        EXPECT_NE (err.str().find ("would replace the input " + input.getFullPathName().toStdString()), std::string::npos) << err.str();

        juce::MemoryBlock after;
        ASSERT_TRUE (input.loadFileAsData (after));
        EXPECT_EQ (after, original) << row.options.joinIntoString (" ");
        // For the plot rows this means the clash must be found before the audio is written.
        EXPECT_FALSE (output.exists()) << row.options.joinIntoString (" ");
        // Replacing the link itself would leave the input's bytes intact, so the comparison above
        // would miss it.
        EXPECT_TRUE (folder.getChildFile ("in-morvetta.wav").isSymbolicLink());
    }
}

// Overlong forms in a preset file overflowed JUCE's strings and aborted the renderer.
TEST_F (RenderProgramTest, APresetFileThatIsNotUtf8IsRefusedAsUnloadable)
{
    const auto userFolder = MorvettaAudioProcessor::userPresetFolder().getChildFile ("User");
    ASSERT_TRUE (userFolder.createDirectory());
    const auto preset = userFolder.getChildFile ("overlong.tkp");
    juce::MemoryOutputStream bytes;
    bytes << " ";
    // A lead byte of c1 can only begin an overlong form, which UTF-8 forbids.
    for (int i = 0; i < 20000; ++i)
        bytes.write ("\xc1\x86", 2);
    ASSERT_TRUE (preset.replaceWithData (bytes.getData(), bytes.getDataSize()));

    EXPECT_EQ (run (test::wavBytes (8000, 2, 100, 100), "--preset User/overlong"), 1);
    EXPECT_NE (err.str().find ("could not load the preset \"User/overlong\""), std::string::npos) << err.str();
    EXPECT_FALSE (output.exists());
    // TearDown removes only the fixture's folder. The checks above are EXPECTs, so a failure there
    // still reaches this line.
    preset.deleteFile();
}

// A user comparing the instruction paths and the speed-ups on a real file finds them all
// equal: the demo phrase, written as a WAV file, at the defaults and at the worst case.
TEST_F (RenderProgramTest, EveryPathAndEverySpeedupSwitchedOffRendersTheSameBytes)
{
    constexpr double rate = 48000.0;
    ASSERT_TRUE (RenderFiles().write (input, DemoPhrase::synthesise (rate), rate, {}).wasOk());

    std::vector<juce::StringArray> variants;
    for (auto path : availableVectorPaths())
        variants.push_back ({ "--path", nameOf (path) });
    // Each speed-up is switched off alone; the variant after the loop drops them all at once on
    // the plain path, and also covers the spelling with an equals sign.
    for (const auto& s : EngineSpeedups::switches)
        variants.push_back ({ "--without", s.name });
    variants.push_back ({ "--without=all", "--path", nameOf (VectorPath::plain) });

    // Given as arrays because "Smooth Rand" must stay one argument.
    const juce::StringArray settingsTable[] = {
        {},
        { "--set", "morphRate=5", "--set", "density=2", "--set", "algorithm=Smooth Rand", "--transport", "playing" },
    };
    for (const auto& settings : settingsTable)
    {
        // Seed and tail are the same for the reference and every variant, so a difference in the
        // bytes comes from the variant.
        juce::StringArray common { "--seed", "3", "--tail", "1" };
        common.addArray (settings);
        ASSERT_EQ (run (common), 0) << err.str();
        juce::MemoryBlock expected;
        ASSERT_TRUE (output.loadFileAsData (expected));
        juce::MemoryBlock inputBytes;
        ASSERT_TRUE (input.loadFileAsData (inputBytes));
        // Has to hold before the next line, which reads as many bytes from the render as the input
        // has.
        ASSERT_GT (expected.getSize(), inputBytes.getSize()); // the tail
        EXPECT_NE (juce::MemoryBlock (expected.getData(), inputBytes.getSize()), inputBytes); // and the echoes

        for (const auto& variant : variants)
        {
            auto arguments = common;
            arguments.addArray (variant);
            // Stops the test on failure, since the file of the previous run would still be there
            // and could pass as this one's.
            ASSERT_EQ (run (arguments), 0) << variant.joinIntoString (" ") << ": " << err.str();
            juce::MemoryBlock rendered;
            ASSERT_TRUE (output.loadFileAsData (rendered));
            EXPECT_TRUE (rendered == expected) << settings.joinIntoString (" ") << " " << variant.joinIntoString (" ");
        }
    }
}

// Refused before anything is rendered, with the reason.
TEST_F (RenderProgramTest, APathOrSpeedupItCannotTakeStopsTheRender)
{
    const struct
    {
        const char* options;
        // The start of the expected message. An unknown name is answered with what the option
        // takes, an empty value with what it needs.
        const char* says;
    } table[] = { { "--path nowhere", "render: --path takes plain" }, { "--without nothing", "render: --without takes" }, { "--without=", "render: --without needs" } };

    for (const auto& row : table)
    {
        err.str ({});
        EXPECT_EQ (run (test::wavBytes (8000, 2, 100, 100), row.options), 1) << row.options;
        EXPECT_NE (err.str().find (row.says), std::string::npos) << err.str();
        EXPECT_FALSE (output.exists()) << row.options;
    }
}

} // namespace
} // namespace morvetta::render
