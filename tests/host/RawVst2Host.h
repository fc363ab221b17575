#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <string>

// Hosts a VST 2 library through its raw entry point and dispatcher, with no JUCE between.
// The callers speak in the interface's own numbers (host/Vst2Numbers.h), so that the
// header's values are not taken on trust.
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

private:
    void* library = nullptr;
    AEffect* plugin = nullptr;
    std::string loadError;
    bool started = false;
};
