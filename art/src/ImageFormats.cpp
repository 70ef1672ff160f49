/*
 * Builds complete JPEG, BMP and ICO files in memory and returns their bytes. libjpeg does the JPEG
 * compression; the other two formats are laid out field by field. The JPEG path sets up the
 * compressor from the layout, puts optional metadata between the start call and the first row, and
 * copies the result out at the end. The icon path writes its directory first, so the sizes
 * computed there must match the image blocks appended afterwards.
 */
#include "ImageFormats.h"

#include "BinaryWriter.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

std::vector<std::uint8_t> ExifSegment()
{
    // A small little-endian TIFF block: orientation, 72 dpi and the tool name.
    const std::string software = "Tessaro artwork";
    const std::uint16_t entryCount = 5;
    const std::uint32_t ifdOffset = 8;
    // Offsets count from the "II" mark, so the block gets its own buffer, apart from the Exif
    // prefix. 8 + 2 + 5 * 12 + 4 = 74 puts the two 8-byte resolutions at 74 and 82 and the text at
    // 90. An added entry must raise entryCount too.
    const std::uint32_t dataOffset = ifdOffset + 2 + entryCount * 12 + 4;
    const std::uint32_t xResolutionOffset = dataOffset;
    const std::uint32_t yResolutionOffset = dataOffset + 8;
    const std::uint32_t softwareOffset = dataOffset + 16;

    ByteBuffer tiff;
    tiff.Text("II");
    tiff.U16(42);
    tiff.U32(ifdOffset);
    tiff.U16(entryCount);
    auto entry = [&tiff](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        tiff.U16(tag);
        tiff.U16(type);
        tiff.U32(count);
        tiff.U32(value);
    };
    const std::uint16_t kShort = 3, kRational = 5, kAscii = 2;
    // TIFF wants entries in ascending tag order. A short fits inside the four-byte value field,
    // low bytes first; a rational or a longer text is stored after the table and reached by its
    // offset.
    entry(0x0112, kShort, 1, 1); // orientation: top-left
    entry(0x011A, kRational, 1, xResolutionOffset);
    entry(0x011B, kRational, 1, yResolutionOffset);
    entry(0x0128, kShort, 1, 2); // resolution unit: inch
    entry(0x0131, kAscii, static_cast<std::uint32_t>(software.size() + 1), softwareOffset);
    tiff.U32(0); // no further IFD
    for (int axis = 0; axis < 2; ++axis) {
        tiff.U32(72);
        tiff.U32(1);
    }
    tiff.Text(software);
    tiff.U8(0);

    ByteBuffer segment;
    // The explicit length keeps both zero bytes; a plain literal would end at the first one.
    segment.Text(std::string("Exif\0\0", 6));
    segment.Append(tiff.Bytes());
    return segment.Bytes();
}

std::vector<std::uint8_t> XmpSegment()
{
    ByteBuffer segment;
    // The 29 takes in the closing zero byte, which is part of the name that tells this APP1
    // segment from the Exif one.
    segment.Text(std::string("http://ns.adobe.com/xap/1.0/\0", 29));
    segment.Text("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                 " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                 "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                 "   <xmp:CreatorTool>Tessaro artwork</xmp:CreatorTool>\n"
                 "  </rdf:Description>\n"
                 " </rdf:RDF>\n"
                 "</x:xmpmeta>\n"
                 "<?xpacket end=\"r\"?>");
    return segment.Bytes();
}

// Must run after the colour space is chosen, because that call resets these factors and sets up
// the three components used here. With factor 2, a 16x16 pixel area holds four luma blocks and one
// block of each chroma channel.
void SetSampling(jpeg_compress_struct& cinfo, bool halveChroma)
{
    const int lumaFactor = halveChroma ? 2 : 1;
    cinfo.comp_info[0].h_samp_factor = lumaFactor;
    cinfo.comp_info[0].v_samp_factor = lumaFactor;
    for (int component = 1; component < 3; ++component) {
        cinfo.comp_info[component].h_samp_factor = 1;
        cinfo.comp_info[component].v_samp_factor = 1;
    }
}

void WriteMarker(jpeg_compress_struct& cinfo, int marker, const std::vector<std::uint8_t>& payload)
{
    jpeg_write_marker(&cinfo, marker, payload.data(), static_cast<unsigned>(payload.size()));
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, const JpegLayout& layout)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors); // a broken encoder stops the tool with libjpeg's message
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);

    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and jpeg_set_colorspace resets the
    // marker flags, so the layout's own choices have to follow both calls.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, layout.Quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE;
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = static_cast<UINT8>(layout.JfifMinorVersion);
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    cinfo.write_Adobe_marker = layout.AdobeMarker ? TRUE : FALSE;
    SetSampling(cinfo, layout.HalveChroma);

    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg takes extra markers only between jpeg_start_compress and the first scanline. The
    // JFIF header is already written by then, so these segments follow it.
    if (layout.PhotoMetadata) {
        WriteMarker(cinfo, JPEG_APP0 + 1, ExifSegment());
        WriteMarker(cinfo, JPEG_APP0 + 1, XmpSegment());
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // The pointer and size are final only once jpeg_finish_compress has run. libjpeg allocated the
    // memory with malloc and leaves it to the caller, so it outlives the destroy call and is freed
    // after the copy.
    std::vector<std::uint8_t> bytes(buffer, buffer + bufferSize);
    std::free(buffer);
    return bytes;
}

std::vector<std::uint8_t> EncodeBmp24(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to a multiple of four: a width of 5 gives 15 colour bytes and a row of 16.
    const int rowBytes = (rgb.width() * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * rgb.height());
    const std::uint32_t headerBytes = 14 + 40;

    ByteBuffer bmp;
    bmp.Text("BM");
    bmp.U32(headerBytes + pixelBytes);
    bmp.U32(0);
    bmp.U32(headerBytes);
    bmp.U32(40);
    bmp.I32(rgb.width());
    bmp.I32(rgb.height()); // positive: rows run bottom-up
    bmp.U16(1);
    bmp.U16(24);
    bmp.U32(0); // BI_RGB
    bmp.U32(pixelBytes);
    bmp.I32(2835); // 72 dpi
    bmp.I32(2835);
    bmp.U32(0);
    bmp.U32(0);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            bmp.U8(line[x * 3 + 2]);
            bmp.U8(line[x * 3 + 1]);
            bmp.U8(line[x * 3]);
        }
        for (int pad = rgb.width() * 3; pad < rowBytes; ++pad) {
            bmp.U8(0);
        }
    }
    return bmp.Bytes();
}

namespace {

int XorRowBytes(int size) { return (size + 3) & ~3; }
// One bit per pixel, rounded up to whole 32-bit words: 16 pixels take 4 bytes, 48 take 8.
int AndRowBytes(int size) { return ((size + 31) / 32) * 4; }

// Must equal what AppendIconDib writes, or the directory offsets go wrong: header, palette, colour
// rows and mask rows. Size 32 gives 40 + 1024 + (32 + 4) * 32 = 2216.
std::uint32_t IconDibBytes(int size)
{
    return static_cast<std::uint32_t>(40 + 256 * 4 + (XorRowBytes(size) + AndRowBytes(size)) * size);
}

void AppendIconDib(ByteBuffer& ico, const IndexedImage& image)
{
    const int size = image.Size;
    if (image.Palette.size() != 256) {
        throw std::logic_error("icon palette must have 256 entries");
    }
    ico.U32(40);
    ico.I32(size);
    ico.I32(size * 2); // colour rows and mask rows together
    ico.U16(1);
    ico.U16(8);
    ico.U32(0);
    ico.U32(static_cast<std::uint32_t>((XorRowBytes(size) + AndRowBytes(size)) * size));
    ico.U32(0);
    ico.U32(0);
    ico.U32(0); // all 256 palette entries
    ico.U32(0);
    for (QRgb colour : image.Palette) {
        ico.U8(static_cast<std::uint8_t>(qBlue(colour)));
        ico.U8(static_cast<std::uint8_t>(qGreen(colour)));
        ico.U8(static_cast<std::uint8_t>(qRed(colour)));
        ico.U8(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            ico.U8(image.Indices[static_cast<std::size_t>(y * size + x)]);
        }
        for (int pad = size; pad < XorRowBytes(size); ++pad) {
            ico.U8(0);
        }
    }
    // The mask follows the colour rows, also bottom-up. A set bit means transparent, and the
    // leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(AndRowBytes(size)), 0);
        for (int x = 0; x < size; ++x) {
            if (image.Transparent[static_cast<std::size_t>(y * size + x)]) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        ico.Append(row);
    }
}

} // namespace

std::vector<std::uint8_t> EncodeIco(const std::vector<IndexedImage>& images)
{
    ByteBuffer ico;
    ico.U16(0);
    ico.U16(1); // icon, not cursor
    ico.U16(static_cast<std::uint16_t>(images.size()));
    // The first image starts right after the 6-byte header and the 16-byte entries, at 38 for two
    // images; each entry then moves the offset on by its image's size.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IndexedImage& image : images) {
        ico.U8(static_cast<std::uint8_t>(image.Size == 256 ? 0 : image.Size));
        ico.U8(static_cast<std::uint8_t>(image.Size == 256 ? 0 : image.Size));
        ico.U8(0); // 256 colours
        ico.U8(0);
        ico.U16(1);
        ico.U16(8);
        ico.U32(IconDibBytes(image.Size));
        ico.U32(offset);
        offset += IconDibBytes(image.Size);
    }
    for (const IndexedImage& image : images) {
        AppendIconDib(ico, image);
    }
    return ico.Bytes();
}
