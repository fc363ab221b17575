// Zips the factory preset files, in the entry order given, into the archive the plug-in
// carries. Links juce_core only, so the plug-in's own code can depend on its output.

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
// A fixed time stamp keeps the archive the same from build to build.
const juce::Time entryTime (2020, 0, 1, 0, 0);
constexpr int deflateLevel = 9;

bool addEntry (juce::ZipFile::Builder& builder, const juce::File& sourceFolder, const juce::String& entry)
{
    if (entry.endsWithChar ('/'))
    {
        builder.addEntry (new juce::MemoryInputStream (nullptr, 0, false), 0, entry, entryTime);
        return true;
    }

    const auto file = sourceFolder.getChildFile (entry);

    if (! file.existsAsFile())
    {
        std::cerr << "factory archive: missing " << file.getFullPathName() << std::endl;
        return false;
    }

    juce::MemoryBlock content;
    file.loadFileAsData (content);
    builder.addEntry (new juce::MemoryInputStream (content, true), deflateLevel, entry, entryTime);
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 4)
    {
        std::cerr << "usage: MorvettaFactoryArchive OUTPUT.zip SOURCE_FOLDER ENTRY..." << std::endl;
        return 2;
    }

    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File sourceFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    juce::ZipFile::Builder builder;

    for (int i = 3; i < argc; ++i)
        if (! addEntry (builder, sourceFolder, juce::String::fromUTF8 (argv[i])))
            return 1;

    juce::MemoryOutputStream zip;

    if (! builder.writeToStream (zip, nullptr) || ! output.replaceWithData (zip.getData(), zip.getDataSize()))
    {
        std::cerr << "factory archive: cannot write " << output.getFullPathName() << std::endl;
        return 1;
    }

    return 0;
}
