#include "Shell.h"

#include "Win32Graphics.h"

#include <shellapi.h>

void ShellOpen(const AnsiString& address)
{
    if (address.empty()) {
        return;
    }
    // The address goes to the shell as the file to open, one argument, so
    // nothing in it is read as a command line. Shown normally, not hidden: a
    // browser that honours the show command would open the page out of sight.
    ShellExecuteW(nullptr, L"open", WideText(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
