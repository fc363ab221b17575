/*
 * Creates the parameters, keeps typed pointers to them and binds the engine's inputs to their
 * stored values; addTo must run before engineInputs(), which dereferences those pointers.
 */
#include "processor/MorvettaParameters.h"

#include "processor/NumericParameter.h"

#include <type_traits>

namespace morvetta
{

namespace
{
template<typename ParameterType>
ParameterType* find (juce::AudioProcessor& processor, const char* id)
{
    auto* parameter = dynamic_cast<ParameterType*> (findParameter (processor, id));
    jassert (parameter != nullptr);
    return parameter;
}

// The engine reads the very atomic that each parameter's own get() or getIndex() loads.
template<typename Parameter>
const std::atomic<float>& plainValue (const Parameter* parameter) noexcept
{
    // The cast holds because createParameter makes only NumericParameter objects, whichever stock
    // class the pointer names.
    return dynamic_cast<const NumericParameter<Parameter>&> (*parameter).storedValue();
}
} // namespace

void MorvettaParameters::addTo (juce::AudioProcessor& processor)
{
    for (const auto& row : parameterTable)
        processor.addParameter (createParameter (row).release());

// For fixSync this expands to fixSync = find<juce::AudioParameterChoice> (processor,
// ids::fixSync), the class coming from the member's own declaration.
#define MORVETTA_FIND_PARAMETER(id, ...) id = find<std::remove_pointer_t<decltype (id)>> (processor, ids::id);
    MORVETTA_PARAMETERS (MORVETTA_FIND_PARAMETER)
#undef MORVETTA_FIND_PARAMETER
}

EngineInputs MorvettaParameters::engineInputs() const noexcept
{
    // The explicit return type keeps the reference; plain deduction would try to copy the atomic,
    // which cannot be copied.
    return EngineInputs::bind (*this, [] (const auto* parameter) -> const std::atomic<float>&
                               { return plainValue (parameter); });
}

} // namespace morvetta
