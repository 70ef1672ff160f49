// Writes the pictures and the whole window as PNGs into the build folder, for
// people to look at; the checks here only make sure they were written.
#include <QDir>
#include <QWidget>

#include "GuiTestSupport.h"
#include "QtNative.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

namespace {

QString SnapshotPath(const char* name)
{
    QDir().mkpath(QStringLiteral(TESSARO_SNAPSHOT_DIR));
    return QStringLiteral(TESSARO_SNAPSHOT_DIR "/%1.png").arg(QString::fromLatin1(name));
}

TEST(Snapshots, PicturesAndWindow)
{
    TStorageForm form;
    form.Show();
    TStorageFormProbe probe(form);
    EXPECT_TRUE(NativeImage(*probe.MakeWelcomePicture()).save(SnapshotPath("welcome-picture")));
    const struct {
        const char* file;
        int usage, room;
    } answers[] = { { "result-pic00", 1, 0 }, { "result-pic02", 1, 5 }, { "result-pic11", 2, 3 } };
    for (const auto& answer : answers) {
        const TOption option = form.FOptions[answer.usage][answer.room];
        std::unique_ptr<TBitmap> picture = probe.MakeResultPicture(option.PictureName);
        probe.DrawResultCaptions(*picture, option.SizeCaption, option.ContentsCaption);
        EXPECT_TRUE(NativeImage(*picture).save(SnapshotPath(answer.file)));
    }
    EXPECT_TRUE(NativeWidget(form)->grab().save(SnapshotPath("window-welcome")));
    ChooseWithKeys(*form.UsageComboBox, 1);
    ChooseWithKeys(*form.RoomsComboBox, 3);
    ClickButton(*form.CalcButton);
    EXPECT_TRUE(NativeWidget(form)->grab().save(SnapshotPath("window-result")));

    TStorageForm enlarged([](TStorageForm& f) { f.ScaleCheckBox->SetChecked(true); });
    enlarged.Show();
    ClickButton(*enlarged.CalcButton);
    EXPECT_TRUE(NativeWidget(enlarged)->grab().save(SnapshotPath("window-result-125")));
}

} // namespace
