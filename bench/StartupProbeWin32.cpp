// The program's entry exactly as app/main.cpp has it, plus a subclass of the
// window that ends the message loop after its first paint, so that a driver
// can time start-up to the first painted welcome view from outside.
#include "Forms.h"
#include "StorageForm.h"
#include "Win32Native.h"
#include "Win32QuitAfterFirstPaint.h"

int main(int argc, char** argv)
{
    TApplication application(argc > 0 ? argv[0] : "tessaro");
    application.SetTitle("Tessaro");
    TStorageForm form;
    StorageForm = &form;
    QuitAfterFirstPaint(NativeHandle(form));
    application.Run(form);
    StorageForm = nullptr;
    return 0;
}
