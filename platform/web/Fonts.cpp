#include "EmbeddedData.h"
#include "Errors.h"
#include "FontFile.h"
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

// The bytes are copied out of the wasm memory before the first wait, as the
// memory may grow (and move) while the loads run.
EM_ASYNC_JS(int, web_gfx_load_fonts,
    (const char* family, const unsigned char* regular, int regularSize, const unsigned char* bold, int boldSize), {
        const name = UTF8ToString(family);
        const faces = [
            new FontFace(name, HEAPU8.slice(regular, regular + regularSize).buffer, { weight : "400" }),
            new FontFace(name, HEAPU8.slice(bold, bold + boldSize).buffer, { weight : "700" }),
        ];
        try {
            for (const face of faces) {
                await face.load();
                document.fonts.add(face);
            }
            return 1;
        } catch (error) {
            console.error("Tessaro: the bundled fonts did not load: " + error);
            return 0;
        }
    });

void LoadBundledFonts()
{
    static bool loaded = false;
    if (loaded) {
        return;
    }
    const TEmbeddedEntry& regular = BundledFace(false);
    const TEmbeddedEntry& bold = BundledFace(true);
    if (!web_gfx_load_fonts(
            kBundledFontFamily, regular.Data, static_cast<int>(regular.Size), bold.Data, static_cast<int>(bold.Size))) {
        throw Exception("the bundled fonts did not load");
    }
    loaded = true;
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
