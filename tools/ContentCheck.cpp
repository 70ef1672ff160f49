// The content check put together: the resource list, the text, the pictures
// the text names, and the picture files themselves.
#include "Ansi.h"
#include "ContentCheckParts.h"
#include "DefinitionOverlay.h"
#include "Resources.h"
#include "TextResourceStream.h"
#include "WizardContent.h"

#include <algorithm>
#include <map>

namespace {

// Written in capitals because they are compared with map keys that UpperCase has made; a small
// letter here would never match.
constexpr char kText[] = "OPTIONS";
constexpr char kBackground[] = "DEFAULT";
constexpr char kLogo[] = "LOGO";
constexpr char kDefinition[] = "TSTORAGEFORM";
// Counted in bytes of the line as it stands in the file, before conversion to UTF-8.
constexpr std::size_t kShownLength = 60;

// By type name in capitals. The first of two entries wins, as it does in the
// program's table.
using TFileMap = std::map<std::string, const TResourceFile*>;

// The map points into files, so that vector must outlive it and stay unchanged.
TFileMap ByName(const std::vector<TResourceFile>& files)
{
    TFileMap byName;
    for (const TResourceFile& file : files) {
        // emplace leaves an existing key alone, which is what lets the first of two entries win,
        // even when they differ only in case.
        byName.emplace(UpperCase(file.Name), &file);
    }
    return byName;
}

// Every entry but the text and the logo is drawn as a JPEG picture.
bool IsJpegPicture(const std::string& name) { return name != kText && name != kLogo && name != kDefinition; }

void RequireEntries(const TFileMap& files, TFindings& findings)
{
    for (const char* name : { kText, kBackground, kLogo, kDefinition }) {
        if (files.count(name) == 0) {
            findings.Error(kResourceListLabel, 0,
                std::string("TESSARO_RESOURCES has no ") + name + " entry, and the program cannot start without it");
        }
    }
}

void WarnIfLargerThanBackground(
    const TResourceFile& file, TPictureSize size, TPictureSize background, TFindings& findings)
{
    // A background width of 0 means no size to compare with. Against a 400 x 300 background, a 380
    // x 320 picture is warned of for its height alone, and one of exactly 400 x 300 passes.
    if (background.Width > 0 && (size.Width > background.Width || size.Height > background.Height)) {
        findings.Warning(file.Label, 0,
            file.Name + " is " + std::to_string(size.Width) + " x " + std::to_string(size.Height)
                + " pixels, larger than " + kBackground + " (" + std::to_string(background.Width) + " x "
                + std::to_string(background.Height) + "); the program draws it on a backdrop of " + kBackground
                + "'s size, which cuts off its edges");
    }
}

// Works in two passes, since the map is in name order and a picture sorting before DEFAULT is met
// before the background's size is known.
void CheckPictureFiles(const TFileMap& files, TFindings& findings)
{
    std::map<std::string, TPictureSize> sizes;
    for (const auto& [name, file] : files) {
        if (name == kText || name == kDefinition) {
            continue;
        }
        if (!file->Bytes) {
            findings.Error(file->Label, 0,
                "cannot read the file, listed as " + file->Name + " in TESSARO_RESOURCES of " + kResourceListLabel);
            continue;
        }
        // Only the JPEG branch evaluates sizes[name], which creates the entry. The logo therefore
        // gets no size and is not compared with the background below.
        const std::string problem = name == kLogo ? BmpProblem(*file->Bytes) : JpegProblem(*file->Bytes, sizes[name]);
        if (!problem.empty()) {
            findings.Error(file->Label, 0, file->Name + " " + problem);
            // Drops the entry made above, so that a broken picture is not measured as well. If the
            // background itself is broken, the second pass compares nothing.
            sizes.erase(name);
        }
    }
    for (const auto& [name, size] : sizes) {
        if (name != kBackground && sizes.count(kBackground) == 1) {
            WarnIfLargerThanBackground(*files.at(name), size, sizes.at(kBackground), findings);
        }
    }
}

// Gives the names a wrong picture name could be replaced with, in map order, as in "DEFAULT,
// PIC00".
std::string PictureNameList(const TFileMap& files)
{
    std::string list;
    for (const auto& [name, file] : files) {
        list += IsJpegPicture(name) ? (list.empty() ? "" : ", ") + name : "";
    }
    return list;
}

// A picture an answer asks for, where the text names it.
struct TPictureUse {
    // Greater than 0: answers without a picture line are not collected.
    int Line;
    // As the text spells it, for the message; the map that groups the uses has the name in
    // capitals.
    std::string Name;
    std::string Answer;
};

std::string OtherLines(const std::vector<TPictureUse>& uses)
{
    std::string lines;
    for (std::size_t i = 1; i < uses.size(); ++i) {
        lines += (i == 1 ? " (also at line " : ", ") + std::to_string(uses[i].Line);
    }
    return lines.empty() ? lines : lines + ")";
}

// Whether pictures no answer shows are worth a warning: said of the base text
// alone, not again for each language.
enum class TUnusedPictures { Warn, Pass };

// The program looks each answer's picture up by name, without regard to case,
// when the answer is chosen: a wrong name fails only then.
void CheckPictureUses(const TContentLayout& layout, const TFileMap& files, const std::string& textFile,
    TUnusedPictures unused, TFindings& findings)
{
    // Grouped by name in capitals, so "pic01" and "PIC01" make one finding that lists both lines,
    // not two findings.
    std::map<std::string, std::vector<TPictureUse>> uses;
    for (const TAnswerLines& answer : layout.Answers) {
        if (answer.Picture.Line > 0) {
            uses[UpperCase(answer.Picture.Text)].push_back({ answer.Picture.Line, answer.Picture.Text, answer.Label });
        }
    }
    for (const auto& [name, list] : uses) {
        // Separates the two mistakes in the message: a name that is embedded but is the text, logo
        // or definition, and a name that is not embedded at all.
        const bool embedded = files.count(name) == 1;
        if (embedded && IsJpegPicture(name)) {
            continue;
        }
        const TPictureUse& first = list.front();
        findings.Error(textFile, first.Line,
            first.Answer + " shows the picture " + Shown(first.Name) + OtherLines(list)
                + (embedded ? ", which is not a JPEG picture"
                            : ", which is not embedded: add it to TESSARO_RESOURCES in "
                            + std::string(kResourceListLabel) + ", or name one of " + PictureNameList(files)));
    }
    for (const auto& [name, file] : files) {
        // Needs a complete layout: with answers missing, their pictures would wrongly seem unused.
        // The background is exempt, as it serves as the backdrop whether or not an answer names
        // it.
        if (unused == TUnusedPictures::Warn && layout.Complete && IsJpegPicture(name) && name != kBackground
            && uses.count(name) == 0) {
            findings.Warning(file->Label, 0, "embedded as " + file->Name + ", but no answer shows it");
        }
    }
}

// Runs the program's own loader on the text and flattens the result. The order must stay that of
// layout.SingleLineFields: four strings for each option, by usage and then room, followed by the
// tip count and the two addresses.
std::vector<std::string> LoadedFields(std::string_view text)
{
    TMemoryResourceSet set;
    set.Add(kText, std::string(text));
    // Puts the set in place of the program's resources while it lives. It is declared after the
    // set, so it ends before the set is destroyed.
    TScopedProgramResources scope(set);
    TWizardContent content;
    content.LoadOptions();
    std::vector<std::string> fields;
    for (std::int32_t usage = kPersonalUse; usage <= kBusinessUse; ++usage) {
        for (std::int32_t room = 0; room < kRoomChoices; ++room) {
            const TOption& option = content.FOptions[usage][room];
            fields.insert(
                fields.end(), { option.PictureName, option.RoomsCaption, option.SizeCaption, option.ContentsCaption });
        }
    }
    fields.insert(fields.end(), { std::to_string(content.FTipCount), content.FFacilityURL, content.FFAQURL });
    return fields;
}

// The layout check reads the text on its own. Should the loader ever read it
// differently, the check no longer describes the program, and says so.
void CompareWithLoader(
    std::string_view text, const TContentLayout& layout, const std::string& file, TFindings& findings)
{
    const std::string fix = "; the content check (tools/ContentCheckLayout.cpp) no longer matches the program";
    // An exception from the loader becomes a finding, so the remaining checks still run.
    try {
        // Compares the number of fields, their order and their values at once; the finding cannot
        // say which field differs.
        if (LoadedFields(text) != layout.SingleLineFields) {
            findings.Error(file, 0, "the program's loader reads this text differently from the content check" + fix);
        }
    } catch (const std::exception& error) {
        findings.Error(file, 0, std::string("the program's loader fails on this text (") + error.what() + ")" + fix);
    }
}

// The layout comes first, because the later checks work from what it found. They are held back
// step by step: lining up needs all the answers, while the loader comparison and the text widths
// need the whole layout.
void CheckText(const TResourceFile& file, const TFileMap& files, TUnusedPictures unused, TFindings& findings)
{
    if (!file.Bytes) {
        findings.Error(file.Label, 0, "cannot read the file, listed as " + file.Name + " in " + kResourceListLabel);
        return;
    }
    // Taken from the map the caller passes, which for a language includes the base's pictures.
    std::set<std::string> pictureNames;
    for (const auto& [name, entry] : files) {
        if (IsJpegPicture(name)) {
            pictureNames.insert(name);
        }
    }
    const TContentLayout layout = CheckLayout(*file.Bytes, file.Label, pictureNames, findings);
    CheckTextBytes(*file.Bytes, file.Label, layout.UnshownLines, findings);
    CheckPictureUses(layout, files, file.Label, unused, findings);
    if (layout.AnswersComplete) {
        CheckLineUp(layout, file.Label, findings);
    }
    if (layout.Complete) {
        CompareWithLoader(*file.Bytes, layout, file.Label, findings);
        CheckTextWidths(layout, file.Label, findings);
    }
}

// Skips an entry that is not there, since RequireEntries has already reported it.
void CheckBaseTexts(const TFileMap& files, TFindings& findings)
{
    const auto text = files.find(kText);
    if (text != files.end()) {
        CheckText(*text->second, files, TUnusedPictures::Warn, findings);
    }
    const auto definition = files.find(kDefinition);
    if (definition != files.end()) {
        CheckFormDefinition(*definition->second, findings);
    }
}

// The base entries, and each language's own ("de/OPTIONS") by language, under
// the names the base has.
struct TLanguageFiles {
    TFileMap Base;
    // Keyed by the language in capitals, because the names are split after ByName has changed
    // their case.
    std::map<std::string, TFileMap> Translated;
};

TLanguageFiles SplitByLanguage(const std::vector<TResourceFile>& files)
{
    TLanguageFiles split;
    for (const auto& [name, file] : ByName(files)) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos) {
            split.Base.emplace(name, file);
        } else {
            // "de/OPTIONS" arrives as "DE/OPTIONS" and is stored under "DE" as "OPTIONS". Only the
            // first slash divides; a later one stays in the entry's name.
            split.Translated[name.substr(0, slash)].emplace(name.substr(slash + 1), file);
        }
    }
    return split;
}

bool AlreadyFound(const TFindings& findings, const TFinding& finding)
{
    return std::any_of(findings.Items().begin(), findings.Items().end(), [&](const TFinding& found) {
        return found.Severity == finding.Severity && found.File == finding.File && found.Line == finding.Line
            && found.Message == finding.Message;
    });
}

// A language's definition is its overlay of the base's texts, checked merged
// as the build merges it. What is found on a line the overlay wrote is told
// at the overlay's line, for the translator to mend; what is on the base's
// lines has been told of the base.
void CheckLanguageDefinition(const TResourceFile& overlay, const TFileMap& base, TFindings& findings)
{
    const auto baseDefinition = base.find(kDefinition);
    if (!overlay.Bytes) {
        findings.Error(
            overlay.Label, 0, "cannot read the file, listed as " + overlay.Name + " in " + kResourceListLabel);
        return;
    }
    // Without the base's text there is nothing to merge the overlay into; RequireEntries reports a
    // base that has no definition.
    if (baseDefinition == base.end() || !baseDefinition->second->Bytes) {
        return;
    }
    TMergedDefinition merged;
    try {
        merged = MergeDefinitionOverlay(
            { baseDefinition->second->Label, *baseDefinition->second->Bytes }, { overlay.Label, *overlay.Bytes });
    } catch (const EOverlayRefused& refusal) {
        findings.Error(refusal.File(), refusal.Line(), refusal.Problem());
        return;
    }
    TFindings found;
    // Collected apart from the main findings, so that each can be moved to its overlay line first.
    // The base's label is used so that findings on untouched lines can equal those already made
    // for the base.
    CheckFormDefinition({ overlay.Name, baseDefinition->second->Label, merged.Text }, found);
    for (TFinding finding : found.Items()) {
        const auto overlayLine = merged.OverlayLines.find(finding.Line);
        if (overlayLine != merged.OverlayLines.end() || finding.Line == 0) {
            finding.File = overlay.Label;
            finding.Line = overlayLine == merged.OverlayLines.end() ? 0 : overlayLine->second;
        }
        // A finding on a base line keeps the base's label and the merged line number, and is
        // dropped when the same one is already there.
        if (!AlreadyFound(findings, finding)) {
            findings.Add(finding);
        }
    }
}

// A language's texts are checked as the program reads them in that language:
// its own text and definition, with the base's pictures.
void CheckLanguage(const TFileMap& own, const TFileMap& base, TFindings& findings)
{
    // Starts from the base so that picture names still resolve, then puts the language's own text
    // and definition over it. Refused entries are not added.
    TFileMap files = base;
    for (const auto& [name, file] : own) {
        if (name == kText || name == kDefinition) {
            files[name] = file;
        } else {
            findings.Error(file->Label, 0,
                "listed as " + file->Name + ", but a language has only its own " + kText + " and " + kDefinition
                    + "; the pictures are the same in every language");
        }
    }
    const auto text = own.find(kText);
    if (text != own.end()) {
        CheckText(*text->second, files, TUnusedPictures::Pass, findings);
    }
    const auto definition = own.find(kDefinition);
    if (definition != own.end()) {
        // Takes base, not files, because files may already hold the overlay where the base's
        // definition was.
        CheckLanguageDefinition(*definition->second, base, findings);
    }
}

} // namespace

// Changes only the letters a to z, whatever the locale: "pic00" becomes "PIC00", and accented
// letters keep their bytes.
std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& ch : result) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return result;
}

std::string Shown(std::string_view line)
{
    if (TrimControls(AnsiString(line)).empty()) {
        return "an empty line";
    }
    const std::string text = AnsiToUtf8(line.substr(0, kShownLength));
    // A line of 60 bytes is shown whole; one of 61 shows its first 60 and then the dots.
    return "\"" + text + (line.size() > kShownLength ? "...\"" : "\"");
}

// The base must be checked before the languages, because CheckLanguageDefinition leaves out
// findings already made for it. A language that lacks a text or definition is not an error.
std::vector<TFinding> CheckResources(const std::vector<TResourceFile>& files)
{
    TFindings findings;
    const TLanguageFiles languages = SplitByLanguage(files);
    const TFileMap& byName = languages.Base;
    RequireEntries(byName, findings);
    CheckBaseTexts(byName, findings);
    CheckPictureFiles(byName, findings);
    for (const auto& [language, own] : languages.Translated) {
        CheckLanguage(own, byName, findings);
    }
    return findings.Items();
}

// Warnings alone give false, as does an empty list.
bool HasErrors(const std::vector<TFinding>& findings)
{
    for (const TFinding& finding : findings) {
        if (finding.Severity == TSeverity::Error) {
            return true;
        }
    }
    return false;
}

std::string FormatFinding(const TFinding& finding)
{
    const std::string place = finding.Line > 0 ? finding.File + ":" + std::to_string(finding.Line) : finding.File;
    return place + (finding.Severity == TSeverity::Error ? ": error: " : ": warning: ") + finding.Message;
}
