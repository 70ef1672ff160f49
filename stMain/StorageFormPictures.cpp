// The pictures of the picture box: resources loaded and fitted to the box, the
// welcome picture with its logo and question, and the result picture with the
// answer's size and contents drawn on it.
#include "CheckedMath.h"
#include "Resources.h"
#include "StorageForm.h"
#include "TitleFontSearch.h"

namespace {

// Positions and sizes designed for the reference picture, scaled with the box.
constexpr std::int32_t kWelcomeNudge = 2;
constexpr std::int32_t kLogoTop = 55;
constexpr std::int32_t kWelcomeFontSize = 11;
constexpr char kCaptionFontName[] = "Arial";
constexpr char kLineHeightSample[] = "a";
constexpr std::int32_t kContentsSizeStep = 2;

} // namespace

void TStorageForm::MeasurePictures()
{
    // The size DEFAULT decodes to, from its header: decoding all of it here
    // too would cost start-up a second decode, the welcome picture's being next.
    TResourceStream stream(1, "Default");
    TJPEGImage reference;
    reference.LoadFromStream(stream);
    FDefaultWidth = reference.Width();
    FDefaultHeight = reference.Height();
    FImageWidth = Image->Width();
    FImageHeight = Image->Height();
    FStretch = FDefaultWidth != FImageWidth || FDefaultHeight != FImageHeight;
}

std::unique_ptr<TBitmap> TStorageForm::LoadJPEGResource(const AnsiString& name)
{
    TResourceStream stream(1, name);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(jpeg);
    return bitmap;
}

std::unique_ptr<TBitmap> TStorageForm::LoadBitmapResource(const AnsiString& name)
{
    TResourceStream stream(1, name);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(stream);
    return bitmap;
}

std::unique_ptr<TBitmap> TStorageForm::FitToImage(const TBitmap& source)
{
    auto fitted = std::make_unique<TBitmap>();
    // At the screen's density, so that what is drawn on it later is sharp.
    fitted->SetPixelRatio(Image->PixelRatio());
    fitted->SetWidth(FImageWidth);
    fitted->SetHeight(FImageHeight);
    if (FStretch) {
        fitted->Canvas().StretchDraw(Rect(0, 0, FImageWidth, FImageHeight), source);
    } else {
        fitted->Canvas().Draw(0, 0, source);
    }
    return fitted;
}

std::unique_ptr<TBitmap> TStorageForm::FitToImage(std::unique_ptr<TBitmap> source)
{
    // At the box's size and pixel ratio, drawing copies every pixel unchanged
    // unless a transparent colour is involved.
    const bool fits = source->Width() == FImageWidth && source->Height() == FImageHeight && !source->Transparent()
        && source->PixelRatio() == Image->PixelRatio();
    return fits ? std::move(source) : FitToImage(*source);
}

std::unique_ptr<TBitmap> TStorageForm::MakeWelcomePicture()
{
    std::unique_ptr<TBitmap> picture = FitToImage(LoadJPEGResource("Default"));

    std::unique_ptr<TBitmap> logo = LoadBitmapResource("Logo");
    logo->SetTransparent(true);
    const std::int32_t nudge = ScaleRounded(kWelcomeNudge, FImageWidth, FDefaultWidth);
    const std::int32_t logoLeft = CheckedAdd(nudge, Div(CheckedSub(FImageWidth, logo->Width()), 2));
    const std::int32_t logoTop = Div(CheckedMul(FImageHeight, kLogoTop), FDefaultHeight);
    TCanvas& canvas = picture->Canvas();
    // The logo keeps its own size even when the background is stretched.
    canvas.Draw(logoLeft, logoTop, *logo);
    logo.reset();

    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetColor(FCaptionColor);
    canvas.Font().SetSize(kWelcomeFontSize);
    canvas.Font().SetStyle(fsBold);
    const std::int32_t lineHeight = canvas.TextHeight(kLineHeightSample);
    const std::int32_t lift = ScaleRounded(lineHeight, 23, 10);
    const std::int32_t captionTop = CheckedSub(CheckedSub(FImageHeight, logoTop), lift);

    // The question is painted letters only, over the door.
    SetBkMode(canvas.Handle(), TRANSPARENT);
    std::int32_t lineTop = captionTop;
    for (const AnsiString& line : WelcomeQuestionLines(FWelcomeQuestion)) {
        DrawCentered(*picture, nudge, lineTop, line);
        lineTop = CheckedAdd(lineTop, canvas.TextHeight(kLineHeightSample));
    }
    return picture;
}

void TStorageForm::DrawCentered(TBitmap& bitmap, std::int32_t xOffset, std::int32_t y, const AnsiString& text)
{
    TCanvas& canvas = bitmap.Canvas();
    const std::int32_t x = CheckedAdd(xOffset, Div(CheckedSub(FImageWidth, canvas.TextWidth(text)), 2));
    canvas.TextOut(x, y, text);
}

std::unique_ptr<TBitmap> TStorageForm::MakeResultPicture(const AnsiString& name)
{
    std::unique_ptr<TBitmap> unitPicture = LoadJPEGResource(name);
    const std::int32_t left = Div(CheckedSub(FDefaultWidth, unitPicture->Width()), 2);
    auto backdrop = std::make_unique<TBitmap>();
    backdrop->SetWidth(FDefaultWidth);
    backdrop->SetHeight(FDefaultHeight);
    backdrop->Canvas().Brush().SetColor(clWhite);
    backdrop->Canvas().FillRect(Rect(0, 0, FDefaultWidth, FDefaultHeight));
    backdrop->Canvas().Draw(left, 0, *unitPicture);
    unitPicture.reset();
    return FitToImage(std::move(backdrop));
}

std::int32_t TStorageForm::FitTitleFontSize(TBitmap& bitmap, const AnsiString& text)
{
    return SearchTitleFontSize(bitmap.Canvas(), ScaleRounded(bitmap.Width(), 4, 5), text);
}

void TStorageForm::DrawResultCaptions(TBitmap& bitmap, const AnsiString& sizeText, const AnsiString& contentsText)
{
    // Fitted once, to one reference caption, so every answer's size is drawn
    // at the same size whichever answer is shown first.
    if (FTitleFontSize == 0) {
        FTitleFontSize = FitTitleFontSize(bitmap, FOptions[kPersonalUse][kRoomChoices - 1].SizeCaption);
    }
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName(kCaptionFontName);
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(FCaptionColor);
    canvas.Font().SetSize(FTitleFontSize);
    const std::int32_t x1 = Div(CheckedSub(FImageWidth, canvas.TextWidth(sizeText)), 2);
    const std::int32_t lineHeight = canvas.TextHeight(sizeText);
    const std::int32_t y1 = CheckedSub(FImageHeight, CheckedMul(2, lineHeight));
    canvas.TextOut(x1, y1, sizeText);

    canvas.Font().SetSize(CheckedAdd(DescMemo->Font().Size(), kContentsSizeStep));
    const std::int32_t x2 = Div(CheckedSub(FImageWidth, canvas.TextWidth(contentsText)), 2);
    const std::int32_t y2 = CheckedAdd(y1, ScaleRounded(lineHeight, 23, 20));
    canvas.TextOut(x2, y2, contentsText);
}
