// Renders the editor of a fresh instance off-screen into PNG files, at its default size
// and scaled up by half, for the documentation and for looking at changes.

#include "editor/MorvettaAudioProcessorEditor.h"

#include <iostream>

namespace
{
bool writeSnapshot (MorvettaAudioProcessorEditor& editor, int width, int height, const juce::File& file)
{
    editor.setSize (width, height);
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    MorvettaAudioProcessor processor;
    bool written = false;
    {
        MorvettaAudioProcessorEditor editor (processor);
        written = writeSnapshot (editor, 520, 600, folder.getChildFile ("editor-520x600.png"))
                  && writeSnapshot (editor, 780, 900, folder.getChildFile ("editor-780x900.png"));
    }
    std::cout << (written ? "wrote " : "could not write ") << folder.getFullPathName() << "/editor-*.png\n";
    return written ? 0 : 1;
}
