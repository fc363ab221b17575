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
    // The plug-in is a doap:Project (it carries a maintainer and a release), a maintainer
    // without an address gets none rather than the file's own URI, and each parameter's
    // scale points carry plain values in its range, not normalised ones. Port properties
    // belong to ports only, so parameters lose theirs.
    static juce::String mendDsp (const juce::String& turtle);

    // Resizing is a feature and the options interface is extension data, not the reverse.
    static juce::String mendUi (const juce::String& turtle);

    // A preset without a name is the framework's stand-in for the one unnamed program.
    static juce::String mendManifest (const juce::String& turtle);

    // Mends dsp.ttl, ui.ttl and manifest.ttl in the bundle folder in place.
    static juce::Result mendBundle (const juce::File& bundle);
};

} // namespace morvetta::lv2
