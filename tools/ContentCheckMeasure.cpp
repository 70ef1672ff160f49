#include "ContentCheckMeasure.h"

#include "CheckedMath.h"
#include "Graphics.h"

namespace {

constexpr char kCaptionFontName[] = "Arial";
constexpr std::int32_t kFirstTitleSize = 12;
// Qt measures text up to a pixel size of 65535; the largest size in points below it.
constexpr std::int32_t kLargestTitleSize = 65535 * 72 / kPixelsPerInch;

char kProgramName[] = "tessaro_content_check";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

} // namespace

TTextMeasuring::TTextMeasuring()
    : FArgv { kProgramName, kPlatformOption, kOffscreen, nullptr }
{
    if (QCoreApplication::instance() == nullptr) {
        FApplication = std::make_unique<QGuiApplication>(FArgc, FArgv);
    }
    RegisterBundledFonts();
}

TTextMeasuring::~TTextMeasuring() = default;

std::int32_t TipLineWidth(const AnsiString& line)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetHeight(kTipFontHeight);
    return canvas.TextWidth(line);
}

// The window's own search: sizes from 12 up until the caption is wider than
// four fifths of the picture; a caption that fits even at the largest size Qt
// can measure gets that size.
std::int32_t TitleFontSize(const AnsiString& referenceCaption)
{
    TBitmap bitmap;
    bitmap.SetWidth(kPictureWidth);
    bitmap.SetHeight(kPictureHeight);
    const std::int32_t limit = ScaleRounded(bitmap.Width(), 4, 5);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetStyle(fsBold);
    const auto tooWide = [&](std::int32_t size) {
        canvas.Font().SetSize(size);
        return canvas.TextWidth(referenceCaption) > limit;
    };
    if (!tooWide(kFirstTitleSize) && !tooWide(kLargestTitleSize)) {
        return kLargestTitleSize;
    }
    std::int32_t size = kFirstTitleSize - 1;
    while (!tooWide(size + 1)) {
        ++size;
    }
    return size;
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
