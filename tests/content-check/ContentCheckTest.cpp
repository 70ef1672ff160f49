// The build-time content check on the shipped content and pictures, and on
// copies of them broken the ways a rebranded copy gets broken.
#include "ContentCheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Also the labels given to the check, so findings are matched against these same strings.
const std::string kText = "brand/content/options.txt";
const std::string kDefinition = "brand/window/storageform.txt";

std::string ReadSourceFile(const std::string& relativePath)
{
    // Binary mode keeps the CR LF pairs of the text and the picture bytes unchanged. A file that
    // cannot be opened comes back as an empty string.
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped resources, as lines of text and picture bytes, ready to break.
struct TCopy {
    // Without their line ends, which Files puts back. Line n of the file is Lines[n - 1].
    std::vector<std::string> Lines;
    // One setting for the whole text, so a case can turn all line ends into LF at once.
    std::string LineEnd = "\r\n";
    // The window definition's text.
    std::string Definition;
    // Type name, file as shown, bytes (none when unreadable); in build order.
    std::vector<TResourceFile> Pictures;

    // Reads the source tree again on each call, so each case breaks a copy of its own and cases
    // cannot affect each other.
    static TCopy Shipped()
    {
        TCopy copy;
        copy.Definition = ReadSourceFile(kDefinition);
        const std::string text = ReadSourceFile(kText);
        // Only text closed by CR LF becomes a line; moving start by 2 steps over the pair.
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            copy.Lines.push_back(text.substr(start, end - start));
        }
        for (const char* name : { "DEFAULT", "LOGO", "PIC00", "PIC01", "PIC02", "PIC10", "PIC11" }) {
            std::string file = name;
            std::transform(file.begin(), file.end(), file.begin(), ::tolower);
            // The label doubles as the path to read: PIC00 becomes brand/pictures/pic00.jpg, and
            // LOGO alone gets .bmp.
            const std::string label = "brand/pictures/" + file + (file == "logo" ? ".bmp" : ".jpg");
            // The bytes are set here even for an empty file. A picture counts as unreadable only
            // once a case resets them.
            copy.Pictures.push_back({ name, label, ReadSourceFile(label) });
        }
        return copy;
    }

    std::vector<TResourceFile> Files() const
    {
        std::string text;
        for (const std::string& line : Lines) {
            // Every line gets an end, the last one too, so an unbroken copy gives back the text it
            // was split from.
            text += line + LineEnd;
        }
        // The text must stay first: WithGerman takes the front entry as the text of its language.
        std::vector<TResourceFile> files = { { "OPTIONS", kText, text } };
        files.insert(files.end(), Pictures.begin(), Pictures.end());
        files.push_back({ "TSTORAGEFORM", kDefinition, Definition });
        return files;
    }

    // Numbers count from 1, as in the findings, and refer to the copy as it is now. The at() call
    // throws for a number outside the text.
    std::string& Line(int number) { return Lines.at(number - 1); }
    void Erase(int number) { Lines.erase(Lines.begin() + (number - 1)); }
    void InsertBefore(int number, const std::vector<std::string>& lines)
    {
        Lines.insert(Lines.begin() + (number - 1), lines.begin(), lines.end());
    }

    // Returns the stored optional itself, so a case can replace the bytes, cut them short, change
    // one of them or reset them to stand for an unreadable file.
    std::optional<std::string>& Bytes(const std::string& name)
    {
        for (TResourceFile& file : Pictures) {
            if (file.Name == name) {
                return file.Bytes;
            }
        }
        // A misspelt picture name in a case ends in an exception instead of leaving the copy
        // unbroken.
        throw std::out_of_range(name);
    }
    void Remove(const std::string& name)
    {
        // The remaining pictures keep their order.
        Pictures.erase(std::remove_if(Pictures.begin(), Pictures.end(),
                           [&](const TResourceFile& file) { return file.Name == name; }),
            Pictures.end());
    }
};

// The byte offset of a JPEG's baseline frame header.
std::size_t FrameHeader(const std::string& jpeg) { return jpeg.find("\xFF\xC0"); }

// A whole, good baseline colour JPEG of the given size.
std::string ColourJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    // The buffer writes into bytes, which must outlive it, and has to be open before the image is
    // saved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to take it from.
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

// Damage in the middle of the image data, past every header: a restart marker
// where none belongs. The headers stay intact.
void CorruptScan(std::string& jpeg)
{
    // FF DA is the JPEG marker that starts a scan; the image data comes after it.
    const std::size_t scan = jpeg.find("\xFF\xDA");
    // Halfway from the marker to the end of the file: with the marker at 600 in a file of 10600
    // bytes, this is 600 + 5000 = 5600.
    const std::size_t middle = scan + (jpeg.size() - scan) / 2;
    // Two bytes replace two, so the file keeps its length and the fault is not taken for a file
    // cut short.
    jpeg.replace(middle, 2, "\xFF\xD3");
}

// 40 bytes in the middle of the image data made into a run of stuffed FF
// bytes: 160 one bits, which no Huffman table holds a code for. libjpeg's fast
// decoder, the program's, quietly takes a zero in place of each bad code.
void GarbleScan(std::string& jpeg)
{
    const std::size_t scan = jpeg.find("\xFF\xDA");
    const std::size_t middle = scan + (jpeg.size() - scan) / 2;
    // Twenty pairs of two bytes. Each pair FF 00 stands for one data byte of FF, hence 20 * 8 =
    // 160 bits.
    for (std::size_t at = middle; at < middle + 40; at += 2) {
        // The length is given because the text would otherwise end at the zero byte and lose half
        // of each pair.
        jpeg.replace(at, 2, std::string("\xFF\x00", 2));
    }
}

// Added to the assertions so that a failure shows everything the check said, or states that it
// said nothing.
std::string Listed(const std::vector<TFinding>& findings)
{
    std::string text;
    for (const TFinding& finding : findings) {
        text += "  " + FormatFinding(finding) + "\n";
    }
    return text.empty() ? "  (no findings)\n" : text;
}

bool Reports(const std::vector<TFinding>& findings, TSeverity severity, const std::string& file, int line,
    const std::string& fragment)
{
    return std::any_of(findings.begin(), findings.end(), [&](const TFinding& finding) {
        return finding.Severity == severity && finding.File == file && finding.Line == line
            && finding.Message.find(fragment) != std::string::npos;
    });
}

TEST(ContentCheckShipped, PassesWithoutAnyFinding)
{
    // The base for the broken cases: with no finding on the unbroken copy, a finding in a case
    // comes from what the case did to it.
    const std::vector<TFinding> findings = CheckResources(TCopy::Shipped().Files());
    EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// Break changes a fresh copy in place; the other fields describe one finding that must then
// appear. Others may appear beside it.
struct TBrokenCopy {
    const char* Name;
    std::function<void(TCopy&)> Break;
    TSeverity Severity;
    std::string File;
    int Line;
    std::string Fragment;
    // Whether the build stops; by default, when the finding is an error. A
    // warning may come before the error that it leads to further down.
    std::optional<bool> Stops = std::nullopt;
};

void PrintTo(const TBrokenCopy& copy, std::ostream* out) { *out << copy.Name; }

constexpr TSeverity kError = TSeverity::Error;
constexpr TSeverity kWarning = TSeverity::Warning;
const std::string kDefault = "brand/pictures/default.jpg";
const std::string kLogo = "brand/pictures/logo.bmp";

const TBrokenCopy kBrokenCopies[] = {
    // The layout of the text: each fault is reported where it is, not where it shows.
    { "DescriptionWithoutHash", [](TCopy& c) { c.Erase(8); }, kError, kText, 8,
        "expected the line \"#\" ending the description of answer 1 (personal use, room 0, \"Large Closet\")" },
    // The reader takes an empty line inside a paragraph; the tips then run
    // into the disclaimer, which runs into the addresses.
    { "LastDescriptionWithoutHash", [](TCopy& c) { c.Erase(120); }, kWarning, kText, 120,
        "an empty line inside the description of answer 12 (business use, room 5", true },
    { "LastDescriptionWithoutHashStopsAtTheAddress", [](TCopy& c) { c.Erase(120); }, kError, kText, 133,
        "found \"http://www.example.com\", an address; the empty line at line 120 inside the description of answer "
        "12 (business use, room 5, \"5+ Office Rooms\") may be where its \"#\" went missing" },
    { "DescriptionRunsIntoNextAnswer", [](TCopy& c) { c.Lines.erase(c.Lines.begin() + 7, c.Lines.begin() + 9); },
        kError, kText, 8, "found \"Pic01\", a picture name, the start of the next answer" },
    { "DescriptionTooLong", [](TCopy& c) { c.InsertBefore(8, std::vector<std::string>(10, "more text")); }, kError,
        kText, 17, "it starts at line 5, and more than 12 lines" },
    { "MissingPictureName", [](TCopy& c) { c.Erase(1); }, kError, kText, 1, "expected the picture name of answer 1" },
    { "PictureNameWithSpace", [](TCopy& c) { c.Line(10) += " "; }, kError, kText, 10, "spaces around it" },
    { "EmptyCaption", [](TCopy& c) { c.Line(42) = ""; }, kError, kText, 42,
        "expected the size caption of answer 5 (personal use, room 4, \"5 Bedrooms\"), found an empty line" },
    { "NoSeparatorAfterAnswer", [](TCopy& c) { c.Erase(9); }, kError, kText, 9,
        "expected an empty line after the \"#\" ending answer 1" },
    { "ElevenTips",
        [](TCopy& c) {
            c.InsertBefore(127, { "a/b", "c/d", "e/f", "g/h", "i/j", "k/l" });
        },
        kError, kText, 132, "at most 10 tips" },
    { "TipsWithoutHash", [](TCopy& c) { c.Erase(127); }, kError, kText, 127,
        "the \"#\" after the last tip is probably missing" },
    { "TipsHashWithSpace", [](TCopy& c) { c.Line(127) = "# "; }, kWarning, kText, 127,
        "this one has spaces or tabs around it, so the program shows it as a tip", true },
    { "TipsHashWithSpaceStopsAtTheEmptyLine", [](TCopy& c) { c.Line(127) = "# "; }, kError, kText, 128,
        "the \"#\" after the last tip is probably missing; the line \"# \" at line 127 does not end the tips" },
    { "DisclaimerWithoutHash", [](TCopy& c) { c.Erase(132); }, kError, kText, 132,
        "expected the line \"#\" ending the disclaimer" },
    { "AnswerPastedTwice",
        [](TCopy& c) {
            const std::vector<std::string> answer(c.Lines.begin() + 9, c.Lines.begin() + 19);
            c.InsertBefore(20, answer);
        },
        kError, kText, 21,
        "the rooms caption of answer 3 (personal use, room 2, \"1 Bedroom\") is the same as that of answer 2" },
    { "AnswerPastedTwiceStopsAtTheTips",
        [](TCopy& c) {
            const std::vector<std::string> answer(c.Lines.begin() + 9, c.Lines.begin() + 19);
            // All later lines move down by ten. The old answer 11 is now read as the twelfth, and
            // the old answer 12 begins at 111 + 10 = 121, where the tips should start.
            c.InsertBefore(20, answer);
        },
        kError, kText, 121,
        "found \"Pic11\", a picture name; the answers above hold a line or a whole answer too many" },
    { "NoSeparatorAfterDisclaimer", [](TCopy& c) { c.Erase(133); }, kError, kText, 133,
        "found \"http://www.example.com\"" },
    { "FtpAddress", [](TCopy& c) { c.Line(134) = "ftp://www.example.com"; }, kError, kText, 134,
        "only http:// and https:// are allowed" },
    { "AddressWithoutScheme", [](TCopy& c) { c.Line(135) = "www.example.com/help/faq.aspx"; }, kError, kText, 135,
        "does not start with http:// or https://" },
    { "AddressWithoutHost", [](TCopy& c) { c.Line(134) = "https:///help"; }, kError, kText, 134, "no host name" },
    { "TextEndsEarly", [](TCopy& c) { c.Lines.resize(126); }, kError, kText, 126, "the file ends after this line" },

    // Pictures the text names.
    { "UnknownPicture", [](TCopy& c) { c.Line(20) = "Pic03"; }, kError, kText, 20,
        "answer 3 (personal use, room 2, \"2 Bedrooms\") shows the picture \"Pic03\", which is not embedded" },
    { "PictureNotListed", [](TCopy& c) { c.Remove("PIC11"); }, kError, kText, 71,
        "\"Pic11\" (also at line 81, 91, 101, 111), which is not embedded" },
    { "LogoAsAnswerPicture", [](TCopy& c) { c.Line(1) = "logo"; }, kError, kText, 1, "which is not a JPEG picture" },

    // The picture files.
    { "PngNamedJpg", [](TCopy& c) { c.Bytes("PIC02") = ReadSourceFile("brand/icons/icon-64.png"); }, kError,
        "brand/pictures/pic02.jpg", 0, "PIC02 is a PNG picture, not a baseline JPEG" },
    { "CorruptJpegData", [](TCopy& c) { CorruptScan(*c.Bytes("DEFAULT")); }, kError, kDefault, 0,
        "DEFAULT cannot be decoded: libjpeg stops at \"Corrupt JPEG data" },
    { "GarbledJpegData", [](TCopy& c) { GarbleScan(*c.Bytes("PIC11")); }, kError, "brand/pictures/pic11.jpg", 0,
        "PIC11 has damaged image data: libjpeg warns \"Corrupt JPEG data: bad Huffman code\"" },
    { "TruncatedJpeg", [](TCopy& c) { c.Bytes("PIC10")->resize(5000); }, kError, "brand/pictures/pic10.jpg", 0,
        "cut short" },
    { "ProgressiveJpeg", [](TCopy& c) { (*c.Bytes("PIC00"))[FrameHeader(*c.Bytes("PIC00")) + 1] = '\xC2'; }, kError,
        "brand/pictures/pic00.jpg", 0, "is a progressive JPEG" },
    { "GreyscaleJpeg", [](TCopy& c) { (*c.Bytes("PIC01"))[FrameHeader(*c.Bytes("PIC01")) + 9] = 1; }, kError,
        "brand/pictures/pic01.jpg", 0, "has 1 colour component" },
    { "BmpAsBackground", [](TCopy& c) { c.Bytes("DEFAULT") = c.Bytes("LOGO"); }, kError, kDefault, 0,
        "is a BMP picture, not a baseline JPEG" },
    { "JpegAsLogo", [](TCopy& c) { c.Bytes("LOGO") = c.Bytes("PIC00"); }, kError, kLogo, 0,
        "is a JPEG picture, not a 24-bit BMP" },
    { "TruncatedBmp", [](TCopy& c) { c.Bytes("LOGO")->resize(20000); }, kError, kLogo, 0,
        "says it is 35334 bytes long, but the file has 20000" },
    { "PaletteBmp", [](TCopy& c) { (*c.Bytes("LOGO"))[28] = 8; }, kError, kLogo, 0, "save it as a 24-bit BMP" },
    { "UnreadablePicture", [](TCopy& c) { c.Bytes("PIC01").reset(); }, kError, "brand/pictures/pic01.jpg", 0,
        "cannot read the file" },
    { "NoBackgroundEntry", [](TCopy& c) { c.Remove("DEFAULT"); }, kError, kResourceListLabel, 0, "no DEFAULT entry" },

    // Still built, with a warning.
    // Shifted captions of one answer: each still loads, in the wrong place.
    { "RoomsCaptionDoubled", [](TCopy& c) { c.InsertBefore(12, { "1 Bedroom" }); }, kError, kText, 12,
        "expected the size caption of answer 2 (personal use, room 1, \"1 Bedroom\"), found \"1 Bedroom\" again, "
        "as on line 11" },
    { "ContentsCaptionDoubled", [](TCopy& c) { c.InsertBefore(14, { "Contents of 1 bedroom" }); }, kError, kText, 14,
        "expected the first line of the description of answer 2 (personal use, room 1, \"1 Bedroom\"), found "
        "\"Contents of 1 bedroom\" again" },
    { "RoomsCaptionMissing", [](TCopy& c) { c.Erase(2); }, kError, kText, 2,
        "the rooms caption of answer 1 (personal use, room 0, \"5' x 5' storage\") is \"5' x 5' storage\", which reads "
        "like a size caption" },
    { "SizeCaptionMissing", [](TCopy& c) { c.Erase(12); }, kError, kText, 12,
        "the size caption of answer 2 (personal use, room 1, \"1 Bedroom\") is \"Contents of 1 bedroom\", which reads "
        "like a contents caption; a line is missing or doubled above it" },
    { "ContentsCaptionMissing", [](TCopy& c) { c.Erase(4); }, kError, kText, 4,
        "the contents caption of answer 1 (personal use, room 0, \"Large Closet\") is \"With a total of 25 square feet "
        "of space, these small-sized 5...\", which reads like a line of a description" },
    { "BusinessSizeCaptionMissing", [](TCopy& c) { c.Erase(83); }, kError, kText, 83,
        "the size caption of answer 9 (business use, room 2, \"2 Office Rooms\") is \"Contents of 2 office rooms\", "
        "which reads like a contents caption" },
    { "SizeCaptionUnlikeTheOthers", [](TCopy& c) { c.Line(42) = "Ask us"; }, kWarning, kText, 42,
        "without \"storage\", \"x\" that the other size captions of personal use have" },

    // Characters that show garbled.
    { "Utf8Character", [](TCopy& c) { c.Line(5) = "With a total of 25 square feet of caf\xC3\xA9 space,"; }, kError,
        kText, 5, "would show \"\xC3\x83\xC2\xA9\"" },
    { "Utf8InATip", [](TCopy& c) { c.Line(124) = "Moving dollies are often free/to use on site \xE2\x80\x93 ask"; },
        kError, kText, 124, "is saved as UTF-8 (bytes E2 80 93)" },
    { "ByteOrderMark", [](TCopy& c) { c.Line(1) = "\xEF\xBB\xBFPic00"; }, kError, kText, 1, "byte order mark" },
    { "UnassignedByte", [](TCopy& c) { c.Line(3) = "5' x 5' \x81storage"; }, kError, kText, 3,
        "byte 81 has no character in Windows-1252" },
    { "Utf8AfterTheFaqAddress", [](TCopy& c) { c.Lines.push_back("caf\xC3\xA9"); }, kWarning, kText, 137,
        "(the program never shows this line)" },

    // Wider than the window gives them.
    { "TipLineTooWide", [](TCopy& c) { c.Line(123) = "Cutting edge technology guards your belongings/day and night."; },
        kWarning, kText, 123, "the upper line \"Cutting edge technology guards your belongings\" of tip 2 is" },
    { "TipWithoutSlashTooWide", [](TCopy& c) { c.Line(125) = "Quality packing materials are on site for purchase."; },
        kWarning, kText, 125, "of tip 4 is" },
    { "SizeCaptionTooWide", [](TCopy& c) { c.Line(42) = "10' x 20' storage for bigger homes"; }, kWarning, kText, 42,
        "wide at 17 points, the size every size caption is drawn at (fitted to the size caption of answer 6" },
    { "ShortReferenceCaptionMakesOthersTooWide", [](TCopy& c) { c.Line(52) = "30' storage"; }, kWarning, kText, 12,
        "the size caption \"5' x 10' storage\" of answer 2 (personal use, room 1, \"1 Bedroom\") is 236 pixels wide "
        "at 25 points" },
    { "ContentsCaptionTooWide", [](TCopy& c) { c.Line(34) = "Contents of 3 bedrooms and a garage"; }, kWarning, kText,
        34, "wide at 11 points, but the picture is 228 pixels wide" },

    // Text the reader takes without complaint, though a person likely did not mean it.
    { "EmptyLineInsideDescription", [](TCopy& c) { c.InsertBefore(6, { "" }); }, kWarning, kText, 6,
        "an empty line inside the description of answer 1" },
    { "TextOnSeparatorLine", [](TCopy& c) { c.Line(19) = "(answer 2 ends here)"; }, kWarning, kText, 19,
        "the program skips this line unread and never shows it" },
    { "NoSeparatorAfterTips", [](TCopy& c) { c.Erase(128); }, kWarning, kText, 128,
        "expected an empty line after the \"#\" ending the tips, found \"* Sizes" },

    { "LfLineEndings", [](TCopy& c) { c.LineEnd = "\n"; }, kWarning, kText, 1, "LF only (136 lines do)" },
    { "TextAfterFaqAddress", [](TCopy& c) { c.Lines.push_back("http://www.example.com/more"); }, kWarning, kText, 137,
        "never read" },
    { "UnusedPicture",
        [](TCopy& c) {
            // The bytes of PIC00 are copied into the new entry before the list grows, so the
            // reference from Bytes is still good when it is read. The label has no folder, and the
            // finding is expected to repeat it as given.
            c.Pictures.push_back({ "PIC03", "pic03.jpg", c.Bytes("PIC00") });
        },
        kWarning, "pic03.jpg", 0, "no answer shows it" },
    { "PictureLargerThanBackground", [](TCopy& c) { c.Bytes("PIC11") = ColourJpeg(300, 182); }, kWarning,
        "brand/pictures/pic11.jpg", 0, "larger than DEFAULT" },
};

class ContentCheckBroken : public ::testing::TestWithParam<TBrokenCopy> { };

TEST_P(ContentCheckBroken, IsReportedAtTheFault)
{
    const TBrokenCopy& broken = GetParam();
    TCopy copy = TCopy::Shipped();
    // The break has to come before Files, which puts the lines together into the text that is
    // checked.
    broken.Break(copy);
    const std::vector<TFinding> findings = CheckResources(copy.Files());
    // Asks for the described finding among all those reported, since one break may cause several.
    EXPECT_TRUE(Reports(findings, broken.Severity, broken.File, broken.Line, broken.Fragment)) << Listed(findings);
    // Checks whether the build would stop. A plain warning such as LfLineEndings expects no error
    // at all, while TipsHashWithSpace is a warning with Stops set, because an error follows it on
    // a later line.
    EXPECT_EQ(HasErrors(findings), broken.Stops.value_or(broken.Severity == kError)) << Listed(findings);
}

// GoogleTest wants these names unique and made of letters, digits and underscores, so a new row
// needs a Name of that form.
INSTANTIATE_TEST_SUITE_P(Copies, ContentCheckBroken, ::testing::ValuesIn(kBrokenCopies),
    [](const ::testing::TestParamInfo<TBrokenCopy>& info) { return std::string(info.param.Name); });

} // namespace

// The window definition broken one way at a time: each refusal names the file,
// the line and what to do. Shipped text is replaced, and the line expected is
// found in the broken text: the first holding Line after the first holding After.
struct TBrokenDefinition {
    const char* Name;
    // Only the first occurrence is replaced. Where a line occurs more than once, From includes a
    // neighbouring line, such as the section name or the Bounds, to pick the right one.
    std::string From;
    std::string To;
    // Empty to search from the start of the text.
    std::string After;
    std::string Line; // empty: the whole file
    std::string Fragment;
};

void PrintTo(const TBrokenDefinition& broken, std::ostream* out) { *out << broken.Name; }

int LineNumber(const std::string& text, const std::string& after, const std::string& line)
{
    if (line.empty()) {
        // The same 0 that findings about a whole file carry.
        return 0;
    }
    // The search starts behind the anchor text, not at it. With "[Label2]" as both After and Line,
    // this finds the second section of that name, the one that repeats it.
    const std::size_t anchor = after.empty() ? 0 : text.find(after) + after.size();
    const std::size_t at = text.find(line, anchor);
    // Counts the newlines before the match and adds 1; -1 means the line is not in the text, which
    // the test treats as a failure of the case itself.
    return at == std::string::npos ? -1 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// In OutsideItsParent the button's lower edge moves from 64 + 25 = 89 to 94 + 25 = 119, past the
// 108 of its group box, while its right edge, 23 + 155 = 178, still fits in 201. In
// TabOrderWithAGap the orders become 0 and 2, so 1 is absent. Where a needed section or property
// is gone there is no line to point at, and the finding is expected at [StorageForm].
const TBrokenDefinition kBrokenDefinitions[] = {
    { "UnknownKind", "[CalcButton]\nKind = TButton", "[CalcButton]\nKind = TSpeedButton", "", "Kind = TSpeedButton",
        "\"TSpeedButton\" is not a kind of control: use one of TForm, TLabel" },
    { "UnknownProperty", "Caption = \"Start Again\"", "Caption = \"Start Again\"\nDefault = True", "", "Default = True",
        "TButton has no property Default: use one of" },
    { "PropertyOfAnotherKind", "Caption = \"Did you know?\"", "Caption = \"Did you know?\"\nInterval = 10", "",
        "Interval = 10", "TLabel has no property Interval" },
    { "BoundControlMissing", "[FAQButton]", "[HelpButton]", "", "[StorageForm]",
        "the window needs a TButton named FAQButton, and there is none: add a [FAQButton] section" },
    { "BoundControlOfAnotherKind", "[ScaleCheckBox]\nKind = TCheckBox", "[ScaleCheckBox]\nKind = TButton",
        "[ScaleCheckBox]", "Kind = TButton", "ScaleCheckBox is a TButton, but the window takes it as a TCheckBox" },
    { "NameUsedTwice", "[Label3]", "[Label2]", "[Label2]", "[Label2]",
        "the name Label2 is used twice: give each control a name of its own" },
    { "OutsideItsParent", "Bounds = 23, 64, 155, 25", "Bounds = 23, 94, 155, 25", "", "Bounds = 23, 94",
        "FAQButton (23, 94, 155 x 25) reaches outside OnlineGroupBox, whose area is 201 x 108: move it" },
    { "TabOrderWithAGap", "Bounds = 23, 64, 155, 25\nTabOrder = 1", "Bounds = 23, 64, 155, 25\nTabOrder = 2",
        "[FAQButton]", "TabOrder = 2", "FAQButton has TabOrder 2, but no control on OnlineGroupBox has 1" },
    { "TabOrderRepeated", "Bounds = 23, 64, 155, 25\nTabOrder = 1", "Bounds = 23, 64, 155, 25\nTabOrder = 0",
        "[FAQButton]", "TabOrder = 0", "FAQButton has TabOrder 0, as FindStorageButton on OnlineGroupBox has" },
    { "HandlerTheWindowHasNot", "OnClick = CalcButtonClick", "OnClick = CalcButtonPress", "",
        "OnClick = CalcButtonPress", "OnClick of CalcButton names CalcButtonPress, which the window does not have" },
    { "CaptionTooWide", "\"Calculate My Space\"", "\"Calculate the Space That I Need\"", "", "Calculate the Space",
        "of CalcButton is " },
    { "ListEntryTooWide", "\"Business Use Storage\"", "\"Business and Office Use Storage\"", "", "Business and Office",
        "\"Business and Office Use Storage\" of UsageComboBox is" },
    { "WelcomeQuestionTooWide", "How much space/do you need?", "How much storage space do you really need?", "",
        "WelcomeQuestion =", "of the welcome question is" },
    { "TipsPauseCaptionMissing", "PauseTips = \"Pause tips\"\n", "", "", "[StorageForm]",
        "the window has no PauseTips, the caption of the web page's button that pauses the tips" },
    { "CharacterOutsideWindows1252", "\"Start Again\"", "\"Start Again \u2192\"", "", "Start Again",
        "U+2192, which is not in Windows-1252" },
    { "TextNotUtf8", "\"Start Again\"", "\"Start \xE0 Again\"", "", "Start ", "the text is not UTF-8" },
    { "TextWithoutClosingQuote", "\"Start Again\"", "\"Start Again", "", "Start Again",
        "a text has no closing double quote" },
};

class ContentCheckBrokenDefinition : public ::testing::TestWithParam<TBrokenDefinition> { };

TEST_P(ContentCheckBrokenDefinition, IsRefusedAtTheFault)
{
    const TBrokenDefinition& broken = GetParam();
    TCopy copy = TCopy::Shipped();
    const std::size_t at = copy.Definition.find(broken.From);
    // Fails when the shipped definition no longer holds the text to replace; otherwise the case
    // would run on an unbroken copy.
    ASSERT_NE(at, std::string::npos) << broken.From;
    copy.Definition.replace(at, broken.From.size(), broken.To);
    // Looked up after the replacement, because some cases add or remove a line and so move those
    // below.
    const int line = LineNumber(copy.Definition, broken.After, broken.Line);
    ASSERT_NE(line, -1) << broken.Line;
    const std::vector<TFinding> findings = CheckResources(copy.Files());
    // The expected line is printed as well, since it is computed and does not stand in the table.
    EXPECT_TRUE(Reports(findings, kError, kDefinition, line, broken.Fragment)) << "line " << line << "\n"
                                                                               << Listed(findings);
}

INSTANTIATE_TEST_SUITE_P(Definitions, ContentCheckBrokenDefinition, ::testing::ValuesIn(kBrokenDefinitions),
    [](const ::testing::TestParamInfo<TBrokenDefinition>& info) { return std::string(info.param.Name); });

namespace {

// A language's own text and definition, checked as the base ones are: the
// text whole, the definition as the overlay of its texts that the translator
// writes, merged into the base one.
const std::string kGermanText = "brand/languages/de/content/options.txt";
// The language folder appears in the labels, while the resource names in WithGerman carry it as
// the prefix "de/".
const std::string kGermanOverlay = "brand/languages/de/window/storageform.txt";
// Gives only two captions. It stands for a partial translation, which must pass without a finding.
const std::string kSoundOverlay = "# German\n[StorageForm]\nCaption = \"Lagerraum-Assistent\"\n\n"
                                  "[CalcButton]\nCaption = \"Platz berechnen\"\n";

// The shipped copy with a German text and overlay beside it: the text the
// base's, broken as a case says, and the overlay given.
std::vector<TResourceFile> WithGerman(const std::function<void(TCopy&)>& breakText, const std::string& overlay)
{
    // The German text is the shipped English one, so without a break it is sound. The base files
    // below come from a second copy, which breakText never touches.
    TCopy german = TCopy::Shipped();
    breakText(german);
    std::vector<TResourceFile> files = TCopy::Shipped().Files();
    // Takes only the text from the broken copy; changes a case made to its pictures or definition
    // would be dropped.
    files.push_back({ "de/OPTIONS", kGermanText, german.Files().front().Bytes });
    files.push_back({ "de/TSTORAGEFORM", kGermanOverlay, overlay });
    return files;
}

// For the cases whose fault is in the overlay alone.
void Unbroken(TCopy&) { }

// A case breaks the text or the overlay and leaves the other sound, so File tells which of the two
// must be blamed.
struct TBrokenLanguage {
    const char* Name;
    std::function<void(TCopy&)> BreakText;
    std::string Overlay;
    std::string File;
    // Counted in the translator's own file, not in the merged definition. A caption under a
    // section name on the first line is at 2; an overlay that opens with an empty line has it at
    // 3.
    int Line;
    std::string Fragment;
};

void PrintTo(const TBrokenLanguage& broken, std::ostream* out) { *out << broken.Name; }

// One text is split after \xA4 because the f that follows would be read as another digit of the
// escape.
const TBrokenLanguage kBrokenLanguages[] = {
    { "TextLineMissing", [](TCopy& c) { c.Erase(8); }, kSoundOverlay, kGermanText, 8,
        "expected the line \"#\" ending the description of answer 1" },
    { "TextNamesAPictureNotEmbedded", [](TCopy& c) { c.Line(10) = "Pic99"; }, kSoundOverlay, kGermanText, 10,
        "shows the picture \"Pic99\", which is not embedded" },
    { "CaptionTooWide", Unbroken, "[CalcButton]\nCaption = \"Den Platz berechnen, den ich brauche\"", kGermanOverlay, 2,
        "of CalcButton is " },
    { "WelcomeQuestionTooWide", Unbroken,
        "[Label1]\nCaption = \"Privat?\"\n[StorageForm]\nWelcomeQuestion = \"Wie viel Lagerraum brauchen Sie "
        "wirklich?\"",
        kGermanOverlay, 4, "of the welcome question is" },
    { "ListEntryTooWide", Unbroken,
        "[UsageComboBox]\nItems = \"Privat\", \"Gesch\xC3\xA4"
        "ftlich und B\xC3\xBCro und Lager\"",
        kGermanOverlay, 2, "of UsageComboBox is" },
    { "CharacterOutsideWindows1252", Unbroken, "\n[StartAgainButton]\nCaption = \"Neu \u2192\"", kGermanOverlay, 3,
        "U+2192, which is not in Windows-1252" },
    { "OverlayMovesAControl", Unbroken, "[CalcButton]\nBounds = 10, 10, 120, 25", kGermanOverlay, 2,
        "Bounds is not a text" },
    { "OverlayNamesASectionTheBaseLacks", Unbroken, "[HelpButton]\nCaption = \"Hilfe\"", kGermanOverlay, 1,
        "[HelpButton] is no section of brand/window/storageform.txt" },
};

// Looser than Reports: it takes an error at whatever line, for a case where the file and the
// message are what matters.
bool ReportsIn(const std::vector<TFinding>& findings, const std::string& file, const std::string& fragment)
{
    return std::any_of(findings.begin(), findings.end(), [&](const TFinding& finding) {
        return finding.Severity == TSeverity::Error && finding.File == file
            && finding.Message.find(fragment) != std::string::npos;
    });
}

TEST(ContentCheckLanguage, SoundLanguageAddsNoFinding)
{
    const std::vector<TFinding> findings = CheckResources(WithGerman(Unbroken, kSoundOverlay));
    EXPECT_TRUE(findings.empty()) << Listed(findings);
}

TEST(ContentCheckLanguage, PictureOfItsOwnIsRefused)
{
    std::vector<TResourceFile> files = WithGerman(Unbroken, kSoundOverlay);
    // A whole, good JPEG, so that the refusal comes from its being a language's picture and not
    // from damage.
    files.push_back({ "de/PIC00", "brand/languages/de/pictures/pic00.jpg", ColourJpeg(10, 10) });
    const std::vector<TFinding> findings = CheckResources(files);
    EXPECT_TRUE(ReportsIn(findings, "brand/languages/de/pictures/pic00.jpg", "the pictures are the same"))
        << Listed(findings);
}

// A fault in the base definition is told once, of the base, not again for
// each language that leaves the line as it is.
TEST(ContentCheckLanguage, FaultOfTheBaseIsToldOfTheBaseAlone)
{
    TCopy copy = TCopy::Shipped();
    const std::string from = "\"Start Again\"";
    // The base caption is made too wide, and the overlay added below does not translate it, so the
    // merged German definition has the same fault.
    copy.Definition.replace(copy.Definition.find(from), from.size(), "\"Start Again and Again and Again\"");
    std::vector<TResourceFile> files = copy.Files();
    files.push_back({ "de/TSTORAGEFORM", kGermanOverlay, kSoundOverlay });
    const std::vector<TFinding> findings = CheckResources(files);
    // Counts by the button's name: 0 would mean the fault went unnoticed, 2 that it was told again
    // for German.
    EXPECT_EQ(
        std::count_if(findings.begin(), findings.end(),
            [](const TFinding& finding) { return finding.Message.find("StartAgainButton") != std::string::npos; }),
        1)
        << Listed(findings);
}

class ContentCheckBrokenLanguage : public ::testing::TestWithParam<TBrokenLanguage> { };

TEST_P(ContentCheckBrokenLanguage, IsRefusedAtTheTranslatorsLine)
{
    const TBrokenLanguage& broken = GetParam();
    const std::vector<TFinding> findings = CheckResources(WithGerman(broken.BreakText, broken.Overlay));
    // The finding must carry the line of the translator's file, so that it points to the text the
    // translator can change.
    EXPECT_TRUE(Reports(findings, kError, broken.File, broken.Line, broken.Fragment)) << Listed(findings);
    // The base files are sound, and nothing is said of them.
    for (const TFinding& finding : findings) {
        // A second finding is allowed, but only in one of the two German files.
        EXPECT_TRUE(finding.File == kGermanText || finding.File == kGermanOverlay) << FormatFinding(finding);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ContentCheckBrokenLanguage, ::testing::ValuesIn(kBrokenLanguages),
    [](const ::testing::TestParamInfo<TBrokenLanguage>& info) { return std::string(info.param.Name); });

} // namespace
