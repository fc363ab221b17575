/*
 * Gives preset library tests a processor, a message recorder and a library on disk that is theirs
 * alone. A test calls makeLibrary, which installs from the built-in factory archive, and then
 * looks at parameters as text or at file names in a folder. The temporary folder is removed with
 * the fixture.
 */
#pragma once

#include "FactoryPresetsData.h"
#include "presets/MorvettaLegacyLoader.h"
#include "presets/TelkPresets.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/PresetMessageRecorder.h"

#include <gtest/gtest.h>

// A preset library in a temporary folder of its own, read into a processor's parameters.
class PresetLibraryFixture : public ::testing::Test
{
protected:
    // The random id in the name keeps tests that run at the same time out of each other's folders.
    const juce::File parent { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-library-" + juce::Uuid().toString()) };
    const juce::File root { parent.getChildFile ("Presets") };
    MorvettaAudioProcessor processor;
    PresetMessageRecorder messages;

    // Creates the parent alone, so a library starts without its root folder.
    PresetLibraryFixture() { parent.createDirectory(); }
    ~PresetLibraryFixture() override { parent.deleteRecursively(); }

    std::unique_ptr<TelkPresetSystem> makeLibrary (const juce::String& defaultPreset = "Ruvadoduded", WholeFileWriter& writer = WholeFileWriter::disk())
    {
        auto library = std::make_unique<TelkPresetSystem> (root.getFullPathName(),
                                                           processor.getVersionTag(),
                                                           FactoryPresetsData::FactoryPresets_zip,
                                                           FactoryPresetsData::FactoryPresets_zipSize,
                                                           "Factory",
                                                           defaultPreset,
                                                           &processor,
                                                           writer);
        // Registered before the default preset is read, so that the mapper is in place for that
        // first load.
        library->registerLegacyPresetMapper (new MorvettaLegacyLoader (&processor));
        library->readDefaultPreset();
        return library;
    }

    // Gives an empty string for an id that the processor does not report.
    juce::String text (const char* id)
    {
        juce::StringPairArray values;
        processor.retrieveAllParamValuesFromPlugin (values);
        return values[id];
    }

    static juce::StringArray namesIn (const juce::File& folder, int whatToLookFor)
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (whatToLookFor, false))
            names.add (file.getFileName());
        // The file system returns entries in no fixed order; sorting, with case taken into
        // account, makes lists comparable.
        names.sort (false);
        return names;
    }
};
