/*
 * Builds the one plug-in environment that successive fuzz inputs run in, and turns broken
 * expectations into an abort. The first call to get() makes a temporary home folder, starts JUCE
 * and creates the processor inside it; later inputs reuse them. Messages from the preset system
 * gather in one list until takeMessages() empties it, so a target must collect them after each
 * input or they count towards the next.
 */
#include "fuzz/FuzzEnvironment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

void fuzzFailure (const juce::String& what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what.toRawUTF8());
    std::abort();
}

void checkFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                fuzzFailure ("a sample that is not finite at " + juce::String (i) + " of channel " + juce::String (channel));
}

// A local static is built on the first call and destroyed at normal exit; an abort runs no
// destructors, so the temporary folder then stays on disk.
FuzzEnvironment& FuzzEnvironment::get()
{
    static FuzzEnvironment environment;
    return environment;
}

FuzzEnvironment::ScopedFolder::ScopedFolder (const juce::File& folderToMake)
    : folder (folderToMake)
{
    folder.createDirectory();
}

FuzzEnvironment::ScopedFolder::~ScopedFolder()
{
    folder.deleteRecursively();
}

FuzzEnvironment::FuzzEnvironment()
    : scopedHome (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvetta-fuzz-home-" + juce::Uuid().toString()))
{
    // Comes first so that assertions raised while JUCE and the processor start up already reach
    // logMessage().
    juce::Logger::setCurrentLogger (this);
    juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    messageHandler = std::make_unique<PresetMessages::ScopedHandler> (*this);
    morvettaProcessor = std::make_unique<MorvettaAudioProcessor> (presetRoot());
    legacyLoader = std::make_unique<MorvettaLegacyLoader> (morvettaProcessor.get());
    // Drops whatever construction reported, so the first input starts with an empty list.
    takeMessages();
}

FuzzEnvironment::~FuzzEnvironment()
{
    // This body runs before the members are destroyed, so JUCE no longer holds a pointer to this
    // logger while they and the Logger base go.
    juce::Logger::setCurrentLogger (nullptr);
}

juce::File FuzzEnvironment::presetRoot() const
{
    return home.getChildFile ("Presets");
}

juce::StringArray FuzzEnvironment::takeMessages()
{
    auto taken = messages;
    messages.clear();
    return taken;
}

juce::StringArray FuzzEnvironment::parameterTexts() const
{
    juce::StringArray texts;
    for (auto* parameter : morvettaProcessor->getParameters())
        texts.add (parameter->getCurrentValueAsText());

    return texts;
}

void FuzzEnvironment::checkFilesStayInTheLibrary()
{
    const auto debug = home.getChildFile ("debug");

    for (const auto& entry : juce::RangedDirectoryIterator (home, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();
        // isAChildOf() is false for the folder itself, hence the separate comparisons.
        const bool isInside = file.isAChildOf (presetRoot()) || file == presetRoot() || file.isAChildOf (debug) || file == debug;

        if (! isInside)
            fuzzFailure ("a file outside the preset library: " + file.getFullPathName());
    }

    for (const auto& copy : debug.findChildFiles (juce::File::findFiles, false))
        copy.deleteFile();
}

MorvettaAudioProcessor& FuzzEnvironment::preparedProcessor (int largestBlock)
{
    // preparedBlock starts at 0, so a first call with 2048 prepares and later calls with 2048 skip
    // it, keeping the processor's state from earlier inputs.
    if (preparedBlock != largestBlock)
    {
        morvettaProcessor->prepareToPlay (48000.0, largestBlock);
        preparedBlock = largestBlock;
    }
    return *morvettaProcessor;
}

void FuzzEnvironment::showWarning (const juce::String& title, const juce::String& message)
{
    messages.add (title + ": " + message);
}

bool FuzzEnvironment::askOkCancel (const juce::String&, const juce::String&, const juce::String&, const juce::String&, juce::Component*)
{
    // Every question is answered with cancel, so no run waits for a user.
    return false;
}

void FuzzEnvironment::logMessage (const juce::String& message)
{
    // Inputs are meant to be rejected cleanly, never to reach a state JUCE asserts on.
    // One exception: JUCE's XML parser asserts on element and attribute names it would
    // never write (one starting with a digit, say), yet reads them all the same, so what
    // Morvetta then does with the document is what gets checked.
    if (message.startsWith ("JUCE Assertion failure") && ! message.contains ("juce_XmlElement.cpp"))
        fuzzFailure (message);

    std::fprintf (stderr, "%s\n", message.toRawUTF8());
}
