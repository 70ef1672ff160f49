#include "Shell.h"

#include "WebDom.h"

void ShellOpen(const AnsiString& address)
{
    if (address.empty()) {
        return;
    }
    // A new browsing context that cannot reach back into this page.
    dom::OpenAddress(address);
}
