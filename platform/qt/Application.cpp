#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QTimer>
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

// Ends the running loop when the window it watches is closed.
class TEndOnClose : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};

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
    // The form whose closing ends the running loop; error boxes belong to it.
    TForm* MainForm = nullptr;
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
    // Owned by the main window, whichever window is active: the box stays over it.
    TForm* main = FNative->MainForm;
    QWidget* owner = main && NativeWidget(*main) && NativeWidget(*main)->isVisible() ? NativeWidget(*main)
                                                                                     : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ToQString(FTitle), ToQString(text), QMessageBox::Ok, owner);
    box.exec();
}

int TApplication::Run(TForm& mainForm)
{
    FNative->MainForm = &mainForm;
    // Closing the main form ends the loop, whatever other window is open.
    TEndOnClose ending;
    NativeWidget(mainForm)->installEventFilter(&ending);
    mainForm.Show();
    QApplication::exec();
    FNative->MainForm = nullptr;
    return 0;
}
