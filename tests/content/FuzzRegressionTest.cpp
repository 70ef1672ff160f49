// Replays every kept fuzz input and every fuzz seed through the same entry
// points the fuzzers use, so an input that once crashed, hung or leaked stays
// fixed in the normal build and under the sanitizers.
#include <QImage>
#include <QImageReader>

#include "Errors.h"
#include "FuzzEntries.h"
#include "Graphics.h"
#include "GraphicsTestSupport.h"
#include "QtNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of a folder in name order; none when it does not exist.
std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const fs::path kSource = TESSARO_SOURCE_DIR;

struct FuzzTarget {
    const char* Name;
    void (*Entry)(std::string_view);
};

void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.Name; }

class ReplayInputs : public ::testing::TestWithParam<FuzzTarget> { };

TEST_P(ReplayInputs, EveryKeptInputAndSeedRunsWithoutAFault)
{
    const FuzzTarget target = GetParam();
    std::vector<fs::path> inputs = FilesIn(kSource / "tests/fuzz-regressions" / target.Name);
    const std::vector<fs::path> seeds = FilesIn(kSource / "fuzz/seeds" / target.Name);
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << target.Name;
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    for (const fs::path& input : inputs) {
        const std::string bytes = ReadFile(input);
        EXPECT_NO_THROW(target.Entry(bytes)) << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayInputs,
    ::testing::Values(FuzzTarget { "content", FuzzContent }, FuzzTarget { "jpeg", FuzzJpeg },
        FuzzTarget { "bmp", FuzzBmp }, FuzzTarget { "form", FuzzFormDefinition }),
    [](const auto& info) { return std::string(info.param.Name); });

// What each kept JPEG input must give, beyond not crashing.
TEST(KeptJpegInputs, GiveTheirError)
{
    const struct {
        const char* file;
        int error;
    } cases[] = {
        // A 165-byte file that claims 65496 x 65496 pixels: refused before 17 GB are asked for.
        { "huge-dimensions.jpg", JERR_OUT_OF_MEMORY },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JpegErrorCode(ReadFile(kSource / "tests/fuzz-regressions/jpeg" / c.file)), c.error) << c.file;
    }
}

// Restores Qt's image allocation limit at the end of a test.
class JpegAllocationLimit : public ::testing::Test {
protected:
    void TearDown() override { QImageReader::setAllocationLimit(FSaved); }
    const int FSaved = QImageReader::allocationLimit();
};

TEST_F(JpegAllocationLimit, PicturesOverQtsImageLimitAreRefusedAndOthersDecode)
{
    // 600 x 600 RGB32 is 1.4 MB: over a 1 MB limit, well under the default.
    const std::string jpeg = EncodeJpeg(TTestImage(600, 600, PixelRgb(160, 160, 164)));
    EXPECT_EQ(DecodeJPEG(jpeg).size(), QSize(600, 600));
    QImageReader::setAllocationLimit(1);
    EXPECT_EQ(JpegErrorCode(jpeg), JERR_OUT_OF_MEMORY);
    QImageReader::setAllocationLimit(0); // no limit
    EXPECT_EQ(DecodeJPEG(jpeg).size(), QSize(600, 600));
}

} // namespace
