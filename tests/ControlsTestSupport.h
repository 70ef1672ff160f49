#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Ansi.h"

#include <vector>

// An error box the application would have shown.
struct TShownBox {
    AnsiString Caption;
    AnsiString Text;
};

// Every box since the test began: the test main installs the hook and clears
// the list before each test.
std::vector<TShownBox>& ShownBoxes();

// The title the test main gives the application.
extern const char* const kTestTitle;

// Processes events until the condition holds or the time is up.
template <typename Condition> bool WaitUntil(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
