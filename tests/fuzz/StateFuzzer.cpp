// Feeds arbitrary bytes to the host-state codec and then to the restore. A rejected
// state must change no parameter, a message must show exactly when the state was not
// restored whole, and nothing may be written outside the preset library and its debug
// folder.

#include "fuzz/FuzzEnvironment.h"
#include "presets/HostStateCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& environment = FuzzEnvironment::get();
    auto& processor = environment.processor();
    const auto before = environment.parameterTexts();
    const auto sizeInBytes = static_cast<int> (size);

    const auto decoded = HostStateCodec::decode (data, sizeInBytes, processor.getVersionTag(), environment.legacyMappers());
    const bool rejectedWhole = decoded.result == HostStateCodec::Result::unreadable || decoded.result == HostStateCodec::Result::unknownVersion;

    if (rejectedWhole && (decoded.paramValues.has_value() || decoded.nonParamValues.has_value() || decoded.currentPreset.has_value()))
        fuzzFailure ("a state rejected whole still decoded values");

    processor.setStateInformation (data, sizeInBytes);
    const auto messages = environment.takeMessages();

    if (rejectedWhole && environment.parameterTexts() != before)
        fuzzFailure ("a rejected state changed parameters: " + messages.joinIntoString (" | "));

    if ((decoded.result == HostStateCodec::Result::restored) != messages.isEmpty())
        fuzzFailure ("the messages do not match the decoding (" + juce::String (static_cast<int> (decoded.result)) + "): " + messages.joinIntoString (" | "));

    environment.checkFilesStayInTheLibrary();
    return 0;
}
