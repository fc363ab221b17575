#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
// Every run gets a preset library of its own: JUCE finds the application-data folder
// through HOME, so point HOME at a fresh folder before anything asks for it.
juce::File isolateHome()
{
    // A unique name: ctest runs many test processes at once.
    auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("morvetta-test-home-" + juce::Uuid().toString());
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    return home;
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = isolateHome();
    testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
