#pragma once

#include "host/HostedPlugin.h"

// The plug-in's own state inside what a host saves of an instance of it: VST 2's bank
// chunk holds it as it is, the VST3 host's state and the LV2 state string in base64.
namespace HostedState
{

// The state's XML, or nullptr where the host's state holds none.
std::unique_ptr<juce::XmlElement> pluginXml (const juce::MemoryBlock& hostState, HostedPlugin::Format format);

// The same of what the host saves of the instance now.
std::unique_ptr<juce::XmlElement> pluginXml (juce::AudioPluginInstance& instance, HostedPlugin::Format format);

} // namespace HostedState
