#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace morvetta
{

// The parameter IDs, by which parameters are found, saved and bound to controls.
namespace ids
{
inline constexpr const char* algorithm = "algorithm";
inline constexpr const char* morphRate = "morphRate";
inline constexpr const char* density = "density";
inline constexpr const char* preDelay = "preDelay";
inline constexpr const char* size = "size";
inline constexpr const char* amount = "amount";
inline constexpr const char* xTalk = "xTalk";
inline constexpr const char* lowCut = "lowCut";
inline constexpr const char* highCut = "highCut";
inline constexpr const char* peakLimit = "peakLimit";
inline constexpr const char* rmsLimit = "rmsLimit";
inline constexpr const char* fbEqFreq = "fbEqFreq";
inline constexpr const char* fbEqCut = "fbEqCut";
inline constexpr const char* fbEqWidth = "fbEqWidth";
inline constexpr const char* mix = "mix";
inline constexpr const char* threshold = "threshold";
inline constexpr const char* release = "release";
} // namespace ids

enum class ParameterKind
{
    choice,
    integer,
    continuous
};

// One row per automatable parameter, in host order. Everything that needs a list of
// parameters (creation, lookup, texts, tests) reads it from here.
struct ParameterRow
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float defaultValue;
};

inline constexpr int parameterCount = 17;

extern const std::array<ParameterRow, parameterCount> parameterTable;

// The five grain position algorithms, in choice index order.
juce::StringArray algorithmNames();

// The processor's parameter with exactly this ID, or nullptr.
juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id);

} // namespace morvetta
