#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>

#include "GuiTestSupport.h"
#include "QtNative.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The texts of the labels that label the control. Screen readers follow only
// the first: Orca takes a single "labelled by" relation.
QStringList LabelsOf(TControl& control)
{
    QStringList labels;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(NativeWidget(control));
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        labels << other->text(QAccessible::Name);
    }
    return labels;
}

// What a screen reader on Linux announces a control as. Qt speaks a drop-down
// list's current entry as its name, so a list is announced by its label.
QString SpokenName(TControl& control)
{
    if (dynamic_cast<TComboBox*>(&control)) {
        return LabelsOf(control).value(0);
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(NativeWidget(control));
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The names of everything in the window's accessibility tree that is showing,
// which is what a screen reader reads through.
void CollectShowingNames(QAccessibleInterface* node, QStringList& names)
{
    if (!node || node->state().invisible) {
        return;
    }
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty()) {
        names << name;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        CollectShowingNames(node->child(i), names);
    }
}

QStringList ShowingNames(TStorageForm& form)
{
    QStringList names;
    CollectShowingNames(QAccessible::queryAccessibleInterface(NativeWidget(form)), names);
    return names;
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
        EXPECT_EQ(SpokenName(*row.control).toStdString(), row.name);
    }

    ChooseWithKeys(*form.UsageComboBox, 1);
    ChooseWithKeys(*form.RoomsComboBox, 3);
    ClickButton(*form.CalcButton);
    EXPECT_EQ(SpokenName(*form.Image).toStdString(), "10' x 15' storage, Contents of 3 office rooms");
}

// Regression: the rooms list was labelled by the first line of its question only.
TEST(Accessibility, EachListIsLabelledByItsWholeQuestion)
{
    TStorageForm form;
    form.Show();
    EXPECT_EQ(LabelsOf(*form.UsageComboBox).join(QLatin1Char('|')).toStdString(), "Choose personal or business use");
    EXPECT_EQ(LabelsOf(*form.RoomsComboBox).join(QLatin1Char('|')).toStdString(),
        "How many rooms full of stuff do you want to store?");

    // The other way round, as a screen reader finds what a label is for.
    const struct {
        TLabel* label;
        TControl* labelled;
    } rows[] = {
        { form.Label1, form.UsageComboBox },
        { form.Label2, form.RoomsComboBox },
        { form.Label3, nullptr },
    };
    for (const auto& row : rows) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(NativeWidget(*row.label));
        const auto labelled = accessible->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), row.labelled ? 1 : 0) << row.label->Caption();
        if (row.labelled) {
            EXPECT_EQ(labelled.front().first->object(), NativeWidget(*row.labelled)) << row.label->Caption();
        }
    }
}

// Regression: the covered panel captions were read out as labels, and the
// facts panel was named after the title it holds, so "Did you know?" came twice.
// The second question, read whole from its first line, must not come again in part.
TEST(Accessibility, AScreenReaderReadsWhatTheWindowShowsOnce)
{
    TStorageForm form;
    form.Show();
    const QStringList welcome = ShowingNames(form);
    for (const char* once : { "Did you know?", "How many rooms full of stuff do you want to store?" }) {
        EXPECT_EQ(welcome.count(QString::fromLatin1(once)), 1)
            << once << " in " << welcome.join(QStringLiteral(" | ")).toStdString();
    }

    ClickButton(*form.CalcButton);
    const QStringList result = ShowingNames(form);
    EXPECT_EQ(result.count(QStringLiteral("Did you know?")), 0) << result.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("Disclaimer")));

    for (const QStringList& names : { welcome, result }) {
        for (const char* never :
            { "Panel", "DisclaimerPanel", "How many rooms full of stuff do", "you want to store?" }) {
            EXPECT_FALSE(names.contains(QString::fromLatin1(never)))
                << never << " in " << names.join(QStringLiteral(" | ")).toStdString();
        }
    }
    for (TPanel* panel : { form.Panel, form.DisclaimerPanel, form.DYKPanel }) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(NativeWidget(*panel));
        EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty()) << panel->Name();
        EXPECT_NE(accessible->role(), QAccessible::StaticText) << panel->Name();
    }
}

TEST(Accessibility, TheWholeWizardWorksFromTheKeyboard)
{
    TStorageForm form;
    form.Show();
    QWidget* window = NativeWidget(form);
    window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == NativeWidget(*form.UsageComboBox); }));

    auto focusAfterTab = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // business use
    EXPECT_EQ(focusAfterTab(), NativeWidget(*form.RoomsComboBox));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    EXPECT_EQ(form.RoomsComboBox->Item(form.RoomsComboBox->ItemIndex()), "3 Office Rooms");
    EXPECT_EQ(focusAfterTab(), NativeWidget(*form.CalcButton));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(form.StartAgainButton->Visible());
    EXPECT_EQ(form.DescMemo->Text(), form.FOptions[2][3].Description);

    // The result view: Start Again stands in Calculate's place in the order.
    QWidget* focus = QApplication::focusWidget();
    for (int i = 0; i < 5 && focus != NativeWidget(*form.StartAgainButton); ++i) {
        focus = focusAfterTab();
    }
    ASSERT_EQ(focus, NativeWidget(*form.StartAgainButton));
    EXPECT_EQ(focusAfterTab(), NativeWidget(*form.FindStorageButton));
    EXPECT_EQ(focusAfterTab(), NativeWidget(*form.FAQButton));
    EXPECT_EQ(focusAfterTab(), NativeWidget(*form.UsageComboBox));
}

// Regression: Enter on a focused button did nothing; only Space clicked it.
TEST(Accessibility, EnterClicksTheFocusedButtonAndNothingFromAList)
{
    TShellWatcher shell;
    TStorageForm form;
    TStorageFormProbe probe(form);
    form.Show();
    NativeWidget(form)->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == NativeWidget(*form.UsageComboBox); }));
    auto pressEnter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };

    // On either list Enter changes nothing: no button is the window's default.
    const std::int32_t tip = probe.TipIndex();
    for (TComboBox* list : { form.UsageComboBox, form.RoomsComboBox }) {
        NativeWidget(*list)->setFocus(Qt::TabFocusReason);
        pressEnter();
        EXPECT_TRUE(form.CalcButton->Visible()) << list->Name();
        EXPECT_EQ(list->ItemIndex(), 0) << list->Name();
    }
    EXPECT_EQ(probe.TipIndex(), tip);

    NativeWidget(*form.CalcButton)->setFocus(Qt::TabFocusReason);
    pressEnter();
    ASSERT_TRUE(form.StartAgainButton->Visible());
    EXPECT_EQ(form.DescMemo->Text(), form.FOptions[1][0].Description);

    NativeWidget(*form.StartAgainButton)->setFocus(Qt::TabFocusReason);
    pressEnter();
    EXPECT_TRUE(form.CalcButton->Visible());
    EXPECT_FALSE(form.DisclaimerPanel->Visible());

    for (TButton* link : { form.FindStorageButton, form.FAQButton }) {
        NativeWidget(*link)->setFocus(Qt::TabFocusReason);
        pressEnter();
    }
    EXPECT_EQ(
        shell.Opened(), (std::vector<AnsiString> { "http://www.example.com", "http://www.example.com/help/faq.aspx" }));
}

} // namespace
