// Feeds arbitrary bytes to the host-state restore. A rejected state must change no
// parameter, and nothing may be written outside the preset library and its debug folder.

#include "fuzz/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& environment = FuzzEnvironment::get();
    const auto before = environment.parameterTexts();

    environment.processor().setStateInformation (data, static_cast<int> (size));

    const auto messages = environment.takeMessages();
    const bool rejectedWhole = messages.joinIntoString ("\n").contains ("format (1)")
                               || messages.joinIntoString ("\n").contains ("format (4)");

    if (rejectedWhole && environment.parameterTexts() != before)
        fuzzFailure ("a rejected state changed parameters: " + messages.joinIntoString (" | "));

    environment.checkFilesStayInTheLibrary();
    return 0;
}
