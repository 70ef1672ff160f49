/*
 * Checks how BMP files are read, by encoding small pictures in memory and loading them back. Good
 * files of several depths, row orders and header kinds must return each pixel in its place. For
 * the table of bad files, a function per case damages the same valid 8-bit file, and loading must
 * raise EInvalidGraphic. The bitmap tests pass such bytes through a resource stream, so the
 * resource set has to be in scope before the stream is opened. A failed load there must leave the
 * bitmap as it was.
 */
#include "Errors.h"
#include "Graphics.h"
#include "GraphicsTestSupport.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Five columns make every 24-bit row need padding; the colours are few
// enough for a one-bit palette to hold two of them.
TTestImage FourColours()
{
    TTestImage image(5, 3);
    const std::uint32_t colours[]
        = { PixelRgb(200, 10, 20), PixelRgb(10, 220, 30), PixelRgb(40, 50, 230), PixelRgb(250, 250, 5) };
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            // Row 0 takes colours 0 1 2 3 0 and row 1 takes 2 3 0 1 2, so a pixel moved by one
            // column or one row shows up as a different colour.
            image.SetPixel(x, y, colours[(x + 2 * y) % 4]);
        }
    }
    return image;
}

TTestImage TwoColours()
{
    // At one bit per pixel, 11 columns fill one byte and three bits of the next, so a row ends in
    // the middle of a byte.
    TTestImage image(11, 3);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            image.SetPixel(x, y, (x * y) % 3 == 0 ? PixelRgb(0, 0, 0) : PixelRgb(255, 128, 0));
        }
    }
    return image;
}

// Options gives the bits per pixel, whether rows run from the top down, and whether the older core
// header is used, in that order.
struct GoodBmpCase {
    const char* Name;
    TTestImage Picture;
    BmpOptions Options;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const GoodBmpCase& value, std::ostream* out) { *out << value.Name; }

class BmpReads : public ::testing::TestWithParam<GoodBmpCase> { };

TEST_P(BmpReads, EveryPixelInPlace)
{
    const TTestImage& expected = GetParam().Picture;
    const TTestImage decoded = LoadBmp(EncodeBmp(expected, GetParam().Options));
    // The loops below run over the expected size, so a picture of another size has to stop the
    // test here.
    ASSERT_EQ(SizeOf(decoded), SizeOf(expected));
    for (int y = 0; y < expected.Height; ++y) {
        for (int x = 0; x < expected.Width; ++x) {
            EXPECT_EQ(decoded.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

// Palette cases use pictures whose colours fit the depth: four colours for 4 and 8 bits, two for 1
// bit.
INSTANTIATE_TEST_SUITE_P(Kinds, BmpReads,
    ::testing::Values(GoodBmpCase { "Rgb24BottomUp", UniqueColours(7, 5), { 24, false, false } },
        GoodBmpCase { "Rgb24TopDown", UniqueColours(7, 5), { 24, true, false } },
        GoodBmpCase { "Rgb32", UniqueColours(3, 4), { 32, false, false } },
        GoodBmpCase { "Palette8", FourColours(), { 8, false, false } },
        GoodBmpCase { "Palette4TopDown", FourColours(), { 4, true, false } },
        GoodBmpCase { "Palette1", TwoColours(), { 1, false, false } },
        GoodBmpCase { "CoreHeader24", UniqueColours(5, 2), { 24, false, true } },
        GoodBmpCase { "CoreHeader8", FourColours(), { 8, false, true } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BmpRead, AcceptsAFileEndingRightAfterTheLastPixel)
{
    // Some writers leave out the padding of the last row.
    const std::string bmp = EncodeBmp(UniqueColours(5, 2));
    // Five 24-bit pixels take 15 bytes and the row is padded to 16, so the byte removed is padding
    // only.
    const TTestImage decoded = LoadBmp(bmp.substr(0, bmp.size() - 1));
    // Rows stored bottom up end with the top one, which makes (4, 0) the pixel right before the
    // cut.
    EXPECT_EQ(decoded.Pixel(4, 0), UniqueColours(5, 2).Pixel(4, 0));
}

TEST(BmpBitmap, LoadsFromAStreamWithTheKeyColourBottomLeft)
{
    TTestImage picture = UniqueColours(6, 4);
    // Row 3 is the bottom one of four. The key colour is taken from there, not from the start of
    // the picture.
    picture.SetPixel(0, 3, PixelRgb(255, 0, 255));
    TMemoryResourceSet resources;
    resources.Add("Bmp", EncodeBmp(picture));
    // Has to come before the stream, which looks "Bmp" up among the program's resources.
    TScopedProgramResources scope(resources);
    TResourceStream stream(1, "Bmp");

    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 0), ToColor(picture.Pixel(5, 0)));
    EXPECT_EQ(bitmap.TransparentColor(), RGBColor(255, 0, 255));
}

// Damage changes a valid file in place, so each case differs from a loadable file in one respect.
struct BadBmpCase {
    const char* Name;
    std::function<void(std::string&)> Damage;
};

void PrintTo(const BadBmpCase& value, std::ostream* out) { *out << value.Name; }

// The returned function runs long after this call has ended, so it keeps copies of the offset and
// the value.
std::function<void(std::string&)> SetU32(std::size_t offset, std::uint32_t value)
{
    return [=](std::string& bytes) { PutU32(bytes, offset, value); };
}

std::function<void(std::string&)> SetU16(std::size_t offset, std::uint32_t value)
{
    return [=](std::string& bytes) { PutU16(bytes, offset, value); };
}

std::function<void(std::string&)> CutTo(std::size_t size)
{
    return [=](std::string& bytes) { bytes.resize(size); };
}

// Damage to a good 8-bpp file of 5 x 3 pixels with a four-colour palette
// (header 54 bytes, palette 16, rows of 8 bytes).
const BadBmpCase kBadBmps[] = {
    { "Empty", CutTo(0) },
    { "WrongSignature", [](std::string& bytes) { bytes.replace(0, 2, "XX"); } },
    { "OnlyTheFileHeader", CutTo(14) },
    { "CutInInfoHeader", CutTo(30) },
    { "CutInPalette", CutTo(60) },
    { "CutByARow", CutTo(70 + 16) },
    { "NoPixels", CutTo(70) },
    { "PixelOffsetPastTheEnd", SetU32(kBmpPixelOffsetField, 5000) },
    { "PixelOffsetFarPastTheEnd", SetU32(kBmpPixelOffsetField, 0xFFFFFFFF) },
    { "PixelOffsetInsideTheHeader", SetU32(kBmpPixelOffsetField, 20) },
    { "PixelOffsetInsideThePalette", SetU32(kBmpPixelOffsetField, 60) },
    { "InfoHeaderSizeZero", SetU32(kBmpInfoSizeField, 0) },
    { "InfoHeaderSizeOdd", SetU32(kBmpInfoSizeField, 41) },
    { "InfoHeaderLargerThanFile", SetU32(kBmpInfoSizeField, 124) },
    { "InfoHeaderSizeHuge", SetU32(kBmpInfoSizeField, 0xFFFFFFF0) },
    { "WidthZero", SetU32(kBmpWidthField, 0) },
    { "WidthNegative", SetU32(kBmpWidthField, static_cast<std::uint32_t>(-5)) },
    { "WidthHuge", SetU32(kBmpWidthField, INT_MAX) },
    { "HeightZero", SetU32(kBmpHeightField, 0) },
    { "HeightHuge", SetU32(kBmpHeightField, INT_MAX) },
    { "HeightMostNegative", SetU32(kBmpHeightField, 0x80000000u) },
    { "TwoPlanes", SetU16(kBmpPlanesField, 2) },
    { "BitCountZero", SetU16(kBmpBitCountField, 0) },
    { "BitCount16", SetU16(kBmpBitCountField, 16) },
    { "BitCount7", SetU16(kBmpBitCountField, 7) },
    { "RunLengthEncoded", SetU32(kBmpCompressionField, 1) },
    { "BitFields", SetU32(kBmpCompressionField, 3) },
    { "JpegInside", SetU32(kBmpCompressionField, 4) },
    { "MoreColoursThanTheDepthHolds", SetU32(kBmpColoursUsedField, 257) },
    { "ColourCountHuge", SetU32(kBmpColoursUsedField, 0xFFFFFFFF) },
};

class BmpRejects : public ::testing::TestWithParam<BadBmpCase> { };

TEST_P(BmpRejects, AsAnInvalidGraphic)
{
    std::string bytes = EncodeBmp(FourColours(), { 8, false, false });
    // The cuts and offsets in the table are counted from this layout of 94 bytes. CutTo(70 + 16),
    // for example, leaves two of the three rows. If the encoder changed, the cases would no longer
    // hit the parts they are named after.
    ASSERT_EQ(bytes.size(), 54u + 16u + 3u * 8u);
    GetParam().Damage(bytes);
    EXPECT_THROW(LoadBmp(bytes), EInvalidGraphic);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BmpRejects, ::testing::ValuesIn(kBadBmps), [](const auto& info) { return std::string(info.param.Name); });

TEST(BmpRead, RejectsA24BitFileShortOfItsLastRow)
{
    // Eight 24-bit pixels take 24 bytes, a multiple of four, so there is no padding and the last
    // byte belongs to a pixel.
    const std::string bmp = EncodeBmp(UniqueColours(8, 3));
    // The whole file loads, so the error below can come only from the missing byte.
    EXPECT_NO_THROW(LoadBmp(bmp));
    EXPECT_THROW(LoadBmp(bmp.substr(0, bmp.size() - 1)), EInvalidGraphic);
}

TEST(BmpBitmap, AFailedLoadRaisesTheMessageAndKeepsTheBitmap)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 3, 2, RGBColor(9, 8, 7));
    TMemoryResourceSet resources;
    // Only the two signature bytes are wrong; the rest is a good picture of 5 x 3.
    resources.Add("Bmp", "XX" + EncodeBmp(FourColours()).substr(2));
    TScopedProgramResources scope(resources);
    TResourceStream stream(1, "Bmp");
    // A try block and not EXPECT_THROW, because the message is checked too.
    try {
        bitmap.LoadFromStream(stream);
        FAIL() << "loaded a file that is not a BMP";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Bitmap image is not valid");
    }
    // Still 3 wide and not 5, so nothing of the failed picture may be taken over before the whole
    // file has been accepted.
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), RGBColor(9, 8, 7));
}

} // namespace
