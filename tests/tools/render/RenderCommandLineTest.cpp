/*
 * Checks how RenderCommandLine turns arguments into RenderSettings and what it says when it
 * refuses them. Most tests send a line through the parse helper and then look at the settings or
 * at the error message. Tables pair a line with the values or the words expected, with ranges
 * tried at their ends and just beyond. The messages are part of what is tested, so a change of
 * wording there has to be made here as well.
 */
#include "render/RenderCommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <optional>
#include <vector>

namespace morvetta::render
{
namespace
{

// Splits the line at spaces and knows no quotes, so no argument in these tests can hold a space,
// and an empty line gives no arguments at all. Each call uses a new RenderCommandLine; what
// carries over between calls is only the settings the test passes in.
juce::Result parse (const juce::String& line, RenderSettings& settings)
{
    return RenderCommandLine().parse (juce::StringArray::fromTokens (line, " ", ""), settings);
}

TEST (RenderCommandLineTest, ReadsEveryOption)
{
    RenderSettings settings;
    // Shows both ways to give a value, after a space or after "=". In "--set=algorithm=Phasoid"
    // the first "=" ends the option's name and the second parts the ID from its value. "--seed
    // -12" shows that a value may begin with a dash.
    const auto result = parse ("in.wav --output out.flac --sample-rate 44100 --block 37 --tail 2.5 --set mix=50 --set=algorithm=Phasoid --seed -12 --plot p.png --preset Factory/Grotto --list-presets", settings);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (settings.input.getFileName(), "in.wav");
    EXPECT_EQ (settings.output.getFileName(), "out.flac");
    EXPECT_EQ (settings.sampleRate, 44100.0);
    EXPECT_EQ (settings.blockSize, 37);
    EXPECT_EQ (settings.tailSeconds, 2.5);
    // Stops the test if the count is wrong, as the lines below read the second entry. The pairs
    // keep the order in which they were given.
    ASSERT_EQ (settings.parameterTexts.size(), 2u);
    EXPECT_EQ (settings.parameterTexts[1].first, "algorithm");
    EXPECT_EQ (settings.parameterTexts[1].second, "Phasoid");
    EXPECT_EQ (settings.seed, -12);
    EXPECT_EQ (settings.plot.getFileName(), "p.png");
    EXPECT_EQ (settings.preset, "Factory/Grotto");
    EXPECT_TRUE (settings.presetListWanted);
    EXPECT_FALSE (settings.helpWanted);
}

TEST (RenderCommandLineTest, WithoutArgumentsRendersTheDemoWithDefaults)
{
    RenderSettings settings;
    ASSERT_TRUE (parse ("", settings).wasOk());
    // An empty File stands for no input given. The sample rate and seed are optionals, so that
    // "not given" differs from any number.
    EXPECT_EQ (settings.input, juce::File());
    EXPECT_FALSE (settings.sampleRate.has_value());
    EXPECT_FALSE (settings.seed.has_value());
    EXPECT_EQ (settings.blockSize, 512);
    EXPECT_EQ (settings.transport.mode, RenderTransport::none);
    EXPECT_EQ (settings.transport.startSeconds, 0.0);
}

TEST (RenderCommandLineTest, ReadsTheTransport)
{
    RenderSettings settings;
    ASSERT_TRUE (parse ("--transport playing --start 12.5", settings).wasOk());
    EXPECT_EQ (settings.transport.mode, RenderTransport::playing);
    EXPECT_EQ (settings.transport.startSeconds, 12.5);
    // Uses the same settings again: the later mode replaces the earlier one, here in the form with
    // "=".
    ASSERT_TRUE (parse ("--transport=stopped", settings).wasOk());
    EXPECT_EQ (settings.transport.mode, RenderTransport::stopped);
}

TEST (RenderCommandLineTest, ReadsTheTempoWithinTheRangeTheHostsGive)
{
    // 20 and 999 are themselves allowed, a leading plus is read, and the tempo does not depend on
    // the transport mode, not even on "none".
    const struct
    {
        const char* line;
        std::optional<double> bpm; // none: not given
    } table[] = {
        { "", std::nullopt },
        { "--bpm 90", 90.0 },
        { "--bpm=20", 20.0 },
        { "--bpm 999", 999.0 },
        { "--bpm +133.5 --transport none", 133.5 },
        { "--transport playing --bpm 60", 60.0 },
    };

    for (const auto& row : table)
    {
        RenderSettings settings;
        const auto result = parse (row.line, settings);
        ASSERT_TRUE (result.wasOk()) << row.line << ": " << result.getErrorMessage();
        EXPECT_EQ (settings.transport.bpm, row.bpm) << row.line;
    }

    // Values just outside the range, things that are no finite number, a number with its unit
    // attached and an empty value are all refused with the same words.
    for (const auto* line : { "--bpm 19.99", "--bpm 999.01", "--bpm 0", "--bpm -120", "--bpm x", "--bpm nan", "--bpm inf", "--bpm 120bpm", "--bpm=" })
    {
        RenderSettings settings;
        // A successful result has an empty message, so this also fails if the line is accepted.
        EXPECT_TRUE (parse (line, settings).getErrorMessage().startsWith ("--bpm needs a number from 20 to 999 bpm, not \"")) << line;
        // A refused tempo must not leave a value behind.
        EXPECT_FALSE (settings.transport.bpm.has_value()) << line;
    }
}

// Every speed-up but the ones named is left on.
void expectSwitchedOff (const RenderSettings& settings, const std::vector<juce::String>& names)
{
    for (const auto& s : EngineSpeedups::switches)
    {
        const bool named = std::find (names.begin(), names.end(), s.name) != names.end();
        // Flag is a pointer to a member, so one loop can read each switch. Comparing with "not
        // named" tests both directions: the named ones are off and the rest are on.
        EXPECT_EQ (settings.engine.getSpeedups().*s.flag, ! named) << s.name;
    }
}

TEST (RenderCommandLineTest, ReadsThePathAndTheSpeedupsSwitchedOff)
{
    RenderSettings defaults;
    ASSERT_TRUE (parse ("", defaults).wasOk());
    // Without --path the engine takes the fastest path that this machine can run.
    EXPECT_EQ (defaults.engine.getPath(), fastestVectorPath());
    expectSwitchedOff (defaults, {});

    // Goes by what the machine reports rather than a fixed list, so the test holds on any
    // processor.
    for (auto path : availableVectorPaths())
    {
        RenderSettings settings;
        ASSERT_TRUE (parse (juce::String ("--path ") + nameOf (path), settings).wasOk()) << nameOf (path);
        EXPECT_EQ (settings.engine.getPath(), path);
    }

    for (const auto& s : EngineSpeedups::switches)
    {
        RenderSettings settings;
        ASSERT_TRUE (parse (juce::String ("--without=") + s.name, settings).wasOk()) << s.name;
        expectSwitchedOff (settings, { s.name });
    }

    // Takes the two ends of the table, so the test needs no change when switches are added. One
    // list with a comma and two separate options must add up to the same result.
    const juce::String first = EngineSpeedups::switches.front().name, last = EngineSpeedups::switches.back().name;
    for (const auto& line : { "--without " + first + "," + last, "--without " + first + " --without=" + last })
    {
        RenderSettings settings;
        ASSERT_TRUE (parse (line, settings).wasOk()) << line;
        expectSwitchedOff (settings, { first, last });
    }

    RenderSettings none;
    // The word "all" is accepted inside a list too, after the name of a single switch.
    ASSERT_TRUE (parse ("--without " + first + ",all", none).wasOk());
    for (const auto& s : EngineSpeedups::switches)
        EXPECT_FALSE (none.engine.getSpeedups().*s.flag) << s.name;
}

// A path this build or processor cannot run, or a speed-up it does not have, is refused
// with the names it takes, and a refused list switches nothing off.
TEST (RenderCommandLineTest, RefusesPathsItCannotRunAndSpeedupsItDoesNotHave)
{
    juce::StringArray runnable;
    for (auto path : availableVectorPaths())
        runnable.add (nameOf (path));
    // Builds the list as the message words it: "A, B, C" becomes "A, B or C". With one runnable
    // path there is no comma to replace and the name stands alone.
    const auto paths = runnable.joinIntoString (", ").replace (", " + runnable[runnable.size() - 1], " or " + runnable[runnable.size() - 1]);

    // These are refused on any machine: a name in the wrong case, an empty value, and a list where
    // a single name is wanted.
    std::vector<std::pair<juce::String, juce::String>> refusedPaths { { "--path sse2", "sse2" }, { "--path=", "" }, { "--path=plain,SSE2", "plain,SSE2" } };
    // Adds the paths that exist by name but cannot run here, so the number of rows differs between
    // machines.
    for (auto path : { VectorPath::plain, VectorPath::sse2, VectorPath::avx2, VectorPath::neon })
        if (! runnable.contains (nameOf (path)))
            refusedPaths.emplace_back (juce::String ("--path ") + nameOf (path), nameOf (path));
    for (const auto& [line, name] : refusedPaths)
    {
        RenderSettings settings;
        EXPECT_EQ (parse (line, settings).getErrorMessage(), "--path takes " + paths + " on this build and processor, not \"" + name + "\"") << line;
        // A refusal leaves the engine on the path it had by default.
        EXPECT_EQ (settings.engine.getPath(), fastestVectorPath()) << line;
    }

    juce::String switches;
    for (const auto& s : EngineSpeedups::switches)
        switches << s.name << ", ";
    // Drops the last comma and space, so "A, B, " becomes "A, B or all".
    switches = switches.dropLastCharacters (2) + " or all";

    const juce::String first = EngineSpeedups::switches.front().name;
    // There are two kinds of refusal. An empty place in the list, as after a trailing comma, gets
    // "needs a comma-separated list"; a word that is no switch gets "takes" and is quoted alone.
    // Names must match in case.
    const struct
    {
        juce::String line, says;
    } table[] = {
        { "--without=", "--without needs a comma-separated list of " + switches + ", not \"\"" },
        { "--without ,", "--without needs a comma-separated list of " + switches + ", not \",\"" },
        { "--without " + first + ",", "--without needs a comma-separated list of " + switches + ", not \"" + first + ",\"" },
        { "--without " + first + ",," + first, "--without needs a comma-separated list of " + switches },
        { "--without " + first + ",nothing", "--without takes " + switches + ", not \"nothing\"" },
        { "--without " + first.toUpperCase(), "--without takes " + switches + ", not \"" + first.toUpperCase() + "\"" },
        { "--without", "--without needs a value" },
        { "--path", "--path needs a value" },
    };
    for (const auto& row : table)
    {
        RenderSettings settings;
        const auto result = parse (row.line, settings);
        EXPECT_TRUE (result.getErrorMessage().startsWith (row.says)) << row.line << ": " << result.getErrorMessage();
        // Matters most for the rows that begin with a valid name: it must not be switched off when
        // a later part of the list is refused.
        expectSwitchedOff (settings, {});
    }
}

TEST (RenderCommandLineTest, RefusesWhatItCannotUse)
{
    // Some of these numbers would look valid if they wrapped: 4294967297 is 2 to the 32nd plus 1
    // and would become block size 1, and 18446744073709551617 is 2 to the 64th plus 1 and would
    // become seed 1. 9223372036854775808 is one more than the largest seed, and 1e400 is too large
    // for a double.
    const struct
    {
        const char* line;
        // A part of the message is enough. Rows that spell out more of it pin the range, the unit
        // or the quoted argument.
        const char* says;
    } table[] = {
        { "--frobnicate", "unknown option" },
        { "--block 0", "--block needs" },
        { "--block 1.5", "--block needs" },
        { "--sample-rate -3", "--sample-rate needs" },
        { "--tail x", "--tail needs" },
        { "--set mix", "ID=VALUE" },
        { "--seed 1e3", "--seed needs" },
        { "--output", "needs a value" },
        { "a.wav b.wav", "only one input" },
        { "--preset Grotto", "--preset needs GROUP/NAME" },
        { "--transport rolling", "--transport takes none, stopped or playing, not \"rolling\"" },
        { "--start -1", "--start needs" },
        { "--tail 1e5", "--tail needs a number from 0 to 600 seconds, not \"1e5\"" },
        { "--tail 1e400", "--tail needs a number from 0 to 600 seconds" },
        { "--tail 2s", "--tail needs" },
        { "--sample-rate 1e400", "--sample-rate needs a number from 1000 to 1536000 Hz" },
        { "--sample-rate 1e9", "--sample-rate needs a number from 1000 to 1536000 Hz" },
        { "--sample-rate 999", "--sample-rate needs a number from 1000 to 1536000 Hz, not \"999\"" },
        { "--sample-rate 0.5", "--sample-rate needs" },
        { "--sample-rate nan", "--sample-rate needs" },
        { "--sample-rate inf", "--sample-rate needs" },
        { "--sample-rate 48000.5", "--sample-rate needs a whole number of Hz, not \"48000.5\"" },
        { "--sample-rate 44100.000001", "--sample-rate needs a whole number of Hz" },
        { "--block 4294967297", "--block needs a whole number from 1 to 65536 samples" },
        { "--block 65537", "--block needs" },
        { "--block -1", "--block needs" },
        { "--seed -", "--seed needs a whole number from -9223372036854775808 to 9223372036854775807, not \"-\"" },
        { "--seed --5", "--seed needs" },
        { "--seed 9223372036854775808", "--seed needs" },
        { "--seed 18446744073709551617", "--seed needs" },
        { "--start 1e300", "--start needs a number from 0 to 86400 seconds" },
    };

    for (const auto& row : table)
    {
        RenderSettings settings;
        const auto result = parse (row.line, settings);
        EXPECT_TRUE (result.failed()) << row.line;
        // Adds the whole message to the failure, since the table holds only part of it.
        EXPECT_TRUE (result.getErrorMessage().contains (row.says)) << row.line << ": " << result.getErrorMessage();
    }
}

TEST (RenderCommandLineTest, TakesTheEndsOfEveryRange)
{
    using Limits = std::numeric_limits<juce::int64>;
    // The first row takes the low end of each range and the second the high end, all of them
    // included. The third shows the accepted spellings "+44100", "+2.5" and ".25".
    const struct
    {
        const char* line;
        double sampleRate, tailSeconds, startSeconds;
        int blockSize;
        // The lowest seed has no positive counterpart in 64 bits: a reader that took the digits
        // first and the sign afterwards would overflow on it.
        juce::int64 seed;
    } table[] = {
        { "--sample-rate 1000 --block 1 --tail 0 --start 0 --seed -9223372036854775808", 1000.0, 0.0, 0.0, 1, Limits::min() },
        { "--sample-rate 1536000 --block 65536 --tail 600 --start 86400 --seed 9223372036854775807", 1536000.0, 600.0, 86400.0, 65536, Limits::max() },
        { "--sample-rate +44100 --block 512 --tail +2.5 --start .25 --seed 0", 44100.0, 2.5, 0.25, 512, 0 },
    };

    for (const auto& row : table)
    {
        RenderSettings settings;
        ASSERT_TRUE (parse (row.line, settings).wasOk()) << row.line;
        // Exact comparison is fine here, as a double holds each of these values without rounding.
        EXPECT_EQ (settings.sampleRate, row.sampleRate) << row.line;
        EXPECT_EQ (settings.tailSeconds, row.tailSeconds) << row.line;
        EXPECT_EQ (settings.transport.startSeconds, row.startSeconds) << row.line;
        EXPECT_EQ (settings.blockSize, row.blockSize) << row.line;
        EXPECT_EQ (settings.seed, row.seed) << row.line;
    }
}

// The range a refusal names is the one the help (and so the man page and manual) shows.
TEST (RenderCommandLineTest, TheHelpNamesEveryRange)
{
    const RenderCommandLine commandLine;
    // One refused value for each option that has a range; an option with a new range needs a line
    // here.
    for (const auto* line : { "--sample-rate 1", "--block 0", "--tail -1", "--start -1", "--seed x", "--bpm 1" })
    {
        RenderSettings settings;
        const auto message = commandLine.parse (juce::StringArray::fromTokens (line, " ", ""), settings).getErrorMessage();
        // Cuts the range out of the refusal: from "from " itself up to, but without, the comma
        // before the quoted argument. For the sample rate that is "from 1000 to 1536000 Hz".
        const auto range = message.fromFirstOccurrenceOf ("from ", true, false).upToFirstOccurrenceOf (",", false, false);
        // If the message had no range, the text cut out would be empty and the search in the help
        // would prove nothing.
        EXPECT_TRUE (range.startsWith ("from ")) << message;
        EXPECT_TRUE (commandLine.usage().contains (range)) << range;
    }
}

TEST (RenderCommandLineTest, QuotesNoMoreThan80CharactersOfAnArgument)
{
    const auto huge = juce::String::repeatedString ("a", 1000);
    // Each option that quotes its value is tried, and so are an unknown option and a second input.
    for (const auto& line : { "--tail " + huge, "--block " + huge, "--seed " + huge, "--sample-rate " + huge, "--set " + huge, "--transport " + huge, "--bpm " + huge, "--preset " + huge, "--path " + huge, "--without " + huge, "--" + huge, "in.wav " + huge })
    {
        RenderSettings settings;
        const auto message = parse (line, settings).getErrorMessage();
        // 78 letters are asked for, not 80, because of the unknown option: its two dashes count
        // among the 80 characters quoted. Where the value alone is quoted, 80 letters come before
        // the dots, and the last 78 of them match as well.
        EXPECT_TRUE (message.contains (huge.substring (0, 78) + "...\"")) << line.substring (0, 20) << ": " << message.substring (0, 200);
        // 81 letters in a row would mean that the limit was passed.
        EXPECT_FALSE (message.contains (huge.substring (0, 81))) << line.substring (0, 20);
    }
}

TEST (RenderCommandLineTest, TakesOnlyArgumentsThatAreValidUtf8)
{
    const struct
    {
        // The program's name comes first, as in main, so "argument 1" in a message is the entry at
        // index 1.
        std::vector<const char*> argv;
        const char* says; // empty: read
    } table[] = {
        { { "render", "in.wav", "--tail", "2" }, "" },
        { { "render", "caf\xc3\xa9.wav", "\xf0\x9f\x8e\xb8" }, "" },
        { { "render", "in.wav", "\xc1\x86" }, "argument 2 is not valid UTF-8" },
        { { "render", "\xe0\x80\xaf" }, "argument 1 is not valid UTF-8" },
        { { "render", "--set", "mix=\xed\xa0\x80" }, "argument 2 is not valid UTF-8" },
        { { "render", "\xf4\x90\x80\x80" }, "argument 1 is not valid UTF-8" },
        { { "render", "ok", "ok", "cut\xc3" }, "argument 3 is not valid UTF-8" },
        { { "render", "\xff" }, "argument 1 is not valid UTF-8" },
    };

    for (const auto& row : table)
    {
        juce::StringArray arguments;
        const auto result = RenderCommandLine::readArguments (static_cast<int> (row.argv.size()), row.argv.data(), arguments);
        // Covers both outcomes: an accepted row has an empty message, which equals the empty text
        // in the table.
        EXPECT_EQ (result.getErrorMessage(), row.says) << row.argv.back();
        // The arguments leave out the program's name and so sit one place lower than in argv. For
        // refused rows the loop does not run.
        for (size_t i = 1; result.wasOk() && i < row.argv.size(); ++i)
            EXPECT_EQ (arguments[static_cast<int> (i - 1)], juce::String::fromUTF8 (row.argv[i]));
    }
}

TEST (RenderCommandLineTest, UnknownOptionsShowTheUsage)
{
    RenderSettings settings;
    const auto result = parse ("--nope", settings);
    // The error for an unknown option carries the usage with it, so a new option that everyone
    // should find can be added to this list.
    for (const auto* option : { "--output", "--sample-rate", "--block", "--tail", "--set", "--seed", "--transport", "--start", "--bpm", "--plot", "--path", "--without", "--help" })
        EXPECT_TRUE (result.getErrorMessage().contains (option)) << option;
}

} // namespace
} // namespace morvetta::render
