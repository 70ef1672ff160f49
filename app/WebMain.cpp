#include "Forms.h"
#include "StorageForm.h"
#include "TipsPauseButton.h"

#include <exception>

// The browser has no message loop to block in: Run shows the window and
// returns, and the page goes on. The application and its window live as long
// as the page does, so they are never destroyed.
int main()
{
    static TApplication application("tessaro");
    try {
        const TFormDefinition definition = ReadFormDefinition();
        application.SetTitle(definition.ApplicationTitle);
        static TStorageForm form(definition);
        StorageForm = &form;
        static TTipsPauseButton pauseTips(form);
        application.Run(form);
    } catch (const std::exception& error) {
        // The window could not be built at all: report it, with no window.
        application.ShowException(error);
        return 1;
    }
    return 0;
}
