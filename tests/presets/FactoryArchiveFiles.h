#pragma once

#include "FactoryPresetsData.h"

#include <juce_core/juce_core.h>

#include <map>

// The files of the factory archive that the plug-in carries, by their path in the library
// ("Factory/Grotto.tkp"), read with JUCE's zip reader alone.
inline std::map<juce::String, juce::MemoryBlock> factoryArchiveFiles()
{
    juce::ZipFile archive (new juce::MemoryInputStream (FactoryPresetsData::FactoryPresets_zip, static_cast<size_t> (FactoryPresetsData::FactoryPresets_zipSize), false), true);
    std::map<juce::String, juce::MemoryBlock> files;

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto name = archive.getEntry (i)->filename;
        std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (i));
        if (! name.endsWithChar ('/'))
            stream->readIntoMemoryBlock (files[name.fromFirstOccurrenceOf ("Presets/", false, false)]);
    }

    return files;
}
