// The shared tests' view of the Qt backend: widgets, offscreen.
#include "NativeProbe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include "ControlWidgets.h"
#include "QtNative.h"

#include <gtest/gtest.h>

#include <cstring>

// Answers the shared tests' questions by reading the Qt widget behind a control, and drives those
// widgets with synthetic keys, clicks and events. NativeWidget leads from a control to its widget,
// and the answers leave as plain rectangles, images and strings. PrepareToolkit has to run before
// the QApplication is created, because Qt chooses its platform plugin then. Two watchers cover
// what happens outside the window under test: one records web addresses that are opened, the other
// reads and closes message boxes from a timer, while the box's own event loop is running.
void PrepareToolkit()
{
    // Only a default: a platform chosen from outside, for instance to watch the tests on a real
    // screen, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Returns as soon as nothing is pending, and stops after about 10 ms even if events keep coming.
void PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }

namespace {

TNativeRect RectOf(const QRect& rect) { return { rect.x(), rect.y(), rect.width(), rect.height() }; }

TTestImage ImageOf(const QImage& grabbed)
{
    const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
    TTestImage pixels(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        // Goes row by row, so the result is packed at width pixels a row whatever the image's own
        // bytes per line. Width and height are device pixels: a widget 100 wide grabbed at ratio 2
        // gives rows of 200.
        std::memcpy(pixels.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()),
            image.constScanLine(y), static_cast<std::size_t>(image.width()) * sizeof(QRgb));
    }
    return pixels;
}

// Where a key goes: the open list of a combo box, else the focused widget.
QWidget* KeyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup->focusWidget() ? popup->focusWidget() : popup;
    }
    return QApplication::focusWidget();
}

Qt::Key QtKey(TKey key)
{
    switch (key) {
    case TKey::Enter:
        return Qt::Key_Return;
    case TKey::KeypadEnter:
        return Qt::Key_Enter;
    case TKey::Space:
        return Qt::Key_Space;
    case TKey::Tab:
        return Qt::Key_Tab;
    case TKey::Down:
        return Qt::Key_Down;
    case TKey::Up:
        return Qt::Key_Up;
    case TKey::End:
        return Qt::Key_End;
    case TKey::Escape:
        return Qt::Key_Escape;
    case TKey::OpenList:
        return Qt::Key_F4;
    }
    return Qt::Key_unknown;
}

const TForm* FormOf(const TControl& control)
{
    const TControl* at = &control;
    while (at->Parent()) {
        at = at->Parent();
    }
    return dynamic_cast<const TForm*>(at);
}

} // namespace

void PrintTo(const TNativeRect& rect, std::ostream* out)
{
    *out << rect.Left << "," << rect.Top << " " << rect.Width << " x " << rect.Height;
}

// The readers below use the widget without a check, so this is the question to ask first when a
// control may not have one yet.
bool HasNativeWindow(const TControl& control) { return NativeWidget(control) != nullptr; }

// Relative to the parent widget; for a window it is the area inside the frame, where NativeFrame
// includes the frame.
TNativeRect NativeBounds(const TControl& control) { return RectOf(NativeWidget(control)->geometry()); }

// Qt reports a widget as visible only when its ancestors are shown too.
bool NativeShown(const TControl& control) { return NativeWidget(control)->isVisible(); }

bool NativeEnabled(const TControl& control) { return NativeWidget(control)->isEnabled(); }

AnsiString NativeText(const TControl& control)
{
    QWidget* widget = NativeWidget(control);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return FromQString(label->text());
    }
    // Covers check boxes as well as push buttons. The text keeps its & mnemonic marker, unlike the
    // button text a TBoxWatcher records.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return FromQString(button->text());
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return FromQString(group->title());
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return FromQString(combo->currentText());
    }
    return FromQString(widget->windowTitle());
}

AnsiString NativeAccessibleName(const TControl& control)
{
    return FromQString(NativeWidget(control)->accessibleName());
}

TTestImage NativePixels(const TControl& control) { return ImageOf(NativeWidget(control)->grab().toImage()); }

void PaintWith(TControl& control, std::function<void()> paint)
{
    // The painter is dropped because the test's callback takes no arguments. The callback replaces
    // the widget's present handler.
    auto onPaint = [paint = std::move(paint)](QPainter&) { paint(); };
    if (auto* pane = dynamic_cast<TPaintedPane*>(NativeWidget(control))) {
        pane->OnPaint = onPaint;
    } else if (auto* label = dynamic_cast<TPaintedLabel*>(NativeWidget(control))) {
        label->OnPaint = onPaint;
    } else {
        ADD_FAILURE() << "the control does not paint itself";
    }
}

void PaintNow(const TControl& control)
{
    QWidget* widget = NativeWidget(control);
    // Qt paints nothing before the window is on the screen; only then does the loop run first.
    if (!widget->window()->windowHandle() || !widget->window()->windowHandle()->isExposed()) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget->window()));
    }
    // Paints before it returns, where update() would only queue a paint event for the loop.
    widget->repaint();
}

// Tests the one bit, since policies such as Qt::StrongFocus combine it with others.
bool NativeTabStop(const TControl& control) { return (NativeWidget(control)->focusPolicy() & Qt::TabFocus) != 0; }

bool ListTakesTypedText(const TComboBox& combo) { return static_cast<QComboBox*>(NativeWidget(combo))->isEditable(); }

bool ListIsOpen(const TComboBox& combo) { return static_cast<QComboBox*>(NativeWidget(combo))->view()->isVisible(); }

bool IsDefaultButton(const TButton& button)
{
    const auto* widget = static_cast<QPushButton*>(NativeWidget(button));
    // An autoDefault button becomes the default one of its dialog when it gets the focus, so it
    // counts as well.
    return widget->isDefault() || widget->autoDefault();
}

void ActivateForm(TForm& form)
{
    NativeWidget(form)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(NativeWidget(form)));
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != NativeWidget(form)) {
        // The first tab stop takes the focus, as a window does when first activated.
        QWidget* form_widget = NativeWidget(form);
        // The focus chain is a ring, so coming back to the form means that every widget was tried.
        // With no usable tab stop the focus stays as it was.
        for (QWidget* next = form_widget->nextInFocusChain(); next != form_widget; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

// Qt gives the focus at once only inside the active window, so ActivateForm comes first.
void FocusOn(const TControl& control) { NativeWidget(control)->setFocus(Qt::TabFocusReason); }

bool HasFocus(const TControl& control)
{
    // Without the first test, a control with no widget would seem focused whenever nothing has the
    // focus, as both sides would be null.
    return NativeWidget(control) && QApplication::focusWidget() == NativeWidget(control);
}

void PressKey(TKey key, int modifiers, bool held)
{
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    Qt::KeyboardModifiers qtModifiers = key == TKey::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier;
    qtModifiers |= (modifiers & kShift) ? Qt::ShiftModifier : Qt::NoModifier;
    qtModifiers |= (modifiers & kCtrl) ? Qt::ControlModifier : Qt::NoModifier;
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, not as Key_Tab.
    const Qt::Key qtKey = key == TKey::Tab && (modifiers & kShift) ? Qt::Key_Backtab : QtKey(key);
    if (!held) {
        QTest::keyClick(target, qtKey, qtModifiers);
        return;
    }
    QTest::keyPress(target, qtKey, qtModifiers);
    // The last argument marks the event as an auto-repeat, which is how a widget tells a held key
    // from a second press.
    QKeyEvent repeat(QEvent::KeyPress, qtKey, qtModifiers, QString(), true);
    // The target is looked up again, because the press may have closed a list or moved the focus.
    // Enter held in an open list can thus go on to whatever has the focus afterwards, as on a real
    // keyboard.
    if (QWidget* now = KeyTarget()) {
        QApplication::sendEvent(now, &repeat);
    }
    if (QWidget* now = KeyTarget()) {
        QTest::keyRelease(now, qtKey, qtModifiers);
    }
}

// With no position given, QTest clicks the centre of the widget.
void ClickOn(const TControl& control) { QTest::mouseClick(NativeWidget(control), Qt::LeftButton); }

AnsiString NativeHint(const TControl& control) { return FromQString(NativeWidget(control)->toolTip()); }

int HintWakeTime(const TControl& control)
{
    return NativeWidget(control)->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

// In milliseconds; -1 is Qt's default and means that the time follows from the length of the text.
int HintShowTime(const TControl& control) { return NativeWidget(control)->toolTipDuration(); }

bool HintAppearsOver(TForm&, const TControl& control)
{
    // A tip left over from an earlier check would otherwise count as this control's.
    QToolTip::hideText();
    QWidget* widget = NativeWidget(control);
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    // Sending the help event directly skips the hover and its wake-up delay; what remains is up to
    // twice HintPause for the tip to show.
    QApplication::sendEvent(widget, &event);
    const bool shown = WaitFor([] { return QToolTip::isVisible(); }, 2 * Application->HintPause());
    QToolTip::hideText();
    return shown;
}

TNativeRect NativeFrame(const TForm& form) { return RectOf(NativeWidget(form)->frameGeometry()); }

TNativeRect WorkArea() { return RectOf(QGuiApplication::primaryScreen()->availableGeometry()); }

void DragOuterSize(TForm& form, int width, int height)
{
    QWidget* widget = NativeWidget(form);
    // resize() sets the size without the frame, so the frame's share comes off first. With a frame
    // adding 8 x 30, an outer size of 400 x 300 becomes resize(392, 270).
    const QSize frame = widget->frameGeometry().size() - widget->size();
    widget->resize(width - frame.width(), height - frame.height());
}

TTestSize NativeClientSize(const TForm& form) { return { NativeWidget(form)->width(), NativeWidget(form)->height() }; }

AnsiString NativeTitle(const TForm& form) { return FromQString(NativeWidget(form)->windowTitle()); }

// ---------------------------------------------------------------- the desktop

// Stands in for the desktop's handler of web addresses.
class TShellRecorder : public QObject {
    Q_OBJECT
public:
    TShellRecorder()
    {
        for (const char* scheme : { "http", "https" }) {
            // Qt calls the handler by its name through the meta-object, so open must stay a slot
            // with this spelling. A scheme has one handler in the whole process, so only one
            // recorder can listen at a time.
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }
    ~TShellRecorder() override
    {
        for (const char* scheme : { "http", "https" }) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    std::vector<AnsiString> Opened;

public slots:
    void open(const QUrl& url) { Opened.push_back(FromQString(url.toString())); }
};

TShellWatcher::TShellWatcher()
    : FRecorder(std::make_unique<TShellRecorder>())
{
}

// Defined here, where TShellRecorder is complete, as the unique_ptr needs to delete it.
TShellWatcher::~TShellWatcher() = default;

std::vector<AnsiString> TShellWatcher::Opened() const { return FRecorder->Opened; }

// ---------------------------------------------------------------- message boxes

namespace {

int OpenBoxes()
{
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        open += qobject_cast<QMessageBox*>(widget) && widget->isVisible() ? 1 : 0;
    }
    return open;
}

// Looks for a box every few milliseconds, with a fresh timer each time: the
// look may run a box's own loop, inside which the next look must still come.
void WatchForBoxes(TBoxWatcher* watcher, std::shared_ptr<bool> alive)
{
    QTimer::singleShot(5, QCoreApplication::instance(), [watcher, alive] {
        // The look already queued may fire after the watcher is gone. The timer shares ownership
        // of the flag, so it can read it then and leave before touching the raw watcher pointer.
        if (!*alive) {
            return;
        }
        WatchForBoxes(watcher, alive);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box stays open while WhileOpen runs, so later looks find it again; the property lets
        // each box be recorded and closed once.
        if (!box || !box->isVisible() || box->property("seen").toBool()) {
            return;
        }
        box->setProperty("seen", true);
        TBoxSeen seen;
        seen.Caption = FromQString(box->windowTitle());
        seen.Text = FromQString(box->text());
        seen.ErrorIcon = box->icon() == QMessageBox::Critical;
        seen.Buttons = static_cast<int>(box->buttons().size());
        if (!box->buttons().isEmpty()) {
            seen.ButtonText = FromQString(box->buttons().front()->text().remove(QLatin1Char('&')));
        }
        for (const TForm* form : watcher->Forms) {
            // The box's parent may be a control within the form, so the parent's top-level window
            // is compared.
            if (box->parentWidget() && box->parentWidget()->window() == NativeWidget(*form)) {
                seen.Owner = form;
            }
        }
        seen.OwnerBlocked = seen.Owner && box->isModal();
        // Leaves out this box itself: a lone box gives 1 - 1 = 0, a second one over it 2 - 1 = 1.
        seen.OthersOpen = OpenBoxes() - 1;
        // Stored before WhileOpen runs, so the callback can already read it, and a box it opens is
        // listed after this one.
        watcher->Seen.push_back(seen);
        // A box over another is only read: the test acts under the first.
        if (watcher->WhileOpen && seen.OthersOpen == 0) {
            watcher->WhileOpen();
        }
        // Ends the box's own loop, so that the code which opened it can go on.
        box->done(QMessageBox::Ok);
    });
}

} // namespace

TBoxWatcher::TBoxWatcher(std::vector<const TForm*> forms)
    : Forms(std::move(forms))
    , FAlive(std::make_shared<bool>(true))
{
    // The watch reads real QMessageBox widgets, so no hook may be left to take their place.
    Application->SetMessageBoxHook(nullptr);
    WatchForBoxes(this, FAlive);
}

TBoxWatcher::~TBoxWatcher()
{
    *FAlive = false;
    RecordMessageBoxes();
}

#include "NativeProbe.moc"
