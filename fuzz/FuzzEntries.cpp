#include "FuzzEntries.h"

#include "Errors.h"
#include "FormDefinition.h"
#include "Graphics.h"
#include "QtNative.h"
#include "Resources.h"
#include "StorageFormBinding.h"
#include "TextResourceStream.h"
#include "WizardContent.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The picture box of the window at 100 %, which every picture is fitted to.
constexpr std::int32_t kBoxWidth = 228;
constexpr std::int32_t kBoxHeight = 255;
constexpr std::int32_t kLogoTop = 55;

// A broken invariant is a fault of ours, never an expected error: it escapes
// as a logic_error, which libFuzzer reports as a crash and a test as a failure.
void Require(bool condition, const char* what)
{
    if (!condition) {
        throw std::logic_error(what);
    }
}

bool HasBlankEnd(const AnsiString& text)
{
    return !text.empty()
        && (static_cast<unsigned char>(text.front()) <= 32 || static_cast<unsigned char>(text.back()) <= 32);
}

// Every line, with the line feed it ended at, must give back the input minus its carriage returns.
void ReadEveryLine(std::string_view data)
{
    TTextResourceStream stream(1, "Options");
    std::string rebuilt;
    while (stream.Position() < stream.Size()) {
        const AnsiString line = stream.ReadLine();
        Require(line.find_first_of("\r\n") == AnsiString::npos, "ReadLine kept a line break");
        rebuilt += line;
        if (data[static_cast<std::size_t>(stream.Position()) - 1] == '\n') {
            rebuilt += '\n';
        }
    }
    std::string expected(data);
    expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
    Require(rebuilt == expected, "ReadLine lost or changed bytes");
}

// Lines and paragraphs in turn, as the loader mixes them; every call must move on.
void ReadMixed()
{
    TTextResourceStream stream(1, "Options");
    bool paragraph = false;
    while (stream.Position() < stream.Size()) {
        const std::int64_t before = stream.Position();
        if (paragraph) {
            const AnsiString text = stream.ReadParagraph();
            Require(!HasBlankEnd(text), "ReadParagraph left a blank at an end");
            Require(text.find_first_of("\r\n_") == AnsiString::npos, "ReadParagraph kept a break or underscore");
        } else {
            stream.ReadLine();
        }
        Require(stream.Position() > before, "a read made no progress");
        paragraph = !paragraph;
    }
}

void LoadContent()
{
    TWizardContent content;
    try {
        content.LoadOptions();
    } catch (const Exception&) {
        // Too many tips and the like: the load stops where it stands.
    }
    Require(content.FTipCount >= 0 && content.FTipCount <= kMaxTips, "tip count out of range");
}

// A scope in which the program's resources are the one given resource.
class TOneResource {
public:
    TOneResource(std::string_view typeName, std::string_view data)
    {
        FSet.Add(typeName, std::string(data));
        FScope = std::make_unique<TScopedProgramResources>(FSet);
    }

private:
    TMemoryResourceSet FSet;
    std::unique_ptr<TScopedProgramResources> FScope;
};

void CheckDecoded(const TBitmap& bitmap)
{
    Require(bitmap.Width() > 0 && bitmap.Height() > 0, "decoded an empty picture");
    Require(NativeImage(bitmap).width() == bitmap.Width() && NativeImage(bitmap).height() == bitmap.Height(),
        "size and pixels disagree");
}

// As the window fits a picture: stretched into the box, and copied at its own size centred.
void FitToBox(const TBitmap& picture, std::int32_t top)
{
    TBitmap box;
    box.SetWidth(kBoxWidth);
    box.SetHeight(kBoxHeight);
    box.Canvas().StretchDraw(Rect(0, 0, kBoxWidth, kBoxHeight), picture);
    box.Canvas().Draw((kBoxWidth - picture.Width()) / 2, top, picture);
}

} // namespace

void FuzzContent(std::string_view data)
{
    TOneResource resource("OPTIONS", data);
    LoadContent();
    ReadEveryLine(data);
    ReadMixed();
}

void FuzzJpeg(std::string_view data)
{
    TOneResource resource("PICTURE", data);
    TResourceStream stream(1, "Picture");
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    TBitmap bitmap;
    try {
        bitmap.Assign(jpeg);
    } catch (const EJPEG&) {
        return;
    }
    CheckDecoded(bitmap);
    FitToBox(bitmap, 0);
}

void FuzzBmp(std::string_view data)
{
    TOneResource resource("LOGO", data);
    TResourceStream stream(1, "Logo");
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        return;
    }
    CheckDecoded(bitmap);
    bitmap.SetTransparent(true);
    FitToBox(bitmap, kLogoTop);
}

namespace {

bool HasControlCharacter(const AnsiString& text)
{
    return std::any_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 32; });
}

// What the window builder relies on in a definition the reader took: each
// parent a container made earlier, each name once, only texts it can show.
void CheckAccepted(const TFormDefinition& definition)
{
    std::set<std::string> made { definition.Form.Name };
    Require(definition.Form.Kind == TControlKind::Form && definition.Form.Bounds.has_value(), "the window is no form");
    Require(!definition.ApplicationTitle.empty(), "no application title");
    for (const TControlDefinition& control : definition.Controls) {
        const TControlDefinition* parent = definition.Find(control.Parent);
        Require(parent != nullptr && made.count(control.Parent) == 1 && IsContainer(parent->Kind),
            "a parent that is no container made earlier");
        Require(control.Kind != TControlKind::Form, "a second form");
        Require(control.Kind == TControlKind::Timer || control.Bounds.has_value(), "a control without bounds");
        Require(made.insert(control.Name).second, "a name twice");
        Require(!HasControlCharacter(control.Caption.value_or("")), "a control character in a caption");
        for (const AnsiString& item : control.Items) {
            Require(!HasControlCharacter(item), "a control character in a list entry");
        }
    }
}

} // namespace

void FuzzFormDefinition(std::string_view data)
{
    TOneResource resource(kFormDefinitionResource, data);
    TFormDefinition definition;
    try {
        definition = ReadFormDefinition();
    } catch (const EFormDefinition& error) {
        Require(error.Line() >= 0, "a negative line");
        return;
    }
    CheckAccepted(definition);
    try {
        CheckBindings(definition);
    } catch (const EFormDefinition&) {
    }
}
