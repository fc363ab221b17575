/*
 * Lists, loads and saves the preset files below one root folder and exchanges the plug-in's state
 * with the host. Values travel as string pairs between a file or host blob, the plug-in and one
 * current preset, which is shared between threads under a lock. A load or save replaces that
 * current preset only once its file has been decoded or written. The calls have an order:
 * construct, register the legacy mappers, call readDefaultPreset, and only then take host states,
 * because a state without preset values falls back on the default ones and readDefaultPreset
 * replaces whatever preset is current.
 */
#include "presets/TelkPresets.h"

#include "platform/DetachedLauncher.h"
#include "presets/DiagnosticCopies.h"
#include "presets/FolderListing.h"
#include "presets/PresetFileCodec.h"
#include "presets/PresetMessages.h"
#include "presets/PresetNameOrder.h"
#include "presets/RegularFile.h"
#include "presets/StrictXml.h"

#include <algorithm>
#include <string>

namespace
{
// Saves write this lower-case spelling; presetNameOf accepts it in any case when reading.
constexpr const char* PRESET_EXTENSION = ".tkp";
constexpr const char* LOAD_FAIL_TITLE = "Load fail";
constexpr const char* PARTIAL_LOAD_FAIL_TITLE = "Partial Load fail";
constexpr const char* PRESET_LOAD_FAIL_MESSAGE = "Could not load preset.";
constexpr const char* PRESET_PARTIAL_LOAD_FAIL_MESSAGE = "Some values of this preset could not be read; they are at their defaults.";
constexpr const char* SAVE_FAIL_TITLE = "Save fail";
constexpr const char* SAVE_FAIL_MESSAGE = "Could not save the preset.";
// The second sentence is a promise that readDefaultPreset keeps by calling restoreAtNextStart
// right after the warning.
constexpr const char* DEFAULT_PRESET_FAIL_MESSAGE =
    "Could not load default parameter settings. The factory presets will be restored at the next start.";

// Used as a suffix that tells apart the names of files and folders moved out of the way at
// different times.
juce::String millisecondsNow()
{
    return juce::String (juce::Time::currentTimeMillis());
}

// A name from a host state, a file or the editor must stay one step below its folder:
// "../x", "a/b" or an absolute path would reach outside the preset library. Only the
// system's own separators lead anywhere; elsewhere a backslash is an ordinary character.
bool isPlainName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsAnyOf (juce::String ("/") + juce::File::getSeparatorChar());
}

// The preset a file of a group folder holds: its name without the extension, which is
// matched in any case, or nothing for other files and for names the guard refuses.
// Listing and loading both go through here, so whatever is listed can be loaded.
juce::String presetNameOf (const juce::File& file)
{
    const juce::String extension (PRESET_EXTENSION);
    const auto fileName = file.getFileName();

    // "Lead.TKP" gives "Lead". A bare ".tkp" leaves an empty name and "...tkp" leaves "..", so the
    // guard below turns both into no preset.
    if (! fileName.endsWithIgnoreCase (extension))
        return {};

    const auto name = fileName.dropLastCharacters (extension.length());
    return isPlainName (name) ? name : juce::String();
}

// A file name holds at most 255 bytes, and the save first writes its partial file, whose
// name is the longest: cut at a character, never inside one.
juce::String fitFileName (const juce::String& name)
{
    // Worked out while compiling: 1 for ".", 4 for ".tkp" and 8 for ".partial" make 13, which
    // leaves 242 bytes for the name. A longer extension or suffix shortens the limit by itself.
    constexpr auto partialNameBytes = std::char_traits<char>::length (".") + std::char_traits<char>::length (PRESET_EXTENSION)
                                      + std::char_traits<char>::length (WholeFileWriter::PARTIAL_SUFFIX);
    constexpr size_t longestNameBytes = 255 - partialNameBytes;

    auto fitted = name;
    // Counts bytes but drops whole characters: 81 characters of three bytes are 243 bytes, one too
    // many, so 80 characters with 240 bytes remain.
    while (fitted.getNumBytesAsUTF8() > longestNameBytes)
        fitted = fitted.dropLastCharacters (1);
    return fitted;
}

// The message names the failure by its number.
juce::String stateMessage (HostStateCodec::Result failure)
{
    // The number is the enumerator's position or value in HostStateCodec::Result, so reordering
    // that enum changes what users see and report.
    return "Host did not provide previous parameter settings in suitable format (" + juce::String (static_cast<int> (failure)) + ")";
}

} // namespace

// The presettable is kept as a plain pointer and never deleted here, so it must outlive this
// object. Members are initialised before the body runs, which is why prepareFolder can already use
// presetFolder, factoryFiles and userGroupName.
TelkPresetSystem::TelkPresetSystem (const juce::String& presetFolderPath,
                                    const juce::String& currentVersionTag,
                                    const void* factoryArchiveData,
                                    int factoryArchiveSize,
                                    const juce::String& defaultGroup,
                                    const juce::String& defaultPreset,
                                    TelkPresettable* presettableToUse,
                                    WholeFileWriter& writer)
    : presetFolder (presetFolderPath)
    , versionTag (currentVersionTag)
    , factoryFiles (juce::File (presetFolderPath), factoryArchiveData, factoryArchiveSize, writer)
    , defaultGroupName (defaultGroup)
    , defaultPresetName (defaultPreset)
    , presettable (presettableToUse)
{
    prepareFolder();
    factoryGroupNames = factoryFiles.groups();
}

// The OwnedArray deletes the registered mappers here.
TelkPresetSystem::~TelkPresetSystem() = default;

void TelkPresetSystem::prepareFolder()
{
    const juce::File root (presetFolder);

    if (root.isDirectory())
    {
        factoryFiles.mend();
        return;
    }

    // A plain file with the root's name would block createDirectory, so it is renamed rather than
    // deleted: "Presets" becomes "Presets" + milliseconds + ".old" beside it.
    if (root.existsAsFile())
        root.moveFileTo (juce::File (presetFolder + millisecondsNow() + ".old"));

    root.createDirectory();
    root.getChildFile (userGroupName).createDirectory();
    factoryFiles.install();
}

void TelkPresetSystem::readDefaultPreset()
{
    if (defaultPresetName.isNotEmpty())
    {
        const auto decoded = decodePresetFile (presetFile (defaultGroupName, defaultPresetName));
        // Taken over before the result is checked: a file that cannot be read yields an empty set,
        // and this set later stands in for host states that carry no preset values.
        defaultPresetValues = decoded.values;

        if (decoded.result != PresetFileCodec::Result::values)
        {
            PresetMessages::showWarning (LOAD_FAIL_TITLE, DEFAULT_PRESET_FAIL_MESSAGE);
            factoryFiles.restoreAtNextStart (presetFile (defaultGroupName, defaultPresetName));
        }
    }

    // Runs in every case, so the default group and name are shown as current even if the file
    // failed or no default preset is named; the values are then whatever was decoded, or none.
    setCurrentPreset ({ defaultGroupName, defaultPresetName, defaultPresetValues });
}

// Meant for the default preset and for names savePreset has made legal. Names to be loaded go
// through listedPresetFile instead, which applies the guard and finds other spellings of the
// extension.
juce::File TelkPresetSystem::presetFile (const juce::String& group, const juce::String& name) const
{
    return FolderListing::childOf (FolderListing::childOf (juce::File (presetFolder), group), name + PRESET_EXTENSION);
}

// Copies only the pointers; legacyMappers keeps ownership, so the array must not be kept beyond
// this object's life.
juce::Array<TelkPresetLegacyMapper*> TelkPresetSystem::mappers() const
{
    return { legacyMappers.begin(), legacyMappers.size() };
}

// A file that is missing, unreadable or too large to be ours decodes like one without values.
PresetFileCodec::Decoded TelkPresetSystem::decodePresetFile (const juce::File& file) const
{
    const auto bytes = RegularFile::read (file, StrictXml::maximumBytes);

    if (! bytes.has_value())
        return { PresetFileCodec::Result::noValues, {} };

    return PresetFileCodec::decode (bytes->getData(), bytes->getSize(), versionTag, mappers());
}

// The copy is complete before the lock is released, so name, group and values belong to the same
// preset, and callers can work on them without holding the lock.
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
    // The "default" is the value in the current preset, not in defaultPresetValues. An identifier
    // the preset lacks gives an empty string.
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

// More than a query: it can rename or create folders through keepOneUserFolder. Folders "Zed",
// "user" and a factory group "Init" come back as "Init", "Zed", "User".
juce::StringArray TelkPresetSystem::scanAvailableGroups()
{
    groupNames.clear();
    juce::Array<juce::File> userFolders;

    for (const auto& folder : FolderListing::entriesOf (juce::File (presetFolder), FolderListing::Kind::folders))
    {
        if (folder.getFileName().equalsIgnoreCase (userGroupName))
            userFolders.add (folder);
        else
            groupNames.add (folder.getFileName());
    }

    keepOneUserFolder (userFolders);
    std::sort (groupNames.begin(), groupNames.end(), [this] (const juce::String& a, const juce::String& b)
               { return listsBefore (a, b); });
    // Added after the sort so that it stays last, and added even when no such folder was found,
    // since keepOneUserFolder has just seen to one.
    groupNames.add (userGroupName);
    return groupNames;
}

// The factory groups first, then the others, each part by name.
bool TelkPresetSystem::listsBefore (const juce::String& group, const juce::String& otherGroup) const
{
    // This comparison heeds case: a folder "init" does not count as the factory group "Init" and
    // sorts among the others.
    const auto isFactory = factoryGroupNames.contains (group), otherIsFactory = factoryGroupNames.contains (otherGroup);

    if (isFactory != otherIsFactory)
        return isFactory;

    return PresetNameOrder::compare (group, otherGroup) < 0;
}

// Saves go to the folder spelled exactly like the user group, so that one stays; any
// other spelling is renamed beside the root with all its files, out of the listing.
void TelkPresetSystem::keepOneUserFolder (const juce::Array<juce::File>& userFolders)
{
    const auto userFolder = juce::File (presetFolder).getChildFile (userGroupName);
    auto keeper = userFolders.isEmpty() ? userFolder : userFolders.getFirst();

    // An exact spelling wins over the first folder found. File names are compared as strings here,
    // because comparing File objects ignores case on some platforms.
    for (const auto& folder : userFolders)
        if (folder.getFileName() == userGroupName)
            keeper = folder;

    // Incremented before use, so the first folder set aside gets 2, the next 3. The number keeps
    // their names apart when both moves fall within the same millisecond.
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
        // The keeper exists here when only other spellings were found, as with "user" alone. With
        // no user folder at all, keeper is userFolder itself, and an empty one is created.
        if (keeper.exists())
            keeper.moveFileTo (userFolder);
        else
            userFolder.createDirectory();
    }
}

juce::Array<juce::File> TelkPresetSystem::presetFilesOf (const juce::String& groupName) const
{
    juce::Array<juce::File> files;

    // A group name the guard refuses gives an empty list, so nothing outside the root is ever read
    // for it.
    if (isPlainName (groupName))
        for (const auto& file : FolderListing::entriesOf (FolderListing::childOf (juce::File (presetFolder), groupName), FolderListing::Kind::files))
            if (presetNameOf (file).isNotEmpty())
                files.add (file);

    // By preset name; "A.tkp" and "A.TKP" show the same name, so their file names decide.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               {
                   const auto order = PresetNameOrder::compare (presetNameOf (a), presetNameOf (b));
                   return order != 0 ? order < 0 : a.getFileName() < b.getFileName(); });
    return files;
}

// Searches the listing instead of building a path, so only a listed file can be returned. The name
// must match in case. If "A.TKP" and "A.tkp" both exist, the first in sort order is taken:
// "A.TKP", as "T" comes before "t".
juce::File TelkPresetSystem::listedPresetFile (const juce::String& groupName, const juce::String& presetName) const
{
    for (const auto& file : presetFilesOf (groupName))
        if (presetNameOf (file) == presetName)
            return file;

    // An empty File does not exist on disk, which loadPreset treats like a broken preset.
    return {};
}

juce::StringArray TelkPresetSystem::getPresetsForGroup (juce::String& groupName)
{
    juce::StringArray names;

    for (const auto& file : presetFilesOf (groupName))
        names.add (presetNameOf (file));

    return names;
}

TelkPresetUAccess::SaveOutcome TelkPresetSystem::savePreset (const juce::String& presetName, juce::Component* questionParent)
{
    // createLegalFileName strips characters such as "/", so "Lead/1" is saved as "Lead1"; the byte
    // limit is applied afterwards, to the name that will really be used.
    const auto savedName = fitFileName (juce::File::createLegalFileName (presetName));
    const auto file = presetFile (userGroupName, savedName);

    if (file.existsAsFile()
        && ! PresetMessages::askOkCancel ("File Already Exists", "That file already exists, are you sure?", "Save", "Cancel", questionParent))
        return SaveOutcome::notOverwritten;

    // Works on a copy of the current values that the plug-in then updates, so a failed write
    // leaves the current preset as it was. The lock is no longer held while the plug-in is called.
    auto values = getCurrentPreset().values;
    presettable->retrieveAllParamValuesFromPlugin (values);

    // The user folder may have been removed since the start, and the partial file needs it.
    file.getParentDirectory().createDirectory();

    if (const auto written = PresetFileCodec::writeXmlFile (*PresetFileCodec::encode (versionTag, values), file); written.failed())
    {
        PresetMessages::showWarning (SAVE_FAIL_TITLE, juce::String (SAVE_FAIL_MESSAGE) + " " + userGroupName + "/" + file.getFileName() + ": " + written.getErrorMessage());
        return SaveOutcome::failed;
    }

    // Stores the name as saved, not as typed, so that it matches the entry in the listing.
    setCurrentPreset ({ userGroupName, savedName, values });
    return SaveOutcome::saved;
}

void TelkPresetSystem::loadPreset (juce::String groupName, juce::String presetName)
{
    const auto file = listedPresetFile (groupName, presetName);
    // Decoded completely before anything is applied: on failure both the plug-in and the current
    // preset keep their values.
    auto decoded = file.existsAsFile() ? decodePresetFile (file)
                                       : PresetFileCodec::Decoded { PresetFileCodec::Result::noValues, {} };

    // A root that is no preset of any version we read fails like a broken file.
    if (decoded.result != PresetFileCodec::Result::values)
    {
        PresetMessages::showWarning (LOAD_FAIL_TITLE, PRESET_LOAD_FAIL_MESSAGE);
        return;
    }

    // The plug-in receives the set by non-const reference, so the current preset stores it as the
    // plug-in leaves it.
    presettable->updateAllParamValuesToPlugin (decoded.values);
    setCurrentPreset ({ groupName, presetName, decoded.values });

    // Comes last, when the readable values are already in place; unlike the failure above, this
    // warning does not undo the load.
    if (! decoded.unreadable.isEmpty())
        PresetMessages::showWarning (PARTIAL_LOAD_FAIL_TITLE, PRESET_PARTIAL_LOAD_FAIL_MESSAGE);
}

void TelkPresetSystem::showPresetFolderInOS()
{
    DetachedLauncher::open (presetFolder);
}

TelkPresetUAccess* TelkPresetSystem::getUIAccess()
{
    return this;
}

// Takes effect from the next decode. A mapper must come from new and be registered once, since the
// array deletes each entry.
void TelkPresetSystem::registerLegacyPresetMapper (TelkPresetLegacyMapper* mapper)
{
    legacyMappers.add (mapper);
}

void TelkPresetSystem::getStateInformatonForHost (juce::MemoryBlock& destination)
{
    // Starts from an empty set, whereas savePreset starts from the current preset's values.
    juce::StringPairArray paramValues;
    presettable->retrieveAllParamValuesFromPlugin (paramValues);

    juce::StringPairArray nonParamValues;
    presettable->retrieveAllNonParamValuesFromPlugin (nonParamValues);

    // Replaces whatever the block held instead of appending to it.
    destination = HostStateCodec::encode (versionTag, getCurrentPreset(), paramValues, nonParamValues);
}

void TelkPresetSystem::setStateInformationFromHost (const void* data, int sizeInBytes)
{
    auto decoded = HostStateCodec::decode (data, sizeInBytes, versionTag, mappers());

    // Each part that was decoded is applied by itself, whatever the overall result, so a state
    // that is reported as incomplete can still restore the rest.
    if (decoded.currentPreset.has_value())
        restoreCurrentPreset (*decoded.currentPreset);

    if (decoded.paramValues.has_value())
        presettable->updateAllParamValuesToPlugin (*decoded.paramValues);

    if (decoded.nonParamValues.has_value())
        presettable->updateAllNonParamValuesToPlugin (*decoded.nonParamValues);

    // There is no default case, so a compiler can point out a new Result that is not handled.
    // Every failure but unreadable dereferences the root, so decode must supply a tree with those
    // results.
    switch (decoded.result)
    {
        case HostStateCodec::Result::restored: break;
        case HostStateCodec::Result::unreadable: rejectUnreadableState (decoded.root.get()); break;
        case HostStateCodec::Result::noParamValues: rejectState (decoded.result, LOAD_FAIL_TITLE, *decoded.root); break;
        case HostStateCodec::Result::noNonParamValues: rejectState (decoded.result, PARTIAL_LOAD_FAIL_TITLE, *decoded.root); break;
        case HostStateCodec::Result::unknownVersion: rejectState (decoded.result, LOAD_FAIL_TITLE, *decoded.root); break;
    }
}

void TelkPresetSystem::restoreCurrentPreset (const HostStateCodec::PresetLabel& label)
{
    // In one hold, so that name, group and values never mix with those of a load meanwhile.
    const juce::ScopedLock hold (currentPresetLock);
    // A missing name or group keeps the present one, but missing values become the default
    // preset's. With "Bass" of "User" current, a label holding only the name "Lead" gives "Lead",
    // "User" and the default values.
    currentPreset.name = label.name.value_or (currentPreset.name);
    currentPreset.group = label.group.value_or (currentPreset.group);
    currentPreset.values = label.values.value_or (defaultPresetValues);
}

void TelkPresetSystem::rejectState (HostStateCodec::Result failure, const char* title, juce::XmlElement& root)
{
    PresetMessages::showWarning (title, stateMessage (failure));
    debugFileWrite (&root);
}

// A text that is not XML has no tree to copy.
void TelkPresetSystem::rejectUnreadableState (juce::XmlElement* root)
{
    if (root != nullptr)
        rejectState (HostStateCodec::Result::unreadable, LOAD_FAIL_TITLE, *root);
    else
        PresetMessages::showWarning (LOAD_FAIL_TITLE, stateMessage (HostStateCodec::Result::unreadable));
}

void TelkPresetSystem::debugFileWrite (juce::XmlElement* rejectedRoot)
{
    // The "debug" folder lies beside the preset folder, not in it, so it never appears as a group.
    // The root must not be null; rejectUnreadableState checks that before coming here.
    DiagnosticCopies::write (juce::File (presetFolder).getParentDirectory().getChildFile ("debug"), *rejectedRoot);
}

void TelkPresetSystem::attributesToStringPairs (juce::XmlElement* element, juce::StringPairArray& values)
{
    // The element is dereferenced unchecked, so callers must pass a real one; the same holds for
    // the reverse direction below.
    PresetFileCodec::attributesToStringPairs (*element, values);
}

void TelkPresetSystem::stringPairsToAttributes (juce::XmlElement* element, juce::StringPairArray& values)
{
    PresetFileCodec::stringPairsToAttributes (*element, values);
}
