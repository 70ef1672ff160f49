/*
 * Drives a real storage form through its link buttons, its accessible names and its keyboard
 * order. For links, UrlRecorder registers itself with QDesktopServices for both web schemes, so an
 * address the form opens ends up in a list instead of a browser. The LinkButtons fixture pairs
 * that recorder with a shown form. The accessibility tests build their own form and ask Qt's
 * accessibility interfaces what a screen reader would be told, then walk the wizard with key
 * presses sent to whichever widget has the focus.
 */
#include "Errors.h"
#include "GuiTestSupport.h"
#include "StorageFormTestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the desktop's URL handler: records what would have been opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name in text, so open has to stay a slot taking a QUrl; renaming
    // it would still compile, but no address would arrive.
    UrlRecorder()
    {
        for (const char* scheme : { "http", "https" }) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }
    ~UrlRecorder() override
    {
        // Handlers are registered for the whole process, so they are taken back here and do not
        // outlast the test.
        for (const char* scheme : { "http", "https" }) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

class LinkButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TStorageForm>();
        form->Show();
    }
    // Declared before form, so it is built first and destroyed last: the handlers are in place for
    // as long as the form lives.
    UrlRecorder recorder;
    std::unique_ptr<TStorageForm> form;
};

TEST_F(LinkButtons, EachOpensTheAddressInItsHint)
{
    EXPECT_EQ(form->FindStorageButton->Widget()->toolTip(), QStringLiteral("http://www.example.com"));
    EXPECT_EQ(form->FAQButton->Widget()->toolTip(), QStringLiteral("http://www.example.com/help/faq.aspx"));
    EXPECT_EQ(form->FAQButton->Widget()->toolTipDuration(), 5000);

    ClickButton(*form->FindStorageButton);
    ClickButton(*form->FAQButton);
    // The address is read from the hint at the click, not remembered from the form's creation, so
    // the third address recorded is the changed one.
    form->FAQButton->SetHint("https://www.example.com/changed");
    ClickButton(*form->FAQButton);
    EXPECT_EQ(recorder.opened,
        QStringList({ QStringLiteral("http://www.example.com"), QStringLiteral("http://www.example.com/help/faq.aspx"),
            QStringLiteral("https://www.example.com/changed") }));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(LinkButtons, AClickChangesNothingElseInTheWindow)
{
    TStorageFormProbe probe(*form);
    // Brings up the result view first, so that there is a picture, a description and a disclaimer
    // a link click could disturb.
    ClickButton(*form->CalcButton);
    const QImage result = form->Image->Picture();
    const AnsiString description = form->DescMemo->Text();
    const std::int32_t tip = probe.TipIndex();

    ClickButton(*form->FindStorageButton);
    // QImage compares size and pixels, so an equal picture drawn again would pass too.
    EXPECT_TRUE(form->Image->Picture() == result);
    EXPECT_EQ(form->DescMemo->Text(), description);
    EXPECT_TRUE(form->DisclaimerPanel->Visible());
    EXPECT_TRUE(form->StartAgainButton->Visible());
    EXPECT_EQ(probe.TipIndex(), tip);
    EXPECT_FALSE(form->Timer->Enabled());
}

TEST_F(LinkButtons, ASenderThatIsNotAButtonIsAnInvalidTypecast)
{
    // Calls the handler directly, because a real click would pass the button itself. A null sender
    // has to raise the same error as one of the wrong type.
    EXPECT_THROW(form->URLButtonClick(form->Label1), EInvalidCast);
    EXPECT_THROW(form->URLButtonClick(nullptr), EInvalidCast);
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(LinkButtons, AnEmptyAddressOpensNothingAndShowsNothing)
{
    form->FindStorageButton->SetHint("");
    ClickButton(*form->FindStorageButton);
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_TRUE(ShownMessages().empty());
}

QString SpokenName(TControl& control)
{
    // Qt on Linux speaks a list by its label and reads its value as the name.
    if (dynamic_cast<TComboBox*>(&control)) {
        return ToQString(control.AccessibleName());
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
    // Without an interface the name is empty, so the caller's comparison fails with the row's name
    // instead of crashing.
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString LabelOf(TControl& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
    // Returns at the first related label; a control with no label gives an empty string.
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        return other->text(QAccessible::Name);
    }
    return QString();
}

TEST(Accessibility, EveryControlHasANameAScreenReaderSpeaks)
{
    TStorageForm form;
    form.Show();
    const struct {
        TControl* control;
        const char* name;
    } rows[] = {
        { form.UsageComboBox, "Choose personal or business use" },
        { form.RoomsComboBox, "How many rooms full of stuff do you want to store?" },
        { form.CalcButton, "Calculate My Space" },
        { form.StartAgainButton, "Start Again" },
        { form.FindStorageButton, "Find a Storage Facility" },
        { form.FAQButton, "Self Storage FAQ" },
        { form.Image, "How much space do you need?" },
        { form.Label1, "Choose personal or business use" },
        { form.DYKTitleLabel, "Did you know?" },
        { form.DescMemo, "Description" },
        { form.DisclaimerMemo, "Disclaimer" },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SpokenName(*row.control), QString::fromLatin1(row.name)) << row.name;
    }

    EXPECT_EQ(LabelOf(*form.UsageComboBox), QStringLiteral("Choose personal or business use"));
    // The label holds only the start of the question, while the box's own accessible name, checked
    // in the table above, holds all of it.
    EXPECT_EQ(LabelOf(*form.RoomsComboBox), QStringLiteral("How many rooms full of stuff do"));

    ChooseWithKeys(*form.UsageComboBox, 1);
    ChooseWithKeys(*form.RoomsComboBox, 3);
    ClickButton(*form.CalcButton);
    // The picture's name follows the result: it was the welcome question in the table and now
    // gives the size and contents of the chosen answer.
    EXPECT_EQ(SpokenName(*form.Image), QStringLiteral("10' x 15' storage, Contents of 3 office rooms"));
}

TEST(Accessibility, TheWholeWizardWorksFromTheKeyboard)
{
    TStorageForm form;
    form.Show();
    QWidget* window = form.Widget();
    window->activateWindow();
    // Activation reaches the window through the event loop, so the focus has to be waited for. An
    // assertion, because the key presses below go to the focus widget, which could still be null.
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form.UsageComboBox->Widget(); }));

    auto focusAfterTab = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // business use
    EXPECT_EQ(focusAfterTab(), form.RoomsComboBox->Widget());
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    EXPECT_EQ(form.RoomsComboBox->Item(form.RoomsComboBox->ItemIndex()), "3 Office Rooms");
    EXPECT_EQ(focusAfterTab(), form.CalcButton->Widget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(form.StartAgainButton->Visible());
    // One Down in the first box chose usage 2 and three Downs in the second chose room 3, hence
    // these indexes.
    EXPECT_EQ(form.DescMemo->Text(), form.FOptions[2][3].Description);

    // The result view: Start Again stands in Calculate's place in the order.
    QWidget* focus = QApplication::focusWidget();
    // Other widgets may come first in the order, so up to five Tabs are allowed; the limit ends
    // the loop if the button is never reached.
    for (int i = 0; i < 5 && focus != form.StartAgainButton->Widget(); ++i) {
        focus = focusAfterTab();
    }
    ASSERT_EQ(focus, form.StartAgainButton->Widget());
    EXPECT_EQ(focusAfterTab(), form.FindStorageButton->Widget());
    EXPECT_EQ(focusAfterTab(), form.FAQButton->Widget());
    // The order closes its circle: the last link leads back to the first box.
    EXPECT_EQ(focusAfterTab(), form.UsageComboBox->Widget());
}

} // namespace

#include "LinksAndAccessibilityTest.moc"
