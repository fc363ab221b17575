#include "render/RenderCommandLine.h"

namespace morvetta::render
{

namespace
{
bool isNumber (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789");
}

juce::Result positiveNumber (const juce::String& option, const juce::String& value, double& target)
{
    if (! isNumber (value) || value.getDoubleValue() <= 0.0)
        return juce::Result::fail (option + " needs a positive number, not \"" + value + "\"");

    target = value.getDoubleValue();
    return juce::Result::ok();
}
} // namespace

RenderCommandLine::RenderCommandLine (juce::String programNameToShow)
    : programName (std::move (programNameToShow))
{
    options = {
        { "--output", "FILE", "where the render goes (.wav, .aiff or .flac); default demo-out.wav, or INPUT-morvetta.wav", [] (const juce::String& value, RenderSettings& s)
          {
              s.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
              return juce::Result::ok();
          } },
        { "--sample-rate", "HZ", "the host's sample rate; default the input's, or 48000 for the demo", [] (const juce::String& value, RenderSettings& s)
          {
              double rate = 0.0;
              auto result = positiveNumber ("--sample-rate", value, rate);
              s.sampleRate = rate;
              return result;
          } },
        { "--block", "SAMPLES", "block size handed to the plug-in (default 512)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! value.containsOnly ("0123456789") || value.getIntValue() < 1)
                  return juce::Result::fail ("--block needs a whole number of samples above 0, not \"" + value + "\"");
              s.blockSize = value.getIntValue();
              return juce::Result::ok();
          } },
        { "--tail", "SECONDS", "silence rendered after the input so the echoes ring out (default 5)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! isNumber (value) || value.getDoubleValue() < 0.0)
                  return juce::Result::fail ("--tail needs a number of seconds, 0 or more, not \"" + value + "\"");
              s.tailSeconds = value.getDoubleValue();
              return juce::Result::ok();
          } },
        { "--set", "ID=VALUE", "set a parameter from its text form, e.g. --set mix=50 --set algorithm=Phasoid (repeatable)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! value.containsChar ('='))
                  return juce::Result::fail ("--set needs ID=VALUE, not \"" + value + "\"");
              s.parameterTexts.emplace_back (value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                             value.fromFirstOccurrenceOf ("=", false, false).trim());
              return juce::Result::ok();
          } },
        { "--seed", "N", "fix the grain sequence (a plug-in in a host seeds itself randomly)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! value.trimCharactersAtStart ("-").containsOnly ("0123456789") || value.isEmpty())
                  return juce::Result::fail ("--seed needs a whole number, not \"" + value + "\"");
              s.seed = value.getLargeIntValue();
              return juce::Result::ok();
          } },
        { "--transport", "MODE", "the host transport the plug-in sees: none (no play head, the default), stopped or playing", [] (const juce::String& value, RenderSettings& s)
          {
              const std::pair<const char*, RenderTransport> modes[] = { { "none", RenderTransport::none }, { "stopped", RenderTransport::stopped }, { "playing", RenderTransport::playing } };
              for (const auto& [name, mode] : modes)
                  if (value == name)
                  {
                      s.transport.mode = mode;
                      return juce::Result::ok();
                  }
              return juce::Result::fail ("--transport takes none, stopped or playing, not \"" + value + "\"");
          } },
        { "--start", "SECONDS", "the transport's position at the first sample (default 0)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! isNumber (value) || value.getDoubleValue() < 0.0)
                  return juce::Result::fail ("--start needs a number of seconds, 0 or more, not \"" + value + "\"");
              s.transport.startSeconds = value.getDoubleValue();
              return juce::Result::ok();
          } },
        { "--preset", "GROUP/NAME", "load a preset from the library first, e.g. --preset Factory/Grotto (--set applies after it)", [] (const juce::String& value, RenderSettings& s)
          {
              if (! value.containsChar ('/'))
                  return juce::Result::fail ("--preset needs GROUP/NAME, not \"" + value + "\" (--list-presets shows them)");
              s.preset = value;
              return juce::Result::ok();
          } },
        { "--list-presets", {}, "list the preset library's groups and presets, then stop", [] (const juce::String&, RenderSettings& s)
          {
              s.presetListWanted = true;
              return juce::Result::ok();
          } },
        { "--plot", "FILE.png", "draw input and output waveforms and spectrograms into a PNG", [] (const juce::String& value, RenderSettings& s)
          {
              s.plot = juce::File::getCurrentWorkingDirectory().getChildFile (value);
              return juce::Result::ok();
          } },
        { "--help", {}, "show this text", [] (const juce::String&, RenderSettings& s)
          {
              s.helpWanted = true;
              return juce::Result::ok();
          } },
    };
}

const RenderCommandLine::Option* RenderCommandLine::find (const juce::String& name) const
{
    for (const auto& option : options)
        if (option.name == name)
            return &option;

    return nullptr;
}

juce::Result RenderCommandLine::parse (const juce::StringArray& arguments, RenderSettings& settings) const
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (! argument.startsWith ("-"))
        {
            if (settings.input != juce::File())
                return juce::Result::fail ("only one input file, but got \"" + settings.input.getFileName() + "\" and \"" + argument + "\"");
            settings.input = juce::File::getCurrentWorkingDirectory().getChildFile (argument);
            continue;
        }

        const auto name = argument.upToFirstOccurrenceOf ("=", false, false);
        const auto* option = find (name);
        if (option == nullptr)
            return juce::Result::fail ("unknown option \"" + argument + "\"\n\n" + usage());

        juce::String value;
        if (option->valueName.isNotEmpty())
        {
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

juce::String RenderCommandLine::usage() const
{
    juce::String text;
    text << "usage: " << programName << " " << synopsis << "\n"
         << summary << "\n\noptions:\n";

    for (const auto& option : options)
        text << "  " << (option.name + " " + option.valueName).trimEnd().paddedRight (' ', 22) << option.help << "\n";

    return text;
}

} // namespace morvetta::render
