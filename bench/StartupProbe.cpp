// The program's entry exactly as app/main.cpp has it, plus one event filter
// that ends the process after the window's first paint, so that a driver can
// time start-up to the first painted welcome view from outside.
#include "Forms.h"
#include "QuitAfterFirstPaint.h"
#include "StorageForm.h"

int main(int argc, char** argv)
{
    TApplication application(argc > 0 ? argv[0] : "tessaro");
    application.SetTitle("Tessaro");
    TStorageForm form;
    StorageForm = &form;
    new TQuitAfterFirstPaint(form.Widget()); // owned by the window
    application.Run(form);
    StorageForm = nullptr;
    return 0;
}
