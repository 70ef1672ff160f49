#pragma once

#include "PixelBuffer.h"

#include <cstdint>
#include <string_view>

// Decodes JPEG data with libjpeg's default decompression parameters; raises
// EJPEG with libjpeg's message number on an error or on corrupt or truncated
// data, and JERR_OUT_OF_MEMORY for a picture of more than maxBytes (0: no limit).
TPixelBuffer DecodeJPEGPixels(std::string_view data, std::uint64_t maxBytes);

// The size JPEG data decodes to, read from its header alone; raises EJPEG as
// decoding would when the header is damaged.
struct TJPEGSize {
    std::int32_t Width;
    std::int32_t Height;
};
TJPEGSize ReadJPEGSize(std::string_view data);

// The same as DecodeJPEGPixels, with libjpeg handed the data a few bytes at a time, which keeps it
// on its careful Huffman decoder: image data damaged past the headers then
// raises EJPEG where the fast decoder shows it garbled. Slower; for the
// build-time check of the pictures, which must not let such a picture pass.
TPixelBuffer DecodeJPEGPixelsCarefully(std::string_view data, std::uint64_t maxBytes);

// Reads a BMP file; raises EInvalidGraphic unless it is complete and well formed.
TPixelBuffer DecodeBMPPixels(std::string_view data);
