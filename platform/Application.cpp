#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QWidget>

#include "EmbeddedData.h"
#include "Forms.h"

#include <iostream>
#include <stdexcept>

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

const char* const kUnknownError = "An unknown error occurred";

// Showing an error must not raise one into Qt either; the last resort is stderr.
void ShowSafely(TApplication& application, const std::exception& error)
{
    try {
        application.ShowException(error);
    } catch (...) {
        std::cerr << AnsiToUtf8(error.what()) << '\n';
    }
}

} // namespace

TApplication::TApplication(const char* programName)
    : FProgramName(programName)
    , FArgv { FProgramName.data(), nullptr }
    , FApp(std::make_unique<QApplication>(FArgc, FArgv))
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

void TApplication::ShowException(const std::exception& error)
{
    const AnsiString text = MessageWithFullStop(error.what());
    if (FMessageBoxHook) {
        FMessageBoxHook(FTitle, text);
        return;
    }
    QMessageBox box(
        QMessageBox::Critical, ToQString(FTitle), ToQString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void TApplication::Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowSafely(*this, error);
    } catch (...) {
        ShowSafely(*this, std::runtime_error(kUnknownError));
    }
}

int TApplication::Run(TForm& mainForm)
{
    mainForm.Show();
    // Closing the last window ends the loop.
    QApplication::exec();
    return 0;
}

AnsiString MessageWithFullStop(const AnsiString& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

QString ToQString(const AnsiString& text) { return QString::fromStdU16String(AnsiToUtf16(text)); }

AnsiString FromQString(const QString& text) { return Utf16ToAnsi(text.toStdU16String()); }

QColor ToQColor(TColor color)
{
    return QColor(
        static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}
