// The window definition checked before it is built in: first what the
// program's own reader refuses, then what the program would build wrong
// without noticing.
#include "ContentCheckMeasure.h"
#include "ContentCheckParts.h"
#include "FormDefinition.h"
#include "StorageFormBinding.h"

#include <map>

namespace {

// Room a control's own parts take from its width, beside its text.
constexpr std::int32_t kButtonMargin = 8; // the frame and its padding
constexpr std::int32_t kCheckBoxMargin = 20; // the box and the gap after it
constexpr std::int32_t kComboBoxMargin = 24; // the arrow button and the padding
constexpr std::int32_t kGroupBoxMargin = 16; // the frame's corners either side of the title

// Each size is checked as drawn at 100 % and at 125 % of it.
struct TScale {
    const char* Name;
    std::int32_t Numerator;
    std::int32_t Denominator;
    std::int32_t Apply(std::int32_t value) const
    {
        const std::int64_t scaled = static_cast<std::int64_t>(value) * Numerator;
        return static_cast<std::int32_t>(
            scaled >= 0 ? (scaled + Denominator / 2) / Denominator : (scaled - Denominator / 2) / Denominator);
    }
};
constexpr TScale kScales[] = { { "100 %", 1, 1 }, { "125 %", 5, 4 } };

std::string Pixels(std::int32_t value) { return std::to_string(value) + " pixels"; }

class TDefinitionCheck {
public:
    TDefinitionCheck(const TFormDefinition& definition, const std::string& file, TFindings& findings)
        : FDefinition(definition)
        , FFile(file)
        , FFindings(findings)
    {
    }

    void Run()
    {
        for (const TDefinitionProblem& problem : BindingProblems(FDefinition)) {
            FFindings.Error(FFile, problem.Line, problem.Problem);
        }
        for (const TControlDefinition& control : FDefinition.Controls) {
            CheckPlace(control);
            CheckTextFits(control);
        }
        CheckTabOrders();
        CheckWelcomeQuestion();
        CheckTipsPauseCaptions();
    }

private:
    const TFontDefinition& FontOf(const TControlDefinition& control) const
    {
        const TControlDefinition* at = &control;
        while (!at->Font && !at->Parent.empty()) {
            at = FDefinition.Find(at->Parent);
        }
        return at->Font ? *at->Font : kNoFont;
    }

    // A control whose place start-up keeps must lie inside its parent's area,
    // or it shows cut off, or not at all.
    void CheckPlace(const TControlDefinition& control)
    {
        if (!control.Bounds || PlacedAtStartUp(control.Name)) {
            return;
        }
        const TControlDefinition& parent = *FDefinition.Find(control.Parent);
        const TBounds& box = *control.Bounds;
        const TBounds& area = *parent.Bounds;
        if (box.Left < 0 || box.Top < 0 || box.Left + box.Width > area.Width || box.Top + box.Height > area.Height) {
            FFindings.Error(FFile, control.LineOf("Bounds"),
                control.Name + " (" + std::to_string(box.Left) + ", " + std::to_string(box.Top) + ", "
                    + std::to_string(box.Width) + " x " + std::to_string(box.Height) + ") reaches outside "
                    + parent.Name + ", whose area is " + std::to_string(area.Width) + " x "
                    + std::to_string(area.Height) + ": move it or make it smaller");
        }
    }

    // The width a text may take in the control, and the text itself.
    void CheckTextFits(const TControlDefinition& control)
    {
        if (!control.Bounds) {
            return;
        }
        const std::int32_t width = control.Bounds->Width;
        switch (control.Kind) {
        case TControlKind::Button:
            CheckText(control, "Caption", control.Caption.value_or(""), width - kButtonMargin);
            break;
        case TControlKind::CheckBox:
            CheckText(control, "Caption", control.Caption.value_or(""), width - kCheckBoxMargin);
            break;
        case TControlKind::GroupBox:
            CheckText(control, "Caption", control.Caption.value_or(""), width - kGroupBoxMargin);
            break;
        case TControlKind::ComboBox:
            for (const AnsiString& item : control.Items) {
                CheckText(control, "Items", item, width - kComboBoxMargin);
            }
            break;
        case TControlKind::Label:
            // A label grows to its text from its left edge, as far as its parent lets it show.
            if (!PlacedAtStartUp(control.Name)) {
                const TBounds& area = *FDefinition.Find(control.Parent)->Bounds;
                CheckText(control, "Caption", control.Caption.value_or(""), area.Width - control.Bounds->Left);
            }
            break;
        default:
            break;
        }
    }

    void CheckText(const TControlDefinition& control, const char* property, const AnsiString& text, std::int32_t room)
    {
        const TFontDefinition& font = FontOf(control);
        for (const TScale& scale : kScales) {
            const std::int32_t width = FontTextWidth(font.Name, scale.Apply(font.Height), font.Style, text);
            const std::int32_t space = scale.Apply(room);
            if (width > space) {
                FFindings.Error(FFile, control.LineOf(property),
                    "the text " + Shown(text) + " of " + control.Name + " is " + Pixels(width) + " wide at "
                        + scale.Name + ", but " + control.Name + " has room for " + Pixels(space)
                        + ": shorten the text, or widen " + control.Name);
                return;
            }
        }
    }

    // Among each parent's children the stored tab orders run 0, 1, 2, ...
    void CheckTabOrders()
    {
        std::map<std::string, std::map<std::int32_t, std::vector<const TControlDefinition*>>> byParent;
        for (const TControlDefinition& control : FDefinition.Controls) {
            if (control.TabOrder) {
                byParent[control.Parent][*control.TabOrder].push_back(&control);
            }
        }
        for (const auto& [parent, orders] : byParent) {
            std::int32_t expected = 0;
            for (const auto& [order, controls] : orders) {
                const TControlDefinition& first = *controls.front();
                if (controls.size() > 1) {
                    FFindings.Error(FFile, controls[1]->LineOf("TabOrder"),
                        controls[1]->Name + " has TabOrder " + std::to_string(order) + ", as " + first.Name + " on "
                            + parent + " has: number the controls on " + parent + " 0, 1, 2, ... once each");
                }
                if (order != expected) {
                    FFindings.Error(FFile, first.LineOf("TabOrder"),
                        first.Name + " has TabOrder " + std::to_string(order) + ", but no control on " + parent
                            + " has " + std::to_string(expected) + ": number the controls on " + parent
                            + " 0, 1, 2, ... without gaps");
                    expected = order;
                }
                ++expected;
            }
        }
    }

    // Each line of the welcome question is drawn on the picture like the contents captions.
    void CheckWelcomeQuestion()
    {
        for (const AnsiString& line : WelcomeQuestionLines(FDefinition.WelcomeQuestion)) {
            const std::int32_t width = ContentsCaptionWidth(line);
            if (width > kPictureWidth) {
                FFindings.Error(FFile, FDefinition.Form.LineOf("WelcomeQuestion"),
                    "the line " + Shown(line) + " of the welcome question is " + Pixels(width)
                        + " wide, but the picture is " + Pixels(kPictureWidth)
                        + ": shorten it, or split it elsewhere with \"/\"");
            }
        }
    }

    // The page's tips have a pause button, which must say what it does.
    void CheckTipsPauseCaptions()
    {
        struct TCaption {
            const char* Property;
            const AnsiString& Text;
            const char* Does;
        };
        for (const TCaption& caption : { TCaption { "PauseTips", FDefinition.PauseTips, "pauses" },
                 TCaption { "ResumeTips", FDefinition.ResumeTips, "resumes" } }) {
            if (caption.Text.empty()) {
                FFindings.Error(FFile, FDefinition.Form.Line,
                    std::string("the window has no ") + caption.Property
                        + ", the caption of the web page's button that " + caption.Does + " the tips: add "
                        + caption.Property + " = \"...\" under [StorageForm]");
            }
        }
    }

    static inline const TFontDefinition kNoFont {};
    const TFormDefinition& FDefinition;
    const std::string& FFile;
    TFindings& FFindings;
};

} // namespace

void CheckFormDefinition(const TResourceFile& file, TFindings& findings)
{
    if (!file.Bytes) {
        findings.Error(file.Label, 0, "cannot read the file, listed as " + file.Name + " in " + kResourceListLabel);
        return;
    }
    try {
        const TFormDefinition definition = ParseFormDefinition(*file.Bytes);
        TDefinitionCheck(definition, file.Label, findings).Run();
    } catch (const EFormDefinition& error) {
        findings.Error(file.Label, error.Line(), error.Problem());
    }
}
