#include "engine/LaneDispatch.h"
#include "engine/VectorPathNames.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace morvetta
{
namespace
{

enum class Operation
{
    add,
    sub,
    mul,
    div,
    min,
    max,
    sqrt,
    greater,
    less
};

const char* nameOf (Operation operation)
{
    const char* names[] = { "add", "sub", "mul", "div", "min", "max", "sqrt", "greater", "less" };
    return names[static_cast<int> (operation)];
}

// The comparisons choose between the operands, so that their masks show in the results.
template<typename Lanes>
typename Lanes::Vector apply (Operation operation, typename Lanes::Vector a, typename Lanes::Vector b) noexcept
{
    switch (operation)
    {
        case Operation::add: return Lanes::add (a, b);
        case Operation::sub: return Lanes::sub (a, b);
        case Operation::mul: return Lanes::mul (a, b);
        case Operation::div: return Lanes::div (a, b);
        case Operation::min: return Lanes::min (a, b);
        case Operation::max: return Lanes::max (a, b);
        case Operation::sqrt: return Lanes::sqrt (a);
        case Operation::greater: return Lanes::select (Lanes::greater (a, b), a, b);
        case Operation::less: return Lanes::select (Lanes::less (a, b), b, a);
    }
    return a;
}

// Every pair of values where rounding, signed zeros, subnormals, infinities and NaN differ
// from one instruction set to another.
struct Pairs
{
    Pairs()
    {
        const float values[] = { 0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 3.0f, -2.5f, 1.0e-8f, 1.0e-40f, -1.0e-40f, 3.4e38f, 16777217.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 7.0f };
        for (float a : values)
            for (float b : values)
            {
                first.push_back (a);
                second.push_back (b);
            }
    }

    std::vector<float> first, second;
};

bool sameBitsOrBothNaN (float a, float b)
{
    return test::sameBits (a, b) || (std::isnan (a) && std::isnan (b));
}

class FloatLanesTest : public testing::TestWithParam<VectorPath>
{
};

// A law written over the lanes gives every path the bits of its one-lane form only if each
// operation does, lane by lane, in every lane (eight lanes hold every pair too).
TEST_P (FloatLanesTest, EachOperationGivesTheBitsOfTheOneLaneForm)
{
    const Pairs pairs;
    const auto count = pairs.first.size();
    for (int op = 0; op <= static_cast<int> (Operation::less); ++op)
    {
        const auto operation = static_cast<Operation> (op);
        std::vector<float> results (count, 0.0f);
        lanes::withLanes (GetParam(), [&] (auto lanes)
                          {
                              using Lanes = decltype (lanes);
                              for (std::size_t i = 0; i + Lanes::width <= count; i += Lanes::width)
                              {
                                  const auto a = Lanes::loadUnaligned (pairs.first.data() + i);
                                  const auto b = Lanes::loadUnaligned (pairs.second.data() + i);
                                  Lanes::storeUnaligned (results.data() + i, apply<Lanes> (operation, a, b));
                              } });

        for (std::size_t i = 0; i < count; ++i)
        {
            const float expected = apply<lanes::Single> (operation, pairs.first[i], pairs.second[i]);
            ASSERT_TRUE (sameBitsOrBothNaN (results[i], expected)) << nameOf (operation) << " (" << pairs.first[i] << ", " << pairs.second[i] << "): " << results[i] << " instead of " << expected;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Paths, FloatLanesTest, testing::ValuesIn (availableVectorPaths()), vectorPathName);

// The one-lane form is the scalar arithmetic the engine is specified in: min and max keep
// the second operand unless the first is strictly smaller or larger, and the root is that
// of double precision, rounded once more.
TEST (FloatLanesTest, TheOneLaneFormIsTheScalarArithmetic)
{
    using Single = lanes::Single;
    EXPECT_TRUE (std::signbit (Single::min (0.0f, -0.0f)));
    EXPECT_FALSE (std::signbit (Single::min (-0.0f, 0.0f)));
    EXPECT_EQ (Single::min (std::numeric_limits<float>::quiet_NaN(), 2.0f), 2.0f);
    EXPECT_TRUE (std::isnan (Single::max (2.0f, std::numeric_limits<float>::quiet_NaN())));

    juce::Random random (17);
    for (int i = 0; i < 100000; ++i)
    {
        const float x = random.nextFloat() * std::pow (2.0f, static_cast<float> (random.nextInt ({ -60, 60 })));
        ASSERT_EQ (Single::sqrt (x), static_cast<float> (std::sqrt (static_cast<double> (x)))) << x;
    }
}

} // namespace
} // namespace morvetta
