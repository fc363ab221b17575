#include "presets/PresetFileCodec.h"

#include "presets/StoredValues.h"
#include "presets/StrictUtf8.h"
#include "presets/StrictXml.h"
#include "presets/TelkPresets.h"
#include "presets/WholeFileWriter.h"

#include <cstring>

namespace PresetFileCodec
{

TelkPresetLegacyMapper* findLegacyMapper (const juce::Array<TelkPresetLegacyMapper*>& mappers, const juce::String& versionTag)
{
    for (auto* mapper : mappers)
        if (mapper->isPresetVersionNameSupported (versionTag))
            return mapper;

    return nullptr;
}

// The text ends at its first zero byte, as the host state's does. Leading white space was
// always skipped (by hand-edited files, before the declaration too); the rest is XML 1.0,
// read by a parser made for hostile input, and the strict UTF-8 rule comes first.
std::unique_ptr<juce::XmlElement> parseXmlText (const void* bytes, size_t size)
{
    const auto* text = static_cast<const char*> (bytes);

    if (text == nullptr || size > StrictXml::maximumBytes || ! StrictUtf8::isValid (text, size))
        return nullptr;

    const auto* zero = static_cast<const char*> (std::memchr (text, 0, size));
    auto length = zero != nullptr ? static_cast<size_t> (zero - text) : size;
    while (length > 0 && std::strchr (" \t\r\n", *text) != nullptr)
    {
        ++text;
        --length;
    }

    return StrictXml::parse (text, length);
}

// A failed or interrupted write never truncates the file that was there.
juce::Result writeXmlFile (const juce::XmlElement& root, const juce::File& target)
{
    juce::MemoryOutputStream text;
    root.writeTo (text);
    return WholeFileWriter::disk().write (target, text.getData(), text.getDataSize());
}

juce::XmlElement* firstChildIgnoringCase (juce::XmlElement& parent, const char* name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

// JUCE counts the attributes along their list at every call.
void attributesToStringPairs (const juce::XmlElement& element, juce::StringPairArray& values)
{
    const auto count = element.getNumAttributes();
    for (int i = 0; i < count; ++i)
        values.set (element.getAttributeName (i), element.getAttributeValue (i));
}

void stringPairsToAttributes (juce::XmlElement& element, const juce::StringPairArray& values)
{
    for (int i = 0; i < values.size(); ++i)
        element.setAttribute (values.getAllKeys()[i], values.getAllValues()[i]);
}

// A current-version root without values and a version that no mapper reads both give
// nothing to load; the result says which.
Decoded decodeRoot (juce::XmlElement& root, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers)
{
    Decoded decoded { Result::values, {} };

    if (root.getTagName().equalsIgnoreCase (versionTag))
    {
        auto* values = firstChildIgnoringCase (root, PARAM_VALUES_ELEM);

        if (values == nullptr)
            return { Result::noValues, {} };

        attributesToStringPairs (*values, decoded.values);
        decoded.unreadable = StoredValues::ofTexts (decoded.values).unreadable;
    }
    else if (auto* mapper = findLegacyMapper (mappers, root.getTagName()))
    {
        decoded.unreadable = mapper->checkStoredValues (root).unreadable;
        juce::StringPairArray droppedNonParamValues;
        mapper->decodeElementToMap (&root, decoded.values, droppedNonParamValues);
    }
    else
    {
        return { Result::unknownVersion, {} };
    }

    for (const auto& id : decoded.unreadable)
        decoded.values.remove (juce::StringRef (id));

    return decoded;
}

Decoded decode (const void* bytes, size_t size, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers)
{
    const auto root = parseXmlText (bytes, size);
    return root != nullptr ? decodeRoot (*root, versionTag, mappers) : Decoded { Result::noValues, {} };
}

std::unique_ptr<juce::XmlElement> encode (const juce::String& versionTag, const juce::StringPairArray& values)
{
    auto root = std::make_unique<juce::XmlElement> (versionTag);
    stringPairsToAttributes (*root->createNewChildElement (PARAM_VALUES_ELEM), values);
    return root;
}

} // namespace PresetFileCodec
