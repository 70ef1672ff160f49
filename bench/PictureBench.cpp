// The pictures of the picture box: the welcome picture, and a whole Calculate
// click that builds and shows the answer, each beside its floor: decoding the
// same JPEG with libjpeg directly and copying one picture-box block of pixels.
#include <QCoreApplication>

#include "BenchEnvironment.h"
#include "Resources.h"
#include "StorageForm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>
// jpeglib.h uses FILE and size_t without declaring them, so it must follow <cstdio>.
#include <jpeglib.h>

// The window names this struct its friend, for the tests; the benchmark has its
// own, which reaches only the picture step and the picture box size.
struct TStorageFormProbe {
    TStorageForm& Form;
    std::unique_ptr<TBitmap> MakeWelcomePicture() { return Form.MakeWelcomePicture(); }
    std::int32_t ImageWidth() const { return Form.FImageWidth; }
    std::int32_t ImageHeight() const { return Form.FImageHeight; }
};

namespace {

constexpr char kWelcomeBackground[] = "Default";

// Three bytes a pixel, as libjpeg delivers them.
struct TRawPicture {
    std::vector<JSAMPLE> Pixels;
};

// libjpeg with its default parameters and nothing around it: no error
// recovery (the shipped pictures are known good) and no format conversion.
void DecodeBare(std::string_view jpeg, TRawPicture& picture)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * std::size_t(cinfo.output_components);
    picture.Pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = picture.Pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// One picture-box-sized block of 32-bit pixels copied: the least any picture
// shown in the box costs once its pixels exist.
class TPixelCopy {
public:
    TPixelCopy(std::int32_t width, std::int32_t height)
        : FFrom(std::size_t(width) * std::size_t(height), 0xFFFFFFFFu)
        , FTo(FFrom.size())
    {
    }
    void Run()
    {
        std::copy(FFrom.begin(), FFrom.end(), FTo.begin());
        benchmark::DoNotOptimize(FTo.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<std::uint32_t> FFrom;
    std::vector<std::uint32_t> FTo;
};

void MeasureFloor(benchmark::State& state, const AnsiString& pictureName)
{
    TStorageFormProbe probe { BenchForm() };
    const std::string_view jpeg = TResourceStream(1, pictureName).Memory();
    TRawPicture picture;
    TPixelCopy copy(probe.ImageWidth(), probe.ImageHeight());
    for (auto _ : state) {
        DecodeBare(jpeg, picture);
        benchmark::DoNotOptimize(picture.Pixels.data());
        copy.Run();
    }
}

// The answer a Calculate click shows from the welcome view: the first room
// choice of personal use, which Start Again selects.
AnsiString FirstAnswerPicture() { return BenchForm().FOptions[kPersonalUse][0].PictureName; }

void BM_WelcomePicture(benchmark::State& state)
{
    TStorageFormProbe probe { BenchForm() };
    for (auto _ : state) {
        std::unique_ptr<TBitmap> picture = probe.MakeWelcomePicture();
        benchmark::DoNotOptimize(picture.get());
    }
}

void BM_WelcomePictureFloor(benchmark::State& state) { MeasureFloor(state, kWelcomeBackground); }

// Back to the welcome view as a user gets there, with pending paints done, so
// that every timed click starts from the same state.
void StartAgain(TStorageForm& form)
{
    if (form.StartAgainButton->Visible()) {
        form.StartAgainButton->Click();
    }
    QCoreApplication::processEvents();
}

void BM_Calculate(benchmark::State& state)
{
    TStorageForm& form = BenchForm();
    for (auto _ : state) {
        state.PauseTiming();
        StartAgain(form);
        state.ResumeTiming();
        form.CalcButton->Click();
    }
    if (!form.StartAgainButton->Visible()) {
        state.SkipWithError("the click did not show an answer");
    }
    StartAgain(form);
}

void BM_CalculateFloor(benchmark::State& state) { MeasureFloor(state, FirstAnswerPicture()); }

BENCHMARK(BM_WelcomePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WelcomePictureFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculateFloor)->Unit(benchmark::kMicrosecond);

} // namespace
