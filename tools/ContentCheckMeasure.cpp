/*
 * Measures text by setting a font on the canvas of a short-lived bitmap and asking for the width.
 * The constructor of TTextMeasuring has to run first, as it brings up Qt and then registers the
 * bundled fonts. SizeCaptionWidth takes the point size that TitleFontSize finds.
 */
#include "ContentCheckMeasure.h"

#include "CheckedMath.h"
#include "Graphics.h"
#include "QtGraphics.h"
#include "TitleFontSearch.h"

namespace {

constexpr char kCaptionFontName[] = "Arial";

// Writable arrays, because Qt takes argv as char* and may remove the options it handles.
char kProgramName[] = "tessaro_content_check";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

} // namespace

TTextMeasuring::TTextMeasuring()
    : FArgv { kProgramName, kPlatformOption, kOffscreen, nullptr }
{
    // Qt allows one application object per process; if one exists, FApplication stays null and
    // that object's platform remains in use.
    if (QCoreApplication::instance() == nullptr) {
        FApplication = std::make_unique<QGuiApplication>(FArgc, FArgv);
    }
    RegisterBundledFonts();
}

// FApplication is declared last, so it is destroyed first, while the FArgc and FArgv it refers to
// still exist.
TTextMeasuring::~TTextMeasuring() = default;

std::int32_t TipLineWidth(const AnsiString& line)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetHeight(kTipFontHeight);
    return canvas.TextWidth(line);
}

std::int32_t TitleFontSize(const AnsiString& referenceCaption)
{
    TBitmap bitmap;
    bitmap.SetWidth(kPictureWidth);
    bitmap.SetHeight(kPictureHeight);
    // With a width of 228 the limit is 182.4 pixels before rounding.
    return SearchTitleFontSize(bitmap.Canvas(), ScaleRounded(bitmap.Width(), 4, 5), referenceCaption);
}

std::int32_t SizeCaptionWidth(const AnsiString& caption, std::int32_t titleFontSize)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetSize(titleFontSize);
    return canvas.TextWidth(caption);
}

std::int32_t ContentsCaptionWidth(const AnsiString& caption) { return SizeCaptionWidth(caption, kContentsFontSize); }

std::int32_t FontTextWidth(const AnsiString& fontName, std::int32_t height, TFontStyles style, const AnsiString& text)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName(fontName);
    canvas.Font().SetHeight(height);
    canvas.Font().SetStyle(style);
    return canvas.TextWidth(text);
}
