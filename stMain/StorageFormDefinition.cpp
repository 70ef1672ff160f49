// The window built from its definition: every control made in the
// definition's order with its stored values, then bound to the fields and
// handlers of the same names.
#include "StorageForm.h"
#include "StorageFormBinding.h"

#include <map>
#include <string>

namespace {

void ApplyFont(TControl& control, const TFontDefinition& def)
{
    // The definition gives this control a font of its own, so it is detached from its parent's
    // before the four values are written.
    control.SetParentFont(false);
    TFont& font = control.Font();
    font.SetName(def.Name);
    font.SetHeight(def.Height);
    font.SetColor(def.Color);
    font.SetStyle(def.Style);
}

// Returns null for Form and Timer: the form is the window itself, and CreateControls makes timers
// on its own path. ApplyStored is given the dereferenced result, so a new visible kind needs a
// case here.
std::unique_ptr<TControl> MakeControl(TControlKind kind, TWinControl* parent)
{
    switch (kind) {
    case TControlKind::Label:
        return std::make_unique<TLabel>(parent);
    case TControlKind::ComboBox:
        return std::make_unique<TComboBox>(parent);
    case TControlKind::Button:
        return std::make_unique<TButton>(parent);
    case TControlKind::CheckBox:
        return std::make_unique<TCheckBox>(parent);
    case TControlKind::Panel: {
        auto panel = std::make_unique<TPanel>(parent);
        // A starting colour only; ApplyStored replaces it when the definition holds one.
        panel->SetColor(clBtnFace);
        return panel;
    }
    case TControlKind::Image:
        return std::make_unique<TImage>(parent);
    case TControlKind::Memo:
        return std::make_unique<TMemo>(parent);
    case TControlKind::GroupBox:
        return std::make_unique<TGroupBox>(parent);
    case TControlKind::Form:
    case TControlKind::Timer:
        break;
    }
    return nullptr;
}

// Optional values are written only when the definition has them, so otherwise the control keeps
// what it was constructed with. Bounds is dereferenced without a test and has to be present.
void ApplyStored(TControl& control, const TControlDefinition& def)
{
    if (def.Color) {
        control.SetColor(*def.Color);
    }
    control.SetName(def.Name);
    // Bounds first: an auto-sized label then fits its text from its left edge.
    control.SetBounds(def.Bounds->Left, def.Bounds->Top, def.Bounds->Width, def.Bounds->Height);
    if (def.Font) {
        ApplyFont(control, *def.Font);
    }
    // The caption is the exception: without one the control gets an empty text, not its initial
    // state.
    control.SetCaption(def.Caption.value_or(AnsiString()));
    // Alignment is taken up by labels alone; on another kind of control the cast gives null and
    // the value is passed over.
    if (auto* label = dynamic_cast<TLabel*>(&control); label && def.Alignment != taLeftJustify) {
        label->SetAlignment(def.Alignment);
    }
    if (auto* winControl = dynamic_cast<TWinControl*>(&control); winControl && def.TabOrder) {
        winControl->SetTabOrder(*def.TabOrder);
    }
    if (!def.Visible) {
        control.SetVisible(false);
    }
    if (def.Hint) {
        control.SetHint(*def.Hint);
    }
}

// The form's counterpart of ApplyStored. Its colour falls back to clBtnFace, and the stored width
// and height go to the outer size, not to the client size that ComputeStartupLayout works out.
void ApplyForm(TForm& form, const TControlDefinition& def)
{
    form.SetName(def.Name);
    form.SetCaption(def.Caption.value_or(AnsiString()));
    form.SetColor(def.Color.value_or(clBtnFace));
    if (def.Font) {
        ApplyFont(form, *def.Font);
    }
    form.SetLeft(def.Bounds->Left);
    form.SetTop(def.Bounds->Top);
    form.SetOuterWidth(def.Bounds->Width);
    form.SetOuterHeight(def.Bounds->Height);
    form.SetPosition(def.Position);
    form.SetShowHint(def.ShowHint);
}

// What refers to other controls, once all are made.
void ApplyRelations(const TFormDefinition& definition, const std::map<std::string, TComponent*>& byName)
{
    // An unknown name raises std::out_of_range, while a component that is not a TControl comes
    // back as null, so the names looked up here must be those of controls.
    const auto control = [&](const std::string& name) { return dynamic_cast<TControl*>(byName.at(name)); };
    for (const TControlDefinition& def : definition.Controls) {
        if (def.AccessibleName) {
            control(def.Name)->SetAccessibleName(*def.AccessibleName);
        }
    }
    for (const TControlDefinition& def : definition.Controls) {
        // The label may be declared after the control that refers to it, which is why this cannot
        // be done in ApplyStored.
        if (!def.AccessibleLabel.empty()) {
            control(def.Name)->SetAccessibleLabel(*control(def.AccessibleLabel));
        }
        // Both ends have to be labels: the result of the first cast is used at once.
        if (!def.NextLine.empty()) {
            dynamic_cast<TLabel*>(control(def.Name))->SetNextLine(dynamic_cast<TLabel*>(control(def.NextLine)));
        }
    }
    for (const TControlDefinition& def : definition.Controls) {
        if (auto* combo = dynamic_cast<TComboBox*>(byName.at(def.Name))) {
            // Item order carries meaning: GetUsage adds 1 to the list index, so the first item of
            // UsageComboBox is usage 1 and no selection, index -1, is usage 0.
            for (const AnsiString& item : def.Items) {
                combo->ItemsAdd(item);
            }
        }
    }
}

template <typename T> void BindField(T*& field, const char* name, const std::map<std::string, TComponent*>& byName)
{
    const auto found = byName.find(name);
    field = found == byName.end() ? nullptr : dynamic_cast<T*>(found->second);
    if (!field) {
        throw EFormDefinition(0, std::string("the window has no control ") + name + " of the kind it needs");
    }
}

} // namespace

// Runs from the constructor, which calls DestroyControls if anything here throws, so a half-built
// window is taken down again.
void TStorageForm::CreateControls(const TFormDefinition& definition)
{
    ApplyForm(*this, definition.Form);
    FWelcomeQuestion = definition.WelcomeQuestion;
    FResultName = definition.ResultName;
    FPauseTips = definition.PauseTips;
    FResumeTips = definition.ResumeTips;

    // The form is entered first, under its own name, so that top-level controls can name it as
    // their parent.
    std::map<std::string, TComponent*> byName { { definition.Form.Name, this } };
    for (const TControlDefinition& def : definition.Controls) {
        if (def.Kind == TControlKind::Timer) {
            auto timer = std::make_unique<TTimer>();
            timer->SetName(def.Name);
            timer->SetInterval(def.Interval);
            // The map holds plain pointers for the length of this call. Moving the unique_ptr into
            // the owning list leaves the object where it is, so the pointer stays good.
            byName[def.Name] = timer.get();
            FOwnedTimers.push_back(std::move(timer));
            continue;
        }
        // The parent must already be in the map, or at() throws: a control inside Panel has to be
        // declared after Panel. DestroyControls depends on the same order when it removes controls
        // from the back.
        auto* parent = dynamic_cast<TWinControl*>(byName.at(def.Parent));
        std::unique_ptr<TControl> control = MakeControl(def.Kind, parent);
        ApplyStored(*control, def);
        byName[def.Name] = control.get();
        FOwnedControls.push_back(std::move(control));
    }
    // The combo boxes are filled before their handlers are attached. BindFields must come before
    // BindEvents, which uses the Image field.
    ApplyRelations(definition, byName);
    BindFields(byName);
    BindEvents(definition, byName);
    ApplyTabOrder();
}

void TStorageForm::BindFields(const std::map<std::string, TComponent*>& byName)
{
    BindField(Label1, "Label1", byName);
    BindField(Label2, "Label2", byName);
    BindField(Label3, "Label3", byName);
    BindField(UsageComboBox, "UsageComboBox", byName);
    BindField(RoomsComboBox, "RoomsComboBox", byName);
    BindField(CalcButton, "CalcButton", byName);
    BindField(ScaleCheckBox, "ScaleCheckBox", byName);
    BindField(Panel, "Panel", byName);
    BindField(Image, "Image", byName);
    BindField(DescMemo, "DescMemo", byName);
    BindField(Timer, "Timer", byName);
    BindField(DYKPanel, "DYKPanel", byName);
    BindField(DYKTitleLabel, "DYKTitleLabel", byName);
    BindField(DYKLabel1, "DYKLabel1", byName);
    BindField(DYKLabel2, "DYKLabel2", byName);
    BindField(DisclaimerPanel, "DisclaimerPanel", byName);
    BindField(DisclaimerMemo, "DisclaimerMemo", byName);
    BindField(StartAgainButton, "StartAgainButton", byName);
    BindField(OnlineGroupBox, "OnlineGroupBox", byName);
    BindField(FindStorageButton, "FindStorageButton", byName);
    BindField(FAQButton, "FAQButton", byName);
}

TNotifyEvent TStorageForm::Handler(const std::string& name)
{
    using THandler = void (TStorageForm::*)(TObject*);
    // One table serves all instances, because it holds member pointers and no object; the object
    // is added in the closure below.
    static const std::map<std::string, THandler> kHandlers = {
        { "FormCreate", &TStorageForm::FormCreate },
        { "UsageComboBoxChange", &TStorageForm::UsageComboBoxChange },
        { "RoomsComboBoxChange", &TStorageForm::RoomsComboBoxChange },
        { "CalcButtonClick", &TStorageForm::CalcButtonClick },
        { "StartAgainButtonClick", &TStorageForm::StartAgainButtonClick },
        { "TimerTimer", &TStorageForm::TimerTimer },
        { "URLButtonClick", &TStorageForm::URLButtonClick },
    };
    const auto found = kHandlers.find(name);
    if (found == kHandlers.end()) {
        throw EFormDefinition(0, "the window has no handler " + name);
    }
    const THandler handler = found->second;
    // The closure keeps the bare form pointer, so it must not be called after the form is gone.
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
}

void TStorageForm::BindEvents(const TFormDefinition& definition, const std::map<std::string, TComponent*>& byName)
{
    // Several controls may name the same handler, each getting its own closure; URLButtonClick
    // tells its buttons apart by the sender.
    const auto bind = [&](const TControlDefinition& def) {
        TComponent* source = byName.at(def.Name);
        for (const TEventBinding& event : def.Events) {
            TNotifyEvent handler = Handler(event.Handler);
            if (event.Event == "OnCreate") {
                // Only stored here. The constructor calls it later, after beforeCreate has run and
                // inside Application->Guard.
                FOnCreate = std::move(handler);
            } else if (event.Event == "OnChange") {
                // These casts are to references, so an event given to the wrong kind of control,
                // such as OnChange on a button, raises std::bad_cast instead of being dropped.
                dynamic_cast<TComboBox&>(*source).OnChange = std::move(handler);
            } else if (event.Event == "OnClick") {
                dynamic_cast<TButton&>(*source).OnClick = std::move(handler);
            } else if (event.Event == "OnTimer") {
                dynamic_cast<TTimer&>(*source).OnTimer = std::move(handler);
            }
        }
    };
    bind(definition.Form);
    for (const TControlDefinition& def : definition.Controls) {
        bind(def);
    }
    // The platform's own notice of a new screen density, not an event a brand
    // binds: the picture is made anew at the new density.
    Image->OnPixelRatioChange = [this](TObject* sender) { ImagePixelRatioChange(sender); };
}
