// The welcome picture and every answer's as this build composes them, kept
// in tests/references/pictures/ with the cells of their text, so that the
// Windows build can check its own pictures against them outside the text,
// which each toolkit lays out with its own fonts. `make references` writes
// them anew.
#include "GraphicsBackend.h"
#include "PictureComposition.h"
#include "PortablePixmap.h"
#include "StorageFormTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

std::unique_ptr<TBitmap> FormsPicture(TStorageFormProbe& probe, const TWizardPicture& picture)
{
    if (picture.Usage == 0) {
        return probe.MakeWelcomePicture();
    }
    const TOption option = OptionOf(picture);
    std::unique_ptr<TBitmap> bitmap = probe.MakeResultPicture(option.PictureName);
    probe.DrawResultCaptions(*bitmap, option.SizeCaption, option.ContentsCaption);
    return bitmap;
}

class PictureReference : public ::testing::TestWithParam<TWizardPicture> {
protected:
    void SetUp() override
    {
        if (!BrandHasLanguageOf(GetParam())) {
            GTEST_SKIP() << "the brand built in has no \"" << GetParam().Language << "\"";
        }
    }
};

// The composition the Windows build repeats is the window's own, in the
// picture's language.
TEST_P(PictureReference, ComposedAsTheFormComposesIt)
{
    const TPictureLanguage language(GetParam());
    TStorageForm form;
    TStorageFormProbe probe(form);
    ASSERT_FALSE(probe.Stretch());
    EXPECT_TRUE(
        DevicePixelsOf(*ComposeWizardPicture(GetParam()).Bitmap) == DevicePixelsOf(*FormsPicture(probe, GetParam())));
}

TEST_P(PictureReference, IsThisBuildsPicture)
{
    const TComposedPicture composed = ComposeWizardPicture(GetParam());
    const TReferencePicture current { DevicePixelsOf(*composed.Bitmap), composed.TextCells };
    const std::string path = std::string(TESSARO_REFERENCE_DIR "/pictures/") + GetParam().Name + ".ppm";
    if (std::getenv("TESSARO_UPDATE_REFERENCES")) {
        ASSERT_TRUE(WritePortablePixmap(path, current)) << path;
        GTEST_SKIP() << "wrote " << path;
    }
    const TReferencePicture reference = ReadPortablePixmap(path);
    ASSERT_EQ(reference.Image.Width, kReferenceWidth) << "no reference " << path << "; `make references` writes it";
    EXPECT_TRUE(reference.Image == current.Image) << path << " is out of date; `make references` writes it anew";
    ASSERT_EQ(reference.TextCells.size(), current.TextCells.size());
    for (std::size_t i = 0; i < current.TextCells.size(); ++i) {
        EXPECT_EQ(reference.TextCells[i].Left, current.TextCells[i].Left) << i;
        EXPECT_EQ(reference.TextCells[i].Top, current.TextCells[i].Top) << i;
        EXPECT_EQ(reference.TextCells[i].Right, current.TextCells[i].Right) << i;
        EXPECT_EQ(reference.TextCells[i].Bottom, current.TextCells[i].Bottom) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureReference, ::testing::ValuesIn(kWizardPictures),
    [](const auto& info) { return TestNameOf(info.param.Name); });

} // namespace
