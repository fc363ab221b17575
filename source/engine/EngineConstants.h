#pragma once

namespace morvetta::EngineConstants
{

// Single precision on purpose: the sweeps and the crosstalk are formed from these floats.
inline constexpr float pi = 3.1415927f;
inline constexpr float twoPi = 6.2831855f;
inline constexpr float halfPi = 1.5707964f;

} // namespace morvetta::EngineConstants
