// The two web link buttons: each opens the address shown as its hint.
#include "Shell.h"
#include "StorageForm.h"

void TStorageForm::URLButtonClick(TObject* sender)
{
    auto* button = dynamic_cast<TButton*>(sender);
    if (!button) {
        throw EInvalidCast();
    }
    OpenURL(button->Hint());
}

void TStorageForm::OpenURL(const AnsiString& address)
{
    // Whether the desktop could open it is not the window's concern.
    ShellOpen(address);
}
