#include "processor/EngineChoices.h"

#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

namespace morvetta
{
namespace
{

// The renderer and the benchmark hand their choice to the processor's engine.
TEST (EngineChoicesTest, TheChosenPathReachesTheEngine)
{
    for (auto path : availableVectorPaths())
    {
        MorvettaAudioProcessor processor;
        processor.setVectorPath (path == VectorPath::plain ? fastestVectorPath() : VectorPath::plain);
        EngineChoices choices;
        ASSERT_TRUE (choices.takePath (nameOf (path), [] (const juce::String& name)
                                       { return name; })
                         .wasOk());
        choices.applyTo (processor);
        EXPECT_EQ (processor.getEngine().getVectorPath(), path) << nameOf (path);
    }
}

} // namespace
} // namespace morvetta
