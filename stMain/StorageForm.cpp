// Construction and the question-and-answer flow of the wizard window.
#include "StorageForm.h"

#include "CheckedMath.h"
#include "StorageFormBinding.h"

TStorageForm* StorageForm = nullptr;

namespace {

constexpr std::uint8_t kNoUsage = 0;

} // namespace

TStorageForm::TStorageForm(const TBeforeCreate& beforeCreate)
    : TStorageForm(ReadFormDefinition(), beforeCreate)
{
}

TStorageForm::TStorageForm(const TFormDefinition& definition, const TBeforeCreate& beforeCreate)
{
    // A definition the window cannot take stops here, before any control is made.
    CheckBindings(definition);
    try {
        CreateControls(definition);
    } catch (...) {
        DestroyControls();
        throw;
    }
    if (beforeCreate) {
        beforeCreate(*this);
    }
    // An error in start-up is reported and the window still opens as far as it got.
    Application->Guard([this] {
        if (FOnCreate) {
            FOnCreate(this);
        }
    });
}

TStorageForm::~TStorageForm() { DestroyControls(); }

void TStorageForm::DestroyControls()
{
    FOwnedTimers.clear();
    // Children before parents: the definition creates parents first.
    while (!FOwnedControls.empty()) {
        FOwnedControls.pop_back();
    }
}

std::uint8_t TStorageForm::GetUsage()
{
    const std::int32_t usage = CheckedAdd(UsageComboBox->ItemIndex(), 1);
    if (usage < 0 || usage > 255) {
        throw ERangeError();
    }
    return static_cast<std::uint8_t>(usage);
}

void TStorageForm::SetUsage(std::uint8_t usage)
{
    UsageComboBox->SetItemIndex(CheckedSub(usage, 1));
    FillRoomsList();
    UpdateCalcButton();
}

std::int32_t TStorageForm::GetRoomIndex() { return RoomsComboBox->ItemIndex(); }

void TStorageForm::SetRoomIndex(std::int32_t index) { RoomsComboBox->SetItemIndex(index); }

void TStorageForm::FillRoomsList()
{
    RoomsComboBox->SetItemIndex(-1);
    RoomsComboBox->ItemsClear();
    const std::uint8_t usage = GetUsage();
    if (usage == kNoUsage) {
        return;
    }
    for (std::int32_t room = 0; room < kRoomChoices; ++room) {
        RoomsComboBox->ItemsAdd(FOptions[usage][room].RoomsCaption);
    }
    RoomsComboBox->SetItemIndex(0);
}

void TStorageForm::UpdateCalcButton() { CalcButton->SetEnabled(GetUsage() != kNoUsage && GetRoomIndex() != -1); }

void TStorageForm::SwapButtons(TButton& leaving, TButton& entering)
{
    // The focus stays where the user's keys are: on the button that takes
    // the place of the focused one, not on the next one along.
    const bool focused = leaving.Focused();
    entering.SetVisible(true);
    if (focused) {
        entering.SetFocus();
    }
    leaving.SetVisible(false);
}

void TStorageForm::ShowWelcome()
{
    SwapButtons(*StartAgainButton, *CalcButton);
    std::unique_ptr<TBitmap> picture = MakeWelcomePicture();
    Image->SetPicture(*picture);
    Image->SetAccessibleName(SpokenWelcomeQuestion(FWelcomeQuestion));
    picture.reset();
    DescMemo->Clear();
    DisclaimerPanel->SetVisible(false);
    SetTipMode(true);
    NextTip();
}

void TStorageForm::ShowResult()
{
    SwapButtons(*CalcButton, *StartAgainButton);
    const std::int32_t room = GetRoomIndex();
    const TOption option = FOptions[GetUsage()][room];
    FShownResult = option;
    std::unique_ptr<TBitmap> picture = MakeResultView(option);
    Image->SetPicture(*picture);
    Image->SetAccessibleName(ResultPictureName(FResultName, option.SizeCaption, option.ContentsCaption));
    picture.reset();
    DescMemo->Clear();
    DescMemo->SetText(option.Description);
    DisclaimerPanel->SetVisible(true);
    SetTipMode(false);
}

std::unique_ptr<TBitmap> TStorageForm::MakeResultView(const TOption& option)
{
    std::unique_ptr<TBitmap> picture = MakeResultPicture(option.PictureName);
    DrawResultCaptions(*picture, option.SizeCaption, option.ContentsCaption);
    return picture;
}

void TStorageForm::ImagePixelRatioChange(TObject*)
{
    // The view stays as it is; its picture is made anew at the screen's new density.
    std::unique_ptr<TBitmap> picture = FTipMode ? MakeWelcomePicture() : MakeResultView(FShownResult);
    Image->SetPicture(*picture);
}

void TStorageForm::UsageComboBoxChange(TObject*)
{
    FillRoomsList();
    UpdateCalcButton();
    ShowWelcome();
}

void TStorageForm::RoomsComboBoxChange(TObject*)
{
    UpdateCalcButton();
    ShowWelcome();
}

void TStorageForm::CalcButtonClick(TObject*) { ShowResult(); }

void TStorageForm::StartAgainButtonClick(TObject*)
{
    UpdateCalcButton();
    SetUsage(kPersonalUse);
    SetRoomIndex(0);
    ShowWelcome();
}
