/*
 * Keeps the help wording as compile-time constants, with no state to set up and nothing to free. A
 * knob's text is found at run time: textForKnob walks knobTexts and hands back the literal stored
 * beside the matching parameter ID. The algorithm texts are picked by position and the rest by
 * name. Figures quoted in the sentences are only characters to the compiler, so a range or time
 * changed in the engine leaves them as they stand until they are edited here.
 */
#pragma once

#include "rules/ParameterTable.h"

// The descriptions the help label shows: the product's, each knob's by its parameter, the
// five algorithms', the Sync and Freeze lamps' and the preset bar's. Line breaks and trailing spaces are part of the texts.
// The manual notes where a text was corrected (tools/docs/ManualCorrections.cpp), word for
// word as the text now stands.
namespace morvetta::help
{

// The name stands alone before the line break and the description follows it. Being inline, the
// constant is one object shared by every source file that includes this header.
inline constexpr const char* productText =
    "Morvetta\nA unique stereo delay system producing other worldly echoes using granular techniques, where each grain is from a different point in the delay buffer.";

// Pairs a parameter with its description. Both members point at constant character data that the
// struct does not own, so entries can be built at compile time and copied freely.
struct KnobText
{
    // The lookup key, taken from the ids constants rather than spelled out again, so that renaming
    // an ID there carries over to this table.
    const char* parameterId;
    // Handed out by textForKnob as it stands, with no copy and no trimming.
    const char* text;
};

// One entry per parameter. The order is free as long as no ID appears twice: the search stops at
// the first match, so a second entry for the same ID would never be shown. A knob bound to a new
// parameter needs a row here, or textForKnob runs into its assertion. The preDelay row describes
// milliseconds only; the wording for a lit Sync lamp is syncedFixDelayText, which is not in this
// table and has to be chosen by the caller.
inline constexpr KnobText knobTexts[] {
    { ids::morphRate, "Grain Rate: The rate at which the Delay grains swap.\nA low value leads to long grains and a slow transformation between delay lengths. A high value leads to an ever changing delay - quickly swapping between different delay lengths. " },
    { ids::density, "Density: The amount of overlap between the delay grains.\nA value of 1.0 means that the next grain has mostly faded in before the previous one starts to fade out. Lower than 1.0 can have gaps, higher quickly creates a wall of noise. Feedback is governed behind the scenes when Density>1.0" },
    { ids::preDelay, "Fixed Delay: The minimum amount each grain is delayed by in milliseconds.\nA Low value with a lower variable delay can lead to chorus like effects with the phasoid, flangoid and Marching Random algorithms. Lower values can be used with longer Variable delays to make larger reverb like tails. " },
    { ids::size, "Variable Delay: Each grain is delayed by a variable additional number of milliseconds.\nThe delay for each grain is Fixed Delay + some fraction of the Variable Delay. The Fraction and how it changes for each grain is decided by the algorithm chosen. A Low value leads to a more consistent delay. A Higher value leads to more variety. " },
    { ids::amount, "Feedback Amount: Delay feedback leading into self-oscillation. Don't worry, the limiters will save your speakers. \nA Higher value leads to a longer delay and eventually an infinite decay of metallic noise. A Low value leads to a shorter delay tail. This can be useful when using the Phasoid and Flangoid modes with low delay times to make unusual chorus effects." },
    { ids::xTalk, "Crosstalk Amount: The amount the two stereo channels cross talk. \nA value of zero means there is no stereo correlation, each channel is free to do its own isolated thing. This has an effect whenever something feeds back: with Feedback above 0, and at Feedback 0 too while Density is above 1.0, which leaves a little inverted feedback. " },
    { ids::lowCut, "Low Cut: A Low Cut (high pass) filter in the feedback loop \nA 12dB per octave filter to cut low sounds and DC from the FB loop and the output. " },
    { ids::highCut, "High Cut: A High Cut (Low pass) filter in the feedback loop \nA 12dB per octave filter to cut higher frequencies from the FB loop and the output. " },
    { ids::peakLimit, "Peak Limiter (dB): Threshold for a peak Limiter on the FB loop\nA Limiter that is sensitive only to peaks above the threshold set here. All values below the threshold do not cause limiting. The attack is fast but not instant and the release is set to ~100ms for a 6dB reduction in effect. \nColour highlighting shows when the Limiter is active. " },
    { ids::rmsLimit, "RMS Limiter (dB): Threshold for an RMS Limiter on the FB loop \nA limiter in the FB loop that is sensitive to the average rather than peak level on the feedback path. The attack is much slower than the peak Limiter, the release is set to a similar ~100ms for a 6dB reduction in effect, but this lengthens if the signal stays above 0.\nColour highlighting shows when the Limiter is active. " },
    { ids::mix, "Wet / Dry: The wet dry mix of the output \nThis is placed after the Sidechain Limiter." },
    { ids::fbEqFreq, "Feedback Peak (cut) EQ Frequency: The centre frequency for an EQ in the FB path \nThis EQ shapes the feedback and output in series with the Low and High cut filters." },
    { ids::fbEqCut, "Feedback Peak EQ cut amount: The reduction in dB. \nThis EQ shapes the feedback and output in series with the Low and High cut filters." },
    { ids::fbEqWidth, "Feedback Peak (cut) EQ width: The width of the cut in Octaves. \nThis EQ shapes the feedback and output in series with the Low and High cut filters." },
    { ids::threshold, "Limiter Threshold (dB): Automatically reduces wet output.\nThis Limiter reduces the Wet output based on the dry input to the plugin. The limiter is a combined RMS Peak limiter with the peak threshold fixed at 4dB higher than the RMS level." },
    { ids::release, "Limiter Release (ms): Automatically reduces wet output.\nThis Limiter reduces the Wet output based on the dry input to the plugin. The release time is the number of milliseconds it takes for the reduction to reduce by 6 dB." },
};

// In the order of the algorithm's choices.
inline constexpr const char* algorithmTexts[] {
    "Clean Random: Random early reflections with clear echoes.\nEach delay Grain has a delay of at least the Fixed Delay up to the combination of the fixed and Variable Delay. Left and Right channels select new grains at the same time. ",
    "Smooth Random: Random early reflections with tamed feedback.\nEach delay Grain has a delay of at least the Fixed Delay up to the combination of the fixed and Variable Delay. Left and Right channels select new grains at alternate times. Delays are affected by a subtle but dirty modulation.",
    "Marching Random: Evolving random.\nSimilar to Smooth Random, however the grains inch forward by a random amount through the delay buffer. Left and Right channels select new grains at alternate times. Delays are subtly modulated.",
    "Flangoid: Positioning of grains to create an effect similar to flanging.\nUse low Var Delay settings (5-20ms, 5ms being its lowest) for best results. The positioning of the grains is based on a sinusoidal algorithm.",
    "Phasoid: Positioning of grains to create an effect similar to phasing.\nUse Low Var Delay settings for best results. The positioning of the grains is based on a sinusoidal algorithm. Left and Right channels select new grains at alternate times. Delays are subtly modulated.",
};

// The Fix Delay knob's while Sync is lit, when it picks a note value.
inline constexpr const char* syncedFixDelayText =
    "Fixed Delay: The minimum amount each grain is delayed by, as a note value.\nWhile Sync is lit the knob picks a note value from 1/32 to 1/2 (T a triplet, D dotted): the minimum delay is that note's length at the host's tempo, or at 120 bpm when the host gives none, up to 700 ms. Short notes with a lower variable delay can lead to chorus like effects; longer notes with longer Variable delays make echoes that keep time. ";

// Shares its note range, the 120 bpm fallback and the 700 ms limit with syncedFixDelayText, so a
// change to one of these figures belongs in both texts. As a worked case with a quarter note as
// the beat, 120 bpm makes 1/4 last 500 ms, while 1/2 would last 1000 ms and is held at 700 ms.
inline constexpr const char* syncLampText =
    "Sync: Fix Delay follows the host's tempo as a note length.\nWhile the lamp is lit the Fix Delay knob picks the note, from 1/32 to 1/2 (T a triplet, D dotted), and the delay is the note's length at the host's tempo, or at 120 bpm when the host gives none, up to 700 ms. Turning Sync off gives the knob back its own milliseconds. ";

// Quotes two times, the 1.5 second loop and the 20 ms fade, as plain words; neither is computed
// from a constant.
inline constexpr const char* freezeLampText =
    "Freeze: The delay lines stop taking input and loop their last 1.5 seconds.\nThe grains go on playing what the lines hold, through the algorithm, filters and limiters as they are set, while the dry signal passes as always. Engaging and releasing fade over 20 ms, so neither clicks. ";

// The preset bar's controls, the folder button's included.
struct PresetBarTexts
{
    // The members are filled by position in presetBarTexts, so their order here is part of that
    // table's meaning.
    const char* groupMenu;
    const char* presetMenu;
    // By their texts, the two group steps only change what the Preset menu lists, whereas the two
    // preset steps below load at once.
    const char* previousGroup;
    const char* nextGroup;
    // The preset steps are described as going round at both ends of the list, which the group
    // texts do not promise.
    const char* previousPreset;
    const char* nextPreset;
    const char* save;
    // Names the preset file extension, so this wording depends on the file format as well as on
    // the button.
    const char* folder;
};

// Initialised by position, in the order groupMenu to folder. Every member has the same type, so
// two swapped lines would still compile and show the wrong description; add or move a member and
// its text together.
inline constexpr PresetBarTexts presetBarTexts {
    "Group: The folder of presets the Preset menu lists.\nFactory and SyncBPM come first, User holds the presets you save. A folder you add to the preset folder shows up as a group the next time this menu opens. ",
    "Preset: Loads the preset you choose.\nChoosing the preset that is already loaded loads it again, which throws away the changes made since. A preset file copied into the group's folder shows up the next time this menu opens. ",
    "Previous Group: Shows the group before this one.\nThe Preset menu then lists its presets; nothing is loaded until you choose one. ",
    "Next Group: Shows the group after this one.\nThe Preset menu then lists its presets; nothing is loaded until you choose one. ",
    "Previous Preset: Loads the preset before this one in the list.\nFrom the first preset it goes round to the last. ",
    "Next Preset: Loads the preset after this one in the list.\nFrom the last preset it goes round to the first. ",
    "Save: Saves the current settings as a preset of your own.\nType a name and press Return: the preset goes into the User group. Saving under a name that exists asks before it replaces the file. ",
    "Preset Folder: Opens the preset folder in your file manager.\nEach group is a folder and each preset a .tkp file in it: copy presets in to add them, or out to share them. ",
};

// The description of the knob bound to this parameter.
inline const char* textForKnob (const juce::String& parameterId)
{
    // Compares by content and with case, so an ID built at run time matches as well as the ids
    // constant itself. For density the first row fails, the second matches and its text is
    // returned. The result points at a literal that lives as long as the program, so a caller may
    // keep it.
    for (const auto& entry : knobTexts)
        if (parameterId == entry.parameterId)
            return entry.text;

    // Reached only when no row carries the ID, which means that a knob was bound without a text.
    // Debug builds flag it here; release builds carry on, and the caller still gets a valid
    // pointer, never null.
    jassertfalse;
    return "";
}

// Laid out like productText, with a bare heading before the line break, where the knob, lamp and
// preset bar texts put a colon and a summary on the first line.
inline constexpr const char* makerText = "TelkDSP\nSmall, strange and musical audio tools. Click the emblem to visit the maker's web site.";
// Belongs to no parameter, so textForKnob cannot return it; it is used by its name.
inline constexpr const char* helpAcknowledgement = "Thanks\nTo everyone who tried the early versions of Morvetta and told us where the echoes went wrong.";
// Kept apart from the general thanks above, so that each has a heading of its own.
inline constexpr const char* partnerAcknowledgement = "Qor\nWith thanks to Qor, our partner, for listening tests and the sounds that shaped the factory presets.";

} // namespace morvetta::help
