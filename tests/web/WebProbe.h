#pragma once

// What only the web backend's tests read: the page's own records beside the
// shared probe (NativeProbe.h).

#include "Ansi.h"

#include <string>
#include <vector>

// One call of window.open, recorded while a TShellWatcher lives.
struct TWindowOpen {
    AnsiString Address;
    AnsiString Target;
    AnsiString Features;
};
std::vector<TWindowOpen> RecordedWindowOpens();

// While it lives, the browser asks pages for other languages, as its settings
// would: navigator.languages the tags of the ","-joined list (a browser
// without the list for null), navigator.language the one tag.
class TBrowserLanguages {
public:
    TBrowserLanguages(const char* languages, const char* language);
    ~TBrowserLanguages();
    TBrowserLanguages(const TBrowserLanguages&) = delete;
    TBrowserLanguages& operator=(const TBrowserLanguages&) = delete;
};

// The language the page says its text is in: <html lang>.
std::string PageLanguage();
// The page's title, as the browser's tab shows it.
AnsiString PageTitle();
