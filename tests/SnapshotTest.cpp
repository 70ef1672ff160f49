// The whole window, grabbed and compared pixel for pixel with the committed
// reference pictures in tests/references. A mismatch leaves the grab and a
// picture of the differences in the build folder and names them. After a
// change meant to alter the window, `make references` takes the grabs as the
// new references (TESSARO_UPDATE_REFERENCES=1).
#include <QDir>
#include <QImage>
#include <QWidget>

#include "GuiTestSupport.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

QImage Grab(TStorageForm& form) { return form.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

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
};

// Differing pixels in red over a faded reference.
QImage Differences(const QImage& grab, const QImage& reference, int* differing)
{
    QImage picture(grab.size().expandedTo(reference.size()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    *differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool inGrab = grab.valid(x, y);
            const bool inReference = reference.valid(x, y);
            if (inGrab && inReference && grab.pixel(x, y) == reference.pixel(x, y)) {
                const int grey = 191 + qGray(reference.pixel(x, y)) / 4;
                picture.setPixel(x, y, qRgb(grey, grey, grey));
            } else {
                picture.setPixel(x, y, qRgb(255, 0, 0));
                ++*differing;
            }
        }
    }
    return picture;
}

class WindowReference : public ::testing::TestWithParam<TReference> { };

TEST_P(WindowReference, MatchesPixelForPixel)
{
    const TReference& reference = GetParam();
    const QImage grab = reference.Grab();
    const QString name = QString::fromLatin1(reference.Name);
    const QString referencePath = QStringLiteral(TESSARO_REFERENCE_DIR "/%1.png").arg(name);
    if (!qEnvironmentVariableIsEmpty("TESSARO_UPDATE_REFERENCES")) {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(TESSARO_REFERENCE_DIR)));
        ASSERT_TRUE(grab.save(referencePath)) << referencePath.toStdString();
        GTEST_SKIP() << "wrote " << referencePath.toStdString();
    }

    const QImage expected = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference " << referencePath.toStdString()
                                    << "; `make references` writes it";
    if (grab == expected) {
        return;
    }
    QDir().mkpath(QStringLiteral(TESSARO_SNAPSHOT_DIR));
    const QString grabPath = QStringLiteral(TESSARO_SNAPSHOT_DIR "/%1.png").arg(name);
    const QString differencesPath = QStringLiteral(TESSARO_SNAPSHOT_DIR "/%1-differences.png").arg(name);
    int differing = 0;
    EXPECT_TRUE(grab.save(grabPath));
    EXPECT_TRUE(Differences(grab, expected, &differing).save(differencesPath));
    ADD_FAILURE() << reference.Name << ": the window (" << grab.width() << " x " << grab.height() << ") differs from "
                  << referencePath.toStdString() << " (" << expected.width() << " x " << expected.height() << ") in "
                  << differing << " pixels.\n  grab: " << grabPath.toStdString()
                  << "\n  differences in red: " << differencesPath.toStdString()
                  << "\n  If the change is meant, `make references` takes the grabs as the new references.";
}

INSTANTIATE_TEST_SUITE_P(Window, WindowReference, ::testing::ValuesIn(kReferences), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

} // namespace
