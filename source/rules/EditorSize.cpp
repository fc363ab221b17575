/*
 * Reads a saved editor size, telling unreadable text apart from a real number.
 */
#include "rules/EditorSize.h"

namespace morvetta
{

int restoredEditorSize (const juce::String& savedText, int minimum)
{
    const auto text = savedText.trim();
    const auto digits = text.startsWithChar ('+') || text.startsWithChar ('-') ? text.substring (1) : text;

    // Needed because getIntValue reads "abc" as 0, which would become the minimum.
    if (! juce::CharacterFunctions::isDigit (digits[0]))
        return editorSizeNotSet;

    const auto size = text.getIntValue();
    return size < 0 ? editorSizeNotSet : juce::jmax (size, minimum);
}

} // namespace morvetta
