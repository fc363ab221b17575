#pragma once

#include "engine/EngineInputs.h"
#include "rules/ParameterTable.h"

namespace morvetta
{

// The stock class of each kind of parameter.
template<ParameterKind kind>
struct ParameterClass
{
    using type = juce::AudioParameterFloat;
};

template<>
struct ParameterClass<ParameterKind::integer>
{
    using type = juce::AudioParameterInt;
};

template<>
struct ParameterClass<ParameterKind::choice>
{
    using type = juce::AudioParameterChoice;
};

// Non-owning pointers to the parameters, one of its kind's class for each entry of the
// list, for direct lock-free reads by the engine; the processor's parameter list owns the
// objects.
struct MorvettaParameters
{
#define MORVETTA_PARAMETER_POINTER(id, name, kind, ...) ParameterClass<ParameterKind::kind>::type* id = nullptr;
    MORVETTA_PARAMETERS (MORVETTA_PARAMETER_POINTER)
#undef MORVETTA_PARAMETER_POINTER

    // Creates every parameter of the table in host order, adds it to the processor
    // and keeps its pointer.
    void addTo (juce::AudioProcessor& processor);

    // The engine's view of the parameters: the very values their get() and getIndex() read.
    EngineInputs engineInputs() const noexcept;
};

} // namespace morvetta
