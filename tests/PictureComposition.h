#pragma once

// The welcome and a result picture at the reference size, composed with the
// canvas calls the form's picture methods make, in their order, from the
// program's resources; for comparing one backend's pictures with another's.
// The Linux tests check that these equal the form's own pictures.
#include "CheckedMath.h"
#include "FormDefinition.h"
#include "Graphics.h"
#include "Resources.h"
#include "TitleFontSearch.h"
#include "WizardContent.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

constexpr TColor kPictureCaptionColor = 0x0053291C;

// A reference picture's name ("result-business-3-office-rooms") as a test
// name, which may hold letters and digits only.
inline std::string TestNameOf(const char* pictureName)
{
    std::string name;
    for (const char* c = pictureName; *c; ++c) {
        if (*c != '-') {
            name += *c;
        }
    }
    return name;
}
constexpr std::int32_t kReferenceWidth = 228;
constexpr std::int32_t kReferenceHeight = 255;

struct TComposedPicture {
    std::unique_ptr<TBitmap> Bitmap;
    // The cell of every line of text drawn, right and bottom exclusive.
    std::vector<TRect> TextCells;
};

inline std::unique_ptr<TBitmap> LoadJpegResource(const char* name)
{
    TResourceStream stream(1, name);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(jpeg);
    return bitmap;
}

inline std::unique_ptr<TBitmap> ReferenceSizeBitmap()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(kReferenceWidth);
    bitmap->SetHeight(kReferenceHeight);
    return bitmap;
}

// Draws a line of text, or, for a picture without its text, only notes its cell.
inline void DrawLine(TComposedPicture& picture, std::int32_t x, std::int32_t y, const AnsiString& text, bool draw)
{
    TCanvas& canvas = picture.Bitmap->Canvas();
    picture.TextCells.push_back(Rect(x, y, x + canvas.TextWidth(text), y + canvas.TextHeight(text)));
    if (draw) {
        canvas.TextOut(x, y, text);
    }
}

// The door, the logo 55 rows down, the window definition's question in bold
// Arial letters only.
inline TComposedPicture ComposeWelcomePicture(bool drawText = true)
{
    TComposedPicture picture { ReferenceSizeBitmap(), {} };
    TCanvas& canvas = picture.Bitmap->Canvas();
    canvas.Draw(0, 0, *LoadJpegResource("Default"));

    TBitmap logo;
    TResourceStream logoStream(1, "Logo");
    logo.LoadFromStream(logoStream);
    logo.SetTransparent(true);
    const std::int32_t nudge = 2;
    const std::int32_t logoTop = 55;
    canvas.Draw(nudge + Div(kReferenceWidth - logo.Width(), 2), logoTop, logo);

    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(kPictureCaptionColor);
    canvas.Font().SetSize(11);
    canvas.Font().SetStyle(fsBold);
    const std::int32_t lineHeight = canvas.TextHeight("a");
    const std::int32_t captionTop = kReferenceHeight - logoTop - ScaleRounded(lineHeight, 23, 10);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    std::int32_t lineTop = captionTop;
    for (const AnsiString& text : WelcomeQuestionLines(ReadFormDefinition().WelcomeQuestion)) {
        DrawLine(picture, nudge + Div(kReferenceWidth - canvas.TextWidth(text), 2), lineTop, text, drawText);
        lineTop += lineHeight;
    }
    return picture;
}

// An answer's picture centred at the top of a white backdrop, its size and
// contents below in bold Arial on white cells. The title size is searched on
// the picture as the form does, with the reference caption of the language's
// content (the largest personal answer's size).
inline TComposedPicture ComposeResultPicture(const char* pictureName, const AnsiString& sizeText,
    const AnsiString& contentsText, const AnsiString& titleSizeCaption, bool drawText = true)
{
    TComposedPicture picture { ReferenceSizeBitmap(), {} };
    TCanvas& canvas = picture.Bitmap->Canvas();
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, kReferenceWidth, kReferenceHeight));
    const std::unique_ptr<TBitmap> unit = LoadJpegResource(pictureName);
    canvas.Draw(Div(kReferenceWidth - unit->Width(), 2), 0, *unit);

    const std::int32_t titleSize = SearchTitleFontSize(canvas, ScaleRounded(kReferenceWidth, 4, 5), titleSizeCaption);
    canvas.Font().SetName("Arial");
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(kPictureCaptionColor);
    canvas.Font().SetSize(titleSize);
    const std::int32_t lineHeight = canvas.TextHeight(sizeText);
    const std::int32_t firstTop = kReferenceHeight - 2 * lineHeight;
    DrawLine(picture, Div(kReferenceWidth - canvas.TextWidth(sizeText), 2), firstTop, sizeText, drawText);
    // The description memo's 9 points and two more.
    canvas.Font().SetSize(9 + 2);
    DrawLine(picture, Div(kReferenceWidth - canvas.TextWidth(contentsText), 2),
        firstTop + ScaleRounded(lineHeight, 23, 20), contentsText, drawText);
    return picture;
}

// Every picture the wizard shows: the welcome picture and each answer's,
// named as its reference file in tests/references/pictures; and some in the
// brand's German, whose words take other widths and a title size of their own.
struct TWizardPicture {
    const char* Name;
    std::int32_t Usage; // 0 for the welcome picture
    std::int32_t Room;
    // The resource language it is read in; nullptr for the one set.
    const char* Language = nullptr;
};

inline const TWizardPicture kWizardPictures[] = {
    { "welcome", 0, 0 },
    { "result-personal-large-closet", kPersonalUse, 0 },
    { "result-personal-1-bedroom", kPersonalUse, 1 },
    { "result-personal-2-bedrooms", kPersonalUse, 2 },
    { "result-personal-3-bedrooms", kPersonalUse, 3 },
    { "result-personal-5-bedrooms", kPersonalUse, 4 },
    { "result-personal-5plus-bedrooms", kPersonalUse, 5 },
    { "result-business-large-closet", kBusinessUse, 0 },
    { "result-business-1-office-room", kBusinessUse, 1 },
    { "result-business-2-office-rooms", kBusinessUse, 2 },
    { "result-business-3-office-rooms", kBusinessUse, 3 },
    { "result-business-5-office-rooms", kBusinessUse, 4 },
    { "result-business-5plus-office-rooms", kBusinessUse, 5 },
    { "german-welcome", 0, 0, "de" },
    { "german-result-personal-1-bedroom", kPersonalUse, 1, "de" },
    { "german-result-business-3-office-rooms", kBusinessUse, 3, "de" },
};

inline void PrintTo(const TWizardPicture& value, std::ostream* out) { *out << value.Name; }

// Whether the brand built in holds the picture's language; a brand without
// it has no such picture to compare.
inline bool BrandHasLanguageOf(const TWizardPicture& picture)
{
    const std::vector<std::string> held = BuiltInResources().Languages();
    return !picture.Language || std::find(held.begin(), held.end(), picture.Language) != held.end();
}

// Reads resources in the picture's language for the life of the scope.
class TPictureLanguage {
public:
    explicit TPictureLanguage(const TWizardPicture& picture)
        : FLanguage(picture.Language ? picture.Language : ResourceLanguage())
    {
    }

private:
    TScopedResourceLanguage FLanguage;
};

// The answer a result picture shows, from the program's content.
inline TOption OptionOf(const TWizardPicture& picture)
{
    TWizardContent content;
    content.LoadOptions();
    return content.FOptions[picture.Usage][picture.Room];
}

inline TComposedPicture ComposeWizardPicture(const TWizardPicture& picture, bool drawText = true)
{
    const TPictureLanguage language(picture);
    if (picture.Usage == 0) {
        return ComposeWelcomePicture(drawText);
    }
    const TOption option = OptionOf(picture);
    const TOption titleReference = OptionOf({ "", kPersonalUse, kRoomChoices - 1 });
    return ComposeResultPicture(
        option.PictureName.c_str(), option.SizeCaption, option.ContentsCaption, titleReference.SizeCaption, drawText);
}
