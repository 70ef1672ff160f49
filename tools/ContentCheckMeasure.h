#pragma once

// The content's texts measured as the window draws them: the same bundled
// font, the same sizes, the same Qt font engine. A caption or tip line wider
// than the space it gets shows cut off at both edges, and nothing at run time
// says so.

#include <QGuiApplication>

#include "Ansi.h"
#include "Graphics.h"

#include <cstdint>
#include <memory>

// The window's spaces and fonts for these texts, in its own pixels. A test on
// the real window (tests/content-check) keeps them equal to what it uses.
//
// Each line of a tip is centred in a label as wide as DYKTitleLabel.
constexpr std::int32_t kTipLineWidth = 212;
// The tip lines' font: Arial, regular, this height (negative: without leading).
constexpr std::int32_t kTipFontHeight = -12;
// The captions are drawn on a picture of the picture box's size.
constexpr std::int32_t kPictureWidth = 228;
constexpr std::int32_t kPictureHeight = 255;
// The contents caption: bold Arial at the description memo's size plus 2.
constexpr std::int32_t kContentsFontSize = 11;

// Measuring needs Qt's font machinery and the bundled fonts registered. Keep
// one of these alive while measuring: it starts Qt on its offscreen platform,
// which needs no display, unless an application object already exists.
class TTextMeasuring {
public:
    TTextMeasuring();
    ~TTextMeasuring();
    TTextMeasuring(const TTextMeasuring&) = delete;
    TTextMeasuring& operator=(const TTextMeasuring&) = delete;

private:
    int FArgc = 3;
    char* FArgv[4];
    std::unique_ptr<QGuiApplication> FApplication;
};

// Width in pixels of one line of a tip in the tip labels' font.
std::int32_t TipLineWidth(const AnsiString& line);

// The size in points at which the window draws every size caption: fitted once,
// to the reference caption, to four fifths of the picture's width; never
// below 11.
std::int32_t TitleFontSize(const AnsiString& referenceCaption);

// Width in pixels of a size caption at the title size, and of a contents
// caption at its own size, both bold Arial.
std::int32_t SizeCaptionWidth(const AnsiString& caption, std::int32_t titleFontSize);
std::int32_t ContentsCaptionWidth(const AnsiString& caption);

// Width in pixels of one line of text in a font of the window definition, at
// a font height of its own (negative: without leading).
std::int32_t FontTextWidth(const AnsiString& fontName, std::int32_t height, TFontStyles style, const AnsiString& text);
