#pragma once

#include "Ansi.h"

// Asks the desktop to open an address with the program registered for it (the
// web browser for http and https). The address travels as one argument, never
// through a shell. Whether it could be opened is not reported.
void ShellOpen(const AnsiString& address);
