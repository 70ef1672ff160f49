/*
 * Copies the built-in resources into a set that lacks the names a test lists, so that the test can
 * see a resource missing or add its own.
 */
#include "GuiTestSupport.h"

#include <algorithm>
#include <string>
#include <string_view>

TMemoryResourceSet ProgramResourcesWithout(std::initializer_list<const char*> missing)
{
    // The resources the window reads, by the names it asks for.
    static const char* const kNames[]
        = { "OPTIONS", "DEFAULT", "LOGO", "PIC00", "PIC01", "PIC02", "PIC10", "PIC11", "TSTORAGEFORM" };
    TMemoryResourceSet set;
    for (const char* name : kNames) {
        const bool skip = std::any_of(
            missing.begin(), missing.end(), [&](const char* gone) { return std::string_view(gone) == name; });
        const std::string_view* bytes = BuiltInResources().Find(name, 1);
        bytes = bytes ? bytes : BuiltInResources().FindData(name);
        // A name that neither lookup finds is left out without an error.
        if (!skip && bytes) {
            set.Add(name, std::string(*bytes));
        }
    }
    return set;
}
