#pragma once

#include "presets/MorvettaLegacyLoader.h"
#include "presets/PresetMessages.h"
#include "processor/MorvettaAudioProcessor.h"

// What every fuzz target shares: a folder of its own for the preset library and its
// debug folder, JUCE initialised once, a processor, a record of the preset system's messages instead of message boxes, and a
// logger that fails the run on a JUCE assertion.
class FuzzEnvironment : public PresetMessages::Handler
    , private juce::Logger
{
public:
    static FuzzEnvironment& get();
    ~FuzzEnvironment() override;

    MorvettaAudioProcessor& processor() { return *morvettaProcessor; }
    // The processor, prepared once at 48 kHz for blocks of up to largestBlock samples.
    MorvettaAudioProcessor& preparedProcessor (int largestBlock);
    juce::File presetRoot() const;
    // The mappers the processor's preset system reads older versions with, for the codecs.
    juce::Array<TelkPresetLegacyMapper*> legacyMappers() { return { legacyLoader.get() }; }

    // Messages shown since the last call, as "title: message" lines.
    juce::StringArray takeMessages();

    // The texts of every parameter, to tell whether an input changed anything.
    juce::StringArray parameterTexts() const;

    // Aborts when anything exists in the folder outside the preset library and its
    // debug folder; empties the debug folder so that rejected inputs do not pile up.
    void checkFilesStayInTheLibrary();

private:
    FuzzEnvironment();

    void showWarning (const juce::String& title, const juce::String& message) override;
    bool askOkCancel (const juce::String&, const juce::String&, const juce::String&, const juce::String&, juce::Component*) override;
    void logMessage (const juce::String& message) override;

    // Removed when the run ends, after everything that may write into it has gone.
    struct ScopedFolder
    {
        explicit ScopedFolder (const juce::File& folder);
        ~ScopedFolder();
        const juce::File folder;
    };

    const ScopedFolder scopedHome;
    const juce::File& home = scopedHome.folder;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;
    std::unique_ptr<PresetMessages::ScopedHandler> messageHandler;
    std::unique_ptr<MorvettaAudioProcessor> morvettaProcessor;
    std::unique_ptr<MorvettaLegacyLoader> legacyLoader;
    juce::StringArray messages;
    int preparedBlock = 0;
};

// Aborts the run with a note, so that libFuzzer keeps the input that did it.
[[noreturn]] void fuzzFailure (const juce::String& what);

// Aborts the run on a sample that is not finite.
void checkFinite (const juce::AudioBuffer<float>& buffer);
