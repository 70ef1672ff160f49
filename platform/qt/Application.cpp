#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <qdrawutil.h>

#include "EmbeddedData.h"
#include "Forms.h"
#include "Languages.h"
#include "LocaleEnvironment.h"
#include "QtNative.h"
#include "Resources.h"

#include <string>

// Here rather than with the shared half: whatever reaches for the application
// links this half of it too.
TApplication* Application = nullptr;

namespace {

// The frame picture of Fusion's group boxes, and the margin above it when the box has no title.
const QString kGroupBoxFrame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr int kGroupBoxTopMargin = 3;

// Fusion's group box frame as Fusion draws it, but with its picture decoded
// by DecodePNG: Fusion loads it through Qt's image reader, which loads every
// image format plugin installed, a tenth of the program's start-up.
QPixmap GroupBoxFrame()
{
    QPixmap frame;
    if (!QPixmapCache::find(kGroupBoxFrame, &frame)) {
        QFile file(kGroupBoxFrame);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            frame = QPixmap::fromImage(DecodePNG(
                reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
        }
        QPixmapCache::insert(kGroupBoxFrame, frame);
    }
    return frame;
}

// The style of every window: Fusion, with hints waking after the application's
// HintPause (Qt's default is 700 ms) and group box frames drawn as above.
class TApplicationStyle : public QProxyStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay && Application) {
            return Application->HintPause();
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const QPixmap frame = element == PE_FrameGroupBox && baseStyle()->name() == QLatin1String("fusion")
            ? GroupBoxFrame()
            : QPixmap();
        if (frame.isNull()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        int topMargin = kGroupBoxTopMargin;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (!box || box->isCheckable() || !box->title().isEmpty()) {
            topMargin += qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
        }
        qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), frame);
    }
};

// The program's icon for its windows and the task switcher.
QIcon MainIcon()
{
    QIcon icon;
    const TEmbeddedTable icons = EmbeddedIcons();
    for (std::size_t i = 0; i < icons.Count; ++i) {
        icon.addPixmap(QPixmap::fromImage(DecodePNG(icons.Entries[i].Data, icons.Entries[i].Size)));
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
    // The user's language, as the desktop's other programs take it, before any text is read.
    SetResourceLanguage(
        ChooseLanguage(GettextLanguagePreferences(ProcessEnvironmentVariable), ProgramResources().Languages()));
    RegisterBundledFonts();
    QApplication::setStyle(new TApplicationStyle);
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

void TApplication::PostToLoop(std::function<void()> call)
{
    // Goes with the application's Qt object, should that go first.
    QTimer::singleShot(0, &FNative->App, std::move(call));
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
