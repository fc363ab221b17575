// Mends the LV2 bundle's metadata after the framework's build step has written it.
#include "lv2/Lv2MetadataMender.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: MorvettaLv2Mend BUNDLE.lv2" << std::endl;
        return 2;
    }

    const auto mended = morvetta::lv2::Lv2MetadataMender::mendBundle (juce::File (juce::String::fromUTF8 (argv[1])));
    if (mended.failed())
    {
        std::cerr << "MorvettaLv2Mend: " << mended.getErrorMessage() << std::endl;
        return 1;
    }

    return 0;
}
