#pragma once

#include "FormDefinition.h"
#include "Forms.h"
#include "WizardContent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The wizard's one window: two questions on the left, the answer on the dark
// panel on the right. It owns its controls and the content loaded at start-up.
class TStorageForm final : public TForm, public TWizardContent {
public:
    // Called after the controls are built from the definition and before
    // FormCreate runs; tests use it to change the definition's state.
    using TBeforeCreate = std::function<void(TStorageForm&)>;

    // Built from the program's own definition (the TSTORAGEFORM resource).
    explicit TStorageForm(const TBeforeCreate& beforeCreate = {});
    // Built from the given definition. An unusable definition raises
    // EFormDefinition before any control is made.
    explicit TStorageForm(const TFormDefinition& definition, const TBeforeCreate& beforeCreate = {});
    ~TStorageForm() override;

    // Controls, in the order the definition declares them.
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* UsageComboBox = nullptr;
    TComboBox* RoomsComboBox = nullptr;
    TButton* CalcButton = nullptr;
    TCheckBox* ScaleCheckBox = nullptr;
    TPanel* Panel = nullptr;
    TImage* Image = nullptr;
    TMemo* DescMemo = nullptr;
    TTimer* Timer = nullptr;
    TPanel* DYKPanel = nullptr;
    TLabel* DYKTitleLabel = nullptr;
    TLabel* DYKLabel1 = nullptr;
    TLabel* DYKLabel2 = nullptr;
    TPanel* DisclaimerPanel = nullptr;
    TMemo* DisclaimerMemo = nullptr;
    TButton* StartAgainButton = nullptr;
    TGroupBox* OnlineGroupBox = nullptr;
    TButton* FindStorageButton = nullptr;
    TButton* FAQButton = nullptr;

    // Event handlers bound by the definition.
    void FormCreate(TObject* sender);
    void UsageComboBoxChange(TObject* sender);
    void RoomsComboBoxChange(TObject* sender);
    void CalcButtonClick(TObject* sender);
    void StartAgainButtonClick(TObject* sender);
    void TimerTimer(TObject* sender);
    void URLButtonClick(TObject* sender);
    void ImagePixelRatioChange(TObject* sender);

    // The captions of a button that pauses the tips and resumes them, where
    // the wizard has one (the page).
    const AnsiString& PauseTipsCaption() const { return FPauseTips; }
    const AnsiString& ResumeTipsCaption() const { return FResumeTips; }

private:
    friend struct TStorageFormProbe; // tests read the private state

    // The definition.
    void CreateControls(const TFormDefinition& definition);
    void BindFields(const std::map<std::string, TComponent*>& byName);
    void BindEvents(const TFormDefinition& definition, const std::map<std::string, TComponent*>& byName);
    TNotifyEvent Handler(const std::string& name);
    void DestroyControls();

    // Wizard flow.
    std::uint8_t GetUsage();
    void SetUsage(std::uint8_t usage);
    std::int32_t GetRoomIndex();
    void SetRoomIndex(std::int32_t index);
    void FillRoomsList();
    void UpdateCalcButton();
    void ShowWelcome();
    void ShowResult();
    // Shows one button in the other's place, taking over its focus.
    void SwapButtons(TButton& leaving, TButton& entering);

    // Did-you-know tips.
    void SetTipMode(bool value);
    void NextTip();

    // Start-up.
    void Enlarge();
    std::int32_t ScaleValue(std::int32_t value);

    // Web links.
    void OpenURL(const AnsiString& address);

    // Pictures.
    void MeasurePictures();
    std::unique_ptr<TBitmap> LoadJPEGResource(const AnsiString& name);
    std::unique_ptr<TBitmap> LoadBitmapResource(const AnsiString& name);
    std::unique_ptr<TBitmap> FitToImage(const TBitmap& source);
    // The same picture, without a copy when the source already is that picture.
    std::unique_ptr<TBitmap> FitToImage(std::unique_ptr<TBitmap> source);
    std::unique_ptr<TBitmap> MakeWelcomePicture();
    void DrawCentered(TBitmap& bitmap, std::int32_t xOffset, std::int32_t y, const AnsiString& text);
    std::unique_ptr<TBitmap> MakeResultPicture(const AnsiString& name);
    // The result's picture with its captions.
    std::unique_ptr<TBitmap> MakeResultView(const TOption& option);
    std::int32_t FitTitleFontSize(TBitmap& bitmap, const AnsiString& text);
    void DrawResultCaptions(TBitmap& bitmap, const AnsiString& sizeText, const AnsiString& contentsText);

    bool FTipMode = false;
    // The answer the result view shows.
    TOption FShownResult;
    std::int32_t FTipIndex = 0;
    TColor FCaptionColor = 0;
    std::int32_t FDefaultWidth = 0;
    std::int32_t FDefaultHeight = 0;
    std::int32_t FImageWidth = 0;
    std::int32_t FImageHeight = 0;
    bool FStretch = false;
    std::int32_t FTitleFontSize = 0;

    // The definition's texts composed around content.
    AnsiString FWelcomeQuestion;
    AnsiString FResultName;
    AnsiString FPauseTips;
    AnsiString FResumeTips;
    TNotifyEvent FOnCreate;

    std::vector<std::unique_ptr<TControl>> FOwnedControls;
    std::vector<std::unique_ptr<TTimer>> FOwnedTimers;
};

// The one window of the program, made by the entry.
extern TStorageForm* StorageForm;
