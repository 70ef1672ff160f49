#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Ansi.h"
#include "Resources.h"

#include <initializer_list>
#include <string>
#include <vector>

// A message box the application would have shown.
struct ShownMessage {
    AnsiString Caption;
    AnsiString Text;
};

// Every box shown since the test began; the test main installs the hook and
// clears the list before each test.
std::vector<ShownMessage>& ShownMessages();

// Processes events until the condition holds or the time is up.
template <typename Condition> bool WaitFor(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The program's own resources, copied, without the named ones.
TMemoryResourceSet ProgramResourcesWithout(std::initializer_list<const char*> missing);
