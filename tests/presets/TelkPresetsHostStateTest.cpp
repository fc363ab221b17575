/*
 * Drives the processor's saving and restoring of host state and checks what reaches the live
 * parameters, the current preset, the editor size, the warnings and the debug folder. A state is a
 * blob with an 8-byte header, XML text and a final byte; most tests build one from text, restore
 * it and then look at all these places. Warnings carry a reason number: 1 for a state refused
 * outright, 2 for missing live values, 3 for a missing editor size, 4 for an unknown version.
 * DamagedStateTest starts from a real saved state and breaks it byte by byte.
 */
#include "presets/TelkPresets.h"
#include "processor/MorvettaAudioProcessor.h"
#include "support/HostStateBlob.h"
#include "support/HostileXml.h"
#include "support/PresetMessageRecorder.h"
#include "support/StoredValueTexts.h"
#include "support/TemporaryPresetFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
const auto& olderDefaultValues = StoredValueTexts::olderDefaults;
const auto& defaultValues = StoredValueTexts::defaults;

// Live values as a state holds them: whole, with one of them as given.
juce::String liveValuesWith (const char* id, const char* text)
{
    return "<paramValues " + StoredValueTexts::with (olderDefaultValues, id, text) + "/>";
}

using morvetta::test::blobOf;
using morvetta::test::blobOfBytes;

// A fresh instance's state text, with these values both as the current preset's and as the
// live ones.
juce::String freshStateText (const juce::String& values)
{
    return "<TelkMorvettaV1c><currentPreset PresetName=\"Ruvadoduded\" PresetGroupName=\"Factory\"><paramValues " + values
           + "/></currentPreset><paramValues " + values + "/><nonParamValues uiWidth=\"-1\" uiHeight=\"-1\"/></TelkMorvettaV1c>";
}

juce::String stateMessage (int reason)
{
    return "Host did not provide previous parameter settings in suitable format (" + juce::String (reason) + ")";
}

// Gives each test a fresh processor on a temporary preset folder. The expect helpers assume a
// single report since the last clearing, so a test that restores in a loop has to clear the
// warnings, and the folder if it counts copies, before each round.
class HostStateTest : public ::testing::Test
{
protected:
    // Declared before the processor, which is built from its path and, as members are destroyed in
    // reverse order, goes away before the folder does.
    TemporaryPresetFolder home;
    PresetMessageRecorder messages;
    MorvettaAudioProcessor processor { home.presetRoot() };

    TelkPresetSystem& library() { return *processor.getPresetSystem(); }

    void restore (const juce::MemoryBlock& blob) { processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize())); }

    // Asks the processor for all its values each time, so the answer is the live value and not
    // that of the current preset.
    juce::String text (const char* id)
    {
        juce::StringPairArray values;
        processor.retrieveAllParamValuesFromPlugin (values);
        return values[id];
    }

    juce::Array<juce::File> debugFiles() const { return home.debugFolder().findChildFiles (juce::File::findFiles, false); }

    void expectOneWarning (const char* title, int reason)
    {
        // ASSERT leaves only this helper when it fails, which is enough to keep the index below
        // from reaching into an empty list; the calling test carries on.
        ASSERT_EQ (messages.warnings.size(), 1u);
        EXPECT_EQ (messages.warnings[0], (PresetMessageRecorder::Message { title, stateMessage (reason) }));
    }

    void expectOneDebugCopyOf (const juce::String& xml)
    {
        const auto files = debugFiles();
        ASSERT_EQ (files.size(), 1);
        EXPECT_TRUE (files[0].getFileName().startsWith ("hostLoad"));
        // The prefix is 8 characters long, so what is left from index 8 on has to be digits only.
        EXPECT_TRUE (files[0].getFileName().substring (8).containsOnly ("0123456789"));

        // The copy is the parsed tree written out again, not the host's bytes, so the expected
        // text goes through JUCE's parser and writer as well.
        juce::MemoryBlock expected;
        {
            // The inner scope matters: the stream trims the block to the bytes written only when
            // it is destroyed, and the comparison needs the final size.
            juce::MemoryOutputStream out (expected, false);
            juce::parseXML (xml)->writeTo (out);
        }
        juce::MemoryBlock written;
        files[0].loadFileAsData (written);
        EXPECT_EQ (written, expected);
    }
};
} // namespace

TEST_F (HostStateTest, AFreshInstanceSavesTheSevenHundredNinetyFourByteBlob)
{
    // The block starts with 21 bytes of other content to show that saving replaces it and does not
    // append.
    juce::MemoryBlock blob ("leftover that must go", 21);
    processor.getStateInformation (blob);

    ASSERT_EQ (blob.getSize(), 794u);
    EXPECT_EQ (blob, blobOf (freshStateText (defaultValues)));
    // The length field at offset 4 counts the text alone: 785 bytes, plus 8 of header and 1 at the
    // end, make 794.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (blob.getData()) + 4), 785u);
}

// A project saved before sync and freeze existed must come back as it sounded then, even
// into an instance that is synced and frozen.
TEST_F (HostStateTest, AStateOfTheSeventeenParametersTurnsSyncAndFreezeOff)
{
    const auto olderBlob = blobOf (freshStateText (olderDefaultValues));
    // 54 bytes fewer than a full state's 794, since the two later parameters are missing from both
    // copies of the values.
    ASSERT_EQ (olderBlob.getSize(), 740u);

    auto& parameters = processor.getParameterSet();
    // Both are switched on first, so that Off afterwards can only come from the restore.
    parameters.fixSync->setValueNotifyingHost (1.0f);
    parameters.freeze->setValueNotifyingHost (1.0f);
    restore (olderBlob);

    EXPECT_EQ (text (morvetta::ids::fixSync), "Off");
    EXPECT_EQ (text (morvetta::ids::freeze), "Off");
    EXPECT_EQ (text (morvetta::ids::release), "106.26");
    EXPECT_TRUE (messages.warnings.empty());
}

TEST_F (HostStateTest, AFreshInstancesStateRestoresIntoAnotherWithTheEditorSizeUnset)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    MorvettaAudioProcessor other { home.presetRoot() };
    // Moves the second instance away from the defaults; otherwise equal values would prove nothing
    // about the restore.
    other.getParameterSet().mix->setValueNotifyingHost (1.0f);
    other.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    juce::StringPairArray restored, defaults;
    other.retrieveAllParamValuesFromPlugin (restored);
    processor.retrieveAllParamValuesFromPlugin (defaults);
    EXPECT_EQ (restored, defaults);
    EXPECT_EQ (other.getPresetSystem()->getCurrentPresetGroupName(), "Factory");
    EXPECT_EQ (other.getPresetSystem()->getCurrentPresetName(), "Ruvadoduded");
    EXPECT_EQ (other.getUiWidth(), -1);
    EXPECT_EQ (other.getUiHeight(), -1);
    EXPECT_TRUE (messages.warnings.empty());
}

// A host that saves right after restoring, with nothing changed, must see the same bytes,
// or it marks the project as modified.
TEST_F (HostStateTest, AStateSavedRightAfterARestoreIsTheRestoredOneByteForByte)
{
    const auto saved = [] (MorvettaAudioProcessor& instance)
    {
        juce::MemoryBlock blob;
        instance.getStateInformation (blob);
        return blob;
    };
    const auto fresh = saved (processor);

    // Makes a state whose preset, live mix and editor size all differ from a fresh instance's.
    library().loadPreset ("Factory", "Grotto");
    processor.getParameterSet().mix->setValueNotifyingHost (0.75f);
    processor.setUiWidth (700);
    processor.setUiHeight (650);
    const auto edited = saved (processor);

    // Only the width is unset again while the height stays 650, so a half-set editor size must
    // survive the round trip as well.
    processor.setUiWidth (-1);
    const auto widthOnly = saved (processor);

    for (const auto* blob : { &fresh, &edited, &widthOnly })
    {
        // A new instance for each blob keeps values from the one before from making up for
        // something that was not restored.
        MorvettaAudioProcessor other;
        other.setStateInformation (blob->getData(), static_cast<int> (blob->getSize()));
        EXPECT_EQ (saved (other), *blob) << blob->toString();
    }
    EXPECT_TRUE (messages.warnings.empty());
}

TEST_F (HostStateTest, TheCurrentPresetAndTheLiveValuesTravelApart)
{
    library().loadPreset ("Factory", "Grotto");
    // Changes the live value only: half the range reads 350.50, while the preset's own value
    // remains 54.12. Both numbers have to arrive separately.
    processor.getParameterSet().preDelay->setValueNotifyingHost (0.5f);
    processor.setUiWidth (700);
    processor.setUiHeight (650);
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    MorvettaAudioProcessor other { home.presetRoot() };
    other.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    juce::StringPairArray restored;
    other.retrieveAllParamValuesFromPlugin (restored);
    EXPECT_EQ (restored[morvetta::ids::preDelay], "350.50");
    EXPECT_EQ (restored[morvetta::ids::algorithm], "Smooth Rand");
    EXPECT_EQ (other.getPresetSystem()->getCurrentPresetName(), "Grotto");
    EXPECT_EQ (other.getPresetSystem()->getDefaultValueForParam (morvetta::ids::preDelay), "54.12");
    EXPECT_EQ (other.getUiWidth(), 700);
    EXPECT_EQ (other.getUiHeight(), 650);
    EXPECT_TRUE (messages.warnings.empty());
}

TEST_F (HostStateTest, AnUnreadableBlobIsReportedAndChangesNothing)
{
    // Live mix is 99.00 in the texts that carry a full set, so the 32.00 expected below shows that
    // nothing was applied.
    const auto valid = "<TelkMorvettaV1c>" + liveValuesWith ("mix", "99.00") + "<nonParamValues/></TelkMorvettaV1c>";
    juce::MemoryBlock wrongMagic = blobOf (valid);
    // Index 3 is the last byte of the four-byte mark that opens the header.
    static_cast<char*> (wrongMagic.getData())[3] = '?';

    for (const auto& blob : { juce::MemoryBlock(),
                              juce::MemoryBlock ("VC2!\0\0\0\0", 8),
                              wrongMagic,
                              blobOf (valid, 0),
                              blobOf (valid, -5),
                              blobOf ("<TelkMorvettaV1c><paramValues mix="),
                              blobOfBytes ("<Someth\xcd\xcd\xcd\xcd\xcdilgElse a=\"1\"/>"),
                              blobOfBytes ("<TelkMorvettaV1c><paramValues mix=\"\xe4 \"/><nonParamValues/></TelkMorvettaV1c>"),
                              // Overlong forms, a surrogate, past U+10FFFF: JUCE copied them raw and overflowed.
                              blobOfBytes ("\r\x6d\xc1\x86 \xc1\x86 \xc1\x86\xc1\x86\xc1\x86\xc1\x86\xc1\x86\xc1\x86"),
                              blobOfBytes (" \xc1\x86<TelkMorvettaV1c><paramValues mix=\"99.00\"/><nonParamValues/></TelkMorvettaV1c>"),
                              blobOfBytes ("<TelkMorvettaV1c><paramValues mix=\"99.00\xed\xa0\x80\"/><nonParamValues/></TelkMorvettaV1c>"),
                              blobOfBytes ("<TelkMorvettaV1c><paramValues mix=\"99.00\xf4\x90\x80\x80\"/><nonParamValues/></TelkMorvettaV1c>"),
                              // References to what no UTF-8 text holds: a state saved again would not restore.
                              blobOf ("<TelkMorvettaV1c><currentPreset PresetName=\"&#xD800;\"/>" + liveValuesWith ("mix", "99.00") + "<nonParamValues/></TelkMorvettaV1c>"),
                              blobOf ("<TelkMorvettaV1c>" + liveValuesWith ("mix", "99.00") + "<nonParamValues uiWidth=\"&#x110000;\"/></TelkMorvettaV1c>"),
                              // Cut short inside a reference: JUCE's parser read on past the text.
                              blobOfBytes ("<TelkMorvettaV1c><paramValues mix=\"99.00\"/><currentPreset PresetName=\"&#x11"),
                              blobOfBytes ("<TelkMorvettaV1c><paramValues mix=\"99.00\"/><currentPreset PresetName=\"&#X") })
    {
        // The warning helper expects exactly one message, so those of the previous blob have to go
        // first.
        messages.warnings.clear();
        restore (blob);

        expectOneWarning ("Load fail", 1);
        EXPECT_EQ (text (morvetta::ids::mix), "32.00");
    }

    messages.warnings.clear();
    // No data at all is reported in the same way as a broken blob.
    processor.setStateInformation (nullptr, 0);
    expectOneWarning ("Load fail", 1);
    // The folder is not even created, as none of these blobs gave a tree that could be copied.
    EXPECT_FALSE (home.debugFolder().exists());
}

TEST_F (HostStateTest, ALengthFieldBeyondTheDataUsesTheDataThatIsThere)
{
    const juce::String text = "<TelkMorvettaV1c>" + liveValuesWith ("mix", "77.00") + "<nonParamValues uiWidth=\"500\" uiHeight=\"400\"/></TelkMorvettaV1c>";
    // The header claims 100000 bytes, far more than follow. The claim is cut down to what is
    // there, and the state then restores without a warning.
    restore (blobOf (text, 100000));

    EXPECT_TRUE (messages.warnings.empty());
    // The local string named text hides the fixture's method, hence this->.
    EXPECT_EQ (this->text (morvetta::ids::mix), "77.00");
    EXPECT_EQ (processor.getUiWidth(), 500);
}

TEST_F (HostStateTest, TheFirstBuildsStateIsConvertedAndKeepsTheCurrentPreset)
{
    library().loadPreset ("Factory", "Grotto");
    // This version stores normalised numbers in the root element: mix 0.25 comes back as 25.00,
    // and algorithm 0.1 as the choice Clean Rand.
    const auto values = StoredValueTexts::with (StoredValueTexts::with (StoredValueTexts::olderHalves, "mix", "0.25"), "algorithm", "0.1");
    restore (blobOf ("<MYPLUGINSETTINGS " + values + R"( uiWidth="700" uiHeight="200"/>)"));

    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (text (morvetta::ids::preDelay), "150.50");
    EXPECT_EQ (text (morvetta::ids::mix), "25.00");
    EXPECT_EQ (text (morvetta::ids::algorithm), "Clean Rand");
    EXPECT_EQ (processor.getUiWidth(), 700);
    // The stored 200 comes back as 300, so a restored height is raised to a minimum; the width of
    // 700 passes unchanged.
    EXPECT_EQ (processor.getUiHeight(), 300);
    // The old state names no preset, so both the name and the preset's own values stay as loaded.
    // Compare the V1c state without a preset further down, where the name stays but the values
    // become the defaults.
    EXPECT_EQ (library().getCurrentPresetName(), "Grotto");
    EXPECT_EQ (library().getDefaultValueForParam (morvetta::ids::preDelay), "54.12");
}

TEST_F (HostStateTest, AVersionNoMapperKnowsIsRejectedWithACopy)
{
    const juce::String xml = R"(<TelkMorvettaV9 mix="0.9" uiWidth="900"/>)";
    // The text parses, so there is a tree to copy, unlike with an unreadable blob. Neither its mix
    // nor its width is taken over.
    restore (blobOf (xml));

    expectOneWarning ("Load fail", 4);
    expectOneDebugCopyOf (xml);
    EXPECT_EQ (text (morvetta::ids::mix), "32.00");
    EXPECT_EQ (processor.getUiWidth(), -1);
}

TEST_F (HostStateTest, WithoutLiveValuesOnlyTheCurrentPresetIsRestored)
{
    // The current preset holds mix alone and is still accepted; the demand for all seventeen falls
    // on the live values.
    const juce::String xml = R"(<TelkMorvettaV1c><currentPreset PresetName="Mine" PresetGroupName="User"><paramValues mix="10.00"/></currentPreset><nonParamValues uiWidth="900" uiHeight="900"/></TelkMorvettaV1c>)";
    restore (blobOf (xml));

    expectOneWarning ("Load fail", 2);
    expectOneDebugCopyOf (xml);
    EXPECT_EQ (library().getCurrentPresetName(), "Mine");
    EXPECT_EQ (library().getCurrentPresetGroupName(), "User");
    EXPECT_EQ (library().getDefaultValueForParam (morvetta::ids::mix), "10.00");
    EXPECT_EQ (text (morvetta::ids::mix), "32.00");
    // The state does hold a width of 900, but without live values the editor size is not applied
    // either.
    EXPECT_EQ (processor.getUiWidth(), -1);
}

TEST_F (HostStateTest, WithoutTheEditorSizeTheRestIsAppliedAndReportedAsPartial)
{
    // Root, element and attribute names are in unusual case here, and the state is still
    // recognised and applied.
    const juce::String xml = R"(<telkmorvettav1c><CURRENTPRESET PresetGroupName="User"/><PARAMVALUES )" + StoredValueTexts::with (olderDefaultValues, "MIX", "60.00") + "/></telkmorvettav1c>";
    restore (blobOf (xml));

    expectOneWarning ("Partial Load fail", 3);
    expectOneDebugCopyOf (xml);
    EXPECT_EQ (text (morvetta::ids::mix), "60.00");
    EXPECT_EQ (text (morvetta::ids::preDelay), "31.00");
    // A current preset without a name is shown as unknown, while the group it does give is kept.
    EXPECT_EQ (library().getCurrentPresetName(), "unknown");
    EXPECT_EQ (library().getCurrentPresetGroupName(), "User");
    EXPECT_EQ (library().getDefaultValueForParam (morvetta::ids::preDelay), "31.00"); // the default preset's values
    EXPECT_EQ (processor.getUiWidth(), -1);
}

TEST_F (HostStateTest, WithoutACurrentPresetTheNameStaysAndTheDefaultValuesBecomeCurrent)
{
    library().loadPreset ("Factory", "Grotto");
    // The root has no currentPreset element at all. Grotto's preDelay of 54.12 gives way to the
    // default 31.00, though the name Grotto remains.
    restore (blobOf ("<TelkMorvettaV1c>" + liveValuesWith ("mix", "60.00") + R"(<nonParamValues uiWidth="640" uiHeight="480"/></TelkMorvettaV1c>)"));

    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (library().getCurrentPresetName(), "Grotto");
    EXPECT_EQ (library().getDefaultValueForParam (morvetta::ids::preDelay), "31.00");
    EXPECT_EQ (text (morvetta::ids::mix), "60.00");
    EXPECT_EQ (processor.getUiHeight(), 480);
}

TEST_F (HostStateTest, ACurrentPresetWithoutValuesTakesTheDefaultPresets)
{
    library().loadPreset ("Factory", "Grotto");
    // nonParamValues is present but empty: that counts as an editor size left unset and brings no
    // warning, whereas leaving the element out is reported with reason 3.
    restore (blobOf (R"(<TelkMorvettaV1c><currentPreset PresetName="X" PresetGroupName="Y"/><paramValues )" + olderDefaultValues + "/><nonParamValues/></TelkMorvettaV1c>"));

    EXPECT_TRUE (messages.warnings.empty());
    EXPECT_EQ (library().getCurrentPresetName(), "X");
    EXPECT_EQ (library().getDefaultValueForParam (morvetta::ids::preDelay), "31.00");
    EXPECT_EQ (processor.getUiWidth(), -1);
}

TEST_F (HostStateTest, ARestoredPresetNameThatPointsOutsideCannotBeLoaded)
{
    restore (blobOf (R"(<TelkMorvettaV1c><currentPreset PresetName="../../../outside" PresetGroupName=".."/><paramValues )" + olderDefaultValues + "/><nonParamValues/></TelkMorvettaV1c>"));
    // The restore takes the names as they stand; the refusal comes only when they are used to
    // load. The single warning below is therefore the load's, and the restore added none.
    library().loadPreset (library().getCurrentPresetGroupName(), library().getCurrentPresetName());

    ASSERT_EQ (messages.warnings.size(), 1u);
    EXPECT_EQ (messages.warnings[0], (PresetMessageRecorder::Message { "Load fail", "Could not load preset." }));
}

TEST_F (HostStateTest, ARestoreOffTheMessageThreadFinishesAndReports)
{
    const juce::String xml = "<TelkMorvettaV1c>" + liveValuesWith ("mix", "60.00") + "</TelkMorvettaV1c>";
    const auto blob = blobOf (xml);

    std::thread hostThread ([&]
                            { restore (blob); });
    // This thread runs no message loop while it waits here, so a restore that needed one to finish
    // would never return. Joining first also means the checks below read finished results.
    hostThread.join();

    expectOneWarning ("Partial Load fail", 3);
    expectOneDebugCopyOf (xml);
    EXPECT_EQ (text (morvetta::ids::mix), "60.00");
}

// Each crashed or hung the host before, in every session that held it.
TEST_F (HostStateTest, HostileStatesAreRejectedAtOnceAndChangeNothing)
{
    // The mix of 50.00 and the editor size of 700 differ from the fresh instance's 32.00 and -1,
    // so anything applied from these documents would be seen.
    const auto values = StoredValueTexts::with (olderDefaultValues, "mix", "50.00");

    for (const auto& document : HostileXml::documents (values, R"(<nonParamValues uiWidth="700" uiHeight="700"/>)"))
    {
        messages.warnings.clear();
        restore (blobOf (document.text));

        SCOPED_TRACE (document.what);
        // Exactly one report is expected for each document, with the same reason as for an
        // unreadable blob.
        expectOneWarning ("Load fail", 1);
        EXPECT_EQ (text (morvetta::ids::mix), "32.00");
        EXPECT_EQ (processor.getUiWidth(), -1);
    }
    EXPECT_FALSE (home.debugFolder().exists()) << "none of them is a tree to copy";
}

namespace
{
// A state of values apart from the defaults, the preset's and the editor's, and a saved
// state damaged as a host or a disk may damage it.
class DamagedStateTest : public HostStateTest
{
protected:
    juce::MemoryBlock saved;
    juce::StringPairArray savedValues;

    DamagedStateTest()
    {
        auto& parameters = processor.getParameterSet();
        parameters.preDelay->setValueNotifyingHost (0.5f);
        parameters.mix->setValueNotifyingHost (0.45f);
        parameters.algorithm->setValueNotifyingHost (1.0f);
        parameters.freeze->setValueNotifyingHost (1.0f);
        processor.setUiWidth (700);
        processor.setUiHeight (650);
        // The blob and the texts are taken one after the other with nothing changed between, so
        // they describe the same moment.
        processor.getStateInformation (saved);
        savedValues = liveState();

        // Another preset current, the same values live: a state applied would show.
        std::vector<float> normalised;
        // Loading a preset overwrites the live parameters, so their values have to be noted before
        // it and set again afterwards, by the same index.
        for (auto* parameter : processor.getParameters())
            normalised.push_back (parameter->getValue());
        library().loadPreset ("Factory", "Grotto");
        for (size_t i = 0; i < normalised.size(); ++i)
            processor.getParameters()[static_cast<int> (i)]->setValueNotifyingHost (normalised[i]);
    }

    // The parameter texts and the editor size.
    juce::StringPairArray liveState()
    {
        juce::StringPairArray values;
        processor.retrieveAllParamValuesFromPlugin (values);
        // Added to the same array, so a changed width or height counts as a changed value just
        // like a parameter.
        processor.retrieveAllNonParamValuesFromPlugin (values);
        return values;
    }

    int changedValues()
    {
        const auto now = liveState();
        int changed = 0;
        // Goes through the keys that were saved. One that has since vanished reads as empty and so
        // counts as changed, unless it was empty before.
        for (const auto& key : savedValues.getAllKeys())
            changed += now[key] == savedValues[key] ? 0 : 1;
        return changed;
    }

    // Works on a copy, so the saved blob stays whole for the next round; the index must be below
    // its size.
    juce::MemoryBlock withByte (size_t index, char byte) const
    {
        auto damaged = saved;
        static_cast<char*> (damaged.getData())[index] = byte;
        return damaged;
    }

    // The header is kept as it was, so its length field now claims more bytes than remain.
    juce::MemoryBlock cutTo (size_t size) const { return { saved.getData(), size }; }

    // Skips the 8 header bytes and leaves off the last one, 9 in all, which gives the bare XML to
    // edit and wrap again.
    juce::String savedText() const { return juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, static_cast<int> (saved.getSize()) - 9); }
};
} // namespace

TEST_F (DamagedStateTest, ADamagedStateIsRejectedWholeAndCopiedWhenItIsATree)
{
    using StoredValueTexts::with;
    // The fixture must have put the live values back exactly, or the zero expected after each row
    // would mean nothing.
    ASSERT_EQ (changedValues(), 0);
    // Ties the fixed offsets in the table to the present layout: 8 header bytes and 15 characters
    // of the opening tag come before the version letter, which puts it at 23. A change of layout
    // fails here first.
    ASSERT_EQ (static_cast<const char*> (saved.getData())[23], 'c');
    ASSERT_EQ (static_cast<const char*> (saved.getData())[442], '"');
    // 900 by 900 is neither the saved 700 by 650 nor unset, so an editor size taken from a refused
    // state would be counted.
    const auto rest = R"(<nonParamValues uiWidth="900" uiHeight="900"/>)";
    const struct
    {
        const char* what;
        juce::MemoryBlock blob;
        // True where the text still parses, so that the refusal is about its values and a tree
        // exists to copy.
        bool copied;
    } table[] = {
        // The tag of a version before, whose values stand in the root: all were absent. The
        // end tag no longer matches; where it does, the tree is copied.
        { "byte 23 made 'b'", withByte (23, 'b'), false },
        { "byte 23 made 'a'", withByte (23, 'a'), false },
        { "both tags made the version before", blobOf (savedText().replace ("TelkMorvettaV1c>", "TelkMorvettaV1b>")), true },
        // A quote made '#': the framework's parser dropped the values that followed.
        { "byte 442 made '#'", withByte (442, '#'), false },
        // Read as the oldest version, whose preDelay is rescaled.
        { "cut to 23 bytes", cutTo (23), false },
        { "cut to half", cutTo (saved.getSize() / 2), false },
        { "a number that is not one", blobOf ("<TelkMorvettaV1c>" + liveValuesWith ("mix", "0x32") + rest + "</TelkMorvettaV1c>"), true },
        { "a choice it does not know", blobOf ("<TelkMorvettaV1c>" + liveValuesWith ("algorithm", "Clean Random") + rest + "</TelkMorvettaV1c>"), true },
        { "a later parameter that is not whole", blobOf ("<TelkMorvettaV1c>" + liveValuesWith ("fixSync", "1/5") + rest + "</TelkMorvettaV1c>"), true },
        { "one of the seventeen absent", blobOf ("<TelkMorvettaV1c>" + liveValuesWith ("release", "") + rest + "</TelkMorvettaV1c>"), true },
        { "an older version, one absent", blobOf ("<MYPLUGINSETTINGS " + with (StoredValueTexts::olderHalves, "algorithm", "") + R"( uiWidth="900"/>)"), true },
        { "an older version, one not a number", blobOf ("<TelkMorvettaV1a " + with (StoredValueTexts::olderHalves, "mix", "half") + R"( uiWidth="900"/>)"), true },
        { "an older version of texts, one unknown", blobOf ("<TelkMorvettaV1b " + with (olderDefaultValues, "morphRate", "2.5") + R"( uiWidth="900"/>)"), true },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.what);
        messages.warnings.clear();
        // Copies from the row before would otherwise be counted with this one's.
        home.debugFolder().deleteRecursively();

        restore (row.blob);

        expectOneWarning ("Load fail", 1);
        EXPECT_EQ (changedValues(), 0);
        // The preset has to stay too. This is stricter than for a state with no live values at
        // all, whose preset is still taken over.
        EXPECT_EQ (library().getCurrentPresetName(), "Grotto");
        EXPECT_EQ (library().getDefaultValueForParam (morvetta::ids::preDelay), "54.12");
        EXPECT_EQ (debugFiles().size(), row.copied ? 1 : 0);
    }
}

// Any one byte changed may change one value, as a knob would, or the state is refused with
// a message; it never resets others without a word.
TEST_F (DamagedStateTest, EveryByteChangedOrCutIsRestoredWholeOrReported)
{
    for (size_t index = 0; index < saved.getSize(); ++index)
    {
        // One byte that spoils a number and one that can turn it into another valid number, so
        // both refusals and silent changes of a value are met.
        for (const char byte : { '#', '1' })
        {
            // Writing the byte that is already there damages nothing, so that round is skipped.
            if (static_cast<const char*> (saved.getData())[index] == byte)
                continue;

            messages.warnings.clear();
            restore (withByte (index, byte));

            // One changed value is accepted without a message, since a digit turned into 1 is
            // still a proper number. Two or more without a warning mean that other values were
            // lost.
            EXPECT_TRUE (messages.warnings.size() == 1 || changedValues() <= 1) << "byte " << index << " made '" << byte << "'";
            // Puts back what this round may have changed, so that the next byte is judged on its
            // own. Any message from this restore is cleared at the top of the next round.
            restore (saved);
        }
    }

    for (size_t size = 0; size < saved.getSize(); ++size)
    {
        messages.warnings.clear();
        restore (cutTo (size));

        // Stricter than for a changed byte: a cut cannot make a new valid value, so without a
        // warning nothing at all may differ. Losing only the final byte, for one, leaves the text
        // itself complete.
        EXPECT_TRUE (messages.warnings.size() == 1 || changedValues() == 0) << "cut to " << size << " bytes";
    }
}

// A host that restores a broken state at every open of a session must not fill the disk.
TEST_F (HostStateTest, TheDebugFolderKeepsTheNewestTwentyCopiesAndNothingElseGoes)
{
    const auto folder = home.debugFolder();
    folder.createDirectory();
    // Thirty names from hostLoad1000 to hostLoad1029, already more than the folder may keep before
    // the new copy arrives.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE (folder.getChildFile ("hostLoad" + juce::String (1000 + i)).replaceWithText ("<old/>"));
    // None of these is the prefix followed by digits, so the clearing must pass them over, even
    // the bare prefix.
    for (const auto* other : { "notes.txt", "hostLoadCopy", "hostLoad" })
        ASSERT_TRUE (folder.getChildFile (other).replaceWithText ("kept"));

    // An unknown version is refused with a copy, which is what sets off the clearing.
    restore (blobOf (R"(<TelkMorvettaV9 mix="0.9"/>)"));

    juce::StringArray names;
    for (const auto& file : debugFiles())
        names.add (file.getFileName());
    names.sort (false);

    // 20 copies and the 3 other files.
    EXPECT_EQ (names.size(), 23);
    for (const auto* other : { "notes.txt", "hostLoadCopy", "hostLoad" })
        EXPECT_TRUE (names.contains (other)) << other;
    // The new copy takes one of the twenty places, which leaves 19 for the old ones: 30 less 19 is
    // 11, so hostLoad1011 is the oldest to stay.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (names.contains ("hostLoad" + juce::String (1000 + i)), i >= 11) << i;
    EXPECT_EQ (names.size() - 3 - 19, 1) << "and the new copy";
}
