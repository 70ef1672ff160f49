/*
 * Checks JPEG decoding at two levels: plain pixels through LoadJpeg, and a TJPEGImage that is
 * loaded from a stream and assigned to a TBitmap. Each test paints a synthetic picture, encodes it
 * with chosen options and decodes the bytes, either whole or damaged in a known way. Colours are
 * compared with a tolerance because JPEG is lossy, while sizes, stream positions and libjpeg
 * message numbers must match exactly. Damage that libjpeg itself treats as a mere warning must be
 * reported as an error too.
 */
#include "Errors.h"
#include "Graphics.h"
#include "GraphicsTestSupport.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

// Four flat quadrants: JPEG keeps flat areas close to their colour.
TTestImage Quadrants()
{
    TTestImage image(32, 24);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const bool right = x >= 16;
            const bool bottom = y >= 12;
            image.SetPixel(x, y,
                bottom ? (right ? PixelRgb(255, 255, 255) : PixelRgb(0, 0, 255))
                       : (right ? PixelRgb(0, 255, 0) : PixelRgb(255, 0, 0)));
        }
    }
    return image;
}

// Compares channel by channel, since a difference of the packed values would weigh one channel far
// above another. With tolerance 12, a red of 243 passes for 255 and 242 fails.
void ExpectNear(std::uint32_t actual, std::uint32_t expected, int tolerance, const std::string& where)
{
    EXPECT_NEAR(RedOf(actual), RedOf(expected), tolerance) << where;
    EXPECT_NEAR(GreenOf(actual), GreenOf(expected), tolerance) << where;
    EXPECT_NEAR(BlueOf(actual), BlueOf(expected), tolerance) << where;
}

std::string Exif()
{
    // "Exif", two zero bytes, then a little-endian TIFF header with an empty directory.
    return std::string("Exif\0\0II*\0\x08\0\0\0\0\0\0\0\0\0", 20);
}

std::string Xmp()
{
    // The length 29 counts the 28 visible characters and the zero that ends the XMP signature.
    // Without an explicit length the string would stop before that zero.
    return std::string("http://ns.adobe.com/xap/1.0/\0", 29)
        + "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
}

struct DecodeCase {
    const char* Name;
    JpegOptions Options;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in
// failures; without it the struct would be shown as raw bytes.
void PrintTo(const DecodeCase& value, std::ostream* out) { *out << value.Name; }

class JpegDecodes : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(JpegDecodes, AtFullSizeWithItsColours)
{
    const TTestImage source = Quadrants();
    const TTestImage decoded = LoadJpeg(EncodeJpeg(source, GetParam().Options));
    // Sizes are asserted, not just expected, so that a wrong size ends the test before any pixel
    // is read out of range.
    ASSERT_EQ(decoded.Width, 32);
    ASSERT_EQ(decoded.Height, 24);
    // One point well inside each quadrant, at least six pixels from the borders at x = 16 and y =
    // 12, where compression blurs neighbouring colours together.
    for (const TTestPoint centre :
        { TTestPoint { 7, 5 }, TTestPoint { 24, 5 }, TTestPoint { 7, 18 }, TTestPoint { 24, 18 } }) {
        std::uint32_t expected = source.Pixel(centre.X, centre.Y);
        // A greyscale file keeps brightness only, so the decoder can give back no more than the
        // grey of the source colour in all three channels.
        if (GetParam().Options.Grayscale) {
            const int grey = GreyOf(expected);
            expected = PixelRgb(grey, grey, grey);
        }
        ExpectNear(decoded.Pixel(centre.X, centre.Y), expected, 12,
            "at " + std::to_string(centre.X) + "," + std::to_string(centre.Y));
    }
}

JpegOptions WithMarkers()
{
    JpegOptions options;
    // Metadata that cameras and editors write: Exif and XMP both live in APP1 and differ only by
    // signature, Photoshop data in APP13. None of it may change the decoded pixels.
    options.AdobeMarker = true;
    options.Markers = { { JPEG_APP0 + 1, Exif() }, { JPEG_APP0 + 1, Xmp() },
        { JPEG_APP0 + 13, std::string("Photoshop 3.0\0", 14) }, { JPEG_COM, "made for a test" } };
    return options;
}

JpegOptions Progressive()
{
    JpegOptions options;
    options.Progressive = true;
    return options;
}

JpegOptions Grey()
{
    JpegOptions options;
    options.Grayscale = true;
    return options;
}

JpegOptions WithRestarts()
{
    JpegOptions options;
    options.RestartRows = 1;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegDecodes,
    ::testing::Values(DecodeCase { "Baseline", {} }, DecodeCase { "ExifXmpAdobeAndComment", WithMarkers() },
        DecodeCase { "Progressive", Progressive() }, DecodeCase { "Greyscale", Grey() },
        DecodeCase { "RestartMarkers", WithRestarts() }),
    [](const auto& info) { return std::string(info.param.Name); });

// Neither 37 nor 11 is a multiple of the 8-pixel block, so the file holds padded blocks, at least
// 40 x 16, and the decoder must crop them. Bytes after the end marker must not count as an error.
TEST(JpegDecode, KeepsOddSizesAndDataAfterTheEndMarker)
{
    const std::string jpeg = EncodeJpeg(UniqueColours(37, 11));
    const TTestImage decoded = LoadJpeg(jpeg + "trailing bytes after the picture");
    EXPECT_EQ(SizeOf(decoded), (TTestSize { 37, 11 }));
}

struct BadJpegCase {
    const char* Name;
    // Gets the good file and returns a damaged copy, so every case starts from intact bytes.
    std::function<std::string(const std::string&)> Damage;
    // The libjpeg message number expected; errors (JERR_) and warnings (JWRN_) share one
    // numbering, so an int holds either.
    int Code;
};

// Gives the offset of the 0xFF that opens the start-of-scan marker, or npos if there is none.
// Compressed data cannot imitate it, because JPEG follows a data byte of 0xFF with a zero.
std::size_t StartOfScan(const std::string& jpeg) { return jpeg.find("\xFF\xDA"); }

// What libjpeg reports for each kind of damage to a good 64 x 48 baseline
// picture; the warnings among them would otherwise yield a grey-filled picture.
const BadJpegCase kBadJpegs[] = {
    { "Empty", [](const std::string&) { return std::string(); }, JERR_INPUT_EMPTY },
    { "NotAJpeg", [](const std::string&) { return std::string("GIF89a, not a JPEG at all"); }, JERR_NO_SOI },
    { "OnlyStartMarker", [](const std::string& good) { return good.substr(0, 2); }, JWRN_JPEG_EOF },
    { "CutInHeader", [](const std::string& good) { return good.substr(0, 20); }, JWRN_JPEG_EOF },
    { "CutInHalf", [](const std::string& good) { return good.substr(0, good.size() / 2); }, JWRN_JPEG_EOF },
    { "NoEndMarker", [](const std::string& good) { return good.substr(0, good.size() - 2); }, JWRN_JPEG_EOF },
    { "EntropyDataZeroed",
        [](const std::string& good) {
            std::string bad = good;
            // Aims at the middle of the compressed data, past the scan header. With the scan at
            // 600 in a file of 3000 bytes this is 600 + 20 + 1200 = 1820.
            const std::size_t at = StartOfScan(bad) + 20 + (bad.size() - StartOfScan(bad)) / 2;
            // Overwrites 16 bytes without changing the length. The decoder loses its place in the
            // bit stream and meets the end marker while blocks are still due.
            bad.replace(at, 16, 16, '\0');
            return bad;
        },
        JWRN_HIT_MARKER },
    { "BytesBeforeEndMarker",
        [](const std::string& good) {
            std::string bad = good;
            // The last two bytes are the end marker, so the garbage lands between the compressed
            // data and that marker, where the decoder has to skip it.
            bad.insert(bad.size() - 2, "garbage!");
            return bad;
        },
        JWRN_EXTRANEOUS_DATA },
};

void PrintTo(const BadJpegCase& value, std::ostream* out) { *out << value.Name; }

class JpegRejects : public ::testing::TestWithParam<BadJpegCase> { };

TEST_P(JpegRejects, WithLibjpegsMessageNumber)
{
    const std::string good = EncodeJpeg(UniqueColours(64, 48));
    EXPECT_EQ(JpegErrorCode(GetParam().Damage(good)), GetParam().Code);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, JpegRejects, ::testing::ValuesIn(kBadJpegs), [](const auto& info) { return std::string(info.param.Name); });

TEST(JpegDecode, RejectsAWrongRestartMarker)
{
    JpegOptions options;
    // A restart marker after each row of coding units. The 48 pixel rows make three such rows at
    // 16 pixels or six at 8, so the second marker, 0xFFD1, exists either way.
    options.RestartRows = 1;
    std::string jpeg = EncodeJpeg(UniqueColours(64, 48), options);
    const std::size_t restart = jpeg.find("\xFF\xD1");
    // Must stop the test here: npos + 1 wraps to 0, and the next line would overwrite the first
    // byte of the file instead.
    ASSERT_NE(restart, std::string::npos);
    // Restart markers count from 0xD0 to 0xD7 and start over, so 0xD4 where 0xD1 is due is out of
    // sequence.
    jpeg[restart + 1] = static_cast<char>(0xD4);
    EXPECT_EQ(JpegErrorCode(jpeg), JWRN_MUST_RESYNC);
}

TEST(JpegDecode, ErrorMessageCarriesTheNumber)
{
    try {
        LoadJpeg("not a jpeg");
        FAIL() << "decoded garbage";
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(JERR_NO_SOI));
    }
}

TEST(JpegImage, LoadsTheRestOfTheStreamAndABitmapTakesIt)
{
    const std::string jpeg = EncodeJpeg(Quadrants());
    TMemoryResourceSet resources;
    resources.Add("Picture", "head" + jpeg);
    TScopedProgramResources scope(resources);
    TResourceStream stream(1, "Picture");
    char head[4];
    // Moves the stream past the four-byte prefix, so that loading starts in the middle of the
    // resource.
    ASSERT_EQ(stream.Read(head, sizeof head), sizeof head);

    TJPEGImage image;
    image.LoadFromStream(stream);
    // The image keeps the encoded bytes unchanged: neither the prefix nor a re-encoded copy.
    EXPECT_EQ(image.Data(), jpeg);
    EXPECT_EQ(stream.Position(), stream.Size());

    TBitmap bitmap;
    bitmap.Assign(image);
    EXPECT_EQ(bitmap.Width(), 32);
    EXPECT_EQ(bitmap.Height(), 24);
    ExpectNear(DevicePixelsOf(bitmap).Pixel(24, 18), PixelRgb(255, 255, 255), 12, "white quadrant");
}

TEST(JpegImage, TellsTheSizeItDecodesToFromItsHeader)
{
    // The header-derived size must agree with a full decode for each kind of file, including one
    // where metadata segments come before the frame header.
    for (const JpegOptions& options : { JpegOptions {}, Progressive(), Grey(), WithMarkers() }) {
        const std::string jpeg = EncodeJpeg(UniqueColours(37, 11), options);
        const TJPEGImage image = JpegImageOf(jpeg);
        const TTestImage decoded = LoadJpeg(jpeg);
        EXPECT_EQ((TTestSize { image.Width(), image.Height() }), SizeOf(decoded));
    }
}

TEST(JpegImage, ItsSizeNeedsNoImageDataButAWholeHeader)
{
    const std::string good = EncodeJpeg(UniqueColours(64, 48));
    // A scan header for three components takes 14 bytes with its marker, so this cut keeps the
    // whole header and only a few bytes of compressed data.
    const TJPEGImage headerOnly = JpegImageOf(good.substr(0, StartOfScan(good) + 20));
    EXPECT_EQ(headerOnly.Width(), 64);
    EXPECT_EQ(headerOnly.Height(), 48);

    for (const auto& [damaged, code] :
        { std::pair { std::string("GIF89a, not a JPEG at all"), static_cast<int>(JERR_NO_SOI) },
            std::pair { good.substr(0, 20), static_cast<int>(JWRN_JPEG_EOF) } }) {
        const TJPEGImage image = JpegImageOf(damaged);
        // Written out by hand because EXPECT_THROW checks the type of the exception but not its
        // error code.
        try {
            image.Width();
            ADD_FAILURE() << "a size from a broken header";
        } catch (const EJPEG& error) {
            EXPECT_EQ(error.ErrorCode(), code);
        }
        // Asked after Width has failed: the failed attempt must not leave a size behind that
        // Height would then return.
        EXPECT_THROW(image.Height(), EJPEG);
    }
}

TEST(JpegImage, AnotherPictureLoadedTellsItsOwnSize)
{
    TMemoryResourceSet resources;
    resources.Add("First", EncodeJpeg(UniqueColours(37, 11)));
    resources.Add("Second", EncodeJpeg(UniqueColours(64, 48)));
    TScopedProgramResources scope(resources);
    TJPEGImage image;
    TResourceStream first(1, "First");
    image.LoadFromStream(first);
    // Asking for the width here matters: the image has already worked out one size, and the second
    // load must replace it.
    ASSERT_EQ(image.Width(), 37);
    TResourceStream second(1, "Second");
    image.LoadFromStream(second);
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 48);
}

TEST(JpegImage, AFailedAssignLeavesTheBitmapAsItWas)
{
    TBitmap bitmap;
    // The bitmap is 5 x 4 and the picture 32 x 24, so resizing the bitmap before decoding has
    // succeeded would show in the checks below.
    FillBitmap(bitmap, 5, 4, RGBColor(1, 2, 3));
    const TJPEGImage image = JpegImageOf(EncodeJpeg(Quadrants()).substr(0, 300));

    EXPECT_THROW(bitmap.Assign(image), EJPEG);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 3), RGBColor(1, 2, 3));
}

} // namespace
