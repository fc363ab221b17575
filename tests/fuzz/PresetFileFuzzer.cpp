// Feeds arbitrary bytes to the preset library as a preset file. A preset that cannot be
// loaded must change neither the parameters nor the current preset.

#include "fuzz/FuzzEnvironment.h"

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

    presets->loadPreset ("Fuzz", "case");

    const auto messages = environment.takeMessages();
    const bool failed = messages.joinIntoString ("\n").contains ("Could not load preset.");
    const auto nameAfter = presets->getCurrentPresetGroupName() + "/" + presets->getCurrentPresetName();

    if (failed && (environment.parameterTexts() != before || nameAfter != nameBefore))
        fuzzFailure ("a preset that failed to load changed something");

    if (! failed && messages.size() > 0)
        fuzzFailure ("an unexpected message: " + messages.joinIntoString (" | "));

    environment.checkFilesStayInTheLibrary();
    return 0;
}
