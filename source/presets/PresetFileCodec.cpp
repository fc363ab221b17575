#include "presets/PresetFileCodec.h"

#include "presets/StrictUtf8.h"
#include "presets/TelkPresets.h"

#include <cstdio>
#include <vector>

namespace PresetFileCodec
{

TelkPresetLegacyMapper* findLegacyMapper (const juce::Array<TelkPresetLegacyMapper*>& mappers, const juce::String& versionTag)
{
    for (auto* mapper : mappers)
        if (mapper->isPresetVersionNameSupported (versionTag))
            return mapper;

    return nullptr;
}

namespace
{
bool isUnicode (const juce::String& text)
{
    return StrictUtf8::isValid (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A character reference such as "&#xD800;" or "&#x110000;" puts what no UTF-8 text may
// hold into the tree; saved again, it would make a file or state that no longer loads.
bool holdsOnlyUnicode (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> pending { &root };

    while (! pending.empty())
    {
        const auto* element = pending.back();
        pending.pop_back();

        if (! isUnicode (element->getTagName()))
            return false;

        for (int i = 0; i < element->getNumAttributes(); ++i)
            if (! isUnicode (element->getAttributeName (i)) || ! isUnicode (element->getAttributeValue (i)))
                return false;

        for (const auto* child : element->getChildIterator())
            pending.push_back (child);
    }

    return true;
}
// JUCE 7.0.5's parser steps over the end of text that stops inside a hexadecimal
// character reference ("&#x11" and no more), and reads on past the string.
bool endsInsideHexReference (const juce::String& text)
{
    for (auto start = text.indexOfIgnoreCase ("&#x"); start >= 0; start = text.indexOfIgnoreCase (start + 1, "&#x"))
    {
        auto end = start + 3;
        while (juce::CharacterFunctions::getHexDigitValue (text[end]) >= 0)
            ++end;
        if (end >= text.length())
            return true;
    }
    return false;
}
} // namespace

// JUCE 7.0.5's XML parser reads past the end of text that is not valid UTF-8, and never
// returns from a processing instruction followed by text inside an element. Preset files
// and states hold neither (only the declaration at the start), so such text is turned
// away as not well-formed before it reaches the parser.
std::unique_ptr<juce::XmlElement> parseXmlText (const void* bytes, size_t size)
{
    const auto document = StrictUtf8::toString (static_cast<const char*> (bytes), size);

    if (! document.has_value())
        return nullptr;

    const auto body = document->trimStart();
    const auto declarationEnd = body.startsWith ("<?xml") ? body.indexOf ("?>") : -2;

    if (declarationEnd == -1 || body.indexOf (declarationEnd + 2, "<?") >= 0 || endsInsideHexReference (body))
        return nullptr;

    auto root = juce::parseXML (*document);
    return root != nullptr && holdsOnlyUnicode (*root) ? std::move (root) : nullptr;
}

// A failed or interrupted write never truncates the file that was there. The partial
// file does not end in ".tkp", so a left-over one is never listed as a preset.
bool writeXmlFile (const juce::XmlElement& root, const juce::File& target)
{
    juce::MemoryOutputStream text;
    root.writeTo (text);

    const auto partial = target.getSiblingFile ("." + target.getFileName() + ".partial");

    if (partial.replaceWithData (text.getData(), text.getDataSize())
        && std::rename (partial.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    partial.deleteFile();
    return false;
}

juce::XmlElement* firstChildIgnoringCase (juce::XmlElement& parent, const char* name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

void attributesToStringPairs (const juce::XmlElement& element, juce::StringPairArray& values)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        values.set (element.getAttributeName (i), element.getAttributeValue (i));
}

void stringPairsToAttributes (juce::XmlElement& element, const juce::StringPairArray& values)
{
    for (int i = 0; i < values.size(); ++i)
        element.setAttribute (values.getAllKeys()[i], values.getAllValues()[i]);
}

// Only a current-version root without values is a failure; a version that no mapper
// reads decodes to nothing, and is told apart so that loading it changes nothing.
Decoded decodeRoot (juce::XmlElement& root, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers)
{
    Decoded decoded { Result::values, {} };

    if (root.getTagName().equalsIgnoreCase (versionTag))
    {
        auto* values = firstChildIgnoringCase (root, PARAM_VALUES_ELEM);

        if (values == nullptr)
            return { Result::noValues, {} };

        attributesToStringPairs (*values, decoded.values);
        return decoded;
    }

    auto* mapper = findLegacyMapper (mappers, root.getTagName());

    if (mapper == nullptr)
        return { Result::unknownVersion, {} };

    juce::StringPairArray droppedNonParamValues;
    mapper->decodeElementToMap (&root, decoded.values, droppedNonParamValues);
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
