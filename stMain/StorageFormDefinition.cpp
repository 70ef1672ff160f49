// The window definition: every control with its kind, parent, place, size,
// tab order, caption, font and colour, in the order the controls are created.
#include "StorageForm.h"

#include <map>
#include <string>

namespace {

enum class TKind { Label, ComboBox, Button, CheckBox, Panel, Image, Memo, GroupBox };

struct TFontDef {
    const char* Name;
    std::int32_t Height;
    TColor Color;
    TFontStyles Style;
};

constexpr TFontDef kFormFont = { "MS Sans Serif", -11, clWindowText, 0 };
constexpr TFontDef kQuestionFont = { "MS Sans Serif", -13, clWindowText, 0 };
constexpr TFontDef kMemoFont = { "Arial", -12, clWhite, 0 };
constexpr TFontDef kTipTitleFont = { "Arial", -13, clWhite, fsBold };
constexpr TFontDef kTipFont = { "Arial", -12, clWhite, 0 };
constexpr TFontDef kDisclaimerFont = { "Arial", -11, clWhite, 0 };

// The memos' colour as designed; start-up replaces it.
constexpr TColor kDesignedMemoColor = 0x003A1102;

constexpr std::int32_t kNoTab = -1;
enum TFlags : unsigned { kNone = 0, kCentered = 1, kHidden = 2 };

struct TControlDef {
    const char* Name;
    TKind Kind;
    const char* Parent; // "" for the window
    std::int32_t Left, Top, Width, Height;
    std::int32_t TabOrder;
    const char* Caption;
    const TFontDef* Font; // nullptr: the parent's
    unsigned Flags;
};

// clang-format off
const TControlDef kControls[] = {
    // name                 kind             parent             left  top  width height tab     caption                          font             flags
    { "Label1",            TKind::Label,    "",                 16,   14,  200,  16, kNoTab, "Choose personal or business use", &kQuestionFont,  kNone },
    { "Label2",            TKind::Label,    "",                 16,   74,  182,  16, kNoTab, "How many rooms full of stuff do", &kQuestionFont,  kNone },
    { "Label3",            TKind::Label,    "",                 16,   90,  106,  16, kNoTab, "you want to store?",              &kQuestionFont,  kNone },
    { "Panel",             TKind::Panel,    "",                240,   16,  257, 409,      4, "Panel",                           nullptr,         kNone },
    { "Image",             TKind::Image,    "Panel",             4,    4,  228, 255, kNoTab, "",                                nullptr,         kNone },
    { "DescMemo",          TKind::Memo,     "Panel",             4,  264,  217, 124,      0, "",                                &kMemoFont,      kNone },
    { "DYKPanel",          TKind::Panel,    "Panel",            24,  256,  185, 105,      1, "",                                nullptr,         kNone },
    { "DYKTitleLabel",     TKind::Label,    "DYKPanel",         48,   24,   94,  16, kNoTab, "Did you know?",                   &kTipTitleFont,  kCentered },
    { "DYKLabel1",         TKind::Label,    "DYKPanel",         64,   60,   62,  15, kNoTab, "DYKLabel1",                       &kTipFont,       kCentered },
    { "DYKLabel2",         TKind::Label,    "DYKPanel",         64,   76,   62,  15, kNoTab, "DYKLabel2",                       &kTipFont,       kCentered },
    { "UsageComboBox",     TKind::ComboBox, "",                 16,   36,  201,  24,      0, "",                                &kQuestionFont,  kNone },
    { "RoomsComboBox",     TKind::ComboBox, "",                 16,  112,  201,  24,      1, "",                                &kQuestionFont,  kNone },
    { "CalcButton",        TKind::Button,   "",                 39,  152,  155,  25,      2, "Calculate My Space",              &kQuestionFont,  kNone },
    { "ScaleCheckBox",     TKind::CheckBox, "",                104,  408,   57,  17,      3, "125%",                            nullptr,         kHidden },
    { "DisclaimerPanel",   TKind::Panel,    "",                 16,  288,  201,  81,      5, "DisclaimerPanel",                 nullptr,         kNone },
    { "DisclaimerMemo",    TKind::Memo,     "DisclaimerPanel", -12,    7,  101,  50,      0, "",                                &kDisclaimerFont, kNone },
    { "StartAgainButton",  TKind::Button,   "",                 39,  152,  155,  25,      6, "Start Again",                     &kQuestionFont,  kNone },
    { "OnlineGroupBox",    TKind::GroupBox, "",                 16,  200,  201, 108,      7, "",                                nullptr,         kNone },
    { "FindStorageButton", TKind::Button,   "OnlineGroupBox",   23,   24,  155,  25,      0, "Find a Storage Facility",         &kQuestionFont,  kNone },
    { "FAQButton",         TKind::Button,   "OnlineGroupBox",   23,   64,  155,  25,      1, "Self Storage FAQ",                &kQuestionFont,  kNone },
};
// clang-format on

struct TItemsDef {
    const char* Name;
    const char* Items[2];
};

const TItemsDef kItems[] = {
    { "UsageComboBox", { "Personal Use Storage", "Business Use Storage" } },
    { "RoomsComboBox", { "personal use storage", "business use storage" } },
};

// Names for controls whose own text does not say what they are. Qt on Linux
// speaks a list's current entry as its name and takes its question from its
// labels (below); the names serve screen readers elsewhere.
struct TAccessibleNameDef {
    const char* Name;
    const char* AccessibleName;
};

const TAccessibleNameDef kAccessibleNames[] = {
    { "UsageComboBox", "Choose personal or business use" },
    { "RoomsComboBox", "How many rooms full of stuff do you want to store?" },
    { "DescMemo", "Description" },
    { "DisclaimerMemo", "Disclaimer" },
    { "OnlineGroupBox", "On the web" },
};

constexpr std::int32_t kTimerInterval = 5000;

void ApplyFont(TControl& control, const TFontDef& def)
{
    control.SetParentFont(false);
    TFont& font = control.Font();
    font.SetName(def.Name);
    font.SetHeight(def.Height);
    font.SetColor(def.Color);
    font.SetStyle(def.Style);
}

std::unique_ptr<TControl> MakeControl(TKind kind, TWinControl* parent)
{
    switch (kind) {
    case TKind::Label:
        return std::make_unique<TLabel>(parent);
    case TKind::ComboBox:
        return std::make_unique<TComboBox>(parent);
    case TKind::Button:
        return std::make_unique<TButton>(parent);
    case TKind::CheckBox:
        return std::make_unique<TCheckBox>(parent);
    case TKind::Panel: {
        auto panel = std::make_unique<TPanel>(parent);
        panel->SetColor(clBtnFace);
        return panel;
    }
    case TKind::Image:
        return std::make_unique<TImage>(parent);
    case TKind::Memo: {
        auto memo = std::make_unique<TMemo>(parent);
        memo->SetColor(kDesignedMemoColor);
        return memo;
    }
    case TKind::GroupBox:
        return std::make_unique<TGroupBox>(parent);
    }
    return nullptr;
}

template <typename T> T* Find(const std::map<std::string, TControl*>& controls, const char* name)
{
    return dynamic_cast<T*>(controls.at(name));
}

} // namespace

void TStorageForm::CreateControls()
{
    SetName("StorageForm");
    SetCaption("Storage Unit Size Wizard");
    SetColor(clBtnFace);
    ApplyFont(*this, kFormFont);
    SetLeft(226);
    SetTop(95);
    SetOuterWidth(521);
    SetOuterHeight(468);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    std::map<std::string, TControl*> byName;
    for (const TControlDef& def : kControls) {
        TWinControl* parent = *def.Parent ? dynamic_cast<TWinControl*>(byName.at(def.Parent)) : this;
        std::unique_ptr<TControl> control = MakeControl(def.Kind, parent);
        control->SetName(def.Name);
        // Bounds first: an auto-sized label then fits its text from its left edge.
        control->SetBounds(def.Left, def.Top, def.Width, def.Height);
        if (def.Font) {
            ApplyFont(*control, *def.Font);
        }
        control->SetCaption(def.Caption);
        if (auto* label = dynamic_cast<TLabel*>(control.get()); label && (def.Flags & kCentered)) {
            label->SetAlignment(taCenter);
        }
        if (auto* winControl = dynamic_cast<TWinControl*>(control.get()); winControl && def.TabOrder != kNoTab) {
            winControl->SetTabOrder(def.TabOrder);
        }
        if (def.Flags & kHidden) {
            control->SetVisible(false);
        }
        byName[def.Name] = control.get();
        FOwnedControls.push_back(std::move(control));
    }
    for (const TAccessibleNameDef& def : kAccessibleNames) {
        byName.at(def.Name)->SetAccessibleName(def.AccessibleName);
    }
    byName.at("UsageComboBox")->SetAccessibleLabel(*byName.at("Label1"));
    // The second question reads over two lines, and screen readers hear it whole from the first.
    Find<TLabel>(byName, "Label2")->SetNextLine(Find<TLabel>(byName, "Label3"));
    byName.at("RoomsComboBox")->SetAccessibleLabel(*byName.at("Label2"));
    for (const TItemsDef& def : kItems) {
        auto* combo = Find<TComboBox>(byName, def.Name);
        for (const char* item : def.Items) {
            combo->ItemsAdd(item);
        }
    }

    Label1 = Find<TLabel>(byName, "Label1");
    Label2 = Find<TLabel>(byName, "Label2");
    Label3 = Find<TLabel>(byName, "Label3");
    UsageComboBox = Find<TComboBox>(byName, "UsageComboBox");
    RoomsComboBox = Find<TComboBox>(byName, "RoomsComboBox");
    CalcButton = Find<TButton>(byName, "CalcButton");
    ScaleCheckBox = Find<TCheckBox>(byName, "ScaleCheckBox");
    Panel = Find<TPanel>(byName, "Panel");
    Image = Find<TImage>(byName, "Image");
    DescMemo = Find<TMemo>(byName, "DescMemo");
    DYKPanel = Find<TPanel>(byName, "DYKPanel");
    DYKTitleLabel = Find<TLabel>(byName, "DYKTitleLabel");
    DYKLabel1 = Find<TLabel>(byName, "DYKLabel1");
    DYKLabel2 = Find<TLabel>(byName, "DYKLabel2");
    DisclaimerPanel = Find<TPanel>(byName, "DisclaimerPanel");
    DisclaimerMemo = Find<TMemo>(byName, "DisclaimerMemo");
    StartAgainButton = Find<TButton>(byName, "StartAgainButton");
    OnlineGroupBox = Find<TGroupBox>(byName, "OnlineGroupBox");
    FindStorageButton = Find<TButton>(byName, "FindStorageButton");
    FAQButton = Find<TButton>(byName, "FAQButton");

    FOwnedTimer = std::make_unique<TTimer>();
    FOwnedTimer->SetName("Timer");
    FOwnedTimer->SetInterval(kTimerInterval);
    Timer = FOwnedTimer.get();

    ApplyTabOrder();
}

TNotifyEvent TStorageForm::Handler(void (TStorageForm::*handler)(TObject*))
{
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
}

void TStorageForm::BindEvents()
{
    UsageComboBox->OnChange = Handler(&TStorageForm::UsageComboBoxChange);
    RoomsComboBox->OnChange = Handler(&TStorageForm::RoomsComboBoxChange);
    CalcButton->OnClick = Handler(&TStorageForm::CalcButtonClick);
    StartAgainButton->OnClick = Handler(&TStorageForm::StartAgainButtonClick);
    Timer->OnTimer = Handler(&TStorageForm::TimerTimer);
    Image->OnPixelRatioChange = Handler(&TStorageForm::ImagePixelRatioChange);
    FindStorageButton->OnClick = Handler(&TStorageForm::URLButtonClick);
    FAQButton->OnClick = Handler(&TStorageForm::URLButtonClick);
}
