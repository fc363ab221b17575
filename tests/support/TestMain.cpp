#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <dlfcn.h>

namespace
{
// Processors made without a folder, and the plug-in binaries that the host tests load,
// keep their library in the user's application-data folder, which JUCE finds through
// HOME: so that no run touches the user's own, HOME points at a fresh folder once, before
// anything asks for it. Tests that need a library to themselves pass it a folder instead.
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

// JUCE opens libX11 at run time and closes it at shutdown, after which the leak checker
// can no longer name the library of what libX11 keeps for the life of the process (its
// input method's tables, once a menu has opened), and the suppression for it misses.
// Held open here, libX11 stays until the checker has run.
void keepX11Loaded()
{
    dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);
}
} // namespace

int main (int argc, char** argv)
{
    keepX11Loaded();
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
