/*
 * Draws knobs, lamp toggles, icon buttons, labels, group boxes and the focus ring in one shared
 * palette. Buttons, labels and groups pick their style through integer properties stored on the
 * component; the drawing calls read these afresh, and an absent one gives a default. The
 * constructor loads the typefaces, makes the fonts from them, then fills the colour table and
 * builds the paths that painting reuses. Shapes are laid down back to front, so reordering the
 * fills changes the picture.
 */
#include "lookandfeel/TelkLookAndFeel.h"

#include "EditorData.h"

// These are the property keys shared by the components that store a style and the drawing code
// that reads it. Both sides must use the same identifier, or the default style appears without any
// error.
const juce::Identifier TelkLookAndFeel::GROUP_TYPE ("TelkGroupStyle");
const juce::Identifier TelkLookAndFeel::LABEL_TEXT_SIZE ("TelkLabelTextSize");
const juce::Identifier TelkLookAndFeel::BUTTON_COLOUR ("TelkButtonColour");
const juce::Identifier TelkLookAndFeel::BUTTON_ICON ("TelkButtonType");

namespace
{
using juce::Colour;
using juce::ColourGradient;

constexpr float pi = juce::MathConstants<float>::pi;

// Reads the property through a pointer, which is null when the key is absent, so a missing value
// can be told from a stored 0.
int integerProperty (const juce::Component& component, const juce::Identifier& key, int valueWhenAbsent)
{
    const auto* value = component.getProperties().getVarPointer (key);
    return value != nullptr ? static_cast<int> (*value) : valueWhenAbsent;
}

juce::Typeface::Ptr embeddedTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

ColourGradient linearGradient (juce::uint32 from, float x1, float y1, juce::uint32 to, float x2, float y2)
{
    return ColourGradient (Colour (from), x1, y1, Colour (to), x2, y2, false);
}

// The second point sets the radius by its distance from the centre, not a direction. Past that
// radius the outer colour continues unchanged.
ColourGradient radialGradient (Colour from, float cx, float cy, Colour to, float x2, float y2)
{
    return ColourGradient (from, cx, cy, to, x2, y2, true);
}

// The seven grooves around the knob body; none points straight up, where the pointer lies.
void drawGrooves (juce::Graphics& g, float diagonalWidth, float straightWidth)
{
    // Each row is the start and end of a line, in knob units with the origin at the centre and y
    // downwards. The diagonal ends at 120, 120 lie about 170 from the centre, so they meet the
    // same rim as the straight grooves.
    const std::array<std::array<float, 4>, 7> grooves { {
        { 90, -90, 120, -120 },
        { 120, 0, 170, 0 },
        { 90, 90, 120, 120 },
        { 0, 120, 0, 170 },
        { -90, 90, -120, 120 },
        { -120, 0, -170, 0 },
        { -90, -90, -120, -120 },
    } };
    for (const auto& groove : grooves)
    {
        const bool diagonal = groove[0] != 0.0f && groove[1] != 0.0f;
        g.drawLine (groove[0], groove[1], groove[2], groove[3], diagonal ? diagonalWidth : straightWidth);
    }
}

// One flank of the pointer: side 1 gives the left one and -1 its mirror image. The inner edge
// stays at x 10, where the 20-unit pointer bar begins, while the outer edge tapers from 35 at the
// rim to 23 further in.
juce::Path pointerHalf (float side)
{
    juce::Path path;
    path.startNewSubPath (side * -35.0f, -168.0f);
    path.quadraticTo (side * -23.0f, -150.0f, side * -23.0f, -98.0f);
    path.lineTo (side * -15.0f, -99.0f);
    path.lineTo (side * -10.0f, -100.0f);
    path.lineTo (side * -10.0f, -168.0f);
    path.lineTo (side * -10.0f, -190.0f);
    path.lineTo (side * -35.0f, -190.0f);
    path.closeSubPath();
    return path;
}
} // namespace

TelkLookAndFeel::TelkLookAndFeel()
    : leftLightAngle (43.0f * pi / 16.0f)
    , rightLightAngle (29.0f * pi / 16.0f)
    , textColour (0xEEFAEBD7)
    , darkIconColour (0xBE201715)
    , backgroundLowColour (0xFF662323)
    , backgroundHighColour (0xFFA02A2A)
{
    // The typefaces must be loaded before the fonts below, because bodyFont builds on
    // bodyTypeface.
    bodyTypeface = embeddedTypeface (EditorData::NotoSansCondensedSemiBold_ttf, EditorData::NotoSansCondensedSemiBold_ttfSize);
    titleTypeface = embeddedTypeface (EditorData::Berenika_ttf, EditorData::Berenika_ttfSize);

    titleFont = juce::Font (titleTypeface).withPointHeight (32.0f);
    headingFont = bodyFont (15.0f);
    labelFont = bodyFont (13.0f);
    smallLabelFont = bodyFont (11.0f);

    // These set the defaults that findColour returns for a component without a colour of its own,
    // so a single control can still override them.
    setColour (juce::GroupComponent::outlineColourId, textColour);
    setColour (juce::GroupComponent::textColourId, textColour);
    setColour (juce::Label::textColourId, textColour);
    setColour (juce::TextEditor::focusedOutlineColourId, textColour);
    setColour (juce::ToggleButton::textColourId, textColour);
    setColour (juce::ToggleButton::tickColourId, Colour (0xFFFF0000));
    setColour (juce::Slider::textBoxBackgroundColourId, backgroundLowColour.withAlpha (static_cast<juce::uint8> (0x66)));
    setColour (juce::Slider::textBoxOutlineColourId, backgroundLowColour.withAlpha (static_cast<juce::uint8> (0x7F)));
    setColour (juce::Slider::textBoxTextColourId, textColour);
    setColour (juce::Slider::textBoxHighlightColourId, textColour.withAlpha (static_cast<juce::uint8> (0xE6)));

    pathInit();
}

TelkLookAndFeel::~TelkLookAndFeel() = default;

// The pointer halves are fixed in knob units. They are built once here, and drawRotarySlider
// merely scales and turns them.
void TelkLookAndFeel::pathInit()
{
    pointerLeftPath = pointerHalf (1.0f);
    pointerRightPath = pointerHalf (-1.0f);
    emblemPath.loadPathFromData (EditorData::PanelEmblem_path, EditorData::PanelEmblem_pathSize);
}

juce::Font TelkLookAndFeel::bodyFont (float pointHeight) const
{
    return juce::Font (bodyTypeface).withPointHeight (pointHeight);
}

// Grey level of a pointer flank, brightest when the pointer angle equals the light angle. A
// distance of 0 gives 96, a distance of 2 radians gives 20, and beyond about 2.5 the value would
// turn negative and is held at 0. The result therefore fits in a byte. The distance is not wrapped
// at a full turn, so angles one turn apart give different levels.
int TelkLookAndFeel::pointerGreyLevel (float lightAngle, float angle)
{
    const float distance = std::abs (lightAngle - angle);
    const float brightness = 1.0f / 13.0f + 0.3f * (1.0f - distance / 2.0f);
    return juce::jmax (0, juce::roundToInt (255.0f * brightness));
}

void TelkLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                        int,
                                        int,
                                        int width,
                                        int height,
                                        float sliderPosProportional,
                                        float rotaryStartAngle,
                                        float rotaryEndAngle,
                                        juce::Slider& slider)
{
    // Linear between the end stops. With stops at 1.2 pi and 2.8 pi, a position of 0.5 gives 2 pi,
    // which points straight up.
    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // The knob is drawn in a square of 400 units around the origin. In an 80 x 100 component the
    // scale is 0.2, so the body radius of 170 units becomes 34 pixels.
    const float scale = static_cast<float> (juce::jmin (width, height)) / 400.0f;

    juce::Graphics::ScopedSaveState knobSpace (g);
    // Scaling comes first and the shift second, so the shift is in pixels and puts the origin at
    // the middle of the component.
    g.addTransform (juce::AffineTransform::scale (scale).translated (static_cast<float> (width) / 2.0f,
                                                                     static_cast<float> (height) / 2.0f));

    // The shadow's centre lies at -9.5, 10.5, so it shows below and to the left of the body, away
    // from the light at the upper right.
    g.setColour (Colour (0x470E0E0E));
    g.fillEllipse (-182.0f, -162.0f, 345.0f, 345.0f);

    const auto ring = slider.findColour (juce::Slider::backgroundColourId);
    // A fully transparent background colour means no ring. Otherwise 15 units of it show around
    // the body, with a halo of 10 more at 35 percent of its alpha: 255 becomes 89.
    if (ring.getAlpha() != 0)
    {
        g.setColour (ring);
        g.fillEllipse (-185.0f, -185.0f, 370.0f, 370.0f);
        g.setColour (ring.withAlpha (static_cast<juce::uint8> (static_cast<int> (ring.getAlpha() * 0.35))));
        g.fillEllipse (-195.0f, -195.0f, 390.0f, 390.0f);
    }

    g.setColour (Colour (0xFF1E1E1E));
    g.fillEllipse (-170.0f, -170.0f, 340.0f, 340.0f);
    // Painted before the rotation is applied, so this highlight stays at the upper right while the
    // knob turns.
    g.setGradientFill (linearGradient (0xA6FFFFFF, 170.0f, -170.0f, 0x20C0C0C0, -20.0f, 20.0f));
    g.fillEllipse (-170.0f, -170.0f, 340.0f, 340.0f);
    g.setColour (Colour (0xFF1D1D1D));
    g.fillEllipse (-100.0f, -100.0f, 200.0f, 200.0f);

    {
        // The rotation covers just the grooves and the pointer. It must end with this block, or
        // the cap highlight painted afterwards would turn with them.
        juce::Graphics::ScopedSaveState rotated (g);
        g.addTransform (juce::AffineTransform::rotation (angle));

        g.setColour (Colour (0x80000000));
        drawGrooves (g, 4.0f, 5.0f);
        // setOpacity replaces the alpha of the current black instead of multiplying it. The
        // second, wider pass is therefore at 10 percent and gives the grooves soft edges.
        g.setOpacity (0.1f);
        drawGrooves (g, 16.0f, 20.0f);

        // The flanks are shaded from the unrotated light angles and the current angle, so they
        // lighten and darken as the knob turns, as if the lights stood still.
        const auto leftGrey = static_cast<juce::uint8> (pointerGreyLevel (leftLightAngle, angle));
        const auto rightGrey = static_cast<juce::uint8> (pointerGreyLevel (rightLightAngle, angle));
        g.setColour (Colour (leftGrey, leftGrey, leftGrey));
        g.fillPath (pointerLeftPath);
        g.setColour (Colour (rightGrey, rightGrey, rightGrey));
        g.fillPath (pointerRightPath);

        const bool enabled = slider.isEnabled();
        // Disabling the slider lowers the alpha from 0xFF to 0x3F and leaves the hues alone. The
        // radius is 110 units, from -80 to -190, so the darker tone is reached at the pointer's
        // tip.
        g.setGradientFill (radialGradient (Colour (enabled ? 0xFFFFFFEB : 0x3FFFFFEB),
                                           0.0f,
                                           -80.0f,
                                           Colour (enabled ? 0xFFB9B99C : 0x3FB9B99C),
                                           0.0f,
                                           -190.0f));
        g.fillRect (juce::Rectangle<int> (-10, -190, 20, 180));
        g.setColour (Colour (0x54FFFFEB));
        g.fillRect (juce::Rectangle<int> (-10, -190, 20, 180));
        g.setColour (Colour (0x757B7B72));
        g.drawRect (juce::Rectangle<float> (-10.0f, -190.0f, 20.0f, 180.0f), 3.0f);
    }

    // The cap highlight goes over the inner end of the pointer, which reaches in to 10 units from
    // the centre, and makes it appear to lie under the cap.
    g.setGradientFill (radialGradient (Colour (0x2DFFFFFF), -20.0f, 0.0f, Colour (0x0D3C3C3C), 80.0f, -60.0f));
    g.fillEllipse (-100.0f, -100.0f, 200.0f, 200.0f);
}

namespace
{
// Three quarters of the button's height, at most 13: a height of 12 gives 9, and from 18 upwards
// the text stays at 13.
float toggleFontHeight (const juce::Button& button)
{
    return juce::jmin (13.0f, 0.75f * static_cast<float> (button.getHeight()));
}

float lampSizeFor (float fontHeight)
{
    return 1.1f * fontHeight;
}
} // namespace

// Gives the font and area of the caption, which drawToggleButton uses as they are. With a font
// height of 13 the lamp measures 14.3, cut to 14, so the text starts at x 19, just right of the
// lamp's edge at 18.3, and its area ends 2 pixels before the button's right edge.
TelkLookAndFeel::TextPlacement TelkLookAndFeel::toggleCaptionPlacement (const juce::Button& button) const
{
    const float fontHeight = toggleFontHeight (button);
    const int lampSize = static_cast<int> (lampSizeFor (fontHeight));
    return { bodyFont (fontHeight), { lampSize + 5, 0, button.getWidth() - lampSize - 7, button.getHeight() } };
}

void TelkLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto height = static_cast<float> (button.getHeight());
    const float lampSize = lampSizeFor (toggleFontHeight (button));
    const auto caption = toggleCaptionPlacement (button);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (caption.font);
    // Must follow setColour, which would reset the opacity. It fades the caption alone, since the
    // lamp sets its own fills below.
    if (! button.isEnabled())
        g.setOpacity (0.5f);
    g.drawFittedText (button.getButtonText(), caption.area, juce::Justification::centredLeft, 10);

    const float x0 = 4.0f;
    const float y0 = (height - lampSize) / 2.0f;
    // The tick colour contributes nothing but its hue; the lamp supplies its own saturation,
    // brightness and alpha.
    if (button.getToggleState())
        drawLampOn (g, x0, y0, lampSize, button.findColour (juce::ToggleButton::tickColourId).getHue());
    else
        drawLampOff (g, x0, y0, lampSize);
}

// Builds a lit lamp from a glow, a bright core and a wide halo, all around the same centre. hue
// runs from 0 to 1.
void TelkLookAndFeel::drawLampOn (juce::Graphics& g, float x0, float y0, float size, float hue)
{
    const float cx = x0 + size / 2.0f;
    const float cy = y0 + size / 2.0f;
    // The core is inset by k and the halo extends by k. For a size of 14.3, k is 2.86, the core
    // 8.6 wide and the halo 20 wide; with x0 at 4 the halo still starts inside the button, at
    // 1.14.
    const float k = 0.2f * size;

    // The outer point is the corner of the square, so the radius is 0.71 of the size while the
    // circle ends at 0.5. The glow is thus cut off before it has faded out completely.
    g.setGradientFill (radialGradient (Colour (hue, 213.0f / 255.0f, 1.0f, static_cast<juce::uint8> (255)),
                                       cx,
                                       cy,
                                       Colour (hue, 144.0f / 255.0f, 1.0f, static_cast<juce::uint8> (0)),
                                       x0,
                                       y0));
    g.fillEllipse (x0, y0, size, size);
    g.setColour (Colour (0x0D878787));
    g.drawEllipse (x0, y0, size, size, 8.3f);

    // Here the radius is 0.3 of the size, exactly that of the core, so the outer colour is reached
    // at its rim.
    g.setGradientFill (radialGradient (Colour (hue, 56.0f / 255.0f, 1.0f, static_cast<juce::uint8> (255)),
                                       cx,
                                       cy,
                                       Colour (hue, 146.0f / 255.0f, 1.0f, static_cast<juce::uint8> (164)),
                                       x0 + k,
                                       cy));
    g.fillEllipse (x0 + k, y0 + k, 0.6f * size, 0.6f * size);
    g.setColour (Colour (0x3D565656));
    g.drawEllipse (x0 + k, y0 + k, 0.6f * size, 0.6f * size, 2.0f);

    // Painted last and nearly transparent, so it tints the whole lamp and spills a little light
    // around it.
    g.setColour (Colour (hue, 1.0f, 1.0f, static_cast<juce::uint8> (22)));
    g.fillEllipse (x0 - k, y0 - k, 1.4f * size, 1.4f * size);
}

// The unlit lamp keeps its core in the same place and size as drawLampOn, from 0.2 to 0.8 of the
// size, so toggling does not make it jump.
void TelkLookAndFeel::drawLampOff (juce::Graphics& g, float x0, float y0, float size)
{
    const float cx = x0 + size / 2.0f;
    const float cy = y0 + size / 2.0f;
    const float j = 0.05f * size;

    g.setGradientFill (radialGradient (Colour (0xFF000000), cx, cy, Colour (0x70181818), x0, y0));
    g.fillEllipse (x0 + j, y0 + j, 0.9f * size, 0.9f * size);
    g.setColour (Colour (0x166F6F6F));
    g.drawEllipse (x0 + j, y0 + j, 0.9f * size, 0.9f * size, 8.3f);

    // The highlight is moved by j to the right and up, which makes the unlit core look like a dome
    // lit from the upper right.
    g.setGradientFill (radialGradient (Colour (0xE99C9C9C), cx + j, cy - j, Colour (0x23AAAAAA), x0 + 0.25f * size, cy));
    g.fillEllipse (x0 + 0.2f * size, y0 + 0.2f * size, 0.6f * size, 0.6f * size);
    g.setColour (Colour (0x3DA5A5A5));
    g.drawEllipse (x0 + 0.2f * size, y0 + 0.2f * size, 0.6f * size, 0.6f * size, 2.0f);
}

// Draws the plate under the icon. A style other than Dark or Light draws nothing. The gradient
// points are fixed pixel positions, so buttons of different sizes show different parts of the same
// shading.
void TelkLookAndFeel::drawButtonFace (juce::Graphics& g, const juce::DrawableButton& button, int faceStyle, bool isButtonDown)
{
    const auto w = static_cast<float> (button.getWidth());
    const auto h = static_cast<float> (button.getHeight());

    if (faceStyle == Dark)
    {
        g.setColour (Colour (0xFF000000));
        g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 6.0f);
        g.setColour (Colour (0x701F1F1D));
        g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 6.0f, 2.5f);
        g.setGradientFill (linearGradient (0x82616161, 56.0f, 24.0f, 0xFF000000, 17.0f, 90.0f));
        g.fillRoundedRectangle (2.0f, 2.0f, w - 4.0f, h - 4.0f, 5.0f);
        g.setGradientFill (linearGradient (0xBEC1C1C1, 76.0f, 16.0f, 0x1E191919, 52.0f, 56.0f));
        g.drawRoundedRectangle (2.0f, 2.0f, w - 4.0f, h - 4.0f, 5.0f, 1.0f);
    }
    else if (faceStyle == Light)
    {
        g.setColour (Colour (0xFF1D1B18));
        g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 6.0f);
        g.setColour (Colour (0x471F1C12));
        g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 6.0f, 3.0f);
        g.setGradientFill (linearGradient (juce::Colours::beige.getARGB(), 60.0f, 4.0f, 0xCDB2A593, 17.0f, 90.0f));
        g.fillRoundedRectangle (3.0f, 3.0f, w - 6.0f, h - 6.0f, 4.0f);
        g.setGradientFill (linearGradient (0xBEFEF4C5, 80.0f, 15.0f, 0x66736F43, 55.0f, 52.0f));
        g.drawRoundedRectangle (3.0f, 3.0f, w - 6.0f, h - 6.0f, 4.0f, 3.0f);
        // Pressing shows on the light face alone. On a 40 x 40 button the glow has a radius of
        // 19.8 and the filled square's corners lie 21.2 from the centre, so the glow has died away
        // at the corners.
        if (isButtonDown)
        {
            g.setGradientFill (radialGradient (Colour (0xB073FF28), w / 2.0f, h / 2.0f, Colour (0x00000000), 6.0f, 6.0f));
            g.fillRect (5.0f, 5.0f, w - 10.0f, h - 10.0f);
        }
    }
}

// Paints the face first, then the icon over it. A button without a face property gets the dark
// face.
void TelkLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool isMouseOverButton, bool isButtonDown)
{
    const int faceStyle = integerProperty (button, BUTTON_COLOUR, Dark);
    drawButtonFace (g, button, faceStyle, isButtonDown);

    int icon = NoIcon;
    // An absent icon is treated differently from a stored NoIcon. Without the property the base
    // class draws the button over the face; with NoIcon the face stays bare.
    if (button.getProperties().contains (BUTTON_ICON))
        icon = integerProperty (button, BUTTON_ICON, NoIcon);
    else
        juce::LookAndFeel_V2::drawDrawableButton (g, button, isMouseOverButton, isButtonDown);

    juce::Graphics::ScopedSaveState iconSpace (g);
    // NoIcon is given no outline by the table's constructor, so the fill below then has nothing to
    // draw. The path is copied, and the fitting is done by the graphics transform, which leaves
    // the shared outline unscaled.
    auto path = getIconPath (static_cast<ButtonIcon> (icon));
    const auto area = juce::Rectangle<int> (5, 5, juce::jmax (0, button.getWidth() - 10), juce::jmax (0, button.getHeight() - 10)).toFloat();
    g.addTransform (path.getTransformToScaleToFit (area, true, juce::Justification::centred));
    // The icon must contrast with its plate: light on the dark face, dark on the others.
    g.setColour (faceStyle == Dark ? textColour : darkIconColour);
    g.fillPath (path);
}

// The answer comes from the property and not from the label's own font, so a font set on the label
// has no influence here.
juce::Font TelkLookAndFeel::getLabelFont (juce::Label& label)
{
    // Only 1 marks small text; any other value falls back to the default label font.
    return integerProperty (label, LABEL_TEXT_SIZE, 0) == 1 ? smallLabelFont : labelFont;
}

// Chooses the drawing by the group's style property; an absent or unknown value gets the basic
// outline. For GreyWithDivider the panel must come first, as it would otherwise cover the line and
// title.
void TelkLookAndFeel::drawGroupComponentOutline (juce::Graphics& g,
                                                 int width,
                                                 int height,
                                                 const juce::String& text,
                                                 const juce::Justification& position,
                                                 juce::GroupComponent& group)
{
    switch (integerProperty (group, GROUP_TYPE, BasicOutline))
    {
        case GreyWithDivider:
            drawGroupComponentGrey (g, width, height, text, position, group);
            drawHorizontalNamedDivider (g, 0.0f, 0.0f, static_cast<float> (width - 4), static_cast<float> (height), text, position);
            break;
        case GreyPanel:
            drawGroupComponentGrey (g, width, height, text, position, group);
            break;
        case NamedDivider:
            drawHorizontalNamedDivider (g, 0.0f, 0.0f, static_cast<float> (width - 4), static_cast<float> (height), text, position);
            break;
        default:
            drawGroupComponentOutlineBasic (g, width, height, text, position, group);
            break;
    }
}

// Draws a rounded frame whose top edge is interrupted by the title. The positions are computed
// relative to x and the offset is added when drawing.
void TelkLookAndFeel::drawGroupComponentOutlineBasic (juce::Graphics& g,
                                                      int width,
                                                      int height,
                                                      const juce::String& text,
                                                      const juce::Justification& position,
                                                      juce::GroupComponent& group)
{
    constexpr float halfPi = juce::MathConstants<float>::halfPi;
    const auto font = bodyFont (13.0f);
    const float x = 3.0f;
    // Puts the top edge a little above the text's baseline, so the line meets the title at about
    // mid-height.
    const float y = font.getAscent() - 3.0f;
    // The clamps keep a tiny group from producing negative sizes, and the corner radius never
    // exceeds half of either side.
    const float w = juce::jmax (0.0f, static_cast<float> (width) - 6.0f);
    const float h = juce::jmax (0.0f, static_cast<float> (height) - y - 3.0f);
    const float cs = juce::jmin (3.0f, w / 2.0f, h / 2.0f);
    const float cs2 = 2.0f * cs;

    // Text width rounded up plus 8 pixels of air, limited so that 4 pixels of straight line remain
    // on both sides. A 200-pixel group has w 194 and corners of 3, so a 52-pixel text needs 60 and
    // the limit is 180.
    const float titleWidth = text.isEmpty() ? 0.0f
                                            : juce::jlimit (0.0f,
                                                            juce::jmax (0.0f, w - cs2 - 8.0f),
                                                            static_cast<float> (static_cast<int> (std::ceil (font.getStringWidthFloat (text)))) + 8.0f);
    float titleX = cs + 4.0f;
    // With those numbers a left title starts at 7, a centred one at 3 + (194 - 6 - 60) / 2 = 67
    // and a right one at 194 - 3 - 60 - 4 = 127.
    if (position.testFlags (juce::Justification::horizontallyCentred))
        titleX = cs + (w - cs2 - titleWidth) / 2.0f;
    else if (position.testFlags (juce::Justification::right))
        titleX = w - cs - titleWidth - 4.0f;

    juce::Path outline;
    // The path starts at the right end of the title, runs clockwise and stops at its left end. It
    // is left open so that the gap remains; with an empty title the two ends meet. Arc angles
    // count clockwise from the top.
    outline.startNewSubPath (x + titleX + titleWidth, y);
    outline.lineTo (x + w - cs, y);
    outline.addArc (x + w - cs2, y, cs2, cs2, 0.0f, halfPi);
    outline.lineTo (x + w, y + h - cs);
    outline.addArc (x + w - cs2, y + h - cs2, cs2, cs2, halfPi, pi);
    outline.lineTo (x + cs, y + h);
    outline.addArc (x, y + h - cs2, cs2, cs2, pi, pi * 1.5f);
    outline.lineTo (x, y + cs);
    outline.addArc (x, y, cs2, cs2, pi * 1.5f, pi * 2.0f);
    outline.lineTo (x + titleX, y);

    const bool enabled = group.isEnabled();
    g.setColour (group.findColour (juce::GroupComponent::outlineColourId).withMultipliedAlpha (enabled ? 0.8f : 0.4f));
    g.strokePath (outline, juce::PathStrokeType (2.0f));

    g.setColour (group.findColour (juce::GroupComponent::textColourId).withMultipliedAlpha (enabled ? 1.0f : 0.5f));
    g.setFont (font);
    // A title wider than its limited space is shortened with an ellipsis.
    g.drawText (text, juce::roundToInt (x + titleX), 0, juce::roundToInt (titleWidth), 13, juce::Justification::centred, true);
}

// Paints the panel alone. The title is left to the divider, and the look is the same whether or
// not the group is enabled.
void TelkLookAndFeel::drawGroupComponentGrey (juce::Graphics& g,
                                              int width,
                                              int height,
                                              const juce::String&,
                                              const juce::Justification&,
                                              juce::GroupComponent&)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    g.setGradientFill (linearGradient (0xB0404040, 0.0f, h, 0xB0707070, w, 0.0f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);
    // The frame's shading runs against the fill: dark at the top right, where the panel is
    // lightest, and light at the bottom left.
    g.setGradientFill (linearGradient (0x20202020, w, 0.0f, 0x20E0E0E0, 0.0f, h));
    g.drawRoundedRectangle (0.0f, 0.0f, w, h, 2.0f, 2.0f);
}

// Draws a horizontal line with a gap for the title. It uses textColour directly, so neither the
// group's own colours nor its enabled state matter.
void TelkLookAndFeel::drawHorizontalNamedDivider (juce::Graphics& g,
                                                  float x,
                                                  float y,
                                                  float width,
                                                  float,
                                                  const juce::String& text,
                                                  const juce::Justification& position)
{
    const auto font = bodyFont (12.8f);
    const float lineY = y + font.getAscent() - 2.0f;
    const float lineWidth = width - 4.0f;
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (textColour);

    const auto strokeLine = [&] (float fromX, float toX)
    {
        juce::Path line;
        line.startNewSubPath (x + fromX, lineY);
        line.lineTo (x + toX, lineY);
        g.strokePath (line, stroke);
    };

    if (text.isEmpty())
    {
        strokeLine (2.0f, lineWidth + 2.0f);
        return;
    }

    // The gap is the text width rounded up plus 8, so 52 pixels of text give 60. In a group 200
    // wide, width is 196 and the line runs from 2 to 194. The gap then starts at 6 for a left
    // title, 68 for a centred one and 130 for a right one. Left and right titles both keep a
    // 4-pixel stub of line on their outer side.
    const auto gap = static_cast<float> (static_cast<int> (std::ceil (font.getStringWidthFloat (text))) + 8);
    float gapX = 6.0f;
    if (position.testFlags (juce::Justification::horizontallyCentred))
        gapX = (lineWidth - gap) / 2.0f + 2.0f;
    else if (position.testFlags (juce::Justification::right))
        gapX = lineWidth - gap - 2.0f;

    strokeLine (2.0f, gapX);
    strokeLine (gapX + gap, lineWidth + 2.0f);
    g.setFont (font);
    g.drawText (text, juce::roundToInt (x + gapX), juce::roundToInt (y), juce::roundToInt (gap), 13, juce::Justification::centred, true);
}

void TelkLookAndFeel::setKnobLabelStyle (juce::Label& label)
{
    label.setJustificationType (juce::Justification::centredBottom);
}

namespace
{
// A rounded frame a little outside the control, with a faint halo so that it shows on
// the dark knobs as on the grey panels.
class FocusRing final : public juce::FocusOutline::OutlineWindowProperties
{
public:
    explicit FocusRing (juce::Colour colourToUse)
        : colour (colourToUse)
    {
    }

    // Screen coordinates are needed because the outline is a window of its own, not a child
    // painted inside the control.
    juce::Rectangle<int> getOutlineBounds (juce::Component& focused) override
    {
        return focused.getScreenBounds().expanded (TelkLookAndFeel::focusRingMargin);
    }

    void drawOutline (juce::Graphics& g, int width, int height) override
    {
        // The stroke is 2 wide and centred on its path, so an inset of 1 keeps its outer half
        // inside the window. The solid ring goes 1 further in, with a radius of 3 instead of 4 to
        // keep the corners parallel.
        const auto area = juce::Rectangle<int> (width, height).toFloat().reduced (1.0f);
        g.setColour (colour.withMultipliedAlpha (0.3f));
        g.drawRoundedRectangle (area, 4.0f, 2.0f);
        g.setColour (colour);
        g.drawRoundedRectangle (area.reduced (1.0f), 3.0f, 1.25f);
    }

private:
    juce::Colour colour;
};
} // namespace

// Each call makes a new outline that the caller owns, and the outline owns its ring. The ring
// holds a copy of the colour, so it does not depend on this object afterwards.
std::unique_ptr<juce::FocusOutline> TelkLookAndFeel::createFocusOutlineForComponent (juce::Component&)
{
    return std::make_unique<juce::FocusOutline> (std::make_unique<FocusRing> (textColour));
}

// Spreads the lamps evenly over half the colour circle, from red at index 0 to cyan at the last.
// With 5 lamps the step is 0.125, so index 2 gets hue 0.25. A count of 1 would divide by zero, so
// the step is then 0 and the lamp is red.
juce::Colour TelkLookAndFeel::lampColour (int index, int count)
{
    const float hueStep = count > 1 ? 0.5f / static_cast<float> (count - 1) : 0.0f;
    return juce::Colour (static_cast<float> (index) * hueStep, 1.0f, 1.0f, static_cast<juce::uint8> (255));
}

// Draws in the path's own coordinates, so position and scale are up to the transform the caller
// has set. The narrow dark stroke lies on the wide pale one and leaves 1.5 units of it on both
// sides; the translucent fill comes last and darkens the inner part of both.
void TelkLookAndFeel::drawEmblem (juce::Graphics& g) const
{
    g.setColour (textColour.withBrightness (0.8f).withAlpha (static_cast<juce::uint8> (0xB3)));
    g.strokePath (emblemPath, juce::PathStrokeType (5.0f));
    g.setColour (textColour.withBrightness (0.2f));
    g.strokePath (emblemPath, juce::PathStrokeType (2.0f));
    g.setColour (textColour.withBrightness (0.1f).withAlpha (static_cast<juce::uint8> (0x4C)));
    g.fillPath (emblemPath);
}
