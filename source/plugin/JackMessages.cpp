#include "plugin/JackMessages.h"

#include <dlfcn.h>
#include <initializer_list>

namespace
{
using MessageHandler = void (*) (const char*);
using HandlerSetter = void (*) (MessageHandler);

void dropMessage (const char*)
{
}

// The names JUCE's JACK device type opens, in its order. The handle stays open for the
// life of the process: JUCE's own dlopen then finds the same copy, and libjack keeps
// calling the handler installed here.
void* openJackAsJuceDoes()
{
    for (const auto* name : { "libjack.so.0", "libjack.so" })
        if (auto* library = dlopen (name, RTLD_LAZY))
            return library;

    return nullptr;
}

void setHandler (void* library, const char* setterName)
{
    if (auto* setter = reinterpret_cast<HandlerSetter> (dlsym (library, setterName)))
        setter (dropMessage);
}

bool silenceOnce()
{
    auto* library = openJackAsJuceDoes();
    if (library == nullptr)
        return false;

    setHandler (library, "jack_set_error_function");
    setHandler (library, "jack_set_info_function");
    return true;
}
} // namespace

bool JackMessages::silence()
{
    static const bool silenced = silenceOnce();
    return silenced;
}
