#pragma once

#include <juce_core/juce_core.h>

namespace morvetta::lv2
{

// Mends the metadata that the framework's LV2 build step writes, so that generic hosts
// read it right and it validates against the LV2 vocabularies. Each step works on the
// generated text itself, so the files never drift from the parameters.
class Lv2MetadataMender
{
public:
    // The plug-in is a delay plug-in and a doap:Project (it carries a maintainer and a
    // release), its LV2 version is the release's (lv2VersionOf), a maintainer without an
    // address gets none rather than the file's own URI, each parameter's symbol is its ID
    // and its scale points carry plain values in its range, not normalised ones. Port
    // properties belong to ports only, so parameters lose theirs.
    static juce::String mendDsp (const juce::String& turtle);

    struct Lv2Version
    {
        int minor = 0, micro = 0;
    };

    // LV2's minor and micro version for a release: minor 2 * (100 * major + minor), even
    // and never zero, which LV2 hosts take for a stable release; micro is the patch number.
    static Lv2Version lv2VersionOf (int major, int minor, int patch);

    // Resizing is a feature and the options interface is extension data, not the reverse.
    static juce::String mendUi (const juce::String& turtle);

    // A preset without a name is the framework's stand-in for the one unnamed program.
    static juce::String mendManifest (const juce::String& turtle);

    // Mends dsp.ttl, ui.ttl and manifest.ttl in the bundle folder in place.
    static juce::Result mendBundle (const juce::File& bundle);
};

} // namespace morvetta::lv2
