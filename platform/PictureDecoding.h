#pragma once

#include "PixelBuffer.h"

#include <cstdint>
#include <string_view>

// Decodes JPEG data with libjpeg's default decompression parameters; raises
// EJPEG with libjpeg's message number on an error or on corrupt or truncated
// data, and JERR_OUT_OF_MEMORY for a picture of more than maxBytes (0: no limit).
TPixelBuffer DecodeJPEGPixels(std::string_view data, std::uint64_t maxBytes);

// Reads a BMP file; raises EInvalidGraphic unless it is complete and well formed.
TPixelBuffer DecodeBMPPixels(std::string_view data);
