/*
 * Turns font descriptions into GDI handles and measures text with them. GdiFont looks in one
 * process-wide cache and creates a font only when its key is new. MeasureText takes its handle
 * from there too and selects it into a temporary memory DC.
 */
#include "Win32Graphics.h"

#include <map>
#include <tuple>

namespace {

using TFontKey = std::tuple<AnsiString, std::int32_t, TFontStyles>;

// Owns the fonts for the life of the process: controls and canvases share
// them, and a handle must outlive every window it was set on.
class TFontCache {
public:
    ~TFontCache()
    {
        for (const auto& entry : FFonts) {
            DeleteObject(entry.second);
        }
    }

    HFONT Find(const TFont& font)
    {
        // Whatever else Create comes to read from the font must join this key, or differing fonts
        // would share a handle.
        const TFontKey key { font.Name(), font.Height(), font.Style() };
        const auto found = FFonts.find(key);
        if (found != FFonts.end()) {
            return found->second;
        }
        const HFONT handle = Create(font);
        FFonts.emplace(key, handle);
        return handle;
    }

private:
    static HFONT Create(const TFont& font)
    {
        const TFontStyles style = font.Style();
        // A negative height asks for character height, a positive one for cell height: -13 gives
        // 13-unit characters without internal leading.
        return CreateFontW(font.Height(), 0, 0, 0, (style & fsBold) != 0 ? FW_BOLD : FW_NORMAL, (style & fsItalic) != 0,
            (style & fsUnderline) != 0, (style & fsStrikeOut) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, WideText(font.Name()).c_str());
    }

    std::map<TFontKey, HFONT> FFonts;
};

} // namespace

// Callers must not delete the handle, which later calls return again.
HFONT GdiFont(const TFont& font)
{
    static TFontCache cache;
    return cache.Find(font);
}

TTextMeasure MeasureText(const TFont& font, const std::wstring& text)
{
    TTextMeasure measure;
    const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        return measure;
    }
    const HGDIOBJ previous = SelectObject(dc, GdiFont(font));
    TEXTMETRICW metrics {};
    if (GetTextMetricsW(dc, &metrics)) {
        measure.Ascent = metrics.tmAscent;
        measure.Descent = metrics.tmDescent;
    }
    SIZE extent {};
    // Empty text keeps the default width but still gets ascent and descent.
    if (!text.empty() && GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent)) {
        measure.Width = extent.cx;
    }
    // The cached font must leave the DC before the DC goes.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return measure;
}
