#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// A VST3 plug-in as a host without JUCE meets it: the module's factory makes its component
// and its edit controller, which the host connects. JUCE's hosting classes keep what the
// controller says of each parameter to themselves.
class RawVst3Plugin
{
public:
    struct Parameter
    {
        juce::String title;
        int stepCount = 0;
        bool isList = false;
    };

    // Loads the bundle's module; fails the calling test when it cannot, and then has no
    // parameters.
    explicit RawVst3Plugin (const juce::File& bundle);
    ~RawVst3Plugin();

    // What the edit controller tells a host of each parameter, in its order.
    std::vector<Parameter> parameters() const;

private:
    struct Loaded;
    std::unique_ptr<Loaded> loaded;
};
