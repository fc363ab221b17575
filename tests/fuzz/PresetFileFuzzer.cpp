// Feeds arbitrary bytes to the preset file codec and then to the library as a preset
// file. A preset that cannot be loaded must change neither the parameters nor the
// current preset, and a message shows exactly when the codec found no values to load or
// values that could not be read whole.

#include "fuzz/FuzzEnvironment.h"
#include "presets/PresetFileCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& environment = FuzzEnvironment::get();
    auto* presets = environment.processor().getPresetSystem()->getUIAccess();

    const auto group = environment.presetRoot().getChildFile ("Fuzz");
    group.createDirectory();
    group.getChildFile ("case.tkp").replaceWithData (data, size);

    const auto before = environment.parameterTexts();
    const auto nameBefore = presets->getCurrentPresetGroupName() + "/" + presets->getCurrentPresetName();
    const auto decoded = PresetFileCodec::decode (data, size, environment.processor().getVersionTag(), environment.legacyMappers());

    presets->loadPreset ("Fuzz", "case");

    const auto messages = environment.takeMessages();
    const bool loaded = decoded.result == PresetFileCodec::Result::values;
    const auto nameAfter = presets->getCurrentPresetGroupName() + "/" + presets->getCurrentPresetName();

    if (! loaded && (environment.parameterTexts() != before || nameAfter != nameBefore))
        fuzzFailure ("a preset that was not loaded changed something");

    if (loaded && nameAfter != "Fuzz/case")
        fuzzFailure ("a preset with values did not become the current one");

    const bool partly = loaded && ! decoded.unreadable.isEmpty();
    if ((loaded && ! partly) == (messages.size() == 1) || messages.size() > 1)
        fuzzFailure ("the messages do not match the decoding: " + messages.joinIntoString (" | "));

    for (const auto& id : decoded.unreadable)
        if (decoded.values.containsKey (id))
            fuzzFailure ("an unreadable value was kept: " + id);

    environment.checkFilesStayInTheLibrary();
    return 0;
}
