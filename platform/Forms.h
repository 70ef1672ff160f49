#pragma once

#include "Controls.h"
#include "Errors.h"

#include <exception>
#include <functional>
#include <memory>

// The toolkit's application object; each backend defines it.
class TNativeApplication;

enum TPosition { poDesigned, poScreenCenter };

// Size limits of a window's outer frame; 0 means no limit.
struct TSizeConstraints {
    std::int32_t MaxWidth = 0;
    std::int32_t MaxHeight = 0;
    std::int32_t MinWidth = 0;
    std::int32_t MinHeight = 0;
};

// A top-level window. Its own widget is the client area.
class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    // The outer size, frame included (the frame is known once shown).
    std::int32_t OuterWidth() const;
    std::int32_t OuterHeight() const;
    void SetOuterWidth(std::int32_t width);
    void SetOuterHeight(std::int32_t height);
    std::int32_t ClientWidth() const;
    std::int32_t ClientHeight() const;
    void SetClientWidth(std::int32_t width);
    void SetClientHeight(std::int32_t height);

    // Each raises ERangeError for a negative value. Limits set before the
    // frame is known keep their client size once it is; they grow by the frame.
    void SetMaxWidth(std::int32_t value);
    void SetMaxHeight(std::int32_t value);
    void SetMinWidth(std::int32_t value);
    void SetMinHeight(std::int32_t value);
    const TSizeConstraints& Constraints() const { return FConstraints; }

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool showHint);

    // Sets the Tab key order from each control's TabOrder, parents before children.
    void ApplyTabOrder();

    // Places the window by Position and shows it.
    void Show();
    void Close();

protected:
    void CaptionChanged() override;

private:
    // Sets one limit and applies the limits. A new maximum below the minimum
    // lowers the minimum, and the other way round, so that the two never cross.
    void SetMaximum(std::int32_t value, std::int32_t& maximum, std::int32_t& minimum);
    void SetMinimum(std::int32_t value, std::int32_t& minimum, std::int32_t& maximum);
    void ApplyConstraints();
    // Centres the window's outer frame on the work area.
    void PlaceOnScreen();
    TSizeConstraints FConstraints;
    TPosition FPosition = poDesigned;
    bool FShowHint = false;
};

// The application object: title, error reporting, hint timing, message loop.
class TApplication {
public:
    // Creates the toolkit's application with the program's name as its only
    // argument: the toolkit's own options (Qt's -style, -reverse,
    // -qwindowtitle...) must not change the program.
    explicit TApplication(const char* programName);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const AnsiString& Title() const { return FTitle; }
    // The name desktops list the program under and the caption of error boxes.
    void SetTitle(const AnsiString& title);

    std::int32_t HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(std::int32_t milliseconds);
    std::int32_t HintPause() const { return FHintPause; }

    // Shows the message of an error: caption Title, error icon, one OK button,
    // owned by the running main form. A full stop is added when the message's
    // last character sorts after '.'. One box at a time: an error raised while
    // one is being reported is dropped. An error raised while a control
    // paints is shown from the event loop once the painting is over.
    void ShowException(const std::exception& error);
    // Runs an event handler; an error ends it and is shown, never thrown on.
    void Guard(const std::function<void()>& handler);

    // Tests read the boxes instead of showing them.
    using TMessageBoxHook = std::function<void(const AnsiString& caption, const AnsiString& text)>;
    void SetMessageBoxHook(TMessageBoxHook hook) { FMessageBoxHook = std::move(hook); }

    // Shows the main form and runs the message loop until it is closed.
    int Run(TForm& mainForm);

private:
    // The backend shows the box of ShowException.
    void ShowErrorBox(const AnsiString& text);
    // The backend runs the call from its event loop, after what runs now has returned.
    void PostToLoop(std::function<void()> call);

    std::unique_ptr<TNativeApplication> FNative;
    AnsiString FTitle;
    std::int32_t FHintHidePause = 2500;
    std::int32_t FHintPause = 500;
    TMessageBoxHook FMessageBoxHook;
    bool FReporting = false;
    // An error raised while painting waits to be shown.
    bool FErrorWaiting = false;
};

// The one application object; null until it is made.
extern TApplication* Application;
