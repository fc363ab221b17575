#pragma once

// The VST 2 interface's numbers that the host tests speak, written out from the interface's
// public facts rather than taken from the header the plug-in is built with, so that a
// placeholder there shows as a request the plug-in never answers.
namespace vst2
{

// What a host asks of a plug-in.
enum Opcode : int
{
    open = 0,
    close = 1,
    setSampleRate = 10,
    setBlockSize = 11,
    mainsChanged = 12,
    getInputProperties = 33,
    getOutputProperties = 34,
    setBypass = 44,
    getTailSize = 52,
    startProcess = 71,
    stopProcess = 72
};

// What a plug-in asks of its host.
enum HostOpcode : int
{
    hostVersion = 1
};

// The flags of a pin's properties.
enum PinFlag : int
{
    pinIsActive = 1,
    pinIsStereo = 2,
    pinUseSpeaker = 4
};

constexpr int speakerArrangementStereo = 1;

// The interface's version that hosts answer, and its "infinite" tail, the largest
// 32-bit count.
constexpr long interfaceVersion = 2400;
constexpr long infiniteTail = 2147483647;

} // namespace vst2
