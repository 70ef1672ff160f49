// The whole window, grabbed and compared pixel for pixel with the committed
// reference pictures in tests/references (WindowReference.h). After a change
// meant to alter the window, `make references` takes the grabs as the new
// references.
#include <QImage>
#include <QWidget>

#include "GuiTestSupport.h"
#include "QtNative.h"
#include "Resources.h"
#include "StorageFormTestSupport.h"
#include "WindowReference.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

QImage Grab(TStorageForm& form) { return NativeWidget(form)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// As the window opens. Its facts timer is stopped at once, before any event
// is handled, so that a slow run cannot move the tip on before the grab.
QImage Welcome()
{
    TStorageForm form;
    form.Timer->SetEnabled(false);
    form.Show();
    return Grab(form);
}

// The answer chosen with the keys and shown with a click, as a user would.
QImage Result(int usage, int room, bool enlarged = false)
{
    TStorageForm form([enlarged](TStorageForm& f) { f.ScaleCheckBox->SetChecked(enlarged); });
    form.Show();
    ChooseWithKeys(*form.UsageComboBox, usage - 1);
    ChooseWithKeys(*form.RoomsComboBox, room);
    ClickButton(*form.CalcButton);
    return Grab(form);
}

// The window as it opens to a German user: the brand's German texts, read
// where the program reads them at start-up.
std::function<QImage()> InGerman(std::function<QImage()> grab)
{
    return [grab] {
        TScopedResourceLanguage german("de");
        return grab();
    };
}

struct TReference {
    const char* Name; // tests/references/<Name>.png
    std::function<QImage()> Grab;
};

void PrintTo(const TReference& reference, std::ostream* out) { *out << reference.Name; }

// One line a reference. The answers' contents captions leave an odd number of
// pixels to centre them in, so a centring off by one shows.
const TReference kReferences[] = {
    { "welcome", [] { return Welcome(); } },
    { "result-personal-5plus-bedrooms", [] { return Result(1, 5); } },
    { "result-business-large-closet", [] { return Result(2, 0); } },
    { "result-125-percent-large-closet", [] { return Result(1, 0, true); } },
    { "german-welcome", InGerman([] { return Welcome(); }) },
    { "german-result-personal-1-bedroom", InGerman([] { return Result(1, 1); }) },
};

class WindowReference : public ::testing::TestWithParam<TReference> { };

TEST_P(WindowReference, MatchesPixelForPixel) { ExpectMatchesReference(GetParam().Name, GetParam().Grab()); }

INSTANTIATE_TEST_SUITE_P(Window, WindowReference, ::testing::ValuesIn(kReferences), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

} // namespace
