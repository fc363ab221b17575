#pragma once

// JUCE's Standalone app scans every audio device type at start, JACK's among them, and
// where no JACK server runs libjack prints its failed attempts on the terminal at every
// start ("Cannot connect to server socket", twice). Its error and information messages
// go nowhere instead; JUCE reports what matters in its audio settings.
class JackMessages
{
public:
    // Sets libjack's message handlers in the library JUCE loads, found the way JUCE finds
    // it (dlopen), so that the app still starts where JACK is not installed. Must come
    // before JUCE's device scan. True when the library was there; later calls only answer.
    static bool silence();
};
