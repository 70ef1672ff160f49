/*
 * Keeps the control names with their kinds and the handler names that the window expects, and
 * compares a definition with them. BindingProblems gathers mismatches as a line number with a
 * message, and CheckBindings throws the first of them, which the TStorageForm constructor relies
 * on before it makes controls. The tables are local statics, built on first use and handed out by
 * reference. BindFields and Handler in TStorageForm repeat the same names by hand, so a new
 * control or handler has to be entered in both places.
 */
#include "StorageFormBinding.h"

#include <algorithm>

const std::vector<TBoundControl>& StorageFormFields()
{
    static const std::vector<TBoundControl> kFields = {
        { "Label1", TControlKind::Label },
        { "Label2", TControlKind::Label },
        { "Label3", TControlKind::Label },
        { "UsageComboBox", TControlKind::ComboBox },
        { "RoomsComboBox", TControlKind::ComboBox },
        { "CalcButton", TControlKind::Button },
        { "ScaleCheckBox", TControlKind::CheckBox },
        { "Panel", TControlKind::Panel },
        { "Image", TControlKind::Image },
        { "DescMemo", TControlKind::Memo },
        { "Timer", TControlKind::Timer },
        { "DYKPanel", TControlKind::Panel },
        { "DYKTitleLabel", TControlKind::Label },
        { "DYKLabel1", TControlKind::Label },
        { "DYKLabel2", TControlKind::Label },
        { "DisclaimerPanel", TControlKind::Panel },
        { "DisclaimerMemo", TControlKind::Memo },
        { "StartAgainButton", TControlKind::Button },
        { "OnlineGroupBox", TControlKind::GroupBox },
        { "FindStorageButton", TControlKind::Button },
        { "FAQButton", TControlKind::Button },
    };
    return kFields;
}

const std::vector<std::string>& StorageFormHandlers()
{
    static const std::vector<std::string> kHandlers = { "FormCreate", "UsageComboBoxChange", "RoomsComboBoxChange",
        "CalcButtonClick", "StartAgainButtonClick", "TimerTimer", "URLButtonClick" };
    return kHandlers;
}

bool PlacedAtStartUp(const std::string& name)
{
    static const std::vector<std::string> kPlaced = { "Image", "DescMemo", "DYKPanel", "DYKTitleLabel", "DYKLabel1",
        "DYKLabel2", "DisclaimerPanel", "DisclaimerMemo", "OnlineGroupBox" };
    return std::find(kPlaced.begin(), kPlaced.end(), name) != kPlaced.end();
}

namespace {

void AddFieldProblems(const TFormDefinition& definition, std::vector<TDefinitionProblem>& problems)
{
    for (const TBoundControl& field : StorageFormFields()) {
        const TControlDefinition* control = definition.Find(field.Name);
        if (!control) {
            // A control that is absent has no line to point at, so the form's own line stands in
            // for it.
            problems.push_back({ definition.Form.Line,
                std::string("the window needs a ") + KindName(field.Kind) + " named " + field.Name
                    + ", and there is none: add a [" + field.Name + "] section with Kind = " + KindName(field.Kind) });
        } else if (control->Kind != field.Kind) {
            // Here the section exists, so the message points at its Kind entry, the one to be
            // changed.
            problems.push_back({ control->LineOf("Kind"),
                std::string(field.Name) + " is a " + KindName(control->Kind) + ", but the window takes it as a "
                    + KindName(field.Kind) + ": write Kind = " + KindName(field.Kind) });
        }
    }
}

// Takes the form as well as a control, since both are a TControlDefinition. It compares handler
// names only; whether the event suits the control's kind is left to the casts in BindEvents.
void AddHandlerProblems(const TControlDefinition& control, std::vector<TDefinitionProblem>& problems)
{
    const std::vector<std::string>& handlers = StorageFormHandlers();
    for (const TEventBinding& event : control.Events) {
        if (std::find(handlers.begin(), handlers.end(), event.Handler) == handlers.end()) {
            std::string list;
            for (const std::string& handler : handlers) {
                // The list is empty only before the first name, so commas fall between names:
                // "FormCreate, UsageComboBoxChange" and so on.
                list += (list.empty() ? "" : ", ") + handler;
            }
            problems.push_back({ event.Line,
                event.Event + " of " + control.Name + " names " + event.Handler
                    + ", which the window does not have: use one of " + list });
        }
    }
}

} // namespace

std::vector<TDefinitionProblem> BindingProblems(const TFormDefinition& definition)
{
    std::vector<TDefinitionProblem> problems;
    // The order of these passes decides what CheckBindings reports: a missing control comes before
    // an unknown handler, even when the handler stands on an earlier line.
    AddFieldProblems(definition, problems);
    AddHandlerProblems(definition.Form, problems);
    for (const TControlDefinition& control : definition.Controls) {
        AddHandlerProblems(control, problems);
    }
    return problems;
}

void CheckBindings(const TFormDefinition& definition)
{
    const std::vector<TDefinitionProblem> problems = BindingProblems(definition);
    if (!problems.empty()) {
        throw EFormDefinition(problems.front().Line, problems.front().Problem);
    }
}
