// Answers that no longer line up with the others of their usage. The captions
// of one usage follow a pattern ("5' x 10' storage", "Contents of 1 bedroom"):
// a word that all but one of its size captions share is the mark of a size
// caption. A caption without its own kind's marks that carries all of another
// kind's, or that is as long as a description line, has been shifted by a
// line missing or doubled above it. An answer shifted this way still loads
// and shows, with its captions in the wrong places.
#include "ContentCheckParts.h"
#include "TextResourceStream.h"
#include "WizardContent.h"

#include <array>
#include <map>

namespace {

// The shipped captions are under 30 characters; a description line is longer.
constexpr std::size_t kLongCaption = 40;

enum TKind { kRooms, kSize, kContents, kKinds };

const char* const kKindNames[kKinds] = { "rooms caption", "size caption", "contents caption" };

using TWords = std::set<std::string>;

const TFieldLine& Field(const TAnswerLines& answer, int kind)
{
    return kind == kRooms ? answer.Rooms : kind == kSize ? answer.Size : answer.Contents;
}

// The runs of letters in a caption, in lower case.
TWords Words(const std::string& text)
{
    TWords words;
    std::string word;
    for (const char ch : text + " ") {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (letter) {
            word += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

bool ContainsAll(const TWords& words, const TWords& marks)
{
    for (const std::string& mark : marks) {
        if (words.count(mark) == 0) {
            return false;
        }
    }
    return !marks.empty();
}

bool ContainsAny(const TWords& words, const TWords& marks)
{
    for (const std::string& mark : marks) {
        if (words.count(mark) == 1) {
            return true;
        }
    }
    return false;
}

std::string Quoted(const TWords& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "\"" : ", \"") + word + "\"";
    }
    return text;
}

struct TUsageMarks {
    // Words that all but one of the usage's captions of each kind share.
    std::array<TWords, kKinds> Shared;
    // The same, less the words that the kind shares with the one compared.
    TWords Distinct(int kind, int from) const
    {
        TWords distinct;
        for (const std::string& word : Shared[kind]) {
            if (Shared[from].count(word) == 0) {
                distinct.insert(word);
            }
        }
        return distinct;
    }
};

TUsageMarks MarksOf(const std::vector<const TAnswerLines*>& answers)
{
    TUsageMarks marks;
    for (int kind = 0; kind < kKinds; ++kind) {
        std::map<std::string, std::size_t> counts;
        for (const TAnswerLines* answer : answers) {
            for (const std::string& word : Words(Field(*answer, kind).Text)) {
                ++counts[word];
            }
        }
        for (const auto& [word, count] : counts) {
            if (answers.size() >= 3 && count + 1 >= answers.size()) {
                marks.Shared[kind].insert(word);
            }
        }
    }
    return marks;
}

std::string UsageName(int usage) { return usage == kPersonalUse ? "personal use" : "business use"; }

// The first caption of the answer that has left its place, as an error; a
// caption that merely differs from the others is a warning.
void CheckAnswer(const TAnswerLines& answer, const TUsageMarks& marks, const std::string& file, TFindings& findings)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        const TFieldLine& field = Field(answer, kind);
        const TWords words = Words(field.Text);
        const TWords& own = marks.Shared[kind];
        // Rooms captions follow no pattern of their own, so only a caption of
        // another kind in their place is told.
        const bool linesUp = kind == kRooms || own.empty() || ContainsAll(words, own);
        if (linesUp && kind != kRooms) {
            continue;
        }
        // Of the kinds whose every mark it carries, the one with the most marks.
        std::string like;
        std::size_t likeMarks = 0;
        for (int other = 0; other < kKinds; ++other) {
            const TWords distinct = marks.Distinct(other, kind);
            if (other != kind && ContainsAll(words, distinct) && distinct.size() > likeMarks) {
                like = std::string("a ") + kKindNames[other];
                likeMarks = distinct.size();
            }
        }
        if (like.empty() && kind != kRooms && TrimControls(field.Text).size() > kLongCaption) {
            like = "a line of a description";
        }
        const std::string where = std::string("the ") + kKindNames[kind] + " of " + answer.Label;
        if (!like.empty()) {
            findings.Error(file, field.Line,
                where + " is " + Shown(field.Text) + ", which reads like " + like + "; a line is missing or doubled "
                    + "above it, and the captions of this answer show in the wrong places");
            return;
        }
        if (kind != kRooms && !ContainsAny(words, own)) {
            findings.Warning(file, field.Line,
                where + " is " + Shown(field.Text) + ", without " + Quoted(own) + " that the other " + kKindNames[kind]
                    + "s of " + UsageName(answer.Usage) + " have; if a line is missing or doubled above it, the "
                    + "captions of this answer show in the wrong places");
            return;
        }
    }
}

// Two entries of one rooms list that read the same cannot be told apart, and
// usually mean an answer was pasted twice.
void CheckRoomsUnique(const std::vector<const TAnswerLines*>& answers, const std::string& file, TFindings& findings)
{
    std::map<std::string, const TAnswerLines*> seen;
    for (const TAnswerLines* answer : answers) {
        const std::string key = UpperCase(TrimControls(answer->Rooms.Text));
        const auto [first, added] = seen.emplace(key, answer);
        if (!added) {
            findings.Error(file, answer->Rooms.Line,
                "the rooms caption of " + answer->Label + " is the same as that of " + first->second->Label
                    + " at line " + std::to_string(first->second->Rooms.Line) + "; the list of "
                    + UsageName(answer->Usage) + " would show two entries that read the same");
        }
    }
}

} // namespace

void CheckLineUp(const TContentLayout& layout, const std::string& file, TFindings& findings)
{
    std::map<int, std::vector<const TAnswerLines*>> byUsage;
    for (const TAnswerLines& answer : layout.Answers) {
        byUsage[answer.Usage].push_back(&answer);
    }
    for (const auto& [usage, answers] : byUsage) {
        CheckRoomsUnique(answers, file, findings);
        const TUsageMarks marks = MarksOf(answers);
        for (const TAnswerLines* answer : answers) {
            CheckAnswer(*answer, marks, file, findings);
        }
    }
}
