// The shared picture decoders on their own, without a toolkit: what every
// backend's bitmaps are made from.
#include "PictureDecoding.h"

#include "Errors.h"
#include "JpegEncoding.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

struct TRgb {
    unsigned char Red, Green, Blue;
};

// A baseline JPEG of one flat colour, written by libjpeg's own encoder.
std::string FlatJpeg(int width, int height, TRgb colour)
{
    std::vector<JSAMPLE> samples;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        samples.insert(samples.end(), { colour.Red, colour.Green, colour.Blue });
    }
    JpegOptions options;
    options.Quality = 100;
    return EncodeJpegSamples(width, height, samples, options);
}

// A 24-bit BMP, one pixel wide, its rows given top first and stored bottom-up.
std::string ColumnBmp(const std::vector<TRgb>& topFirst)
{
    const auto u16 = [](std::string& out, unsigned value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    const auto u32 = [&](std::string& out, unsigned value) {
        u16(out, value & 0xFFFF);
        u16(out, value >> 16);
    };
    const unsigned rows = static_cast<unsigned>(topFirst.size());
    std::string bmp = "BM";
    u32(bmp, 54 + rows * 4);
    u32(bmp, 0);
    u32(bmp, 54);
    u32(bmp, 40);
    u32(bmp, 1);
    u32(bmp, rows);
    u16(bmp, 1);
    u16(bmp, 24);
    for (int i = 0; i < 6; ++i) {
        u32(bmp, 0);
    }
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        bmp += static_cast<char>(it->Blue);
        bmp += static_cast<char>(it->Green);
        bmp += static_cast<char>(it->Red);
        bmp += '\0'; // rows are padded to four bytes
    }
    return bmp;
}

std::string Resource(std::string_view type)
{
    const std::string_view* data = ProgramResources().Find(type, 1);
    return data ? std::string(*data) : std::string();
}

int JpegErrorCode(std::string_view data, std::uint64_t maxBytes)
{
    try {
        DecodeJPEGPixels(data, maxBytes);
    } catch (const EJPEG& error) {
        return error.ErrorCode();
    }
    return -1;
}

// Every pixel is one word 0xFFRRGGBB, whichever toolkit draws it.
TEST(PictureDecoding, JpegPixelsAreWordsOfRedGreenBlueUnderAFullTopByte)
{
    const struct {
        const char* Name;
        TRgb Colour;
        std::uint32_t Expected;
    } cases[] = {
        { "red", { 255, 0, 0 }, 0xFFFF0000 },
        { "green", { 0, 255, 0 }, 0xFF00FF00 },
        { "blue", { 0, 0, 255 }, 0xFF0000FF },
    };
    for (const auto& c : cases) {
        const TPixelBuffer pixels = DecodeJPEGPixels(FlatJpeg(24, 16, c.Colour), 0);
        ASSERT_EQ(pixels.Width(), 24) << c.Name;
        ASSERT_EQ(pixels.Height(), 16) << c.Name;
        const std::uint32_t pixel = pixels.Line(15)[23];
        EXPECT_EQ(pixel >> 24, 0xFFu) << c.Name;
        // JPEG is lossy even at full quality: each channel within a few steps.
        for (int shift : { 16, 8, 0 }) {
            const int got = static_cast<int>((pixel >> shift) & 0xFF);
            const int want = static_cast<int>((c.Expected >> shift) & 0xFF);
            EXPECT_NEAR(got, want, 3) << c.Name << " channel at bit " << shift;
        }
    }
}

TEST(PictureDecoding, BmpRowsComeOutTopFirstAsWordsOfRedGreenBlue)
{
    const TPixelBuffer pixels = DecodeBMPPixels(ColumnBmp({ { 200, 100, 50 }, { 1, 2, 3 } }));
    ASSERT_EQ(pixels.Width(), 1);
    ASSERT_EQ(pixels.Height(), 2);
    EXPECT_EQ(pixels.Line(0)[0], PixelRgb(200, 100, 50));
    EXPECT_EQ(pixels.Line(1)[0], PixelRgb(1, 2, 3));
}

TEST(PictureDecoding, ShippedPicturesDecodeAtTheirOwnSize)
{
    const TPixelBuffer background = DecodeJPEGPixels(Resource("DEFAULT"), 0);
    EXPECT_EQ(background.Width(), 228);
    EXPECT_EQ(background.Height(), 255);
    const TPixelBuffer answer = DecodeJPEGPixels(Resource("PIC00"), 0);
    EXPECT_EQ(answer.Width(), 176);
    EXPECT_EQ(answer.Height(), 186);

    const TPixelBuffer logo = DecodeBMPPixels(Resource("LOGO"));
    ASSERT_EQ(logo.Width(), 140);
    ASSERT_EQ(logo.Height(), 84);
    // Rows are stored bottom-up; the key colour is the bottom-left pixel.
    EXPECT_EQ(logo.Line(83)[0], PixelRgb(246, 9, 255));
}

// The limit guards against a header that claims a picture too big to hold.
TEST(PictureDecoding, JpegOverTheByteLimitIsRefusedBeforeDecoding)
{
    const std::string jpeg = FlatJpeg(20, 10, { 10, 20, 30 });
    const std::uint64_t bytes = 20 * 10 * 4;
    EXPECT_EQ(JpegErrorCode(jpeg, bytes), -1);
    EXPECT_EQ(JpegErrorCode(jpeg, bytes - 1), JERR_OUT_OF_MEMORY);
    EXPECT_EQ(JpegErrorCode(jpeg, 0), -1);
}

TEST(PictureDecoding, DataThatIsNoPictureRaisesThePlatformsErrors)
{
    EXPECT_EQ(JpegErrorCode("not a jpeg", 0), JERR_NO_SOI);
    EXPECT_THROW(DecodeBMPPixels("not a bmp"), EInvalidGraphic);
    EXPECT_THROW(DecodeBMPPixels(""), EInvalidGraphic);
}

TEST(PixelBuffer, ReleasedPixelsLeaveAnEmptyBuffer)
{
    TPixelBuffer pixels(3, 2);
    ASSERT_FALSE(pixels.Empty());
    EXPECT_EQ(pixels.BytesPerLine(), 12u);
    pixels.Line(1)[2] = PixelRgb(1, 2, 3);
    std::uint32_t* released = pixels.Release();
    EXPECT_EQ(released[5], 0xFF010203u);
    EXPECT_TRUE(pixels.Empty());
    EXPECT_EQ(pixels.Width(), 0);
    TPixelBuffer::FreePixels(released);

    EXPECT_TRUE(TPixelBuffer(0, 5).Empty());
    // A row whose bits would not fit an int is refused before any memory is asked for.
    EXPECT_THROW(TPixelBuffer(INT32_MAX, 1), std::bad_alloc);
}

} // namespace
