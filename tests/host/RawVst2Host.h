#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// Hosts a VST 2 library through its raw entry point and dispatcher, with no JUCE between,
// and records every request the plug-in sends back. The callers speak in the interface's
// own numbers, so that the header's values are not taken on trust.
class RawVst2Host
{
public:
    // Loads the library and creates the plug-in; effect() is null, and error() says why,
    // when it cannot.
    explicit RawVst2Host (const std::string& libraryPath);
    ~RawVst2Host();

    RawVst2Host (const RawVst2Host&) = delete;
    RawVst2Host& operator= (const RawVst2Host&) = delete;

    AEffect* effect() const noexcept { return plugin; }
    const std::string& error() const noexcept { return loadError; }

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Opens the plug-in and starts it at the rate and block size, as a host does before
    // it processes.
    void start (double sampleRate, int blockSize);

    // Every opcode the plug-in has sent so far, in order.
    std::vector<int> sentOpcodes() const;

    // Waits, at most for the bound, until the plug-in has sent the opcode more often than
    // `times`; true once it has.
    bool waitUntilSent (int opcode, size_t times, std::chrono::seconds bound) const;

private:
    static t_fstPtrInt answer (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt);
    void record (int opcode);
    size_t timesSent (int opcode) const;

    void* library = nullptr;
    AEffect* plugin = nullptr;
    std::string loadError;
    bool started = false;

    mutable std::mutex lock;
    mutable std::condition_variable sent;
    std::vector<int> opcodes;
};
