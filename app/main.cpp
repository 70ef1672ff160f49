#include "Forms.h"
#include "StorageForm.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.SetTitle("Tessaro");
    // The first window made is the main window; closing it ends the program.
    TStorageForm form;
    StorageForm = &form;
    application.Run(form);
    StorageForm = nullptr;
    return 0;
}
