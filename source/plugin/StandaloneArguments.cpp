// Built into the Standalone app alone, never into a plug-in: a plug-in shares its
// process, and so its arguments, with the host.
#include "presets/StrictUtf8.h"

#include <cstring>

#if defined(__GLIBC__)
namespace
{
// JUCE's application start makes a juce::String of every argument before any code of
// ours runs, and an argument holding an overlong form overflows the heap there. The app
// reads no arguments, so one that is not well-formed UTF-8 is emptied before main: glibc
// hands the start-up functions of the program the program's own arguments.
void emptyMalformedArguments (int argc, char** argv, char**)
{
    for (int i = 1; i < argc; ++i)
        if (! StrictUtf8::isValid (argv[i], std::strlen (argv[i])))
            argv[i][0] = '\0';
}

__attribute__ ((section (".init_array"), used)) void (*emptyMalformedArgumentsAtStart) (int, char**, char**) = emptyMalformedArguments;
} // namespace
#endif
