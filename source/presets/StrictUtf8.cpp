/*
 * Checks bytes as UTF-8 before a juce::String is built from them. The first byte of each sequence
 * sets how many follow and the range of the second; later ones need only be continuation bytes.
 * Checking and converting both stop at the first zero byte, so the bytes that were checked are the
 * ones converted.
 */
#include "presets/StrictUtf8.h"

#include <cstring>

namespace StrictUtf8
{

namespace
{
bool isContinuation (unsigned char byte) noexcept
{
    return (byte & 0xc0) == 0x80;
}

// The bytes a sequence takes after its lead, and the range its second byte must lie in;
// the narrowed ranges are what turn away overlong forms, surrogates and values past
// U+10FFFF (the table of well-formed sequences in the Unicode standard, chapter 3).
struct Lead
{
    int continuations;
    unsigned char secondLow, secondHigh;
};

std::optional<Lead> leadOf (unsigned char byte) noexcept
{
    // 0xc0 and 0xc1 match no case: they could only begin overlong forms of ASCII.
    if (byte >= 0xc2 && byte <= 0xdf)
        return Lead { 1, 0x80, 0xbf };
    if (byte == 0xe0)
        return Lead { 2, 0xa0, 0xbf };
    if ((byte >= 0xe1 && byte <= 0xec) || byte == 0xee || byte == 0xef)
        return Lead { 2, 0x80, 0xbf };
    if (byte == 0xed)
        return Lead { 2, 0x80, 0x9f };
    if (byte == 0xf0)
        return Lead { 3, 0x90, 0xbf };
    if (byte >= 0xf1 && byte <= 0xf3)
        return Lead { 3, 0x80, 0xbf };
    if (byte == 0xf4)
        return Lead { 3, 0x80, 0x8f };
    return std::nullopt;
}

size_t textLength (const char* bytes, size_t size) noexcept
{
    const auto* zero = static_cast<const char*> (std::memchr (bytes, 0, size));
    return zero != nullptr ? static_cast<size_t> (zero - bytes) : size;
}
} // namespace

bool isValid (const char* bytes, size_t size) noexcept
{
    if (bytes == nullptr)
        return size == 0;

    const auto* text = reinterpret_cast<const unsigned char*> (bytes);
    const auto length = textLength (bytes, size);

    for (size_t i = 0; i < length;)
    {
        if (text[i] < 0x80)
        {
            ++i;
            continue;
        }

        const auto lead = leadOf (text[i]);
        // The bytes left include the lead: with 3 left, a lead that needs 3 more is refused, since
        // 3 <= 3. This keeps the reads below inside the text.
        if (! lead.has_value() || length - i <= static_cast<size_t> (lead->continuations))
            return false;

        // The bytes e0 80 80 fail here, as 0x80 lies below 0xa0.
        if (text[i + 1] < lead->secondLow || text[i + 1] > lead->secondHigh)
            return false;

        for (int k = 2; k <= lead->continuations; ++k)
            if (! isContinuation (text[i + static_cast<size_t> (k)]))
                return false;

        i += static_cast<size_t> (lead->continuations) + 1;
    }

    return true;
}

std::optional<juce::String> toString (const char* bytes, size_t size)
{
    if (! isValid (bytes, size))
        return std::nullopt;

    // Null gets this far only with a size of zero and counts as empty text.
    if (bytes == nullptr)
        return juce::String();

    return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + textLength (bytes, size)));
}

std::optional<juce::String> toString (const char* terminatedText)
{
    return toString (terminatedText, terminatedText != nullptr ? std::strlen (terminatedText) : 0);
}

} // namespace StrictUtf8
