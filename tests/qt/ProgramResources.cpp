/*
 * Copies the embedded resource table, minus the named entries, into a set that a test can extend
 * with damaged ones.
 */
#include "EmbeddedData.h"
#include "GuiTestSupport.h"

#include <algorithm>
#include <string>
#include <string_view>

TMemoryResourceSet ProgramResourcesWithout(std::initializer_list<const char*> missing)
{
    TMemoryResourceSet set;
    const TEmbeddedTable table = EmbeddedResources();
    for (std::size_t i = 0; i < table.Count; ++i) {
        const TEmbeddedEntry& entry = table.Entries[i];
        // Names match exactly, case included; an unknown name has no effect.
        const bool skip = std::any_of(
            missing.begin(), missing.end(), [&](const char* name) { return std::string_view(name) == entry.Name; });
        if (!skip) {
            // The explicit size carries binary data past any zero byte.
            set.Add(entry.Name, std::string(reinterpret_cast<const char*>(entry.Data), entry.Size));
        }
    }
    return set;
}
