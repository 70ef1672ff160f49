#pragma once

#include "Ansi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TResourceStream;

// A colour as $00BBGGRR: red in the low byte, blue in the high one.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
// The system colours, fixed to the light grey theme the window was designed on.
constexpr TColor clBtnFace = 0x00F0F0F0;
constexpr TColor clWindow = 0x00FFFFFF;
constexpr TColor clWindowText = 0x00000000;
// What Pixel answers for a point outside the bitmap. The Windows headers
// define it, with the same value, as a macro.
#ifndef CLR_INVALID
constexpr TColor CLR_INVALID = 0xFFFFFFFF;
#endif

constexpr TColor RGBColor(int red, int green, int blue)
{
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) | (static_cast<TColor>(blue) << 16);
}

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

inline TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return TRect { left, top, right, bottom };
}

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// The screen density every size is designed for; the backend's device-independent
// pixels take care of denser screens.
constexpr int kPixelsPerInch = 96;

// A font as the window definition describes it: a name, a height in pixels
// (negative: the character height without internal leading), a colour and a
// style. Under Qt and in the browser, "Arial" and "MS Sans Serif" are drawn
// with the bundled Tessaro Sans (Liberation Sans' glyphs, with Arial's
// metrics), so text measures the same on every machine.
class TFont {
public:
    const AnsiString& Name() const { return FName; }
    void SetName(const AnsiString& name);
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t height);
    // Points at 96 pixels per inch: -MulDiv(Height, 72, 96).
    std::int32_t Size() const;
    // Height := -MulDiv(size, 96, 72).
    void SetSize(std::int32_t points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    void Assign(const TFont& other);
    // Called after every change, so that a control can follow its font.
    std::function<void()> OnChange;

private:
    void Changed();

    AnsiString FName = "MS Sans Serif";
    std::int32_t FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    std::function<void()> OnChange;

private:
    TColor FColor = clWhite;
};

class TBitmap;

// Background modes of text drawing. The Windows headers define the same two
// names, with the same values, as macros.
#ifndef TRANSPARENT
constexpr int TRANSPARENT = 1;
#endif
#ifndef OPAQUE
constexpr int OPAQUE = 2;
#endif

// Draws on one bitmap. A new canvas has a solid white brush and draws text
// opaque: each text cell is filled with the brush colour behind the letters.
// Every position and size is in window pixels, whatever the bitmap's pixel
// ratio: text measures the same on every screen and is drawn at the bitmap's
// full resolution.
class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap);
    // The brush reports its changes to this canvas, so a copy would report to the wrong one.
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }

    void FillRect(const TRect& rect);
    // Copies the picture at its own size with its top-left at (x, y), clipped;
    // a transparent picture leaves pixels of its key colour untouched.
    void Draw(std::int32_t x, std::int32_t y, const TBitmap& picture);
    // Scales the picture into rect (right and bottom exclusive); each
    // destination pixel takes one source pixel, nearest neighbour.
    void StretchDraw(const TRect& rect, const TBitmap& picture);

    std::int32_t TextWidth(const AnsiString& text);
    // The font's cell height: ascent plus descent, the same for every text.
    std::int32_t TextHeight(const AnsiString& text);
    void TextOut(std::int32_t x, std::int32_t y, const AnsiString& text);

    // The drawing handle. Obtaining it makes the brush current, which puts
    // text back into opaque mode when the brush is solid.
    TCanvas* Handle();
    int BackgroundMode() const { return FBkMode; }
    void SetBackgroundMode(int mode) { FBkMode = mode; }

    // The colour of window pixel (x, y): the device pixel under its centre.
    TColor Pixel(std::int32_t x, std::int32_t y) const;

private:
    void SelectBrush();
    // Scales the whole picture over the window coordinates [left, right) x
    // [top, bottom), each device pixel taking the picture pixel under its centre.
    void DrawInto(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const TBitmap& picture);

    TBitmap& FBitmap;
    TBrush FBrush;
    TFont FFont;
    int FBkMode = OPAQUE;
    bool FBrushChanged = true;
};

// Sets the background mode for text drawn next on the canvas whose handle is
// given; returns the previous mode. Beside the Windows headers this is an
// overload of the system function of the same name.
int SetBkMode(TCanvas* dc, int mode);

class TJPEGImage;
// The toolkit's picture behind a bitmap; each backend defines it.
class TNativeBitmap;

// A 24-bit picture in memory. Its width and height are in window pixels; its
// pixels are the screen's device pixels, PixelRatio() of them to a window
// pixel each way, so what is drawn on it shows at the screen's full resolution.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    std::int32_t Width() const;
    void SetWidth(std::int32_t width);
    std::int32_t Height() const;
    void SetHeight(std::int32_t height);

    // Device pixels per window pixel, 1 unless set (a screen's ratio is above 0).
    // Changing it keeps the picture, rescaled to the new pixels without interpolation.
    double PixelRatio() const { return FPixelRatio; }
    void SetPixelRatio(double ratio);

    // When set, the colour of the bottom-left pixel is not drawn.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent) { FTransparent = transparent; }
    TColor TransparentColor() const;

    TCanvas& Canvas() { return *FCanvas; }

    // Decodes the JPEG picture into this bitmap at full scale, one picture
    // pixel to a window pixel (pixel ratio 1).
    void Assign(const TJPEGImage& jpeg);
    // Takes a copy of the other bitmap's picture, pixel ratio and
    // transparency: a later change to either never shows in the other.
    void Assign(const TBitmap& source);
    // Reads a whole BMP file from the stream, at pixel ratio 1; raises
    // EInvalidGraphic for data that is not a complete, well-formed BMP.
    void LoadFromStream(TResourceStream& stream);

    // The backend's side of the bitmap: the device pixels, 32-bit RGB, which
    // only the backend knows how to hold.
    TNativeBitmap& Native() const { return *FNative; }

private:
    void Resize(std::int32_t width, std::int32_t height);

    std::unique_ptr<TNativeBitmap> FNative;
    // The size as set: a bitmap with one side 0 holds no image but keeps the other side.
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    double FPixelRatio = 1.0;
    bool FTransparent = false;
    std::unique_ptr<TCanvas> FCanvas;
};

// JPEG data held for decoding by TBitmap::Assign.
class TJPEGImage {
public:
    // Takes the rest of the stream as JPEG data.
    void LoadFromStream(TResourceStream& stream);
    const std::string& Data() const { return FData; }
    // The size the picture decodes to, read from its header without decoding
    // it; raises EJPEG when the header is damaged.
    std::int32_t Width() const;
    std::int32_t Height() const;

private:
    // Reads the header once for both, when first asked.
    void ReadSize() const;

    std::string FData;
    mutable std::int32_t FWidth = -1; // -1: not read yet
    mutable std::int32_t FHeight = -1;
};
