# Debian's hardening flags, as dpkg-buildflags gives them, for every optimised build that
# is not sanitized: JUCE, the plug-ins, the app, the tools and the tests alike, so that the
# tests run the code that the packages ship. dpkg's -O2 and -g are left out (the build
# type keeps its own), and neither flag changes the arithmetic: fortified string and
# memory calls and stack canaries touch no floating-point value.
# _FORTIFY_SOURCE needs the optimiser, and the sanitizers check memory better than it.

option(MORVETTA_HARDENING "Build with Debian's hardening flags (optimised, unsanitized builds)" ON)

if(MORVETTA_HARDENING AND NOT MORVETTA_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                        -Werror=format-security)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
    message(STATUS "Morvetta: Debian hardening flags on")
endif()
