/*
 * Builds the renderer's manual page as one string of troff source, from the title line to the
 * cross-references. The fixed sections are written here, while the program name, synopsis, summary
 * and options come from the RenderCommandLine passed in. Those texts go through troffEscaped on
 * their way into the page; the macros and font changes around them are added unescaped, so that
 * troff still obeys them.
 */
#include "render/RenderManPage.h"

namespace morvetta::render
{

juce::String troffEscaped (const juce::String& text)
{
    // Backslashes go first: done second, their replacement would also escape the backslash that
    // each hyphen has just gained. The text a-b\c becomes a\-b\ec.
    const auto escaped = text.replace ("\\", "\\e").replace ("-", "\\-");
    juce::StringArray lines;
    lines.addLines (escaped);
    // troff takes a leading dot or apostrophe as a request and would not print the line as text;
    // the zero-width \& in front prevents that, so .5 becomes \&.5. It is added after the
    // escaping, which would otherwise turn its own backslash into \e.
    for (auto& line : lines)
        if (line.startsWithChar ('.') || line.startsWithChar ('\''))
            line = "\\&" + line;

    return lines.joinIntoString ("\n");
}

namespace
{
// .TP takes the next line as the tag and what follows as its indented body, so the name and the
// value's name have to share one line and the help starts on its own.
juce::String optionEntry (const RenderCommandLine::Option& option)
{
    juce::String entry;
    entry << ".TP\n\\fB" << troffEscaped (option.name) << "\\fR";
    if (option.valueName.isNotEmpty())
        entry << " \\fI" << troffEscaped (option.valueName) << "\\fR";
    entry << "\n"
          << troffEscaped (option.help) << "\n";
    return entry;
}
} // namespace

juce::String renderManPage (const RenderCommandLine& commandLine, const juce::String& version)
{
    const auto name = troffEscaped (commandLine.getProgramName());
    juce::String page;
    // The empty third argument of .TH keeps the date's place, so that the version still lands in
    // the fourth.
    page << ".TH " << name.toUpperCase() << " 1 \"\" \"Morvetta " << troffEscaped (version) << "\" \"User Commands\"\n"
         << ".SH NAME\n"
         << name << " \\- render audio through the Morvetta granular delay\n"
         << ".SH SYNOPSIS\n"
         << ".B " << name << "\n"
         << troffEscaped (RenderCommandLine::synopsis) << "\n"
         << ".SH DESCRIPTION\n"
         << troffEscaped (RenderCommandLine::summary) << "\n"
         << ".PP\n"
         << troffEscaped ("It runs the same processor as the Morvetta plug-ins, block by block, and writes the "
                          "result with the echoes' tail. INPUT may be a WAV, AIFF or FLAC file; the output's "
                          "format follows its file name's extension. Parameters take the text forms that "
                          "presets use: a number in the control's range, or a choice's name: an algorithm, a Fix Sync "
                          "note length (Off, or 1/32 to 1/2, with T for triplets and D for dotted notes), Freeze Off or On.")
         << "\n"
         << ".PP\n"
         << troffEscaped ("With Fix Sync on, Fix Delay is the note's length at the tempo --bpm gives (120 by default). "
                          "Flangoid and Phasoid sweep with a playing transport, and otherwise on the render's own clock, "
                          "the samples rendered before each block, as in a host without a playing transport: with the same "
                          "--seed, every render repeats byte for byte.")
         << "\n"
         << ".SH OPTIONS\n";

    for (const auto& option : commandLine.getOptions())
        page << optionEntry (option);

    // The examples are escaped as one text, so the program name goes in raw here; using name would
    // escape it twice. Between .nf and .fi troff keeps the line breaks as they stand.
    page << ".SH EXAMPLES\n"
         << ".nf\n"
         << troffEscaped (commandLine.getProgramName() + " guitar.wav --output wet.wav --set algorithm=Phasoid --set mix=60\n"
                          + commandLine.getProgramName() + " --preset Factory/Grotto voice.flac --tail 8\n"
                          + commandLine.getProgramName() + " loop.wav --set fixSync=1/8D --bpm 96 --transport playing\n"
                          + commandLine.getProgramName() + " pad.wav --set freeze=On --tail 10\n"
                          + commandLine.getProgramName() + " --list-presets")
         << "\n.fi\n"
         << ".SH ENVIRONMENT\n"
         << ".TP\n"
         << ".B XDG_CONFIG_HOME\n"
         << troffEscaped ("Where the preset library is, when it is an absolute path without \".\" or \"..\" parts; an empty or relative value is ignored.") << "\n"
         << ".SH FILES\n"
         << ".TP\n"
         << troffEscaped ("$XDG_CONFIG_HOME/Telk/Morvetta/Presets, ~/.config/Telk/Morvetta/Presets") << "\n"
         << troffEscaped ("The preset library that the plug-ins share, one folder per group: under $XDG_CONFIG_HOME when it is set, else under ~/.config. A library already in ~/.config stays in use until one exists under $XDG_CONFIG_HOME.") << "\n"
         << ".SH SEE ALSO\n"
         << ".BR morvetta (1),\n"
         << troffEscaped ("/usr/share/doc/morvetta/MANUAL.md") << "\n";
    return page;
}

} // namespace morvetta::render
