/*
 * Joins the host to the engine, the parameters and the preset system. A block is cleaned in place,
 * run through the engine and then counted; a bypassed block skips only the engine. Host state goes
 * to the preset system as bytes, while the retrieve and update methods turn parameters and editor
 * size into named texts and back. The parameters must exist before the engine inputs, the division
 * memory and the default preset, which fixes the order of steps in the constructor.
 */
#include "processor/MorvettaAudioProcessor.h"

#include "FactoryPresetsData.h"
#include "engine/FeedbackTail.h"
#include "engine/SampleGuard.h"
#include "presets/MorvettaLegacyLoader.h"
#include "presets/PresetLibraryFolder.h"
#include "presets/StoredValues.h"
#include "rules/EditorSize.h"
#include "rules/ParameterText.h"

namespace
{
constexpr int presetTextLength = 63;
} // namespace

juce::File MorvettaAudioProcessor::userPresetFolder()
{
    return PresetLibraryFolder::forThisUser();
}

MorvettaAudioProcessor::MorvettaAudioProcessor (const juce::File& presetFolder)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , algorithmNames (morvetta::algorithmNames())
{
    // Fills the parameter pointers, which are null until now; the engine inputs and the division
    // memory below both depend on them.
    parameters.addTo (*this);
    engineInputs = parameters.engineInputs();
    noteDivisionMemory = std::make_unique<NoteDivisionMemory> (*parameters.fixSync);
    // Built here and not in the initialiser list: versionTag is declared after presetSystem, so it
    // would not be constructed yet at that point.
    presetSystem = std::make_unique<TelkPresetSystem> (presetFolder.getFullPathName(),
                                                       versionTag,
                                                       FactoryPresetsData::FactoryPresets_zip,
                                                       FactoryPresetsData::FactoryPresets_zipSize,
                                                       "Factory",
                                                       "Ruvadoduded",
                                                       this);
    // The default preset is an older version: its mapper must be in before it is read.
    presetSystem->registerLegacyPresetMapper (new MorvettaLegacyLoader (this));
    presetSystem->readDefaultPreset();
}

MorvettaAudioProcessor::~MorvettaAudioProcessor() = default;

const juce::String MorvettaAudioProcessor::getName() const
{
    return "Morvetta";
}

void MorvettaAudioProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
}

void MorvettaAudioProcessor::releaseResources()
{
}

void MorvettaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    guardBuffer (buffer);
    engine.process (buffer, getTotalNumInputChannels(), getPlayHead());
    // Counted only after the engine has finished, so a changed count means that a whole block is
    // done.
    countBlock();
}

void MorvettaAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    guardBuffer (buffer);
    countBlock();
}

void MorvettaAudioProcessor::countBlock() noexcept
{
    // Release order lets a thread that reads the new count with acquire also see what this block
    // wrote before it.
    processedBlocks.fetch_add (1, std::memory_order_release);
}

void MorvettaAudioProcessor::guardBuffer (juce::AudioBuffer<float>& buffer) const noexcept
{
    const auto numInputChannels = getTotalNumInputChannels();

    // With one input and two outputs this clears channel 1, which may arrive holding leftovers;
    // with equal counts it does nothing.
    for (auto channel = numInputChannels; channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // A broken source upstream must not reach the lines, the limiters or the dry output.
    for (auto channel = 0; channel < std::min (numInputChannels, buffer.getNumChannels()); ++channel)
        morvetta::SampleGuard::zeroBadInput (buffer.getWritePointer (channel), buffer.getNumSamples());
}

bool MorvettaAudioProcessor::canAddBus (bool) const
{
    return false;
}

bool MorvettaAudioProcessor::canRemoveBus (bool) const
{
    return false;
}

double MorvettaAudioProcessor::getTailLengthSeconds() const
{
    // Before a host gives a rate, the filters are judged at a common one.
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;
    // JUCE's VST 2 and VST3 wrappers report an infinite tail as their formats' own
    // "infinite" (the largest int32, kInfiniteTail); LV2 has no tail to report.
    return morvetta::FeedbackTail::seconds (engineInputs, rate, engine.getClock().tempo());
}

bool MorvettaAudioProcessor::acceptsMidi() const
{
    return false;
}

bool MorvettaAudioProcessor::producesMidi() const
{
    return false;
}

bool MorvettaAudioProcessor::hasEditor() const
{
    return true;
}

int MorvettaAudioProcessor::getNumPrograms()
{
    // Some hosts cope badly with zero programs, so one nameless program stands at index 0 and
    // requests to change or rename it are ignored.
    return 1;
}

int MorvettaAudioProcessor::getCurrentProgram()
{
    return 0;
}

void MorvettaAudioProcessor::setCurrentProgram (int)
{
}

const juce::String MorvettaAudioProcessor::getProgramName (int)
{
    return {};
}

void MorvettaAudioProcessor::changeProgramName (int, const juce::String&)
{
}

void MorvettaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    presetSystem->getStateInformatonForHost (destData);
}

void MorvettaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    presetSystem->setStateInformationFromHost (data, sizeInBytes);
}

void MorvettaAudioProcessor::retrieveAllParamValuesFromPlugin (juce::StringPairArray& values)
{
    // The parameter ID is the key that the update method looks up again, so after a change of ID
    // the stored text is no longer found and the parameter falls back to its default.
    morvetta::forEachParameter (*this,
                                [&values] (juce::RangedAudioParameter& parameter)
                                { values.set (parameter.paramID, morvetta::currentText (parameter).substring (0, presetTextLength)); });
}

void MorvettaAudioProcessor::retrieveAllNonParamValuesFromPlugin (juce::StringPairArray& values)
{
    values.set ("uiWidth", juce::String (uiWidth.load()));
    values.set ("uiHeight", juce::String (uiHeight.load()));
}

void MorvettaAudioProcessor::updateAllParamValuesToPlugin (juce::StringPairArray& values)
{
    StoredValues::Lookup lookup (values);
    // Each visited parameter is written, so loading does not depend on what was set before: a
    // preset without fixSync puts it at its default instead of keeping the last division.
    morvetta::forEachParameter (*this,
                                [&lookup] (juce::RangedAudioParameter& parameter)
                                {
                                    // An absent or empty text resets the parameter.
                                    const auto text = lookup.find (parameter.paramID.toRawUTF8()).value_or (juce::String());
                                    // Both branches give a normalised value, and notifying lets
                                    // the host and listeners such as the division memory follow
                                    // the load.
                                    parameter.setValueNotifyingHost (text.isEmpty() ? parameter.getDefaultValue()
                                                                                    : parameter.getValueForText (text));
                                });
}

void MorvettaAudioProcessor::updateAllNonParamValuesToPlugin (juce::StringPairArray& values)
{
    // A missing key reads as an empty string, so it takes the same path as a stored text.
    uiWidth = morvetta::restoredEditorSize (values["uiWidth"], morvetta::minimumEditorWidth);
    uiHeight = morvetta::restoredEditorSize (values["uiHeight"], morvetta::minimumEditorHeight);
}

TelkPresetSystem* MorvettaAudioProcessor::getPresetSystem()
{
    return presetSystem.get();
}
