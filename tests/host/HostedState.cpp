/*
 * Recovers the plug-in's own state XML from what a host saved. The instance overload takes the
 * state and hands it to the block overload, which strips the format's wrapping, then looks for the
 * magic and parses from there.
 */
#include "host/HostedState.h"

#include <cstring>

namespace HostedState
{

namespace
{
juce::MemoryBlock fromBase64 (const juce::String& text)
{
    juce::MemoryBlock bytes;
    // This is MemoryBlock's own encoding, a byte count and a dot before the data, not standard
    // Base64.
    bytes.fromBase64Encoding (text);
    return bytes;
}

// Where the format's host keeps the plug-in's bytes.
juce::MemoryBlock pluginBytes (const juce::MemoryBlock& saved, HostedPlugin::Format format)
{
    switch (format)
    {
        case HostedPlugin::Format::vst2: return saved;
        case HostedPlugin::Format::vst3:
        {
            const auto hostState = juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
            const auto* component = hostState != nullptr ? hostState->getChildByName ("IComponent") : nullptr;
            // An empty block here ends as a null result in pluginXml.
            return component != nullptr ? fromBase64 (component->getAllSubText()) : juce::MemoryBlock();
        }
        case HostedPlugin::Format::lv2: break;
    }

    const auto turtle = saved.toString();
    // Takes the first quoted text after the marker: StateString> "abc" gives abc.
    return fromBase64 (turtle.fromFirstOccurrenceOf ("StateString>", false, false).fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false));
}
} // namespace

std::unique_ptr<juce::XmlElement> pluginXml (const juce::MemoryBlock& hostState, HostedPlugin::Format format)
{
    const auto bytes = pluginBytes (hostState, format);

    // The plug-in's state begins with the magic "VC2!"; VST 2's bank has a header before it.
    const auto* data = static_cast<const char*> (bytes.getData());
    // Leaves room for the magic and the four-byte length after it. Adding to start avoids unsigned
    // wrap: with 5 bytes, 0 + 8 <= 5 is false and the loop never runs, whereas 5 - 8 would be
    // huge.
    for (size_t start = 0; start + 8 <= bytes.getSize(); ++start)
        if (std::memcmp (data + start, "VC2!", 4) == 0)
            return juce::AudioProcessor::getXmlFromBinary (data + start, static_cast<int> (bytes.getSize() - start));

    return nullptr;
}

std::unique_ptr<juce::XmlElement> pluginXml (juce::AudioPluginInstance& instance, HostedPlugin::Format format)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    return pluginXml (saved, format);
}

} // namespace HostedState
