#pragma once

#include "engine/ParameterList.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace morvetta
{

// One setting as the engine reads it: the current plain value of a host parameter, loaded
// afresh at every read without a lock. The engine holds no copy of the value.
class FloatInput
{
public:
    FloatInput() = default;
    explicit FloatInput (const std::atomic<float>& plainValue) noexcept
        : value (&plainValue)
    {
    }

    float get() const noexcept { return value->load(); }

    // Reads the value `reads` times, once for each sample of a stretch; true if every read
    // gave the bits of `followed`, so that what was formed from it holds for the stretch.
    bool heldAt (float followed, int reads) const noexcept
    {
        // A copy, so that the pointer stays in a register across the loads.
        const auto* atomic = value;
        const auto followedBits = bitsOf (followed);
        std::uint32_t moved = 0;
        for (int i = 0; i < reads; ++i)
            moved |= bitsOf (atomic->load()) ^ followedBits;
        return moved == 0;
    }

private:
    static std::uint32_t bitsOf (float x) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    const std::atomic<float>* value = nullptr;
};

// A whole-number setting (an integer, or a choice by its index), held as a float by the
// host's parameter and rounded as the framework's own get() and getIndex() round it.
class IntInput
{
public:
    IntInput() = default;
    explicit IntInput (const std::atomic<float>& plainValue) noexcept
        : value (&plainValue)
    {
    }

    int get() const noexcept { return juce::roundToInt (value->load()); }

private:
    const std::atomic<float>* value = nullptr;
};

// What the engine holds for a parameter of each kind.
template<ParameterKind kind>
struct InputClass
{
    using type = IntInput;
};

template<>
struct InputClass<ParameterKind::continuous>
{
    using type = FloatInput;
};

// The settings the engine reads, one for each entry of the parameter list under its ID,
// bound by its owner to wherever the values live.
struct EngineInputs
{
#define MORVETTA_ENGINE_INPUT(id, name, kind, ...) InputClass<ParameterKind::kind>::type id;
    MORVETTA_PARAMETERS (MORVETTA_ENGINE_INPUT)
#undef MORVETTA_ENGINE_INPUT

    // Binds each input by name to the owner's member of the same ID, through the atomic
    // that plainValue gives for that member.
    template<typename Owner, typename PlainValue>
    static EngineInputs bind (const Owner& owner, PlainValue&& plainValue) noexcept
    {
        EngineInputs inputs;
#define MORVETTA_BIND_INPUT(id, ...) inputs.id = decltype (inputs.id) (plainValue (owner.id));
        MORVETTA_PARAMETERS (MORVETTA_BIND_INPUT)
#undef MORVETTA_BIND_INPUT
        return inputs;
    }
};

} // namespace morvetta
