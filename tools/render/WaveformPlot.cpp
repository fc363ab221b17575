/*
 * Draws a render as a picture of four stacked panels, the waveforms of input and output and then
 * their spectrograms, and saves it as a PNG. draw lays out the rows, and for each one drawPanel
 * puts down the title and frame before the content goes on top. The panels share one time axis, as
 * long as the longer buffer, so a moment stands at the same x in all four. save is separate and
 * takes a finished image.
 */
#include "render/WaveformPlot.h"

#include <juce_dsp/juce_dsp.h>

namespace morvetta::render
{

namespace
{
constexpr int width = 1200;
constexpr int rowHeight = 180;
constexpr int titleHeight = 20;
constexpr int fftOrder = 11;
// 2048 samples, about 43 ms at 48000 Hz, with bins about 23.4 Hz apart.
constexpr int fftSize = 1 << fftOrder;
constexpr double lowestHz = 30.0;

const juce::Colour background { 0xff14161a };
const juce::Colour leftColour { 0xff5fb4ff };
const juce::Colour rightColour { 0xffffa64d };

// Dark blue through red to pale yellow, for -90 dB to 0 dB.
juce::Colour heat (float level)
{
    // The limit keeps louder or quieter levels at the ends of the scale: 0 gives a dark blue of
    // hue 0.66, 1 a bright, paler yellow of hue 0.11.
    const float x = juce::jlimit (0.0f, 1.0f, level);
    return juce::Colour::fromHSV (0.66f - 0.55f * x, 0.9f - 0.5f * x * x, 0.15f + 0.85f * x, 1.0f);
}
} // namespace

juce::Image WaveformPlot::draw (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate)
{
    const int rows = 4;
    juce::Image image (juce::Image::RGB, width, rows * (rowHeight + titleHeight), true);
    juce::Graphics g (image);
    g.fillAll (background);

    // An output with a tail is longer than its input; the input's panels then stay empty on the
    // right instead of being stretched.
    const int total = std::max (input.getNumSamples(), output.getNumSamples());
    const juce::String seconds = juce::String (total / sampleRate, 2) + " s";
    auto area = image.getBounds();

    // Each call cuts the next 200 pixels off the top of area, so the order of the calls is the
    // order of the panels.
    auto nextRow = [&area]
    { return area.removeFromTop (rowHeight + titleHeight); };
    auto row = nextRow();
    drawPanel (g, row, "Input waveform (left blue, right orange), " + seconds);
    drawWaveform (g, row.withTrimmedTop (titleHeight), input, total);
    row = nextRow();
    drawPanel (g, row, "Output waveform");
    drawWaveform (g, row.withTrimmedTop (titleHeight), output, total);
    row = nextRow();
    drawPanel (g, row, "Input spectrogram, 30 Hz to " + juce::String (sampleRate / 2000.0, 1) + " kHz (log), -90 to 0 dB");
    drawSpectrogram (g, row.withTrimmedTop (titleHeight), input, total, sampleRate);
    row = nextRow();
    drawPanel (g, row, "Output spectrogram");
    drawSpectrogram (g, row.withTrimmedTop (titleHeight), output, total, sampleRate);

    return image;
}

void WaveformPlot::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title)
{
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.setFont (juce::Font (14.0f));
    // area is this method's own copy. Cutting the title off it leaves the part to frame, the same
    // rectangle that draw passes on for the content.
    g.drawText (title, area.removeFromTop (titleHeight).reduced (6, 0), juce::Justification::centredLeft);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.drawRect (area);
}

void WaveformPlot::drawWaveform (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& samples, int totalSamples)
{
    const float middle = static_cast<float> (area.getCentreY());
    // Two pixels stay free at the top and bottom, so full scale does not cover the frame: a height
    // of 180 gives 88.
    const float half = static_cast<float> (area.getHeight()) * 0.5f - 2.0f;
    const juce::Colour colours[] = { leftColour.withAlpha (0.8f), rightColour.withAlpha (0.6f) };

    // Channels beyond the second are not drawn, as there are only two colours.
    for (int channel = 0; channel < std::min (2, samples.getNumChannels()); ++channel)
    {
        g.setColour (colours[channel]);
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // The product needs 64 bits: at x = 1199, 1800000 samples already pass what an int
            // holds.
            const int start = static_cast<int> (static_cast<juce::int64> (x) * totalSamples / area.getWidth());
            const int end = std::min (samples.getNumSamples(), static_cast<int> (static_cast<juce::int64> (x + 1) * totalSamples / area.getWidth()));
            // Skips columns past the end of a shorter buffer, and those that hold no sample: with
            // 600 samples over 1200 columns, column 0 covers none and column 1 covers sample 0.
            if (end <= start)
                continue;

            const auto range = juce::FloatVectorOperations::findMinAndMax (samples.getReadPointer (channel, start), end - start);
            const float top = middle - juce::jlimit (-1.0f, 1.0f, range.getEnd()) * half;
            const float bottom = middle - juce::jlimit (-1.0f, 1.0f, range.getStart()) * half;
            // At least one pixel high, so that silence shows as a line along the middle.
            g.drawVerticalLine (area.getX() + x, top, std::max (bottom, top + 1.0f));
        }
    }
}

void WaveformPlot::drawSpectrogram (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& samples, int totalSamples, double sampleRate)
{
    juce::dsp::FFT fft (fftOrder);
    juce::dsp::WindowingFunction<float> window (fftSize, juce::dsp::WindowingFunction<float>::hann);
    // Twice the transform's size, because JUCE's frequency-only transform uses the second half as
    // working space.
    std::vector<float> frame (2 * fftSize);
    const double nyquist = sampleRate / 2.0;

    for (int x = 0; x < area.getWidth(); ++x)
    {
        const int centre = static_cast<int> (static_cast<juce::int64> (x) * totalSamples / area.getWidth());
        // The transform left the last column's spectrum here, and the loop below adds to what it
        // finds. Places before the start or past the end of the samples stay zero and so count as
        // silence.
        std::fill (frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < fftSize; ++i)
        {
            const int at = centre - fftSize / 2 + i;
            // The channels are averaged into one, so equal and opposite signals cancel: 0.5 and
            // -0.5 add up to nothing in the picture.
            if (at >= 0 && at < samples.getNumSamples())
                for (int channel = 0; channel < samples.getNumChannels(); ++channel)
                    frame[static_cast<size_t> (i)] += samples.getSample (channel, at) / static_cast<float> (samples.getNumChannels());
        }

        window.multiplyWithWindowingTable (frame.data(), fftSize);
        fft.performFrequencyOnlyForwardTransform (frame.data());

        for (int y = 0; y < area.getHeight(); ++y)
        {
            // Taken at the middle of the pixel and counted from the bottom. The scale is
            // logarithmic: at 48000 Hz, a proportion of 0.5 gives 30 * sqrt(800), about 849 Hz,
            // which falls in bin 36.
            const double proportion = 1.0 - (y + 0.5) / area.getHeight();
            const double hz = lowestHz * std::pow (nyquist / lowestHz, proportion);
            const auto bin = juce::jlimit (0, fftSize / 2, static_cast<int> (hz / nyquist * (fftSize / 2)));
            const float magnitude = frame[static_cast<size_t> (bin)] / (fftSize / 4.0f);
            const float dB = juce::Decibels::gainToDecibels (magnitude, -90.0f);
            // Maps the decibels onto heat's scale: -90 gives 0, -45 gives 0.5.
            g.setColour (heat ((dB + 90.0f) / 90.0f));
            g.fillRect (area.getX() + x, area.getY() + y, 1, 1);
        }
    }
}

juce::Result WaveformPlot::save (const juce::Image& image, const juce::File& file)
{
    // The image goes to a temporary file first, so a failed write leaves an existing plot as it
    // was. The inner block closes the stream before the move, which needs the file complete and no
    // longer open.
    juce::TemporaryFile temporary (file);
    {
        auto stream = temporary.getFile().createOutputStream();
        juce::PNGImageFormat png;
        if (stream == nullptr || ! png.writeImageToStream (image, *stream))
            return juce::Result::fail ("cannot write the plot " + file.getFullPathName());
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot move the plot into " + file.getFullPathName());

    return juce::Result::ok();
}

} // namespace morvetta::render
