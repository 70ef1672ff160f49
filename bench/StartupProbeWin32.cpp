// The program's entry exactly as app/main.cpp has it, plus a subclass of the
// window that ends the message loop after its first paint, so that a driver
// can time start-up to the first painted welcome view from outside.
// Given a file name, it also writes the window tree it painted there, which
// the floor that makes the same windows directly reads.
#include "Forms.h"
#include "StorageForm.h"
#include "Win32Native.h"
#include "Win32QuitAfterFirstPaint.h"
#include "Win32WindowTree.h"

int main(int argc, char** argv)
{
    TApplication application(argc > 0 ? argv[0] : "tessaro");
    application.SetTitle("Tessaro");
    TStorageForm form;
    StorageForm = &form;
    QuitAfterFirstPaint(NativeHandle(form));
    application.Run(form);
    const bool written = argc < 2 || WindowTree::Write(NativeHandle(form), argv[1]);
    StorageForm = nullptr;
    return written ? 0 : 1;
}
