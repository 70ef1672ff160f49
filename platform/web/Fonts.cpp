#include "EmbeddedData.h"
#include "Errors.h"
#include "FontFile.h"
#include "PageLibrary.h"
#include "WebGraphics.h"

#include <emscripten.h>
#include <memory>
#include <string>

const char* const kBundledFontFamily = "TessaroSans";

namespace {

// Each face's bytes: the bundled files by the name the build embeds them under.
const TEmbeddedEntry& BundledFace(bool bold)
{
    const char* name = bold ? "TessaroSans-Bold" : "TessaroSans-Regular";
    const TEmbeddedTable fonts = EmbeddedFonts();
    for (std::size_t i = 0; i < fonts.Count; ++i) {
        if (std::string(fonts.Entries[i].Name) == name) {
            return fonts.Entries[i];
        }
    }
    throw Exception(std::string("the font ") + name + " is not built in");
}

} // namespace

const TFontFile& BundledFontFile(bool bold)
{
    static std::unique_ptr<TFontFile> faces[2];
    std::unique_ptr<TFontFile>& face = faces[bold ? 1 : 0];
    if (!face) {
        const TEmbeddedEntry& entry = BundledFace(bold);
        face = std::make_unique<TFontFile>(entry.Data, entry.Size);
    }
    return *face;
}

// As the desktop builds size the face: a negative height is the character
// height without internal leading, a positive one the cell; both are taken as
// the pixel size.
int BundledPixelSize(const TFont& font)
{
    const std::int32_t height = font.Height() < 0 ? -font.Height() : font.Height();
    return height > 0 ? height : 1;
}

// The page loads the faces before the program's main runs (graphics.js), from
// their bytes here, so that nothing of the program waits for them.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* web_gfx_font_family() { return kBundledFontFamily; }
EMSCRIPTEN_KEEPALIVE const unsigned char* web_gfx_font_data(int bold) { return BundledFace(bold != 0).Data; }
EMSCRIPTEN_KEEPALIVE int web_gfx_font_size(int bold) { return static_cast<int>(BundledFace(bold != 0).Size); }
}

void LoadBundledFonts()
{
    if (!web_gfx_fonts_loaded()) {
        throw Exception("the bundled fonts did not load");
    }
}

std::string CssFont(const TFont& font)
{
    std::string css;
    if ((font.Style() & fsItalic) != 0) {
        css += "italic ";
    }
    if ((font.Style() & fsBold) != 0) {
        css += "bold ";
    }
    return css + std::to_string(BundledPixelSize(font)) + "px " + kBundledFontFamily;
}

TTextMeasure MeasureText(const TFont& font, const AnsiString& text)
{
    const TScaledFont scaled(BundledFontFile((font.Style() & fsBold) != 0), BundledPixelSize(font));
    TTextMeasure measure;
    measure.Width = text.empty() ? 0 : RoundedPixels(scaled.Width64(AnsiToUtf16(text)));
    measure.Ascent = RoundedPixels(scaled.Ascent64());
    measure.Descent = RoundedPixels(scaled.Descent64());
    return measure;
}
