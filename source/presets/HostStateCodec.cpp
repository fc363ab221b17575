/*
 * Packs the plug-in's state into a blob for the host and reads it back. Encoding builds an XML
 * tree whose root tag is the version, then wraps its text in a binary header. Decoding takes the
 * header off, parses the text and lets the root's tag choose between the current layout and a
 * legacy mapper. Each branch fills the same Decoded and sets its result, and a root that was
 * parsed stays in it even when the state is rejected.
 */
#include "presets/HostStateCodec.h"

#include "presets/PresetFileCodec.h"
#include "presets/StoredValues.h"
#include "presets/TelkPresets.h"

namespace HostStateCodec
{

namespace
{
// Written at the start of each blob and required when reading, so a changed value would make every
// stored state unreadable.
constexpr juce::uint32 STATE_MAGIC = 0x21324356;

// The framework's XML-in-binary wrapper: magic, a length of at least one byte, the text.
std::unique_ptr<juce::XmlElement> unwrapStateBlob (const void* data, int sizeInBytes)
{
    // The header takes eight bytes, four for the magic and four for the length, so a blob of eight
    // or fewer has no text. The size is tested before the first four bytes are read.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != STATE_MAGIC)
        return nullptr;

    // A stored length of 2^31 or more turns negative here and is refused together with zero.
    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (length <= 0)
        return nullptr;

    // The stored length is not relied on beyond the data: a blob of 108 bytes that claims 500
    // bytes of text is read for 100.
    return PresetFileCodec::parseXmlText (juce::addBytesToPointer (data, 8), static_cast<size_t> (juce::jmin (sizeInBytes - 8, length)));
}

// The blob of juce::AudioProcessor::copyXmlToBinary, but without the XML declaration.
void writeStateBlob (const juce::XmlElement& root, juce::MemoryBlock& destination)
{
    {
        // The stream must be gone before the size is used below, because its destructor trims the
        // block to what was written. The inner scope is there for that.
        juce::MemoryOutputStream out (destination, false);
        out.writeInt (static_cast<int> (STATE_MAGIC));
        // Holds the place of the length, which is known only once the text is written.
        out.writeInt (0);
        root.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
        out.writeByte (0);
    }

    // Nine bytes are not text: the eight of the header and the closing zero. A block of 109 bytes
    // stores the length 100, in little-endian order as unwrapStateBlob expects.
    const auto textLength = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (destination.getSize() - 9));
    destination.copyFrom (&textLength, 4, sizeof (textLength));
}

// Filled where it stands: a StringPairArray has no move, and each copy is two arrays.
void readChildValues (juce::XmlElement& parent, const char* name, std::optional<juce::StringPairArray>& values)
{
    // An element without attributes still gives an empty set of values; only a missing element
    // leaves the optional unset, and the results depend on that difference.
    if (auto* child = PresetFileCodec::firstChildIgnoringCase (parent, name))
        PresetFileCodec::attributesToStringPairs (*child, values.emplace());
}

std::optional<juce::StringPairArray> childValues (juce::XmlElement& parent, const char* name)
{
    std::optional<juce::StringPairArray> values;
    readChildValues (parent, name, values);
    return values;
}

// The name and group only label the preset bar; no path is ever built from them.
PresetLabel labelOf (juce::XmlElement& root)
{
    auto* element = PresetFileCodec::firstChildIgnoringCase (root, CURRENT_PRESET_ELEM);

    if (element == nullptr)
        return {};

    // An element that lacks an attribute gives the text "unknown", while a missing element, above,
    // leaves name and group unset.
    return { element->getStringAttribute (CURRENT_PRESET_NAME_ATTR, "unknown"),
             element->getStringAttribute (CURRENT_PRESET_GROUP_NAME_ATTR, "unknown"),
             childValues (*element, PARAM_VALUES_ELEM) };
}

// Live values that are not whole reject the state as a whole, the current preset with it.
void decodeCurrentVersion (Decoded& decoded)
{
    auto& root = *decoded.root;
    readChildValues (root, PARAM_VALUES_ELEM, decoded.paramValues);

    if (decoded.paramValues.has_value() && ! StoredValues::ofTexts (*decoded.paramValues).isWhole())
    {
        // The values were already read in for the check, so they are taken out again; the caller
        // finds only the root and the result.
        decoded.paramValues.reset();
        decoded.result = Result::unreadable;
        return;
    }

    // Read before the test for missing live values, so a state without them still tells its
    // preset.
    decoded.currentPreset = labelOf (root);

    if (! decoded.paramValues.has_value())
    {
        decoded.result = Result::noParamValues;
        return;
    }

    // When this part is missing the parameter values stay in the result, so the caller can still
    // use them.
    readChildValues (root, NON_PARAM_VALUES_ELEM, decoded.nonParamValues);
    decoded.result = decoded.nonParamValues.has_value() ? Result::restored : Result::noNonParamValues;
}

void decodeLegacyVersion (Decoded& decoded, const juce::Array<TelkPresetLegacyMapper*>& mappers)
{
    auto* mapper = PresetFileCodec::findLegacyMapper (mappers, decoded.root->getTagName());

    if (mapper == nullptr)
    {
        decoded.result = Result::unknownVersion;
        return;
    }

    // Checked before anything is decoded, since one bad value rejects the whole state.
    // PresetFileCodec::decodeRoot is milder and drops only the unreadable values.
    if (! mapper->checkStoredValues (*decoded.root).isWhole())
    {
        decoded.result = Result::unreadable;
        return;
    }

    juce::StringPairArray paramValues, nonParamValues;
    mapper->decodeElementToMap (decoded.root.get(), paramValues, nonParamValues);
    decoded.paramValues = paramValues;
    decoded.nonParamValues = nonParamValues;
    decoded.result = Result::restored;
}
} // namespace

juce::MemoryBlock encode (const juce::String& versionTag,
                          const CurrentPreset& currentPreset,
                          const juce::StringPairArray& paramValues,
                          const juce::StringPairArray& nonParamValues)
{
    juce::XmlElement root (versionTag);

    auto* currentPresetElement = root.createNewChildElement (CURRENT_PRESET_ELEM);
    currentPresetElement->setAttribute (CURRENT_PRESET_NAME_ATTR, currentPreset.name);
    currentPresetElement->setAttribute (CURRENT_PRESET_GROUP_NAME_ATTR, currentPreset.group);
    // The preset's values and the live ones below use the same element name. They are told apart
    // by their parent, as the reader looks only at direct children.
    PresetFileCodec::stringPairsToAttributes (*currentPresetElement->createNewChildElement (PARAM_VALUES_ELEM), currentPreset.values);
    PresetFileCodec::stringPairsToAttributes (*root.createNewChildElement (PARAM_VALUES_ELEM), paramValues);
    PresetFileCodec::stringPairsToAttributes (*root.createNewChildElement (NON_PARAM_VALUES_ELEM), nonParamValues);

    juce::MemoryBlock blob;
    writeStateBlob (root, blob);
    return blob;
}

Decoded decode (const void* data, int sizeInBytes, const juce::String& versionTag, const juce::Array<TelkPresetLegacyMapper*>& mappers)
{
    Decoded decoded;
    decoded.root = unwrapStateBlob (data, sizeInBytes);

    // The root is already stored in decoded, where both branches expect to find it; neither may be
    // called without one.
    if (decoded.root == nullptr)
        decoded.result = Result::unreadable;
    else if (decoded.root->getTagName().equalsIgnoreCase (versionTag))
        decodeCurrentVersion (decoded);
    else
        decodeLegacyVersion (decoded, mappers);

    return decoded;
}

} // namespace HostStateCodec
