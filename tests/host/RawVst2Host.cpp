/*
 * Loads a VST 2 library, gets its AEffect from VSTPluginMain and drives it through the dispatcher.
 * The constructor stops at the first step that fails, leaving plugin null and loadError set.
 * Neither dispatch nor start checks for that, so callers look at effect() first.
 */
#include "host/RawVst2Host.h"

#include "host/Vst2Numbers.h"

#include <dlfcn.h>

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// Answers the version query that a plug-in's entry point asks first, and nothing else:
// the plug-ins here need no more of a host to run.
t_fstPtrInt answer (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
{
    return opcode == vst2::hostVersion ? vst2::interfaceVersion : 0;
}
} // namespace

RawVst2Host::RawVst2Host (const std::string& libraryPath)
{
    library = dlopen (libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        loadError = dlerror();
        return;
    }

    const auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
    if (entry == nullptr)
    {
        loadError = "no VSTPluginMain in " + libraryPath;
        return;
    }

    plugin = entry (&answer);
    if (plugin == nullptr)
        loadError = "VSTPluginMain made no plug-in";
}

RawVst2Host::~RawVst2Host()
{
    if (plugin != nullptr)
    {
        if (started)
        {
            // Undoes start in reverse: processing stops before the mains go off, and both come
            // before close, after which the AEffect must not be used.
            dispatch (vst2::stopProcess);
            dispatch (vst2::mainsChanged, 0, 0);
        }

        dispatch (vst2::close);
    }

    // Last, because the plug-in's code, its dispatcher included, lives in the library.
    if (library != nullptr)
        dlclose (library);
}

t_fstPtrInt RawVst2Host::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return plugin->dispatcher (plugin, opcode, index, value, ptr, opt);
}

void RawVst2Host::start (double sampleRate, int blockSize)
{
    dispatch (vst2::open);
    // Rate and block size are set while the mains are still off, so the plug-in knows both when it
    // is switched on.
    dispatch (vst2::setSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
    dispatch (vst2::setBlockSize, 0, blockSize);
    dispatch (vst2::mainsChanged, 0, 1);
    dispatch (vst2::startProcess);
    started = true;
}
