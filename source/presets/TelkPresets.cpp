#include "presets/TelkPresets.h"

#include "presets/PresetMessages.h"

#include <cstdio>

namespace
{
constexpr const char* PRESET_EXTENSION = ".tkp";
constexpr const char* LOAD_FAIL_TITLE = "Load fail";
constexpr const char* PARTIAL_LOAD_FAIL_TITLE = "Partial Load fail";
constexpr const char* PRESET_LOAD_FAIL_MESSAGE = "Could not load preset.";
constexpr const char* DEFAULT_PRESET_FAIL_MESSAGE =
    "Could not load default parameter settings, recomend deleting preset folder to trigger rebuild";
constexpr juce::uint32 STATE_MAGIC = 0x21324356;

juce::String millisecondsNow()
{
    return juce::String (juce::Time::currentTimeMillis());
}

// A name from a host state, a file or the editor must stay one step below its folder:
// "../x", "a/b" or an absolute path would reach outside the preset library.
bool isPlainName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsAnyOf ("/\\");
}

// Written beside the target and renamed over it, so that a failed or interrupted write
// never truncates the file that was there. The partial file does not end in ".tkp", so
// a left-over one is never listed as a preset.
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

// JUCE 7.0.5's XML parser reads past the end of text that is not valid UTF-8, and never
// returns from a processing instruction followed by text inside an element. Preset files
// and states hold neither (only the declaration at the start), so such text is turned
// away as not well-formed before it reaches the parser.
std::unique_ptr<juce::XmlElement> parseXmlText (const void* bytes, size_t size)
{
    const auto* text = static_cast<const char*> (bytes);
    const auto length = static_cast<int> (size);

    if (! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    const auto document = juce::String::fromUTF8 (text, length);
    const auto body = document.trimStart();
    const auto declarationEnd = body.startsWith ("<?xml") ? body.indexOf ("?>") : -2;

    if (declarationEnd == -1 || body.indexOf (declarationEnd + 2, "<?") >= 0)
        return nullptr;

    return juce::parseXML (document);
}

std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) ? parseXmlText (bytes.getData(), bytes.getSize()) : nullptr;
}

// The framework's XML-in-binary wrapper: magic, a length of at least one byte, the text.
std::unique_ptr<juce::XmlElement> unwrapStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != STATE_MAGIC)
        return nullptr;

    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (length <= 0)
        return nullptr;

    return parseXmlText (juce::addBytesToPointer (data, 8), static_cast<size_t> (juce::jmin (sizeInBytes - 8, length)));
}

juce::StringPairArray valuesOf (juce::XmlElement& element)
{
    juce::StringPairArray values;
    TelkPresetSystem::attributesToStringPairs (&element, values);
    return values;
}

juce::XmlElement* firstChildIgnoringCase (juce::XmlElement& parent, const char* name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

juce::String stateMessage (int reason)
{
    return "Host did not provide previous parameter settings in suitable format (" + juce::String (reason) + ")";
}

// The blob of juce::AudioProcessor::copyXmlToBinary, but without the XML declaration.
void writeStateBlob (const juce::XmlElement& root, juce::MemoryBlock& destination)
{
    {
        juce::MemoryOutputStream out (destination, false);
        out.writeInt (static_cast<int> (STATE_MAGIC));
        out.writeInt (0);
        root.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
        out.writeByte (0);
    }

    const auto textLength = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (destination.getSize() - 9));
    destination.copyFrom (&textLength, 4, sizeof (textLength));
}
} // namespace

TelkPresetSystem::TelkPresetSystem (const juce::String& presetFolderPath,
                                    const juce::String& currentVersionTag,
                                    const void* factoryArchiveData,
                                    int factoryArchiveSize,
                                    const juce::String& defaultGroup,
                                    const juce::String& defaultPreset,
                                    TelkPresettable* presettableToUse)
    : presetFolder (presetFolderPath)
    , versionTag (currentVersionTag)
    , factoryArchive { factoryArchiveData, factoryArchiveSize }
    , defaultGroupName (defaultGroup)
    , defaultPresetName (defaultPreset)
    , presettable (presettableToUse)
{
    prepareFolder();
}

TelkPresetSystem::~TelkPresetSystem() = default;

void TelkPresetSystem::prepareFolder()
{
    const juce::File root (presetFolder);

    if (root.isDirectory())
        return;

    if (root.existsAsFile())
        root.moveFileTo (juce::File (presetFolder + millisecondsNow() + ".old"));

    root.createDirectory();
    root.getChildFile (userGroupName).createDirectory();
    installFactoryPresets();
}

void TelkPresetSystem::installFactoryPresets()
{
    if (factoryArchive.data == nullptr)
        return;

    juce::MemoryInputStream bytes (factoryArchive.data, static_cast<size_t> (factoryArchive.size), false);
    juce::ZipFile archive (bytes);
    archive.uncompressTo (juce::File (presetFolder).getParentDirectory(), false);
}

void TelkPresetSystem::readDefaultPreset()
{
    if (defaultPresetName.isNotEmpty())
    {
        const auto xml = readXmlFile (presetFile (defaultGroupName, defaultPresetName));

        if (xml == nullptr || decodePreset (*xml, defaultPresetValues) == Decoded::noValues)
            PresetMessages::showWarning (LOAD_FAIL_TITLE, DEFAULT_PRESET_FAIL_MESSAGE);
    }

    setCurrentPreset ({ defaultGroupName, defaultPresetName, defaultPresetValues });
}

juce::File TelkPresetSystem::presetFile (const juce::String& group, const juce::String& name) const
{
    return juce::File (presetFolder).getChildFile (group).getChildFile (name + PRESET_EXTENSION);
}

TelkPresetLegacyMapper* TelkPresetSystem::findLegacyMapper (const juce::String& tag)
{
    for (auto* mapper : legacyMappers)
        if (mapper->isPresetVersionNameSupported (tag))
            return mapper;

    return nullptr;
}

// Only a current-version root without values is a failure; a version that no mapper
// reads decodes to nothing, and is told apart so that loading it changes nothing.
TelkPresetSystem::Decoded TelkPresetSystem::decodePreset (juce::XmlElement& root, juce::StringPairArray& paramValues)
{
    if (root.getTagName().equalsIgnoreCase (versionTag))
    {
        auto* values = firstChildIgnoringCase (root, PARAM_VALUES_ELEM);

        if (values == nullptr)
            return Decoded::noValues;

        attributesToStringPairs (values, paramValues);
        return Decoded::values;
    }

    auto* mapper = findLegacyMapper (root.getTagName());

    if (mapper == nullptr)
        return Decoded::unknownVersion;

    juce::StringPairArray droppedNonParamValues;
    mapper->decodeElementToMap (&root, paramValues, droppedNonParamValues);
    return Decoded::values;
}

TelkPresetSystem::CurrentPreset TelkPresetSystem::getCurrentPreset() const
{
    const juce::ScopedLock hold (currentPresetLock);
    return currentPreset;
}

void TelkPresetSystem::setCurrentPreset (CurrentPreset preset)
{
    const juce::ScopedLock hold (currentPresetLock);
    currentPreset = std::move (preset);
}

juce::String TelkPresetSystem::getDefaultValueForParam (const juce::String& parameterId)
{
    const juce::ScopedLock hold (currentPresetLock);
    return currentPreset.values[parameterId];
}

juce::String TelkPresetSystem::getCurrentPresetGroupName()
{
    const juce::ScopedLock hold (currentPresetLock);
    return currentPreset.group;
}

juce::String TelkPresetSystem::getCurrentPresetName()
{
    const juce::ScopedLock hold (currentPresetLock);
    return currentPreset.name;
}

juce::StringArray TelkPresetSystem::scanAvailableGroups()
{
    groupNames.clear();
    juce::Array<juce::File> userFolders;

    for (const auto& folder : juce::File (presetFolder).findChildFiles (juce::File::findDirectories, false))
    {
        if (folder.getFileName().equalsIgnoreCase (userGroupName))
            userFolders.add (folder);
        else
            groupNames.add (folder.getFileName());
    }

    keepOneUserFolder (userFolders);
    groupNames.add (userGroupName);
    return groupNames;
}

// Saves go to the folder spelled exactly like the user group, so that one stays; any
// other spelling is renamed beside the root with all its files, out of the listing.
void TelkPresetSystem::keepOneUserFolder (const juce::Array<juce::File>& userFolders)
{
    const auto userFolder = juce::File (presetFolder).getChildFile (userGroupName);
    auto keeper = userFolders.isEmpty() ? userFolder : userFolders.getFirst();

    for (const auto& folder : userFolders)
        if (folder.getFileName() == userGroupName)
            keeper = folder;

    auto counted = 1;

    for (const auto& folder : userFolders)
    {
        if (folder == keeper)
            continue;

        const juce::File aside (presetFolder + juce::String (++counted) + "OtherUserFolder" + millisecondsNow());
        folder.moveFileTo (aside.exists() ? aside.getNonexistentSibling() : aside);
    }

    // On a volume that tells case apart, "user" alone is not where saves go.
    if (! userFolder.exists())
    {
        if (keeper.exists())
            keeper.moveFileTo (userFolder);
        else
            userFolder.createDirectory();
    }
}

juce::StringArray TelkPresetSystem::getPresetsForGroup (juce::String& groupName)
{
    juce::StringArray names;

    if (! isPlainName (groupName))
        return names;

    for (const auto& file : juce::File (presetFolder).getChildFile (groupName).findChildFiles (juce::File::findFiles, false, juce::String ("*") + PRESET_EXTENSION))
        names.add (file.getFileNameWithoutExtension());

    return names;
}

void TelkPresetSystem::savePreset (const juce::String& presetName, juce::Component* questionParent)
{
    const auto savedName = juce::File::createLegalFileName (presetName);
    const auto file = presetFile (userGroupName, savedName);

    if (file.existsAsFile()
        && ! PresetMessages::askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", questionParent))
        return;

    juce::XmlElement root (versionTag);
    auto values = getCurrentPreset().values;
    presettable->retrieveAllParamValuesFromPlugin (values);
    stringPairsToAttributes (root.createNewChildElement (PARAM_VALUES_ELEM), values);

    file.getParentDirectory().createDirectory();
    writeXmlFile (root, file);

    setCurrentPreset ({ userGroupName, savedName, values });
}

void TelkPresetSystem::loadPreset (juce::String groupName, juce::String presetName)
{
    const auto file = presetFile (groupName, presetName);
    const auto xml = isPlainName (groupName) && isPlainName (presetName) && file.existsAsFile() ? readXmlFile (file) : nullptr;
    juce::StringPairArray values;
    const auto decoded = xml != nullptr ? decodePreset (*xml, values) : Decoded::noValues;

    if (decoded == Decoded::noValues)
    {
        PresetMessages::showWarning (LOAD_FAIL_TITLE, PRESET_LOAD_FAIL_MESSAGE);
        return;
    }

    if (decoded == Decoded::unknownVersion)
        return;

    presettable->updateAllParamValuesToPlugin (values);
    setCurrentPreset ({ groupName, presetName, values });
}

void TelkPresetSystem::showPresetFolderInOS()
{
    juce::File (presetFolder).revealToUser();
}

TelkPresetUAccess* TelkPresetSystem::getUIAccess()
{
    return this;
}

void TelkPresetSystem::registerLegacyPresetMapper (TelkPresetLegacyMapper* mapper)
{
    legacyMappers.add (mapper);
}

void TelkPresetSystem::getStateInformatonForHost (juce::MemoryBlock& destination)
{
    juce::XmlElement root (versionTag);

    auto current = getCurrentPreset();
    auto* currentPresetElement = root.createNewChildElement (CURRENT_PRESET_ELEM);
    currentPresetElement->setAttribute (CURRENT_PRESET_NAME_ATTR, current.name);
    currentPresetElement->setAttribute (CURRENT_PRESET_GROUP_NAME_ATTR, current.group);
    stringPairsToAttributes (currentPresetElement->createNewChildElement (PARAM_VALUES_ELEM), current.values);

    juce::StringPairArray paramValues;
    presettable->retrieveAllParamValuesFromPlugin (paramValues);
    stringPairsToAttributes (root.createNewChildElement (PARAM_VALUES_ELEM), paramValues);

    juce::StringPairArray nonParamValues;
    presettable->retrieveAllNonParamValuesFromPlugin (nonParamValues);
    stringPairsToAttributes (root.createNewChildElement (NON_PARAM_VALUES_ELEM), nonParamValues);

    writeStateBlob (root, destination);
}

void TelkPresetSystem::setStateInformationFromHost (const void* data, int sizeInBytes)
{
    const auto root = unwrapStateBlob (data, sizeInBytes);

    if (root == nullptr)
    {
        PresetMessages::showWarning (LOAD_FAIL_TITLE, stateMessage (1));
        return;
    }

    if (root->getTagName().equalsIgnoreCase (versionTag))
    {
        restoreCurrentVersion (*root);
        return;
    }

    auto* mapper = findLegacyMapper (root->getTagName());

    if (mapper == nullptr)
    {
        rejectState (4, LOAD_FAIL_TITLE, *root);
        return;
    }

    juce::StringPairArray paramValues, nonParamValues;
    mapper->decodeElementToMap (root.get(), paramValues, nonParamValues);
    presettable->updateAllParamValuesToPlugin (paramValues);
    presettable->updateAllNonParamValuesToPlugin (nonParamValues);
}

void TelkPresetSystem::restoreCurrentVersion (juce::XmlElement& root)
{
    restoreCurrentPreset (root);

    auto* paramValuesElement = firstChildIgnoringCase (root, PARAM_VALUES_ELEM);

    if (paramValuesElement == nullptr)
    {
        rejectState (2, LOAD_FAIL_TITLE, root);
        return;
    }

    auto paramValues = valuesOf (*paramValuesElement);
    presettable->updateAllParamValuesToPlugin (paramValues);

    auto* nonParamValuesElement = firstChildIgnoringCase (root, NON_PARAM_VALUES_ELEM);

    if (nonParamValuesElement == nullptr)
    {
        rejectState (3, PARTIAL_LOAD_FAIL_TITLE, root);
        return;
    }

    auto nonParamValues = valuesOf (*nonParamValuesElement);
    presettable->updateAllNonParamValuesToPlugin (nonParamValues);
}

// The name and group only label the preset bar; no path is ever built from them here.
void TelkPresetSystem::restoreCurrentPreset (juce::XmlElement& root)
{
    auto restored = getCurrentPreset();
    restored.values = defaultPresetValues;

    if (auto* element = firstChildIgnoringCase (root, CURRENT_PRESET_ELEM))
    {
        restored.name = element->getStringAttribute (CURRENT_PRESET_NAME_ATTR, "unknown");
        restored.group = element->getStringAttribute (CURRENT_PRESET_GROUP_NAME_ATTR, "unknown");

        if (auto* values = firstChildIgnoringCase (*element, PARAM_VALUES_ELEM))
            restored.values = valuesOf (*values);
    }

    setCurrentPreset (std::move (restored));
}

void TelkPresetSystem::rejectState (int reason, const char* title, juce::XmlElement& root)
{
    PresetMessages::showWarning (title, stateMessage (reason));
    debugFileWrite (&root);
}

void TelkPresetSystem::debugFileWrite (juce::XmlElement* rejectedRoot)
{
    const auto folder = juce::File (presetFolder).getParentDirectory().getChildFile ("debug");

    if (! folder.exists())
        folder.createDirectory();

    writeXmlFile (*rejectedRoot, folder.getChildFile (juce::File::createLegalFileName ("hostLoad" + millisecondsNow())));
}

void TelkPresetSystem::attributesToStringPairs (juce::XmlElement* element, juce::StringPairArray& values)
{
    for (int i = 0; i < element->getNumAttributes(); ++i)
        values.set (element->getAttributeName (i), element->getAttributeValue (i));
}

void TelkPresetSystem::stringPairsToAttributes (juce::XmlElement* element, juce::StringPairArray& values)
{
    for (int i = 0; i < values.size(); ++i)
        element->setAttribute (values.getAllKeys()[i], values.getAllValues()[i]);
}
