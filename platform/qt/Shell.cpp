/*
 * Hands a non-empty address to the desktop's URL handler, parsed strictly, without corrections.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "Forms.h"
#include "QtNative.h"

void ShellOpen(const AnsiString& address)
{
    if (address.empty()) {
        return;
    }
    QDesktopServices::openUrl(QUrl(ToQString(address), QUrl::StrictMode));
}
