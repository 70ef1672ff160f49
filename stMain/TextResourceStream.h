#pragma once

#include "Ansi.h"
#include "Resources.h"

// Reads a text resource line by line and paragraph by paragraph, in one pass.
class TTextResourceStream : public TResourceStream {
public:
    using TResourceStream::TResourceStream;

    // The next line without its line feed; carriage returns are dropped
    // wherever they stand. Empty once the data is exhausted.
    AnsiString ReadLine();

    // Lines up to and including the next line that trims to "#": trimmed,
    // joined by single spaces, then every underscore made a no-break space.
    AnsiString ReadParagraph();
};

// Removes bytes 0 to 32 from both ends; every byte above 32 stays.
AnsiString TrimControls(const AnsiString& text);
