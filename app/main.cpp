#include "Forms.h"
#include "StorageForm.h"

#include <exception>

int main(int argc, char** argv)
{
    // The program takes nothing from its command line; Qt gets only its name.
    TApplication application(argc > 0 ? argv[0] : "tessaro");
    try {
        const TFormDefinition definition = ReadFormDefinition();
        application.SetTitle(definition.ApplicationTitle);
        // The first window made is the main window; closing it ends the program.
        TStorageForm form(definition);
        StorageForm = &form;
        application.Run(form);
        StorageForm = nullptr;
    } catch (const std::exception& error) {
        // The window could not be built at all: report it and end, with no window.
        application.ShowException(error);
        return 1;
    }
    return 0;
}
