#pragma once

// The automatable parameters, one entry each in host order (the index hosts address them
// by). The IDs, the parameter table, the processor's typed pointers, the engine's inputs
// and the editor's knobs are all made from this list, so adding a parameter is one entry
// here plus its place in the editor's layout.
//
// X (id, host name, kind, minimum, maximum, default, (choice names))
//
// The kind is choice, integer or continuous. A choice's range is its indices and its names
// are listed in index order; every other kind lists none, as ().
// The upper end of peakLimit is written as negative zero on purpose.
#define MORVETTA_PARAMETERS(X)                                                                                                  \
    X (algorithm, "Algorithm", choice, 0.0f, 4.0f, 0.0f, ("Clean Rand", "Smooth Rand", "Marching Rand", "Flangoid", "Phasoid")) \
    X (morphRate, "Grain Rate", integer, 1.0f, 5.0f, 3.0f, ())                                                                  \
    X (density, "Density", continuous, 0.5f, 2.0f, 1.4f, ())                                                                    \
    X (preDelay, "Fix Delay (ms)", continuous, 1.0f, 700.0f, 31.0f, ())                                                         \
    X (size, "Var Delay (ms)", continuous, 5.0f, 700.0f, 414.0f, ())                                                            \
    X (amount, "Feedback", continuous, 0.0f, 11.0f, 6.57f, ())                                                                  \
    X (xTalk, "X-Talk %", continuous, 0.0f, 100.0f, 18.0f, ())                                                                  \
    X (lowCut, "Low Cut Hz", integer, 20.0f, 1280.0f, 125.0f, ())                                                               \
    X (highCut, "High Cut Hz", integer, 500.0f, 16000.0f, 2000.0f, ())                                                          \
    X (peakLimit, "Peak Limit dB", continuous, -48.0f, -0.0f, -0.2f, ())                                                        \
    X (rmsLimit, "RMS Limit dB", continuous, -80.0f, -4.0f, -20.0f, ())                                                         \
    X (fbEqFreq, "Freq (Hz)", integer, 100.0f, 6000.0f, 150.0f, ())                                                             \
    X (fbEqCut, "Cut", continuous, -24.0f, 0.0f, -0.2f, ())                                                                     \
    X (fbEqWidth, "Width", continuous, 0.1f, 2.0f, 1.0f, ())                                                                    \
    X (mix, "Wet/Dry", continuous, 0.0f, 100.0f, 32.0f, ())                                                                     \
    X (threshold, "Threshold dB", continuous, -60.0f, -4.0f, -20.0f, ())                                                        \
    X (release, "Release ms", continuous, 40.0f, 500.0f, 106.26f, ())                                                           \
    X (fixSync, "Fix Sync", choice, 0.0f, 12.0f, 0.0f, MORVETTA_NOTE_DIVISIONS)                                                 \
    X (freeze, "Freeze", choice, 0.0f, 1.0f, 0.0f, ("Off", "On"))

// The note lengths that Fix Delay can follow, in fixSync's index order after "Off"; "1/4"
// is one beat, T a triplet (two thirds) and D dotted (three halves).
#define MORVETTA_NOTE_DIVISIONS ("Off", "1/32", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/4D", "1/2T", "1/2")

// Unwraps an entry's parenthesised choice names into a list: MORVETTA_CHOICE_NAMES choices.
#define MORVETTA_CHOICE_NAMES(...) __VA_ARGS__

namespace morvetta
{

enum class ParameterKind
{
    choice,
    integer,
    continuous
};

#define MORVETTA_COUNT_PARAMETER(...) +1
inline constexpr int parameterCount = 0 MORVETTA_PARAMETERS (MORVETTA_COUNT_PARAMETER);
#undef MORVETTA_COUNT_PARAMETER

} // namespace morvetta
