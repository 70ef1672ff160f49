// The picture files: the unit pictures and the welcome background must be
// baseline colour JPEGs and the logo a complete 24-bit BMP, the forms the
// program's decoders are known to read. The headers are read byte by byte, for
// messages that say what to change; then the whole picture is decoded by the
// program's own decoders, which take damaged image data for an error where
// libjpeg alone would fill it with grey and go on, and once more carefully.
#include "ContentCheckParts.h"
#include "Errors.h"
#include "Graphics.h"
#include "PictureDecoding.h"
#include "QtGraphics.h"

#include <cstdint>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

constexpr std::size_t kBmpHeadersSize = 54;

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t BigEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }

std::uint32_t LittleEndian16(std::string_view bytes, std::size_t at)
{
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    return LittleEndian16(bytes, at) | LittleEndian16(bytes, at + 2) << 16;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// A person who saved the picture in another format is told which one.
std::string FormatName(std::string_view bytes)
{
    if (StartsWith(bytes, "\x89PNG")) {
        return "a PNG picture";
    }
    if (StartsWith(bytes, "GIF8")) {
        return "a GIF picture";
    }
    if (StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") {
        return "a WebP picture";
    }
    if (StartsWith(bytes, "BM")) {
        return "a BMP picture";
    }
    if (StartsWith(bytes, "\xFF\xD8")) {
        return "a JPEG picture";
    }
    if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4))) {
        return "a TIFF picture";
    }
    return {};
}

// libjpeg's own words for a message number, its numbers left out: only the
// number reaches us, not the values it was raised with.
std::string JpegMessageText(int code)
{
    jpeg_error_mgr manager {};
    jpeg_std_error(&manager);
    if (code >= 0 && code <= manager.last_jpeg_message) {
        std::string text;
        for (const char* at = manager.jpeg_message_table[code]; *at != '\0'; ++at) {
            if (*at != '%') {
                text += *at;
                continue;
            }
            // A conversion such as %u, %d or %02x stands for a value: skip it.
            do {
                ++at;
            } while (*at != '\0' && std::string("diouxXsc").find(*at) == std::string::npos);
            text += "...";
            if (*at == '\0') {
                break;
            }
        }
        return text;
    }
    return {};
}

std::string DecodeProblem(std::string_view bytes)
{
    try {
        DecodeJPEG(std::string(bytes));
    } catch (const EJPEG& error) {
        const std::string text = JpegMessageText(error.ErrorCode());
        return "cannot be decoded: libjpeg stops at \"" + text + "\" (message " + std::to_string(error.ErrorCode())
            + "), and the program would show \"" + error.Message() + "\" instead of the picture; save it again";
    }
    // The program decodes the whole picture at once, the fast way, which passes
    // over a code no Huffman table holds; decoded again carefully, every
    // corrupt-data warning counts. Its size has passed the program's limit.
    try {
        DecodeJPEGPixelsCarefully(bytes, 0);
    } catch (const EJPEG& error) {
        return "has damaged image data: libjpeg warns \"" + JpegMessageText(error.ErrorCode()) + "\" (message "
            + std::to_string(error.ErrorCode()) + "), and the program would show the picture garbled; save it again";
    }
    return {};
}

std::string WrongFormat(std::string_view bytes, const std::string& expected, const std::string& signature)
{
    if (bytes.empty()) {
        return "is empty; expected " + expected;
    }
    const std::string format = FormatName(bytes);
    return format.empty() ? "is not " + expected + ": it does not start with " + signature
                          : "is " + format + ", not " + expected + "; save it as " + expected;
}

// Start-of-frame markers other than baseline: progressive, extended, lossless
// and arithmetic-coded frames.
bool IsOtherFrame(unsigned marker)
{
    return marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::string FrameProblem(std::string_view bytes, std::size_t at, std::size_t length, TPictureSize& size)
{
    if (length < 8) {
        return "has a frame header too short to read; the file is damaged";
    }
    const unsigned precision = Byte(bytes, at + 4);
    size.Height = static_cast<int>(BigEndian16(bytes, at + 5));
    size.Width = static_cast<int>(BigEndian16(bytes, at + 7));
    const unsigned components = Byte(bytes, at + 9);
    if (precision != 8) {
        return "has " + std::to_string(precision) + "-bit samples; save it as an ordinary 8-bit JPEG";
    }
    if (size.Width == 0 || size.Height == 0) {
        return "has no width or height in its frame header";
    }
    if (components != 3) {
        return "has " + std::to_string(components) + " colour component" + (components == 1 ? "" : "s")
            + "; save it as a colour (RGB/YCbCr, 3 components) JPEG";
    }
    return length < 8 + 3 * components ? "has a frame header cut short; the file is damaged" : "";
}

} // namespace

std::string JpegProblem(std::string_view bytes, TPictureSize& size)
{
    if (!StartsWith(bytes, "\xFF\xD8")) {
        return WrongFormat(bytes, "a baseline JPEG", "the JPEG start marker FF D8");
    }
    bool frame = false;
    for (std::size_t at = 2;;) {
        if (at + 4 > bytes.size()) {
            return "ends inside its headers, before any image data; the file is cut short";
        }
        const unsigned marker = Byte(bytes, at + 1);
        if (Byte(bytes, at) != 0xFF) {
            return "has a damaged header at byte " + std::to_string(at) + " (no marker there)";
        }
        if (marker == 0xFF || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2; // fill bytes and markers without a length
            continue;
        }
        if (marker == 0xD9) {
            return "ends (end-of-image marker) before any image data";
        }
        const std::size_t length = BigEndian16(bytes, at + 2);
        if (length < 2 || length > bytes.size() - at - 2) {
            return "has a header at byte " + std::to_string(at)
                + " that runs past the end of the file; the file is cut short";
        }
        if (IsOtherFrame(marker)) {
            return std::string(marker == 0xC2 || marker == 0xC6 ? "is a progressive JPEG" : "is not a baseline JPEG")
                + " (its frame is SOF" + std::to_string(marker - 0xC0) + ", not SOF0); save it as a baseline JPEG";
        }
        if (marker == 0xC0) {
            const std::string problem = FrameProblem(bytes, at, length, size);
            if (!problem.empty()) {
                return problem;
            }
            frame = true;
        }
        if (marker == 0xDA) {
            if (!frame) {
                return "has no baseline frame header (SOF0) before its image data; save it as a baseline JPEG";
            }
            const auto end = bytes.rfind("\xFF\xD9");
            return end == std::string_view::npos || end < at
                ? "has no end-of-image marker (FF D9); the file is cut short"
                : DecodeProblem(bytes);
        }
        at += 2 + length;
    }
}

std::string BmpProblem(std::string_view bytes)
{
    if (!StartsWith(bytes, "BM")) {
        return WrongFormat(bytes, "a 24-bit BMP", "\"BM\"");
    }
    if (bytes.size() < kBmpHeadersSize) {
        return "is cut short: " + std::to_string(bytes.size()) + " bytes, fewer than a BMP's headers take";
    }
    const std::uint32_t declared = LittleEndian32(bytes, 2);
    if (declared != bytes.size()) {
        return "says it is " + std::to_string(declared) + " bytes long, but the file has "
            + std::to_string(bytes.size()) + "; it is cut short or has bytes added";
    }
    const std::uint32_t infoSize = LittleEndian32(bytes, 14);
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) {
        return "has an old or unknown header (" + std::to_string(infoSize) + " bytes); save it as a Windows 24-bit BMP";
    }
    const auto width = static_cast<std::int32_t>(LittleEndian32(bytes, 18));
    const auto height = static_cast<std::int32_t>(LittleEndian32(bytes, 22));
    const std::uint32_t bits = LittleEndian16(bytes, 28);
    if (bits != 24) {
        return "has " + std::to_string(bits) + " bits per pixel; save it as a 24-bit BMP";
    }
    if (LittleEndian32(bytes, 30) != 0) {
        return "is compressed; save it as an uncompressed 24-bit BMP";
    }
    if (width <= 0 || height == 0 || height == INT32_MIN) {
        return "has no width or height in its header";
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
    const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    const std::uint64_t pixels = LittleEndian32(bytes, 10);
    if (pixels < 14 + infoSize || pixels > bytes.size() || stride * rows > bytes.size() - pixels) {
        return "has less pixel data than its " + std::to_string(width) + " x " + std::to_string(rows)
            + " pixels need; the file is cut short";
    }
    try {
        DecodeBMP(std::string(bytes));
    } catch (const Exception& error) {
        return "is refused by the program's BMP reader (\"" + error.Message() + "\"); save it again as a 24-bit BMP";
    }
    return {};
}
