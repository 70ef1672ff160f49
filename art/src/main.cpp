// Regenerates the program's pictures and icons from the sources in art/.
// Usage: tessaro_art <repository root>

#include <QGuiApplication>
#include <QImageWriter>

#include "BinaryWriter.h"
#include "Branding.h"
#include "ImageFormats.h"
#include "Quantize.h"
#include "UnitScenes.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row of the table below: Name is appended to brand/pictures/ as it stands, while Picture and
// Size go straight to RenderUnitPicture.
struct UnitPictureFile {
    const char* Name;
    UnitPicture Picture;
    QSize Size;
    bool PhotoMetadata;
};

// The answer pictures. Two carry Exif and XMP segments, so the program's
// reader also meets pictures with metadata in front of the image data.
const UnitPictureFile kUnitPictures[] = {
    { "pic00.jpg", UnitPicture::ClosetAndSeasonal, QSize(176, 186), true },
    { "pic01.jpg", UnitPicture::Bedroom, QSize(214, 186), false },
    { "pic02.jpg", UnitPicture::LivingRoom, QSize(214, 178), false },
    { "pic10.jpg", UnitPicture::OfficeCloset, QSize(168, 186), true },
    { "pic11.jpg", UnitPicture::Office, QSize(214, 182), false },
};

// Each size becomes a PNG of its own, with the number in its name, so adding a size here adds a
// file.
const int kHicolorSizes[] = { 16, 32, 48, 64, 128, 256 };
// These sizes share one icon.ico, in this order. 48 and 32 use the full drawing, 20 and 16 the
// simplified one.
const int kIcoSizes[] = { 48, 32, 20, 16 };

// A pixel must either equal the key colour or lie at least 60 away from it in RGB space. Squares
// are compared, which spares the root: differences of 30, 30 and 30 give 2700, under 3600, and
// throw, while 60, 0 and 0 give exactly 3600 and pass.
void CheckLogoKey(const QImage& logo)
{
    const QColor key = kLogoKey;
    int keyPixels = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor pixel = logo.pixelColor(x, y);
            const int dr = pixel.red() - key.red(), dg = pixel.green() - key.green(), db = pixel.blue() - key.blue();
            const int distanceSquared = dr * dr + dg * dg + db * db;
            if (distanceSquared == 0) {
                ++keyPixels;
            } else if (distanceSquared < 60 * 60) {
                throw std::runtime_error("logo has a pixel close to the key colour");
            }
        }
    }
    std::printf("logo.bmp: %.1f%% key colour\n", 100.0 * keyPixels / (logo.width() * logo.height()));
}

void WritePng(const QImage& image, const std::string& path)
{
    QImageWriter writer(QString::fromStdString(path), "png");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
        throw std::runtime_error("cannot write " + path + ": " + writer.errorString().toStdString());
    }
}

void WritePictures(const std::string& root)
{
    const QString svg = QString::fromStdString(root + "/art/svg/");
    const std::string pictures = root + "/brand/pictures/";

    JpegLayout welcome;
    welcome.JfifMinorVersion = 1;
    welcome.HalveChroma = true;
    WriteFile(pictures + "default.jpg", EncodeJpeg(RenderDoor(svg + QStringLiteral("door.svg")), welcome));

    const QImage logo = RenderLogo(
        svg + QStringLiteral("box.svg"), QString::fromStdString(root + "/resources/fonts/LiberationSans-Bold.ttf"));
    // Checked before the write, so a rejected logo leaves any logo.bmp already on disk untouched.
    CheckLogoKey(logo);
    WriteFile(pictures + "logo.bmp", EncodeBmp24(logo));

    for (const UnitPictureFile& file : kUnitPictures) {
        // A fresh layout for each picture keeps one row's PhotoMetadata from carrying over to the
        // next.
        JpegLayout layout;
        layout.JfifMinorVersion = 2;
        layout.HalveChroma = false;
        layout.AdobeMarker = true;
        layout.PhotoMetadata = file.PhotoMetadata;
        WriteFile(pictures + file.Name, EncodeJpeg(RenderUnitPicture(file.Picture, file.Size), layout));
    }
}

// Below 24 pixels the full drawing turns to mush; a simplified one reads better.
QImage RenderIconAt(const std::string& root, int size)
{
    const char* source = size < 24 ? "/art/svg/box-small.svg" : "/art/svg/box.svg";
    return RenderIcon(QString::fromStdString(root + source), size);
}

void WriteIcons(const std::string& root)
{
    for (int size : kHicolorSizes) {
        const std::string side = std::to_string(size);
        WritePng(RenderIconAt(root, size), root + "/brand/icons/icon-" + side + ".png");
    }
    // The PNGs are written one by one, but the .ico holds all its images in one file, so they are
    // collected first.
    std::vector<IndexedImage> images;
    for (int size : kIcoSizes) {
        images.push_back(QuantizeForIcon(RenderIconAt(root, size)));
    }
    WriteFile(root + "/brand/icons/icon.ico", EncodeIco(images));
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt chooses its platform when the application object is made, so this must come first; it
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after Qt has taken its own options out of argc and argv, so just the root may
    // remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repository root>\n", argv[0]);
        return 2;
    }
    // The writers report failure by throwing. The first error ends the run with status 1, and
    // files written before it stay in place.
    try {
        WritePictures(argv[1]);
        WriteIcons(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaro_art: %s\n", error.what());
        return 1;
    }
    return 0;
}
