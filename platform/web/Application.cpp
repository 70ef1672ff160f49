// The application in the page: the visitor's language, the bundled fonts,
// hint timing, the error box as a modal dialog of the page, and a Run that
// returns, for the browser's own loop goes on after the program's main.
#include "Forms.h"
#include "Languages.h"
#include "Resources.h"
#include "WebDom.h"
#include "WebGraphics.h"
#include "WebNative.h"

#include <emscripten.h>

// Here rather than with the shared half: whatever reaches for the application
// links this half of it too.
TApplication* Application = nullptr;

class TNativeApplication { };

TApplication::TApplication(const char*)
    : FNative(std::make_unique<TNativeApplication>())
{
    // The visitor's language, as their browser asks pages for it, before any
    // text is read; the page is marked as being in it. The program's name is
    // not used, and nothing of the page's address reaches the program.
    SetResourceLanguage(ChooseLanguage(dom::BrowserLanguages(), ProgramResources().Languages()));
    dom::SetPageLanguage(ResourceLanguage());
    LoadBundledFonts();
    dom::SetHintTiming(FHintPause, FHintHidePause);
    Application = this;
}

TApplication::~TApplication()
{
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::SetTitle(const AnsiString& title) { FTitle = title; }

void TApplication::SetHintHidePause(std::int32_t milliseconds)
{
    FHintHidePause = milliseconds;
    dom::SetHintTiming(FHintPause, FHintHidePause);
}

void TApplication::ShowErrorBox(const AnsiString& text)
{
    // Owned by the main form, whichever form is in front; the page around it cannot be used meanwhile.
    const int owner = dom::Alive(MainFormElement()) ? MainFormElement() : 0;
    if (!dom::ErrorBoxWaits()) {
        // The page shows the box over everything and takes it away at its OK; the program goes on.
        dom::OpenErrorBox(FTitle, text, owner);
        return;
    }
    const int box = dom::OpenErrorBox(FTitle, text, owner);
    // Blocks as the desktop's box does: its own loop goes on handling events until OK.
    while (dom::ErrorBoxOpen(box)) {
        RunEventLoopFor(10);
    }
    dom::Remove(box);
}

void TApplication::PostToLoop(std::function<void()> call) { PostLoopCall(std::move(call)); }

int TApplication::Run(TForm& mainForm)
{
    MainFormElement() = NativeElement(mainForm);
    dom::SetPageTitle(mainForm.Caption());
    mainForm.Show();
    // The window is in place: the load benchmark times the first frame painted after this mark.
    EM_ASM(performance.mark("tessaro-welcome-view"));
    // The page's loop runs the form from here on; the entry keeps it alive.
    return 0;
}
