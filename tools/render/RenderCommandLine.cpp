/*
 * Turns the program's arguments into a RenderSettings. The constructor builds a table whose rows
 * pair an option's name and help with a function that checks the value's text and stores it; parse
 * walks the arguments, looks up the row and calls that function, and usage prints the same rows.
 * The helpers above the table convert whole texts to numbers and word the refusals. Raw arguments
 * go through readArguments first, since parse takes juce::Strings. Settings are written as the
 * arguments are met, so after a failure the earlier options' values are already in place.
 */
#include "render/RenderCommandLine.h"

#include "presets/StrictUtf8.h"
#include "render/RenderMessages.h"

#include <charconv>
#include <cmath>

namespace morvetta::render
{

namespace
{
// Both ends are included. The same range feeds the check and the help text, so changing it here
// changes both, and its upper end keeps the later cast to int within range.
constexpr NumberRange blockSizes { 1, 65536, "samples" };
// Ten minutes of echoes outlast any setting that does not sustain itself.
constexpr NumberRange tailLengths { 0, 600, "seconds" };
constexpr NumberRange startTimes { 0, 86400, "seconds" };
// The tempos the plug-in takes from a host; it keeps its last tempo outside them.
constexpr NumberRange tempos { 20, 999, "bpm" };

// The whole text as a decimal number, or nothing: no trailing rubbish, nothing past a
// double's range, no infinity and no NaN.
std::optional<double> decimalNumber (const juce::String& text)
{
    // Kept in a named local because first, last and the end that from_chars returns all point into
    // it.
    const auto utf8 = text.toStdString();
    const char* first = utf8.data();
    const char* const last = first + utf8.size();
    // std::from_chars takes a leading minus but no plus, so the plus is stepped over here: "+3"
    // reads as 3.
    if (first != last && *first == '+')
        ++first;

    double value = 0.0;
    const auto [end, error] = std::from_chars (first, last, value);
    // Each test catches something the others let through: an empty text or "1e400" sets the error,
    // "5s" parses as 5 but ends before the s, and "inf" parses whole without an error, so only
    // isfinite stops it.
    if (error != std::errc() || end != last || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

// The whole text as a signed 64-bit number, or nothing when it is anything else.
std::optional<juce::int64> wholeNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    juce::int64 value = 0;
    const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), value);
    // "12.0" stops at the dot and is refused. No plus is skipped here, so "-5" is taken and "+5"
    // is not.
    if (error != std::errc() || end != utf8.data() + utf8.size())
        return std::nullopt;
    return value;
}

// Written from the integers themselves, not as a NumberRange: its doubles cannot hold the upper
// limit exactly and would round 9223372036854775807 up by one.
juce::String seedRange()
{
    using Limits = std::numeric_limits<juce::int64>;
    return "from " + juce::String (Limits::min()) + " to " + juce::String (Limits::max());
}

juce::Result refused (const juce::String& option, const juce::String& needs, const juce::String& value)
{
    return juce::Result::fail (option + " needs " + needs + ", not " + quoted (value));
}

// The target is written only once the number has passed, so a refused value leaves the setting as
// it was. That is why rows may hand in a settings field directly.
juce::Result numberIn (const NumberRange& range, const juce::String& option, const juce::String& value, double& target)
{
    const auto number = decimalNumber (value);
    if (! number.has_value() || ! range.contains (*number))
        return refused (option, "a number " + range.describe(), value);

    target = *number;
    return juce::Result::ok();
}
} // namespace

RenderCommandLine::RenderCommandLine (juce::String programNameToShow)
    : programName (std::move (programNameToShow))
{
    // Rows are printed in this order. Their functions capture nothing: they use the constants and
    // helpers above and put what they learn into the settings they are given.
    options = {
        { "--output", "FILE", "where the render goes (.wav, .aiff or .flac); default demo-out.wav, or INPUT-morvetta.wav", [] (const juce::String& value, RenderSettings& s)
          {
              s.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
              return juce::Result::ok();
          } },
        { "--sample-rate", "HZ", "the host's sample rate, a whole number " + engineSampleRates.describe() + "; default the input's, or 48000 for the demo", [] (const juce::String& value, RenderSettings& s)
          {
              // A local takes the rate first because numberIn lets fractions through: 44100.5 is
              // in range and is refused only by the whole-number test below, before the settings
              // see it.
              double rate = 0.0;
              if (auto result = numberIn (engineSampleRates, "--sample-rate", value, rate); result.failed())
                  return result;
              // A WAV header holds the rate as a whole number, and its byte rate would not match.
              if (rate != std::floor (rate))
                  return refused ("--sample-rate", "a whole number of Hz", value);
              s.sampleRate = rate;
              return juce::Result::ok();
          } },
        { "--block", "SAMPLES", "block size handed to the plug-in, " + blockSizes.describe() + " (default 512)", [] (const juce::String& value, RenderSettings& s)
          {
              const auto size = wholeNumber (value);
              // The range is tested on the 64-bit value, before it is narrowed. Cast to int first,
              // 4294967297 would turn into 1 and pass as a block size.
              if (! size.has_value() || ! blockSizes.contains (static_cast<double> (*size)))
                  return refused ("--block", "a whole number " + blockSizes.describe(), value);
              s.blockSize = static_cast<int> (*size);
              return juce::Result::ok();
          } },
        { "--tail", "SECONDS", "silence rendered after the input so the echoes ring out, " + tailLengths.describe() + " (default 5)", [] (const juce::String& value, RenderSettings& s)
          {
              return numberIn (tailLengths, "--tail", value, s.tailSeconds);
          } },
        { "--set", "ID=VALUE", "set a parameter from its text form, e.g. --set mix=50 --set algorithm=Phasoid --set fixSync=1/8D --set freeze=On (repeatable)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! value.containsChar ('='))
                  return refused ("--set", "ID=VALUE", value);
              // Split at the first equals sign, so a value may contain further ones. IDs and
              // values are not checked here, as that needs a processor; the pairs are kept in the
              // order given.
              s.parameterTexts.emplace_back (value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                             value.fromFirstOccurrenceOf ("=", false, false).trim());
              return juce::Result::ok();
          } },
        { "--seed", "N", "fix the grain sequence, " + seedRange() + " (a plug-in in a host seeds itself randomly)", [] (const juce::String& value, RenderSettings& s)
          {
              // A refused text leaves the seed empty even if an earlier --seed had filled it;
              // parse stops at that failure.
              s.seed = wholeNumber (value);
              return s.seed.has_value() ? juce::Result::ok() : refused ("--seed", "a whole number " + seedRange(), value);
          } },
        { "--transport", "MODE", "the host transport the plug-in sees: none (no play head, the default), stopped or playing", [] (const juce::String& value, RenderSettings& s)
          {
              const std::pair<const char*, RenderTransport> modes[] = { { "none", RenderTransport::none }, { "stopped", RenderTransport::stopped }, { "playing", RenderTransport::playing } };
              // The comparison is exact, so "Playing" is refused.
              for (const auto& [name, mode] : modes)
                  if (value == name)
                  {
                      s.transport.mode = mode;
                      return juce::Result::ok();
                  }
              return juce::Result::fail ("--transport takes none, stopped or playing, not " + quoted (value));
          } },
        { "--start", "SECONDS", "the transport's position at the first sample, " + startTimes.describe() + " (default 0)", [] (const juce::String& value, RenderSettings& s)
          {
              // Stored whatever the transport mode is, so --start and --transport may come in
              // either order.
              return numberIn (startTimes, "--start", value, s.transport.startSeconds);
          } },
        { "--bpm", "N", "the host's tempo, " + tempos.describe() + " (default " + shown (TransportSettings::defaultBpm) + "), which Fix Sync follows; with --transport none it comes on a play head that tells nothing else", [] (const juce::String& value, RenderSettings& s)
          {
              double bpm = 0.0;
              auto result = numberIn (tempos, "--bpm", value, bpm);
              if (result.wasOk())
                  s.transport.bpm = bpm;
              return result;
          } },
        { "--preset", "GROUP/NAME", "load a preset from the library first, e.g. --preset Factory/Grotto (--set applies after it)", [] (const juce::String& value, RenderSettings& s)
          {
              // Only the form is checked here. Whether the group and the preset exist shows when
              // the library loads it.
              if (! value.containsChar ('/'))
                  return juce::Result::fail ("--preset needs GROUP/NAME, not " + quoted (value) + " (--list-presets shows them)");
              s.preset = value;
              return juce::Result::ok();
          } },
        { "--list-presets", {}, "list the preset library's groups and presets, then stop", [] (const juce::String&, RenderSettings& s)
          {
              // Only notes the wish. Parsing goes on, so a mistake in a later argument is still
              // reported.
              s.presetListWanted = true;
              return juce::Result::ok();
          } },
        { "--plot", "FILE.png", "draw input and output waveforms and spectrograms into a PNG", [] (const juce::String& value, RenderSettings& s)
          {
              s.plot = juce::File::getCurrentWorkingDirectory().getChildFile (value);
              return juce::Result::ok();
          } },
        { "--path", "NAME", juce::String ("the engine's instruction path: ") + nameOf (VectorPath::plain) + " or a vector path that this build and processor run (a refusal lists them); default the fastest. Every path renders the same bytes", [] (const juce::String& value, RenderSettings& s)
          {
              return s.engine.takePath (value, quoted);
          },
          Audience::developers },
        { "--without", "NAME[,...]", "switch engine speed-ups off (repeatable), as the engine benchmark does: " + EngineChoices::switchNames() + ". Every choice renders the same bytes", [] (const juce::String& value, RenderSettings& s)
          {
              return s.engine.switchOff (value, quoted);
          },
          Audience::developers },
        { "--help", {}, "show this text", [] (const juce::String&, RenderSettings& s)
          {
              s.helpWanted = true;
              return juce::Result::ok();
          } },
    };
}

// Matches the full name only, without abbreviations. The pointer leads into options, which is
// filled once in the constructor, so it stays good as long as this object does.
const RenderCommandLine::Option* RenderCommandLine::find (const juce::String& name) const
{
    for (const auto& option : options)
        if (option.name == name)
            return &option;

    return nullptr;
}

// Works from left to right and stops at the first failure. A repeated --tail or --output replaces
// the earlier value, while each --set adds one more pair.
juce::Result RenderCommandLine::parse (const juce::StringArray& arguments, RenderSettings& settings) const
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // Whatever starts with a hyphen counts as an option, so an input file named -take.wav has
        // to be given as ./-take.wav.
        if (! argument.startsWith ("-"))
        {
            // A default juce::File stands for no input yet. Naming the same file twice is refused
            // too.
            if (settings.input != juce::File())
                return juce::Result::fail ("only one input file, but got " + quoted (settings.input.getFileName()) + " and " + quoted (argument));
            settings.input = juce::File::getCurrentWorkingDirectory().getChildFile (argument);
            continue;
        }

        // Only the first equals sign separates name and value: "--set=mix=50" looks up "--set" and
        // hands it "mix=50". Without one, the whole argument is the name.
        const auto name = argument.upToFirstOccurrenceOf ("=", false, false);
        const auto* option = find (name);
        if (option == nullptr)
            return juce::Result::fail ("unknown option " + quoted (argument) + "\n\n" + usage());

        juce::String value;
        if (option->valueName.isNotEmpty())
        {
            // The value comes from behind the equals sign, or else from the next argument, which
            // ++i consumes so that the loop does not read it again. That argument is taken even if
            // it starts with a hyphen; otherwise "--seed -5" could not work.
            if (argument.containsChar ('='))
                value = argument.fromFirstOccurrenceOf ("=", false, false);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return juce::Result::fail (name + " needs a value: " + name + " " + option->valueName);
        }

        if (auto result = option->apply (value, settings); result.failed())
            return result;
    }

    return juce::Result::ok();
}

// Starts at 1 to pass over the program name, so the number in the message counts from the first
// real argument. Appends to the list without clearing it, and on failure leaves the arguments
// before the bad one in it.
juce::Result RenderCommandLine::readArguments (int argc, const char* const* argv, juce::StringArray& arguments)
{
    for (int i = 1; i < argc; ++i)
    {
        const auto argument = StrictUtf8::toString (argv[i]);
        if (! argument.has_value())
            return juce::Result::fail ("argument " + juce::String (i) + " is not valid UTF-8");
        arguments.add (*argument);
    }

    return juce::Result::ok();
}

juce::String RenderCommandLine::usage() const
{
    juce::String text;
    text << "usage: " << programName << " " << synopsis << "\n"
         << summary << "\n\noptions:\n";

    // The help column starts after 22 padded characters. "--without NAME[,...]" is 20 long and
    // leaves two spaces; an entry of 22 or more would run into its help, as padding never cuts.
    // trimEnd drops the space that flags without a value name would keep.
    for (const auto& option : options)
        text << "  " << (option.name + " " + option.valueName).trimEnd().paddedRight (' ', 22) << option.help << "\n";

    return text;
}

} // namespace morvetta::render
