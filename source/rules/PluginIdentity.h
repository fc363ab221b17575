#pragma once

// Identity values the code needs at run time; the rest of the identity (name, codes,
// version, formats) is given to the build in cmake/Plugin.cmake.
namespace morvetta::identity
{

// The maker's web site, opened by the logo; the LV2 URI lives under it.
inline constexpr const char* makerWebsite = MORVETTA_WEBSITE;

} // namespace morvetta::identity
