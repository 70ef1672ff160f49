#pragma once

// Reference pictures that every build can read without an image library:
// binary PPM (P6), with the cells of the text drawn on the picture kept in
// comment lines "# text left top right bottom".
#include "Graphics.h"
#include "TestImage.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

struct TReferencePicture {
    TTestImage Image;
    std::vector<TRect> TextCells;
};

inline bool WritePortablePixmap(const std::string& path, const TReferencePicture& picture)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n";
    for (const TRect& cell : picture.TextCells) {
        out << "# text " << cell.Left << ' ' << cell.Top << ' ' << cell.Right << ' ' << cell.Bottom << '\n';
    }
    out << picture.Image.Width << ' ' << picture.Image.Height << "\n255\n";
    for (const std::uint32_t pixel : picture.Image.Pixels) {
        const char rgb[3]
            = { static_cast<char>(RedOf(pixel)), static_cast<char>(GreenOf(pixel)), static_cast<char>(BlueOf(pixel)) };
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

// An empty picture when the file is missing or not a PPM as written above.
inline TReferencePicture ReadPortablePixmap(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != "P6") {
        return {};
    }
    TReferencePicture picture;
    while (in.peek() == '#') {
        std::getline(in, line);
        std::istringstream fields(line);
        std::string hash;
        std::string kind;
        TRect cell;
        if (fields >> hash >> kind >> cell.Left >> cell.Top >> cell.Right >> cell.Bottom && kind == "text") {
            picture.TextCells.push_back(cell);
        }
    }
    int width = 0;
    int height = 0;
    int maximum = 0;
    if (!(in >> width >> height >> maximum) || maximum != 255 || width <= 0 || height <= 0 || in.get() != '\n') {
        return {};
    }
    std::vector<char> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return {};
    }
    picture.Image = TTestImage(width, height);
    for (std::size_t i = 0; i < picture.Image.Pixels.size(); ++i) {
        const auto channel = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[3 * i + offset]); };
        picture.Image.Pixels[i] = PixelRgb(channel(0), channel(1), channel(2));
    }
    return picture;
}
