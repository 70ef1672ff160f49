#pragma once

#include "Controls.h"

class TStorageForm;

// On the page the tips change every five seconds until the visitor stops
// them: a button on the tips panel pauses their rotation and resumes it, for
// whoever reads slower than that. Screen readers and the Tab key reach it as
// any button of the wizard.
class TTipsPauseButton {
public:
    explicit TTipsPauseButton(TStorageForm& form);

private:
    void Toggle();

    TButton FButton;
    AnsiString FPauseCaption;
    AnsiString FResumeCaption;
    bool FPaused = false;
};
