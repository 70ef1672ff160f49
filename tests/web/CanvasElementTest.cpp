// A bitmap shown on a <canvas> of the page, as the picture box shows its
// picture: the canvas's own pixels read back by the browser.
#include "Errors.h"
#include "GraphicsTestSupport.h"
#include "WebGraphics.h"

#include <gtest/gtest.h>

#include <emscripten.h>
#include <string>

namespace {

EM_JS(void, web_gfx_test_add_canvas, (const char* id), {
    const canvas = document.createElement("canvas");
    canvas.id = UTF8ToString(id);
    document.body.appendChild(canvas);
});

EM_JS(void, web_gfx_test_remove_canvas, (const char* id), { document.getElementById(UTF8ToString(id)).remove(); });

EM_JS(int, web_gfx_test_canvas_width, (const char* id), { return document.getElementById(UTF8ToString(id)).width; });

EM_JS(int, web_gfx_test_canvas_height, (const char* id), { return document.getElementById(UTF8ToString(id)).height; });

// The canvas's pixels as 0xAARRGGBB words.
EM_JS(void, web_gfx_test_canvas_pixels, (const char* id, std::uint32_t* pixels), {
    const canvas = document.getElementById(UTF8ToString(id));
    const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < canvas.width * canvas.height; ++i) {
        // The heap is indexed in 32-bit words, so the byte address is shifted right by two.
        // Shifting an alpha of 255 left by 24 gives a negative number in JavaScript, which `>>> 0`
        // turns back into an unsigned word: opaque 10, 20, 30 becomes 0xFF0A141E.
        HEAPU32[(pixels >> 2) + i]
            = ((rgba[4 * i + 3] << 24) | (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2]) >>> 0;
    }
});

// Each test gets a new canvas under the same id and takes it away afterwards, so no size or pixels
// carry over from one test to the next.
class CanvasElement : public ::testing::Test {
protected:
    void SetUp() override { web_gfx_test_add_canvas(kId); }
    void TearDown() override { web_gfx_test_remove_canvas(kId); }

    static TTestImage Shown()
    {
        // The image is sized from the canvas first, because the copy below writes width times
        // height words without checking the room at the target.
        TTestImage shown(web_gfx_test_canvas_width(kId), web_gfx_test_canvas_height(kId));
        web_gfx_test_canvas_pixels(kId, shown.Pixels.data());
        return shown;
    }

    static constexpr const char* kId = "tessaro-test-canvas";
};

TEST_F(CanvasElement, ShowsTheDevicePixelsOneToOne)
{
    // At 1.25 the edges come to 11.25 and 6.25 device pixels, so the picture takes its size from
    // the bitmap's own device pixels instead of working out the rounding here.
    for (const double ratio : { 1.0, 2.0, 1.25 }) {
        TBitmap bitmap;
        bitmap.SetPixelRatio(ratio);
        bitmap.SetWidth(9);
        bitmap.SetHeight(5);
        const TTestImage picture = UniqueColours(DevicePixelsOf(bitmap).Width, DevicePixelsOf(bitmap).Height);
        SetDevicePixels(bitmap, picture);
        PutBitmapOnCanvas(kId, bitmap);
        EXPECT_TRUE(Shown() == picture) << "at ratio " << ratio;
    }
}

TEST_F(CanvasElement, TakesTheSizeOfTheNextBitmap)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 30, 20, RGBColor(10, 20, 30));
    PutBitmapOnCanvas(kId, bitmap);
    // Smaller in both directions than the first bitmap, so a canvas that kept its old size would
    // fail the comparison.
    FillBitmap(bitmap, 4, 3, RGBColor(200, 100, 50));
    PutBitmapOnCanvas(kId, bitmap);
    EXPECT_TRUE(Shown() == TTestImage(4, 3, PixelRgb(200, 100, 50)));
}

TEST(CanvasElementMissing, RaisesAnError)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 2, 2, clWhite);
    EXPECT_THROW(PutBitmapOnCanvas("tessaro-no-such-canvas", bitmap), Exception);
}

} // namespace
