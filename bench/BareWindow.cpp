// The floor of start-up and memory: a bare Qt Widgets window with one label,
// built and ended like the start-up probe. Built a second time with the
// bundled fonts registered, to show what they cost on their own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "QuitAfterFirstPaint.h"

#ifdef TESSARO_BARE_WITH_FONTS
#include "QtNative.h"
#endif

namespace {

// The client size of the program's window, so that both paint and keep the same number of pixels.
constexpr int kClientWidth = 490;
constexpr int kClientHeight = 420;

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
#ifdef TESSARO_BARE_WITH_FONTS
    RegisterBundledFonts();
#endif
    QWidget window;
    window.resize(kClientWidth, kClientHeight);
    QLabel label(QStringLiteral("Tessaro"), &window);
    new TQuitAfterFirstPaint(&window); // owned by the window
    window.show();
    return QApplication::exec();
}
