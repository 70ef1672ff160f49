#include "Errors.h"
#include "Graphics.h"
#include "PictureDecoding.h"
#include "Resources.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <string>
// jpeglib.h uses FILE and size_t without declaring them, so it must follow <cstdio>.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

// libjpeg hands the error manager back to its callbacks; ours carries the way
// back to the decoder and the message number that stopped it.
struct TJpegErrors {
    jpeg_error_mgr Manager; // first, so the callbacks can find the rest
    std::jmp_buf Jump;
    int Code;
};

[[noreturn]] void StopDecoding(j_common_ptr cinfo)
{
    TJpegErrors* errors = reinterpret_cast<TJpegErrors*>(cinfo->err);
    errors->Code = cinfo->err->msg_code;
    std::longjmp(errors->Jump, 1);
}

// Warnings that mean the pixels are not what the file meant: libjpeg goes on
// and fills the damage with grey, which would pass a broken picture as good.
bool IsCorruptDataWarning(int code)
{
    switch (code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_ICC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

// Level -1 is a warning; higher levels are trace output, which we drop.
void OnMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        if (IsCorruptDataWarning(cinfo->err->msg_code)) {
            StopDecoding(cinfo);
        }
        ++cinfo->err->num_warnings;
    }
}

// libjpeg's default writes to stderr; the caller reports errors instead.
void DiscardOutput(j_common_ptr) { }

// Where decoded rows go, asked for once the picture's size is known.
struct TJpegTarget {
    // Returns the first row and sets the distance between rows, or returns
    // nullptr when there is no memory for the picture. Must not throw.
    unsigned char* (*Allocate)(void* context, JDIMENSION width, JDIMENSION height, std::size_t* stride);
    void* Context;
    // The most bytes a decoded picture may take; 0 for no limit.
    std::uint64_t MaxBytes;
};

// A few header bytes can claim 65500 x 65500 pixels, which libjpeg and we
// would try to allocate before finding the data missing.
bool FitsLimit(const jpeg_decompress_struct* cinfo, std::uint64_t maxBytes)
{
    const std::uint64_t bytes = std::uint64_t(cinfo->image_width) * cinfo->image_height * sizeof(std::uint32_t);
    return maxBytes == 0 || bytes <= maxBytes;
}

#ifdef JCS_EXTENSIONS
// libjpeg-turbo writes the pixel buffer's layout itself, its filler byte set to
// 0xFF, which saves a second pass over every pixel.
constexpr J_COLOR_SPACE kOutputColorSpace = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr bool kDecodesToRgb32 = true;
#else
constexpr J_COLOR_SPACE kOutputColorSpace = JCS_RGB;
constexpr bool kDecodesToRgb32 = false;
#endif

// Only needed where libjpeg cannot write RGB32 itself.
[[maybe_unused]] void RgbToRgb32(const JSAMPLE* rgb, unsigned char* target, JDIMENSION width)
{
    std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(target);
    for (JDIMENSION x = 0; x < width; ++x, rgb += 3) {
        pixels[x] = PixelRgb(rgb[0], rgb[1], rgb[2]);
    }
}

// A source that hands libjpeg the data a few bytes at a time. With less than
// a few hundred bytes buffered, libjpeg-turbo decodes every block with its
// careful Huffman decoder, which warns of a code no table holds; its fast one,
// taken while plenty is buffered, puts a zero in its place without a word.
struct TTrickleSource {
    jpeg_source_mgr Manager; // first, so the callbacks can find the rest
    const unsigned char* Data;
    std::size_t Size;
    std::size_t Handed;
};

constexpr std::size_t kTrickleBytes = 64;

void StartTrickle(j_decompress_ptr) { }

boolean TrickleMore(j_decompress_ptr cinfo)
{
    TTrickleSource* source = reinterpret_cast<TTrickleSource*>(cinfo->src);
    if (source->Handed == source->Size) {
        // As libjpeg's own memory source does: warn, then end the picture.
        static const JOCTET kEndOfImage[] = { 0xFF, JPEG_EOI };
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->Manager.next_input_byte = kEndOfImage;
        source->Manager.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    const std::size_t count = std::min(kTrickleBytes, source->Size - source->Handed);
    source->Manager.next_input_byte = source->Data + source->Handed;
    source->Manager.bytes_in_buffer = count;
    source->Handed += count;
    return TRUE;
}

void SkipTrickle(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        source->bytes_in_buffer = 0;
        TrickleMore(cinfo);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void EndTrickle(j_decompress_ptr) { }

// Every call into libjpeg happens in this frame, which holds only plain C
// data, so the error exit's longjmp back here skips no destructor. Returns
// false with errors->Code set on failure; the caller destroys cinfo either way.
// A trickle source, when given, is read instead of the whole data at once.
bool RunDecompressor(jpeg_decompress_struct* cinfo, TJpegErrors* errors, const unsigned char* data, unsigned long size,
    TTrickleSource* trickle, const TJpegTarget* target)
{
    if (setjmp(errors->Jump) != 0) {
        return false;
    }
    jpeg_create_decompress(cinfo);
    if (trickle != nullptr) {
        cinfo->src = &trickle->Manager;
    } else {
        jpeg_mem_src(cinfo, data, size);
    }
    jpeg_read_header(cinfo, TRUE);
    // Refused before jpeg_start_decompress, which may allocate for the whole picture.
    if (!FitsLimit(cinfo, target->MaxBytes)) {
        errors->Code = JERR_OUT_OF_MEMORY;
        return false;
    }
    cinfo->out_color_space = kOutputColorSpace;
    jpeg_start_decompress(cinfo);
    std::size_t stride = 0;
    unsigned char* pixels = target->Allocate(target->Context, cinfo->output_width, cinfo->output_height, &stride);
    if (pixels == nullptr) {
        errors->Code = JERR_OUT_OF_MEMORY;
        return false;
    }
    // Only RGB output needs a row of its own, converted after each read.
    JSAMPARRAY rgbRow = nullptr;
    if constexpr (!kDecodesToRgb32) {
        rgbRow = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
            cinfo->output_width * static_cast<JDIMENSION>(cinfo->output_components), 1);
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char* line = pixels + stride * cinfo->output_scanline;
        JSAMPROW row = kDecodesToRgb32 ? line : rgbRow[0];
        // The memory source never suspends, so no row means the decoder is stuck.
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            errors->Code = JERR_INPUT_EOF;
            return false;
        }
        if constexpr (!kDecodesToRgb32) {
            RgbToRgb32(rgbRow[0], line, cinfo->output_width);
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

unsigned char* AllocatePixels(void* context, JDIMENSION width, JDIMENSION height, std::size_t* stride) noexcept
{
    TPixelBuffer* pixels = static_cast<TPixelBuffer*>(context);
    if (width > static_cast<JDIMENSION>(INT_MAX) || height > static_cast<JDIMENSION>(INT_MAX)) {
        return nullptr;
    }
    try {
        *pixels = TPixelBuffer(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    } catch (...) {
        return nullptr;
    }
    if (pixels->Empty()) {
        return nullptr;
    }
    *stride = pixels->BytesPerLine();
    return reinterpret_cast<unsigned char*>(pixels->Line(0));
}

// As RunDecompressor, but stops after the header: the size the picture
// decodes to, without decoding it.
bool RunHeaderReader(jpeg_decompress_struct* cinfo, TJpegErrors* errors, const unsigned char* data, unsigned long size)
{
    if (setjmp(errors->Jump) != 0) {
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

void InstallErrorHandlers(jpeg_decompress_struct& cinfo, TJpegErrors& errors)
{
    cinfo.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = StopDecoding;
    errors.Manager.emit_message = OnMessage;
    errors.Manager.output_message = DiscardOutput;
}

TPixelBuffer Decode(std::string_view data, std::uint64_t maxBytes, bool trickle)
{
    jpeg_decompress_struct cinfo {};
    TJpegErrors errors {};
    InstallErrorHandlers(cinfo, errors);

    TPixelBuffer pixels;
    const TJpegTarget target { AllocatePixels, &pixels, maxBytes };
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
    TTrickleSource source { { nullptr, 0, StartTrickle, TrickleMore, SkipTrickle, jpeg_resync_to_restart, EndTrickle },
        bytes, data.size(), 0 };
    const bool decoded = RunDecompressor(&cinfo, &errors, bytes, data.size(), trickle ? &source : nullptr, &target);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded) {
        throw EJPEG(errors.Code);
    }
    return pixels;
}

} // namespace

TPixelBuffer DecodeJPEGPixels(std::string_view data, std::uint64_t maxBytes) { return Decode(data, maxBytes, false); }

TPixelBuffer DecodeJPEGPixelsCarefully(std::string_view data, std::uint64_t maxBytes)
{
    return Decode(data, maxBytes, true);
}

TJPEGSize ReadJPEGSize(std::string_view data)
{
    jpeg_decompress_struct cinfo {};
    TJpegErrors errors {};
    InstallErrorHandlers(cinfo, errors);
    const bool read = RunHeaderReader(
        &cinfo, &errors, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    // At most 65500 each way, which libjpeg checks in the header.
    const TJPEGSize size { static_cast<std::int32_t>(cinfo.output_width),
        static_cast<std::int32_t>(cinfo.output_height) };
    jpeg_destroy_decompress(&cinfo);
    if (!read) {
        throw EJPEG(errors.Code);
    }
    return size;
}

void TJPEGImage::LoadFromStream(TResourceStream& stream)
{
    FData = stream.ReadToEnd();
    FWidth = FHeight = -1;
}

void TJPEGImage::ReadSize() const
{
    if (FWidth < 0) {
        const TJPEGSize size = ReadJPEGSize(FData);
        FWidth = size.Width;
        FHeight = size.Height;
    }
}

std::int32_t TJPEGImage::Width() const
{
    ReadSize();
    return FWidth;
}

std::int32_t TJPEGImage::Height() const
{
    ReadSize();
    return FHeight;
}
