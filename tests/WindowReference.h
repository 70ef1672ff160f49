#pragma once

// Compares a grab of the window pixel for pixel with its committed reference
// picture in tests/references. A mismatch leaves the grab and a picture of the
// differences in the build folder and names them. With
// TESSARO_UPDATE_REFERENCES=1 (`make references`) the grab becomes the new
// reference instead.
#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

// Differing pixels in red over a faded reference.
inline QImage ReferenceDifferences(const QImage& grab, const QImage& reference, int* differing)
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

// tests/references/<name>.png against the grab, as 32-bit RGB.
inline void ExpectMatchesReference(const char* referenceName, const QImage& window)
{
    const QImage grab = window.convertToFormat(QImage::Format_RGB32);
    const QString name = QString::fromLatin1(referenceName);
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
    EXPECT_TRUE(ReferenceDifferences(grab, expected, &differing).save(differencesPath));
    ADD_FAILURE() << referenceName << ": the window (" << grab.width() << " x " << grab.height() << ") differs from "
                  << referencePath.toStdString() << " (" << expected.width() << " x " << expected.height() << ") in "
                  << differing << " pixels.\n  grab: " << grabPath.toStdString()
                  << "\n  differences in red: " << differencesPath.toStdString()
                  << "\n  If the change is meant, `make references` takes the grabs as the new references.";
}
