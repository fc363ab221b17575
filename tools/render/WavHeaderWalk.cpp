#include "render/WavHeaderWalk.h"

#include <algorithm>
#include <array>
#include <limits>

namespace morvetta::render::WavHeaderWalk
{

namespace
{
// Packs a name as readInt delivers it, first character in the lowest byte: "fmt " becomes
// 0x20746d66. The parameter type admits only four characters and their terminator, and the
// unsigned steps keep the shift into the top byte well defined.
constexpr int chunkName (const char (&name)[5]) noexcept
{
    return static_cast<int> (static_cast<juce::uint32> (static_cast<unsigned char> (name[0]))
                             | static_cast<juce::uint32> (static_cast<unsigned char> (name[1])) << 8
                             | static_cast<juce::uint32> (static_cast<unsigned char> (name[2])) << 16
                             | static_cast<juce::uint32> (static_cast<unsigned char> (name[3])) << 24);
}

// The chunks the reader reads for what they hold, beside the format and the audio data.
bool isMetadataChunk (int type) noexcept
{
    static constexpr std::array<int, 10> metadata { chunkName ("bext"), chunkName ("smpl"), chunkName ("inst"), chunkName ("INST"), chunkName ("cue "), chunkName ("axml"), chunkName ("iXML"), chunkName ("LIST"), chunkName ("acid"), chunkName ("Trkn") };
    return std::find (metadata.begin(), metadata.end(), type) != metadata.end();
}

constexpr char hiddenName[] = "JUNK";

// Reads its source, with the four bytes at each of the positions given reading as the
// name of a chunk of no kind the reader knows.
class HidingStream : public juce::InputStream
{
public:
    HidingStream (std::unique_ptr<juce::InputStream> sourceToRead, std::vector<juce::int64> positions)
        : source (std::move (sourceToRead)), hidden (std::move (positions))
    {
        // read finds its place by binary search, which needs the positions in ascending order.
        std::sort (hidden.begin(), hidden.end());
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }

    int read (void* destination, int maxBytes) override
    {
        // A read may start or stop inside a name, so each byte is tested on its own. With a name
        // at 100 and ten bytes read from 102, the search starts at 99 and finds it; only its last
        // two bytes lie in the block, and the first two bytes there become N and K. The start is
        // taken before reading, which moves the position.
        const auto start = source->getPosition();
        const auto got = source->read (destination, maxBytes);
        auto* bytes = static_cast<char*> (destination);

        // The first name that may overlap what was read starts at most three bytes before it.
        for (auto name = std::lower_bound (hidden.begin(), hidden.end(), start - 3); name != hidden.end() && *name < start + got; ++name)
            for (juce::int64 k = 0; k < 4; ++k)
                if (*name + k >= start && *name + k < start + got)
                    bytes[*name + k - start] = hiddenName[k];

        return got;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    std::vector<juce::int64> hidden;
};

// Ogg Vorbis inside a WAV file: the reader stops at its format chunk.
bool isOggVorbisFormat (int format) noexcept
{
    return (format >= 0x674f && format <= 0x6751) || (format >= 0x676f && format <= 0x6771);
}

// end is the stream position where the chunks stop. It stays 0 for an RF64 file without a ds64
// chunk, so the walk then visits no chunk.
struct Header
{
    bool isRF64 = false;
    juce::uint64 end = 0;
    juce::int64 rf64DataLength = 0;
};

std::optional<Header> readHeader (juce::InputStream& stream)
{
    Header header;
    const auto first = stream.readInt();

    if (first == chunkName ("RF64"))
    {
        stream.skipNextBytes (4);
        header.isRF64 = true;
    }
    else if (first == chunkName ("RIFF"))
    {
        // Unsigned, so that a size over 2 GB does not turn negative. The size counts from just
        // behind itself: 36 in a stream that starts at 0 gives an end of 44.
        const auto length = static_cast<juce::uint32> (stream.readInt());
        header.end = length + static_cast<juce::uint64> (stream.getPosition());
    }
    else
    {
        return std::nullopt;
    }

    const auto riffStart = stream.getPosition();
    if (stream.readInt() != chunkName ("WAVE"))
        return std::nullopt;

    // An RF64 file's sizes stand in its ds64 chunk; without one the reader reads no chunk.
    if (header.isRF64 && stream.readInt() == chunkName ("ds64"))
    {
        const auto length = static_cast<juce::uint32> (stream.readInt());
        if (length < 28)
            return std::nullopt;

        // Worked out before the two sizes are read, as those reads move the position. Chunks are
        // padded to an even length, so 29 bytes take up 30.
        const auto chunkEnd = stream.getPosition() + length + (length & 1);
        header.end = static_cast<juce::uint64> (stream.readInt64()) + static_cast<juce::uint64> (riffStart);
        header.rf64DataLength = stream.readInt64();
        stream.setPosition (chunkEnd);
    }

    return header;
}
} // namespace

Claims claimsOf (juce::InputStream& stream)
{
    Claims claims;
    const auto header = readHeader (stream);
    if (! header.has_value())
        return claims;

    while (static_cast<juce::uint64> (stream.getPosition()) < header->end && ! stream.isExhausted())
    {
        const auto start = stream.getPosition();
        const auto type = stream.readInt();
        const auto length = static_cast<juce::uint32> (stream.readInt());
        auto chunkEnd = stream.getPosition() + length + (length & 1);

        if (type == chunkName ("fmt "))
        {
            const auto format = static_cast<juce::uint16> (stream.readShort());
            const int channels = static_cast<juce::uint16> (stream.readShort());
            claims.mostChannels = std::max (claims.mostChannels.value_or (0), channels);
            if (isOggVorbisFormat (format))
                return claims;
        }
        else if (type == chunkName ("data"))
        {
            const auto length64 = header->rf64DataLength;
            if (header->isRF64 && length64 > 0)
            {
                // The reader adds the size to its position as it stands, which overflows here.
                if (length64 > std::numeric_limits<juce::int64>::max() - 1 - stream.getPosition())
                {
                    claims.unreachableDataSize = length64;
                    return claims;
                }
                chunkEnd = stream.getPosition() + length64 + (length64 & 1);
            }
        }
        else
        {
            if (isMetadataChunk (type))
                claims.metadataChunks.push_back (start);
            // To the reader, any other chunk that ends where it starts ends the file.
            if (chunkEnd <= stream.getPosition())
                break;
        }

        stream.setPosition (chunkEnd);
    }

    return claims;
}

// Takes over the source but does not rewind it: after a walk over the same stream, the caller has
// to set the position back before reading from the start.
std::unique_ptr<juce::InputStream> withChunksHidden (std::unique_ptr<juce::InputStream> source, std::vector<juce::int64> chunkNames)
{
    return std::make_unique<HidingStream> (std::move (source), std::move (chunkNames));
}

} // namespace morvetta::render::WavHeaderWalk
