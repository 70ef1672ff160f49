#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QWidget>

#include "EmbeddedData.h"
#include "Forms.h"
#include "QtNative.h"

#include <string>

// Here rather than with the shared half: whatever reaches for the application
// links this half of it too.
TApplication* Application = nullptr;

namespace {

// Qt's default tooltip delay is 700 ms; hints here wake after the application's HintPause.
class THintTimingStyle : public QProxyStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay && Application) {
            return Application->HintPause();
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The program's icon for its windows and the task switcher.
QIcon MainIcon()
{
    QIcon icon;
    const TEmbeddedTable icons = EmbeddedIcons();
    for (std::size_t i = 0; i < icons.Count; ++i) {
        QPixmap pixmap;
        pixmap.loadFromData(icons.Entries[i].Data, static_cast<uint>(icons.Entries[i].Size), "PNG");
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

class TNativeApplication {
public:
    explicit TNativeApplication(const char* programName)
        : ProgramName(programName)
        , Argv { ProgramName.data(), nullptr }
        , App(Argc, Argv)
    {
    }
    // What Qt is given as its command line; it keeps referring to both.
    std::string ProgramName;
    int Argc = 1;
    char* Argv[2];
    QApplication App;
};

TApplication::TApplication(const char* programName)
    : FNative(std::make_unique<TNativeApplication>(programName))
{
    RegisterBundledFonts();
    QApplication::setStyle(new THintTimingStyle);
    QApplication::setWindowIcon(MainIcon());
    Application = this;
}

TApplication::~TApplication()
{
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::SetTitle(const AnsiString& title)
{
    FTitle = title;
    // Not the display name: Qt would append that to every window title.
    QCoreApplication::setApplicationName(ToQString(title));
}

void TApplication::SetHintHidePause(std::int32_t milliseconds)
{
    FHintHidePause = milliseconds;
    for (QWidget* widget : QApplication::allWidgets()) {
        widget->setToolTipDuration(milliseconds);
    }
}

void TApplication::ShowErrorBox(const AnsiString& text)
{
    QMessageBox box(
        QMessageBox::Critical, ToQString(FTitle), ToQString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int TApplication::Run(TForm& mainForm)
{
    mainForm.Show();
    // Closing the last window ends the loop.
    QApplication::exec();
    return 0;
}
