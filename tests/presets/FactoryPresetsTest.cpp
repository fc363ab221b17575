/*
 * Checks the embedded factory preset archive against a table of expected paths, version tags and
 * parameter values. factoryTable() is the reference the tests walk: its paths, with "Presets/" in
 * front and ".tkp" behind, name the archive entries, and its values follow the order of
 * morvetta::parameterTable. Some tests read the zip directly through the archive member, while
 * others load presets through a library made by the fixture and compare the resulting parameter
 * texts. The order of the rows matters too, because it must match the order of the zip entries.
 */
#include "presets/PresetLibraryFixture.h"
#include "rules/ParameterTable.h"

namespace
{
struct FactoryPreset
{
    juce::String path;
    // The root tag of the preset's XML, which decides how the stored numbers are scaled on
    // loading.
    juce::String versionTag;
    // Normalised values from 0 to 1 in attribute order: index 0 is algorithm and index 3 is
    // preDelay.
    std::array<double, 17> values;
};

// Takes the array by value, so the base preset stays unchanged and can be used again for the next
// tempo.
constexpr std::array<double, 17> withPreDelay (std::array<double, 17> values, double preDelay)
{
    values[3] = preDelay;
    return values;
}

// Gives 23 rows: five Factory, nine Isomorph, then nine Machina. Adding or moving a row also
// changes what the archive order and method tests expect.
std::vector<FactoryPreset> factoryTable()
{
    const juce::String v1a = "TelkMorvettaV1a";
    std::vector<FactoryPreset> table {
        { "Factory/Bellwood Quarry", v1a, { 0.1, 0.25, 0.56400007, 0.22000001, 0.35248923, 0.6492727, 0.34, 0.13650794, 1, 0.91183335, 0.84547377, 0.37050846, 0.7160544, 0.4736842, 0.20400004, 0.8702857, 0.14404349 } },
        { "Factory/Grotto", v1a, { 0.3, 0.25, 0.56400007, 0.076, 0.35248923, 0.39327267, 0.38, 0.045238096, 0.79109675, 0.91183335, 0.84547377, 0.16474576, 0.7160544, 0.29473683, 0.244, 0.8702857, 0.14404349 } },
        { "Factory/Ruvadoduded", v1a, { 0.1, 0.5, 0.59999996, 0.042918455, 0.58848923, 0.59727275, 0.18, 0.083333336, 0.09677419, 0.99583334, 0.7894737, 0.008474576, 0.9916666, 0.4736842, 0.32, 0.71428573, 0.14404349 } },
        { "Factory/Luciferase", v1a, { 0.9, 0.5, 0.33333334, 0.012875536, 0.02877698, 0.44927266, 0.81600016, 0.083333336, 0.5417419, 0.9278333, 0.7894737, 0.050338984, 0.908539, 0.4736842, 0.468, 0.8702857, 0.14404349 } },
        { "Factory/Mannequin", v1a, { 0.7, 0.25, 0.6333334, 0, 0.030215828, 0.47727263, 0.588, 0.061904762, 0.72754836, 0.9278333, 0.7894737, 0.043728814, 0, 0.4736842, 0.96, 0.8702857, 0.14404349 } },
    };

    const std::array<double, 17> isomorph { 0.9, 0.25, 0.59999996, 0, 0.007194245, 0.36363637, 0.4, 0.083333336, 0.47864518, 0.99583334, 0.92105263, 0.042372882, 0.8983137, 0.29473683, 0.4, 1, 0.3478261 };
    const std::array<double, 17> machina { 0.7, 1, 0.59999996, 0, 0.007194245, 0.27272728, 0.18, 0, 0.5820645, 0.99583334, 0.7894737, 0.008474576, 0.9791667, 0.4736842, 0.41799998, 0.64285713, 0.14404349 };
    // The tempos pair by index with both delay arrays, so the three must stay in step. Read as 1 +
    // 699x, the Isomorph delays come to 45000 / bpm - 5 and the Machina ones to 30000 / bpm - 5:
    // at 80bpm, 0.79613733 gives 557.50 and 0.527897 gives 370.00.
    const int tempos[] = { 80, 90, 100, 110, 120, 130, 140, 150, 160 };
    const double isomorphPreDelays[] = { 0.79613733, 0.70672387, 0.6351931, 0.57666796, 0.527897, 0.4866292, 0.45125693, 0.42060086, 0.39377683 };
    const double machinaPreDelays[] = { 0.527897, 0.46828756, 0.42060086, 0.3815841, 0.8160535, 0.32155827, 0.29866838, 0.27753934, 0.25965664 };

    for (int i = 0; i < 9; ++i)
        table.push_back ({ "SyncBPM/Isomorph " + juce::String (tempos[i]) + "bpm", v1a, withPreDelay (isomorph, isomorphPreDelays[i]) });

    // The 120bpm row carries the older tag, under which preDelay spans 299 instead of 699. Its
    // 0.8160535 therefore means 1 + 0.8160535 * 299 = 245.00; tagged V1a, the same number would
    // mean about 571.42.
    for (int i = 0; i < 9; ++i)
        table.push_back ({ "SyncBPM/Machina " + juce::String (tempos[i]) + "bpm", tempos[i] == 120 ? "TelkMorvettaV1" : v1a, withPreDelay (machina, machinaPreDelays[i]) });

    return table;
}

juce::MemoryBlock bytesOf (const juce::XmlElement& root)
{
    juce::MemoryOutputStream out;
    root.writeTo (out);
    return out.getMemoryBlock();
}

// The compression method of each central directory record, in order (8 is deflate).
std::vector<int> centralDirectoryMethods()
{
    const auto* bytes = FactoryPresetsData::FactoryPresets_zip;
    std::vector<int> methods;

    // The method is a two-byte field at offset 10 of the record, so at least 12 bytes must remain
    // at i for both reads to stay inside the data.
    for (int i = 0; i + 12 <= FactoryPresetsData::FactoryPresets_zipSize; ++i)
        if (juce::ByteOrder::littleEndianInt (bytes + i) == 0x02014b50)
            methods.push_back (juce::ByteOrder::littleEndianShort (bytes + i + 10));

    return methods;
}

class FactoryPresetsTest : public PresetLibraryFixture
{
protected:
    // The zip file owns and deletes the stream (the final true), while the stream reads the
    // embedded bytes in place without copying them (the false).
    juce::ZipFile archive { new juce::MemoryInputStream (FactoryPresetsData::FactoryPresets_zip, static_cast<size_t> (FactoryPresetsData::FactoryPresets_zipSize), false), true };
};
} // namespace

TEST_F (FactoryPresetsTest, ArchiveHoldsTheTwentySixEntriesInOrderDeflated)
{
    juce::StringArray expected { "Presets/", "Presets/Factory/" };
    const auto table = factoryTable();

    for (const auto& preset : table)
    {
        // The SyncBPM folder entry comes just before the first preset in it, at index 7. With the
        // two entries above, that makes 3 folders + 23 presets = 26.
        if (preset.path.startsWith ("SyncBPM/Isomorph 80"))
            expected.add ("Presets/SyncBPM/");
        expected.add ("Presets/" + preset.path + ".tkp");
    }

    ASSERT_EQ (archive.getNumEntries(), 26);

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto* entry = archive.getEntry (i);
        EXPECT_EQ (entry->filename, expected[i]);
    }

    // The zeros at indices 0, 1 and 7 are the folder entries, which are stored without
    // compression.
    EXPECT_EQ (centralDirectoryMethods(), std::vector<int> ({ 0, 0, 8, 8, 8, 8, 8, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 }));
}

TEST_F (FactoryPresetsTest, EveryFileHoldsItsTabledValuesInTheWritersLayout)
{
    for (const auto& preset : factoryTable())
    {
        SCOPED_TRACE (preset.path);
        const auto index = archive.getIndexOfFileName ("Presets/" + preset.path + ".tkp");
        ASSERT_GE (index, 0);

        std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (index));
        juce::MemoryBlock fileBytes;
        stream->readIntoMemoryBlock (fileBytes);

        const auto xml = juce::parseXML (fileBytes.toString());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), preset.versionTag);
        ASSERT_EQ (xml->getNumAttributes(), 17);

        for (int i = 0; i < 17; ++i)
        {
            // The files hold single-precision values printed with 20 significant digits, so the
            // table's double has to pass through float first: 0.1 is expected as
            // 0.10000000149011611938, not as the nearest double to 0.1.
            const auto value = static_cast<double> (static_cast<float> (preset.values[(size_t) i]));
            EXPECT_EQ (xml->getAttributeName (i), morvetta::parameterTable[static_cast<size_t> (i)].id);
            EXPECT_EQ (xml->getAttributeValue (i), juce::String::formatted ("%.20g", value)) << morvetta::parameterTable[static_cast<size_t> (i)].id;
        }

        // Byte for byte what JUCE's writer makes of the same tree: CR LF, wrap, "/>".
        EXPECT_EQ (fileBytes, bytesOf (*xml));
    }
}

TEST_F (FactoryPresetsTest, RuvadodudedIsSevenHundredThirtySevenBytes)
{
    // The size comes from the entry's directory record, so nothing is inflated here.
    EXPECT_EQ (archive.getEntry (archive.getIndexOfFileName ("Presets/Factory/Ruvadoduded.tkp"))->uncompressedSize, 737);
}

TEST_F (FactoryPresetsTest, TheArchiveHoldsTheRepositorysSourceFiles)
{
    const juce::File sources (MORVETTA_FACTORY_PRESET_SOURCES);

    for (const auto& preset : factoryTable())
    {
        std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (archive.getIndexOfFileName ("Presets/" + preset.path + ".tkp")));
        juce::MemoryBlock fromArchive, fromSource;
        stream->readIntoMemoryBlock (fromArchive);
        sources.getChildFile (preset.path + ".tkp").loadFileAsData (fromSource);
        EXPECT_EQ (fromArchive, fromSource) << preset.path;
    }
}

TEST_F (FactoryPresetsTest, ExtractingIntoAnEmptyFolderGivesTheTwoGroupsAndNothingElse)
{
    // The folder counts further down, 5 and 18, follow from the rows of factoryTable().
    ASSERT_TRUE (archive.uncompressTo (parent, false).wasOk());

    EXPECT_EQ (namesIn (parent, juce::File::findFilesAndDirectories), juce::StringArray ({ "Presets" }));
    EXPECT_EQ (namesIn (root, juce::File::findFilesAndDirectories), juce::StringArray ({ "Factory", "SyncBPM" }));
    EXPECT_EQ (namesIn (root.getChildFile ("Factory"), juce::File::findFilesAndDirectories).size(), 5);
    EXPECT_EQ (namesIn (root.getChildFile ("SyncBPM"), juce::File::findFilesAndDirectories).size(), 18);
}

TEST_F (FactoryPresetsTest, EveryPresetLoadsWithoutAMessage)
{
    auto library = makeLibrary();

    for (const auto& preset : factoryTable())
    {
        // Splits at the first slash: "SyncBPM/Machina 120bpm" becomes group "SyncBPM" and name
        // "Machina 120bpm". Comparing the current names afterwards shows that the load took
        // effect.
        library->loadPreset (preset.path.upToFirstOccurrenceOf ("/", false, false), preset.path.fromFirstOccurrenceOf ("/", false, false));
        EXPECT_EQ (library->getCurrentPresetGroupName() + "/" + library->getCurrentPresetName(), preset.path);
    }

    EXPECT_TRUE (messages.warnings.empty());
}

TEST_F (FactoryPresetsTest, PresetsSetTheDelaysTheirNamesPromise)
{
    struct Case
    {
        const char* group;
        const char* name;
        const char* id;
        const char* text;
    };

    auto library = makeLibrary();

    // Each case is checked twice: the parameter itself must show the text, and the library must
    // report the same text as that parameter's default while the preset is loaded. Grotto's 0.076,
    // for example, gives 1 + 0.076 * 699 = 54.12.
    for (const auto& c : { Case { "SyncBPM", "Machina 120bpm", "preDelay", "245.00" },
                           Case { "SyncBPM", "Machina 110bpm", "preDelay", "267.73" },
                           Case { "SyncBPM", "Machina 80bpm", "preDelay", "370.00" },
                           Case { "SyncBPM", "Machina 100bpm", "preDelay", "295.00" },
                           Case { "SyncBPM", "Machina 140bpm", "preDelay", "209.77" },
                           Case { "SyncBPM", "Machina 160bpm", "preDelay", "182.50" },
                           Case { "SyncBPM", "Isomorph 120bpm", "preDelay", "370.00" },
                           Case { "SyncBPM", "Isomorph 80bpm", "preDelay", "557.50" },
                           Case { "Factory", "Grotto", "preDelay", "54.12" },
                           Case { "Factory", "Grotto", "algorithm", "Smooth Rand" },
                           Case { "Factory", "Luciferase", "algorithm", "Phasoid" },
                           Case { "Factory", "Mannequin", "fbEqCut", "-24.00" } })
    {
        library->loadPreset (c.group, c.name);
        EXPECT_EQ (text (c.id), c.text) << c.name;
        EXPECT_EQ (library->getDefaultValueForParam (c.id), c.text) << c.name;
    }
}

TEST_F (FactoryPresetsTest, RuvadodudedIsTheParameterDefaults)
{
    auto library = makeLibrary();
    juce::StringPairArray defaults;
    processor.retrieveAllParamValuesFromPlugin (defaults);

    // Loading Grotto first moves the parameters away from their defaults; without it, the
    // comparison would hold even if loading Ruvadoduded did nothing.
    library->loadPreset ("Factory", "Grotto");
    library->loadPreset ("Factory", "Ruvadoduded");

    juce::StringPairArray loaded;
    processor.retrieveAllParamValuesFromPlugin (loaded);
    EXPECT_EQ (loaded, defaults);
}
