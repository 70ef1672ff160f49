// What only the browser does for drawing: it lays out and rasterises text, in
// the bundled fonts once they are loaded, in its fallback font before or
// without them.
#include "GraphicsTestSupport.h"
#include "WebGraphics.h"
#include "WizardContent.h"

#include <gtest/gtest.h>

#include <emscripten.h>
#include <string>
#include <vector>

namespace {

EM_JS(double, web_gfx_test_browser_width, (const char* font, const char* text), {
    const context = new OffscreenCanvas(1, 1).getContext("2d");
    context.font = UTF8ToString(font);
    return context.measureText(UTF8ToString(text)).width;
});

// The browser's coverage of each pixel of a width x height canvas by the text
// drawn in black at (x, baseline).
EM_JS(void, web_gfx_test_coverage,
    (const char* font, const char* text, int width, int height, int x, int baseline, unsigned char* coverage), {
        const context = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently : true });
        context.font = UTF8ToString(font);
        context.fillStyle = "rgb(0,0,0)";
        context.textRendering = "geometricPrecision";
        context.fillText(UTF8ToString(text), x, baseline);
        const rgba = context.getImageData(0, 0, width, height).data;
        for (let i = 0; i < width * height; ++i) {
            HEAPU8[coverage + i] = rgba[4 * i + 3];
        }
    });

std::vector<unsigned char> BrowserCoverage(
    const std::string& font, const char* text, int width, int height, int x, int baseline)
{
    std::vector<unsigned char> coverage(std::size_t(width) * std::size_t(height));
    web_gfx_test_coverage(font.c_str(), text, width, height, x, baseline, coverage.data());
    return coverage;
}

TFont FontOf(std::int32_t height, TFontStyles style)
{
    TFont font;
    font.SetName("Arial");
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

// A black letter drawn transparent on white, read back as coverage, against
// the browser's own drawing of it at the same place, unhinted as the canvas
// draws text: in the bundled font, and in the page's font for an unknown
// family (a serif), which must differ.
TEST(BundledFont, IsTheFontTheCanvasDrawsTextWith)
{
    constexpr int kWidth = 60;
    constexpr int kHeight = 50;
    constexpr int kX = 20;
    constexpr int kY = 5;
    for (const char* letter : { "R", "g", "&" }) {
        TBitmap bitmap;
        FillBitmap(bitmap, kWidth, kHeight, clWhite);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Font().Assign(FontOf(-30, fsBold));
        SetBkMode(canvas.Handle(), TRANSPARENT);
        canvas.TextOut(kX, kY, letter);
        std::vector<unsigned char> drawn;
        for (const std::uint32_t pixel : DevicePixelsOf(bitmap).Pixels) {
            drawn.push_back(static_cast<unsigned char>(255 - RedOf(pixel)));
        }

        const int baseline = kY + MeasureText(canvas.Font(), letter).Ascent;
        EXPECT_EQ(drawn, BrowserCoverage(CssFont(canvas.Font()), letter, kWidth, kHeight, kX, baseline)) << letter;
        EXPECT_NE(drawn, BrowserCoverage("bold 30px TessaroNoSuchFamily", letter, kWidth, kHeight, kX, baseline))
            << letter;
    }
}

TEST(BundledFont, CssFontNamesTheFamilyStyleAndPixelSize)
{
    EXPECT_EQ(CssFont(FontOf(-11, 0)), "11px TessaroSans");
    EXPECT_EQ(CssFont(FontOf(15, fsBold)), "bold 15px TessaroSans");
    EXPECT_EQ(CssFont(FontOf(-13, fsBold | fsItalic | fsUnderline)), "italic bold 13px TessaroSans");
}

// Every line the wizard shows, in the fonts it shows them in, and kerned pairs: the width the
// browser lays it out at (exact advances) against the width measured as on
// Linux (advances cut to 1/64 pixel). A line in the fallback font, or in the
// wrong weight or size, is off by several pixels.
TEST(BundledFont, TheBrowserLaysOutTextAtTheMeasuredWidth)
{
    LoadBundledFonts();
    TWizardContent content;
    content.LoadOptions();
    // And a line of pairs the fonts kern, which the browser kerns too.
    std::vector<AnsiString> lines { "How much space", "do you need?", content.FDisclaimer,
        "AVAWAY Te To LT P. \"Yo\"" };
    for (int usage = kPersonalUse; usage <= kBusinessUse; ++usage) {
        for (int room = 0; room < kRoomChoices; ++room) {
            const TOption& option = content.FOptions[usage][room];
            lines.insert(lines.end(), { option.RoomsCaption, option.SizeCaption, option.ContentsCaption });
        }
    }
    for (int tip = 1; tip <= content.FTipCount; ++tip) {
        lines.push_back(content.FTips[tip]);
    }
    for (const TFont& font : { FontOf(-11, 0), FontOf(-11, fsBold), FontOf(-15, fsBold), FontOf(-23, fsBold) }) {
        for (const AnsiString& line : lines) {
            const double browser = web_gfx_test_browser_width(CssFont(font).c_str(), AnsiToUtf8(line).c_str());
            const std::int32_t measured = MeasureText(font, line).Width;
            // Each advance loses less than 1/64 pixel to the cut.
            EXPECT_GE(browser, measured - 0.5) << CssFont(font) << " \"" << line << "\"";
            EXPECT_LE(browser, measured + 0.5 + line.size() / 64.0) << CssFont(font) << " \"" << line << "\"";
        }
    }
}

} // namespace
