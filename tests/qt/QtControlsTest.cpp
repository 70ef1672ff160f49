// What only the Qt backend has: colours and fonts as Qt takes them, and the
// names the platform gives the program.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "Forms.h"
#include "QtNative.h"

#include <gtest/gtest.h>

TEST(QtControls, ColourIsConvertedFromBlueGreenRed)
{
    EXPECT_EQ(ToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ToQColor(clBtnFace), QColor(0xF0, 0xF0, 0xF0));
}

TEST(QtControls, WidgetsTakeTheControlsFontAndTextColour)
{
    TForm form;
    TPanel panel(&form);
    TButton button(&panel);
    TComboBox combo(&panel);
    form.Font().SetStyle(fsBold);
    form.Font().SetColor(RGBColor(200, 0, 0));
    EXPECT_EQ(NativeWidget(button)->font(), ToQFont(form.Font()));
    EXPECT_EQ(NativeWidget(button)->palette().color(QPalette::Active, QPalette::ButtonText), QColor(200, 0, 0));
    // The open list too, not only the closed box.
    combo.Font().SetSize(13);
    EXPECT_EQ(static_cast<QComboBox*>(NativeWidget(combo))->view()->font(), ToQFont(combo.Font()));
}

TEST(QtControls, MemoTextIsTheDescriptionScreenReadersRead)
{
    TForm form;
    TMemo memo(&form);
    memo.SetText("Prices exclude VAT \x96 ask us.");
    EXPECT_EQ(NativeWidget(memo)->accessibleDescription(), QString::fromUtf8("Prices exclude VAT \u2013 ask us."));
    EXPECT_EQ(NativeWidget(memo)->focusPolicy(), Qt::NoFocus);
}

TEST(QtApplication, TitleNamesTheProgramWithoutChangingWindowTitles)
{
    TForm form;
    form.SetCaption("Storage Unit Size Wizard");
    EXPECT_EQ(QCoreApplication::applicationName(), QString::fromUtf8("Tessaro"));
    EXPECT_EQ(NativeWidget(form)->windowTitle(), QStringLiteral("Storage Unit Size Wizard"));
    // A display name would be appended to every window title by the platform.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}
