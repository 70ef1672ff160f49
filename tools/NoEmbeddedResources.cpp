// The content check runs before the resources are embedded, so the program's
// reader it is built with links against this empty table instead; the check
// always puts the files it reads in the table's place.
#include "EmbeddedData.h"

TEmbeddedTable EmbeddedResources() { return { nullptr, 0 }; }
