#pragma once

// Writes test JPEGs with libjpeg's own encoder; plain C++, so tests without a
// toolkit can use it too.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

struct JpegOptions {
    int Quality = 95;
    bool Grayscale = false;
    bool Progressive = false;
    int RestartRows = 0;
    bool AdobeMarker = false;
    // Extra markers written after the JFIF header: marker code and payload.
    std::vector<std::pair<int, std::string>> Markers;
};

// samples holds the rows top first: three bytes (R, G, B) a pixel, or one
// (grey) with options.Grayscale.
inline std::string EncodeJpegSamples(
    int width, int height, const std::vector<JSAMPLE>& samples, const JpegOptions& options = {})
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = options.Grayscale ? 1 : 3;
    cinfo.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.Quality, TRUE);
    if (options.Progressive) {
        jpeg_simple_progression(&cinfo);
    }
    cinfo.restart_in_rows = options.RestartRows;
    cinfo.write_Adobe_marker = options.AdobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    for (const auto& [code, payload] : options.Markers) {
        jpeg_write_marker(
            &cinfo, code, reinterpret_cast<const JOCTET*>(payload.data()), static_cast<unsigned>(payload.size()));
    }
    const std::size_t rowSize = static_cast<std::size_t>(width) * static_cast<std::size_t>(cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = { const_cast<JSAMPLE*>(samples.data() + cinfo.next_scanline * rowSize) };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string result(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return result;
}
