#include "render/ParameterTexts.h"
#include "processor/MorvettaAudioProcessor.h"

#include <gtest/gtest.h>

namespace morvetta::render
{
namespace
{

TEST (ParameterTextsTest, SetsEachKindFromItsText)
{
    MorvettaAudioProcessor processor;
    const ParameterTexts texts (processor);
    const auto& p = processor.getParameterSet();

    EXPECT_TRUE (texts.apply ("algorithm", "Marching Rand").wasOk());
    EXPECT_TRUE (texts.apply ("morphRate", "5").wasOk());
    EXPECT_TRUE (texts.apply ("mix", "12.5").wasOk());
    EXPECT_TRUE (texts.apply ("peakLimit", "-48").wasOk());

    EXPECT_EQ (p.algorithm->getIndex(), 2);
    EXPECT_EQ (p.morphRate->get(), 5);
    EXPECT_FLOAT_EQ (p.mix->get(), 12.5f);
    EXPECT_FLOAT_EQ (p.peakLimit->get(), -48.0f);
}

TEST (ParameterTextsTest, RefusalsSayWhatIsValid)
{
    MorvettaAudioProcessor processor;
    const ParameterTexts texts (processor);

    const struct
    {
        const char* id;
        const char* text;
        const char* says;
    } table[] = {
        { "wetness", "3", "algorithm, morphRate, density" },
        { "mix", "101", "from 0.00 to 100.00" },
        { "mix", "lots", "from 0.00 to 100.00" },
        { "morphRate", "2.5", "whole number from 1 to 5" },
        { "lowCut", "10", "from 20 to 1280" },
        { "algorithm", "Wobble", "Clean Rand, Smooth Rand, Marching Rand, Flangoid, Phasoid" },
    };

    for (const auto& row : table)
    {
        const auto result = texts.apply (row.id, row.text);
        EXPECT_TRUE (result.failed()) << row.id << "=" << row.text;
        EXPECT_TRUE (result.getErrorMessage().contains (row.says)) << result.getErrorMessage();
    }

    EXPECT_FLOAT_EQ (processor.getParameterSet().mix->get(), 32.0f);
}

} // namespace
} // namespace morvetta::render
