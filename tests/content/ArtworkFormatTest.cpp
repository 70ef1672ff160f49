// The committed pictures and icons are read by decoders that are picky about
// layout (JFIF version, sampling, markers, BMP and ICO headers), so their bytes
// are checked here directly, without any image library.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty vector, not an error, so callers assert a size or a
// successful walk before they trust the contents.
Bytes ReadSourceFile(const std::string& relativePath)
{
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Indexing with at() makes a read past the end throw, which fails the test instead of reading
// stray memory.
std::uint32_t BigEndian16(const Bytes& bytes, std::size_t at) { return (bytes.at(at) << 8) | bytes.at(at + 1); }

std::uint32_t LittleEndian16(const Bytes& bytes, std::size_t at) { return bytes.at(at) | (bytes.at(at + 1) << 8); }

std::uint32_t LittleEndian32(const Bytes& bytes, std::size_t at)
{
    // The halves are already unsigned 32-bit values, so shifting the upper one by 16 cannot run
    // into a sign bit.
    return LittleEndian16(bytes, at) | (LittleEndian16(bytes, at + 2) << 16);
}

std::int32_t LittleEndianSigned32(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(LittleEndian32(bytes, at));
}

// The size test must come first because std::equal reads as many bytes as the prefix has. The cast
// matters where char is signed: '\x89' would be negative there and never equal the byte 0x89.
bool StartsWith(const Bytes& bytes, const std::string& prefix)
{
    return bytes.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), bytes.begin(),
            [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
}

// ---- JPEG ------------------------------------------------------------------

struct JpegComponent {
    int Id;
    int Horizontal;
    int Vertical;
};

// Filled step by step while the markers are walked. When Walked is false the walk stopped early,
// and the other fields hold just what was met before that point or their defaults.
struct JpegFacts {
    bool Walked = false; // SOI ... SOS found, every segment inside the file
    bool Baseline = false; // SOF0 and no other frame type
    int Precision = 0;
    int Width = 0;
    int Height = 0;
    std::vector<JpegComponent> Components;
    std::optional<std::pair<int, int>> JfifVersion;
    std::optional<int> AdobeTransform;
    bool HasExif = false;
    bool ExifIsReadable = false;
    bool HasXmp = false;
    bool EndsWithEoi = false;
};

// A TIFF header and a first IFD that fit inside the segment.
bool IsReadableTiff(const Bytes& tiff)
{
    // Only the little-endian form passes, "II*" and a zero byte; a big-endian "MM" header counts
    // as unreadable. The size test also covers the index 3 and the directory offset in bytes 4 to
    // 7.
    if (tiff.size() < 8 || !(StartsWith(tiff, "II*") && tiff[3] == 0)) {
        return false;
    }
    const std::uint32_t ifd = LittleEndian32(tiff, 4);
    if (ifd + 2 > tiff.size()) {
        return false;
    }
    const std::uint32_t entries = LittleEndian16(tiff, ifd);
    // A directory is a 2-byte count, 12 bytes for each entry and a 4-byte link to the next one.
    // With one entry at offset 8 the data must have at least 8 + 2 + 12 + 4 = 26 bytes.
    return entries > 0 && ifd + 2 + entries * 12 + 4 <= tiff.size();
}

// The payload starts after the segment's length field, so the indexes here count from the
// identifier. Segments with other identifiers leave the facts unchanged.
void ReadApplicationSegment(int marker, const Bytes& payload, JpegFacts& facts)
{
    // The lengths are passed explicitly because the identifiers contain zero bytes, at which a
    // string built from the literal alone would end.
    const std::string exif("Exif\0\0", 6);
    const std::string xmp("http://ns.adobe.com/xap/1.0/\0", 29);
    // The identifier takes bytes 0 to 4, the major version byte 5 and the minor byte 6, hence at
    // least 7 bytes.
    if (marker == 0xE0 && StartsWith(payload, std::string("JFIF\0", 5)) && payload.size() >= 7) {
        facts.JfifVersion = std::make_pair(payload[5], payload[6]);
    } else if (marker == 0xEE && StartsWith(payload, "Adobe") && payload.size() >= 12) {
        // Byte 11 follows the 5-byte name and three 16-bit fields.
        facts.AdobeTransform = payload[11];
    } else if (marker == 0xE1 && StartsWith(payload, exif)) {
        facts.HasExif = true;
        // Offsets inside TIFF data count from its own header, so the 6-byte Exif identifier has to
        // be cut off before the check.
        facts.ExifIsReadable = IsReadableTiff(Bytes(payload.begin() + 6, payload.end()));
    } else if (marker == 0xE1 && StartsWith(payload, xmp)) {
        const std::string packet(payload.begin() + 29, payload.end());
        // The identifier alone is not enough: the packet must also contain the opening of its root
        // element.
        facts.HasXmp = packet.find("<x:xmpmeta") != std::string::npos;
    }
}

// Each component takes three bytes from byte 6 on: the id, the sampling factors and a table number
// that is not kept. A payload too short for its component count throws through at().
void ReadFrameHeader(int marker, const Bytes& payload, JpegFacts& facts)
{
    facts.Baseline = marker == 0xC0;
    facts.Precision = payload.at(0);
    facts.Height = static_cast<int>(BigEndian16(payload, 1));
    facts.Width = static_cast<int>(BigEndian16(payload, 3));
    const int count = payload.at(5);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 6 + static_cast<std::size_t>(i) * 3;
        // The high half of the byte is the horizontal factor and the low half the vertical one, so
        // 0x21 means 2 across and 1 down.
        facts.Components.push_back({ payload.at(at), payload.at(at + 1) >> 4, payload.at(at + 1) & 0x0F });
    }
}

bool IsFrameMarker(int marker)
{
    // The three excluded values lie inside the range but do not start a frame: C4 holds Huffman
    // tables, C8 is reserved and CC holds arithmetic coding conditions.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the markers from SOI up to the start of the scan.
JpegFacts ReadJpeg(const Bytes& bytes)
{
    JpegFacts facts;
    // Looks at the last two bytes of the file itself, so anything appended after the end marker
    // makes this false. It is set before the signature test and does not depend on the walk.
    facts.EndsWithEoi = bytes.size() >= 2 && bytes[bytes.size() - 2] == 0xFF && bytes.back() == 0xD9;
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return facts;
    }
    int frames = 0;
    // The condition leaves room for a marker and its length field. Running out of bytes without
    // meeting a scan ends the loop with Walked still false.
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        if (bytes[at] != 0xFF) {
            return facts;
        }
        const int marker = bytes[at + 1];
        const std::size_t length = BigEndian16(bytes, at + 2);
        // The length counts its own two bytes but not the marker, so less than 2 is impossible.
        // For a segment at 2 with length 16, the payload is bytes 6 to 19 and the next marker is
        // at 20.
        if (length < 2 || at + 2 + length > bytes.size()) {
            return facts;
        }
        const Bytes payload(
            bytes.begin() + static_cast<long>(at + 4), bytes.begin() + static_cast<long>(at + 2 + length));
        // The walk has to end here, as the compressed data after the scan header is not divided
        // into segments with lengths.
        if (marker == 0xDA) {
            facts.Walked = true;
            // ReadFrameHeader overwrites Baseline for each frame header, so the count is what
            // turns down a file with more than one.
            facts.Baseline = facts.Baseline && frames == 1;
            return facts;
        }
        if (IsFrameMarker(marker)) {
            ++frames;
            ReadFrameHeader(marker, payload, facts);
        } else if (marker >= 0xE0 && marker <= 0xEF) {
            ReadApplicationSegment(marker, payload, facts);
        }
        at += 2 + length;
    }
    return facts;
}

struct JpegExpectation {
    const char* Path;
    int Width;
    int Height;
    int LumaSampling; // both ways; chroma is always 1x1
    int JfifMinorVersion;
    bool Adobe;
    bool PhotoMetadata;
};

// GoogleTest finds this overload by the parameter's type and prints the path in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const JpegExpectation& expected, std::ostream* out) { *out << expected.Path; }

class ShippedJpeg : public testing::TestWithParam<JpegExpectation> { };

TEST_P(ShippedJpeg, HasTheLayoutItsReaderExpects)
{
    const JpegExpectation& expected = GetParam();
    const JpegFacts facts = ReadJpeg(ReadSourceFile(expected.Path));
    // Fatal, because the facts compared below mean little if the walk broke off.
    ASSERT_TRUE(facts.Walked) << "markers do not lead to a scan";
    EXPECT_TRUE(facts.EndsWithEoi);
    EXPECT_TRUE(facts.Baseline);
    EXPECT_EQ(facts.Precision, 8);
    EXPECT_EQ(facts.Width, expected.Width);
    EXPECT_EQ(facts.Height, expected.Height);

    // Fatal as well, since the loop indexes three components.
    ASSERT_EQ(facts.Components.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The first component is luma. A factor of 2 against chroma's 1 means chroma is stored at
        // half the resolution in both directions; 1 means full resolution for all three.
        const int sampling = i == 0 ? expected.LumaSampling : 1;
        EXPECT_EQ(facts.Components[i].Horizontal, sampling) << "component " << i;
        EXPECT_EQ(facts.Components[i].Vertical, sampling) << "component " << i;
    }

    ASSERT_TRUE(facts.JfifVersion.has_value()) << "no JFIF APP0";
    EXPECT_EQ(facts.JfifVersion->first, 1);
    EXPECT_EQ(facts.JfifVersion->second, expected.JfifMinorVersion);

    EXPECT_EQ(facts.AdobeTransform.has_value(), expected.Adobe);
    if (expected.Adobe && facts.AdobeTransform) {
        EXPECT_EQ(*facts.AdobeTransform, 1) << "components must be marked YCbCr";
    }
    EXPECT_EQ(facts.HasExif, expected.PhotoMetadata);
    EXPECT_EQ(facts.HasXmp, expected.PhotoMetadata);
    if (facts.HasExif) {
        EXPECT_TRUE(facts.ExifIsReadable);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShippedJpeg,
    testing::Values(JpegExpectation { "brand/pictures/default.jpg", 228, 255, 2, 1, false, false },
        JpegExpectation { "brand/pictures/pic00.jpg", 176, 186, 1, 2, true, true },
        JpegExpectation { "brand/pictures/pic01.jpg", 214, 186, 1, 2, true, false },
        JpegExpectation { "brand/pictures/pic02.jpg", 214, 178, 1, 2, true, false },
        JpegExpectation { "brand/pictures/pic10.jpg", 168, 186, 1, 2, true, true },
        JpegExpectation { "brand/pictures/pic11.jpg", 214, 182, 1, 2, true, false }),
    [](const testing::TestParamInfo<JpegExpectation>& info) {
        // Test names may not contain slashes or dots, so only the part between them is kept:
        // "brand/pictures/pic00.jpg" becomes "pic00". The base names must therefore stay unique in
        // this list.
        const std::string path = info.param.Path;
        const std::size_t name = path.rfind('/') + 1;
        return path.substr(name, path.rfind('.') - name);
    });

TEST(JpegReader, RejectsWhatIsNotAJpeg)
{
    // Empty input and a BMP both fail at the signature. The shortened picture below keeps its
    // signature, so there the walk itself has to stop before a scan.
    EXPECT_FALSE(ReadJpeg(Bytes {}).Walked);
    EXPECT_FALSE(ReadJpeg(ReadSourceFile("brand/pictures/logo.bmp")).Walked);
    Bytes cut = ReadSourceFile("brand/pictures/pic00.jpg");
    cut.resize(40); // inside the first segment
    EXPECT_FALSE(ReadJpeg(cut).Walked);
}

// ---- logo BMP --------------------------------------------------------------

constexpr int kLogoWidth = 140;
constexpr int kLogoHeight = 84;

struct Rgb {
    int Red, Green, Blue;
};

constexpr Rgb kKey { 246, 9, 255 };

// Comparing squares avoids a root. A colour off by 30 in red and 40 in green gives 900 + 1600 =
// 2500, a distance of 50.
int DistanceSquaredToKey(const Rgb& colour)
{
    const int dr = colour.Red - kKey.Red, dg = colour.Green - kKey.Green, db = colour.Blue - kKey.Blue;
    return dr * dr + dg * dg + db * db;
}

// Row 0 is the bottom row: the file stores rows bottom-up.
Rgb LogoPixelFromBottom(const Bytes& bmp, int x, int rowFromBottom)
{
    // Rows need no padding term because 140 x 3 = 420 bytes is already a multiple of 4. Pixel x 1
    // in row 2 starts at 54 + 840 + 3 = 897. Another width may need padded rows here.
    const std::size_t at
        = 54 + static_cast<std::size_t>(rowFromBottom) * kLogoWidth * 3 + static_cast<std::size_t>(x) * 3;
    // A BMP stores blue, green, red, so the bytes are picked in reverse.
    return Rgb { bmp.at(at + 2), bmp.at(at + 1), bmp.at(at) };
}

TEST(ShippedLogo, IsAnUncompressedBottomUp24BitBmp)
{
    const Bytes bmp = ReadSourceFile("brand/pictures/logo.bmp");
    // 54 header bytes plus 84 rows of 420 bytes. A different size ends the test before the header
    // fields are read.
    ASSERT_EQ(bmp.size(), 35334u);
    EXPECT_TRUE(StartsWith(bmp, "BM"));
    EXPECT_EQ(LittleEndian32(bmp, 2), bmp.size());
    EXPECT_EQ(LittleEndian32(bmp, 6), 0u);
    EXPECT_EQ(LittleEndian32(bmp, 10), 54u);
    EXPECT_EQ(LittleEndian32(bmp, 14), 40u);
    EXPECT_EQ(LittleEndianSigned32(bmp, 18), kLogoWidth);
    EXPECT_EQ(LittleEndianSigned32(bmp, 22), kLogoHeight) << "positive height: rows bottom-up";
    EXPECT_EQ(LittleEndian16(bmp, 26), 1u);
    EXPECT_EQ(LittleEndian16(bmp, 28), 24u);
    EXPECT_EQ(LittleEndian32(bmp, 30), 0u) << "BI_RGB";
    const std::uint32_t imageSize = LittleEndian32(bmp, 34);
    // An uncompressed BMP may leave its image size field at 0, so both forms are accepted.
    EXPECT_TRUE(imageSize == 0 || imageSize == 35334u - 54u);
}

TEST(ShippedLogo, KeyColourIsTheBackgroundWithNoFringe)
{
    const Bytes bmp = ReadSourceFile("brand/pictures/logo.bmp");
    ASSERT_EQ(bmp.size(), 35334u);
    EXPECT_EQ(DistanceSquaredToKey(LogoPixelFromBottom(bmp, 0, 0)), 0) << "bottom-left pixel must be the key";

    int keyPixels = 0, fringePixels = 0;
    for (int row = 0; row < kLogoHeight; ++row) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int distance = DistanceSquaredToKey(LogoPixelFromBottom(bmp, x, row));
            keyPixels += distance == 0 ? 1 : 0;
            // Fringe means near the key but not equal to it: a squared distance from 1 to 3599,
            // which is closer than 60.
            fringePixels += distance > 0 && distance < 60 * 60 ? 1 : 0;
        }
    }
    // Of 11760 pixels, more than 7056 and fewer than 10584 must be the key colour.
    EXPECT_GT(keyPixels, kLogoWidth * kLogoHeight * 6 / 10);
    EXPECT_LT(keyPixels, kLogoWidth * kLogoHeight * 9 / 10) << "the artwork itself is missing";
    EXPECT_EQ(fringePixels, 0) << "pixels blended towards the key show as a pink halo";
}

// ---- application icon --------------------------------------------------------

int AndMaskRowBytes(int size) { return ((size + 31) / 32) * 4; }

std::uint32_t ExpectedDibBytes(int size)
{
    // Header, 256 palette entries of 4 bytes, colour rows padded to 4 bytes, then the mask. Size
    // 48 gives 40 + 1024 + 2304 + 384 = 3752; size 20 has mask rows of 4 bytes and gives 1544.
    return static_cast<std::uint32_t>(40 + 256 * 4 + ((size + 3) & ~3) * size + AndMaskRowBytes(size) * size);
}

// The AND mask bit of a pixel, x and y from the top-left.
bool IsTransparent(const Bytes& ico, std::uint32_t dibOffset, int size, int x, int y)
{
    // The mask is the last block of the image, so its start is found by going back from the end.
    const std::size_t maskStart
        = dibOffset + ExpectedDibBytes(size) - static_cast<std::size_t>(AndMaskRowBytes(size) * size);
    // Mask rows are stored bottom-up, so y is flipped: the top row of a 16-pixel image is stored
    // row 15, 60 bytes in.
    const std::size_t row = maskStart + static_cast<std::size_t>((size - 1 - y) * AndMaskRowBytes(size));
    // The leftmost pixel is the highest bit of its byte. For x = 10 that is byte 1, shifted right
    // by 5. A set bit means transparent.
    return (ico.at(row + static_cast<std::size_t>(x / 8)) >> (7 - x % 8)) & 1;
}

TEST(ShippedIcon, HoldsFour8BitImagesLargestFirst)
{
    const Bytes ico = ReadSourceFile("brand/icons/icon.ico");
    // A 6-byte header and four 16-byte directory entries must be there, because the loop reads
    // some entry bytes without a bounds check.
    ASSERT_GE(ico.size(), 6u + 4 * 16);
    EXPECT_EQ(LittleEndian16(ico, 0), 0u);
    EXPECT_EQ(LittleEndian16(ico, 2), 1u) << "icon, not cursor";
    ASSERT_EQ(LittleEndian16(ico, 4), 4u);

    const int sizes[] = { 48, 32, 20, 16 };
    std::uint32_t expectedOffset = 6 + 4 * 16;
    for (int i = 0; i < 4; ++i) {
        const int size = sizes[i];
        SCOPED_TRACE("image " + std::to_string(size));
        const std::size_t entry = 6 + static_cast<std::size_t>(i) * 16;
        EXPECT_EQ(ico[entry], size);
        EXPECT_EQ(ico[entry + 1], size);
        EXPECT_EQ(ico[entry + 2], 0) << "0 means 256 colours";
        EXPECT_EQ(ico[entry + 3], 0);
        EXPECT_EQ(LittleEndian16(ico, entry + 4), 1u);
        EXPECT_EQ(LittleEndian16(ico, entry + 6), 8u);
        const std::uint32_t bytes = LittleEndian32(ico, entry + 8);
        const std::uint32_t offset = LittleEndian32(ico, entry + 12);
        EXPECT_EQ(bytes, ExpectedDibBytes(size));
        EXPECT_EQ(offset, expectedOffset);
        ASSERT_LE(offset + bytes, ico.size());
        // Images must follow one another without gaps, starting at 70; after a 48-pixel image of
        // 3752 bytes the next begins at 3822. After the last round this is the expected file size.
        expectedOffset = offset + bytes;

        EXPECT_EQ(LittleEndian32(ico, offset), 40u);
        EXPECT_EQ(LittleEndianSigned32(ico, offset + 4), size);
        EXPECT_EQ(LittleEndianSigned32(ico, offset + 8), 2 * size) << "colour rows plus mask rows";
        EXPECT_EQ(LittleEndian16(ico, offset + 12), 1u);
        EXPECT_EQ(LittleEndian16(ico, offset + 14), 8u);
        EXPECT_EQ(LittleEndian32(ico, offset + 16), 0u);
        const std::uint32_t coloursUsed = LittleEndian32(ico, offset + 32);
        EXPECT_TRUE(coloursUsed == 0 || coloursUsed == 256) << coloursUsed;

        // The box sits on a clear background: corners see through, the middle does not.
        EXPECT_TRUE(IsTransparent(ico, offset, size, 0, 0));
        EXPECT_TRUE(IsTransparent(ico, offset, size, size - 1, size - 1));
        EXPECT_FALSE(IsTransparent(ico, offset, size, size / 2, size * 2 / 3));
    }
    EXPECT_EQ(expectedOffset, ico.size()) << "bytes after the last image";
}

// ---- desktop icons -----------------------------------------------------------

class HicolorIcon : public testing::TestWithParam<int> { };

TEST_P(HicolorIcon, IsAnRgbaPngOfTheSizeItsNameGives)
{
    const int size = GetParam();
    const std::string side = std::to_string(size);
    const Bytes png = ReadSourceFile("brand/icons/icon-" + side + ".png");
    // The 8-byte signature and the complete 25-byte IHDR chunk, which covers the fixed indexes
    // used below.
    ASSERT_GE(png.size(), 33u);
    EXPECT_TRUE(StartsWith(png, "\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    auto bigEndian32 = [&png](std::size_t at) { return (BigEndian16(png, at) << 16) | BigEndian16(png, at + 2); };
    EXPECT_EQ(bigEndian32(16), static_cast<std::uint32_t>(size));
    EXPECT_EQ(bigEndian32(20), static_cast<std::uint32_t>(size));
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 6) << "colour type RGBA";
}

// Each number serves as both the file name suffix and the expected width and height.
INSTANTIATE_TEST_SUITE_P(Sizes, HicolorIcon, testing::Values(16, 32, 48, 64, 128, 256));

} // namespace
