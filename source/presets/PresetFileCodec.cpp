#include "presets/PresetFileCodec.h"

#include "presets/StrictUtf8.h"
#include "presets/TelkPresets.h"
#include "presets/WholeFileWriter.h"

#include <cstring>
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
bool isAsciiLetter (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isHexDigit (char c) noexcept
{
    return isAsciiDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameCharacter (char c) noexcept
{
    return isAsciiLetter (c) || isAsciiDigit (c) || c == '_' || c == ':' || c == '-' || c == '.';
}

// The length of the reference that starts at an ampersand, or 0 when it is not one: a
// name, "#" and decimal digits, or "#x" and hexadecimal digits, each closed by ';'.
size_t referenceLength (const char* text) noexcept
{
    if (text[1] != '#')
    {
        if (! isAsciiLetter (text[1]) && text[1] != '_' && text[1] != ':')
            return 0;
        size_t end = 2;
        while (isNameCharacter (text[end]))
            ++end;
        return text[end] == ';' ? end + 1 : 0;
    }

    const bool hex = text[2] == 'x' || text[2] == 'X';
    const size_t firstDigit = hex ? 3 : 2;
    auto end = firstDigit;
    while (hex ? isHexDigit (text[end]) : isAsciiDigit (text[end]))
        ++end;
    return end > firstDigit && text[end] == ';' ? end + 1 : 0;
}

// An ampersand must begin a reference, as XML has it. JUCE 7.0.5's parser steps over
// the end of text in some that do not ("&#x11" at the end, or "&" reaching on to a later
// ";"), and reads on past the string.
bool holdsOnlyWellFormedReferences (const juce::String& text)
{
    for (const auto* ampersand = std::strchr (text.toRawUTF8(), '&'); ampersand != nullptr;)
    {
        const auto length = referenceLength (ampersand);
        if (length == 0)
            return false;
        ampersand = std::strchr (ampersand + length, '&');
    }
    return true;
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

    if (declarationEnd == -1 || body.indexOf (declarationEnd + 2, "<?") >= 0 || ! holdsOnlyWellFormedReferences (body))
        return nullptr;

    auto root = juce::parseXML (*document);
    return root != nullptr && holdsOnlyUnicode (*root) ? std::move (root) : nullptr;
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
