#pragma once

#include "engine/VectorPath.h"

#include <gtest/gtest.h>

#include <string>

namespace morvetta
{

// Names a test by the instruction path it runs on, e.g. "MatchThePerSampleStep/SSE2".
inline void PrintTo (VectorPath path, std::ostream* out)
{
    *out << nameOf (path);
}

inline std::string vectorPathName (const testing::TestParamInfo<VectorPath>& param)
{
    return nameOf (param.param);
}

} // namespace morvetta
