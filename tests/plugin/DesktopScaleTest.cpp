/*
 * Checks how DesktopScale derives a scale from the text of the GDK scale setting and from X
 * resource text, and which of the two wins. Input that is missing, malformed or out of range must
 * give no value at all, never a clamped or partly parsed one. The tables hold plain strings, so no
 * desktop or environment variable is involved.
 */
#include "plugin/DesktopScale.h"

#include <gtest/gtest.h>

#include <string>

TEST (DesktopScaleTest, GdkScaleCountsOnlyAsAWholeNumberWithinRange)
{
    // Only unsigned whole numbers from 1 to 4 count, with nothing around them. A leading zero is
    // accepted, but a sign, space, fraction or exponent is not, and a number too long for an
    // integer gives no value instead of wrapping.
    const std::pair<const char*, std::optional<double>> cases[] {
        { "1", 1.0 },
        { "2", 2.0 },
        { "3", 3.0 },
        { "4", 4.0 },
        { "02", 2.0 },
        { nullptr, std::nullopt },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { "2abc", std::nullopt },
        { "0", std::nullopt },
        { "5", std::nullopt },
        { "-2", std::nullopt },
        { "+2", std::nullopt },
        { " 2", std::nullopt },
        { "2 ", std::nullopt },
        { "1.5", std::nullopt },
        { "2e0", std::nullopt },
        { "inf", std::nullopt },
        { "nan", std::nullopt },
        { "99999999999999999999999", std::nullopt },
        { "\xc1\x82", std::nullopt },
    };

    for (const auto& [text, scale] : cases)
        EXPECT_EQ (DesktopScale::fromGdkScale (text), scale) << (text != nullptr ? text : "(not set)");
}

TEST (DesktopScaleTest, XftDpiGivesItsRatioToNinetySixWithinRange)
{
    // The scale is the value divided by 96, so 144 gives 1.5. The ends 96 and 384 (1 and 4) are
    // accepted, while 72 and 385 fall outside. The last Xft.dpi entry decides even when it is
    // unusable: 192 followed by garbage gives nothing. The string with an embedded null passes its
    // length of 14, since otherwise it would end at the null, and its literal is split so that the
    // 2 is not read as part of the octal escape.
    const std::pair<std::string, std::optional<double>> cases[] {
        { "Xft.dpi:\t192\n", 2.0 },
        { "Xft.dpi:\t144\n", 1.5 },
        { "Xft.dpi:\t96\n", 1.0 },
        { "Xft.dpi:\t384\n", 4.0 },
        { "Xft.dpi:\t120.0\n", 1.25 },
        { "Xft.dpi: 192", 2.0 },
        { "Xft.dpi :  192  \n", 2.0 },
        { "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2.0 },
        { "Xft.dpi:\t96\nXft.dpi:\t192\n", 2.0 },
        { "*customization:\t-color\nXcursor.size:\t48\n", std::nullopt },
        { "", std::nullopt },
        { "Xft.dpi:\t\n", std::nullopt },
        { "Xft.dpi:\tgarbage\n", std::nullopt },
        { "Xft.dpi:\t192dpi\n", std::nullopt },
        { "Xft.dpi:\t1.9.2\n", std::nullopt },
        { "Xft.dpi:\t.5\n", std::nullopt },
        { "Xft.dpi:\t-192\n", std::nullopt },
        { "Xft.dpi:\t1e3\n", std::nullopt },
        { "Xft.dpi:\tinf\n", std::nullopt },
        { "Xft.dpi:\t72\n", std::nullopt },
        { "Xft.dpi:\t0\n", std::nullopt },
        { "Xft.dpi:\t385\n", std::nullopt },
        { "Xft.dpi:\t" + std::string (400, '9') + "\n", std::nullopt },
        { "Xft.dpi:\t192\nXft.dpi:\tgarbage\n", std::nullopt },
        { "Xft.dpix:\t192\n", std::nullopt },
        { "MyXft.dpi:\t192\n", std::nullopt },
        { "Xft.dpi\t192\n", std::nullopt },
        { std::string ("Xft.dpi:\t19\0"
                       "2\n",
                       14),
          std::nullopt },
        { "Xft.dpi:\t\xc1\x82\n", std::nullopt },
    };

    for (const auto& [resources, scale] : cases)
        EXPECT_EQ (DesktopScale::fromXftDpi (resources), scale) << resources;
}

TEST (DesktopScaleTest, AValidGdkScaleWinsOverXftDpi)
{
    struct Case
    {
        const char* gdkScale;
        const char* resources;
        std::optional<double> scale;
    };
    // A valid GDK value wins even when it is 1 and the resources ask for 2. An invalid one counts
    // as not set: with "0" the resources' 144 gives 1.5. Without a usable value from either there
    // is no scale.
    const Case cases[] {
        { "1", "Xft.dpi:\t192\n", 1.0 },
        { "3", "Xft.dpi:\t192\n", 3.0 },
        { nullptr, "Xft.dpi:\t192\n", 2.0 },
        { "abc", "Xft.dpi:\t192\n", 2.0 },
        { "0", "Xft.dpi:\t144\n", 1.5 },
        { "-2", "", std::nullopt },
        { "abc", "Xft.dpi:\tgarbage\n", std::nullopt },
        { nullptr, "", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DesktopScale::choose (c.gdkScale, c.resources), c.scale) << (c.gdkScale != nullptr ? c.gdkScale : "(not set)") << " / " << c.resources;
}
