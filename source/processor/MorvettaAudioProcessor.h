#pragma once

#include "engine/LimiterActivity.h"
#include "engine/MorvettaEngine.h"
#include "presets/TelkPresets.h"
#include "processor/MorvettaParameters.h"
#include "processor/NoteDivisionMemory.h"
#include "rules/EditorSize.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class MorvettaAudioProcessor : public juce::AudioProcessor
    , public TelkPresettable
{
public:
    // The preset library lives in presetFolder; the plug-in uses the user's folder.
    explicit MorvettaAudioProcessor (const juce::File& presetFolder = userPresetFolder());
    ~MorvettaAudioProcessor() override;

    // Telk/Morvetta/Presets under $XDG_CONFIG_HOME or ~/.config (see PresetLibraryFolder).
    static juce::File userPresetFolder();

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    // The input passes through unprocessed, but bad samples never reach the host's bus.
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlockBypassed;

    bool canAddBus (bool isInput) const override;
    bool canRemoveBus (bool isInput) const override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void retrieveAllParamValuesFromPlugin (juce::StringPairArray& values) override;
    void retrieveAllNonParamValuesFromPlugin (juce::StringPairArray& values) override;
    void updateAllParamValuesToPlugin (juce::StringPairArray& values) override;
    void updateAllNonParamValuesToPlugin (juce::StringPairArray& values) override;
    TelkPresetSystem* getPresetSystem() override;

    // Raised by the engine, decayed and shown by the editor.
    LimiterActivity& getLimiterActivity() noexcept { return limiterActivity; }
    // The blocks processed so far, bypassed ones too: the editor holds a click's gesture open
    // until the host has processed the value.
    const std::atomic<juce::uint64>& getProcessedBlocks() const noexcept { return processedBlocks; }

    // Fixes the grain sequence, for tests and offline renders; hosts keep the random seed.
    void seedRandom (juce::int64 seed) noexcept { engine.getRandom().setSeed (seed); }
    // Runs the engine on another instruction path that this machine has, for tests.
    void setVectorPath (morvetta::VectorPath path) noexcept { engine.setVectorPath (path); }
    void setEngineSpeedups (morvetta::EngineSpeedups speedups) noexcept { engine.setSpeedups (speedups); }
    const morvetta::MorvettaEngine& getEngine() const noexcept { return engine; }
    morvetta::MorvettaEngine& getEngine() noexcept { return engine; }

    const morvetta::MorvettaParameters& getParameterSet() const noexcept { return parameters; }
    const juce::StringArray& getAlgorithmNames() const noexcept { return algorithmNames; }
    // Where the editor's Sync lamp turns sync on: the last note division chosen.
    const NoteDivisionMemory& getNoteDivisionMemory() const noexcept { return *noteDivisionMemory; }
    const juce::String& getVersionTag() const noexcept { return versionTag; }

    // The editor size saved with the host state; -1 until an editor first opens.
    int getUiWidth() const noexcept { return uiWidth; }
    int getUiHeight() const noexcept { return uiHeight; }
    void setUiWidth (int width) noexcept { uiWidth = width; }
    void setUiHeight (int height) noexcept { uiHeight = height; }

private:
    // Clears the outputs that have no input and turns bad input samples into zeros.
    void guardBuffer (juce::AudioBuffer<float>& buffer) const noexcept;
    void countBlock() noexcept;

    morvetta::MorvettaParameters parameters;
    const juce::StringArray algorithmNames;
    // Listening before the default preset is read, so that a division it sets counts.
    std::unique_ptr<NoteDivisionMemory> noteDivisionMemory;
    // Members go in reverse order: the preset system after the version tag, before the names.
    std::unique_ptr<TelkPresetSystem> presetSystem;
    const juce::String versionTag { "TelkMorvettaV1c" };
    // Restored by a host's state, perhaps off the message thread, while the editor reads them.
    std::atomic<int> uiWidth { morvetta::editorSizeNotSet };
    std::atomic<int> uiHeight { morvetta::editorSizeNotSet };
    LimiterActivity limiterActivity;
    std::atomic<juce::uint64> processedBlocks { 0 };
    static_assert (std::atomic<juce::uint64>::is_always_lock_free);
    // Bound to the parameters once they exist; the engine reads its settings through it.
    morvetta::EngineInputs engineInputs;
    morvetta::MorvettaEngine engine { engineInputs, limiterActivity };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvettaAudioProcessor)
};
