/*
 * Checks that StrictUtf8 accepts only well-formed UTF-8 and makes a string of it. Both functions
 * judge the bytes up to the first zero byte or the given size, whichever comes first, and must
 * agree on every case in the table.
 */
#include "presets/StrictUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Case
{
    // A std::string carries its own size, so a case can hold bytes after a zero; "ok", a zero and
    // two malformed bytes make five, and the text is still valid.
    std::string bytes;
    bool valid;
    const char* why;
};

const Case cases[] = {
    { "", true, "empty" },
    { "plain ASCII <a b=\"1\"/>", true, "ASCII" },
    { "\xc2\x80 \xdf\xbf", true, "the two-byte ends" },
    { "\xe0\xa0\x80 \xef\xbf\xbf \xed\x9f\xbf \xee\x80\x80", true, "three bytes around the surrogates" },
    { "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", true, "four bytes up to U+10FFFF" },
    { std::string ("ok\0\xc1\x86", 5), true, "the text ends at a zero byte" },
    { "\xc1\x86", false, "overlong F" },
    { "\xc0\x80", false, "overlong zero" },
    { "\xe0\x80\xaf", false, "overlong three-byte slash" },
    { "\xf0\x80\x80\xaf", false, "overlong four-byte slash" },
    { "\xed\xa0\x80", false, "high surrogate" },
    { "\xed\xbf\xbf", false, "low surrogate" },
    { "\xf4\x90\x80\x80", false, "above U+10FFFF" },
    { "\xf5\x80\x80\x80", false, "lead byte past F4" },
    { "\xff", false, "never a UTF-8 byte" },
    { "\x80", false, "a lone continuation" },
    { "a\xe2\x82", false, "a sequence cut short by the end" },
    { "\xe2\x82z", false, "a sequence cut short by a letter" },
    { std::string ("\xe2\x82\0", 3), false, "a sequence cut short by a zero byte" },
    { "\xc2", false, "a lead byte alone" },
};
} // namespace

TEST (StrictUtf8Test, AcceptsWellFormedTextOnly)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (StrictUtf8::isValid (c.bytes.data(), c.bytes.size()), c.valid);
        EXPECT_EQ (StrictUtf8::toString (c.bytes.data(), c.bytes.size()).has_value(), c.valid);
    }
}

TEST (StrictUtf8Test, MakesTheTextUpToTheFirstZeroByte)
{
    // Seven bytes of text, a zero and four more make twelve. The literal is split because "\x9fe"
    // would be read as one escape.
    const std::string bytes ("Gr\xc3\xbc\xc3\x9f"
                             "e\0tail",
                             12);
    const auto text = StrictUtf8::toString (bytes.data(), bytes.size());

    ASSERT_TRUE (text.has_value());
    EXPECT_EQ (*text, juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f"
                                                            "e")));
    EXPECT_EQ (text->length(), 5);
    EXPECT_EQ (StrictUtf8::toString ("terminated"), juce::String ("terminated"));
    // Equal only if the optional holds a value: a null pointer gives empty text, not a failure.
    EXPECT_EQ (StrictUtf8::toString (nullptr), juce::String());
}
