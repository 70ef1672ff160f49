#include "TipsPauseButton.h"

#include "StorageForm.h"

namespace {

constexpr std::int32_t kWidth = 76;
constexpr std::int32_t kHeight = 20;
constexpr std::int32_t kMargin = 3;

} // namespace

// In the tips panel's top right corner, clear of the title and the tip's lines.
TTipsPauseButton::TTipsPauseButton(TStorageForm& form)
    : FButton(form.DYKPanel)
    , FPauseCaption(form.PauseTipsCaption())
    , FResumeCaption(form.ResumeTipsCaption())
{
    FButton.SetCaption(FPauseCaption);
    FButton.SetBounds(form.DYKPanel->Width() - kWidth - kMargin, kMargin, kWidth, kHeight);
    FButton.OnClick = [this](TObject*) { Toggle(); };
    // Paused, the timer keeps its period and its ticks change nothing: resumed,
    // the next tip comes when the running period ends.
    form.Timer->OnTimer = [this, tick = form.Timer->OnTimer](TObject* sender) {
        if (!FPaused) {
            tick(sender);
        }
    };
}

void TTipsPauseButton::Toggle()
{
    FPaused = !FPaused;
    FButton.SetCaption(FPaused ? FResumeCaption : FPauseCaption);
}
