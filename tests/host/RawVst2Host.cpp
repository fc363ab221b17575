#include "host/RawVst2Host.h"

#include <algorithm>
#include <dlfcn.h>

namespace
{
// The interface's numbers that this host itself needs.
constexpr int effOpenOpcode = 0;
constexpr int effCloseOpcode = 1;
constexpr int effSetSampleRateOpcode = 10;
constexpr int effSetBlockSizeOpcode = 11;
constexpr int effMainsChangedOpcode = 12;
constexpr int effStartProcessOpcode = 71;
constexpr int effStopProcessOpcode = 72;
constexpr int audioMasterVersionOpcode = 1;
constexpr t_fstPtrInt interfaceVersion = 2400;

using EntryPoint = AEffect* (*) (audioMasterCallback);

// The host whose plug-in is being created: the plug-in calls back before the host can
// leave its address in the effect.
thread_local RawVst2Host* hostBeingLoaded = nullptr;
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

    hostBeingLoaded = this;
    plugin = entry (&RawVst2Host::answer);
    hostBeingLoaded = nullptr;

    if (plugin == nullptr)
        loadError = "VSTPluginMain made no plug-in";
    else
        plugin->user = this;
}

RawVst2Host::~RawVst2Host()
{
    if (plugin != nullptr)
    {
        if (started)
        {
            dispatch (effStopProcessOpcode);
            dispatch (effMainsChangedOpcode, 0, 0);
        }

        dispatch (effCloseOpcode);
    }

    if (library != nullptr)
        dlclose (library);
}

t_fstPtrInt RawVst2Host::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return plugin->dispatcher (plugin, opcode, index, value, ptr, opt);
}

void RawVst2Host::start (double sampleRate, int blockSize)
{
    dispatch (effOpenOpcode);
    dispatch (effSetSampleRateOpcode, 0, 0, nullptr, static_cast<float> (sampleRate));
    dispatch (effSetBlockSizeOpcode, 0, blockSize);
    dispatch (effMainsChangedOpcode, 0, 1);
    dispatch (effStartProcessOpcode);
    started = true;
}

std::vector<int> RawVst2Host::sentOpcodes() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return opcodes;
}

bool RawVst2Host::waitUntilSent (int opcode, size_t times, std::chrono::seconds bound) const
{
    std::unique_lock<std::mutex> guard (lock);
    return sent.wait_for (guard, bound, [&]
                          { return timesSent (opcode) > times; });
}

size_t RawVst2Host::timesSent (int opcode) const
{
    return static_cast<size_t> (std::count (opcodes.begin(), opcodes.end(), opcode));
}

void RawVst2Host::record (int opcode)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        opcodes.push_back (opcode);
    }
    sent.notify_all();
}

// Answers the version query that a plug-in's entry point asks first, and nothing else:
// the plug-ins here need no more of a host to run.
t_fstPtrInt RawVst2Host::answer (AEffect* effect, int opcode, int, t_fstPtrInt, void*, float)
{
    auto* host = effect != nullptr && effect->user != nullptr ? static_cast<RawVst2Host*> (effect->user) : hostBeingLoaded;
    if (host != nullptr)
        host->record (opcode);

    return opcode == audioMasterVersionOpcode ? interfaceVersion : 0;
}
