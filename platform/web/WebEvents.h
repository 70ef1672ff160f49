#pragma once

// The kinds of event the page queues for the program. The page's library
// reads this table too: the build writes it out as TessaroEvent, by these
// names, so that each kind is named here only.
namespace dom {

enum TEventKind {
    evClick = 1,
    evChange = 2,
    evInterval = 3,
    evPostedCall = 4,
    evPixelRatio = 5,
};

} // namespace dom
