#pragma once

#include "lookandfeel/TelkIcons.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The one drawing style of the editor: knobs, lamps, icon buttons, group boxes and label
// fonts, plus the typefaces, palette and paths that the main panel paints with.
// Components pick a style through the integer properties keyed by the identifiers below.
class TelkLookAndFeel : public juce::LookAndFeel_V3
    , public TelkIcons
{
public:
    enum ButtonStyle
    {
        Light = 0,
        Dark = 1
    };

    enum GroupStyle
    {
        BasicOutline = 0,
        GreyWithDivider = 1,
        GreyPanel = 2,
        NamedDivider = 3
    };

    static const juce::Identifier GROUP_TYPE;
    static const juce::Identifier LABEL_TEXT_SIZE;
    static const juce::Identifier BUTTON_COLOUR;
    static const juce::Identifier BUTTON_ICON;

    TelkLookAndFeel();
    ~TelkLookAndFeel() override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton, bool isButtonDown) override;
    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getLabelFont (juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;
    void drawGroupComponentOutline (juce::Graphics& g,
                                    int width,
                                    int height,
                                    const juce::String& text,
                                    const juce::Justification& position,
                                    juce::GroupComponent& group) override;

    void drawGroupComponentOutlineBasic (juce::Graphics& g,
                                         int width,
                                         int height,
                                         const juce::String& text,
                                         const juce::Justification& position,
                                         juce::GroupComponent& group);
    static void drawGroupComponentGrey (juce::Graphics& g,
                                        int width,
                                        int height,
                                        const juce::String& text,
                                        const juce::Justification& position,
                                        juce::GroupComponent& group);
    void drawHorizontalNamedDivider (juce::Graphics& g,
                                     float x,
                                     float y,
                                     float width,
                                     float height,
                                     const juce::String& text,
                                     const juce::Justification& position);

    static void setKnobLabelStyle (juce::Label& label);

    // The ring around the control that has the keyboard focus, in the text colour.
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component& component) override;
    static constexpr int focusRingMargin = 2;

    // The font and the area in which drawToggleButton writes a button's caption.
    struct TextPlacement
    {
        juce::Font font;
        juce::Rectangle<int> area;
    };
    TextPlacement toggleCaptionPlacement (const juce::Button& button) const;

    // Grey level (0 to 255) of a pointer half lit from lightAngle when the knob points at angle.
    static int pointerGreyLevel (float lightAngle, float angle);

    float leftLightAngle;
    float rightLightAngle;
    juce::Typeface::Ptr bodyTypeface;
    juce::Typeface::Ptr titleTypeface;
    juce::Font titleFont;
    juce::Font headingFont;
    juce::Font labelFont;
    juce::Font smallLabelFont;
    juce::Path pointerLeftPath;
    juce::Path pointerRightPath;
    juce::Path emblemPath;
    juce::Colour textColour;
    juce::Colour darkIconColour;
    juce::Colour backgroundLowColour;
    juce::Colour backgroundHighColour;
    // The rings that show limiting: RMS limiting orange red, peak limiting red.
    juce::Colour rmsActivityColour { 0xFFFF4500 };
    juce::Colour peakActivityColour { 0xFFFF0000 };

    // The lamp colour of choice index of count: hues from red halfway round to cyan.
    static juce::Colour lampColour (int index, int count);
    // The main panel's emblem: stroked broad and narrow and filled, in shades of the text colour.
    void drawEmblem (juce::Graphics& g) const;

private:
    void pathInit();
    juce::Font bodyFont (float pointHeight) const;
    void drawLampOn (juce::Graphics& g, float x0, float y0, float size, float hue);
    void drawLampOff (juce::Graphics& g, float x0, float y0, float size);
    void drawButtonFace (juce::Graphics& g, const juce::DrawableButton& button, int faceStyle, bool isButtonDown);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TelkLookAndFeel)
};
