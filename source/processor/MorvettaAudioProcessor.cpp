#include "processor/MorvettaAudioProcessor.h"

MorvettaAudioProcessor::MorvettaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , algorithmNames (morvetta::algorithmNames())
{
    parameters.addTo (*this, algorithmNames);
    presetSystem = std::make_unique<TelkPresetSystem> (*this);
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
    const auto numInputChannels = getTotalNumInputChannels();

    for (auto channel = numInputChannels; channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    engine.process (buffer, numInputChannels, getPlayHead());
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
    return 0.0;
}

bool MorvettaAudioProcessor::acceptsMidi() const
{
    return false;
}

bool MorvettaAudioProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* MorvettaAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool MorvettaAudioProcessor::hasEditor() const
{
    return true;
}

int MorvettaAudioProcessor::getNumPrograms()
{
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

void MorvettaAudioProcessor::retrieveAllParamValuesFromPlugin (juce::StringPairArray&)
{
}

void MorvettaAudioProcessor::retrieveAllNonParamValuesFromPlugin (juce::StringPairArray&)
{
}

void MorvettaAudioProcessor::updateAllParamValuesToPlugin (juce::StringPairArray&)
{
}

void MorvettaAudioProcessor::updateAllNonParamValuesToPlugin (juce::StringPairArray&)
{
}

TelkPresetSystem* MorvettaAudioProcessor::getPresetSystem()
{
    return presetSystem.get();
}
