// Xlib's types, for the one X property read here; JUCE's own copy of Xlib reads it, so
// nothing links libX11 and a plug-in loads where it is missing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace
{
// The density that counts as scale 1, so an Xft.dpi of 144 gives 144 / 96 = 1.5.
constexpr double referenceDpi = 96.0;
constexpr std::string_view xftDpiName = "Xft.dpi";

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

// Digits with at most one point between them; from_chars alone would also take signs,
// exponents, "inf" and "nan".
std::optional<double> plainNumber (std::string_view text)
{
    // Only the first point splits the text: "1.5" gives "1" and "5", while the second point of
    // "1.2.3" stays in the fraction and fails the digit test. A missing fraction passes, a missing
    // whole part (".5") does not.
    const auto point = text.find ('.');
    const auto whole = text.substr (0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view {} : text.substr (point + 1);

    if (whole.empty() || ! std::all_of (whole.begin(), whole.end(), isDigit) || ! std::all_of (fraction.begin(), fraction.end(), isDigit))
        return std::nullopt;

    double value = 0.0;
    const auto parsed = std::from_chars (text.data(), text.data() + text.size(), value);
    // A run of digits too long for a double fails here, although it passed the digit tests.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        return std::nullopt;

    return value;
}

// An empty scale comes back empty, so callers can pass on a failed parse unchecked. Both limits
// count as valid: 1.0 and 4.0 pass, 0.75 gives nothing.
std::optional<double> withinRange (std::optional<double> scale)
{
    if (scale.has_value() && *scale >= 1.0 && *scale <= DesktopScale::largest)
        return scale;

    return std::nullopt;
}

// Strips spaces and tabs only, so a carriage return stays and later spoils the number. The result
// is a view into the caller's text and must not outlive it.
std::string_view trimmed (std::string_view text)
{
    const auto isBlank = [] (char c)
    { return c == ' ' || c == '\t'; };

    while (! text.empty() && isBlank (text.front()))
        text.remove_prefix (1);
    while (! text.empty() && isBlank (text.back()))
        text.remove_suffix (1);

    return text;
}

// The value of the last "Xft.dpi:" line, if there is one.
std::optional<std::string_view> lastXftDpiValue (std::string_view resources)
{
    // Overwritten by each match, so a last line with an unusable value still hides a good one
    // before it.
    std::optional<std::string_view> value;

    while (! resources.empty())
    {
        const auto end = resources.find ('\n');
        auto line = resources.substr (0, end);
        // A last line without a newline leaves nothing behind it, which ends the loop.
        resources = end == std::string_view::npos ? std::string_view {} : resources.substr (end + 1);

        // The name before the first colon must match exactly, case included, so a line commented
        // out as "! Xft.dpi: 96" is passed over.
        const auto colon = line.find (':');
        if (colon != std::string_view::npos && trimmed (line.substr (0, colon)) == xftDpiName)
            value = trimmed (line.substr (colon + 1));
    }

    return value;
}

// Xlib's XResourceManagerString: the RESOURCE_MANAGER text on the root window of screen 0.
std::string xResources()
{
    // Never opens a display connection of its own; without one the text is empty and yields no
    // scale.
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return {};

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // X counts this length in 32-bit units, so up to 4 MiB of text is read.
    constexpr long longestText = 1 << 20;
    const juce::XWindowSystemUtilities::GetXProperty property (display,
                                                               juce::X11Symbols::getInstance()->xRootWindow (display, 0),
                                                               XA_RESOURCE_MANAGER,
                                                               0,
                                                               longestText,
                                                               false,
                                                               XA_STRING);

    // Only with 8-bit items is numItems also the number of bytes, as the copy below assumes.
    if (! property.success || property.data == nullptr || property.actualFormat != 8)
        return {};

    // Copied into a string because the property releases its data at the end of this function.
    return { reinterpret_cast<const char*> (property.data), static_cast<size_t> (property.numItems) };
}

// The test for an empty list is needed because all_of is true of no displays at all. One display
// with another scale is enough to make this false.
bool juceFoundNoScale (const juce::Displays& displays)
{
    const auto& all = displays.displays;
    return ! all.isEmpty() && std::all_of (all.begin(), all.end(), [] (const auto& display)
                                           { return juce::approximatelyEqual (display.scale, 1.0); });
}
} // namespace

std::optional<double> DesktopScale::fromGdkScale (const char* text)
{
    if (text == nullptr)
        return std::nullopt;

    const std::string_view digits (text);
    // Two digits say more than any valid scale, and no long run can overflow.
    if (digits.empty() || digits.size() > 2 || ! std::all_of (digits.begin(), digits.end(), isDigit))
        return std::nullopt;

    // The range test still has work to do: "0" and "8" are plain digits but give nothing, while
    // "2" gives 2.
    return withinRange (plainNumber (digits));
}

std::optional<double> DesktopScale::fromXftDpi (std::string_view resources)
{
    const auto value = lastXftDpiValue (resources);
    if (! value.has_value())
        return std::nullopt;

    const auto dpi = plainNumber (*value);
    // The range applies to the quotient, not to the dpi: 192 gives 2, while 72 gives 0.75 and is
    // dropped.
    return withinRange (dpi.has_value() ? std::optional<double> (*dpi / referenceDpi) : std::nullopt);
}

std::optional<double> DesktopScale::choose (const char* gdkScale, std::string_view resources)
{
    // An invalid GDK_SCALE, such as "1.5", counts as absent and lets Xft.dpi decide.
    if (const auto scale = fromGdkScale (gdkScale))
        return scale;

    return fromXftDpi (resources);
}

void DesktopScale::applyToStandaloneApp()
{
    auto& desktop = juce::Desktop::getInstance();
    if (! juceFoundNoScale (desktop.getDisplays()))
        return;

    // Both sources are read before the choice, and where neither is valid the desktop keeps its
    // scale.
    if (const auto scale = choose (std::getenv ("GDK_SCALE"), xResources()))
        desktop.setGlobalScaleFactor (static_cast<float> (*scale));
}
