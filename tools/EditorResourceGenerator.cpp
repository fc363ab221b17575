// Writes the editor's drawn resources at build time: the two emblem outlines in JUCE's
// path stream format and the partner logo as a PNG. It uses no JUCE, so the shared code
// that embeds its output does not have to exist before it runs.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
struct Point
{
    float x, y;
};

// One outline, kept as JUCE's path stream: a winding byte, then 'm', 'l', 'b' and 'c'
// records with little-endian floats, then 'e'.
class PathStream
{
public:
    void moveTo (Point p) { record ('m', { p }); }
    void lineTo (Point p) { record ('l', { p }); }
    void cubicTo (Point c1, Point c2, Point end) { record ('b', { c1, c2, end }); }
    void close() { elements.push_back ({ 'c', {} }); }

    // A full circle of four cubics; clockwise on screen unless reversed, so a reversed
    // circle inside a forward one cuts a hole under non-zero winding.
    void addCircle (Point centre, float radius, bool reversed)
    {
        constexpr float k = 0.5522847f;
        const float d = reversed ? -1.0f : 1.0f;
        const float r = radius;
        const float kr = k * r;
        const auto at = [centre] (float dx, float dy)
        { return Point { centre.x + dx, centre.y + dy }; };

        moveTo (at (0, -r));
        cubicTo (at (d * kr, -r), at (d * r, -kr), at (d * r, 0));
        cubicTo (at (d * r, kr), at (d * kr, r), at (0, r));
        cubicTo (at (-d * kr, r), at (-d * r, kr), at (-d * r, 0));
        cubicTo (at (-d * r, -kr), at (-d * kr, -r), at (0, -r));
        close();
    }

    void addRectangle (Point topLeft, Point bottomRight)
    {
        moveTo (topLeft);
        lineTo ({ bottomRight.x, topLeft.y });
        lineTo (bottomRight);
        lineTo ({ topLeft.x, bottomRight.y });
        close();
    }

    // Maps every point, control points included (JUCE's bounds include them), so that
    // the outline's bounds become exactly the given box.
    void fitInto (Point boxTopLeft, Point boxBottomRight)
    {
        Point low { 1.0e9f, 1.0e9f }, high { -1.0e9f, -1.0e9f };
        forEachPoint ([&] (Point& p)
                      {
                          low = { std::min (low.x, p.x), std::min (low.y, p.y) };
                          high = { std::max (high.x, p.x), std::max (high.y, p.y) }; });
        const float sx = (boxBottomRight.x - boxTopLeft.x) / (high.x - low.x);
        const float sy = (boxBottomRight.y - boxTopLeft.y) / (high.y - low.y);
        forEachPoint ([&] (Point& p)
                      { p = { boxTopLeft.x + (p.x - low.x) * sx, boxTopLeft.y + (p.y - low.y) * sy }; });
    }

    bool write (const std::string& fileName) const
    {
        std::ofstream out (fileName, std::ios::binary);
        out.put ('n');
        for (const auto& element : elements)
        {
            out.put (element.type);
            for (const auto& p : element.points)
            {
                writeFloat (out, p.x);
                writeFloat (out, p.y);
            }
        }
        out.put ('e');
        return out.good();
    }

private:
    struct Element
    {
        char type;
        std::vector<Point> points;
    };

    void record (char type, std::vector<Point> points) { elements.push_back ({ type, std::move (points) }); }

    template<typename Function>
    void forEachPoint (Function&& function)
    {
        for (auto& element : elements)
            for (auto& p : element.points)
                function (p);
    }

    static void writeFloat (std::ofstream& out, float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        for (int shift = 0; shift < 32; shift += 8)
            out.put (static_cast<char> ((bits >> shift) & 0xff));
    }

    std::vector<Element> elements;
};

// Two interlocking rings, two echoes of one sound, joined by a bar: the panel's
// background emblem, stretched over the box the panel paints it in.
PathStream panelEmblem()
{
    PathStream path;
    for (const float centreX : { 0.5f, 1.126f })
    {
        path.addCircle ({ centreX, 0.5f }, 0.5f, false);
        path.addCircle ({ centreX, 0.5f }, 0.38f, true);
    }
    path.addRectangle ({ 0.16f, 0.47f }, { 1.466f, 0.53f });
    path.fitInto ({ 221.05f, 385.9f }, { 708.65f, 685.8f });
    return path;
}

// A T in a ring, the maker's initial; the logo fits it to its own size.
PathStream logoEmblem()
{
    PathStream path;
    path.addCircle ({ 0.5f, 0.5f }, 0.5f, false);
    path.addCircle ({ 0.5f, 0.5f }, 0.42f, true);
    path.addRectangle ({ 0.24f, 0.26f }, { 0.76f, 0.36f });
    path.addRectangle ({ 0.45f, 0.36f }, { 0.55f, 0.8f });
    path.fitInto ({ 0.0f, 0.0f }, { 100.0f, 100.0f });
    return path;
}

// The partner logo: a beige ring with a tail and three falling level bars on a dark
// rounded badge, drawn by 4 x 4 supersampling.
class PartnerLogo
{
public:
    static constexpr int width = 140;
    static constexpr int height = 83;

    std::vector<std::uint8_t> render() const
    {
        std::vector<std::uint8_t> rows;
        rows.reserve (static_cast<size_t> (height * (width * 4 + 1)));
        for (int y = 0; y < height; ++y)
        {
            rows.push_back (0); // filter: none
            for (int x = 0; x < width; ++x)
                for (auto channel : pixel (x, y))
                    rows.push_back (channel);
        }
        return rows;
    }

private:
    enum class Ink
    {
        none,
        badge,
        mark
    };

    static Ink inkAt (float x, float y)
    {
        if (! insideRoundedRectangle (x, y, 1.0f, 1.0f, 138.0f, 81.0f, 14.0f))
            return Ink::none;
        const float ringDistance = std::hypot (x - 42.0f, y - 41.5f);
        if (ringDistance <= 26.0f && ringDistance >= 17.0f)
            return Ink::mark;
        if (insideTail (x, y))
            return Ink::mark;
        for (const auto& bar : bars)
            if (x >= bar[0] && x <= bar[0] + 9.0f && y >= bar[1] && y <= 64.0f)
                return Ink::mark;
        return Ink::badge;
    }

    static bool insideRoundedRectangle (float x, float y, float left, float top, float w, float h, float corner)
    {
        const float cx = std::clamp (x, left + corner, left + w - corner);
        const float cy = std::clamp (y, top + corner, top + h - corner);
        return x >= left && x <= left + w && y >= top && y <= top + h && std::hypot (x - cx, y - cy) <= corner;
    }

    // A stroke 7 wide from the ring's lower right towards the badge's corner.
    static bool insideTail (float x, float y)
    {
        const Point from { 52.0f, 52.0f }, to { 68.0f, 69.0f };
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float t = std::clamp (((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot (x - (from.x + t * dx), y - (from.y + t * dy)) <= 3.5f;
    }

    static std::array<std::uint8_t, 4> pixel (int x, int y)
    {
        int badge = 0, mark = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
            {
                const auto ink = inkAt (static_cast<float> (x) + (static_cast<float> (sx) + 0.5f) / 4.0f,
                                        static_cast<float> (y) + (static_cast<float> (sy) + 0.5f) / 4.0f);
                badge += ink == Ink::badge ? 1 : 0;
                mark += ink == Ink::mark ? 1 : 0;
            }
        const int covered = badge + mark;
        if (covered == 0)
            return { 0, 0, 0, 0 };
        const auto mix = [&] (int badgeLevel, int markLevel)
        { return static_cast<std::uint8_t> ((badge * badgeLevel + mark * markLevel) / covered); };
        return { mix (0x22, 0xF2), mix (0x1E, 0xDC), mix (0x1C, 0xB8), static_cast<std::uint8_t> (covered * 255 / 16) };
    }

    static constexpr std::array<std::array<float, 2>, 3> bars { { { 82.0f, 20.0f }, { 98.0f, 31.0f }, { 114.0f, 42.0f } } };
};

void appendBigEndian (std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<std::uint8_t> ((value >> shift) & 0xff));
}

void appendChunk (std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data)
{
    appendBigEndian (png, static_cast<std::uint32_t> (data.size()));
    const auto typeStart = png.size();
    png.insert (png.end(), type, type + 4);
    png.insert (png.end(), data.begin(), data.end());
    const auto crc = crc32 (0, png.data() + typeStart, static_cast<uInt> (png.size() - typeStart));
    appendBigEndian (png, static_cast<std::uint32_t> (crc));
}

bool writePng (const std::string& fileName, int width, int height, const std::vector<std::uint8_t>& rows)
{
    std::vector<std::uint8_t> header;
    appendBigEndian (header, static_cast<std::uint32_t> (width));
    appendBigEndian (header, static_cast<std::uint32_t> (height));
    header.insert (header.end(), { 8, 6, 0, 0, 0 }); // 8-bit RGBA, deflate, no interlace

    uLongf compressedSize = compressBound (static_cast<uLong> (rows.size()));
    std::vector<std::uint8_t> compressed (compressedSize);
    if (compress2 (compressed.data(), &compressedSize, rows.data(), static_cast<uLong> (rows.size()), 9) != Z_OK)
        return false;
    compressed.resize (compressedSize);

    std::vector<std::uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    appendChunk (png, "IHDR", header);
    appendChunk (png, "IDAT", compressed);
    appendChunk (png, "IEND", {});

    std::ofstream out (fileName, std::ios::binary);
    out.write (reinterpret_cast<const char*> (png.data()), static_cast<std::streamsize> (png.size()));
    return out.good();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }

    const std::string folder = argv[1];
    const bool written = panelEmblem().write (folder + "/PanelEmblem.path")
                         && logoEmblem().write (folder + "/LogoEmblem.path")
                         && writePng (folder + "/PartnerLogo.png", PartnerLogo::width, PartnerLogo::height, PartnerLogo().render());
    if (! written)
        std::cerr << "could not write the editor resources into " << folder << "\n";
    return written ? 0 : 1;
}
