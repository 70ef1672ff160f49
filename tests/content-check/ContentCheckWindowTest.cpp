// The content check measures tip lines and captions with its own copy of the
// window's fonts and spaces (tools/ContentCheckMeasure.h). Should the window
// change a font, a label's width or the title-size rule, the check would warn
// about the wrong texts: these tests hold the copy to the real window.
#include "ContentCheckMeasure.h"
#include "GuiTestSupport.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentCheckWindow, TipLinesGetTheTitleLabelsWidthInTheTipFont)
{
    TStorageForm form;
    EXPECT_EQ(form.DYKTitleLabel->Width(), kTipLineWidth);
    for (TLabel* label : { form.DYKLabel1, form.DYKLabel2 }) {
        EXPECT_EQ(label->Font().Name(), "Arial");
        EXPECT_EQ(label->Font().Height(), kTipFontHeight);
        EXPECT_EQ(label->Font().Style(), 0U);
        // The label is sized to its text before it is widened to the title's.
        for (const AnsiString text : { "W", "Moving dollies are often free", "to use on site." }) {
            label->SetCaption(text);
            EXPECT_EQ(label->Width(), TipLineWidth(text)) << text;
        }
    }
}

TEST(ContentCheckWindow, CaptionsGetThePictureBoxAndItsFontSizes)
{
    TStorageForm form;
    EXPECT_EQ(form.Image->Width(), kPictureWidth);
    EXPECT_EQ(form.Image->Height(), kPictureHeight);
    EXPECT_EQ(form.DescMemo->Font().Size() + 2, kContentsFontSize);

    // The size the window settles on for the shipped reference caption.
    form.RoomsComboBox->SetItemIndex(3);
    ClickButton(*form.CalcButton);
    TStorageFormProbe probe(form);
    EXPECT_EQ(probe.TitleFontSize(), TitleFontSize(form.FOptions[kPersonalUse][kRoomChoices - 1].SizeCaption));
}

TEST(ContentCheckWindow, TitleSizeFollowsTheWindowsRule)
{
    TStorageForm form;
    TStorageFormProbe probe(form);
    // Shipped, short (the size grows until a line is taller than the picture),
    // long (never below the floor), and one exactly as wide as the limit at
    // 15 points, which still fits.
    for (const AnsiString reference :
        { "10' x 30' storage", "5'", "", "10' x 30' storage for the largest homes", "10' x 30' ssssssssii" }) {
        TBitmap bitmap;
        bitmap.SetWidth(kPictureWidth);
        bitmap.SetHeight(kPictureHeight);
        EXPECT_EQ(TitleFontSize(reference), probe.FitTitleFontSize(bitmap, reference)) << reference;
    }
}

} // namespace
